"""Checks a laid-out demo magazine: layout, pages, pictures and tunes.

    check_magazine.py MAGAZINE_DIR

MAGAZINE_DIR is the folder that holds quorvel.png and MAG/ (the program's own
folder). Every check prints one line; the last line counts them, and the exit
status is non-zero when any failed.
"""

import re
import struct
import sys
from pathlib import Path

import numpy as np
from PIL import Image

import openmpt

VIEWER = (640, 473)
SCREEN = (1024, 768)
TALL_PAGE = 5000
SECTIONS = ("ASCII", "HIRES", "MUSIC")
MIN_CATEGORIES = {"ASCII": 3, "HIRES": 2, "MUSIC": 2}
PAGES_PER_CATEGORY = (2, 5)
MIN_PICTURES = 8
MIN_MODULES = 5
SONG_SECONDS = (30.0, 120.0)
# The entry list is 115 pixels wide: about 18 characters of its font.
LONGEST_NAME = 18
# The category menu's font has the letters A to Z only.
CATEGORY_NAME = re.compile(r"^[A-Za-z]+$")
PICTURE_FORMATS = {".jpg": "JPEG", ".jpeg": "JPEG", ".png": "PNG", ".bmp": "BMP"}
# Loud enough to hear, without the peaks squared off.
QUIETEST_RMS_DBFS = -30.0
MOST_CLIPPED = 0.001

MOD_SIGNATURE_OFFSET = 1080
XM_ID = b"Extended Module: "
XM_VERSION = 0x0104


class Checker:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, condition, what, detail=""):
        if condition:
            self.passed += 1
            print(f"ok    {what}")
        else:
            self.failed += 1
            print(f"FAIL  {what}{': ' + detail if detail else ''}")
        return condition


def categories(section):
    return sorted(path for path in section.iterdir() if path.is_dir())


def entries(category):
    return sorted(path for path in category.iterdir() if path.is_file())


def open_picture(path):
    """The picture fully decoded, or None with the reason.

    The copy keeps the decoder's format name, which copying would drop.
    """
    try:
        with Image.open(path) as image:
            image.load()
            picture = image.copy()
            picture.format = image.format
            return picture, ""
    except Exception as error:  # any decoder complaint is a failed check
        return None, str(error)


def check_layout(c, mag):
    for name in SECTIONS:
        section = mag / name
        if not c.check(section.is_dir(), f"section folder MAG/{name} exists"):
            continue
        found = categories(section)
        c.check(len(found) >= MIN_CATEGORIES[name], f"MAG/{name} has at least {MIN_CATEGORIES[name]} categories",
                f"{len(found)} found")
        loose = [path.name for path in section.iterdir() if path.is_file()]
        c.check(not loose, f"MAG/{name} holds no loose files", ", ".join(loose))
        for category in found:
            where = f"MAG/{name}/{category.name}"
            c.check(CATEGORY_NAME.match(category.name) is not None, f"{where}: name has letters only")
            nested = [path.name for path in category.iterdir() if path.is_dir()]
            c.check(not nested, f"{where}: categories are one level deep", ", ".join(nested))
            files = entries(category)
            c.check(bool(files), f"{where}: has entries")
            long_names = [path.name for path in files if len(path.name) > LONGEST_NAME]
            c.check(not long_names, f"{where}: file names fit the entry list", ", ".join(long_names))


def check_information_page(c, root):
    page, error = open_picture(root / "quorvel.png")
    if not c.check(page is not None, "quorvel.png opens", error):
        return
    c.check(page.format == "PNG", "quorvel.png is a PNG", str(page.format))
    c.check(page.width == VIEWER[0] and page.height > VIEWER[1],
            "quorvel.png is 640 wide and taller than the viewer", f"{page.size}")


def check_ascii(c, section):
    sizes = []
    others = []
    for category in categories(section):
        pages = [path for path in entries(category) if path.name.lower().endswith("png")]
        others += [path for path in entries(category) if path not in pages]
        low, high = PAGES_PER_CATEGORY
        c.check(low <= len(pages) <= high, f"ASCII/{category.name}: {low} to {high} pages", f"{len(pages)} found")
        for path in pages:
            page, error = open_picture(path)
            if c.check(page is not None and page.format == "PNG", f"ASCII/{category.name}/{path.name} is a PNG page",
                       error or (page and str(page.format))):
                sizes.append(page.size)
    heights = [height for _, height in sizes]
    c.check(any(height > TALL_PAGE for height in heights), f"a page is taller than {TALL_PAGE} pixels", f"{heights}")
    c.check(any(width > VIEWER[0] for width, _ in sizes), "a page is wider than the viewer", f"{sizes}")
    c.check(any(height < VIEWER[1] for height in heights) and any(height > VIEWER[1] for height in heights),
            "pages are both shorter and taller than the viewer", f"{heights}")
    c.check(len(set(heights)) >= 3, "pages come in different heights", f"{heights}")
    # An entry that is not a page is an error a reader would meet (nothing
    # opens); the demo magazine is the example of a clean one.
    c.check(not others, "every ASCII entry is a page", f"{[p.name for p in others]}")


