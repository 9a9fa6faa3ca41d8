#!/usr/bin/env bash
# The game installed as a desktop program: `cmake --install` into a temporary DESTDIR under
# /usr, then the installed files checked with the desktop's own validators, the installed
# program run from its installed place (it must find its data in ../share/plotstead), the
# icons, the manual page against --help, and the window's class and icon under Xvfb.
set -euo pipefail
BUILD="$(cd "${PLOTSTEAD_BIN_DIR:?}/.." && pwd)"
APP_ID=com.hollowmere.Plotstead
for tool in desktop-file-validate appstreamcli file groff Xvfb xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/test installs it"; exit 1; }
done

WORK="$(mktemp -d)"
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
FAILED=0
fail() {
  echo "FAIL: $*"
  FAILED=1
}

ROOT="$WORK/root"
DESTDIR="$ROOT" cmake --install "$BUILD" --prefix /usr >"$WORK/install.log"
USR="$ROOT/usr"
# Nothing from the build's own environment may help the installed program find its data or
# name its window.
unset PLOTSTEAD_DATA SDL_VIDEO_X11_WMCLASS SDL_VIDEO_WAYLAND_WMCLASS

# --- The files, where the desktop looks for them.
for path in bin/plotstead share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
  share/man/man6/plotstead.6 share/plotstead/Languages/English/Language.txt \
  share/plotstead/Branding/Icon.png share/doc/plotstead/copyright share/doc/plotstead/changelog; do
  [ -e "$USR/$path" ] || fail "$path is not installed"
done
for folder in Textures Samples Paths Languages Branding; do
  [ -n "$(ls -A "$USR/share/plotstead/$folder" 2>/dev/null)" ] || fail "share/plotstead/$folder is empty"
done
[ -x "$USR/bin/plotstead" ] || fail "bin/plotstead is not executable"
for size in 16 24 32 48 64 128 256 512; do
  icon="$USR/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  kind="$(file -b "$icon" 2>&1)"
  case "$kind" in
    "PNG image data, $size x $size, 8-bit/color RGBA"*) ;;
    *) fail "icon ${size}x${size}: $kind" ;;
  esac
done

# --- Menu entry and metadata: valid, and naming each other, the icon and the window class.
desktop="$USR/share/applications/$APP_ID.desktop"
metainfo="$USR/share/metainfo/$APP_ID.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# Without a configured web page the metadata names no address at all, so the validator checks
# it completely, network checks included; with one, those addresses are not up before release.
if grep -q 'https\?://' "$metainfo"; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
else
  appstreamcli validate "$metainfo" || fail "appstreamcli validate"
fi
homepage="$(sed -n 's/^PLOTSTEAD_HOMEPAGE:STRING=//p' "$BUILD/CMakeCache.txt")"
if [ -z "$homepage" ] && grep -q '<url\|<screenshots>' "$metainfo"; then
  fail "the metadata names a web page or screenshot addresses though none is configured"
fi
entry() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(entry Icon)" = "$APP_ID" ] || fail "Icon=$(entry Icon)"
[ "$(entry StartupWMClass)" = "$APP_ID" ] || fail "StartupWMClass=$(entry StartupWMClass)"
[ "$(entry Exec)" = plotstead ] || fail "Exec=$(entry Exec)"
grep -q "<id>$APP_ID</id>" "$metainfo" || fail "metainfo id"
grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" || fail "launchable"
grep -q '<binary>plotstead</binary>' "$metainfo" || fail "provides binary"
grep -q '<release version="1.48"' "$metainfo" || fail "release 1.48"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "project licence"
# The copyright file carries the font package's own copyright lines for the rendered glyphs.
copyright="$USR/share/doc/plotstead/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  fail "copyright: not in the machine-readable format"
grep -q '^License: GPL-3+$' "$copyright" || fail "copyright: no GPL-3+ licence paragraph"
grep -q '^License: bitstream-vera$' "$copyright" || fail "copyright: no font licence paragraph"
if [ -f /usr/share/doc/fonts-dejavu-core/copyright ]; then
  grep -q "^ Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.$" "$copyright" ||
    fail "copyright: the fonts' copyright line is missing"
