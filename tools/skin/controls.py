"""The skin's controls: ice-glass panels, the menu bar, the viewer frame, the
scroll bars, the entry list window, the player panel and the exit gift.

Every painter takes `lit`; the lit rendering differs from the unlit one only
inside the buttons' rectangles, from which the lit pictures are cropped.
"""

import math

import numpy as np

from paint import ShapeDraw, blur, gradient, noise, shift, text_width
from layout import (MENU, EXIT, PLAYER, REPEAT, DOTS, VIEWER_BLACK, PAGE_SCROLL_UP, PAGE_SCROLL_DOWN,
                    LIST_SCROLL_UP, LIST_SCROLL_DOWN, LIST_THUMB_X, PAGE_THUMB_X, THUMB_SIZE)
from scenery import glint, snowflake

MENU_FONT = "DejaVuSans-Bold.ttf"
MENU_SIZE = 12
MENU_SPACING = 1.6
MENU_BAR = (184, 115, 840, 152)
VIEWER_FRAME = (184, 168, 840, 672)
PAGE_SCROLL_HOUSING = (856, 155, 881, 657)
LIST_PANEL = (881, 140, 1023, 295)
# Where the entry list's text window ends and its scroll bar begins.
LIST_SPLIT_X = 1000
PLAYER_PLATE = (288, 666, 712, 740)
DISPLAY = (296, 677, 705, 698)
# The player's title line must read on a plain dark ground.
DISPLAY_COLOUR = (5, 9, 22)
LIST_COLOUR_TOP, LIST_COLOUR_BOTTOM = (10, 18, 42), (4, 8, 22)

UNLIT_SYMBOL = (120, 160, 212)
LIT_SYMBOL = (236, 250, 255)
LIT_GLOW = (80, 200, 255)

# The gift's ledge: the snow's surface lies a few pixels above it.
EXIT_LEDGE_Y = 315
GIFT_HALF_WIDTH = 12
GIFT_HEIGHT = 17
GIFT_LID_HEIGHT = 5


def clip01(a):
    return np.clip(a, 0.0, 1.0)


def ice_frame(c, box, thickness, radius, rng, shadow=True, glow=0.25):
    """A bevelled rim of frosted ice around box = (x0, y0, x1, y1)."""
    x0, y0, x1, y1 = box
    pad = 14
    w, h = x1 - x0 + 2 * pad, y1 - y0 + 2 * pad
    ox, oy = x0 - pad, y0 - pad
    outer, inner = ShapeDraw(w, h), ShapeDraw(w, h)
    outer.rounded(pad, pad, w - pad, h - pad, radius)
    t = thickness
    inner.rounded(pad + t, pad + t, w - pad - t, h - pad - t, max(1, radius - t))
    om, im = outer.mask(), inner.mask()
    if shadow:
        c.scale(clip01(blur(shift(om, 3, 4), 4) * 1.2), 0.45, ox, oy)
    c.screen(clip01(blur(om, 5) * 1.3 - om), (60, 150, 240), ox, oy, glow)
    ring = clip01(om - im)
    metal = gradient(h, w, [(0.0, (196, 226, 252)), (0.3, (130, 172, 222)), (0.7, (74, 110, 170)),
                            (1.0, (48, 78, 136))])
    metal *= (0.88 + 0.24 * noise(h, w, 3, rng, 2))[..., None]
    c.over(ring, metal, ox, oy)
    c.screen(clip01(om - shift(om, 1, 1)), (235, 248, 255), ox, oy, 0.75)
    c.scale(clip01(om - shift(om, -1, -1)), 0.55, ox, oy)
    c.scale(ring * clip01(shift(im, -1, -1)), 0.45, ox, oy)
    c.screen(ring * clip01(shift(im, 1, 1)), (170, 215, 255), ox, oy, 0.6)
    return im, ox, oy


def fill_inside(c, inner, ox, oy, top, bottom, sheen=0.0):
    h, w = inner.shape
    fill = gradient(h, w, [(0.0, top), (1.0, bottom)])
    if sheen:
        fill += gradient(h, w, [(0.0, (40, 70, 110)), (0.45, (12, 22, 40)), (0.5, (0, 0, 0)),
                                (1.0, (0, 0, 0))]) * sheen
    c.over(inner, fill, ox, oy)


