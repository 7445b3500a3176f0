"""The winter night behind the controls: sky, aurora, moon, mountains, the
title, the snowy valley, the ice cliff and the pines.

Every function paints onto a Canvas and draws its randomness from the rng it
is given, so one seed always yields the same picture.
"""

import math

import numpy as np

from paint import ShapeDraw, blur, grow, gradient, noise, shift, text_width
from layout import WIDTH, HEIGHT

# The title scene ends here; below it lies the valley that the panels sit on.
BANNER_BOTTOM = 112

MOON = (918.0, 38.0, 17.0)
TITLE = "QUORVEL"
TITLE_FONT = "DejaVuSans-Bold.ttf"
TITLE_SIZE = 66
TITLE_SPACING = 5
TITLE_BASELINE = 74
TAGLINE = "DISK  MAGAZINE"
TAGLINE_BASELINE = 96

SNOW = (214, 230, 252)


def _noise1d(n, cell, rng, octaves=4):
    return noise(1, n, cell, rng, octaves)[0]


def sky(c, rng):
    h = BANNER_BOTTOM + 1
    c.a[:h] = gradient(h, WIDTH, [(0.0, (2, 5, 20)), (0.55, (8, 20, 60)), (1.0, (24, 48, 100))])
    haze = noise(h, WIDTH, 90, rng, 3)
    c.a[:h] *= (0.9 + 0.2 * haze)[..., None]


def aurora(c, rng):
    """Two curtains of light: bright green at their foot, violet at the top,
    rayed by fine vertical streaks that lean slightly with height."""
    h = 100
    y = np.arange(h, dtype=np.float32)[:, None]
    x = np.arange(WIDTH, dtype=np.float32)[None, :]
    for phase, base, height, strength in ((0.4, 64.0, 56.0, 1.0), (2.1, 46.0, 40.0, 0.7)):
        foot = (base + 11 * np.sin(x * 2 * math.pi / 430 + phase)
                + 5 * np.sin(x * 2 * math.pi / 150 + 2 * phase))
        envelope = np.clip(0.25 + 0.9 * _noise1d(WIDTH, 180, rng, 2)[None, :] ** 1.5, 0, 1)
        streak_src = _noise1d(WIDTH + 200, 4, rng, 3)
        lean = np.clip((x + (foot - y) * 0.35 + 100).astype(int), 0, WIDTH + 199)
        streaks = 0.35 + 0.9 * streak_src[lean] ** 2
        d = (foot - y) / height
        above = np.exp(-np.clip(d, 0, None) * 2.4) * (d >= 0)
        below = np.exp(-np.clip(-d * height, 0, None) / 2.5) * (d < 0)
        light = (above + below) * envelope * streaks * strength
        t = np.clip(d, 0, 1)[..., None]
        colour = np.where(t < 0.45,
                          (1 - t / 0.45) * np.array([60, 255, 170]) + (t / 0.45) * np.array([40, 190, 210]),
                          (1 - (t - 0.45) / 0.55) * np.array([40, 190, 210])
                          + ((t - 0.45) / 0.55) * np.array([150, 80, 230]))
        c.add(light.astype(np.float32), colour.astype(np.float32), 0, 0, 0.62)


def stars(c, rng, top=0, bottom=100, count=300):
    mx, my, mr = MOON
    for _ in range(count):
        sx, sy = rng.uniform(0, WIDTH), rng.uniform(top, bottom)
        b = 40 + 215 * rng.random() ** 3.5
        if math.hypot(sx - mx, sy - my) < mr + 14:
            continue
        size = 5
        xs = np.arange(size) - size // 2
        fx, fy = sx - math.floor(sx), sy - math.floor(sy)
        k = np.exp(-(((xs[None, :] - fx + 0.5) ** 2) + ((xs[:, None] - fy + 0.5) ** 2)) / (0.32 if b < 180 else 0.6))
        tint = np.array([200, 220, 255]) if rng.random() < 0.7 else np.array([255, 240, 220])
        c.add(k.astype(np.float32), tint * (b / 255), int(sx) - 2, int(sy) - 2)
        if b > 190:
            glint(c, sx, sy, 3 + 4 * (b - 190) / 65, 0.55)


