#!/usr/bin/env bash
# Without any display the viewer must say so and end with status 1, not run unseen.
# Usage: no-display.sh VIEWER
set -u
err=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=/nonexistent timeout 20 "$1" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ] || ! grep -q '^no display: ' <<<"$err"; then
  echo "FAIL: expected exit status 1 and \"no display: ...\" on the error stream; got $status and: $err"
  exit 1
fi
echo "PASS: $(grep '^no display: ' <<<"$err")"
