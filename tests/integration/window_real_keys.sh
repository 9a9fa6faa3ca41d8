#!/usr/bin/env bash
# Real key presses (XTest, through xdotool) into the game's real window on a private X server,
# at 60 and at 20 frames a second. The game says what it acted on with --trace: each press of
# Down moves the menu's focus exactly one step whatever its length (0 to 150 ms) and the pause
# before the next (0.05 to 1.5 s), and a question opened after another was answered Yes starts
# on No.
#
# PLOTSTEAD_REAL_KEYS_GAME runs another build of the game (to measure an older one); the
# table of steps per press is printed either way.
set -uo pipefail
GAME="${PLOTSTEAD_REAL_KEYS_GAME:-${PLOTSTEAD_BIN_DIR:?}/plotstead}"
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/test installs it"; exit 1; }
done

WORK="$(mktemp -d)"
SERVER=""
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  [ -n "$SERVER" ] && kill "$SERVER" 2>/dev/null && wait "$SERVER" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

FAILED=0
fail() {
  echo "FAIL: $*"
  FAILED=1
}

# within SECONDS COMMAND...: true as soon as COMMAND succeeds, false after SECONDS without.
within() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.02
  done
}

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.txt" &
SERVER=$!
within 60 test -s "$WORK/display" || { cat "$WORK/xvfb.txt"; exit 1; }
export DISPLAY=":$(head -1 "$WORK/display")"
within 60 xdpyinfo >/dev/null 2>&1 || { echo "the X server never answered"; exit 1; }

# The profile is made by a script (the keyboard example's first steps), then the real keyboard
# takes over on the way back to the menu.
cat >"$WORK/setup.txt" <<'EOF'
wait 1
wait 400
key Up
key Up
key Enter
wait 120
key Left
key Left
key Enter
wait 60
type Keys 1
key Enter
wait 60
key Escape
play
EOF

TRACE="$WORK/trace.txt"
lines() { wc -l <"$TRACE"; }
focus_lines() { grep -c '^focus ' "$TRACE"; }
traced() { grep -q "$1" "$TRACE"; }
# The focus lines after line FROM of the trace.
new_focus() { tail -n +"$(($1 + 1))" "$TRACE" | grep '^focus '; }

show_game() {
  echo "--- trace"
  cat "$TRACE"
  echo "--- output"
  cat "$WORK/err.txt"
  echo "--- Error.log"
  find "$WORK/user" -name Error.log -exec cat {} \; 2>/dev/null
}

start_game() {
  rm -rf "$WORK/user"
  mkdir -p "$WORK/user"
  : >"$TRACE"
  xdotool mousemove 0 0
  PLOTSTEAD_FRAME_RATE="$1" SDL_AUDIODRIVER=dummy "$GAME" --user-dir "$WORK/user" \
    --script "$WORK/setup.txt" --trace >"$TRACE" 2>"$WORK/err.txt" &
  GAME_PID=$!
  within 60 back_on_menu
}

# The menu took the input again after the profiles (the script has handed over by then).
back_on_menu() {
  awk '/^active Profiles/ { p = 1 } p && /^active Menu/ { f = 1 } END { exit !f }' "$TRACE"
}

stop_game() {
  kill "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  GAME_PID=""
}

# press KEY HOLD_MS: a real press held that long.
press() {
  if [ "$2" -eq 0 ]; then
    xdotool keydown "$1" keyup "$1"
  else
    xdotool keydown "$1" sleep "$(printf '0.%03d' "$2")" keyup "$1"
  fi
}

# step KEY PATTERN: presses KEY until the focus lands on a control matching PATTERN, waiting
# for each press's step; false after ten presses.
step_to() {
  local tries
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    local before
    before=$(lines)
    press "$1" 30
    within 60 bash -c "[ \$(wc -l <'$TRACE') -gt $before ]" || return 1
    tail -n 1 "$TRACE" | grep -q "$2" && return 0
  done
  return 1
}

HOLDS=(0 20 50 100 150)
GAPS=(50 250 1500)

