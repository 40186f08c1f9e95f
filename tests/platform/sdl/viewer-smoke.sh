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
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }
wait_for_window() {
  for _ in $(seq "$2"); do [ -n "$(window_named "$1")" ] && return 0; sleep 0.1; done
  return 1
}

"$viewer" >"$work/out.txt" 2>"$work/err.txt" &
app=$!
wait_for_window Quorvex 300 || fail "no window named Quorvex appeared"

# The layer places the first window at (40, 40), 640 x 480 outer: the ReCalc button is grey at (360, 205),
# the default view's main cardioid is black at (300, 440) and the escaped points around it are coloured.
# Under load the first paint may take a while: look again until it is there.
for _ in $(seq 40); do
  import -window root "$work/first.png"
  button=$(pixel_at "$work/first.png" 360 205)
  cardioid=$(pixel_at "$work/first.png" 300 440)
  outside=$(pixel_at "$work/first.png" 100 300)
  case "$outside" in "#000000"|"#C0C0C0"|"#FFFFFF") ;; *) [ "$button" = "#C0C0C0" ] && break ;; esac
  sleep 0.5
done
[ -n "$keep" ] && cp "$work/first.png" "$keep"
[ "$button" = "#C0C0C0" ] || fail "expected the grey ReCalc button at (360, 205), got $button"
[ "$cardioid" = "#000000" ] || fail "expected the black cardioid at (300, 440), got $cardioid"
case "$outside" in "#000000"|"#C0C0C0"|"#FFFFFF") fail "expected a coloured escape at (100, 300), got $outside" ;; esac

xdotool mousemove 360 205 click 1
wait_for_window "Elaps Time" 300 || fail "clicking ReCalc showed no \"Elaps Time\" box"
sleep 0.5
xdotool key Return
for _ in $(seq 50); do [ -z "$(window_named "Elaps Time")" ] && break; sleep 0.1; done
[ -z "$(window_named "Elaps Time")" ] || fail "Enter did not close the \"Elaps Time\" box"

xdotool mousemove 665 53 click 1
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "the close box did not end the viewer"
wait "$app"
status=$?
[ "$status" -eq 0 ] || fail "the viewer ended with status $status"
echo "first picture: cardioid $cardioid, outside $outside; ReCalc box shown and closed; exit status 0"
echo "PASS"