def glint(c, cx, cy, length, alpha, colour=(225, 240, 255)):
    """A four-pointed sparkle."""
    n = int(length * 2 + 5)
    g = ShapeDraw(n, n)
    o = n / 2
    g.polygon([(o, o - length), (o + 0.6, o), (o, o + length), (o - 0.6, o)])
    g.polygon([(o - length, o), (o, o - 0.6), (o + length, o), (o, o + 0.6)])
    m = g.mask()
    c.screen(np.clip(m + blur(m, 1.2) * 0.8, 0, 1), colour, int(cx - o + 0.5), int(cy - o + 0.5), alpha)


def moon(c, rng):
    mx, my, r = MOON
    n = 200
    x0, y0 = int(mx - n / 2), int(my - n / 2)
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float32)
    d = np.hypot(xx + x0 + 0.5 - mx, yy + y0 + 0.5 - my)
    halo = np.exp(-np.clip(d - r, 0, None) / 22) * 0.45 + np.exp(-np.clip(d - r, 0, None) / 6) * 0.35
    c.screen(halo.astype(np.float32), (150, 190, 255), x0, y0)
    disc = np.clip(r + 0.5 - d, 0, 1)
    maria = noise(n, n, 9, rng, 3)
    limb = np.clip(1 - (d / r) ** 4 * 0.25, 0, 1)
    shade = (0.86 + 0.2 * maria) * limb
    colour = np.stack([236 * shade, 240 * shade, 252 * shade], -1)
    c.over(disc.astype(np.float32), colour.astype(np.float32), x0, y0)


def mountains(c, rng):
    """A far range with moonlit snow and a near snowy ridge."""
    xs = np.arange(WIDTH)
    ridged = 1 - np.abs(2 * _noise1d(WIDTH, 120, rng, 5) - 1)
    far = 78 - 40 * ridged ** 1.8
    _ridge(c, far, rng, base=(34, 52, 100), snow=(186, 208, 244), snow_depth=8, haze=(40, 62, 112))
    ridged = 1 - np.abs(2 * _noise1d(WIDTH, 70, rng, 5) - 1)
    mid = 90 - 22 * ridged ** 1.5
    _ridge(c, mid, rng, base=(16, 28, 62), snow=(120, 150, 206), snow_depth=6, haze=(26, 42, 86))
    near = 100 - 7 * _noise1d(WIDTH, 70, rng, 4) - 4 * np.sin(xs / 90.0)
    _ridge(c, near, rng, base=(44, 64, 116), snow=(104, 132, 186), snow_depth=22, haze=(46, 70, 122))
    # The snowfield's crest catches the moonlight.
    rim = np.zeros((BANNER_BOTTOM + 1, WIDTH), np.float32)
    for x in xs:
        y = int(near[x])
        if 0 <= y <= BANNER_BOTTOM:
            rim[y, x] = 1
    c.screen(blur(rim, 0.7) * 1.6, (150, 185, 235), 0, 0, 0.6)
    return near


def _ridge(c, top, rng, base, snow, snow_depth, haze):
    h = BANNER_BOTTOM + 1
    y = np.arange(h, dtype=np.float32)[:, None]
    inside = np.clip(y - top[None, :] + 0.5, 0, 1)
    slope = np.gradient(top)
    lit = np.clip(0.55 + slope * 0.5, 0.15, 1.0)[None, :]
    depth = (y - top[None, :]) / snow_depth
    speckle = noise(h, WIDTH, 3, rng, 2)
    snowy = np.clip(1.3 - depth - 0.6 * speckle, 0, 1) * lit
    colour = np.array(base, np.float32) * (1 - snowy[..., None]) + np.array(snow, np.float32) * snowy[..., None]
    fog = np.clip((y - top[None, :]) / 40, 0, 0.7)[..., None]
    colour = colour * (1 - fog) + np.array(haze, np.float32) * fog
    c.over(inside.astype(np.float32), colour.astype(np.float32))


