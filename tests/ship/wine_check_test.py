"""The Windows checker and the Windows reader on zip archives, under Wine and
Xvfb: quorvel-check.exe finds no error in the demo magazine, from its folder
and from the archive that the Linux checker's --pack makes of it; with the
magazine, the preview sheets, the readers and what it packs all named in
letters outside ASCII, it checks, previews and packs as on Linux; on a zip of
the hostile magazine of the scenario tests it gives the very report of the
Linux checker; and quorvel.exe, alone in a folder, shows the demo magazine
from that archive frame for frame as the Linux build's headless backend shows
the folder.

    wine_check_test.py WINDOWS_BUILD LINUX_BUILD CACHE_DIR
"""

import json
import os
import shutil
import subprocess
import sys
import zipfile

from harness.shipped_reader import CommandSession, compare_frames, exit_by_button
from wine_test import WINE, end_wine, prepare_prefix, wine_env

FOLDER = "Quorvel Check"
# Letters of the ANSI code page and beyond it: the checker must hand every
# name to Windows whole, not through a code page.
NAMED = "Zeitschrift \u00e4\u00f6\u00fc \u0416\u0443\u0440\u043d\u0430\u043b"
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


def run_windows_checker(prefix, checker, *args):
    """quorvel-check.exe with `args`; those that are absolute paths are given
    as Windows paths."""
    args = [windows_path(prefix, arg) if arg.startswith("/") else arg for arg in args]
    result = subprocess.run([WINE, checker, *args], capture_output=True, text=True,
                            env=dict(os.environ, **wine_env(prefix)), timeout=900)
    end_wine(prefix)
    return result


def stand_ins(folder, names):
    """A folder with a stand-in file of each name."""
    os.makedirs(folder)
    for name in names:
        with open(os.path.join(folder, name), "w") as f:
            f.write(name)


def check_named_beyond_ascii(prefix, checker, linux_checker, demo, archive, work):
    """The check of a folder and of a zip, --preview, --pack and --pack-web
    where every name the checker is given has letters outside ASCII; what
    went wrong, if anything."""
    failures = []
    magazine = os.path.join(work, NAMED)
    shutil.copytree(demo, magazine, ignore=shutil.ignore_patterns("quorvel.exe", "quorvel"))
    named_archive = os.path.join(work, NAMED + ".zip")
    shutil.copy(archive, named_archive)

    def run(what, *args):
        result = run_windows_checker(prefix, checker, *args)
        if result.returncode != 0 or "\n0 errors, " not in result.stdout:
            failures.append("quorvel-check.exe %s in %s: status %d\n%s%s"
                            % (what, NAMED, result.returncode, result.stdout[-2000:], result.stderr[-2000:]))

    run("on the folder", magazine)
    run("on the zip", named_archive)
    preview = os.path.join(work, "Vorschau " + NAMED)
    run("--preview", "--preview", preview, magazine)
    linux_preview = os.path.join(work, "linux-preview")
    subprocess.run([linux_checker, "--preview", linux_preview, demo], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    expected = sorted(os.listdir(linux_preview))
    got = sorted(os.listdir(preview)) if os.path.isdir(preview) else None
    if got != expected:
        failures.append("--preview in %s wrote %s, not %s" % (NAMED, got, expected))

    readers = os.path.join(work, "Leser " + NAMED)
    stand_ins(readers, ["quorvel", "quorvel.exe", "README.txt"])
    packed = os.path.join(work, "Ausgabe " + NAMED + ".zip")
    run("--pack", "--pack", packed, "--readers", readers, magazine)
    if os.path.isfile(packed):
        with zipfile.ZipFile(packed) as z:
            if "Ausgabe " + NAMED + "/MAG/HIRES/" not in z.namelist():
                failures.append("--pack in %s: %s" % (NAMED, z.namelist()[:5]))
    else:
        failures.append("--pack in %s wrote no %s" % (NAMED, packed))

    web = os.path.join(work, "Web " + NAMED)
    stand_ins(web, ["index.html", "quorvel.js", "quorvel.wasm"])
    site = os.path.join(work, "Netz " + NAMED)
    run("--pack-web", "--pack-web", site, "--readers", web, magazine)
    got = sorted(os.listdir(site)) if os.path.isdir(site) else None
    if got != ["icon-192.png", "icon-512.png", "index.html", "magazine.zip", "manifest.webmanifest", "quorvel.js",
               "quorvel.wasm", "service-worker.js"]:
        failures.append("--pack-web in %s wrote %s" % (NAMED, got))
    else:
        # The app is named after the magazine's folder, its name read as UTF-8.
        with open(os.path.join(site, "manifest.webmanifest"), encoding="utf-8") as f:
            short_name = json.load(f)["short_name"]
        if short_name != NAMED:
            failures.append("--pack-web in %s named the app %r" % (NAMED, short_name))
    return failures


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

        failures += check_named_beyond_ascii(prefix, checker, linux_checker, demo, archive, work)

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
    print("the Windows checker: demo 0 errors (folder and zip), and named beyond ASCII: checked, previewed and "
          "packed; the hostile zip's report as on Linux; "
          "the Windows reader on a zip: same frames as the headless backend on the folder, exit 0")


if __name__ == "__main__":
    main()
