#!/usr/bin/env bash
# Runs the wake stress program on a virtual X server that is paused for moments all along, as on a loaded
# machine: the server then reads the program's two connections in its own order.
# Usage: wake-stress.sh PROGRAM [ROUNDS]
set -u
program=$1
rounds=${2:-1000}
pauser=""
trap 'kill $pauser 2>/dev/null; kill -CONT "$xserver" 2>/dev/null; kill "$xserver" 2>/dev/null' EXIT
source "$(dirname "$0")/virtual-display.sh"
require_display_tools
start_display 800x600x24
pause_server_now_and_then
# Any other X error still ends the program as Xlib's default does.
"$program" --other-error >/dev/null 2>&1
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: an X error other than a late wake gave status $status, not 1"; exit 1; }
"$program" "$rounds"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; exit 1; }
echo "PASS"
