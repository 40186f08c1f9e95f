# Shared by the display smoke tests (sourced): a virtual X server of their own and screen reading.

require_display_tools() {
  if ! command -v Xvfb >/dev/null || ! command -v xdotool >/dev/null || ! command -v import >/dev/null ||
     ! command -v xdpyinfo >/dev/null; then
    echo "SKIP: Xvfb, xdotool, xdpyinfo or ImageMagick's import is not installed (scripts/install-deps.sh installs them)"
    exit 77
  fi
}

# A process's state and start time ("S 1234"), which tell it from a later one given the same number: a
# background job is reaped as soon as it ends, and on a busy machine its number may soon be another's.
state_and_start() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  # shellcheck disable=SC2086
  set -- ${stat##*) }
  echo "$1 ${20}"
}
started_at() { local s; s=$(state_and_start "$1") || return 1; echo "${s#* }"; }
# Whether process $1, started at $2 (started_at), is still running (not ended, nor a zombie).
still_running() { local s; s=$(state_and_start "$1") || return 1; [ "${s% *}" != Z ] && [ "${s#* }" = "$2" ]; }

# Starts Xvfb on a display number it picks itself (ctest may run several at once) and exports DISPLAY.
start_display() {
  local numberFile
  numberFile=$(mktemp)
  # -noreset: by default the server resets when its last client leaves, and a client connecting just then
  # (the program right after the xdpyinfo below, on a bare desktop) is refused now and then.
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
  xserver=$!
  # A loaded machine can take many seconds to start a server: wait up to 60 s, then say so plainly.
  for _ in $(seq 600); do [ -s "$numberFile" ] && break; sleep 0.1; done
  DISPLAY=":$(head -n 1 "$numberFile")"
  rm -f "$numberFile"
  export DISPLAY
  if [ "$DISPLAY" = ":" ]; then echo "FAIL: Xvfb gave no display number within 60 s"; exit 1; fi
  for _ in $(seq 600); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "FAIL: Xvfb on $DISPLAY did not answer within 60 s"
  exit 1
}

# Pauses the server for moments all along, as a loaded machine would, so that it serves its clients in ever
# other orders; sets pauser to the pausing process.
pause_server_now_and_then() {
  ( while kill -STOP "$xserver" 2>/dev/null; do sleep 0.01; kill -CONT "$xserver"; sleep 0.005; done ) &
  pauser=$!
}

# The top-level window of the program whose process is $app with the title exactly $1 (names are
# compared whole, Japanese included).
window_named() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
    [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
  done
  return 1
}

# The colour of one screen pixel of a screenshot, as #RRGGBB.
pixel_at() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

# Waits up to $2 tenths of a second for the file $1 to hold a line matching $3.
wait_for_line() {
  for _ in $(seq "$2"); do grep -q "$3" "$1" && return 0; sleep 0.1; done
  return 1
}