def pine(c, x, foot, height, rng, colour=(7, 15, 36), snow_alpha=0.85, snow=SNOW):
    """A fir of a few drooping tiers with ragged branch tips; snow lies on the
    upper edges of the tiers and the moon catches the right-hand side."""
    tiers = int(np.clip(height / 30, 3, 8))
    w = height * 0.52
    box_w, box_h = int(w + 10), int(height + 6)
    ox, oy = int(x - box_w / 2), int(foot - height - 2)
    lx, ly = x - ox, foot - oy
    tree = ShapeDraw(box_w, box_h)
    tree.rect(lx - height * 0.03, ly - height * 0.2, lx + height * 0.03, ly + 2)
    crown_bottom = ly - height * 0.08
    for i in range(tiers):
        frac = (i + 1) / tiers
        top = ly - height + (i / tiers) ** 1.1 * height * 0.62
        bot = ly - height + frac * (crown_bottom - (ly - height))
        half = w / 2 * (0.3 + 0.7 * frac) * rng.uniform(0.92, 1.06)
        tier_h = bot - top
        pts = [(lx, top)]
        # The right flank bows outward a little, then the ragged hem.
        pts += [(lx + half * 0.55, top + tier_h * 0.55), (lx + half, bot)]
        tips = max(3, int(half / 7))
        for k in range(1, 2 * tips):
            u = 1 - k / tips
            hem = bot - tier_h * 0.12 * (1 - abs(u)) - (min(tier_h * 0.1, 5.0) if k % 2 else 0)
            pts.append((lx + half * u, hem + rng.uniform(-0.5, 0.5)))
        pts += [(lx - half, bot), (lx - half * 0.55, top + tier_h * 0.55)]
        tree.polygon(pts)
    m = tree.mask()
    # Snow lies some pixels deep wherever a branch has open air above it,
    # broken into clumps.
    depth = max(1, int(round(height * 0.03)))
    s = np.zeros_like(m)
    for k in range(1, depth + 1):
        s = np.maximum(s, m * np.clip(1 - shift(m, 0, k), 0, 1))
    clumps = noise(box_h, box_w, max(2, int(height / 30)), rng, 2)
    s = np.clip(blur(s, 0.6) * 1.5, 0, 1) * np.clip((clumps - 0.25) * 4, 0, 1) * m
    rim = m * np.clip(1 - shift(m, -1, 0), 0, 1)
    c.over(m, colour, ox, oy)
    c.screen(rim, (70, 110, 170), ox, oy, 0.5)
    shaded = gradient(box_h, box_w, [(0.0, snow), (1.0, tuple(v * 0.75 for v in snow))], axis=1)
    c.over(s, shaded, ox, oy, snow_alpha)


def banner_pines(c, near, rng):
    """A few small firs along the near ridge, kept clear of the title."""
    for x in list(range(14, 290, 23)) + list(range(744, 1020, 21)):
        x = x + rng.uniform(-7, 7)
        foot = near[int(min(max(x, 0), WIDTH - 1))] + 4
        pine(c, x, foot, rng.uniform(12, 26), rng, colour=(14, 26, 58), snow_alpha=0.55, snow=(150, 176, 222))


