"""Computes the pictures of the HIRES section with numpy.

Every generator takes a width and a height and returns an RGB image; all
randomness comes from fixed seeds, so every build draws the same pixels.
"""

import numpy as np
from PIL import Image

TAU = 2 * np.pi


# ---------------------------------------------------------------- helpers

def _grid(width, height):
    """Pixel coordinates as float arrays of shape (height, width)."""
    y, x = np.mgrid[0:height, 0:width]
    return x.astype(np.float64), y.astype(np.float64)


def _to_image(rgb):
    return Image.fromarray(np.clip(rgb * 255 + 0.5, 0, 255).astype(np.uint8), "RGB")


def _mix(a, b, t):
    """Linear blend of colours a and b by t (broadcast over the pixels)."""
    t = np.asarray(t)[..., None]
    return np.asarray(a) * (1 - t) + np.asarray(b) * t


def _gradient(stops, t):
    """Colour at t (0..1) along a list of (position, (r, g, b)) stops."""
    t = np.clip(t, 0, 1)
    positions = np.array([p for p, _ in stops])
    colours = np.array([c for _, c in stops], dtype=np.float64)
    return np.stack([np.interp(t, positions, colours[:, k]) for k in range(3)], axis=-1)


def _noise2d(width, height, cells, rng):
    """Smooth value noise in 0..1: a coarse random grid enlarged with bicubic filtering."""
    coarse = rng.random((cells[1] + 3, cells[0] + 3)).astype(np.float32)
    enlarged = Image.fromarray(coarse, "F").resize((width + 2 * width // cells[0],
                                                    height + 2 * height // cells[1]),
                                                   Image.BICUBIC)
    cx, cy = width // cells[0], height // cells[1]
    return np.asarray(enlarged)[cy:cy + height, cx:cx + width].astype(np.float64)


def _fbm2d(width, height, base_cells, octaves, rng):
    """Fractal noise: octaves of value noise, each twice as fine and half as strong."""
    total = np.zeros((height, width))
    amplitude, norm = 1.0, 0.0
    for octave in range(octaves):
        scale = 2 ** octave
        total += amplitude * _noise2d(width, height, (base_cells[0] * scale, base_cells[1] * scale), rng)
        norm += amplitude
        amplitude *= 0.5
    return total / norm


def _ridge(width, points, octaves, rng):
    """A 1D fractal line (0..1) for mountain crests and dune tops."""
    x = np.arange(width)
    total = np.zeros(width)
    amplitude, norm = 1.0, 0.0
    for octave in range(octaves):
        count = points * 2 ** octave + 2
        knots = rng.random(count)
        # Cosine easing between knots keeps the crest smooth, not zig-zag.
        position = x / (width - 1) * (count - 1)
        index = np.minimum(position.astype(int), count - 2)
        frac = position - index
        eased = (1 - np.cos(frac * np.pi)) / 2
        total += amplitude * (knots[index] * (1 - eased) + knots[index + 1] * eased)
        norm += amplitude
        amplitude *= 0.5
    return total / norm


def _stars(rgb, rng, count, max_y, brightness=1.0):
    """Sprinkles stars over the rows above max_y, some of them with a soft halo."""
    height, width, _ = rgb.shape
    xs = rng.integers(0, width, count)
    ys = (rng.random(count) ** 1.6 * max_y).astype(int)
    level = rng.random(count) ** 2 * brightness
    tint = _gradient([(0, (0.75, 0.85, 1.0)), (1, (1.0, 0.95, 0.85))], rng.random(count))
    for x, y, v, c in zip(xs, ys, level, tint):
        rgb[y, x] = np.maximum(rgb[y, x], c * (0.35 + 0.65 * v))
        if v > 0.6:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                if 0 <= x + dx < width and 0 <= y + dy < height:
                    rgb[y + dy, x + dx] = np.maximum(rgb[y + dy, x + dx], c * 0.35 * v)


def _escape_smooth(c, z, iterations):
    """Smooth escape count for z -> z² + c; points that never escape get -1."""
    result = np.full(z.shape, -1.0)
    active = np.ones(z.shape, dtype=bool)
    zz = z.copy()
    cc = np.broadcast_to(c, z.shape).copy()
    for n in range(iterations):
        za = zz[active]
        za = za * za + cc[active]
        zz[active] = za
        escaped = np.abs(za) > 32.0
        if escaped.any():
            idx = np.flatnonzero(active)[escaped]
            result.flat[idx] = n + 1 - np.log2(np.log(np.abs(za[escaped])))
            active.flat[idx] = False
        if not active.any():
            break
    return result


# --------------------------------------------------------------- Plasma

def plasma(width, height):
    """The classic sum-of-sines plasma, in a cycling rainbow palette."""
    x, y = _grid(width, height)
    cx, cy = width * 0.65, height * 0.4
    v = (np.sin(x / 37.0) + np.sin(y / 23.0 + 1.3) + np.sin((x + y) / 41.0)
         + np.sin(np.hypot(x - cx, y - cy) / 19.0)
         + np.sin(np.hypot(x - width * 0.2, y - height * 0.8) / 29.0))
    # The palette wraps round, so the bands cycle night blue, magenta, gold, teal.
    stops = [(0.0, (0.05, 0.02, 0.20)), (0.2, (0.55, 0.10, 0.55)), (0.4, (0.98, 0.45, 0.45)),
             (0.55, (1.0, 0.85, 0.45)), (0.7, (0.30, 0.80, 0.70)), (0.85, (0.10, 0.30, 0.60)),
             (1.0, (0.05, 0.02, 0.20))]
    return _to_image(_gradient(stops, (v / 2.5 + 2.0) % 1.0))


def mandelbrot(width, height):
    """A valley of the Mandelbrot set, smoothly coloured from ink blue to gold."""
    centre = complex(-0.7435, 0.1314)
    span = 0.0075
    x, y = _grid(width, height)
    scale = span / width
    c = (centre.real + (x - width / 2) * scale) + 1j * (centre.imag + (y - height / 2) * scale)
    n = _escape_smooth(c, np.zeros_like(c), 400)
    t = np.where(n < 0, 0, np.sqrt(np.maximum(n, 0)) / 8.0)
    stops = [(0.0, (0.02, 0.02, 0.10)), (0.2, (0.05, 0.15, 0.45)), (0.4, (0.25, 0.55, 0.85)),
             (0.55, (0.95, 0.95, 0.85)), (0.7, (0.95, 0.70, 0.20)), (0.85, (0.55, 0.15, 0.10)),
             (1.0, (0.02, 0.02, 0.10))]
    rgb = _gradient(stops, t % 1.0)
    rgb[n < 0] = (0.0, 0.0, 0.0)
    return _to_image(rgb)


def julia(width, height):
    """A Julia set with c on the edge of the Mandelbrot set: spirals in violet and ice."""
    x, y = _grid(width, height)
    scale = 3.2 / width
    z = (x - width / 2) * scale + 1j * (y - height / 2) * scale
    n = _escape_smooth(complex(-0.7269, 0.1889), z, 300)
    t = np.where(n < 0, 0, np.log1p(np.maximum(n, 0)) / np.log(300))
    stops = [(0.0, (0.0, 0.0, 0.0)), (0.3, (0.20, 0.05, 0.35)), (0.55, (0.55, 0.25, 0.80)),
             (0.75, (0.60, 0.85, 1.00)), (1.0, (1.0, 1.0, 1.0))]
    rgb = _gradient(stops, t)
    rgb[n < 0] = (0.02, 0.0, 0.05)
    return _to_image(rgb)


def rings(width, height):
    """Interference of two ring waves: the moiré of two stones dropped in a pond."""
    x, y = _grid(width, height)
    d1 = np.hypot(x - width * 0.35, y - height * 0.45)
    d2 = np.hypot(x - width * 0.68, y - height * 0.58)
    v = np.sin(d1 / 3.1) + np.sin(d2 / 3.1)
    t = (v + 2) / 4
    rgb = _gradient([(0, (0.0, 0.05, 0.12)), (0.5, (0.0, 0.45, 0.55)), (1, (0.85, 1.0, 0.95))], t)
    return _to_image(rgb)


def ribbons(width, height):
    """Neon ribbons: shiny bands that weave over a starry backdrop."""
    rng = np.random.default_rng(1)
    x, y = _grid(width, height)
    rgb = _gradient([(0, (0.0, 0.0, 0.05)), (1, (0.03, 0.0, 0.08))], y / height)
    _stars(rgb, rng, width * height // 900, height)
    colours = [(1.0, 0.35, 0.2), (1.0, 0.75, 0.2), (0.35, 1.0, 0.4), (0.3, 0.7, 1.0),
               (0.7, 0.35, 1.0), (1.0, 0.35, 0.75)]
    bar_height = height / 14
    for k, colour in enumerate(colours):
        centre = height * (0.5 + 0.36 * np.sin(x / width * TAU * 1.5 + k * 0.7))
        d = np.abs(y - centre) / bar_height
        shine = np.clip(1 - d, 0, 1)
        # The bright stripe in the middle of each bar gives it its metal look.
        band = shine ** 0.7 * (0.55 + 0.45 * np.cos(d * np.pi * 2.5) ** 2)
        lit = np.asarray(colour) * band[..., None] + (shine ** 8)[..., None] * 0.6
        rgb = np.where((shine > 0)[..., None], np.clip(lit, 0, 1) + rgb * (1 - shine[..., None]), rgb)
    return _to_image(rgb)


# ----------------------------------------------------------- Landscapes

def peaks(width, height):
    """Mountain ranges at dusk under a starry sky, with a lake that mirrors them."""
    rng = np.random.default_rng(7)
    x, y = _grid(width, height)
    horizon = int(height * 0.72)
    sky_t = y / horizon
    rgb = _gradient([(0, (0.03, 0.03, 0.12)), (0.45, (0.15, 0.12, 0.35)), (0.75, (0.65, 0.30, 0.40)),
                     (1.0, (1.0, 0.62, 0.35))], sky_t)
    _stars(rgb, rng, width * height // 1800, int(horizon * 0.5), brightness=0.9)
    # A low sun, just above the far range.
    sun = np.hypot(x - width * 0.62, y - horizon * 0.58)
    glow = np.exp(-sun / (width * 0.08))
    rgb = rgb + glow[..., None] * np.array([0.6, 0.35, 0.15])
    rgb = np.where((sun < width * 0.03)[..., None], np.array([1.0, 0.88, 0.65]), rgb)

    layers = [  # (crest height above the horizon, roughness, colour, haze)
        (0.62, 4, (0.42, 0.33, 0.50), 0.55),
        (0.42, 5, (0.28, 0.22, 0.38), 0.35),
        (0.26, 6, (0.16, 0.13, 0.24), 0.15),
        (0.12, 7, (0.07, 0.06, 0.11), 0.0),
    ]
    for index, (rise, roughness, colour, haze) in enumerate(layers):
        crest_line = _ridge(width, roughness, 6, rng)
        crest = horizon - (rise * horizon * (0.25 + 1.0 * crest_line ** 1.6)).astype(int)
        mountain = (y >= crest[None, :]) & (y < horizon)
        shade = np.clip((y - crest[None, :]) / (horizon * 0.4), 0, 1)
        body = _mix(colour, np.array(colour) * 0.6, shade)
        body = _mix(body, (1.0, 0.62, 0.35), np.full(shade.shape, haze * 0.35))
        if index == 0:
            # Snow caps only the high peaks, with a ragged but smooth lower edge.
            depth = (0.02 + 0.07 * _ridge(width, 24, 3, rng)) * horizon
            depth = depth * np.clip((crest_line - 0.35) * 3, 0, 1)
            snow = (y - crest[None, :]) < depth[None, :]
            body = np.where(snow[..., None], _mix(body, (0.98, 0.86, 0.88), 0.75), body)
        rgb = np.where(mountain[..., None], body, rgb)

    # The lake: the scene above the horizon, flipped, darkened and rippled.
    lake_rows = height - horizon
    ripple = np.rint(np.sin(np.arange(lake_rows)[:, None] * 0.7 + x[:lake_rows] * 0.015) * 1.5).astype(int)
    src_y = np.clip(horizon - 1 - np.arange(lake_rows)[:, None] - ripple // 2, 0, horizon - 1)
    src_x = np.clip(x[:lake_rows].astype(int) + ripple, 0, width - 1)
    mirror = rgb[src_y, src_x]
    depth = np.arange(lake_rows)[:, None, None] / lake_rows
    lake = mirror * (0.55 - 0.3 * depth) + np.array([0.02, 0.03, 0.08]) * depth
    rgb[horizon:] = lake
    return _to_image(np.clip(rgb, 0, 1))


def aurora(width, height):
    """Northern lights: green curtains with violet tops over a dark snowy ridge."""
    rng = np.random.default_rng(3)
    x, y = _grid(width, height)
    rgb = _gradient([(0, (0.0, 0.01, 0.04)), (1, (0.02, 0.05, 0.10))], y / height)
    _stars(rgb, rng, width * height // 1100, height, brightness=0.8)

    u = x[0] / width
    light = np.zeros((height, width, 3))
    curtains = ((0.52, 0.06, 1.0, 0.24), (0.34, 0.045, 0.6, 0.16))
    for base, amp, strength, reach in curtains:
        phase = rng.random(3) * TAU
        # Folds of several sizes make the hem read as a hanging ribbon.
        hem = height * (base + amp * (np.sin(u * TAU * 1.3 + phase[0]) + 0.6 * np.sin(u * TAU * 3.7 + phase[1])
                                      + 0.35 * np.sin(u * TAU * 9.1 + phase[2])))
        above = hem[None, :] - y  # the curtain hangs upwards from its lower hem
        # Rays: narrow vertical streaks of varying brightness along the curtain.
        rays = _fbm2d(width, 4, (max(width // 10, 4), 1), 4, rng)[0]
        rays = np.clip((rays - 0.25) * 2.0, 0, 1) ** 1.5
        # The curtain fades in and out along its length instead of spanning the sky.
        envelope = np.clip((_ridge(width, 3, 2, rng) - 0.25) * 2.5, 0, 1)
        height_fade = np.exp(-np.maximum(above, 0) / (height * reach * (0.5 + rays[None, :])))
        below_fade = np.exp(-np.maximum(-above, 0) / 3.0)
        glow = below_fade * height_fade * (0.25 + 0.75 * rays[None, :]) * envelope[None, :] * strength
        # The lower hem is the brightest edge of a curtain.
        glow = glow + np.exp(-np.abs(above) / 3.0) * 0.8 * envelope[None, :] * strength
        colour = _gradient([(0, (0.35, 1.0, 0.55)), (0.35, (0.12, 0.85, 0.55)), (0.8, (0.35, 0.25, 0.80)),
                            (1.0, (0.55, 0.15, 0.60))],
                           np.clip(above / (height * reach * 1.2), 0, 1))
        light += glow[..., None] * colour
    rgb = 1 - (1 - rgb) * np.exp(-light * 1.3)  # screen-like blend keeps the bright parts soft

    # A dark snowy ridge in the foreground, its top faintly lit by the sky.
    crest = height - (height * (0.10 + 0.14 * _ridge(width, 3, 5, rng))).astype(int)
    ground = y >= crest[None, :]
    snow_t = np.clip((y - crest[None, :]) / (height * 0.12), 0, 1)
    snow = _gradient([(0, (0.30, 0.45, 0.45)), (0.3, (0.10, 0.16, 0.20)), (1, (0.03, 0.05, 0.08))], snow_t)
    rgb = np.where(ground[..., None], snow, rgb)

    # A few spruces on the ridge, black against the lit sky.
    for _ in range(width // 40):
        x0 = int(rng.integers(0, width))
        tall = int(height * rng.uniform(0.04, 0.10))
        base = crest[x0] + int(height * 0.01)
        top = base - tall
        ys, xs = np.mgrid[max(top, 0):base, max(x0 - tall // 3, 0):min(x0 + tall // 3 + 1, width)]
        # Tiers of branches: the half-width saws back and forth as it widens downwards.
        reach = (ys - top) * 0.3 * (0.75 + 0.25 * np.cos((ys - top) * 0.9))
        inside = np.abs(xs - x0) <= reach
        rgb[ys[inside], xs[inside]] = (0.01, 0.02, 0.03)
    return _to_image(np.clip(rgb, 0, 1))


def dunes(width, height):
    """Sand dunes in the afternoon sun, each crest with a sunny and a shaded side."""
    rng = np.random.default_rng(5)
    x, y = _grid(width, height)
    horizon = height * 0.45
    rgb = _gradient([(0, (0.25, 0.50, 0.85)), (1, (0.85, 0.85, 0.80))], y / horizon)
    sun = np.hypot(x - width * 0.2, y - height * 0.15)
    rgb = rgb + (np.exp(-sun / (width * 0.05)) * 0.6)[..., None]
    rgb = np.where((sun < width * 0.03)[..., None], 1.0, rgb)
    columns = np.arange(width)
    for k, rise in enumerate((0.0, 0.10, 0.22, 0.38)):
        # Each dune has a long windward slope on the left and a steep slip face
        # on the right; the crest line is the highest dune at every column.
        count = 3 + k
        peaks = (np.arange(count) + 0.2 + 0.6 * rng.random(count)) * width / count
        tops = height * (0.05 + 0.07 * rng.random(count))
        windward = width / count * (0.9 + 0.4 * rng.random(count))
        lee = windward / 2.5
        profiles = np.zeros((count, width))
        for i in range(count):
            left = np.clip(1 - (peaks[i] - columns) / windward[i], 0, 1) ** 2
            right = np.clip(1 - (columns - peaks[i]) / lee[i], 0, 1) ** 1.5
            profiles[i] = tops[i] * np.where(columns < peaks[i], left, right)
        owner = profiles.argmax(axis=0)
        crest = horizon + height * (rise + 0.13) - profiles.max(axis=0)
        sunlit = columns < peaks[owner]
        below = y >= crest[None, :]
        near = k / 3
        sunny = _mix((0.93, 0.70, 0.45), (0.98, 0.74, 0.44), near)
        shaded = _mix((0.66, 0.45, 0.36), (0.62, 0.38, 0.26), near)
        face = np.where(sunlit[None, :, None], sunny, shaded)
        # Below a dune's own height every face settles to one sand colour.
        depth = np.clip((y - crest[None, :]) / (tops[owner][None, :] * 1.5 + 1), 0, 1)
        body = _mix(face, _mix(shaded, sunny, 0.6), depth)
        ripple = 0.02 * np.sin((y - crest[None, :]) * 0.45 + x * 0.02)
        body = body + ripple[..., None]
        haze = 0.35 * (1 - near)
        body = _mix(body, (0.88, 0.84, 0.80), np.full(below.shape, haze))
        rgb = np.where(below[..., None], body, rgb)
    return _to_image(np.clip(rgb, 0, 1))


def sunset(width, height):
    """The sun going down over the sea, with clouds and a glittering path of light."""
    rng = np.random.default_rng(9)
    x, y = _grid(width, height)
    horizon = int(height * 0.58)
    sky = _gradient([(0, (0.15, 0.10, 0.35)), (0.5, (0.75, 0.30, 0.35)), (0.85, (1.0, 0.60, 0.25)),
                     (1, (1.0, 0.80, 0.45))], y / horizon)
    # Long thin clouds: the noise is coarse across and fine down the sky.
    clouds = _fbm2d(width, height, (3, 10), 4, rng)
    band = np.exp(-((y / horizon - 0.45) / 0.25) ** 2)
    cover = np.clip((clouds - 0.45) * 4, 0, 1) * band
    cloud_colour = _gradient([(0, (0.95, 0.55, 0.45)), (1, (0.35, 0.15, 0.30))], clouds)
    rgb = _mix(sky, cloud_colour, cover * 0.9)
    sx, sy, radius = width * 0.5, horizon * 0.92, width * 0.07
    d = np.hypot(x - sx, y - sy)
    rgb = rgb + (np.exp(-d / (width * 0.12)) * 0.5)[..., None] * np.array([1.0, 0.6, 0.3])
    rgb = np.where((d < radius)[..., None], np.array([1.0, 0.92, 0.7]), rgb)

    sea_y = y[horizon:] - horizon
    depth = sea_y / (height - horizon)
    sea = _gradient([(0, (0.45, 0.25, 0.35)), (1, (0.05, 0.05, 0.15))], depth)
    waves = _fbm2d(width, height - horizon, (12, 40), 3, rng)
    path = np.exp(-((x[horizon:] - sx) / (width * (0.05 + 0.25 * depth))) ** 2)
    glitter = np.clip((waves - 0.55) * 6, 0, 1) * path
    sea = sea + glitter[..., None] * np.array([1.0, 0.8, 0.5]) + (path * 0.15)[..., None]
    rgb[horizon:] = sea
    return _to_image(np.clip(rgb, 0, 1))


def save(image, path):
    """Saves by extension; BMP as plain 24-bit, JPEG at a quality that shows no blocks."""
    suffix = path.suffix.lower()
    if suffix in (".jpg", ".jpeg"):
        image.save(path, "JPEG", quality=92, optimize=True)
    elif suffix == ".bmp":
        image.convert("RGB").save(path, "BMP")
    else:
        image.save(path, "PNG", optimize=True)
