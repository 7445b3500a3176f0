"""Small painting helpers on numpy arrays: float RGB in 0..255, masks in 0..1.

Shapes are drawn with PIL at several times the size and reduced, which gives
smooth edges without any library beyond PIL and numpy.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

SUPERSAMPLE = 4
FONT_DIR = "/usr/share/fonts/truetype/dejavu/"


def font(name, size):
    return ImageFont.truetype(FONT_DIR + name, size)


def _box_blur_axis(a, radius, axis):
    """Mean over 2 * radius + 1 samples along one axis, edges clamped."""
    if radius < 1:
        return a
    pad = [(0, 0)] * a.ndim
    pad[axis] = (radius + 1, radius)
    c = np.cumsum(np.pad(a, pad, mode="edge"), axis=axis, dtype=np.float64)
    n = a.shape[axis]
    hi = np.take(c, np.arange(2 * radius + 1, 2 * radius + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * radius + 1)).astype(np.float32)


def blur(a, sigma):
    """Gaussian-like blur: three box passes per axis approach a Gaussian."""
    radius = max(1, int(round(sigma * 0.9)))
    if sigma <= 0:
        return a
    for _ in range(3):
        a = _box_blur_axis(a, radius, 0)
        a = _box_blur_axis(a, radius, 1)
    return a


def grow(mask, pixels):
    """Dilates a 0..1 mask by about `pixels` (a cheap max filter)."""
    out = mask.copy()
    for dy in range(-pixels, pixels + 1):
        for dx in range(-pixels, pixels + 1):
            if dx * dx + dy * dy <= pixels * pixels + 1:
                out = np.maximum(out, shift(mask, dx, dy))
    return out


def shift(a, dx, dy):
    """Moves an array by whole pixels, filling with zeros."""
    out = np.zeros_like(a)
    h, w = a.shape[:2]
    xs, xd = (0, dx) if dx >= 0 else (-dx, 0)
    ys, yd = (0, dy) if dy >= 0 else (-dy, 0)
    out[yd:h - ys if ys else h, xd:w - xs if xs else w] = a[ys:h - yd if yd else h, xs:w - xd if xd else w]
    return out


def noise(h, w, cell, rng, octaves=4):
    """Fractal value noise in 0..1, smooth at `cell` pixels and finer."""
    total = np.zeros((h, w), np.float32)
    amp, norm = 1.0, 0.0
    for _ in range(octaves):
        gh, gw = max(2, h // cell + 2), max(2, w // cell + 2)
        grid = rng.random((gh, gw)).astype(np.float32)
        img = Image.fromarray(grid, "F").resize((gw * cell, gh * cell), Image.BICUBIC)
        total += amp * np.asarray(img)[:h, :w]
        norm += amp
        amp *= 0.5
        cell = max(1, cell // 2)
    return np.clip(total / norm, 0.0, 1.0)


def gradient(h, w, stops, axis=0):
    """Colour ramp along an axis; stops are (position 0..1, (r, g, b))."""
    n = h if axis == 0 else w
    t = np.linspace(0.0, 1.0, n)
    pos = [s[0] for s in stops]
    ramp = np.stack([np.interp(t, pos, [s[1][c] for s in stops]) for c in range(3)], -1).astype(np.float32)
    return np.broadcast_to(ramp[:, None, :] if axis == 0 else ramp[None, :, :], (h, w, 3)).copy()


class ShapeDraw:
    """PIL drawing in pixel units on a supersampled mask.

    Coordinates are continuous: the pixel (x, y) covers x..x+1, y..y+1, so a
    rectangle over pixels 3..5 is rect(3, y0, 6, y1).
    """

    def __init__(self, w, h, ss=SUPERSAMPLE):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("L", (w * ss, h * ss), 0)
        self.d = ImageDraw.Draw(self.img)

    def _pts(self, pts):
        return [(x * self.ss, y * self.ss) for x, y in pts]

    def polygon(self, pts, fill=255):
        self.d.polygon(self._pts(pts), fill=fill)

    def rect(self, x0, y0, x1, y1, fill=255):
        s = self.ss
        self.d.rectangle((round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1), fill=fill)

    def rounded(self, x0, y0, x1, y1, r, fill=255):
        s = self.ss
        self.d.rounded_rectangle((round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1),
                                 radius=r * s, fill=fill)

    def ellipse(self, cx, cy, rx, ry=None, fill=255):
        ry = rx if ry is None else ry
        s = self.ss
        self.d.ellipse(((cx - rx) * s, (cy - ry) * s, (cx + rx) * s, (cy + ry) * s), fill=fill)

    def line(self, pts, width, fill=255):
        self.d.line(self._pts(pts), fill=fill, width=max(1, round(width * self.ss)), joint="curve")

    def text(self, x, y, s, fnt_name, size, fill=255, spacing=0.0, anchor="ls"):
        """Text with its baseline-left at (x, y); `spacing` adds pixels between letters."""
        f = font(fnt_name, size * self.ss)
        if spacing == 0.0:
            self.d.text((x * self.ss, y * self.ss), s, font=f, fill=fill, anchor=anchor)
            return
        cx = x * self.ss
        for ch in s:
            self.d.text((cx, y * self.ss), ch, font=f, fill=fill, anchor="ls")
            cx += f.getlength(ch) + spacing * self.ss

    def mask(self):
        small = self.img.reduce(self.ss) if self.ss > 1 else self.img
        return np.asarray(small, np.float32) / 255.0


def text_width(s, fnt_name, size, spacing=0.0):
    f = font(fnt_name, size * SUPERSAMPLE)
    return (sum(f.getlength(ch) for ch in s) + spacing * SUPERSAMPLE * (len(s) - 1)) / SUPERSAMPLE


class Canvas:
    """An RGB float picture with compositing at an offset."""

    def __init__(self, w, h, fill=(0, 0, 0)):
        self.a = np.empty((h, w, 3), np.float32)
        self.a[:] = fill

    @property
    def h(self):
        return self.a.shape[0]

    @property
    def w(self):
        return self.a.shape[1]

    def _region(self, x, y, m):
        """Clips a local array placed at (x, y) to the canvas."""
        h, w = m.shape[:2]
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.w), min(y + h, self.h)
        if x0 >= x1 or y0 >= y1:
            return None
        return (slice(y0, y1), slice(x0, x1)), (slice(y0 - y, y1 - y), slice(x0 - x, x1 - x))

    @staticmethod
    def _colour(colour, local):
        c = np.asarray(colour, np.float32)
        return c[local] if c.ndim == 3 else c

    def over(self, mask, colour, x=0, y=0, alpha=1.0):
        """Paints colour (a tuple or an array the size of mask) through mask."""
        r = self._region(x, y, mask)
        if r is None:
            return
        dst, local = r
        m = (mask[local] * alpha)[..., None]
        self.a[dst] = self.a[dst] * (1 - m) + self._colour(colour, local) * m

    def add(self, mask, colour, x=0, y=0, alpha=1.0):
        """Adds light: glows, stars, aurora."""
        r = self._region(x, y, mask)
        if r is None:
            return
        dst, local = r
        self.a[dst] += self._colour(colour, local) * (mask[local] * alpha)[..., None]

    def screen(self, mask, colour, x=0, y=0, alpha=1.0):
        """Lightens like light on a screen: never exceeds white."""
        r = self._region(x, y, mask)
        if r is None:
            return
        dst, local = r
        c = self._colour(colour, local) * (mask[local] * alpha)[..., None]
        self.a[dst] = 255 - (255 - self.a[dst]) * (255 - c) / 255

    def scale(self, mask, factor, x=0, y=0):
        """Darkens or brightens through a mask: 1 + (factor - 1) * mask."""
        r = self._region(x, y, mask)
        if r is None:
            return
        dst, local = r
        self.a[dst] *= (1 + (np.asarray(factor, np.float32) - 1) * mask[local])[..., None]

    def crop(self, x, y, w, h):
        return self.a[y:y + h, x:x + w]

    def image(self):
        return Image.fromarray(np.clip(np.rint(self.a), 0, 255).astype(np.uint8), "RGB")
