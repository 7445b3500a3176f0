#!/usr/bin/python3
"""Paints the reader's skin and writes every picture of it into skin/.

    /usr/bin/python3 tools/skin/make_skin.py [--out DIR] [--preview PNG]

The scene is rendered twice, once with every button unlit and once lit; the
background is the unlit rendering and each lit picture is cropped from the
lit one at its button's rectangle, so its border repeats the background.
The output is the same on every run: all randomness comes from one seed.
"""

import argparse
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

# The helper modules sit beside this script; keep the tree free of caches.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import controls  # noqa: E402
import scenery  # noqa: E402
from layout import (WIDTH, HEIGHT, LIT_PICTURES, THUMB_SIZE, MAGENTA, FONT_CELL, FONT_SIZE)  # noqa: E402
from paint import Canvas, ShapeDraw, font  # noqa: E402

SEED = 20261215
JPEG_QUALITY = 95
# Capitals of the font strip fill about 11 of its 16 rows, leaving room for
# the tail of Q and J.
GLYPH_SIZE = 15
GLYPH_BASELINE = 13
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def paint_scene(rng):
    """Everything that does not light up: sky, title, valley, cliff, pines."""
    c = Canvas(WIDTH, HEIGHT)
    scenery.sky(c, rng)
    scenery.aurora(c, rng)
    scenery.stars(c, rng)
    scenery.moon(c, rng)
    near = scenery.mountains(c, rng)
    scenery.banner_pines(c, near, rng)
    scenery.title(c, rng)
    scenery.tagline(c)
    scenery.valley(c, rng)
    scenery.banner_edge(c, rng)
    scenery.snowflake(c, 96, 196, 40, 0.35)
    scenery.snowflake(c, 952, 372, 34, 0.3)
    scenery.snowflake(c, 150, 520, 18, 0.22)
    scenery.pine(c, 956, 770, 300, rng, colour=(3, 8, 22))
    scenery.pine(c, 884, 752, 150, rng, colour=(4, 10, 26))
    scenery.pine(c, 160, 756, 170, rng, colour=(4, 10, 26))
    scenery.ice_cliff(c, rng, controls.EXIT_LEDGE_Y)
    scenery.ground(c, rng)
    scenery.falling_snow(c, rng)
    return c


def paint_controls(c, lit):
    # The panels draw no random texture of their own that could differ
    # between the two renderings, so each gets the same fresh generator.
    rng = np.random.default_rng(SEED + 1)
    controls.menu_bar(c, rng, lit)
    controls.viewer_frame(c, rng)
    controls.page_scroll(c, rng)
    controls.entry_list(c, rng, lit)
    controls.player(c, rng, lit)
    controls.exit_gift(c, lit)
    controls.paint_viewer_black(c)


def render():
    scene = paint_scene(np.random.default_rng(SEED))
    unlit, lit = Canvas(WIDTH, HEIGHT), Canvas(WIDTH, HEIGHT)
    unlit.a[:] = scene.a
    lit.a[:] = scene.a
    paint_controls(unlit, False)
    paint_controls(lit, True)
    # Outside the buttons the lit rendering is the background itself.
    merged = unlit.a.copy()
    for x, y, w, h in LIT_PICTURES.values():
        f = controls.feather(w, h)[..., None]
        merged[y:y + h, x:x + w] = unlit.a[y:y + h, x:x + w] * (1 - f) + lit.a[y:y + h, x:x + w] * f
    lit.a[:] = merged
    return unlit.image(), lit.image()


def thumb():
    """The scroll grip: rounded ice with three grip lines; magenta shows the
    track through, so only the cut-off corners are magenta."""
    w, h = THUMB_SIZE
    d = ShapeDraw(w, h, ss=1)
    d.rounded(0, 0, w, h, 3)
    inside = d.mask() > 0.5
    y = np.arange(h, dtype=np.float32)[:, None] / (h - 1)
    x = np.arange(w, dtype=np.float32)[None, :] / (w - 1)
    shade = 1.0 - 0.35 * y - 0.25 * x
    px = np.stack([110 * shade + 20, 160 * shade + 20, 220 * shade + 25], -1)
    px[0, :], px[:, 0] = (210, 236, 255), (190, 226, 255)
    px[-1, :], px[:, -1] = (30, 52, 96), (36, 60, 108)
    for gy in (h // 2 - 3, h // 2, h // 2 + 3):
        px[gy, 4:w - 4] = (30, 54, 100)
        px[gy + 1, 4:w - 4] = (200, 230, 255)
    out = np.where(inside[..., None], np.clip(px, 0, 254), np.array(MAGENTA, np.float32))
    return Image.fromarray(out.astype(np.uint8), "RGB")


def font_strip():
    """A to Z, white fading to ice blue, on black; each glyph centred in the
    first 15 columns of its 16-pixel cell, squeezed if it is wider."""
    w, h = FONT_SIZE
    ss = 4
    glyph_w = FONT_CELL - 1
    f = font("DejaVuSans-Bold.ttf", GLYPH_SIZE * ss)
    tint = np.stack([np.linspace(255, 150, h), np.linspace(255, 205, h), np.full(h, 255.0)], -1)
    out = np.zeros((h, w, 3), np.float32)
    for i in range(26):
        big = Image.new("L", (3 * FONT_CELL * ss, h * ss), 0)
        ImageDraw.Draw(big).text((FONT_CELL * ss, GLYPH_BASELINE * ss), chr(ord("A") + i), font=f, fill=255, anchor="ls")
        cols = np.nonzero(np.asarray(big).max(0))[0]
        glyph = big.crop((int(cols[0]), 0, int(cols[-1]) + 1, h * ss))
        if glyph.width > glyph_w * ss:
            glyph = glyph.resize((glyph_w * ss, h * ss), Image.LANCZOS)
        cell = Image.new("L", (glyph_w * ss, h * ss), 0)
        cell.paste(glyph, ((cell.width - glyph.width) // 2, 0))
        m = np.asarray(cell.reduce(ss), np.float32) / 255.0
        left = i * FONT_CELL
        right = min(left + glyph_w, w)
        out[:, left:right] = m[:, :right - left, None] * tint[:, None, :]
    return Image.fromarray(np.clip(np.rint(out), 0, 255).astype(np.uint8), "RGB")


def save_jpeg(img, path):
    img.save(path, "JPEG", quality=JPEG_QUALITY, subsampling=0, optimize=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "skin"))
    ap.add_argument("--preview", help="also write the background with every lit picture pasted in")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    unlit, lit = render()
    save_jpeg(unlit, os.path.join(args.out, "background.jpg"))
    for name, (x, y, w, h) in LIT_PICTURES.items():
        save_jpeg(lit.crop((x, y, x + w, y + h)), os.path.join(args.out, name))
    thumb().save(os.path.join(args.out, "thumb.bmp"))
    font_strip().save(os.path.join(args.out, "font.bmp"))
    if args.preview:
        preview = Image.open(os.path.join(args.out, "background.jpg")).convert("RGB")
        for name, (x, y, w, h) in LIT_PICTURES.items():
            preview.paste(Image.open(os.path.join(args.out, name)), (x, y))
        preview.save(args.preview)
        Image.open(os.path.join(args.out, "background.jpg")).save(os.path.splitext(args.preview)[0] + "_unlit.png")


if __name__ == "__main__":
    main()
