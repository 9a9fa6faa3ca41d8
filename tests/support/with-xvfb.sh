#!/usr/bin/env bash
# with-xvfb.sh WIDTHxHEIGHT COMMAND [ARGUMENT]...: runs COMMAND on a private X server of that
# screen size and stops the server after it, with COMMAND's exit status.
#
# The server picks a free display itself (-displayfd), so any number of these can start at
# once, from one test run or several; `xvfb-run -a` guesses a free number first and two that
# start together can take the same one.
set -euo pipefail
size="$1"
shift
command -v Xvfb >/dev/null || { echo "Xvfb is missing: scripts/test installs the xvfb package" >&2; exit 1; }
numbers="$(mktemp)"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$numbers"' EXIT
# The server writes its display number once it listens.
deadline=$((SECONDS + 60))
until [ -s "$numbers" ] && grep -q . "$numbers"; do
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  [ $SECONDS -lt $deadline ] || { echo "Xvfb gave no display within 60 s" >&2; exit 1; }
  sleep 0.05
done
export DISPLAY=":$(head -1 "$numbers" | tr -d '[:space:]')"
set +e
"$@"
status=$?
set -e
exit "$status"
