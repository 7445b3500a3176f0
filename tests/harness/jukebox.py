"""What the jukebox plays, known from outside the reader: its playlist in a
magazine folder, the tracks' titles as it shows them, and libopenmpt's own
render of a track with the jukebox's settings, to compare what was heard
with (see sound_matching)."""

import ctypes
import os

import numpy as np
import openmpt  # tools/magazine

# libopenmpt's render parameters.
RENDER_INTERPOLATIONFILTER_LENGTH = 3
RENDER_VOLUMERAMPING_STRENGTH = 4


def listed(folder, folders):
    """The shown folders (or files) of `folder`, sorted without regard to case."""
    return sorted((n for n in os.listdir(folder) if not n.startswith(".")
                   and (os.path.isdir if folders else os.path.isfile)(os.path.join(folder, n))), key=str.lower)


def playlist(magazine):
    """The jukebox's order: the files of each music category in turn."""
    music = os.path.join(magazine, "MAG", "MUSIC")
    return [os.path.join(music, c, f) for c in listed(music, True) for f in listed(os.path.join(music, c), False)]


def first_category_tracks(magazine, count=1):
    """The first music category's name and its first `count` files, as the
    playlist has them."""
    music = os.path.join(magazine, "MAG", "MUSIC")
    category = listed(music, True)[0]
    folder = os.path.join(music, category)
    return category, [os.path.join(folder, f) for f in listed(folder, False)[:count]]


def first_track(magazine):
    """The jukebox starts with the first file of the first music category."""
    return first_category_tracks(magazine)[1][0]


def title_of(category, path):
    """The track's title as the reader shows it: its category, then the module's own title."""
    with openmpt.load_file(path) as module:
        return "%s - %s" % (category, module.metadata("title"))


def play_time_ms(path):
    """How long the jukebox lets a track play before the next: libopenmpt's
    duration of it, in whole milliseconds. (Its render may go on a little
    past that, fading out.)"""
    with openmpt.load_file(path) as module:
        return int(module.duration() * 1000)


def render_as_the_jukebox(path):
    """libopenmpt's render of a module with the jukebox's settings: no
    interpolation, libopenmpt's volume ramping, no dither, as 16-bit frames."""
    lib = openmpt.library()
    lib.openmpt_module_set_render_param.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int32]
    lib.openmpt_module_ctl_set_integer.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int64]
    with openmpt.load_file(path) as module:
        lib.openmpt_module_set_render_param(module._handle, RENDER_INTERPOLATIONFILTER_LENGTH, 1)
        lib.openmpt_module_set_render_param(module._handle, RENDER_VOLUMERAMPING_STRENGTH, -1)
        lib.openmpt_module_ctl_set_integer(module._handle, b"dither", 0)
        return np.clip(np.round(module.render() * 32768), -32768, 32767)
