"""Runs every benchmark of the build and prints each figure beside its
baseline from the same run, the ratio between them and the target.

    run_benchmarks.py <build folder>
"""

import json
import os
import subprocess
import sys

UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
MUSIC_SECONDS = 20  # of audio per iteration of bench_music

# (figure, program, benchmark, baseline program, baseline benchmark, target ratio)
IN_PROCESS = [
    ("start-up to the first frame", "bench_startup", "BM_StartToFirstFrame", "bench_startup",
     "BM_DecodeSkinAndPage", 1.2),
    ("ShowPage of 640 x 30,000", "bench_show_page", "BM_ShowPage/iterations:4", "bench_show_page", "BM_LibpngDecode/iterations:4", 1.1),
    ("full frame", "bench_compose", "BM_FullRedraw", "bench_compose", "BM_FrameCopy", 3.0),
    ("scroll step, 600-row page", "bench_page_scroll", "BM_PageScrollStep/page_height:600", "bench_page_scroll",
     "BM_FrameCopy", 1.0),
    ("scroll step, 30,000-row page", "bench_page_scroll", "BM_PageScrollStep/page_height:30000",
     "bench_page_scroll", "BM_FrameCopy", 1.0),
    ("BuildPlaylist, 100 x 100 files", "bench_playlist", "BM_BuildPlaylist", "bench_playlist", "BM_DirectoryWalk",
     1.5),
    ("music path, per second of audio", "bench_music", "BM_MusicLibrary", "bench_music", "BM_LibopenmptAlone", 1.2),
]


# Each benchmark runs this many times and its least CPU time counts: on a
# machine shared with other work a figure is only ever pushed up, so the least
# is the one nearest to what the code costs.
REPETITIONS = 3


def run(build, program):
    out = subprocess.run([os.path.join(build, "bench", program), "--benchmark_format=json",
                          "--benchmark_repetitions=%d" % REPETITIONS], check=True,
                         capture_output=True, text=True).stdout
    least = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type", "iteration") != "iteration":
            continue
        name = b.get("run_name", b["name"])
        if name not in least or seconds(b) < seconds(least[name]):
            least[name] = b
    return least


def seconds(b):
    return b["cpu_time"] * UNITS[b["time_unit"]]


def show(figure, value, baseline, target, unit="ms", scale=1e3):
    ratio = value / baseline
    verdict = "met" if ratio <= target else "MISSED"
    print("%-34s %12.3f %-3s %12.3f %-3s %7.2fx   target <= %.1fx  %s"
          % (figure, value * scale, unit, baseline * scale, unit, ratio, target, verdict), flush=True)


def main():
    build = sys.argv[1]
    results = {}
    print("%-34s %16s %16s %8s   (the least of %d runs each)" % ("figure", "measured", "baseline", "ratio", REPETITIONS))
    for figure, program, name, base_program, base_name, target in IN_PROCESS:
        for p in (program, base_program):
            if p not in results:
                results[p] = run(build, p)
        value, baseline = seconds(results[program][name]), seconds(results[base_program][base_name])
        if program == "bench_music":
            value, baseline = value / MUSIC_SECONDS, baseline / MUSIC_SECONDS
        show(figure, value, baseline, target)
    # The load parses the module that the first play renders, so the load is
    # part of the path, not a cost beside it.
    music = results["bench_music"]
    print("%-34s %12.3f ms   (%.0f %% of the path over %d s)"
          % ("  of which the load, once a track", seconds(music["BM_MusicLoad"]) * 1e3,
             100 * seconds(music["BM_MusicLoad"]) / seconds(music["BM_MusicLibrary"]), MUSIC_SECONDS))
    steps = results["bench_page_scroll"]
    frame = results["bench_page_scroll"]["BM_FrameCopy"]["pixels"]
    for name in ("BM_PageScrollStep/page_height:600", "BM_PageScrollStep/page_height:30000"):
        print("%-34s %12d px  %12d px %7.2fx   (pixels the screen takes per step)"
              % ("  uploaded, " + name.split(":")[1] + " rows", steps[name]["uploaded_pixels"], frame,
                 steps[name]["uploaded_pixels"] / frame))

    # Benchmarks this table does not know yet print their own report.
    for program in sorted(os.listdir(os.path.join(build, "bench"))):
        path = os.path.join(build, "bench", program)
        if program.startswith("bench_") and program not in results and os.access(path, os.X_OK):
            subprocess.run([path], check=True)

    # The whole program, from outside; libopenmpt's own share of a core is
    # what playing music cannot cost less than.
    process = subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "reader_process.py"),
                              os.path.join(build, "magazine", "quorvel")], capture_output=True, text=True)
    if process.returncode != 0:
        print("the reader under Xvfb was not measured:", process.stderr.strip().splitlines()[-1:])
        sound_server(build)
        return
    figures = json.loads(process.stdout.strip().splitlines()[-1])
    openmpt_share = seconds(results["bench_music"]["BM_LibopenmptAlone"]) / MUSIC_SECONDS
    print("%-34s %11.3f %%" % ("idle, music stopped (core share)", figures["idle_music_stopped_share"] * 100)
          + "   target <= 0.2 %%  %s" % ("met" if figures["idle_music_stopped_share"] <= 0.002 else "MISSED"))
    print("%-34s %11.3f %%  %11.3f %% %7.2fx   (libopenmpt alone's share)"
          % ("idle, music playing (core share)", figures["idle_music_playing_share"] * 100, openmpt_share * 100,
             figures["idle_music_playing_share"] / openmpt_share))
    print("%-34s %12.1f MiB  (of which shared libraries %.1f MiB)"
          % ("peak memory, demo magazine", figures["peak_bytes_demo"] / 2**20,
             figures["library_bytes_demo"] / 2**20))
    show("peak memory, 30,000-row page", figures["peak_bytes_tall_page"], figures["tall_page_own_bytes"], 1.2,
         "MiB", 1 / 2**20)
    show("  the same less shared libraries", figures["peak_bytes_tall_page"] - figures["library_bytes_tall_page"],
         figures["tall_page_own_bytes"], 1.2, "MiB", 1 / 2**20)
    sound_server(build)


