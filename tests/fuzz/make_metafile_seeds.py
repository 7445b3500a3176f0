#!/usr/bin/env python3
"""Writes the metafile seeds of the fuzz targets: the test corpora hold no WMF
or EMF files, so these small pictures give the fuzzer every record the players
draw to start from. Run again after adding a record to a player."""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def wmf(records, placeable=True, size=(200, 100), inch=96):
    out = b""
    if placeable:
        out += struct.pack("<IH4hHIH", 0x9AC6CDD7, 0, 0, 0, size[0], size[1], inch, 0, 0)
    body = b""
    for function, words in records + [(0x0000, [])]:
        body += struct.pack("<IH", 3 + len(words), function) + struct.pack("<%dH" % len(words), *(w & 0xFFFF for w in words))
    out += struct.pack("<HHHIHIH", 1, 9, 0x0300, (18 + len(body)) // 2, 8, 16, 0)
    return out + body


def emf(records, bounds=(0, 0, 199, 99), frame=(0, 0, 5291, 2645)):
    body = b""
    for kind, payload in records + [(14, struct.pack("<3I", 0, 0, 0))]:
        body += struct.pack("<II", kind, 8 + len(payload)) + payload
    header = struct.pack("<II4i4iIIIIHHIII4i", 1, 88, *bounds, *frame, 0x464D4520, 0x10000,
                         88 + len(body), len(records) + 2, 4, 0, 0, 0, 0, 960, 960, 254, 254)
    return header + body


def ints(*values):
    return struct.pack("<%di" % len(values), *values)


def points16(kind, pts):
    return (kind, ints(0, 0, 0, 0, len(pts) // 2) + struct.pack("<%dh" % len(pts), *pts))


WMF_SEEDS = {
    "shapes.wmf": wmf([
        (0x020B, [0, 0]), (0x020C, [100, 200]), (0x0106, [2]),
        (0x02FA, [0, 3, 0, 0x00FF, 0]), (0x02FC, [0, 0xFF00, 0, 0]),
        (0x012D, [0]), (0x012D, [1]),
        (0x041B, [90, 190, 10, 10]), (0x0418, [80, 150, 20, 30]),
        (0x0214, [5, 5]), (0x0213, [95, 195]),
        (0x0324, [3, 10, 10, 50, 90, 90, 10]), (0x0325, [3, 0, 0, 20, 40, 60, 0]),
        (0x0538, [2, 3, 4, 0, 0, 10, 0, 10, 10, 10, 20, 20, 30, 30, 20, 40, 10]),
        (0x01F0, [0]), (0x01F0, [1]),
    ]),
    "objects.wmf": wmf([
        (0x00F7, [0x300, 1, 0, 0]), (0x01F9, [0]), (0x02FB, [12, 0, 0, 0, 400, 0, 0, 0, 0]),
        (0x06FF, [0, 0, 0, 0, 0]), (0x0142, [0, 0]), (0x012D, [2]), (0x01F0, [3]),
    ]),
    "plain.wmf": wmf([(0x020C, [60, 80]), (0x041B, [50, 70, 10, 10])], placeable=False),
}

EMF_SEEDS = {
    "shapes.emf": emf([
        (17, ints(8)), (9, ints(200, 100)), (10, ints(0, 0)), (11, ints(200, 100)), (12, ints(0, 0)),
        (19, ints(2)),
        (38, ints(1, 0, 2, 0, 0x0000FF)), (39, ints(2, 0, 0xFF0000, 0)),
        (95, ints(3, 0, 0, 0, 0, 0x10000, 2, 0, 0x00FF00, 0, 0)),
        (37, ints(1)), (37, ints(2)), (37, struct.pack("<I", 0x80000004)), (37, struct.pack("<I", 0x80000008)),
        (43, ints(10, 10, 190, 90)), (42, ints(20, 20, 180, 80)),
        (27, ints(0, 0)), (54, ints(199, 99)),
        (3, ints(0, 0, 0, 0, 3, 10, 10, 50, 90, 90, 10)), (4, ints(0, 0, 0, 0, 2, 0, 0, 20, 20)),
        points16(86, [10, 10, 50, 90, 90, 10]), points16(87, [0, 0, 30, 30]),
        (8, ints(0, 0, 0, 0, 2, 6, 3, 3, 0, 0, 10, 0, 10, 10, 20, 20, 30, 30, 20, 40)),
        (91, ints(0, 0, 0, 0, 2, 6, 3, 3) + struct.pack("<12h", 0, 0, 10, 0, 10, 10, 20, 20, 30, 30, 20, 40)),
        (40, ints(1)), (40, ints(2)),
    ]),
    "text_mode.emf": emf([(17, ints(1)), (9, ints(50, 50)), (43, ints(0, 0, 40, 40))]),
}


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "seeds")
    for folder, seeds in (("wmf", WMF_SEEDS), ("emf", EMF_SEEDS)):
        os.makedirs(os.path.join(target, folder), exist_ok=True)
        for name, data in seeds.items():
            with open(os.path.join(target, folder, name), "wb") as f:
                f.write(data)


main()
