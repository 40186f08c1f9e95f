#!/usr/bin/env bash
# Runs a window program of the layer on a virtual X server, checks from a screenshot that its pixels are on
# the screen, then clicks through the X server and checks that the click arrived as a message.
# Usage: smoke.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'kill "$app" "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/virtual-display.sh"
require_display_tools
start_display 800x600x24

"$program" >"$work/out.txt" 2>"$work/err.txt" &
app=$!
wait_for_line "$work/out.txt" 100 painted
sleep 0.3

# The window was created at (40, 30), 320 x 240 outer: its client centre is well inside.
import -window root "$work/screen.png"
inside=$(pixel_at "$work/screen.png" 200 160)
outside=$(pixel_at "$work/screen.png" 600 500)
if [ "$inside" != "#20C040" ] || [ "$outside" = "#20C040" ]; then
  echo "FAIL: expected the client colour #20C040 at (200, 160) and not at (600, 500); got $inside and $outside"
  cat "$work/err.txt"; exit 1
fi

xdotool mousemove 200 160 click 1
if ! wait_for_line "$work/out.txt" 50 '^click'; then
  echo "FAIL: the click through the X server did not arrive as WM_LBUTTONDOWN"; cat "$work/err.txt"; exit 1
fi
wait "$app"
status=$?
echo "screen pixel: $inside; $(grep '^click' "$work/out.txt"); exit status $status"
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; exit 1; }
echo "PASS"
