"""The self-contained Linux reader in a minimal Debian root file system that
holds the base system and a desktop's client libraries (X11, Wayland, ALSA,
PulseAudio) but none of the reader's dependencies: no SDL2, no libopenmpt, no
libpng, libjpeg, FreeType or fontconfig, no Tahoma. It runs there under Xvfb
(the server's socket lent to the root), shows the headless backend's frames
for the same clicks, plays libopenmpt's render of the first track and ends
with status 0 at the exit button; its --version names the bundle's SDL, as
built and as loaded. The magazine checker from the same bundle checks the
magazine there without an error. The bundle's SDL links only the C library:
it loads the desktop's video and sound libraries when it starts.

    clean_root_test.py BUNDLE MAGAZINE LINUX_BUILD CACHE_DIR
"""

import glob
import os
import re
import shutil
import subprocess
import sys

from harness.shipped_reader import CommandSession, check_music, check_version, compare_frames, exit_by_button

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAN_ROOT = os.path.join(HERE, "..", "..", "tools", "dist", "clean-root.sh")
# Packages that would let the reader lean on the root instead of its bundle.
NOT_IN_ROOT = ["libsdl2-2.0-0", "libopenmpt0", "libpng16-16", "libjpeg62-turbo", "libfreetype6",
               "libfontconfig1", "fonts-wine", "fonts-dejavu-core", "libvorbisfile3"]
# The bundle carries the same Tahoma the headless frames are drawn with.
ALLOWED_DIFFERENCE = 0
PLACE = "opt/quorvel-magazine"
# What the bundled SDL may link: the rest it loads from the desktop, so that
# a desktop lacking one of them (no X11 libraries on a Wayland-only one, no
# PulseAudio under PipeWire) still runs the reader.
SDL_MAY_NEED = {"libc.so.6", "libm.so.6", "libdl.so.2", "libpthread.so.0", "librt.so.1"}


def as_root(command):
    """The root file system belongs to root, and chroot needs root."""
    return command if os.geteuid() == 0 else ["sudo", "-n"] + command


def installed_in(root, package):
    status = subprocess.run(["dpkg-query", "--admindir", os.path.join(root, "var/lib/dpkg"), "-W",
                             "-f", "${Status}", package], capture_output=True, text=True)
    return "install ok installed" in status.stdout


def linked_by(library):
    dynamic = subprocess.run(["readelf", "-d", library], check=True, capture_output=True, text=True).stdout
    return set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^]]+)\]", dynamic))


