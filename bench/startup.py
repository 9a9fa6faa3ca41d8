#!/usr/bin/env python3
"""Start-up, exit and memory of the game beside a bare SDL2 window (bench/bare_window.cpp).

Run it on a display, for example under Xvfb:

  xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/startup.py [--rounds 10] [--build build]

For the window and for full screen it runs the game and the bare window in turns, in the same
way, and prints medians and the game's ratio to the bare window:

  start-up   from starting the process to its first presented frame (one frame, then close)
  memory     peak resident memory (VmHWM, from wait4) of a run that ends on the menu, also
             set against the bare window showing one picture a frame (bare-window --picture):
             with a software renderer, the first textured drawing loads the shader compiler's
             code, which a window that only clears never does
  exit       from the close request to the window being gone, and to the process's end
  frames     the longest time between two presented frames on the splash (first 2 s) and in
             the whole run that ends on the menu, and how many splash frames took over 1/30 s

Both programs note these moments on standard error when PLOTSTEAD_TIMING=1. The game runs
with its own user folder (--user-dir) under a temporary folder, so the player's files are
never touched.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

SPLASH_SECONDS = 2.0
SLOW_FRAME = 1 / 30  # seconds: a frame slower than this stutters visibly


def run(command, env):
    """Runs one program; returns its timing lines, its peak memory in MiB and its end time."""
    start = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True)
    stderr = process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    end = time.monotonic()
    process.returncode = os.waitstatus_to_exitcode(status)
    if process.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({process.returncode}):\n{stderr}")
    events = {}
    presents = []
    for line in stderr.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "plotstead-timing":
            moment = float(parts[2])
            events.setdefault(parts[1], moment)
            if parts[1] in ("first-present", "present", "unchanged"):
                presents.append(moment)
    for needed in ("first-present", "close", "window-gone"):
        if needed not in events:
            sys.exit(f"{' '.join(command)} noted no '{needed}':\n{stderr}")
    gaps = [b - a for a, b in zip(presents, presents[1:])]
    splash_gaps = [b - a for a, b in zip(presents, presents[1:])
                   if b - presents[0] <= SPLASH_SECONDS]
    return {
        "startup": events["first-present"] - start,
        "memory": usage.ru_maxrss / 1024.0,
        "to_window_gone": events["window-gone"] - events["close"],
        "to_end": end - events["close"],
        "longest_frame": max(gaps, default=0.0),
        "longest_splash_frame": max(splash_gaps, default=0.0),
        "slow_splash_frames": sum(1 for gap in splash_gaps if gap > SLOW_FRAME),
    }


def resident_parts(command, env, seconds):
    """Resident memory of a running program after `seconds`, in MiB, by kind of mapping."""
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    parts = {}
    mapping = None
    with open(f"/proc/{process.pid}/smaps") as smaps:
        for line in smaps:
            fields = line.split()
            if "-" in fields[0] and len(fields) >= 5:
                name = fields[5] if len(fields) > 5 else "[anon]"
                if name in ("[anon]", "[heap]"):
                    mapping = "anonymous and heap (textures, data)"
                elif "libLLVM" in name:
                    mapping = "libLLVM code (shader compiler)"
                else:
                    mapping = "other files and mappings"
            elif fields[0] == "Rss:":
                parts[mapping] = parts.get(mapping, 0) + int(fields[1]) / 1024.0
    process.wait()
    return parts


def settings(user_dir, full_screen):
    os.makedirs(user_dir, exist_ok=True)
    with open(os.path.join(user_dir, "Game.ini"), "w") as ini:
        ini.write(f"[RENDERER]\nFullScreen={1 if full_screen else 0}\n")


def median(rows, key):
    return statistics.median(row[key] for row in rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--rounds", type=int, default=10, help="runs of each program (10)")
    parser.add_argument("--menu-frames", type=int, default=300,
                        help="frames of the run that ends on the menu (300, 5 s)")
    parser.add_argument("--memory-parts", action="store_true",
                        help="also split the resident memory on the menu by kind of mapping")
    args = parser.parse_args()
    game = os.path.join(args.build, "bin", "plotstead")
    bare = os.path.join(args.build, "bin", "bare-window")
    env = dict(os.environ, PLOTSTEAD_TIMING="1")
    with open("/proc/loadavg") as load:
        print(f"load average before: {' '.join(load.read().split()[:3])}")
    with tempfile.TemporaryDirectory(prefix="plotstead-startup-") as folder:
        for full_screen in (False, True):
            mode = "full screen" if full_screen else "window"
            user_dir = os.path.join(folder, "fullscreen" if full_screen else "window")
            settings(user_dir, full_screen)
            game_command = [game, "--user-dir", user_dir]
            bare_command = [bare, "--timing"] + (["--fullscreen"] if full_screen else [])
            commands = {"game": game_command, "bare": bare_command,
                        "picture": bare_command + ["--picture"]}
            # One unmeasured run of each fills the file cache and makes the profile.
            run(game_command + ["--frames", "1"], env)
            run(bare_command, env)
            starts = {"game": [], "bare": []}
            menus = {"game": [], "bare": [], "picture": []}
            for round_index in range(args.rounds):
                order = ("game", "bare") if round_index % 2 == 0 else ("bare", "game")
                for who in order:
                    starts[who].append(run(commands[who] + ["--frames", "1"], env))
                for who in order + ("picture",):
                    menus[who].append(run(commands[who] + ["--frames", str(args.menu_frames)],
                                          env))
            report(mode, starts, menus)
            if args.memory_parts:
                seconds = args.menu_frames / 60 * 0.8
                parts = {who: resident_parts(command + ["--frames", str(args.menu_frames)],
                                             env, seconds)
                         for who, command in commands.items()}
                print(f"  resident after {seconds:.1f} s, by mapping:")
                print(f"    {'':38}" + "".join(f"{who:>9}" for who in commands))
                for kind in sorted(set().union(*parts.values())):
                    print(f"    {kind:38}" + "".join(f" {parts[who].get(kind, 0):7.1f}M"
                                                     for who in commands))
    with open("/proc/loadavg") as load:
        print(f"load average after: {' '.join(load.read().split()[:3])}")


def report(mode, starts, menus):
    print(f"\n{mode} ({len(starts['game'])} rounds each, medians)")
    print(f"  {'':34} {'game':>9} {'bare':>9} {'ratio':>7}")

    def line(label, rows, key, scale, unit):
        g, b = median(rows["game"], key), median(rows["bare"], key)
        ratio = f"{g / b:7.2f}" if b > 0 else "      -"
        print(f"  {label:34} {g * scale:8.1f}{unit} {b * scale:8.1f}{unit} {ratio}")

    line("start-up to first present", starts, "startup", 1000, "ms")
    line("peak memory on the menu", menus, "memory", 1, "M")
    line("close to window gone", menus, "to_window_gone", 1000, "ms")
    line("close to process end", menus, "to_end", 1000, "ms")
    line("longest splash frame (first 2 s)", menus, "longest_splash_frame", 1000, "ms")
    line("longest frame (whole run)", menus, "longest_frame", 1000, "ms")
    line("splash frames over 33.3 ms", menus, "slow_splash_frames", 1, " ")
    game, picture = median(menus["game"], "memory"), median(menus["picture"], "memory")
    print(f"  peak memory of the bare window showing one picture: {picture:.1f}M; "
          f"the game's ratio to it: {game / picture:.2f}")
    worst = max(row["longest_splash_frame"] for row in menus["game"])
    print(f"  longest game splash frame in any round: {worst * 1000:.1f} ms")


if __name__ == "__main__":
    main()
