#!/usr/bin/env bash
# Runs a window program of the layer on a virtual X server, checks from a screenshot that its pixels are on
# the screen, then clicks through the X server and checks that the click arrived as a message.
# Usage: smoke.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
trap 'kill "$app" "$xserver" 2>/dev/null; rm -rf "$work"' EXIT

if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v import >/dev/null; then
  echo "SKIP: Xvfb, xdotool or ImageMagick's import is not installed (scripts/install-deps.sh installs them)"
  exit 77
fi

# A display number no one else uses: ctest may run several of these at once.
for n in $(seq 90 140); do [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }; done
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xserver=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

"$program" >"$work/out.txt" 2>"$work/err.txt" &
app=$!
for _ in $(seq 100); do grep -q painted "$work/out.txt" && break; sleep 0.1; done
sleep 0.3

# The window was created at (40, 30), 320 x 240 outer: its client centre is well inside.
import -display "$display" -window root "$work/screen.png"
pixel=$(convert "$work/screen.png" -crop 1x1+200+160 -depth 8 txt:- | tail -n 1)
case "$pixel" in
  *"#20C040"*) ;;
  *) echo "FAIL: expected the client colour #20C040 at (200, 160) on the screen, got: $pixel"
     cat "$work/err.txt"; exit 1 ;;
esac
outside=$(convert "$work/screen.png" -crop 1x1+600+500 -depth 8 txt:- | tail -n 1)
case "$outside" in
  *"#20C040"*) echo "FAIL: the client colour is also where no window is: $outside"; exit 1 ;;
esac

xdotool mousemove 200 160 click 1
for _ in $(seq 50); do grep -q '^click' "$work/out.txt" && break; sleep 0.1; done
if ! grep -q '^click' "$work/out.txt"; then
  echo "FAIL: the click through the X server did not arrive as WM_LBUTTONDOWN"; cat "$work/err.txt"; exit 1
fi
wait "$app"
status=$?
echo "screen pixel: $pixel; $(grep '^click' "$work/out.txt"); exit status $status"
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; exit 1; }
echo "PASS"
