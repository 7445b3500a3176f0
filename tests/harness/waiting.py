"""Waiting for something outside the test to come about: one loop that asks
again until a deadline.

    wait_until(lambda: server.sink_inputs(), "the reader's stream")
    agreed = poll(frames_agree, seconds=20, interval=0.5)"""

import time


def poll(condition, seconds=20, interval=0.1, watch=None, ignoring=()):
    """Asks `condition` every `interval` seconds until it gives a true value,
    which it returns, or until `seconds` have passed: then its last answer.
    `watch` is called between the asks to raise when waiting has become
    pointless (a process the condition depends on has ended); an exception of
    a type in `ignoring` counts as a false answer (a server not up yet)."""
    deadline = time.time() + seconds
    while True:
        try:
            value = condition()
        except ignoring:
            value = None
        if value or time.time() > deadline:
            return value
        if watch is not None:
            watch()
        time.sleep(interval)


def wait_until(condition, what, seconds=20, interval=0.1, watch=None, ignoring=(), details=lambda: ""):
    """poll() for something that must come about: an AssertionError naming
    `what`, followed by `details()` (a server's log), when it has not."""
    value = poll(condition, seconds, interval, watch, ignoring)
    if not value:
        raise AssertionError("timed out waiting for %s%s" % (what, details()))
    return value