def frost_corners(c, box, rng):
    """Little crystals grow from the corners of the big frame."""
    x0, y0, x1, y1 = box
    for cx, cy, sx, sy in ((x0, y0, 1, 1), (x1, y0, -1, 1), (x0, y1, 1, -1), (x1, y1, -1, -1)):
        for k in range(5):
            a = math.radians(rng.uniform(10, 80))
            ln = rng.uniform(6, 16)
            n = 40
            d = ShapeDraw(n, n)
            px, py = 20 + sx * 2, 20 + sy * 2
            ex, ey = px + sx * math.cos(a) * ln, py + sy * math.sin(a) * ln
            d.line([(px, py), (ex, ey)], 1.0)
            mx, my = (px + ex) / 2, (py + ey) / 2
            d.line([(mx, my), (mx + sx * math.cos(a + 0.6) * ln * 0.3, my + sy * math.sin(a + 0.6) * ln * 0.3)], 0.8)
            c.screen(d.mask(), (200, 235, 255), int(cx) - 20, int(cy) - 20, 0.55)
        glint(c, cx + sx * 2, cy + sy * 2, 6, 0.8)


def feather(w, h, width=2.0):
    """Weight of the lit picture inside a button's rectangle: zero on its
    border so a lit crop meets the unlit background without a seam."""
    x = np.arange(w, dtype=np.float32)
    y = np.arange(h, dtype=np.float32)
    dx = np.minimum(x, w - 1 - x)[None, :]
    dy = np.minimum(y, h - 1 - y)[:, None]
    return clip01(np.minimum(dx, dy) / width)


# --- the menu bar ----------------------------------------------------------

def menu_bar(c, rng, lit):
    inner, ox, oy = ice_frame(c, MENU_BAR, 3, 6, rng)
    fill_inside(c, inner, ox, oy, (18, 34, 72), (6, 12, 30), sheen=0.6)
    y0, y1 = 124, 143
    bounds = sorted({r[0] for r in MENU.values()} | {max(r[0] + r[2] for r in MENU.values())})
    for x in bounds:
        line = ShapeDraw(2, y1 - y0 + 1)
        line.rect(1, 0, 2, y1 - y0 + 1)
        fade = np.sin(np.linspace(0, math.pi, y1 - y0 + 1))[:, None].astype(np.float32)
        c.scale(np.concatenate([fade, np.zeros_like(fade)], 1), 0.2, x - 1, y0)
        c.screen(line.mask() * fade, (90, 140, 210), x - 1, y0, 0.9)
    # The free end of the bar: a frosted rule ending in a crystal.
    rule_y, rx0, rx1 = 133, 596, 808
    t = np.linspace(0, 1, rx1 - rx0)
    rule = (np.sin(t * math.pi) ** 0.6)[None, :].astype(np.float32)
    c.screen(rule, (90, 150, 220), rx0, rule_y, 0.8)
    c.screen(blur(np.pad(rule, ((3, 3), (0, 0))), 1.5), (60, 140, 230), rx0, rule_y - 3, 0.5)
    for fx in (640, 700, 760):
        diamond(c, fx, rule_y + 0.5, 2.6, (150, 200, 250))
    snowflake(c, 822, 133.5, 8, 0.8, (160, 210, 255))
    for name, rect in MENU.items():
        menu_word(c, name.upper(), rect, lit)


def diamond(c, cx, cy, r, colour, alpha=1.0):
    n = int(2 * r + 6)
    d = ShapeDraw(n, n)
    o = n / 2
    d.polygon([(o, o - r), (o + r, o), (o, o + r), (o - r, o)])
    c.screen(d.mask(), colour, int(cx - o + 0.5), int(cy - o + 0.5), alpha)


def menu_word(c, word, rect, lit):
    x, y, w, h = rect
    tw = text_width(word, MENU_FONT, MENU_SIZE, MENU_SPACING)
    d = ShapeDraw(w, h)
    d.text(w / 2 - tw / 2, h / 2 + 4.5, word, MENU_FONT, MENU_SIZE, spacing=MENU_SPACING)
    m = d.mask()
    if lit:
        tab = ShapeDraw(w, h)
        tab.rounded(3, 2, w - 3, h - 2, 6)
        c.screen(clip01(blur(tab.mask(), 1.5)), (34, 96, 176), x, y, 0.6)
        c.screen(clip01(blur(m, 2.5) * 2.2), LIT_GLOW, x, y, 0.9)
        c.over(m, LIT_SYMBOL, x, y)
    else:
        c.over(shift(m, 0, 1), (2, 4, 12), x, y, 0.8)
        c.over(m, UNLIT_SYMBOL, x, y)