fi
# Each screenshot was taken by this build, at the game's layout size; with a web page the
# metadata names them.
shots="$(grep -o 'screenshots/[a-z/]*\.png' "$metainfo" || true)"
[ -n "$homepage" ] && [ -z "$shots" ] && fail "the metadata names no screenshot"
[ -z "$homepage" ] && shots="$(cd "$BUILD" && ls screenshots/*.png screenshots/*/menu.png)"
for shot in $shots; do
  kind="$(file -b "$BUILD/$shot" 2>&1)"
  case "$kind" in
    "PNG image data, 1280 x 800,"*) ;;
    *) fail "$shot: $kind" ;;
  esac
done

# --- The manual page: renders without warnings, and its options list and synopsis name exactly
# the options --help lists.
man_page="$USR/share/man/man6/plotstead.6"
groff -man -ww -z "$man_page" 2>"$WORK/groff.txt" || fail "groff"
[ -s "$WORK/groff.txt" ] && fail "the manual page has warnings: $(cat "$WORK/groff.txt")"
"$USR/bin/plotstead" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort >"$WORK/help.txt"
sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$man_page" | grep -A1 '^\.TP' |
  sed -n 's/^\.B[IR]* \(\\-\\-[a-z\\-]*\).*/\1/p' | sed 's/\\-/-/g' | sort >"$WORK/man.txt"
sed -n '/^\.SY/,/^\.YS/p' "$man_page" | sed -n 's/^\.OP \(\\-\\-[a-z\\-]*\).*/\1/p' |
  sed 's/\\-/-/g' | sort >"$WORK/synopsis.txt"
[ -s "$WORK/help.txt" ] || fail "--help lists no options"
diff -u "$WORK/help.txt" "$WORK/man.txt" || fail "--help and the manual page list other options"
diff -u "$WORK/help.txt" "$WORK/synopsis.txt" || fail "--help and the synopsis list other options"

# --- The installed program, run from its installed place with a user folder of its own.
if ! "$USR/bin/plotstead" --check-data --user-dir "$WORK/user" >"$WORK/check.txt" 2>&1; then
  fail "--check-data reported failures: $(cat "$WORK/check.txt")"
fi
grep -q 'no failures' "$WORK/check.txt" || fail "--check-data: $(cat "$WORK/check.txt")"
status=0
"$USR/bin/plotstead" --headless --frames 10 --user-dir "$WORK/user" >"$WORK/run.txt" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "--headless --frames 10 exited $status: $(cat "$WORK/run.txt")"
[ -e "$WORK/user/Error.log" ] && fail "Error.log after a clean run: $(cat "$WORK/user/Error.log")"

# --- The window: its class is the menu entry's name, and it carries the house icon.
# The game runs until the test has read its window (up to a minute on a loaded machine); its
# own output goes to game.txt, shown with Error.log when the window is not as it should be.
cat >"$WORK/window.sh" <<'EOF'
"$1" --user-dir "$2" --frames 100000 >"$3" 2>&1 &
game=$!
deadline=$((SECONDS + 60))
line=""
while [ $SECONDS -lt $deadline ] && kill -0 "$game" 2>/dev/null; do
  line="$(xwininfo -root -tree | grep '"Plotstead"' || true)"
  [ -n "$line" ] && break
  sleep 0.1
done
echo "tree: $line"
id="$(echo "$line" | awk '{print $1}')"
[ -n "$id" ] && xprop -id "$id" WM_CLASS && xprop -id "$id" _NET_WM_ICON | head -1
kill "$game" 2>/dev/null
wait "$game" 2>/dev/null
exit 0
EOF
printf '[RENDERER]\nFullScreen=0\n' >"$WORK/user/Game.ini"
SDL_AUDIODRIVER=dummy "$(dirname "${BASH_SOURCE[0]}")/../support/with-xvfb.sh" 1280x800 \
  bash "$WORK/window.sh" "$USR/bin/plotstead" "$WORK/user" "$WORK/game.txt" >"$WORK/window.txt" 2>&1 || true
window_report() {
  cat "$WORK/window.txt"
  echo "game output: $(cat "$WORK/game.txt" 2>/dev/null)"
  echo "Error.log: $(cat "$WORK/user/Error.log" 2>/dev/null || echo none)"
}
grep -q "WM_CLASS(STRING) = \"$APP_ID\", \"$APP_ID\"" "$WORK/window.txt" ||
  fail "window class: $(window_report)"
grep -q 'Icon (64 x 64)' "$WORK/window.txt" || fail "window icon: $(window_report)"

[ "$FAILED" -eq 0 ] && echo "installed layout, metadata, manual page, program and window: all good"
exit "$FAILED"
