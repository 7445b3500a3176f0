"""Renders text art sources (.art files) to PNG pages in a monospaced TrueType font.

A source is UTF-8 text. Lines at its top that start with "#!" set page options:

    #! width=640        page width in pixels, or "auto" to fit the longest line
    #! size=13          font size in pixels
    #! bold=1           use the bold face
    #! spacing=0        extra pixels between lines (box drawings only join at 0)
    #! height=auto      page height in pixels, or "auto" to fit the lines

Inside the text, {name} switches the colour to a palette name or a #rrggbb value
and {/} goes back to the page's text colour. A brace pair that names no colour is
printed as it stands, so ordinary braces in the art need no escaping.
"""

import re

import boxdraw
from PIL import Image, ImageDraw, ImageFont

FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"

BACKGROUND = (0, 0, 0)
TEXT_COLOUR = (200, 204, 210)

# A small palette that reads well on black; the names are what the sources use.
PALETTE = {
    "white": (250, 250, 250),
    "grey": (130, 134, 140),
    "dark": (80, 84, 92),
    "red": (235, 80, 70),
    "orange": (250, 160, 60),
    "yellow": (250, 225, 90),
    "green": (110, 220, 110),
    "teal": (70, 200, 180),
    "cyan": (90, 215, 250),
    "blue": (90, 140, 250),
    "ice": (180, 225, 255),
    "violet": (170, 120, 250),
    "pink": (245, 120, 200),
    "gold": (225, 185, 80),
}

DEFAULT_OPTIONS = {"width": "640", "height": "auto", "size": "13", "bold": "0", "spacing": "0"}

# Margins keep the art off the viewer's edges; 8 px is one character cell.
MARGIN_X = 8
MARGIN_Y = 12

# Block and shade elements are filled as exact cell rectangles: the font draws
# them a fraction of a pixel narrower than the cell, which leaves seams in solid
# art. Each entry is (left, top, right, bottom) as fractions of the cell and the
# share of the colour that covers it; shades become flat tints on the black page.
BLOCKS = {
    "█": (0, 0, 1, 1, 1.0),
    "▀": (0, 0, 1, 0.5, 1.0),
    "▄": (0, 0.5, 1, 1, 1.0),
    "▌": (0, 0, 0.5, 1, 1.0),
    "▐": (0.5, 0, 1, 1, 1.0),
    "▓": (0, 0, 1, 1, 0.75),
    "▒": (0, 0, 1, 1, 0.5),
    "░": (0, 0, 1, 1, 0.25),
}

_TOKEN = re.compile(r"\{(/|#[0-9a-fA-F]{6}|[a-z]+)\}")


def parse_options(lines):
    """Splits the "#!" option lines off the top; returns (options, remaining lines)."""
    options = dict(DEFAULT_OPTIONS)
    body_start = 0
    for body_start, line in enumerate(lines):
        if not line.startswith("#!"):
            break
        for pair in line[2:].split():
            key, _, value = pair.partition("=")
            if key not in DEFAULT_OPTIONS:
                raise ValueError(f"unknown page option {key!r}")
            options[key] = value
    else:
        body_start = len(lines)
    return options, lines[body_start:]


def colour_runs(line):
    """Splits one line into (column, text, colour) runs following the colour marks."""
    runs = []
    colour = TEXT_COLOUR
    column = 0
    position = 0
    for match in _TOKEN.finditer(line):
        name = match.group(1)
        if name == "/":
            new_colour = TEXT_COLOUR
        elif name.startswith("#"):
            new_colour = tuple(int(name[i:i + 2], 16) for i in (1, 3, 5))
        elif name in PALETTE:
            new_colour = PALETTE[name]
        else:
            continue  # not a colour: the braces are part of the art
        text = line[position:match.start()]
        if text:
            runs.append((column, text, colour))
            column += len(text)
        colour = new_colour
        position = match.end()
    text = line[position:]
    if text:
        runs.append((column, text, colour))
    return runs


def visible_length(line):
    return sum(len(text) for _, text, _ in colour_runs(line))


def render(source_text):
    """Returns the PIL image of one text art source."""
    lines = source_text.rstrip("\n").split("\n")
    options, lines = parse_options(lines)
    size = int(options["size"])
    font = ImageFont.truetype(FONT_BOLD if options["bold"] == "1" else FONT_REGULAR, size)
    ascent, descent = font.getmetrics()
    # Box drawing glyphs span exactly ascent + descent, so that pitch joins them.
    pitch = ascent + descent + int(options["spacing"])
    # Whole-pixel cells keep columns of box drawings straight.
    cell = round(font.getlength("M"))

    columns = max((visible_length(line) for line in lines), default=0)
    if options["width"] == "auto":
        width = columns * cell + 2 * MARGIN_X
    else:
        width = int(options["width"])
    text_height = len(lines) * pitch + 2 * MARGIN_Y
    if options["height"] == "auto":
        height = text_height
    else:
        height = int(options["height"])
        if height < text_height:
            raise ValueError(f"the text needs {text_height} pixels, more than height={height}")

    image = Image.new("RGB", (width, height), BACKGROUND)
    draw = ImageDraw.Draw(image)
    for row, line in enumerate(lines):
        y = MARGIN_Y + row * pitch
        for column, text, colour in colour_runs(line):
            # One glyph at a time, each at its own cell, so fractional advances
            # never let a long line drift out of its column.
            for offset, char in enumerate(text):
                x = MARGIN_X + (column + offset) * cell
                if char in BLOCKS:
                    left, top, right, bottom, share = BLOCKS[char]
                    tint = tuple(round(channel * share) for channel in colour)
                    draw.rectangle((x + round(left * cell), y + round(top * pitch),
                                    x + round(right * cell) - 1, y + round(bottom * pitch) - 1),
                                   fill=tint)
                elif char in boxdraw.ARMS:
                    boxdraw.draw(draw, x, y, cell, pitch, char, colour)
                elif char != " ":
                    draw.text((x, y), char, font=font, fill=colour)
    return image


def render_file(source_path, png_path):
    with open(source_path, encoding="utf-8") as source:
        image = render(source.read())
    image.save(png_path, optimize=True)
    return image.size