# --- the viewer ------------------------------------------------------------

def viewer_frame(c, rng):
    ice_frame(c, VIEWER_FRAME, 8, 7, rng, glow=0.45)
    x0, y0, x1, y1 = VIEWER_FRAME
    # A thin cold line just inside the rim, like light caught in the ice.
    line = ShapeDraw(x1 - x0, y1 - y0)
    line.rounded(5, 5, x1 - x0 - 5, y1 - y0 - 5, 3)
    inner = ShapeDraw(x1 - x0, y1 - y0)
    inner.rounded(6, 6, x1 - x0 - 6, y1 - y0 - 6, 2)
    c.over(clip01(line.mask() - inner.mask()), (22, 40, 80), x0, y0)
    frost_corners(c, VIEWER_FRAME, rng)
    paint_viewer_black(c)


def paint_viewer_black(c):
    """The viewers draw on pure black; the black reaches down to y 663 so that
    the JPEG's 8 x 8 blocks along its edges hold black only and stay exact."""
    x, y, w, h = VIEWER_BLACK
    c.a[y:y + h + 7, x:x + w] = 0


# --- scroll bars -----------------------------------------------------------

def arrow_cap(c, rect, up):
    x, y, w, h = rect
    d = ShapeDraw(w, h)
    d.rounded(0, 0, w, h, 2)
    m = d.mask()
    c.over(m, gradient(h, w, [(0.0, (96, 136, 194)), (0.5, (52, 84, 140)), (1.0, (28, 48, 92))]), x, y)
    c.screen(clip01(m - shift(m, 1, 1)), (220, 240, 255), x, y, 0.7)
    c.scale(clip01(m - shift(m, -1, -1)), 0.5, x, y)
    tri = ShapeDraw(w, h)
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.28
    if up:
        tri.polygon([(cx, cy - s), (cx + s * 1.2, cy + s * 0.7), (cx - s * 1.2, cy + s * 0.7)])
    else:
        tri.polygon([(cx, cy + s), (cx + s * 1.2, cy - s * 0.7), (cx - s * 1.2, cy - s * 0.7)])
    t = tri.mask()
    c.over(shift(t, 0, 1), (10, 20, 44), x, y, 0.7)
    c.over(t, (200, 230, 255), x, y)


