#!/usr/bin/env bash
# The known sprite scene drawn in a real SDL window (accelerated renderer) on a private X
# server, compared with the same expected picture as the off-screen drawing.
set -euo pipefail
TESTS="${PLOTSTEAD_BIN_DIR:?}/../tests"
# Every test must have run: one skipped for want of a display would hide the real window.
OUTPUT=$(SDL_AUDIODRIVER=dummy "$(dirname "${BASH_SOURCE[0]}")/../support/with-xvfb.sh" 1280x800 \
  "$TESTS/render_scene_test" --gtest_filter='*RealWindow*' 2>&1) || { echo "$OUTPUT"; exit 1; }
echo "$OUTPUT"
grep -q '\[  PASSED  \]' <<<"$OUTPUT" && ! grep -q '\[  SKIPPED \]' <<<"$OUTPUT"
