#!/usr/bin/env python3
"""Checks that the program's folders depend only on folders beneath them.

Every #include of a project header and every target_link_libraries of a
project target must point from a folder to one of lower rank. Every folder
of the source tree must be known: a layer with its rank, or one of the
folders outside the program (tests, tools, ...). Prints each edge that runs
sideways or back up, each unknown folder and each include or link of one,
and exits 1 if there is any.

    tools/check_layers.py [SOURCE_DIR]
"""
import fnmatch
import os
import re
import sys

# Top to bottom. A folder may include and link only folders of lower rank.
RANKS = {
    "app": 9,
    "browser": 8,
    "jukebox": 7,
    "main_window": 6,
    "display": 5,
    "listing": 5,
    # The skin is data that needs nothing; the display switches to its size.
    "skin": 4,
    "platform/sdl": 4,
    "platform/headless": 4,
    "platform/web": 4,
    "platform/ui": 3,
    "platform/audio": 3,
    "platform/pulse": 3,
    "platform/linux": 3,
    "platform/codecs": 2,
    "platform/system": 1,
    "platform/files": 1,
}

# The folders beside the program: they may use any layer, and no layer may
# use them.
OUTSIDE = {"tests", "bench", "tools", "cmake", "docs"}

# The platform folder only gathers its layers; its own files are build glue.
UMBRELLA = "platform"

# CMake targets by the folder that defines them.
TARGETS = {"quorvel": "app", "quorvel_web": "app", "platform_sdl_audio": "platform/sdl",
           "platform_web_page": "platform/web"}


def folder_of(path):
    """The layer or outside folder that a source path lies in (or names)."""
    parts = path.split("/")
    if parts[0] == UMBRELLA and len(parts) > 2:
        return "/".join(parts[:2])
    return parts[0]


def is_project_folder(root, folder):
    return folder in RANKS or folder in OUTSIDE or os.path.isdir(os.path.join(root, folder))


def target_folder(target):
    """The layer a project target belongs to; None for a library's target."""
    if target in TARGETS:
        return TARGETS[target]
    if target.startswith(UMBRELLA + "_"):
        return target.replace("_", "/", 1)
    return target if target in RANKS else None


def ignored_by_git(root):
    """Top-level folder patterns of .gitignore: build folders and the like."""
    try:
        with open(os.path.join(root, ".gitignore"), encoding="utf-8") as f:
            lines = [line.strip() for line in f]
    except FileNotFoundError:
        return []
    return [line.strip("/") for line in lines if line.endswith("/") and not line.startswith("#")]


def unknown_folders(root):
    """Folders of the tree that are neither a layer nor outside the program."""
    ignored = ignored_by_git(root)
    for name in sorted(os.listdir(root)):
        if name.startswith(".") or not os.path.isdir(os.path.join(root, name)):
            continue
        if any(fnmatch.fnmatch(name, pattern) for pattern in ignored):
            continue
        if name == UMBRELLA:
            for sub in sorted(os.listdir(os.path.join(root, name))):
                if os.path.isdir(os.path.join(root, name, sub)) and f"{name}/{sub}" not in RANKS:
                    yield f"{name}/{sub}"
        elif name not in RANKS and name not in OUTSIDE:
            yield name


def edges(root):
    """(from folder, to folder, where) for every include and link of a layer."""
    for top in {f.split("/")[0] for f in RANKS}:
        for directory, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                path = os.path.join(directory, name)
                source = folder_of(os.path.relpath(path, root).replace(os.sep, "/"))
                if source not in RANKS:
                    continue  # platform's own build file, or an unknown folder (reported)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                where = os.path.relpath(path, root)
                if name.endswith((".h", ".cpp")):
                    for include in re.findall(r'^\s*#\s*include\s+"([^"]+)"', text, re.M):
                        target = folder_of(include)
                        if "/" in include and is_project_folder(root, target.split("/")[0]):
                            yield source, target, f"{where}: #include \"{include}\""
                elif name == "CMakeLists.txt":
                    for call in re.findall(r"target_link_libraries\(([^)]*)\)", text):
                        for word in call.split()[1:]:
                            target = target_folder(word)
                            if target is not None:
                                yield source, target, f"{where}: links {word}"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    unknown = list(unknown_folders(root))
    for folder in unknown:
        print(f"unknown folder, neither a layer nor outside the program: {folder}")
    wrong = []
    checked = 0
    for source, target, where in edges(root):
        checked += 1
        if target not in RANKS:
            wrong.append(f"uses a folder that is not a layer: {where}")
        elif source != target and RANKS[target] >= RANKS[source]:
            wrong.append(f"runs sideways or up: {where}")
    for line in wrong:
        print(line)
    print(f"{checked} includes and links checked, {len(wrong)} against the order, "
          f"{len(unknown)} unknown folders")
    return 1 if wrong or unknown else 0


if __name__ == "__main__":
    sys.exit(main())
