"""quorvel-check as an editor runs it: exit status, JSON, preview sheets.

    check_cli_test.py QUORVEL_CHECK DEMO_MAGAZINE
"""
import json
import os
import pty
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

import numpy as np
from PIL import Image

CHECK = None
DEMO = None
SERVICE_WORKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "web",
                              "service-worker.js")


def run(*args):
    return subprocess.run([CHECK, *args], capture_output=True, text=True, timeout=300)


class CheckCommand(unittest.TestCase):
    def test_the_demo_magazine_has_no_error(self):
        result = run(DEMO)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("\n0 errors, ", result.stdout)
        self.assertIn("Playlist: 5 modules", result.stdout)

    def test_json_holds_the_same_report(self):
        result = run("--json", DEMO)
        self.assertEqual(result.returncode, 0, result.stderr)
        report = json.loads(result.stdout)
        self.assertEqual([s["name"] for s in report["sections"]], ["ASCII", "MUSIC", "HIRES"])
        self.assertEqual(report["errors"], 0)
        self.assertEqual(report["warnings"], len(report["problems"]))
        self.assertTrue(all(track["loads"] for track in report["playlist"]))
        self.assertEqual(report["information_page"]["width"], 640)

    def test_a_magazine_with_errors_exits_1(self):
        with tempfile.TemporaryDirectory() as empty:
            result = run(empty)
            self.assertEqual(result.returncode, 1)
            self.assertIn("error: quorvel.png: Cannot open file", result.stdout)
            self.assertIn("error: MAG/ASCII/: The section folder is missing", result.stdout)

    def test_usage_errors_exit_2_without_a_report(self):
        for args in (["--bogus"], [DEMO, DEMO], ["/no/such/folder"], ["--preview"]):
            result = run(*args)
            self.assertEqual(result.returncode, 2, args)
            self.assertEqual(result.stdout, "", args)
        self.assertEqual(run("--help").returncode, 0)

    def test_a_zip_of_the_magazine_reports_as_its_folder(self):
        with tempfile.TemporaryDirectory() as work:
            archive = os.path.join(work, "demo.zip")
            with zipfile.ZipFile(archive, "w", zipfile.ZIP_DEFLATED) as z:
                for root, _, files in os.walk(DEMO):
                    for name in files:
                        full = os.path.join(root, name)
                        if name != "quorvel" and not full.endswith(".exe"):
                            z.write(full, os.path.join("Issue 1", os.path.relpath(full, DEMO)))
            folder = json.loads(run("--json", DEMO).stdout)
            result = run("--json", archive)
            self.assertEqual(result.returncode, 0, result.stderr)
            report = json.loads(result.stdout)
            del folder["folder"], report["folder"]
            self.assertEqual(report, folder)

    def test_a_zip_with_members_outside_the_magazine_or_cut_short(self):
        with tempfile.TemporaryDirectory() as work:
            archive = os.path.join(work, "bad.zip")
            with zipfile.ZipFile(archive, "w") as z:
                z.write(os.path.join(DEMO, "quorvel.png"), "quorvel.png")
                z.writestr("../escape.png", b"x")
            result = run(archive)
            self.assertEqual(result.returncode, 1, result.stdout)
            self.assertIn('error: ../escape.png: A path with "..", outside the magazine: left out.', result.stdout)
            with open(archive, "rb") as f:
                data = f.read()
            with open(archive, "wb") as f:
                f.write(data[:len(data) - 30])
            result = run(archive)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, "")
            self.assertIn("Cannot read the archive " + archive + ": ", result.stderr)
            self.assertEqual(sorted(os.listdir(work)), ["bad.zip"])

    def readers(self, work):
        """A readers' folder as make dist lays one out, with stand-ins for the programs."""
        readers = os.path.join(work, "readers")
        os.makedirs(os.path.join(readers, "licences"))
        os.makedirs(os.path.join(readers, "quorvel-lib"))
        for name, text in (("quorvel", "linux"), ("quorvel.exe", "windows"), ("README.txt", "read me"),
                           ("licences/sdl.copyright", "licence"), ("quorvel-lib/libx.so.1", "library")):
            with open(os.path.join(readers, name), "w") as f:
                f.write(text)
        return readers

    def test_pack_writes_only_the_archive_a_reader_downloads(self):
        with tempfile.TemporaryDirectory() as work:
            readers = self.readers(work)
            out = os.path.join(work, "out")
            os.mkdir(out)
            archive = os.path.join(out, "issue 5.zip")
            before = {n: os.stat(os.path.join(r, n)).st_mtime_ns for r, _, ns in os.walk(DEMO) for n in ns}
            result = run("--pack", archive, "--readers", readers, DEMO)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertEqual(os.listdir(out), ["issue 5.zip"])
            after = {n: os.stat(os.path.join(r, n)).st_mtime_ns for r, _, ns in os.walk(DEMO) for n in ns}
            self.assertEqual(after, before)
            with zipfile.ZipFile(archive) as z:
                names = z.namelist()
                tops = sorted({n.split("/")[1] for n in names if n.count("/") >= 1 and n.split("/")[1]})
                self.assertEqual(tops, ["MAG", "README.txt", "licences", "quorvel", "quorvel-lib", "quorvel.exe",
                                        "quorvel.png"])
                self.assertTrue(all(n.startswith("issue 5/") for n in names), names)
                # The Linux reader and its libraries stay programs once unpacked.
                for name in ("issue 5/quorvel", "issue 5/quorvel-lib/libx.so.1"):
                    self.assertEqual(z.getinfo(name).external_attr >> 16, 0o100755, name)
                self.assertEqual(z.getinfo("issue 5/quorvel.png").external_attr >> 16, 0o100644)
            # The reader finds the magazine in the archive as in the folder.
            packed = json.loads(run("--json", archive).stdout)
            folder = json.loads(run("--json", DEMO).stdout)
            del packed["folder"], folder["folder"]
            self.assertEqual(packed, folder)

    def test_pack_refuses_and_writes_nothing(self):
        with tempfile.TemporaryDirectory() as work:
            readers = self.readers(work)
            empty = os.path.join(work, "empty")
            os.mkdir(empty)
            cases = [
                ("a magazine with errors", [os.path.join(work, "a.zip"), "--readers", readers, empty], 1),
                ("an archive inside the magazine", [os.path.join(DEMO, "MAG", "a.zip"), "--readers", readers, DEMO], 1),
                ("readers missing", [os.path.join(work, "a.zip"), "--readers", empty, DEMO], 1),
                ("a zip to pack from", [os.path.join(work, "a.zip"), os.path.join(DEMO, "quorvel.png")], 2),
            ]
            for what, args, status in cases:
                result = run("--pack", *args)
                self.assertEqual(result.returncode, status, what + ": " + result.stderr)
                self.assertFalse(os.path.exists(args[0]), what)
                self.assertEqual(sorted(os.listdir(work)), ["empty", "readers"], what)
            self.assertIn("lacks quorvel, quorvel.exe, README.txt", run("--pack", os.path.join(work, "a.zip"),
                                                                         "--readers", empty, DEMO).stderr)
            # The readers' folder holds plain files; a link in it is never followed.
            os.symlink(".", os.path.join(readers, "licences", "loop"))
            result = run("--pack", os.path.join(work, "a.zip"), "--readers", readers, DEMO)
            self.assertEqual(result.returncode, 1, result.stderr)
            self.assertIn("holds the link licences/loop", result.stderr)
            self.assertEqual(sorted(os.listdir(work)), ["empty", "readers"])

    def test_pack_follows_no_link_and_names_each(self):
        with tempfile.TemporaryDirectory() as work:
            readers = self.readers(work)
            web = os.path.join(work, "web")
            os.mkdir(web)
            for name in ("index.html", "quorvel.js", "quorvel.wasm"):
                with open(os.path.join(web, name), "w") as f:
                    f.write(name)
            outside = os.path.join(work, "outside")
            os.makedirs(os.path.join(outside, "private"))
            with open(os.path.join(outside, "private", "letter.txt"), "w") as f:
                f.write("not for the readers")
            magazine = os.path.join(work, "magazine")
            shutil.copytree(DEMO, magazine, ignore=shutil.ignore_patterns("quorvel", "quorvel.exe"))
            category = os.path.join("MAG", "HIRES", sorted(os.listdir(os.path.join(magazine, "MAG", "HIRES")))[0])
            links = {
                # Twice the category inside itself: followed, the walk never ends.
                os.path.join(category, "a"): ".",
                os.path.join(category, "b"): ".",
                # A loop of two.
                os.path.join("MAG", "HIRES", "x"): "y",
                os.path.join("MAG", "HIRES", "y"): "x",
                # Out of the magazine, to a file and to a folder.
                os.path.join("MAG", "ASCII", "letter.txt"): os.path.join(outside, "private", "letter.txt"),
                os.path.join(category, "private"): os.path.join(outside, "private"),
            }
            for link, target in links.items():
                os.symlink(target, os.path.join(magazine, link))

            os.mkdir(os.path.join(work, "plain"))
            plain = run("--pack", os.path.join(work, "plain", "issue.zip"), "--readers", readers, DEMO)
            linked = run("--pack", os.path.join(work, "issue.zip"), "--readers", readers, magazine)
            web_linked = run("--pack-web", os.path.join(work, "site"), "--readers", web, magazine)
            self.assertEqual(plain.returncode, 0, plain.stdout + plain.stderr)
            for result in (linked, web_linked):
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                for link in links:
                    self.assertIn("warning: %s: A link: packing leaves it out" % link, result.stdout)
            with zipfile.ZipFile(os.path.join(work, "plain", "issue.zip")) as z:
                names = z.namelist()
            with zipfile.ZipFile(os.path.join(work, "issue.zip")) as z:
                self.assertEqual(z.namelist(), names)
            with zipfile.ZipFile(os.path.join(work, "site", "magazine.zip")) as z:
                self.assertEqual(z.namelist(), [n[len("issue/"):] for n in names
                                                if n.startswith(("issue/MAG/", "issue/quorvel.png"))])

    def test_pack_web_writes_the_folder_a_web_host_serves(self):
        with tempfile.TemporaryDirectory() as work:
            web = os.path.join(work, "web")
            os.makedirs(os.path.join(web, "licences"))
            for name in ("index.html", "quorvel.js", "quorvel.wasm", "licences/libzip.copyright"):
                with open(os.path.join(web, name), "w") as f:
                    f.write(name)
            out = os.path.join(work, "site", "issue 5")
            before = {n: os.stat(os.path.join(r, n)).st_mtime_ns for r, _, ns in os.walk(DEMO) for n in ns}
            result = run("--pack-web", out, "--readers", web, DEMO)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            self.assertEqual(sorted(os.listdir(out)),
                             ["icon-192.png", "icon-512.png", "index.html", "licences", "magazine.zip",
                              "manifest.webmanifest", "quorvel.js", "quorvel.wasm", "service-worker.js"])
            with open(os.path.join(out, "quorvel.wasm")) as f:
                self.assertEqual(f.read(), "quorvel.wasm")
            after = {n: os.stat(os.path.join(r, n)).st_mtime_ns for r, _, ns in os.walk(DEMO) for n in ns}
            self.assertEqual(after, before)
            # The magazine at the archive's root, as the page reads it.
            with zipfile.ZipFile(os.path.join(out, "magazine.zip")) as z:
                self.assertEqual(sorted({n.split("/")[0] for n in z.namelist()}), ["MAG", "quorvel.png"])
            packed = json.loads(run("--json", os.path.join(out, "magazine.zip")).stdout)
            folder = json.loads(run("--json", DEMO).stdout)
            del packed["folder"], folder["folder"]
            self.assertEqual(packed, folder)

            # A magazine with errors, or no web reader where it is looked for: nothing written.
            empty = os.path.join(work, "empty")
            os.mkdir(empty)
            for what, args in [("a magazine with errors", ["--readers", web, empty]),
                               ("no web reader", ["--readers", empty, DEMO])]:
                refused = os.path.join(work, "refused")
                result = run("--pack-web", refused, *args)
                self.assertEqual(result.returncode, 1, what + ": " + result.stderr)
                self.assertFalse(os.path.exists(refused), what)
            self.assertIn("lacks index.html, quorvel.js, quorvel.wasm",
                          run("--pack-web", refused, "--readers", empty, DEMO).stderr)

    def test_pack_web_makes_the_magazine_an_installable_app(self):
        """The manifest names the magazine after its folder (as given, here a
        link's name that JSON must escape, then one that is no UTF-8) and
        shows it full screen on black with two icons: the same detail of the
        skin, each skin pixel a sharp block. The worker is the source tree's,
        byte for byte."""
        with tempfile.TemporaryDirectory() as work:
            web = os.path.join(work, "web")
            os.mkdir(web)
            for name in ("index.html", "quorvel.js", "quorvel.wasm"):
                open(os.path.join(web, name), "w").close()
            name = 'Winter "99" \\ special'
            os.symlink(DEMO, os.path.join(work, name))
            out = os.path.join(work, "site")
            result = run("--pack-web", out, "--readers", web, os.path.join(work, name) + "/")
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

            with open(os.path.join(out, "manifest.webmanifest"), encoding="utf-8") as f:
                manifest = json.load(f)
            expected = {"name": name + " \u2013 Quorvel", "short_name": name, "start_url": "./", "scope": "./",
                        "display": "fullscreen", "background_color": "#000000", "theme_color": "#000000"}
            self.assertEqual({k: manifest.get(k) for k in expected}, expected)
            self.assertEqual([(i["src"], i["sizes"], i["type"]) for i in manifest["icons"]],
                             [("icon-192.png", "192x192", "image/png"), ("icon-512.png", "512x512", "image/png")])

            marks = []
            for size, factor in ((192, 3), (512, 8)):
                with Image.open(os.path.join(out, "icon-%d.png" % size)) as icon:
                    self.assertEqual(icon.size, (size, size))
                    pixels = np.asarray(icon.convert("RGBA"))
                self.assertTrue((pixels[:, :, 3] == 255).all(), "icon %d is not opaque" % size)
                mark = pixels[::factor, ::factor]
                sharp = np.repeat(np.repeat(mark, factor, axis=0), factor, axis=1)
                self.assertTrue((sharp == pixels).all(), "icon %d is not made of %d-pixel blocks" % (size, factor))
                marks.append(mark)
            self.assertTrue((marks[0] == marks[1]).all(), "the icons show different parts of the skin")
            colours = len(np.unique(marks[0].reshape(-1, 4), axis=0))
            self.assertGreater(colours, 100, "the icon is nearly flat, not a detail of the skin")

            with open(os.path.join(out, "service-worker.js"), "rb") as f, open(SERVICE_WORKER, "rb") as source:
                self.assertEqual(f.read(), source.read())

            # A name that is no UTF-8 (Latin-1, from an old disk) still makes JSON.
            os.symlink(DEMO, os.path.join(work.encode(), b"Caf\xe9"))
            out = os.path.join(work, "latin")
            # Its report names the folder in the same bytes, which are no text either.
            result = subprocess.run([CHECK, "--pack-web", out, "--readers", web, os.path.join(work, "Caf\udce9")],
                                    capture_output=True, timeout=300)
            self.assertEqual(result.returncode, 0, result.stderr)
            with open(os.path.join(out, "manifest.webmanifest"), encoding="utf-8") as f:
                self.assertEqual(json.load(f)["short_name"], "Caf\ufffd")

    def test_progress_goes_to_a_terminal_only(self):
        self.assertNotIn("Checking:", run(DEMO).stderr)
        primary, secondary = pty.openpty()
        try:
            result = subprocess.run([CHECK, DEMO], stdout=subprocess.PIPE, stderr=secondary, timeout=300)
            os.close(secondary)
            secondary = None
            seen = b""
            while True:
                try:
                    chunk = os.read(primary, 4096)
                except OSError:
                    break
                if not chunk:
                    break
                seen += chunk
        finally:
            if secondary is not None:
                os.close(secondary)
            os.close(primary)
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"Checking: ", seen)
        self.assertNotIn(b"Checking:", result.stdout)

    def test_preview_sheets_show_every_section_and_category(self):
        report = json.loads(run("--json", DEMO).stdout)
        with tempfile.TemporaryDirectory() as out:
            result = run("--preview", out, DEMO)
            self.assertEqual(result.returncode, 0, result.stderr)
            sheets = sorted(os.listdir(out))
            expected = sum(1 + len(s["categories"]) for s in report["sections"])
            self.assertEqual(len(sheets), expected, sheets)
            self.assertIn("ASCII.png", sheets)
            for name in sheets:
                with open(os.path.join(out, name), "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", name)


if __name__ == "__main__":
    CHECK, DEMO = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
