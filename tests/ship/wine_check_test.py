"""The Windows checker and the Windows reader on zip archives, under Wine and
Xvfb: quorvel-check.exe finds no error in the demo magazine, from its folder
and from the archive that the Linux checker's --pack makes of it; on a zip of
the hostile magazine of the scenario tests it gives the very report of the
Linux checker; and quorvel.exe, alone in a folder, shows the demo magazine
from that archive frame for frame as the Linux build's headless backend shows
the folder.

    wine_check_test.py WINDOWS_BUILD LINUX_BUILD CACHE_DIR
"""

import os
import shutil
import subprocess
import sys
import zipfile

from shipped_reader import CommandSession, compare_frames, exit_by_button
from wine_test import WINE, end_wine, prepare_prefix, wine_env

FOLDER = "Quorvel Check"
ALLOWED_DIFFERENCE = 0


def pack(linux_checker, windows_build, linux_build, magazine, archive):
    """The magazine as an editor ships it: packed by the Linux checker with
    both readers beside it."""
    readers = os.path.join(os.path.dirname(archive), "readers")
    os.makedirs(os.path.join(readers, "licences"))
    shutil.copy(os.path.join(windows_build, "quorvel.exe"), readers)
    shutil.copy(os.path.join(linux_build, "magazine", "quorvel"), readers)
    shutil.copy(os.path.join(os.path.dirname(__file__), "..", "..", "tools", "dist", "README.txt"), readers)
    with open(os.path.join(readers, "licences", "stand-in.copyright"), "w") as f:
        f.write("the licences make dist gathers")
    subprocess.run([linux_checker, "--pack", archive, "--readers", readers, magazine], check=True,
                   stdout=subprocess.DEVNULL)
    shutil.rmtree(readers)
    with zipfile.ZipFile(archive) as z:
        names = z.namelist()
    assert "demo/quorvel.exe" in names and "demo/MAG/HIRES/" in names, names


def windows_path(prefix, path):
    """The path under drive C of the prefix, or else under Wine's Z:, the root."""
    drive_c = os.path.join(prefix, "drive_c")
    if path.startswith(drive_c + os.sep):
        return "C:\\" + os.path.relpath(path, drive_c).replace("/", "\\")
    return "Z:" + path.replace("/", "\\")


def run_windows_checker(prefix, checker, path):
    result = subprocess.run([WINE, checker, windows_path(prefix, path)], capture_output=True, text=True,
                            env=dict(os.environ, **wine_env(prefix)), timeout=900)
    end_wine(prefix)
    return result


def comparable(report, path, shown_as):
    """A report without the lines and paths that name the magazine's place."""
    text = report.replace(shown_as, "<magazine>").replace(path, "<magazine>")
    return [line.replace("\\", "/") for line in text.splitlines() if not line.startswith("Magazine: ")]


def main():
    windows_build, linux_build, cache = sys.argv[1:4]
    linux_checker = os.path.join(linux_build, "tools", "check", "quorvel-check")
    make_hostile = os.path.join(linux_build, "tests", "e2e", "make_hostile_magazine")
    screenshot_tool = os.path.join(linux_build, "tools", "screenshot", "quorvel_screenshot")
    demo = os.path.join(windows_build, "magazine")
    prefix = os.path.abspath(os.path.join(cache, "wineprefix"))
    prepare_prefix(prefix)
    failures = []

    work = os.path.join(prefix, "drive_c", FOLDER)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    checker = os.path.join(work, "quorvel-check.exe")
    shutil.copy(os.path.join(windows_build, "quorvel-check.exe"), checker)
    checker = windows_path(prefix, checker)
    try:
        # The demo magazine, from its folder and from a zip.
        shutil.copytree(demo, os.path.join(work, "demo"), ignore=shutil.ignore_patterns("quorvel.exe"))
        archive = os.path.join(work, "demo.zip")
        pack(linux_checker, windows_build, linux_build, demo, archive)
        for path in (os.path.join(work, "demo"), archive):
            result = run_windows_checker(prefix, checker, path)
            if result.returncode != 0 or "\n0 errors, " not in result.stdout:
                failures.append("quorvel-check.exe on %s: status %d\n%s%s"
                                % (path, result.returncode, result.stdout[-2000:], result.stderr[-2000:]))

        # The hostile magazine's zip: the same report from both checkers.
        hostile_folder = os.path.join(work, "hostile")
        hostile = os.path.join(work, "hostile.zip")
        subprocess.run([make_hostile, hostile_folder, "--zip", hostile], check=True)
        shutil.rmtree(hostile_folder, ignore_errors=True)
        linux = subprocess.run([linux_checker, hostile], capture_output=True, text=True, timeout=900)
        windows = run_windows_checker(prefix, checker, hostile)
        if linux.returncode != 1 or windows.returncode != linux.returncode:
            failures.append("hostile zip: status %d on Linux, %d on Windows" % (linux.returncode, windows.returncode))
        expected = comparable(linux.stdout, hostile, hostile)
        got = comparable(windows.stdout, hostile, windows_path(prefix, hostile))
        if got != expected:
            with open(os.path.join(windows_build, "hostile-linux.txt"), "w") as f:
                f.write("\n".join(expected))
            with open(os.path.join(windows_build, "hostile-windows.txt"), "w") as f:
                f.write("\n".join(got))
            first = next(k for k in range(min(len(got), len(expected)) + 1)
                         if k == min(len(got), len(expected)) or got[k] != expected[k])
            failures.append("hostile zip: the reports differ first at line %d (see %s/hostile-*.txt)"
                            % (first, windows_build))
        print("quorvel-check.exe: %d report lines on the hostile zip" % len(got))

        # The reader alone in a folder, on the demo magazine's zip.
        alone = os.path.join(work, "reader")
        os.makedirs(alone)
        shutil.copy(os.path.join(windows_build, "quorvel.exe"), alone)
        end_wine(prefix)
        out_dir = os.path.abspath(os.path.join(windows_build, "wine-zip-test"))
        shutil.rmtree(out_dir, ignore_errors=True)
        os.makedirs(out_dir)
        session = CommandSession([WINE, windows_path(prefix, os.path.join(alone, "quorvel.exe")),
                                  windows_path(prefix, archive)], wine_env(prefix))
        with session:
            session.start()
            failures += compare_frames(session, screenshot_tool, demo, out_dir, "wine-zip", ALLOWED_DIFFERENCE)
            failures += exit_by_button(session)
        end_wine(prefix)
        if sorted(os.listdir(alone)) != ["quorvel.exe"]:
            failures.append("the reader wrote beside itself: %s" % os.listdir(alone))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        raise SystemExit("the Windows checker and reader on zips: " + "; ".join(failures))
    print("the Windows checker: demo 0 errors (folder and zip), the hostile zip's report as on Linux; "
          "the Windows reader on a zip: same frames as the headless backend on the folder, exit 0")


if __name__ == "__main__":
    main()