def check_hires(c, section):
    sizes = []
    formats = set()
    for category in categories(section):
        for path in entries(category):
            where = f"HIRES/{category.name}/{path.name}"
            expected = PICTURE_FORMATS.get(path.suffix.lower())
            picture, error = open_picture(path)
            if not c.check(picture is not None, f"{where} opens", error):
                continue
            c.check(picture.format == expected, f"{where} is a {expected} file", str(picture.format))
            if picture.format == "BMP":
                c.check(picture.mode == "RGB", f"{where} is a 24-bit bitmap", picture.mode)
            sizes.append(picture.size)
            formats.add(picture.format)
    c.check(len(sizes) >= MIN_PICTURES, f"HIRES has at least {MIN_PICTURES} pictures", f"{len(sizes)} found")
    c.check(formats >= {"JPEG", "PNG", "BMP"}, "HIRES has JPEG, PNG and BMP pictures", f"{sorted(formats)}")
    c.check(VIEWER in sizes, "a picture is exactly 640 × 473", f"{sizes}")
    c.check(any(w < VIEWER[0] and h < VIEWER[1] for w, h in sizes), "a picture is smaller than the viewer")
    c.check(any(w > SCREEN[0] and h > SCREEN[1] for w, h in sizes), "a picture is larger than the screen")


def module_format_ok(path, data):
    """Whether the file carries its format's identification where the format puts it."""
    if path.suffix.lower() == ".mod":
        return data[MOD_SIGNATURE_OFFSET:MOD_SIGNATURE_OFFSET + 4] == b"M.K."
    if path.suffix.lower() == ".xm":
        return data.startswith(XM_ID) and struct.unpack_from("<H", data, 58)[0] == XM_VERSION
    return False


def check_music(c, section):
    titles = []
    for category in categories(section):
        for path in entries(category):
            where = f"MUSIC/{category.name}/{path.name}"
            data = path.read_bytes()
            c.check(module_format_ok(path, data), f"{where} is a ProTracker M.K. or XM 1.04 module")
            try:
                module = openmpt.Module(data)
            except openmpt.ModuleError as error:
                c.check(False, f"{where} loads in libopenmpt", str(error))
                continue
            with module:
                c.check(True, f"{where} loads in libopenmpt")
                title, seconds = module.metadata("title").strip(), module.duration()
                low, high = SONG_SECONDS
                c.check(low <= seconds <= high, f"{where} plays {low:.0f} to {high:.0f} s", f"{seconds:.1f} s")
                c.check(bool(title), f"{where} has a title")
                titles.append(title)
                audio = module.render()
            rms = float(np.sqrt(np.mean(audio ** 2))) if audio.size else 0.0
            loudness = 20 * np.log10(max(rms, 1e-9))
            c.check(loudness > QUIETEST_RMS_DBFS, f"{where} is not silent", f"{loudness:.1f} dBFS")
            clipped = float(np.mean(np.abs(audio) >= 0.999)) if audio.size else 0.0
            c.check(clipped <= MOST_CLIPPED, f"{where} does not clip", f"{clipped:.2%} of samples")
    c.check(len(titles) >= MIN_MODULES, f"MUSIC has at least {MIN_MODULES} modules", f"{len(titles)} found")
    c.check(len(set(titles)) == len(titles), "module titles are distinct", f"{titles}")


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    root = Path(argv[1])
    c = Checker()
    mag = root / "MAG"
    if c.check(mag.is_dir(), f"{mag} exists", "build the magazine target first"):
        check_information_page(c, root)
        check_layout(c, mag)
        for name, check in (("ASCII", check_ascii), ("HIRES", check_hires), ("MUSIC", check_music)):
            if (mag / name).is_dir():
                check(c, mag / name)
    print(f"{c.passed} passed, {c.failed} failed")
    return 1 if c.failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
