"""Lays out the demo magazine: the information page and the MAG folder tree.

    generate.py OUT_DIR [--stamp FILE]

Writes OUT_DIR/quorvel.png and OUT_DIR/MAG/{ASCII,HIRES,MUSIC}/<category>/...,
replacing any magazine already there but leaving every other file in OUT_DIR
alone (the program itself lives beside the magazine). The stamp file, written
last, tells the build that the whole magazine is complete.
"""

import argparse
import pathlib
import shutil
import sys

import pictures
import textart
import tunes

HERE = pathlib.Path(__file__).resolve().parent
ART_SOURCES = HERE / "ascii"
INFORMATION_SOURCE = ART_SOURCES / "info.art"
INFORMATION_PAGE = "quorvel.png"

# (category, file name, generator, width, height). The sizes span the viewer's
# 640 × 473 exactly, pictures smaller and larger than it, and the full screen.
HIRES = [
    ("Plasma", "plasma.png", pictures.plasma, 640, 473),
    ("Plasma", "mandel.jpg", pictures.mandelbrot, 800, 600),
    ("Plasma", "julia.bmp", pictures.julia, 512, 384),
    ("Plasma", "rings.png", pictures.rings, 320, 240),
    ("Plasma", "ribbons.jpeg", pictures.ribbons, 1280, 1024),
    ("Landscapes", "peaks.jpg", pictures.peaks, 1280, 1024),
    ("Landscapes", "aurora.png", pictures.aurora, 1024, 768),
    ("Landscapes", "dunes.bmp", pictures.dunes, 640, 480),
    ("Landscapes", "sunset.jpeg", pictures.sunset, 400, 300),
]


def build_ascii(mag):
    """Renders every .art source of a category to a PNG page; other files are copied as they are."""
    for category in sorted(path for path in ART_SOURCES.iterdir() if path.is_dir()):
        folder = mag / "ASCII" / category.name
        folder.mkdir(parents=True)
        for source in sorted(category.iterdir()):
            if source.suffix == ".art":
                textart.render_file(source, folder / (source.stem + ".png"))
            else:
                shutil.copyfile(source, folder / source.name)


def build_hires(mag):
    for category, name, generator, width, height in HIRES:
        folder = mag / "HIRES" / category
        folder.mkdir(parents=True, exist_ok=True)
        pictures.save(generator(width, height), folder / name)


def build_music(mag):
    for category, name, build in tunes.TUNES:
        folder = mag / "MUSIC" / category
        folder.mkdir(parents=True, exist_ok=True)
        tunes.write(build(), folder / name)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out", type=pathlib.Path)
    parser.add_argument("--stamp", type=pathlib.Path)
    args = parser.parse_args(argv)

    out = args.out
    out.mkdir(parents=True, exist_ok=True)
    if args.stamp and args.stamp.exists():
        args.stamp.unlink()
    mag = out / "MAG"
    if mag.exists():
        shutil.rmtree(mag)

    textart.render_file(INFORMATION_SOURCE, out / INFORMATION_PAGE)
    build_ascii(mag)
    build_hires(mag)
    build_music(mag)

    if args.stamp:
        args.stamp.write_text("demo magazine complete\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
