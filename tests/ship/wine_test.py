"""The Windows reader under Wine and Xvfb, as a Windows user starts it: from
a folder on drive C with letters outside ASCII in its name, the demo magazine
beside it, Tahoma in the system's fonts folder. The first picture category
gains a picture whose name is outside every 8-bit code page (it must be listed
and drawn as on Linux) and one marked hidden (it must not be listed). Its frames must be those of
the Linux build's headless backend for the same clicks (start, a picture, a
page, the keyboard's Next key), its music (SDL's disk audio driver)
libopenmpt's render of the first track, and the exit button must end it with
status 0. Its --version names the
SDL it carries.

    wine_test.py WINDOWS_BUILD LINUX_BUILD CACHE_DIR
"""

import os
import shutil
import subprocess
import sys
import time

from harness.shipped_reader import SCRIPTS, CommandSession, check_music, check_version, compare_frames, exit_by_button

WINE = "/usr/lib/wine/wine64"
WINE_TAHOMA = "/usr/share/wine/fonts/tahoma.ttf"
FOLDER_NAME = "Quorvel Zeitschrift \u00e4\u00f6\u00fc \u0416\u0443\u0440\u043d\u0430\u043b"
PICTURES = os.path.join("MAG", "HIRES", "Landscapes")
# Sorts after the category's other names in every locale, so it is listed
# last; Greek and Cyrillic letters share no 8-bit code page.
WIDE_NAME = "zz \u03a9mega \u0416.jpg"
# Sorts first: were it listed, the first entry would be another picture.
HIDDEN_NAME = "aaa hidden.png"
# Both readers draw with the same Tahoma file through the same FreeType
# version, so no pixel may differ; a font difference would show here.
ALLOWED_DIFFERENCE = 0


def wine_env(prefix):
    return dict(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree=;mshtml=")


def end_wine(prefix):
    """Ends the prefix's Wine server and its programs: a server left from an
    earlier run would keep serving the X display that run had."""
    env = dict(os.environ, **wine_env(prefix))
    subprocess.run(["/usr/lib/wine/wineserver", "-k"], env=env, stderr=subprocess.DEVNULL)
    subprocess.run(["/usr/lib/wine/wineserver", "-w"], env=env)


def prepare_prefix(prefix):
    """A Wine prefix, made once and reused, with Tahoma where Windows keeps it."""
    env = dict(os.environ, **wine_env(prefix))
    if not os.path.isfile(os.path.join(prefix, "system.reg")):
        started = time.time()
        subprocess.run([WINE, "wineboot", "--init"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["/usr/lib/wine/wineserver", "-w"], env=env, check=True)
        print("made the Wine prefix in %.0f s" % (time.time() - started))
    fonts = os.path.join(prefix, "drive_c", "windows", "Fonts")
    os.makedirs(fonts, exist_ok=True)
    shutil.copy(WINE_TAHOMA, os.path.join(fonts, "tahoma.ttf"))


def next_by_media_key(session, screenshot_tool, magazine, out_dir):
    """The keyboard's Next key, which Wine gives the program as Windows'
    VK_MEDIA_NEXT_TRACK (176), presses the next button: the next track's
    title shows as on the headless backend after the same key."""
    session.key("XF86AudioNext")
    done = [action for script in SCRIPTS.values() for action in script] + ["key:176"]
    return compare_frames(session, screenshot_tool, magazine, out_dir, "wine", ALLOWED_DIFFERENCE, {"next": []}, done)


def main():
    windows_build, linux_build, cache = sys.argv[1:4]
    screenshot_tool = os.path.join(linux_build, "tools", "screenshot", "quorvel_screenshot")
    magazine = os.path.join(windows_build, "magazine")
    prefix = os.path.abspath(os.path.join(cache, "wineprefix"))
    prepare_prefix(prefix)

    out_dir = os.path.abspath(os.path.join(windows_build, "wine-test"))
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    # The magazine both readers show, and the Windows reader's copy of it with
    # the hidden picture besides.
    shown = os.path.join(out_dir, "magazine")
    shutil.copytree(magazine, shown)
    shutil.copy(os.path.join(shown, PICTURES, "peaks.jpg"), os.path.join(shown, PICTURES, WIDE_NAME))
    folder = os.path.join(prefix, "drive_c", FOLDER_NAME)
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(shown, folder)
    shutil.copy(os.path.join(shown, PICTURES, "aurora.png"), os.path.join(folder, PICTURES, HIDDEN_NAME))
    hidden = "C:\\" + FOLDER_NAME + "\\" + PICTURES.replace("/", "\\") + "\\" + HIDDEN_NAME
    subprocess.run([WINE, "attrib", "+h", hidden], env=dict(os.environ, **wine_env(prefix)), check=True)
    # The reader must start its own Wine server, on the display of its session.
    end_wine(prefix)

    # The version, on the console of the command that started the windowed reader.
    version = subprocess.run([WINE, "C:\\" + FOLDER_NAME + "\\quorvel.exe", "--version"], capture_output=True,
                             text=True, env=dict(os.environ, **wine_env(prefix)))
    version_failures = check_version(version.stdout, version.returncode)
    end_wine(prefix)

    session = CommandSession([WINE, "C:\\" + FOLDER_NAME + "\\quorvel.exe"], wine_env(prefix))
    with session:
        # Wine hands the Windows program a Windows path for the audio file.
        session.extra_env["SDL_DISKAUDIOFILE"] = "Z:" + session.audio_file.replace("/", "\\")
        session.start()
        failures = compare_frames(session, screenshot_tool, shown, out_dir, "wine", ALLOWED_DIFFERENCE)
        failures += next_by_media_key(session, screenshot_tool, shown, out_dir)
        failures += exit_by_button(session)
        failures += check_music(session.audio_file, shown, os.path.join(out_dir, "music-wine.raw"))
    end_wine(prefix)
    shutil.rmtree(folder, ignore_errors=True)
    failures += version_failures
    if failures:
        raise SystemExit("the Windows reader under Wine: " + "; ".join(failures))
    print("the Windows reader under Wine: same frames as the headless backend, music, page, picture, the Next key, exit 0")


if __name__ == "__main__":
    main()
