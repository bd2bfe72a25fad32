#!/usr/bin/env python3
"""Writes the game's sounds as IMA ADPCM WAV files for the browser build: four bits a sample
instead of sixteen, a quarter of the download, read by the same WAV loader as the desktop's.

The effects are short and heard over the engine, where the encoding's noise (25-60 dB
below the sound) is lost; the music is long and quiet in places, where it would be heard,
so the page carries it as it is (--keep).

Usage: adpcm.py IN_DIR OUT_DIR [--keep NAME.wav]...
                                   every IN_DIR/*.wav (16-bit PCM) to OUT_DIR/*.wav; those
                                   named by --keep copied unchanged
       adpcm.py --check FILE.wav   prints the signal-to-noise ratio the encoding keeps
"""

import os
import shutil
import struct
import sys
import wave

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428,
    4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350,
    22385, 24623, 27086, 29794, 32767]
INDEX_MOVES = [-1, -1, -1, -1, 2, 4, 6, 8]
# Small blocks: a looping sound's last block is padded, and the padding is heard as a gap.
BLOCK_ALIGN = 256
SAMPLES_PER_BLOCK = 1 + (BLOCK_ALIGN - 4) * 2


def decode_nibble(nibble, predictor, index):
    step = STEPS[index]
    diff = step >> 3
    if nibble & 4:
        diff += step
    if nibble & 2:
        diff += step >> 1
    if nibble & 1:
        diff += step >> 2
    predictor = predictor - diff if nibble & 8 else predictor + diff
    predictor = max(-32768, min(32767, predictor))
    index = max(0, min(88, index + INDEX_MOVES[nibble & 7]))
    return predictor, index


def encode_sample(sample, predictor, index):
    """The nibble whose decoding comes nearest the sample, and the decoder's state after it."""
    step = STEPS[index]
    diff = sample - predictor
    nibble = 8 if diff < 0 else 0
    diff = abs(diff)
    if diff >= step:
        nibble |= 4
        diff -= step
    if diff >= step >> 1:
        nibble |= 2
        diff -= step >> 1
    if diff >= step >> 2:
        nibble |= 1
    predictor, index = decode_nibble(nibble, predictor, index)
    return nibble, predictor, index


def encode(samples):
    """Mono 16-bit samples to IMA ADPCM blocks; the last block padded with its last sample."""
    out = bytearray()
    decoded = []
    index = 0
    for start in range(0, len(samples), SAMPLES_PER_BLOCK):
        block = list(samples[start:start + SAMPLES_PER_BLOCK])
        block += [block[-1]] * (SAMPLES_PER_BLOCK - len(block))
        predictor = block[0]
        out += struct.pack("<hBB", predictor, index, 0)
        decoded.append(predictor)
        nibbles = []
        for s in block[1:]:
            nibble, predictor, index = encode_sample(s, predictor, index)
            nibbles.append(nibble)
            decoded.append(predictor)
        for i in range(0, len(nibbles), 2):
            out.append(nibbles[i] | (nibbles[i + 1] << 4))
    return bytes(out), decoded[:len(samples)]


def read_pcm(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError("%s: only 16-bit mono sounds are encoded" % path)
        rate = w.getframerate()
        frames = w.readframes(w.getnframes())
    return rate, list(struct.unpack("<%dh" % (len(frames) // 2), frames))


def write_adpcm(path, rate, samples):
    data, decoded = encode(samples)
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, rate, rate * BLOCK_ALIGN // SAMPLES_PER_BLOCK, BLOCK_ALIGN, 4, 2,
                      SAMPLES_PER_BLOCK)
    fact = struct.pack("<I", len(samples))
    body = (b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"fact" + struct.pack("<I", len(fact)) + fact +
            b"data" + struct.pack("<I", len(data)) + data)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)
    return decoded


def snr_db(samples, decoded):
    import math
    signal = sum(s * s for s in samples) or 1
    noise = sum((s - d) ** 2 for s, d in zip(samples, decoded)) or 1
    return 10 * math.log10(signal / noise)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        rate, samples = read_pcm(sys.argv[2])
        _, decoded = encode(samples)
        print("%s: %d samples at %d Hz, %.1f dB signal to noise" % (sys.argv[2], len(samples), rate,
                                                                    snr_db(samples, decoded)))
        return 0
    args = sys.argv[1:]
    keep = set()
    while "--keep" in args:
        at = args.index("--keep")
        if at + 1 >= len(args):
            break
        keep.add(args[at + 1])
        del args[at:at + 2]
    if len(args) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, target = args
    os.makedirs(target, exist_ok=True)
    for name in sorted(os.listdir(source)):
        if not name.endswith(".wav"):
            continue
        if name in keep:
            shutil.copyfile(os.path.join(source, name), os.path.join(target, name))
            continue
        rate, samples = read_pcm(os.path.join(source, name))
        write_adpcm(os.path.join(target, name), rate, samples)
    return 0


if __name__ == "__main__":
    sys.exit(main())