def title(c, rng):
    """The magazine's name in ice: chrome-like gradient, frosted texture, a
    bevel, snow caps on the letters, icicles beneath and a cold glow."""
    bw, bh = 520, BANNER_BOTTOM
    width = text_width(TITLE, TITLE_FONT, TITLE_SIZE, TITLE_SPACING)
    ox = int(WIDTH / 2 - bw / 2)
    tx = bw / 2 - width / 2
    d = ShapeDraw(bw, bh)
    d.text(tx, TITLE_BASELINE, TITLE, TITLE_FONT, TITLE_SIZE, spacing=TITLE_SPACING)
    m = d.mask()
    rows = np.where(m.max(1) > 0.5)[0]
    top, bottom = rows[0], rows[-1]

    c.scale(np.clip(blur(m, 14) * 2.2, 0, 1), 0.45, ox, 0)
    c.screen(np.clip(blur(m, 12) * 1.6, 0, 1), (70, 170, 255), ox, 0, 0.75)
    c.screen(np.clip(blur(m, 3) * 1.5, 0, 1), (120, 210, 255), ox, 0, 0.6)
    c.over(np.clip(grow(m, 2), 0, 1), (6, 14, 38), ox, 0)

    span = bottom - top
    fill = np.zeros((bh, bw, 3), np.float32)
    fill[top:bottom + 1] = gradient(span + 1, bw, [
        (0.0, (252, 254, 255)), (0.40, (190, 226, 252)), (0.52, (92, 148, 214)),
        (0.60, (120, 180, 236)), (0.85, (196, 234, 255)), (1.0, (236, 250, 255))])
    fill[:top] = fill[top]
    fill[bottom + 1:] = fill[bottom]
    frost = noise(bh, bw, 6, rng, 3)
    cracks = np.abs(np.sin((np.arange(bw)[None, :] * 0.9 + np.arange(bh)[:, None] * 1.7) / 5.0
                           + noise(bh, bw, 14, rng, 2) * 9))
    fill *= (0.88 + 0.22 * frost - 0.10 * (cracks < 0.08))[..., None]
    e = blur(m, 1.4)
    emboss = e - shift(e, 1, 1)
    fill += (170 * np.clip(emboss, 0, 1))[..., None]
    fill *= (1 - 1.4 * np.clip(-emboss, 0, 1))[..., None]
    c.over(m, fill, ox, 0)

    # Snow lies where a letter has open air above it.
    depth = (2 + 2.5 * noise(1, bw, 5, rng, 2)[0]).astype(int)
    cap = np.zeros_like(m)
    for k in range(1, 5):
        cap = np.maximum(cap, m * (1 - shift(m, 0, k)) * (k <= depth)[None, :])
    cap = np.clip(blur(cap, 0.5) * 1.4, 0, 1) * m
    c.over(cap, (246, 251, 255), ox, 0, 0.95)

    # Icicles hang from the undersides.
    under = (m > 0.5) & (shift(m, 0, -1) < 0.5)
    ys, xs = np.nonzero(under)
    ice = ShapeDraw(bw, bh)
    last = -10
    for y, x in sorted(zip(ys, xs), key=lambda p: p[1]):
        if x - last < 5 or rng.random() < 0.45:
            continue
        last = x
        length = rng.uniform(3, 10)
        ice.polygon([(x - 1.1, y + 0.5), (x + 2.1, y + 0.5), (x + 0.5, y + length)])
    im = ice.mask()
    c.over(im, (180, 222, 252), ox, 0, 0.9)
    c.screen(blur(im, 1.0), (120, 200, 255), ox, 0, 0.5)

    for gx, gy, ln in ((tx + 6, top + 2, 9), (tx + width * 0.56, top + 1, 7), (tx + width - 8, bottom - 4, 8)):
        glint(c, ox + gx, gy, ln, 0.95, (255, 255, 255))


def tagline(c):
    spacing = 4
    w = text_width(TAGLINE, "DejaVuSans-Bold.ttf", 9, spacing)
    x = WIDTH / 2 - w / 2
    d = ShapeDraw(WIDTH, BANNER_BOTTOM)
    d.text(x, TAGLINE_BASELINE, TAGLINE, "DejaVuSans-Bold.ttf", 9, spacing=spacing)
    m = d.mask()
    c.scale(np.clip(blur(m, 4) * 3, 0, 1), 0.55)
    c.over(m, (196, 226, 255))
    c.screen(blur(m, 2), (90, 180, 255), 0, 0, 0.35)
    line_y = TAGLINE_BASELINE - 4
    for side in (-1, 1):
        d2 = ShapeDraw(WIDTH, BANNER_BOTTOM)
        x_in = WIDTH / 2 + side * (w / 2 + 10)
        x_out = x_in + side * 60
        d2.polygon([(x_in, line_y - 0.6), (x_out, line_y), (x_in, line_y + 0.6)])
        d2.polygon([(x_in - 2.5 * side, line_y), (x_in, line_y - 2.2), (x_in + 2.5 * side, line_y),
                    (x_in, line_y + 2.2)])
        c.screen(d2.mask(), (170, 215, 255), 0, 0, 0.8)