def main():
    bundle, magazine, linux_build, cache = sys.argv[1:5]
    unwanted = linked_by(os.path.join(bundle, "quorvel-lib", "libSDL2-2.0.so.0")) - SDL_MAY_NEED
    failures = ["the bundled SDL links %s instead of loading it" % ", ".join(sorted(unwanted))] if unwanted else []
    screenshot_tool = os.path.join(linux_build, "tools", "screenshot", "quorvel_screenshot")
    root = subprocess.run([CLEAN_ROOT, cache], check=True, capture_output=True, text=True).stdout.strip()
    leaning = [p for p in NOT_IN_ROOT if installed_in(root, p)]
    if leaning:
        raise SystemExit("the clean root holds %s" % ", ".join(leaning))

    # The magazine with the bundled reader beside it, as the archive has it.
    place = os.path.join(root, PLACE)
    audio_file = os.path.join(root, "tmp", "audio.raw")
    subprocess.run(as_root(["rm", "-rf", place, audio_file]), check=True)
    subprocess.run(as_root(["mkdir", "-p", place, os.path.join(root, "tmp", ".X11-unix")]), check=True)
    subprocess.run(as_root(["cp", "-r", os.path.join(magazine, "quorvel.png"), os.path.join(magazine, "MAG"),
                            place]), check=True)
    subprocess.run(as_root(["cp", "-r", os.path.join(bundle, "."), place]), check=True)
    out_dir = os.path.join(os.path.dirname(os.path.abspath(magazine)), "clean-root-test")
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)

    # A private mount namespace: the server's socket and /proc are lent to the
    # root only while the reader runs, and vanish with it.
    # The reader finds its libraries through /proc/self/exe, as on any desktop.
    # The server admits only holders of its cookie: the reader gets a copy.
    start = ('mount --bind /tmp/.X11-unix "$0/tmp/.X11-unix" && mount -t proc proc "$0/proc" && '
             'cp "$2" "$0/tmp/quorvel.xauth" && '
             'exec chroot "$0" env -i DISPLAY="$1" XAUTHORITY=/tmp/quorvel.xauth SDL_AUDIODRIVER=disk '
             'SDL_DISKAUDIOFILE=/tmp/audio.raw PATH=/usr/bin:/bin "/%s/quorvel"' % PLACE)
    # The SDL the reader loads there is the bundle's: the root has none.
    version = ('mount -t proc proc "$0/proc" && exec chroot "$0" env -i PATH=/usr/bin:/bin '
               '"/%s/quorvel" --version' % PLACE)
    shown = subprocess.run(as_root(["unshare", "--mount", "--propagation", "private", "sh", "-c", version, root]),
                           capture_output=True, text=True, timeout=60)
    failures += check_version(shown.stdout + shown.stderr, shown.returncode)
    session = CommandSession([])
    with session:
        session.command = as_root(["unshare", "--mount", "--propagation", "private", "sh", "-c", start, root,
                                   session.display, session.env["XAUTHORITY"]])
        session.start()
        failures += compare_frames(session, screenshot_tool, magazine, out_dir, "clean-root", ALLOWED_DIFFERENCE)
        failures += exit_by_button(session)
        failures += check_music(audio_file, magazine, os.path.join(out_dir, "music-clean-root.raw"))
    # The archive that the checker's --pack made of the magazine (make dist),
    # named on the bundled reader's command line: the same frames.
    packed = glob.glob(os.path.join(os.path.dirname(os.path.abspath(bundle)), "quorvel-*-demo-magazine.zip"))
    if len(packed) != 1:
        failures.append("no one packed demo magazine beside the bundle: %s" % packed)
    else:
        subprocess.run(as_root(["cp", packed[0], os.path.join(root, "tmp", "packed.zip")]), check=True)
        session = CommandSession([])
        with session:
            session.command = as_root(["unshare", "--mount", "--propagation", "private", "sh", "-c",
                                       start + " /tmp/packed.zip", root, session.display,
                                       session.env["XAUTHORITY"]])
            session.start()
            failures += compare_frames(session, screenshot_tool, magazine, out_dir, "clean-root-zip",
                                       ALLOWED_DIFFERENCE)
            failures += exit_by_button(session)
    # The editors' checker from the same bundle, on the same magazine: no display needed.
    check = ('mount -t proc proc "$0/proc" && exec chroot "$0" env -i PATH=/usr/bin:/bin '
             '"/%s/quorvel-check" "/%s"' % (PLACE, PLACE))
    checked = subprocess.run(as_root(["unshare", "--mount", "--propagation", "private", "sh", "-c", check, root]),
                             capture_output=True, text=True, timeout=300)
    if checked.returncode != 0 or "\n0 errors, " not in checked.stdout:
        failures.append("the bundled quorvel-check ended with %d: %s%s"
                        % (checked.returncode, checked.stdout[-2000:], checked.stderr[-2000:]))
    subprocess.run(as_root(["rm", "-rf", place, audio_file, os.path.join(root, "tmp", "quorvel.xauth"),
                            os.path.join(root, "tmp", "packed.zip")]), check=True)
    if failures:
        raise SystemExit("the Linux reader in a clean root: " + "; ".join(failures))
    print("the Linux reader in a clean root: same frames as the headless backend, music, page, picture, exit 0, "
          "from the folder and from the packed archive; its magazine checker runs there too")


if __name__ == "__main__":
    main()
