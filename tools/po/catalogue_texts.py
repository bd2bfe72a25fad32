#!/usr/bin/env python3
"""Writes the texts players see that live in data files (the symbol catalogue's text
fields, course names) as a gettext template on stdout, so that they join the code's
texts in po/tractor-race.pot.

    tools/po/catalogue_texts.py assets/library.xml [assets/courses/*.xml ...]
"""
import re
import sys
import xml.etree.ElementTree as ET

# A text of digits, times and punctuation alone reads the same in every language.
NOTHING_TO_SAY = re.compile(r"^[\d\s:.,/+\-]*$")


def quote(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def texts_of(path):
    tree = ET.parse(path)
    found = []
    for element in tree.iter():
        if element.tag == "text":
            text = element.get("text")
        elif element.tag == "course":
            text = element.get("name")
        else:
            continue
        if text and not NOTHING_TO_SAY.match(text):
            found.append(text)
    return found


def main(paths):
    seen = {}
    for path in paths:
        for text in texts_of(path):
            seen.setdefault(text, []).append(path)
    out = ['msgid ""', 'msgstr ""', '"Content-Type: text/plain; charset=UTF-8\\n"', ""]
    for text, where in seen.items():
        out.append("#: " + " ".join(sorted(set(where))))
        out.append("msgid " + quote(text))
        out.append('msgstr ""')
        out.append("")
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1:])
