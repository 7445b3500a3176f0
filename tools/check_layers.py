#!/usr/bin/env python3
"""Checks that the program's folders depend only on folders beneath them.

Every #include of a project header and every target_link_libraries of a
project target must point from a folder to one of lower rank. Prints each
edge that runs sideways or back up and exits 1 if there is one.

    tools/check_layers.py [SOURCE_DIR]
"""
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
    "skin": 5,
    "platform/sdl": 4,
    "platform/headless": 4,
    "platform/ui": 3,
    "platform/audio": 3,
    "platform/codecs": 2,
    "platform/system": 1,
}

# CMake targets by the folder that defines them.
TARGETS = {"quorvel": "app"}


def folder_of(path):
    parts = path.split("/")
    name = "/".join(parts[:2]) if parts[0] == "platform" else parts[0]
    return name if name in RANKS else None


def target_folder(target):
    if target in TARGETS:
        return TARGETS[target]
    name = target.replace("platform_", "platform/", 1)
    return name if name in RANKS else None


def edges(root):
    """(from folder, to folder, where) for every include and link."""
    for top in {f.split("/")[0] for f in RANKS}:
        for directory, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                path = os.path.join(directory, name)
                source = folder_of(os.path.relpath(path, root).replace(os.sep, "/"))
                if source is None:
                    continue
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                where = os.path.relpath(path, root)
                if name.endswith((".h", ".cpp")):
                    for include in re.findall(r'^\s*#\s*include\s+"([^"]+)"', text, re.M):
                        target = folder_of(include)
                        if target is not None:
                            yield source, target, f"{where}: #include \"{include}\""
                elif name == "CMakeLists.txt":
                    for call in re.findall(r"target_link_libraries\(([^)]*)\)", text):
                        for word in call.split()[1:]:
                            target = target_folder(word)
                            if target is not None:
                                yield source, target, f"{where}: links {word}"


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    wrong = [where for source, target, where in edges(root)
             if source != target and RANKS[target] >= RANKS[source]]
    for where in wrong:
        print(f"runs sideways or up: {where}")
    checked = sum(1 for _ in edges(root))
    print(f"{checked} includes and links checked, {len(wrong)} against the order")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
