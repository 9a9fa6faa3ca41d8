#!/usr/bin/env bash
# Whole-program runs of the headless game: normal ends, failed starts, bad scripts and the
# files each one leaves in the user folder.
set -u
GAME="${PLOTSTEAD_BIN_DIR:?}/plotstead"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
FAILURES=0

fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}

# run NAME EXPECTED_EXIT ARGS...: runs the game and checks its exit status.
run() {
  local name="$1" expected="$2"
  shift 2
  timeout 60 "$GAME" "$@" >"$WORK/$name.out" 2>&1
  local status=$?
  [ "$status" -eq "$expected" ] || fail "$name: exit status $status, expected $expected ($(tail -3 "$WORK/$name.out"))"
}

# 1. Ten frames: a normal end writes the settings and no log.
run frames 0 --headless --user-dir "$WORK/u1" --frames 10
[ -f "$WORK/u1/Game.ini" ] || fail "frames: no Game.ini"
[ -e "$WORK/u1/Error.log" ] && fail "frames: Error.log left behind"
grep -q '^FullScreen=1' "$WORK/u1/Game.ini" || fail "frames: FullScreen missing from Game.ini"

# 2. Unknown sections and keys of Game.ini survive a run that changes a known key.
cat >"$WORK/u1/Game.ini" <<'EOF'
[RENDERER]
FullScreen=1
Shader=fancy

[MODS]
Enabled=yes
EOF
cat >"$WORK/toggle.txt" <<'EOF'
wait 1    # the first frame only takes the state of the keys
key F11   # to windowed mode
wait 2
EOF
run toggle 0 --headless --user-dir "$WORK/u1" --script "$WORK/toggle.txt"
grep -q '^FullScreen=0' "$WORK/u1/Game.ini" || fail "toggle: F11 not stored"
grep -q '^Shader=fancy' "$WORK/u1/Game.ini" || fail "toggle: unknown key lost"
grep -q '^\[MODS\]' "$WORK/u1/Game.ini" || fail "toggle: unknown section lost"

# 3. No languages: the start fails with the reason in the log, and the log is removed by the
# next clean run.
mkdir -p "$WORK/nodata"
PLOTSTEAD_DATA="$WORK/nodata" run nolanguage 1 --headless --user-dir "$WORK/u2" --frames 10
grep -q 'No language found' "$WORK/u2/Error.log" 2>/dev/null || fail "nolanguage: reason not in Error.log"
mkdir -p "$WORK/nodata/Languages/Empty"
PLOTSTEAD_DATA="$WORK/nodata" run emptylanguage 1 --headless --user-dir "$WORK/u2" --frames 1
grep -q 'No language found' "$WORK/u2/Error.log" 2>/dev/null || fail "emptylanguage: reason not in Error.log"
run recovered 0 --headless --user-dir "$WORK/u2" --frames 1
[ -e "$WORK/u2/Error.log" ] && fail "recovered: old Error.log not removed"

# 4. A bad script line stops the run before a frame, naming the line.
printf 'wait 2\n# fine so far\nklick 10 10\nquit\n' >"$WORK/bad.txt"
run badscript 2 --headless --user-dir "$WORK/u3" --script "$WORK/bad.txt"
grep -q 'Script line 3: unknown command "klick"' "$WORK/u3/Error.log" 2>/dev/null ||
  fail "badscript: line not in Error.log"
grep -q 'Script line 3' "$WORK/badscript.out" || fail "badscript: line not on standard error"
run noscript 2 --headless --user-dir "$WORK/u3" --script "$WORK/missing.txt"
grep -q 'Failed to read script' "$WORK/u3/Error.log" 2>/dev/null || fail "noscript: not in Error.log"

# 5. Command-line mistakes touch no file.
run badoption 2 --headless --user-dir "$WORK/u4" --frames ten
run endless 2 --headless --user-dir "$WORK/u4"
[ -e "$WORK/u4" ] && fail "bad command lines created the user folder"
run help 0 --help
grep -q -- '--user-dir DIR' "$WORK/help.out" || fail "help: options not listed"
run version 0 --version
head -1 "$WORK/version.out" | grep -qx 'plotstead [0-9][0-9.]*' || fail "version: $(head -1 "$WORK/version.out")"
grep -q 'GPLv3+' "$WORK/version.out" || fail "version: no licence"

# 6. A headless run asked to stop ends like a closed window (headless frames take
# microseconds, so the wait is long). The stop comes once the run has made its user folder,
# which it does after taking over the stop signals.
printf 'wait 2000000000\n' >"$WORK/long.txt"
"$GAME" --headless --user-dir "$WORK/u5" --script "$WORK/long.txt" >"$WORK/term.out" 2>&1 &
PID=$!
deadline=$((SECONDS + 60))
while [ ! -d "$WORK/u5" ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
kill -TERM "$PID"
wait "$PID"
STATUS=$?
[ "$STATUS" -eq 0 ] || fail "term: exit status $STATUS: $(cat "$WORK/term.out") $(cat "$WORK/u5/Error.log" 2>/dev/null)"
[ -f "$WORK/u5/Game.ini" ] || fail "term: no Game.ini"

# 7. A save folder that cannot be used ends the start before anything is played: a message
# box names the folder and the system's reason, the log keeps it, and nothing is saved.
# unsaved NAME REASON USER_DIR [COMMAND PREFIX]...: runs the game on USER_DIR and checks that.
unsaved() {
  local name="$1" reason="$2" dir="$3"
  shift 3
  timeout 60 "$@" "$GAME" --headless --user-dir "$dir" --frames 30 >"$WORK/$name.out" 2>&1
  local status=$?
  [ "$status" -eq 1 ] || fail "$name: exit status $status, expected 1"
  grep -q "^Message box: .*" "$WORK/$name.out" || fail "$name: no message box ($(cat "$WORK/$name.out"))"
  grep -qF "$dir/Saves/" "$WORK/$name.out" || fail "$name: the message names no folder"
  grep -qF "($reason)" "$WORK/$name.out" || fail "$name: the message gives no reason \"$reason\""
  find "$dir" -name 'Players.sav*' 2>/dev/null | grep -q . && fail "$name: profiles were written"
}
mkdir -p "$WORK/u6"
touch "$WORK/u6/Saves"
unsaved savesfile "Not a directory" "$WORK/u6"
grep -q '^Cannot use the save folder ".*/u6/Saves/" (Not a directory)'$'\r''$' "$WORK/u6/Error.log" ||
  fail "savesfile: the reason is not a line of Error.log"
# Every line of the log ends with a line break, and none is empty.
[ -z "$(tail -c 2 "$WORK/u6/Error.log" | tr -d '\r\n')" ] || fail "savesfile: the log's last line has no line break"
grep -q '^'$'\r''\?$' "$WORK/u6/Error.log" && fail "savesfile: an empty line in Error.log"
touch "$WORK/blocker"
unsaved blocked "Not a directory" "$WORK/blocker/user"
mkdir -p "$WORK/u7/Saves"
chmod 555 "$WORK/u7/Saves"
# root may write anywhere; in a user namespace of its own it may not.
if [ "$(id -u)" -ne 0 ]; then
  unsaved readonly "Permission denied" "$WORK/u7"
elif unshare --user true 2>/dev/null; then
  unsaved readonly "Permission denied" "$WORK/u7" unshare --user
else
  echo "skipped: a read-only save folder (root, and no user namespace)"
fi
chmod 755 "$WORK/u7/Saves"

[ "$FAILURES" -eq 0 ] && echo "all headless shell runs passed"
exit $((FAILURES > 0))