press_table() {
  local rate=$1
  # The first press only shows the focus.
  local before
  before=$(lines)
  press Down 30
  within 60 bash -c "[ \$(grep -c '^focus ' <(tail -n +$((before + 1)) '$TRACE')) -ge 1 ]" ||
    { fail "$rate fps: the first Down showed no focus"; show_game; return; }
  local marks=() presses=0 hold gap
  for gap in "${GAPS[@]}"; do
    for hold in "${HOLDS[@]}"; do
      marks+=("$(lines) $hold $gap")
      press Down "$hold"
      sleep "$(printf '%d.%03d' $((gap / 1000)) $((gap % 1000)))"
      presses=$((presses + 1))
    done
  done
  local start=${marks[0]%% *}
  within 60 bash -c "[ \$(tail -n +$((start + 1)) '$TRACE' | grep -c '^focus ') -ge $presses ]"
  # Late extra steps have a second to show.
  sleep 1
  marks+=("$(lines) - -")
  echo "$rate fps: hold ms, gap ms, steps"
  local i bad=0
  for ((i = 0; i < presses; i++)); do
    local from=${marks[i]%% *} to=${marks[i + 1]%% *} rest=${marks[i]#* }
    local steps
    steps=$(sed -n "$((from + 1)),${to}p" "$TRACE" | grep -c '^focus ')
    echo "  ${rest% *} ${rest#* } $steps"
    [ "$steps" -eq 1 ] || bad=$((bad + 1))
  done
  local total
  total=$(new_focus "$start" | wc -l)
  echo "$rate fps: $presses presses, $total steps, $bad presses not one step"
  [ "$total" -eq "$presses" ] || fail "$rate fps: $presses presses of Down made $total steps"
}

# A Yes to the sandbox question, back to the menu, then the quit question must start on No.
question_after_yes() {
  local rate=$1
  step_to Down 'Menu Sandbox' || { fail "$rate fps: no way to Sandbox"; show_game; return; }
  press Return 30
  within 60 traced '^focus Query No' || { fail "$rate fps: the sandbox question"; show_game; return; }
  step_to Left 'Query Yes' || { fail "$rate fps: no way to Yes"; show_game; return; }
  local before
  before=$(lines)
  press Return 30
  within 60 bash -c "tail -n +$((before + 1)) '$TRACE' | grep -q '^active Sandbox\|^active Preview'" ||
    { fail "$rate fps: Yes did not enter the sandbox"; show_game; return; }
  # The sandbox may open its help on a first visit: Escape until the menu has the input.
  local tries
  for tries in 1 2 3; do
    before=$(lines)
    press Escape 30
    within 60 bash -c "tail -n +$((before + 1)) '$TRACE' | grep -q '^active '" || break
    tail -n +$((before + 1)) "$TRACE" | grep -q '^active Menu' && break
  done
  tail -n 3 "$TRACE" | grep -q '^active Menu\|^focus Menu' ||
    { fail "$rate fps: Escape did not go back to the menu"; show_game; return; }
  step_to Down 'Menu Quit' || { fail "$rate fps: no way to Quit"; show_game; return; }
  before=$(lines)
  press Return 30
  within 60 bash -c "tail -n +$((before + 1)) '$TRACE' | grep -q '^focus Query'" ||
    { fail "$rate fps: the quit question showed no focus"; show_game; return; }
  local first
  first=$(new_focus "$before" | head -1)
  echo "$rate fps: the quit question after a Yes opens with '$first'"
  [ "$first" = "focus Query No" ] || fail "$rate fps: the quit question opened on '$first'"
}

for rate in 60 20; do
  if ! start_game "$rate"; then
    fail "$rate fps: the game never reached the menu"
    show_game
    stop_game
    continue
  fi
  press_table "$rate"
  question_after_yes "$rate"
  [ "$FAILED" -eq 0 ] || show_game
  stop_game
done

[ "$FAILED" -eq 0 ] && echo "every real press made one step; questions open on No"
exit "$FAILED"
