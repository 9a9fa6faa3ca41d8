#!/usr/bin/env bash
# The sprite ladder: the game's renderer (plotstead-sprites) beside SDL's own testsprite2 and
# LOVE (bench/love-sprites), each drawing N tinted, alpha-blended sprites that move about a
# 1280 x 800 window without waiting for the display. Prints mean frame times and their ratios.
#   bench/sprite_ladder.sh [BUILD_DIR] [SECONDS]
# Needs a display: xvfb-run -a -s "-screen 0 1920x1080x24" bench/sprite_ladder.sh
# Installs what it needs that is missing: libsdl2-tests (testsprite2) and love.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$HERE/../scripts/common.sh"
PACKAGES=(libsdl2-tests love)
install_packages >&2
BIN="${1:-$HERE/../build}/bin"
SECONDS_EACH="${2:-5}"
TESTS=/usr/libexec/installed-tests/SDL2

mean_ms() { sed -n 's/.*mean frame \([0-9.]*\) ms.*/\1/p'; }

# testsprite2 prints its frame rate when interrupted; it may then hang on its way out.
testsprite_ms() {
  local out fps pid
  out=$(mktemp)
  (cd "$TESTS" && exec ./testsprite2 --geometry 1280x800 --blend blend \
     --use-rendergeometry mode1 "$1") > "$out" 2>&1 &
  pid=$!
  sleep "$(( $2 + 2 ))"  # start-up included: testsprite2 counts from its start
  kill -INT "$pid" 2>/dev/null || true
  for _ in 1 2 3 4 5 6; do kill -0 "$pid" 2>/dev/null && sleep 0.5; done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  fps=$(sed -n 's/.*INFO: \([0-9.]*\) frames per second.*/\1/p' "$out")
  rm -f "$out"
  awk -v f="$fps" 'BEGIN { printf "%.3f", 1000 / f }'
}

echo "| Sprites | plotstead-sprites ms | testsprite2 ms | LOVE ms | vs testsprite2 | vs LOVE |"
echo "|---|---|---|---|---|---|"
for N in 100 1000 10000; do
  P=$("$BIN/plotstead-sprites" "$N" "$SECONDS_EACH" | mean_ms)
  T=$(testsprite_ms "$N" "$SECONDS_EACH")
  L=$(love "$HERE/love-sprites" "$N" "$SECONDS_EACH" 2>/dev/null | mean_ms)
  awk -v n="$N" -v p="$P" -v t="$T" -v l="$L" \
    'BEGIN { printf "| %d | %.2f | %.2f | %.2f | %.2f | %.2f |\n", n, p, t, l, p / t, p / l }'
done
