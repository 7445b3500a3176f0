"""The skin's points by role: where each control of the reader's window lies,
as the layout table (app/layout_table.h) has it, so that tests press the
controls where the program puts them.

    session.click(*middle("stop button"))
    left, top, width, height = rect("exit button")

The build writes the points (tools/layout_points) to layout_points.json in
its folder; QUORVEL_LAYOUT_POINTS names that file (CTest and the Makefile set
it), else the default build folder's is read."""

import functools
import json
import os

DEFAULT_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "layout_points.json")


@functools.lru_cache(maxsize=None)
def _controls():
    path = os.environ.get("QUORVEL_LAYOUT_POINTS") or DEFAULT_FILE
    try:
        with open(path) as f:
            return json.load(f)["controls"]
    except FileNotFoundError:
        raise SystemExit("the skin's points are not at %s: the build writes them (make build)" % path) from None


def _control(role):
    controls = _controls()
    if role not in controls:
        raise KeyError("the layout table has no control with the role %r; its roles: %s"
                       % (role, ", ".join(sorted(controls))))
    return controls[role]


def rect(role):
    """(left, top, width, height) of the control on the window."""
    control = _control(role)
    if "width" not in control:
        raise KeyError("the %s takes the size of its text: only its place is known" % role)
    return control["left"], control["top"], control["width"], control["height"]


def middle(role):
    """The middle of the control: the point that presses it."""
    rect(role)
    return tuple(_control(role)["middle"])


def place(role):
    """(left, top) of the control on the window."""
    control = _control(role)
    return control["left"], control["top"]


def inside(x, y, role):
    left, top, width, height = rect(role)
    return left <= x < left + width and top <= y < top + height
