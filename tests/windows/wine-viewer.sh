#!/usr/bin/env bash
# The Windows build of the viewer under Wine beside the Linux build, each on the same virtual X server in
# turn and driven the same way: the first picture on the screen, ReCalc's box closed by Enter, File > Save
# into a folder with a non-ASCII name, File > Exit > Yes. Both screens must show the same picture pixels,
# the Windows build's PNG file must be the Linux build's byte for byte, and both must end with status 0.
# Then the Windows build started with a bad argument shows its reason in a box and ends with status 1.
# Usage: wine-viewer.sh QUORVEX.EXE LINUX-VIEWER [SCREENSHOT-DIRECTORY]
set -u
exe=$(readlink -f "$1")
linux=$(readlink -f "$2")
keep=${3:-}
work=$(mktemp -d)
app=""
trap 'kill $app "$xserver" 2>/dev/null; [ -d "$work/wine" ] && /usr/lib/wine/wineserver -k; rm -rf "$work"' EXIT
trap 'exit 1' TERM INT
source "$(dirname "$0")/../platform/sdl/virtual-display.sh"
require_display_tools
[ -x /usr/lib/wine/wine64 ] || { echo "FAIL: Wine is not installed (scripts/packages-windows.txt)"; exit 1; }
start_display 1024x768x24
# A Wine configuration of its own: the save dialog opens where the last one was left, the working folder
# only the first time.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

side=""
fail() {
  echo "FAIL [$side]: $*"
  import -window root "$work/failure.png" 2>/dev/null
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$work/failure.png" "$keep/wine-viewer-$side-failure.png"
  cat "$work/err.txt" 2>/dev/null
  exit 1
}
wait_for_window() {
  local w
  for _ in $(seq "${2:-100}"); do w=$(window_named "$1") && { sleep 0.5; echo "$w"; return 0; }; sleep 0.1; done
  return 1
}
wait_until_gone() {
  for _ in $(seq 100); do window_named "$1" >/dev/null || return 0; sleep 0.1; done
  return 1
}
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.5
}
# A screenshot once the screen has held still for half a second (the first painting may take a while).
settled_screenshot() {
  import -window root "$1" 2>/dev/null
  for _ in $(seq 40); do
    sleep 0.5
    import -window root "$work/again.png" 2>/dev/null
    cmp -s <(convert "$1" rgb:-) <(convert "$work/again.png" rgb:-) && return 0
    mv "$work/again.png" "$1"
  done
  return 1
}
# Runs one build through the scenario in its own folder. The menu rows and the ReCalc button are given in
# the window's coordinates: the layer's window holds its frame, Wine's (without a window manager) only the
# client area.
#   run_side NAME "FILE-X FILE-Y SAVE-Y EXIT-Y RECALC-X RECALC-Y" COMMAND...
run_side() {
  side=$1
  read -r fileX fileY saveY exitY recalcX recalcY <<<"$2"
  shift 2
  local folder="$work/$side/画像 ø"
  mkdir -p "$folder"
  # The save dialog opens in the working folder: only the plain name is typed.
  (cd "$folder" && exec "$@" >"$work/out.txt" 2>"$work/err.txt") &
  app=$!
  main=$(wait_for_window Quorvex 600) || fail "no window named Quorvex appeared"
  # The first picture: the window's part of the screen, from 140 rows down (below the controls).
  settled_screenshot "$work/screen.png" || fail "the screen did not settle"
  eval "$(xdotool getwindowgeometry --shell "$main")"
  convert "$work/screen.png" -crop "620x310+$X+$((Y + 140))" +repage "$work/$side-first.png"
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$work/screen.png" "$keep/wine-viewer-$side-first.png"

  click_in "$main" "$recalcX" "$recalcY"
  box=$(wait_for_window "Elaps Time" 600) || fail "ReCalc showed no \"Elaps Time\" box"
  # The box has no owner, and without a window manager nobody gives it the X input focus: done as one would.
  xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_until_gone "Elaps Time" || fail "Enter did not close the \"Elaps Time\" box"

  click_in "$main" "$fileX" "$fileY"
  click_in "$main" "$((fileX + 14))" "$saveY"
  wait_for_window "Save As" >/dev/null || fail "File > Save showed no dialog"
  xdotool type --delay 50 picture.png
  xdotool key Return
  wait_until_gone "Save As" || fail "Enter did not close the save dialog"
  # A level-9 PNG takes a moment, more on a loaded machine.
  for _ in $(seq 300); do [ -s "$folder/picture.png" ] && break; sleep 0.1; done
  [ -s "$folder/picture.png" ] || fail "File > Save wrote no picture.png into $folder"

  click_in "$main" "$fileX" "$fileY"
  click_in "$main" "$((fileX + 14))" "$exitY"
  wait_for_window 確認 >/dev/null || fail "File > Exit showed no question"
  xdotool key Return
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "Yes did not end the viewer"
  wait "$app"
  local status=$?
  app=""
  [ "$status" -eq 0 ] || fail "the viewer ended with status $status"
  cp "$folder/picture.png" "$work/$side.png"
}

run_side linux "22 33 75 94 320 165" "$linux"
side=windows
DISPLAY="" /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
# Wine's UI font has no Japanese letters (the Exit question would show boxes): linked to an installed one.
DISPLAY="" /usr/lib/wine/wine64 reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
  /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f >/dev/null 2>&1 || fail "Wine's font link could not be set"
# The session that wineboot started has no display driver, and a program started while it lasts cannot make
# windows: wait for it to end, so the viewer starts a session of its own on the X server.
/usr/lib/wine/wineserver -w
run_side windows "16 9 47 63 316 138" /usr/lib/wine/wine64 "$exe"

# A start that fails tells the user in a box too, since a Windows program has no error stream to read.
side=windows-argument
/usr/lib/wine/wine64 "$exe" abc >"$work/out.txt" 2>"$work/err.txt" &
app=$!
box=$(wait_for_window Quorvex 600) || fail "a precision that is not a number showed no box"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Enter did not close the box"
wait "$app"
status=$?
app=""
[ "$status" -eq 1 ] || fail "the viewer ended with status $status after a bad precision"
grep -q 'the precision "abc" is not a decimal integer' "$work/err.txt" || fail "the reason is not on the error stream"

side=compare
cmp -s "$work/linux.png" "$work/windows.png" || fail "the saved PNG files differ"
# The first pictures on the screen: each shows the saved picture's top-left 600 x 240 pixels, exactly, where
# its picture area is.
convert "$work/linux.png" -crop 600x240+0+0 +repage "$work/top-left.png"
for side in linux windows; do
  compare -metric AE -subimage-search "$work/$side-first.png" "$work/top-left.png" null: >/dev/null 2>&1 ||
    fail "the first picture on the screen is not the saved picture"
done
echo "PASS: the same first picture and PNG file from both builds; ReCalc, Save and Exit under Wine; a bad argument told in a box"