def banner_edge(c, rng):
    """A frozen rim under the title scene, with short icicles below it."""
    y0 = BANNER_BOTTOM - 2
    band = gradient(4, WIDTH, [(0.0, (210, 236, 255)), (0.5, (120, 170, 225)), (1.0, (40, 70, 125))])
    c.a[y0:y0 + 4] = band
    c.screen(np.ones((1, WIDTH), np.float32), (60, 140, 220), 0, y0 - 1, 0.5)
    ice = ShapeDraw(WIDTH, 30)
    x = 2.0
    while x < WIDTH - 2:
        limit = 3 if 180 < x < 846 else 16
        length = min(limit, rng.uniform(2, 16) * rng.random() ** 0.5)
        wdt = rng.uniform(1.6, 3.2)
        ice.polygon([(x - wdt / 2, 0), (x + wdt / 2, 0), (x + rng.uniform(-0.4, 0.4), length)])
        x += rng.uniform(3, 12)
    m = ice.mask()
    y = BANNER_BOTTOM + 2
    c.scale(np.clip(blur(shift(m, 1, 2), 1.5), 0, 1), 0.6, 0, y)
    c.over(m, (150, 200, 245), 0, y, 0.85)
    c.screen(blur(m, 1.5), (80, 160, 240), 0, y, 0.35)


def valley(c, rng):
    """The dark, misty valley that the panels rest on."""
    y0 = BANNER_BOTTOM + 2
    h = HEIGHT - y0
    c.a[y0:] = gradient(h, WIDTH, [(0.0, (18, 34, 74)), (0.25, (10, 20, 48)), (0.7, (6, 12, 32)),
                                   (1.0, (12, 22, 50))])
    mist = noise(h, WIDTH, 120, rng, 4)
    c.a[y0:] *= (0.78 + 0.45 * mist)[..., None]
    glow = np.exp(-((np.arange(WIDTH) - 512) / 420.0) ** 2)[None, :] * np.exp(-np.arange(h) / 160.0)[:, None]
    c.add(glow.astype(np.float32), (20, 40, 80), 0, y0, 0.6)


def snowflake(c, cx, cy, r, alpha, colour=(150, 200, 255)):
    """A six-armed crystal, faint, as an ornament of the free spaces."""
    n = int(2 * r + 8)
    d = ShapeDraw(n, n)
    o = n / 2
    for k in range(6):
        a = k * math.pi / 3
        ux, uy = math.cos(a), math.sin(a)
        d.line([(o, o), (o + ux * r, o + uy * r)], 1.4)
        for t, b in ((0.45, 0.32), (0.7, 0.22)):
            px, py = o + ux * r * t, o + uy * r * t
            for s in (-1, 1):
                a2 = a + s * math.pi / 3
                d.line([(px, py), (px + math.cos(a2) * r * b, py + math.sin(a2) * r * b)], 1.1)
    d.ellipse(o, o, r * 0.12)
    m = d.mask()
    x0, y0 = int(cx - o), int(cy - o)
    c.screen(np.clip(blur(m, 3) * 1.2, 0, 1), colour, x0, y0, alpha * 0.5)
    c.screen(m, colour, x0, y0, alpha)


def falling_snow(c, rng, count=520):
    for _ in range(count):
        x, y = rng.uniform(0, WIDTH), rng.uniform(BANNER_BOTTOM + 8, HEIGHT)
        r = 0.5 + 1.7 * rng.random() ** 2.5
        n = int(2 * r + 6)
        d = ShapeDraw(n, n)
        d.ellipse(n / 2 + (x % 1), n / 2 + (y % 1), r)
        m = d.mask()
        c.screen(np.clip(m + blur(m, r) * 0.6, 0, 1), (205, 225, 255), int(x) - n // 2, int(y) - n // 2,
                 0.25 + 0.6 * rng.random())


