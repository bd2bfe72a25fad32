#!/usr/bin/env python3
"""Squeezes every PNG under a folder in place with optipng: the same pixels, fewer bytes
for a phone to download. One optipng per core at a time.

Usage: squeeze.py OPTIPNG DIR
"""

import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    optipng, folder = sys.argv[1], sys.argv[2]
    pictures = [os.path.join(d, f) for d, _, files in os.walk(folder) for f in files if f.endswith(".png")]
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        results = list(pool.map(lambda p: subprocess.run([optipng, "-o2", "-quiet", p]).returncode, pictures))
    failed = [p for p, code in zip(pictures, results) if code != 0]
    for p in failed:
        print("squeeze: optipng failed on %s" % p, file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
