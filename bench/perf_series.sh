#!/bin/bash
# The README's performance figures in one series, to be run on a quiet machine:
#   bench/perf_series.sh [BUILD] [OUTDIR]
# Each measurement goes to its own file in OUTDIR, and load.txt gets the time and load average
# after each, so the series says how quiet it was. Takes about 15 minutes.
set -u
B=${1:-build}
O=${2:-perf-series}
mkdir -p "$O"
xvfb() { xvfb-run -a -s "-screen 0 $1x24" "${@:2}"; }
note() { echo "$(date +%T) $1 $(uptime | sed 's/.*load average/load average/')" | tee -a "$O/load.txt"; }
note start
for turn in 1 2; do
  xvfb 1920x1080 "$B/bin/plotstead-screens" --frames 200 --floor >"$O/screens-kept-$turn.txt" 2>/dev/null
  note "screens kept $turn"
  PLOTSTEAD_NO_FRAME_CACHE=1 xvfb 1920x1080 "$B/bin/plotstead-screens" --frames 200 --floor \
    >"$O/screens-whole-$turn.txt" 2>/dev/null
  note "screens whole $turn"
done
for size in 1280x800 1920x1080; do
  xvfb "$size" "$B/bin/plotstead-screens" --idle 10 >"$O/idle-$size.txt" 2>/dev/null
  note "idle $size calm"
  PLOTSTEAD_FULL_RATE=1 xvfb "$size" "$B/bin/plotstead-screens" --idle 10 \
    >"$O/idle-$size-fullrate.txt" 2>/dev/null
  note "idle $size every refresh"
  PLOTSTEAD_FULL_RATE=1 PLOTSTEAD_NO_FRAME_CACHE=1 xvfb "$size" "$B/bin/plotstead-screens" \
    --idle 10 >"$O/idle-$size-whole.txt" 2>/dev/null
  note "idle $size whole"
done
xvfb 1920x1080 bench/sprite_ladder.sh "$B" 5 >"$O/ladder.txt" 2>&1
note "sprite ladder"
xvfb 1920x1080 python3 bench/startup.py --rounds 5 --memory-parts --build "$B" >"$O/startup.txt" 2>&1
note "start-up"