def ice_cliff(c, rng, ledge_y):
    """The ice cliff at the left edge whose ledge carries the exit gift."""
    w, top = 190, ledge_y - 4
    h = HEIGHT - top
    d = ShapeDraw(w, h)
    face = [(-2, 6)]
    x = 0.0
    while x < 104:
        x += rng.uniform(8, 16)
        face.append((min(x, 104), 4 + rng.uniform(-1.5, 1.5)))
    y = 4.0
    edge = 104.0
    while y < h:
        y += rng.uniform(16, 40)
        edge += rng.uniform(-4, 10) if y > 60 else rng.uniform(-2, 3)
        face.append((edge + rng.uniform(-5, 5), y))
    face += [(edge, h + 2), (-2, h + 2)]
    d.polygon(face)
    m = d.mask()
    body = gradient(h, w, [(0.0, (128, 176, 224)), (0.08, (70, 112, 172)), (0.4, (30, 56, 106)),
                           (1.0, (12, 24, 54))])
    # Frozen columns, each rounded and lit from the moon on the right.
    shade = np.ones((1, w), np.float32)
    x0 = 0
    while x0 < w:
        cw = int(rng.integers(4, 20))
        u = np.linspace(0, 1, cw, dtype=np.float32)
        shade[0, x0:x0 + cw] = (rng.uniform(0.8, 1.05) * (0.8 + 0.3 * u ** 1.5))[:max(0, min(cw, w - x0))]
        shade[0, x0] *= 0.7
        x0 += cw
    streaks = blur(np.repeat(noise(h // 6 + 1, w, 2, rng, 2), 6, 0)[:h], 1.0)
    body *= (shade * (0.8 + 0.35 * streaks))[..., None]
    strata = noise(h, 1, 30, rng, 3)
    blotches = noise(h, w, 40, rng, 3)
    body *= (0.85 + 0.3 * strata)[..., None] * (0.7 + 0.55 * blotches)[..., None]
    c.over(m, body, 0, top)
    c.screen(m * np.clip(blur(streaks, 3) - 0.6, 0, 1), (60, 160, 255), 0, top, 0.5)
    rim = np.clip(m - shift(m, -2, 0), 0, 1)
    c.screen(blur(rim, 0.8) * 1.5, (140, 200, 255), 0, top, 0.7)
    # A cap of snow on the ledge, drooping slightly over the brink.
    s = ShapeDraw(w, 20)
    pts = [(-2, 2.5)]
    for i in range(0, 113, 4):
        pts.append((i, 2.5 + rng.uniform(-1.0, 0.6)))
    pts += [(111, 6), (108, 9.5)]
    for i in range(106, -4, -5):
        pts.append((i, 8.5 + rng.uniform(-1.5, 2.0)))
    s.polygon(pts)
    sm = s.mask()
    shade = gradient(20, w, [(0.0, (240, 248, 255)), (0.35, (196, 220, 248)), (0.6, (120, 158, 210)),
                             (1.0, (90, 130, 190))])
    c.over(sm, shade, 0, top - 2)
    drips = ShapeDraw(w, 30)
    for _ in range(14):
        dx = rng.uniform(4, 108)
        ln = rng.uniform(4, 14)
        drips.polygon([(dx - 1.2, 0), (dx + 1.2, 0), (dx, ln)])
    c.over(drips.mask(), (175, 215, 250), 0, top + 6, 0.8)


def ground(c, rng):
    """Snow drifts along the bottom edge, lit from the moon on the right."""
    h = 60
    y0 = HEIGHT - h
    xs = np.arange(WIDTH)
    line = (34 - 14 * noise(1, WIDTH, 140, rng, 3)[0] - 10 * np.exp(-((xs - 80) / 140.0) ** 2)
            - 12 * np.exp(-((xs - 960) / 120.0) ** 2))
    y = np.arange(h, dtype=np.float32)[:, None]
    m = np.clip(y - line[None, :] + 0.5, 0, 1)
    depth = np.clip((y - line[None, :]) / 26, 0, 1)[..., None]
    colour = (1 - depth) * np.array([120, 150, 205], np.float32) + depth * np.array([38, 56, 100], np.float32)
    sparkle = (noise(h, WIDTH, 1, rng, 1) > 0.985)[..., None] * 90
    c.over(m.astype(np.float32), colour + sparkle, 0, y0)
    crest = np.clip(m - shift(m, 0, 1), 0, 1)
    c.screen(blur(crest, 0.8) * 1.6, (180, 210, 250), 0, y0, 0.6)
    return line + y0