def sound_server(build):
    """The reader on a PulseAudio of its own, against openmpt123 playing the
    same module on the same server."""
    process = subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "sound_server_process.py"),
                              os.path.join(build, "magazine", "quorvel")], capture_output=True, text=True)
    if process.returncode != 0:
        print("the reader on a sound server was not measured:", process.stderr.strip().splitlines()[-1:])
        return
    figures = json.loads(process.stdout.strip().splitlines()[-1])
    reader, openmpt123 = figures["reader"], figures["openmpt123"]
    print("on a sound server (PulseAudio, null sink), %s, share of a core over 10 s:" % figures["module"])
    alone = openmpt123["playing"]["openmpt123"]["share"]
    alone_server = openmpt123["playing"]["server"]["share"]
    playing = reader["playing"]["reader"]["share"]
    print("%-34s %11.3f %%  %11.3f %% %7.2fx   target <= 1.0x  %s   (openmpt123 on the same server)"
          % ("  reader, music playing", playing * 100, alone * 100, playing / alone,
             "met" if playing <= alone else "MISSED"))
    server_share = reader["playing"]["server"]["share"]
    print("%-34s %11.3f %%  %11.3f %% %7.2fx   target <= 1.0x  %s   (what each stream costs the server)"
          % ("  the server meanwhile", server_share * 100, alone_server * 100, server_share / alone_server,
             "met" if server_share <= alone_server else "MISSED"))
    wakeups = sum(reader["playing"]["reader"]["wakeups"].values())
    print("%-34s %11.0f /s  %10.0f /s            target <= 50/s %s   (openmpt123's)"
          % ("  reader's wake-ups, playing", wakeups, sum(openmpt123["playing"]["openmpt123"]["wakeups"].values()),
             "met" if wakeups <= 50 else "MISSED"))
    for state in ("paused", "stopped"):
        share = reader[state]["reader"]["share"]
        print("%-34s %11.3f %%   target <= 0.2 %%  %s   (the server meanwhile %.3f %%)"
              % ("  reader, music " + state, share * 100, "met" if share <= 0.002 else "MISSED",
                 reader[state]["server"]["share"] * 100))
    print("  stream buffering: reader %.0f ms, openmpt123 %.0f ms (the server's buffer latency)"
          % (reader["stream"].get("buffer_latency_us", 0) / 1e3, openmpt123["stream"].get("buffer_latency_us", 0) / 1e3))
    short = figures["openmpt123_reader_buffering"]
    short_share = short["playing"]["openmpt123"]["share"]
    print("%-34s %11.3f %%  %11.3f %% %7.2fx   target <= 1.2x  %s   (openmpt123 buffering as SDL's output: %.0f ms)"
          % ("  reader, openmpt123 as buffered", playing * 100, short_share * 100, playing / short_share,
             "met" if playing <= 1.2 * short_share else "MISSED", short["stream"].get("buffer_latency_us", 0) / 1e3))
    for press, seconds in reader["press_to_heard_seconds"].items():
        verdict = "not found in the recording" if seconds is None else \
            "%6.0f ms   target <= 50 ms  %s" % (seconds * 1e3, "met" if seconds <= 0.05 else "MISSED")
        print("  press to %-24s %s" % (("silence, " if press.startswith(("pause", "stop")) else "sound, ") + press,
                                       verdict))


if __name__ == "__main__":
    main()
