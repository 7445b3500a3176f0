"""Draws box drawing characters as exact lines that fill their character cell.

The font's own box glyphs fade out in their first and last pixel rows at small
sizes, so frames drawn with them show faint seams between lines. Drawing the
arms ourselves makes every frame join without a gap, at any line pitch.
"""

NONE, LIGHT, DOUBLE, HEAVY = 0, 1, 2, 3

# Each character's arms as (up, down, left, right) weights.
ARMS = {}


def _table(weights_by_char):
    for char, code in weights_by_char.items():
        ARMS[char] = tuple(int(digit) for digit in code)


_table({
    "─": "0011", "│": "1100", "┌": "0101", "┐": "0110", "└": "1001", "┘": "1010",
    "├": "1101", "┤": "1110", "┬": "0111", "┴": "1011", "┼": "1111",
    "╭": "0101", "╮": "0110", "╰": "1001", "╯": "1010",
    "━": "0033", "┃": "3300", "┏": "0303", "┓": "0330", "┗": "3003", "┛": "3030",
    "┣": "3303", "┫": "3330", "┳": "0333", "┻": "3033", "╋": "3333",
    "═": "0022", "║": "2200", "╔": "0202", "╗": "0220", "╚": "2002", "╝": "2020",
    "╠": "2202", "╣": "2220", "╦": "0222", "╩": "2022", "╬": "2222",
    "╫": "2211", "╪": "1122", "╨": "2011", "╥": "0211", "╤": "0122", "╧": "1022",
    "╟": "2201", "╢": "2210", "╞": "1102", "╡": "1120",
})

# Half the distance between the two strokes of a double line, in pixels.
DOUBLE_GAP = 2


def draw(draw_context, x, y, cell, pitch, char, colour):
    """Draws one box character into the cell whose top-left corner is (x, y)."""
    up, down, left, right = ARMS[char]
    cx = x + cell // 2
    cy = y + pitch // 2
    x_end = x + cell - 1
    y_end = y + pitch - 1

    def line(x0, y0, x1, y1, width=1):
        draw_context.rectangle((min(x0, x1), min(y0, y1), max(x0, x1) + width - 1,
                                max(y0, y1) + width - 1), fill=colour)

    # Single-stroke arms run from the centre to the cell's edge.
    for weight, (ex, ey) in ((up, (cx, y)), (down, (cx, y_end)),
                             (left, (x, cy)), (right, (x_end, cy))):
        if weight == LIGHT:
            line(cx, cy, ex, ey)
        elif weight == HEAVY:
            line(cx, cy, ex, ey, width=2)

    # A double arm's two strokes stop where they meet the strokes of a crossing
    # double arm on their own side, and reach round the corner where the other
    # side has none, so corners and junctions look like two nested frames.
    gap = DOUBLE_GAP
    for weight, sign, edge in ((left, -1, x), (right, 1, x_end)):
        if weight != DOUBLE:
            continue
        for offset, side_arm in ((-gap, up), (gap, down)):
            if side_arm == DOUBLE:
                start = cx + sign * gap
            elif up == DOUBLE or down == DOUBLE:
                start = cx - sign * gap
            else:
                start = cx
            line(start, cy + offset, edge, cy + offset)
    for weight, sign, edge in ((up, -1, y), (down, 1, y_end)):
        if weight != DOUBLE:
            continue
        for offset, side_arm in ((-gap, left), (gap, right)):
            if side_arm == DOUBLE:
                start = cy + sign * gap
            elif left == DOUBLE or right == DOUBLE:
                start = cy - sign * gap
            else:
                start = cy
            line(cx + offset, start, cx + offset, edge)
