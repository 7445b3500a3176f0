"""Where everything sits in the reader's 1024 x 768 window, in window pixels.

Rectangles are (left, top, width, height). The generator paints to these
places and the checker verifies them, so both read them from here.
"""

WIDTH, HEIGHT = 1024, 768

# The menu words; the four cells touch, so the bar is painted as one strip.
MENU = {
    "ascii": (194, 123, 65, 21),
    "music": (259, 123, 83, 21),
    "hires": (342, 123, 80, 21),
    "information": (422, 123, 157, 21),
}

EXIT = (30, 284, 45, 36)

PLAYER = {
    "previous": (395, 699, 48, 25),
    "play": (443, 699, 46, 25),
    "pause": (489, 699, 47, 25),
    "stop": (536, 699, 47, 25),
    "next": (583, 699, 47, 25),
}
REPEAT = (606, 678, 24, 21)

# The song title is drawn in 11-pixel text centred on x = 500 over this band.
TITLE_BAND = (300, 682, 401, 14)

# Three dots under the entry list, lit while more entries follow.
DOTS = (885, 270, 39, 15)

# The page viewer is 640 x 473 at (192, 176) and the picture viewer 640 x 473
# at (192, 184); together they need black from y 176 down to 656.
VIEWER_BLACK = (192, 176, 640, 481)

PAGE_SCROLL_UP = (860, 159, 16, 16)
PAGE_SCROLL_DOWN = (861, 638, 16, 14)
PAGE_THUMB_X = 860
PAGE_THUMB_TOP_RANGE = (178, 612)

# Eight lines of 13 pixels, up to 115 pixels wide.
LIST_TEXT = (884, 154, 115, 104)
LIST_SCROLL_UP = (1001, 148, 17, 16)
LIST_SCROLL_DOWN = (1000, 274, 16, 15)
LIST_THUMB_X = 1002
LIST_THUMB_TOP_RANGE = (166, 250)

THUMB_SIZE = (15, 22)

# The entry list draws its text in this grey and finds the selection mark by
# it, so the list's window must never contain it.
LIST_TEXT_GREY = (194, 194, 194)
# Any pixel of the window that text may cover or that sits right beside it.
LIST_WINDOW = (880, 144, 120, 147)

# Every lit picture is cropped from the lit rendering at its rectangle.
LIT_PICTURES = {
    "ascii_lit.jpg": MENU["ascii"],
    "music_lit.jpg": MENU["music"],
    "hires_lit.jpg": MENU["hires"],
    "information_lit.jpg": MENU["information"],
    "exit_lit.jpg": EXIT,
    "previous_lit.jpg": PLAYER["previous"],
    "play_lit.jpg": PLAYER["play"],
    "pause_lit.jpg": PLAYER["pause"],
    "stop_lit.jpg": PLAYER["stop"],
    "next_lit.jpg": PLAYER["next"],
    "repeat_lit.jpg": REPEAT,
    "dots_lit.jpg": DOTS,
}

# The font strip: A to Z, one 16-pixel cell each, the last column of a cell
# black so glyphs never touch; Z's cell is cut to 15 columns.
FONT_CELL = 16
FONT_SIZE = (25 * FONT_CELL + 15, 16)
MAGENTA = (255, 0, 255)
