#!/usr/bin/env bash
# Runs the foreign-windows program on a virtual X server of its own, paused for moments all along as on a
# loaded machine, so that the server serves the two clients in ever other orders.
# Usage: foreign-windows.sh PROGRAM [ROUNDS]
set -u
program=$1
rounds=${2:-16}
work=$(mktemp -d)
pauser=""
trap 'kill $pauser 2>/dev/null; kill -CONT "$xserver" 2>/dev/null; kill "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/virtual-display.sh"
require_display_tools
start_display 800x600x24
pause_server_now_and_then
"$program" "$rounds" 2>"$work/err.txt"
status=$?
[ "$status" -eq 0 ] || { echo "FAIL: the program ended with status $status"; cat "$work/err.txt"; exit 1; }
[ -s "$work/err.txt" ] && { echo "FAIL: the program wrote to its error stream:"; cat "$work/err.txt"; exit 1; }
echo "PASS"
