#!/usr/bin/python3
"""Decodes the skin pictures and checks what the program relies on:

- every picture has its format and exact size;
- the viewing area of the background is pure black;
- the entry list's window holds no pixel of its text grey, in the background
  and in the lit dots, since the list finds its selection by that colour;
- the player's title band is plain and dark;
- each lit picture matches the background along its border, so it blends in,
  and is brighter inside, so it shows;
- the thumb is transparent (magenta) only in its corners, bottom-left
  included; the font strip's cells end in a black column.

    /usr/bin/python3 tools/skin/check_skin.py [SKIN_DIR]

Prints every failure and exits with 1 if there was one.
"""

import os
import sys

import numpy as np
from PIL import Image

# The helper modules sit beside this script; keep the tree free of caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from layout import (WIDTH, HEIGHT, LIT_PICTURES, VIEWER_BLACK, LIST_WINDOW, LIST_TEXT_GREY, DOTS,  # noqa: E402
                    TITLE_BAND, REPEAT, THUMB_SIZE, MAGENTA, FONT_CELL, FONT_SIZE)

# JPEG keeps a lit picture's border within a few levels of the background.
BORDER_TOLERANCE = 6.0
# The title is drawn in light text; its band must stay this dark and even.
BAND_MAX_LEVEL = 40
BAND_MAX_SPREAD = 4
THUMB_CORNER = 3
JPEG_BLOCK = 8


class Checker:
    def __init__(self, folder):
        self.folder = folder
        self.failures = []

    def fail(self, message):
        self.failures.append(message)

    def load(self, name, fmt, size):
        path = os.path.join(self.folder, name)
        if not os.path.exists(path):
            self.fail(f"{name}: missing")
            return None
        img = Image.open(path)
        if img.format != fmt:
            self.fail(f"{name}: is {img.format}, not {fmt}")
        if img.size != size:
            self.fail(f"{name}: is {img.size[0]} x {img.size[1]}, not {size[0]} x {size[1]}")
        if fmt == "BMP" and img.mode != "RGB":
            self.fail(f"{name}: is {img.mode}, not 24-bit RGB")
        return np.asarray(img.convert("RGB")).astype(np.int16)

    def background(self):
        bg = self.load("background.jpg", "JPEG", (WIDTH, HEIGHT))
        if bg is None:
            return None
        x, y, w, h = VIEWER_BLACK
        if bg[y:y + h, x:x + w].any():
            ys, xs = np.nonzero(bg[y:y + h, x:x + w].any(-1))
            self.fail(f"background.jpg: viewing area not black at {len(xs)} pixels, e.g. ({x + xs[0]}, {y + ys[0]})")
        self.no_text_grey("background.jpg", bg, LIST_WINDOW)
        x, y, w, h = TITLE_BAND
        # The repeat symbol sits in the band; leave out the 8 x 8 JPEG blocks
        # it shares, whose compression blurs it a little into its neighbours.
        left = REPEAT[0] // JPEG_BLOCK * JPEG_BLOCK - x
        right = -(-(REPEAT[0] + REPEAT[2]) // JPEG_BLOCK) * JPEG_BLOCK - x
        band = bg[y:y + h, x:x + w]
        band = np.concatenate([band[:, :left], band[:, right:]], 1)
        if band.max() > BAND_MAX_LEVEL or np.ptp(band.reshape(-1, 3), 0).max() > BAND_MAX_SPREAD:
            self.fail(f"background.jpg: title band not plain and dark (max {band.max()}, "
                      f"spread {np.ptp(band.reshape(-1, 3), 0).max()})")
        return bg

    def no_text_grey(self, name, pixels, rect, origin=(0, 0)):
        x, y, w, h = rect
        x, y = x - origin[0], y - origin[1]
        region = pixels[max(y, 0):y + h, max(x, 0):x + w]
        hits = np.all(region == LIST_TEXT_GREY, -1).sum()
        if hits:
            self.fail(f"{name}: {hits} pixels of the entry list's text grey")

    def lit(self, bg):
        for name, (x, y, w, h) in LIT_PICTURES.items():
            lit = self.load(name, "JPEG", (w, h))
            if lit is None or bg is None:
                continue
            under = bg[y:y + h, x:x + w]
            edge = np.ones((h, w), bool)
            edge[1:-1, 1:-1] = False
            diff = np.abs(lit[edge] - under[edge]).mean()
            if diff > BORDER_TOLERANCE:
                self.fail(f"{name}: border differs from the background by {diff:.1f} levels on average")
            if lit[~edge].mean() <= under[~edge].mean() + 2:
                self.fail(f"{name}: no brighter than the unlit button")
            if (x, y, w, h) == DOTS:
                self.no_text_grey(name, lit, LIST_WINDOW, (x, y))

    def thumb(self):
        t = self.load("thumb.bmp", "BMP", THUMB_SIZE)
        if t is None:
            return
        w, h = THUMB_SIZE
        magenta = np.all(t == MAGENTA, -1)
        if not magenta[h - 1, 0]:
            self.fail("thumb.bmp: bottom-left pixel is not magenta")
        ys, xs = np.nonzero(magenta)
        corner = ((xs < THUMB_CORNER) | (xs >= w - THUMB_CORNER)) & ((ys < THUMB_CORNER) | (ys >= h - THUMB_CORNER))
        if not corner.all():
            self.fail(f"thumb.bmp: magenta inside the grip at {int((~corner).sum())} pixels")

    def font(self):
        f = self.load("font.bmp", "BMP", FONT_SIZE)
        if f is None:
            return
        for i in range(26):
            gap = i * FONT_CELL + FONT_CELL - 1
            if gap < FONT_SIZE[0] and f[:, gap].any():
                self.fail(f"font.bmp: column {gap} after {chr(65 + i)} is not black")
            if not f[:, i * FONT_CELL:gap].any():
                self.fail(f"font.bmp: cell of {chr(65 + i)} is empty")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "skin")
    c = Checker(folder)
    bg = c.background()
    c.lit(bg)
    c.thumb()
    c.font()
    for f in c.failures:
        print("FAIL", f)
    print(f"{len(c.failures)} failure(s) in {folder}")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())