def track(c, x0, y0, x1, y1):
    """The groove a thumb runs in, with a faint centre line."""
    w, h = x1 - x0, y1 - y0
    groove = gradient(h, w, [(0.0, (3, 6, 16)), (0.5, (8, 14, 32)), (1.0, (3, 6, 16))], axis=1)
    c.a[y0:y1, x0:x1] = groove
    mid = np.zeros((h, w), np.float32)
    mid[:, w // 2] = 1
    c.screen(mid, (30, 55, 100), x0, y0, 0.7)


def page_scroll(c, rng):
    inner, ox, oy = ice_frame(c, PAGE_SCROLL_HOUSING, 2, 4, rng)
    fill_inside(c, inner, ox, oy, (6, 12, 28), (6, 12, 28))
    up_bottom = PAGE_SCROLL_UP[1] + PAGE_SCROLL_UP[3]
    track(c, PAGE_THUMB_X, up_bottom, PAGE_THUMB_X + THUMB_SIZE[0], PAGE_SCROLL_DOWN[1])
    arrow_cap(c, PAGE_SCROLL_UP, True)
    arrow_cap(c, PAGE_SCROLL_DOWN, False)


# --- the entry list --------------------------------------------------------

def entry_list(c, rng, lit):
    inner, ox, oy = ice_frame(c, LIST_PANEL, 3, 5, rng)
    fill_inside(c, inner, ox, oy, LIST_COLOUR_TOP, LIST_COLOUR_BOTTOM)
    x0, y0, x1, y1 = LIST_PANEL
    # A soft shade under the top rim makes the window read as sunk in.
    shade = np.exp(-np.arange(12, dtype=np.float32) / 3.0)[:, None] * np.ones((1, LIST_SPLIT_X - x0 - 3))
    c.scale(shade.astype(np.float32), 0.55, x0 + 3, y0 + 3)
    split = np.ones((y1 - y0 - 6, 1), np.float32)
    c.over(split, (2, 4, 12), LIST_SPLIT_X, y0 + 3)
    up_bottom = LIST_SCROLL_UP[1] + LIST_SCROLL_UP[3]
    track(c, LIST_THUMB_X, up_bottom, LIST_THUMB_X + THUMB_SIZE[0], LIST_SCROLL_DOWN[1])
    arrow_cap(c, LIST_SCROLL_UP, True)
    arrow_cap(c, LIST_SCROLL_DOWN, False)
    dots(c, lit)


def dots(c, lit):
    x, y, w, h = DOTS
    d = ShapeDraw(w, h)
    for i in (-1, 0, 1):
        d.ellipse(w / 2 + i * 11, h / 2, 2.6)
    m = d.mask()
    if lit:
        c.screen(clip01(blur(m, 2.2) * 2.5), LIT_GLOW, x, y, 0.9)
        c.over(m, LIT_SYMBOL, x, y)
    else:
        c.over(m, (46, 72, 116), x, y)
        c.screen(m * clip01(shift(m, 1, 1) - shift(m, -1, -1)), (120, 160, 210), x, y, 0.5)


# --- the player ------------------------------------------------------------

def player(c, rng, lit):
    inner, ox, oy = ice_frame(c, PLAYER_PLATE, 3, 9, rng, glow=0.35)
    fill_inside(c, inner, ox, oy, (30, 50, 94), (12, 22, 48), sheen=0.5)
    x0, y0, x1, y1 = DISPLAY
    c.a[y0:y1, x0:x1] = DISPLAY_COLOUR
    c.a[y0, x0:x1] *= 0.3
    c.a[y0:y1, x0] *= 0.3
    c.a[y1 - 1, x0:x1] = (60, 90, 140)
    c.a[y0:y1, x1 - 1] = (60, 90, 140)
    for name, rect in PLAYER.items():
        player_button(c, name, rect, lit)
    repeat(c, lit)
    for sx in (340, 664):
        snowflake(c, sx, 712, 7, 0.6, (130, 180, 240))


def player_button(c, name, rect, lit):
    x, y, w, h = rect
    cap = ShapeDraw(w, h)
    cap.rounded(1, 0.5, w - 1, h - 0.5, 4)
    m = cap.mask()
    if lit:
        body = gradient(h, w, [(0.0, (120, 176, 236)), (0.5, (60, 110, 180)), (1.0, (34, 66, 122))])
    else:
        body = gradient(h, w, [(0.0, (84, 118, 172)), (0.5, (42, 68, 118)), (1.0, (22, 38, 76))])
    c.over(m, body, x, y)
    c.screen(clip01(m - shift(m, 1, 1)), (220, 240, 255), x, y, 0.6)
    c.scale(clip01(m - shift(m, -1, -1)), 0.5, x, y)
    s = symbol(name, w, h)
    if lit:
        c.screen(clip01(blur(s, 2.0) * 2.2), LIT_GLOW, x, y, 0.9)
        c.over(s, LIT_SYMBOL, x, y)
    else:
        c.over(shift(s, 0, 1), (6, 12, 30), x, y, 0.7)
        c.over(s, UNLIT_SYMBOL, x, y)


def symbol(name, w, h):
    """The transport symbols, centred in their button."""
    d = ShapeDraw(w, h)
    cx, cy = w / 2, h / 2
    half = 5.5
    if name == "previous":
        d.rect(cx - 7, cy - half, cx - 4.5, cy + half)
        d.polygon([(cx - 4.5, cy), (cx + 6, cy - half), (cx + 6, cy + half)])
    elif name == "play":
        d.polygon([(cx - 4.5, cy - 6), (cx + 6, cy), (cx - 4.5, cy + 6)])
    elif name == "pause":
        d.rect(cx - 5, cy - half, cx - 1.5, cy + half)
        d.rect(cx + 1.5, cy - half, cx + 5, cy + half)
    elif name == "stop":
        d.rect(cx - 5, cy - 5, cx + 5, cy + 5)
    elif name == "next":
        d.polygon([(cx + 4.5, cy), (cx - 6, cy - half), (cx - 6, cy + half)])
        d.rect(cx + 4.5, cy - half, cx + 7, cy + half)
    return d.mask()


def repeat(c, lit):
    """The loop of the repeat symbol: two rounded runs, each ending in an
    arrowhead that points into the other."""
    x, y, w, h = REPEAT
    d = ShapeDraw(w, h)
    cx, cy = w / 2, h / 2
    hw, hh, r = 7.0, 4.6, 3.0
    corner = [(r * (1 - math.cos(math.radians(a))), r * (1 - math.sin(math.radians(a)))) for a in range(0, 91, 15)]
    top = [(cx - hw + px, cy - hh + py) for px, py in reversed(corner)] + [(cx + 3, cy - hh)]
    d.line([(cx - hw, cy + 1.0)] + top, 1.6)
    d.line([(cx + hw, cy - 1.0)] + [(cx + hw - px, cy + hh - py) for px, py in reversed(corner)] + [(cx - 3, cy + hh)], 1.6)
    d.polygon([(cx + 2.5, cy - hh - 2.7), (cx + 6.5, cy - hh), (cx + 2.5, cy - hh + 2.7)])
    d.polygon([(cx - 2.5, cy + hh - 2.7), (cx - 6.5, cy + hh), (cx - 2.5, cy + hh + 2.7)])
    m = d.mask()
    if lit:
        c.screen(clip01(blur(m, 2.0) * 2.2), LIT_GLOW, x, y, 0.9)
        c.over(m, LIT_SYMBOL, x, y)
    else:
        c.over(m, (84, 118, 170), x, y)


# --- the exit --------------------------------------------------------------

def exit_gift(c, lit):
    """A wrapped gift sitting in the snow on the cliff's ledge."""
    x, y, w, h = EXIT
    cx = w / 2
    bottom = EXIT_LEDGE_Y - y - 2
    half, tall, lid_h = GIFT_HALF_WIDTH, GIFT_HEIGHT, GIFT_LID_HEIGHT
    lid_top = bottom - tall - lid_h + 1
    box, lid, ribbon, bow = (ShapeDraw(w, h) for _ in range(4))
    box.rect(cx - half, bottom - tall, cx + half, bottom)
    lid.rect(cx - half - 2, lid_top, cx + half + 2, lid_top + lid_h)
    ribbon.rect(cx - 2, lid_top, cx + 2, bottom)
    ribbon.rect(cx - half, bottom - tall / 2 - 2, cx + half, bottom - tall / 2 + 1.5)
    bow_y = lid_top - 3.2
    bow.ellipse(cx - 5, bow_y, 5, 3.0)
    bow.ellipse(cx + 5, bow_y, 5, 3.0)
    bow.ellipse(cx, lid_top - 1.5, 2.4)
    hole = ShapeDraw(w, h)
    hole.ellipse(cx - 5, bow_y, 2.2, 1.1)
    hole.ellipse(cx + 5, bow_y, 2.2, 1.1)
    bm, lm, rm, wm = box.mask(), lid.mask(), ribbon.mask(), clip01(bow.mask() - hole.mask())
    if lit:
        halo_y, halo_x = np.mgrid[0:h, 0:w].astype(np.float32)
        halo = np.exp(-(((halo_x - cx) / 11) ** 2 + ((halo_y - (bottom - tall / 2)) / 9) ** 2))
        c.screen(halo.astype(np.float32), (255, 190, 150), x, y, 0.6)
        c.screen(clip01(blur(np.maximum(bm, lm), 2.0) * 1.5), (255, 120, 120), x, y, 0.5)
        red_top, red_bottom, gold = (255, 96, 110), (200, 36, 64), (255, 232, 150)
    else:
        red_top, red_bottom, gold = (150, 40, 62), (92, 20, 40), (170, 180, 210)
    c.scale(clip01(blur(shift(bm, 2, 2), 1.2)), 0.5, x, y)
    c.over(bm, gradient(h, w, [(0.0, red_top), (1.0, red_bottom)]), x, y)
    side = clip01(bm * (np.arange(w) > cx + half - 5)[None, :])
    c.scale(side, 0.75, x, y)
    c.over(lm, gradient(h, w, [(0.0, tuple(min(255, v + 30) for v in red_top)), (1.0, red_top)]), x, y)
    c.over(rm, gold, x, y)
    c.over(wm, gold, x, y)
    c.scale(clip01(lm - shift(lm, 0, -1)), 0.6, x, y)
    # Fresh snow on the lid.
    snow = ShapeDraw(w, h)
    edge = half + 2.5
    snow.polygon([(cx - edge, lid_top), (cx - 6, lid_top - 1.5), (cx + 3, lid_top - 0.8),
                  (cx + edge, lid_top - 1), (cx + edge, lid_top + 1), (cx - edge, lid_top + 1.5)])
    c.over(snow.mask() * (1 - wm), (236, 246, 255), x, y, 0.95)
    if lit:
        for gx, gy, ln in ((cx - half - 5, lid_top, 4.0), (cx + half + 5, bottom - 8, 3.5)):
            glint(c, x + gx, y + gy, ln, 0.9, (255, 245, 220))
