#!/usr/bin/env bash
# Runs the viewer itself on a virtual X server: the first picture is on the screen, a click on "ReCalc"
# through the X server computes and reports the time in its box, and the close box ends the program.
# Usage: viewer-smoke.sh VIEWER [SCREENSHOT-COPY]
set -u
viewer=$1
keep=${2:-}
work=$(mktemp -d)
trap 'kill "$app" "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/virtual-display.sh"
require_display_tools
start_display 1024x768x24

fail() { echo "FAIL: $*"; cat "$work/err.txt"; exit 1; }
wait_for_window() {
  for _ in $(seq "$2"); do window_named "$1" >/dev/null && return 0; sleep 0.1; done
  return 1
}
# Sets X, Y, WIDTH, HEIGHT to a window's place on the screen.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
# A click at a point of a window, in that window's own coordinates.
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

"$viewer" >"$work/out.txt" 2>"$work/err.txt" &
app=$!
app_start=$(started_at "$app")
wait_for_window Quorvex 300 || fail "no window named Quorvex appeared"
main=$(window_named Quorvex)

# In the main window's own coordinates the ReCalc button is grey at (320, 165), the default view's main
# cardioid is black at (260, 400) and the escaped points around it are coloured, as at (60, 260).
# Under load the first paint may take a while: look again until it is there.
for _ in $(seq 40); do
  geometry "$main"
  import -window root "$work/first.png"
  button=$(pixel_at "$work/first.png" $((X + 320)) $((Y + 165)))
  cardioid=$(pixel_at "$work/first.png" $((X + 260)) $((Y + 400)))
  outside=$(pixel_at "$work/first.png" $((X + 60)) $((Y + 260)))
  case "$outside" in "#000000"|"#C0C0C0"|"#FFFFFF") ;; *) [ "$button" = "#C0C0C0" ] && break ;; esac
  sleep 0.5
done
[ -n "$keep" ] && cp "$work/first.png" "$keep"
[ "$button" = "#C0C0C0" ] || fail "expected the grey ReCalc button at (320, 165) of the window, got $button"
[ "$cardioid" = "#000000" ] || fail "expected the black cardioid at (260, 400) of the window, got $cardioid"
case "$outside" in "#000000"|"#C0C0C0"|"#FFFFFF") fail "expected a coloured escape at (60, 260) of the window, got $outside" ;; esac

click_in "$main" 320 165
wait_for_window "Elaps Time" 300 || fail "clicking ReCalc showed no \"Elaps Time\" box"
sleep 0.5
xdotool key Return
for _ in $(seq 50); do [ -z "$(window_named "Elaps Time")" ] && break; sleep 0.1; done
[ -z "$(window_named "Elaps Time")" ] || fail "Enter did not close the \"Elaps Time\" box"

click_in "$main" 625 13  # the close box
for _ in $(seq 100); do still_running "$app" "$app_start" || break; sleep 0.1; done
still_running "$app" "$app_start" && fail "the close box did not end the viewer"
wait "$app"
status=$?
[ "$status" -eq 0 ] || fail "the viewer ended with status $status"
echo "first picture: cardioid $cardioid, outside $outside; ReCalc box shown and closed; exit status 0"
echo "PASS"
