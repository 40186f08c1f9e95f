#!/usr/bin/env bash
# One desktop scenario of the viewer on a fresh virtual X server, bare or under a window manager,
# driven through the X server as a person would: windows are found by their names, points are taken
# relative to the window they belong to, and keys go wherever the X input focus is.
# Usage: desktop.sh SCENARIO bare|openbox|mutter VIEWER [SCREENSHOT-DIRECTORY]
# (CI runs the scenarios bare, under openbox and under mutter.)
#   box-click       a box's buttons take a click where the box is shown (Help > Version, ReCalc's box)
#   keys-after      the keyboard reaches a field after a box, a menu and a dialog
#   enter-no        Enter on a focused "No" keeps the program running; Enter on "Yes" ends it with 0
#   dialog-stays    a click on the owner leaves the new-canvas dialog in view; the close box still ends it
#   menus-by-mouse  File > New and Help > Version by mouse, popups and dialogs painted when they appear
#   signals         SIGTERM and SIGINT end the program with status 0 within a second
#   clipboard       a centre pasted from another program reaches OX and ReCalc; fields copy out by key and menu
#   signals-computing  the same while a long arbitrary-precision ReCalc runs
#   maximise-restore   maximised and restored by the caption's box and a double click on it, wmctrl, mutter's keys
#                   and after a size-grip fill: back in place, never full-screen, the whole window pixel for pixel as before
#   size-limit      a save past the file-size limit shows its box, leaves no file and the viewer goes on
#   modal-boxes     with each box or dialog open, clicks on the owner and Alt+F4 do nothing; the box keeps the keys
#   menu-dismiss    a menu closes at a click outside the program or on the caption; keys reach a field after Escape
#   click-through   one click on ReCalc of an inactive main window both activates it and presses ReCalc
#   busy-click      a click made while File > New makes a large canvas acts once the program is free
#   canvas-refused  a canvas size the memory limit refuses shows its box; the picture and the viewer go on
#   typed-step      ColorStep typed as "+25", "2e1", "10.9" and "abc" shows and colours as the plain integers do
#   switch-away     an open menu closes when another program takes the keyboard; keys and clicks work after
#   press-away      a press held while another program takes the keyboard and released over it: back in the
#                   viewer, moves over the picture change no field and the first click acts
set -u
scenario=$1
desktop=$2
viewer=$3
keep=${4:-}
work=$(mktemp -d)
app=""
wm=""
trap 'kill $app $wm "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' TERM INT
source "$(dirname "$0")/virtual-display.sh"
require_display_tools

fail() {
  echo "FAIL [$scenario on $desktop]: $*"
  if [ -n "$app" ] && ! running; then wait "$app"; echo "(the viewer had ended with status $?)"; app=""; fi
  shoot failure
  [ -s "$work/err.txt" ] && { echo "the viewer's error stream:"; cat "$work/err.txt"; }
  exit 1
}

# A screenshot of the whole screen; kept in the screenshot directory when one is given.
shoot() {
  import -window root "$work/$1.png" 2>/dev/null
  [ -n "$keep" ] && mkdir -p "$keep" && cp "$work/$1.png" "$keep/$scenario-$desktop-$1.png"
  return 0
}

start_display 1024x768x24
if [ "$desktop" != bare ]; then
  command -v "$desktop" >/dev/null || { echo "SKIP: $desktop is not installed"; exit 77; }
  case "$desktop" in
    openbox) openbox >/dev/null 2>&1 & ;;
    mutter) dbus-run-session -- mutter --x11 --replace --sm-disable >/dev/null 2>&1 & ;;
  esac
  wm=$!
  # The window manager is ready once it has announced itself on the root window.
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi

wait_for_window() {
  local w
  # Once it is on the screen the program may still be placing and painting it: a moment to settle.
  for _ in $(seq "${2:-50}"); do w=$(window_named "$1") && { sleep 0.3; echo "$w"; return 0; }; sleep 0.1; done
  return 1
}
wait_until_gone() {
  for _ in $(seq "${2:-30}"); do window_named "$1" >/dev/null || return 0; sleep 0.1; done
  return 1
}
# Sets X, Y, WIDTH, HEIGHT to a window's place on the screen.
geometry() { eval "$(xdotool getwindowgeometry --shell "$1")"; }
# A click at a point of a window, in that window's own coordinates.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}
running() { still_running "$app" "$app_start"; }
# The colour at a point of a window on a fresh screenshot.
colour_in() {
  geometry "$1"
  import -window root "$work/probe.png" 2>/dev/null
  pixel_at "$work/probe.png" $((X + $2)) $((Y + $3))
}
# A digest of a window-relative rectangle of the screen.
area_digest() {
  geometry "$1"
  import -window root "$work/probe.png" 2>/dev/null
  convert "$work/probe.png" -crop "${4}x${5}+$((X + $2))+$((Y + $3))" +repage rgb:- | md5sum | cut -d' ' -f1
}
# Whether a condition (a command) comes to hold within a few seconds: the program, and under a window manager
# the desktop too, may take a moment to settle after a click or a key, longer on a busy machine.
within() {
  for _ in $(seq 30); do
    "$@" && return 0
    sleep 0.15
  done
  return 1
}
shows() { local expected=$1; shift; [ "$(area_digest "$@")" = "$expected" ]; }
changed_from() { ! shows "$@"; }
# Whether an area of a window comes to show what it showed before (digest $1).
area_becomes() { within shows "$@"; }

start_viewer() {
  # Background jobs of a script ignore SIGINT; the viewer gets the default a terminal would give it.
  # `launch` may set a limit for the viewer alone (the screenshots must not share it).
  env --default-signal=INT ${launch:-} "$viewer" >"$work/out.txt" 2>"$work/err.txt" &
  app=$!
  app_start=$(started_at "$app")
  main=$(wait_for_window Quorvex 300) || fail "no window named Quorvex appeared"
  # The first picture is there once the main cardioid is black on the screen.
  for _ in $(seq 60); do [ "$(colour_in "$main" 260 400)" = "#000000" ] && break; sleep 0.2; done
  [ "$(colour_in "$main" 260 400)" = "#000000" ] || fail "the first picture did not appear"
}

# The main window's menus, in its own coordinates: the bar's titles, then the popup's rows below them.
menu_command() {
  case "$1" in
    new) click_in "$main" 22 33; click_in "$main" 40 55 ;;
    exit) click_in "$main" 22 33; click_in "$main" 40 94 ;;
    version) click_in "$main" 61 33; click_in "$main" 83 55 ;;
  esac
}
close_box() { click_in "$main" 625 13; }
# Whether the File menu's popup is on the screen.
menu_open() { [ "$(colour_in "$main" 80 75)" = "#C0C0C0" ]; }
menu_closed() { ! menu_open; }
# Whether a dialog or box shows its face.
painted() { [ "$(colour_in "$1" 10 60)" = "#C0C0C0" ]; }
# Typing into MAXcount's field, which holds the focus, changes what it shows: $field holds its last digest,
# $digit the next digit to type.
keys_reach_field() {
  xdotool key End BackSpace $digit
  digit=$((digit + 1))
  within field_changed || fail "typing after $1 did not reach the field"
}
field_changed() {
  local now
  now=$(area_digest "$main" 266 126 46 16)
  [ "$now" != "$field" ] && field=$now
}

expect_exit_zero() {
  # Up to 5 s unless told: a loaded machine may take a moment to close the windows.
  for _ in $(seq "${2:-100}"); do running || break; sleep 0.05; done
  running && fail "$1: the viewer did not end"
  wait "$app"
  local status=$?
  app=""
  [ "$status" -eq 0 ] || fail "$1: the viewer ended with status $status"
}

# Another program beside the viewer, xlogo, whose window is $logo.
start_other_program() {
  command -v xlogo >/dev/null || { echo "SKIP: xlogo is not installed"; exit 77; }
  xlogo -geometry 150x150+800+550 2>/dev/null &
  other=$!
  trap 'kill $app $wm $other "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 100); do logo=$(xdotool search --onlyvisible --class '^xlogo$' 2>/dev/null | head -n 1) && [ -n "$logo" ] && break; sleep 0.1; done
  [ -n "$logo" ] || fail "xlogo showed no window"
}
# The keyboard goes to a window as a window manager (or, on a bare server, a click) gives it.
give_keyboard() {
  if [ "$desktop" = bare ]; then xdotool windowfocus --sync "$1"; else xdotool windowactivate --sync "$1" 2>/dev/null; fi
  sleep 0.5
}

# A box centred on the window (or screen) `$2` describes, and its only button (OK) takes the click.
check_centred_box() {
  local box=$1 cx=$2 cy=$3
  geometry "$box"
  local dx=$((X + WIDTH / 2 - cx)) dy=$((Y + HEIGHT / 2 - cy))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] ||
    fail "the box is at $X,$Y (${WIDTH}x$HEIGHT), not centred on $cx,$cy"
}

case "$scenario" in
  box-click)
    start_viewer
    geometry "$main"
    mainCx=$((X + WIDTH / 2)) mainCy=$((Y + HEIGHT / 2))
    menu_command version
    box=$(wait_for_window Version) || fail "Help > Version showed no box"
    shoot version
    check_centred_box "$box" "$mainCx" "$mainCy"
    click_in "$box" 82 77
    wait_until_gone Version || fail "a click on OK did not close the Version box"
    # The elapsed-time box has no owner: centred on the screen.
    click_in "$main" 320 165
    box=$(wait_for_window "Elaps Time" 300) || fail "ReCalc showed no \"Elaps Time\" box"
    shoot elapsed
    check_centred_box "$box" 512 384
    click_in "$box" 82 77
    wait_until_gone "Elaps Time" || fail "a click on OK did not close the \"Elaps Time\" box"
    running || fail "the viewer ended"
    ;;

  keys-after)
    start_viewer
    # MAXcount's field: click into it and replace its last digit by another one each time; it must change.
    digit=1
    type_into_field() {
      click_in "$main" 290 134
      field=$(area_digest "$main" 266 126 46 16)
      keys_reach_field "$1"
    }
    type_into_field "the start"
    menu_command version
    box=$(wait_for_window Version) || fail "Help > Version showed no box"
    xdotool key Return
    wait_until_gone Version || fail "Enter did not close the Version box"
    type_into_field "a box"
    click_in "$main" 22 33
    xdotool key Escape Escape
    sleep 0.3
    type_into_field "a menu"
    menu_command new
    dialog=$(wait_for_window NewCanvas) || fail "File > New showed no dialog"
    click_in "$dialog" 151 117
    wait_until_gone NewCanvas || fail "Cancel did not close the new-canvas dialog"
    type_into_field "a dialog"
    shoot typed
    ;;

  enter-no)
    start_viewer
    menu_command exit
    box=$(wait_for_window 確認) || fail "File > Exit showed no question"
    xdotool key Tab
    sleep 0.2
    shoot no-focused
    xdotool key Return
    wait_until_gone 確認 || fail "Enter on the focused \"No\" did not close the question"
    sleep 0.5
    running || fail "Enter on the focused \"No\" ended the viewer"
    menu_command exit
    box=$(wait_for_window 確認) || fail "File > Exit showed no question the second time"
    xdotool key Return
    expect_exit_zero "Enter on \"Yes\""
    ;;

  dialog-stays)
    start_viewer
    menu_command new
    dialog=$(wait_for_window NewCanvas) || fail "File > New showed no dialog"
    sleep 0.3
    geometry "$dialog"
    before=$(area_digest "$dialog" 0 0 "$WIDTH" "$HEIGHT")
    # The owner's menu bar and its picture: refused with a beep, the dialog stays on top.
    click_in "$main" 300 33
    click_in "$main" 500 400
    sleep 0.3
    shoot owner-clicked
    area_becomes "$before" "$dialog" 0 0 "$WIDTH" "$HEIGHT" || fail "a click on the owner covered the new-canvas dialog"
    click_in "$dialog" 151 117
    wait_until_gone NewCanvas || fail "Cancel did not close the new-canvas dialog"
    close_box
    expect_exit_zero "the close box after the dialog"
    ;;

  menus-by-mouse)
    start_viewer
    # The File popup is painted as soon as it shows: its face, not black, under the "New" row.
    click_in "$main" 22 33
    shoot file-menu
    [ "$(colour_in "$main" 80 75)" = "#C0C0C0" ] || fail "the File menu was not painted when it appeared"
    click_in "$main" 40 55
    dialog=$(wait_for_window NewCanvas) || fail "File > New by mouse showed no dialog"
    within painted "$dialog" || fail "the new-canvas dialog was not painted"
    shoot new-canvas
    click_in "$dialog" 151 117
    wait_until_gone NewCanvas || fail "Cancel did not close the new-canvas dialog"
    menu_command version
    box=$(wait_for_window Version) || fail "Help > Version by mouse showed no box"
    within painted "$box" || fail "the Version box was not painted"
    click_in "$box" 82 77
    wait_until_gone Version || fail "a click on OK did not close the Version box"
    close_box
    expect_exit_zero "the close box after the menus"
    ;;

  modal-boxes)
    start_viewer
    # Points of the owner beside every box: the picture, ReCalc, and the texts of Zoom, OX and OY.
    strip_area="530 105 100 55"
    # shellcheck disable=SC2086
    strip=$(area_digest "$main" $strip_area)
    # Opens box $1; sets title, box, and answer (where its closing button is, in its own coordinates).
    open_modal() {
      case "$1" in
        version) title=Version answer="82 77"; menu_command version ;;
        exit) title=確認 answer="133 77"; menu_command exit ;;
        save) title="Save As" answer="412 331"; click_in "$main" 22 33; click_in "$main" 40 75 ;;
        new) title=NewCanvas answer="151 117"; menu_command new ;;
      esac
      box=$(wait_for_window "$title") || fail "no $1 box appeared"
    }
    # The keyboard is still the box's: an answer by key, or a key that changes what the box shows.
    keys_reach_box() {
      local before
      geometry "$box"
      before=$(area_digest "$box" 0 0 "$WIDTH" "$HEIGHT")
      case "$1" in
        version) xdotool key Return; wait_until_gone "$title" || fail "Return after a click on the owner did not reach the Version box"; return ;;
        exit) xdotool key Tab ;;
        save) xdotool type x ;;
        new) xdotool key Tab ;;
      esac
      within changed_from "$before" "$box" 0 0 "$WIDTH" "$HEIGHT" || fail "a key after a click on the owner did not reach the $1 box"
    }
    for which in version exit save new; do
      open_modal "$which"
      geometry "$box"
      shown=$(area_digest "$box" 0 0 "$WIDTH" "$HEIGHT")
      click_in "$main" 610 300
      click_in "$main" 610 165
      sleep 0.5
      shoot "$which-owner-clicked"
      window_named "Elaps Time" >/dev/null && fail "ReCalc computed with the $which box open"
      window_named "$title" >/dev/null || fail "a click on the owner ended the $which box"
      area_becomes "$shown" "$box" 0 0 "$WIDTH" "$HEIGHT" || fail "a click on the owner covered the $which box"
      keys_reach_box "$which"
      if window_named "$title" >/dev/null; then
        # shellcheck disable=SC2086
        click_in "$box" $answer
        wait_until_gone "$title" || fail "a click on its button did not close the $which box"
      fi
      # shellcheck disable=SC2086
      area_becomes "$strip" "$main" $strip_area || fail "a click in the picture reached the owner of the $which box"
      open_modal "$which"
      click_in "$main" 610 300
      xdotool key alt+F4
      sleep 0.5
      running || fail "Alt+F4 with the $which box open ended the viewer"
      if window_named "$title" >/dev/null; then
        # shellcheck disable=SC2086
        click_in "$box" $answer
        wait_until_gone "$title" || fail "a click on its button did not close the $which box after Alt+F4"
      fi
    done
    running || fail "the viewer ended"
    ;;

  menu-dismiss)
    start_viewer
    # MAXcount's field holds the focus; each way of leaving the menu is followed by typing into it.
    click_in "$main" 290 134
    field=$(area_digest "$main" 266 126 46 16)
    digit=1
    click_in "$main" 22 33
    within menu_open || fail "File did not open its menu"
    # The first Escape goes back to the bar, the second leaves the menu.
    xdotool key Escape
    within menu_closed || fail "Escape left the File menu open"
    xdotool key Escape
    sleep 0.3
    keys_reach_field "a menu closed by Escape"
    click_in "$main" 22 33
    within menu_open || fail "File did not open its menu the second time"
    geometry "$main"
    xdotool mousemove $((X + WIDTH + 100)) $((Y + 100)) click 1
    shoot outside-clicked
    within menu_closed || fail "a click outside the program left the menu open"
    keys_reach_field "a menu closed by a click outside"
    click_in "$main" 22 33
    # Before the menu is open a press on the caption is the desktop's, to move the window.
    within menu_open || fail "File did not open its menu the third time"
    click_in "$main" 300 10
    within menu_closed || fail "a click on the caption left the menu open"
    keys_reach_field "a menu closed by a click on the caption"
    ;;

  click-through)
    start_viewer
    # The elapsed-time box has no owner: while it is active, the main window is an inactive one.
    click_in "$main" 320 165
    box=$(wait_for_window "Elaps Time" 300) || fail "ReCalc showed no \"Elaps Time\" box"
    click_in "$main" 320 165
    for _ in $(seq 300); do [ "$(xdotool search --onlyvisible --name "^Elaps Time$" 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.1; done
    shoot second-box
    [ "$(xdotool search --onlyvisible --name "^Elaps Time$" 2>/dev/null | wc -l)" -ge 2 ] ||
      fail "one click on ReCalc of the inactive main window did not press it"
    running || fail "the viewer ended"
    ;;

  busy-click)
    start_viewer
    mpfr=$(area_digest "$main" 3 127 14 14)
    menu_command new
    dialog=$(wait_for_window NewCanvas) || fail "File > New showed no dialog"
    # 8192 by 8192: OK starts an allocation that keeps the program busy for a moment.
    xdotool key Tab 8 1 9 2 Tab 8 1 9 2
    sleep 0.3
    xdotool mousemove --window "$dialog" 51 117 click 1 mousemove --window "$main" 10 134 click 1
    # The click acts once the program is free: on a busy machine the new canvas's picture may take a minute.
    for _ in $(seq 300); do [ "$(area_digest "$main" 3 127 14 14)" != "$mpfr" ] && break; sleep 0.1; done
    shoot busy-clicked
    [ "$(area_digest "$main" 3 127 14 14)" != "$mpfr" ] || fail "the click on Use MPFR during the allocation was lost"
    running || fail "the viewer ended"
    ;;

  signals)
    for signal in TERM INT; do
      start_viewer
      kill -"$signal" "$app"
      expect_exit_zero "SIG$signal" 20
    done
    ;;

  clipboard)
    command -v xclip >/dev/null || { echo "SKIP: xclip is not installed"; exit 77; }
    start_viewer
    # Another program owns the clipboard: a centre of some hundred digits, as a user copies it from a note.
    digits=74364388703715870475219150611477384945362417385210948576203948571029384756102938475610293847561029
    digits=$digits$digits$digits
    printf '%s' "-0.$digits" | xclip -selection clipboard -quiet >/dev/null 2>&1 &
    owner=$!
    trap 'kill $app $wm $owner "$xserver" 2>/dev/null; rm -rf "$work"' EXIT
    # What the clipboard holds once it holds something that matches the pattern (up to 5 s).
    clipboard_when() {
      local text
      for _ in $(seq 50); do
        text=$(xclip -o -selection clipboard 2>/dev/null) && [[ $text == $1 ]] && break
        sleep 0.1
      done
      printf '%s' "$text"
    }
    [ "$(clipboard_when '-0.*')" = "-0.$digits" ] || fail "xclip did not take the clipboard"
    picture=$(area_digest "$main" 100 250 400 200)
    click_in "$main" 300 94
    xdotool key ctrl+a ctrl+v
    sleep 0.3
    shoot pasted
    click_in "$main" 320 165
    box=$(wait_for_window "Elaps Time" 300) || fail "ReCalc showed no \"Elaps Time\" box"
    xdotool key Return
    wait_until_gone "Elaps Time" || fail "Enter did not close the \"Elaps Time\" box"
    shoot computed
    [ "$(area_digest "$main" 100 250 400 200)" != "$picture" ] || fail "ReCalc did not move to the pasted centre"
    kill "$owner" 2>/dev/null
    wait "$owner" 2>/dev/null
    # OX as the viewer keeps it, copied out with Ctrl+C: the pasted digits, in the viewer's own notation.
    click_in "$main" 300 94
    xdotool key ctrl+a ctrl+c
    copied=$(clipboard_when '-[1-9]*')
    mantissa=$(printf '%s' "$copied" | tr -d -- '-.' | sed 's/e.*//')
    [ "${copied:0:1}" = - ] && [ "${mantissa:0:60}" = "${digits:0:60}" ] ||
      fail "OX copied out as \"$copied\", not the pasted centre"
    # MAXcount by the context menu: Select All, then Copy (rows of 20 pixels, separators of 8, under the pointer).
    # The popup opens at the pointer, over the field's white face.
    context_menu_open() { [ "$(colour_in "$main" 300 140)" = "#C0C0C0" ]; }
    context_menu_closed() { ! context_menu_open; }
    xdotool mousemove --window "$main" 290 134 click 3
    within context_menu_open || fail "a right click on MAXcount showed no menu"
    shoot context-menu
    xdotool mousemove --window "$main" 320 262 click 1
    within context_menu_closed || fail "Select All did not close MAXcount's menu"
    xdotool mousemove --window "$main" 290 134 click 3
    within context_menu_open || fail "a second right click on MAXcount showed no menu"
    xdotool mousemove --window "$main" 320 194 click 1
    copied=$(clipboard_when 4000)
    [ "$copied" = 4000 ] || fail "Select All and Copy of MAXcount's menu gave \"$copied\", not 4000"
    running || fail "the viewer ended"
    ;;

  signals-computing)
    for signal in TERM INT; do
      start_viewer
      # Use MPFR ticked and MAXcount at its largest: a computation of minutes.
      click_in "$main" 24 134
      click_in "$main" 290 134
      xdotool key End shift+Home
      xdotool type 100000
      click_in "$main" 320 165
      sleep 1.5
      window_named "Elaps Time" >/dev/null && fail "the computation was over before the signal"
      sent=$(date +%s%N)
      kill -"$signal" "$app"
      for _ in $(seq 200); do running || break; sleep 0.01; done
      elapsed=$((($(date +%s%N) - sent) / 1000000))
      expect_exit_zero "SIG$signal during ReCalc" 1
      echo "SIG$signal during ReCalc: the viewer ended $elapsed ms after the signal"
      [ "$elapsed" -le 1000 ] || fail "SIG$signal during ReCalc: the viewer took $elapsed ms to end"
    done
    ;;

  maximise-restore)
    start_viewer
    geometry "$main"
    left=$X top=$Y width=$WIDTH height=$HEIGHT width0=$WIDTH height0=$HEIGHT
    whole=$(area_digest "$main" 0 0 "$width" "$height")
    maximise_box=$(area_digest "$main" $((width - 40)) 5 16 16)
    # The desktop's state of the window: maximised both ways under a window manager, never full-screen.
    wm_state() { xprop -id "$main" _NET_WM_STATE 2>/dev/null; }
    # Waits (up to 10 s) until the window covers more than its first size, then checks what shows it.
    expect_maximised() {
      for _ in $(seq 100); do geometry "$main"; [ "$WIDTH" -gt "$width" ] && [ "$HEIGHT" -gt "$height" ] && break; sleep 0.1; done
      [ "$WIDTH" -gt "$width" ] && [ "$HEIGHT" -gt "$height" ] || fail "$1 did not maximise the window"
      if [ "$desktop" != bare ]; then
        for _ in $(seq 50); do wm_state | grep -q MAXIMIZED_HORZ && wm_state | grep -q MAXIMIZED_VERT && break; sleep 0.1; done
        wm_state | grep -q MAXIMIZED_HORZ && wm_state | grep -q MAXIMIZED_VERT || fail "$1: the window is not in the desktop's maximised state ($(wm_state))"
      fi
      wm_state | grep -q FULLSCREEN && fail "$1 left the window full-screen"
      # The caption's box shows the restore glyph once the window knows it is maximised.
      for _ in $(seq 50); do [ "$(area_digest "$main" $((WIDTH - 40)) 5 16 16)" != "$maximise_box" ] && break; sleep 0.1; done
      [ "$(area_digest "$main" $((WIDTH - 40)) 5 16 16)" != "$maximise_box" ] || fail "$1: the maximise box did not turn into the restore box"
      shoot "maximised-$2"
    }
    # Waits until the window is back at (want_x, want_y) with size want_w x want_h, then compares it whole.
    expect_placed() {
      for _ in $(seq 100); do geometry "$main"; [ "$X,$Y,$WIDTH,$HEIGHT" = "$want_x,$want_y,$want_w,$want_h" ] && break; sleep 0.1; done
      [ "$X,$Y,$WIDTH,$HEIGHT" = "$want_x,$want_y,$want_w,$want_h" ] ||
        fail "$1: the window is at $X,$Y (${WIDTH}x$HEIGHT), not where it was ($want_x,$want_y, ${want_w}x$want_h)"
      wm_state | grep -q 'FULLSCREEN\|MAXIMIZED' && fail "$1: the desktop still holds the window in $(wm_state)"
      area_becomes "$want_digest" "$main" 0 0 "$want_w" "$want_h" || { shoot "differs-$2"; fail "$1: the window does not show what it showed before"; }
    }
    # The status bar's face along the window's bottom, left, middle and right: painted, not black.
    status_bar_shown() {
      geometry "$main"
      for at in 10 $((WIDTH / 2)) $((WIDTH - 30)); do
        for _ in $(seq 30); do [ "$(colour_in "$main" "$at" $((HEIGHT - 8)))" = "#C0C0C0" ] && break; sleep 0.1; done
        [ "$(colour_in "$main" "$at" $((HEIGHT - 8)))" = "#C0C0C0" ] || { shoot no-status-bar; fail "$1: no status bar at x $at of ${WIDTH}x$HEIGHT"; }
      done
    }
    back_at_start() { want_x=$left want_y=$top want_w=$width want_h=$height want_digest=$whole; }
    maximise_by_box() { geometry "$main"; click_in "$main" $((WIDTH - 32)) 13; }
    wm_maximised() { wmctrl -i -r "$main" -b "$1,maximized_vert,maximized_horz"; }
    back_at_start
    for round in 1 2 3; do
      maximise_by_box
      expect_maximised "the maximise box" "box-$round"
      maximise_by_box
      expect_placed "the restore box" "box-$round"
    done
    # A double click on the caption. Under openbox the second press goes to the move it started for the
    # first one, and never reaches the window.
    if [ "$desktop" != openbox ]; then
      xdotool mousemove --window "$main" 300 12 click --repeat 2 --delay 100 1
      expect_maximised "a double click on the caption" caption
      xdotool mousemove --window "$main" 300 12 click --repeat 2 --delay 100 1
      expect_placed "a double click on the maximised caption" caption
    fi
    if [ "$desktop" != bare ]; then
      command -v wmctrl >/dev/null || { echo "SKIP: wmctrl is not installed"; exit 77; }
      # The window manager's maximise and restore, and each mixed with the caption's box.
      wm_maximised add
      expect_maximised "wmctrl's maximise" wmctrl
      wm_maximised remove
      expect_placed "wmctrl's restore" wmctrl
      wm_maximised add
      expect_maximised "wmctrl's maximise" wmctrl-box
      maximise_by_box
      expect_placed "the restore box after wmctrl's maximise" wmctrl-box
      maximise_by_box
      expect_maximised "the maximise box" box-wmctrl
      wm_maximised remove
      expect_placed "wmctrl's restore after the maximise box" box-wmctrl
    fi
    if [ "$desktop" = mutter ]; then
      xdotool key super+Up
      expect_maximised "Super+Up" keys
      xdotool key super+Down
      expect_placed "Super+Down" keys
    fi
    # The size grip dragged to the screen's bottom-right corner (the grip's point 12 pixels inside the
    # window's): the window fills the rest of the screen, painted whole (the status bar at its bottom), and
    # maximise and restore bring that back.
    xdotool mousemove --window "$main" $((width - 12)) $((height - 12)) mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
      xdotool mousemove $((left + width - 12 + step * (1024 - left - width) / 8)) $((top + height - 12 + step * (768 - top - height) / 8))
      sleep 0.1
    done
    xdotool mouseup 1
    # Settled once two looks 0.3 s apart agree.
    for _ in $(seq 30); do
      before=$(xdotool getwindowgeometry "$main")
      sleep 0.3
      [ "$(xdotool getwindowgeometry "$main")" = "$before" ] && break
    done
    geometry "$main"
    [ "$WIDTH" -gt "$width" ] && [ "$HEIGHT" -gt "$height" ] || fail "the size grip did not grow the window"
    wm_state | grep -q FULLSCREEN && fail "the size grip left the window full-screen"
    filled_x=$X filled_y=$Y filled_w=$WIDTH filled_h=$HEIGHT
    status_bar_shown "the size grip"
    shoot grip-filled
    want_x=$filled_x want_y=$filled_y want_w=$filled_w want_h=$filled_h
    want_digest=$(area_digest "$main" 0 0 "$filled_w" "$filled_h")
    maximise_box=$(area_digest "$main" $((filled_w - 40)) 5 16 16)
    width=$filled_w height=$filled_h
    maximise_by_box
    expect_maximised "the maximise box after a size-grip fill" grip
    maximised_w=$WIDTH
    maximise_by_box
    if [ "$desktop" = mutter ]; then
      # Mutter restores a window that nearly fills the screen smaller than it was, as it does any program's.
      for _ in $(seq 100); do geometry "$main"; [ "$WIDTH" -lt "$maximised_w" ] && break; sleep 0.1; done
      status_bar_shown "the restore box after a size-grip fill"
    else
      expect_placed "the restore box after a size-grip fill" grip
    fi
    # The grip back to where it started: the window as at the start.
    geometry "$main"
    xdotool mousemove --window "$main" $((WIDTH - 12)) $((HEIGHT - 12)) mousedown 1
    for step in 1 2 3 4; do
      xdotool mousemove $((X + WIDTH - 12 + step * (left + width0 - X - WIDTH) / 4)) $((Y + HEIGHT - 12 + step * (top + height0 - Y - HEIGHT) / 4))
      sleep 0.1
    done
    xdotool mouseup 1
    width=$width0 height=$height0
    back_at_start
    expect_placed "the size grip back to the first size" grip-back
    close_box
    expect_exit_zero "the close box after maximise and restore"
    ;;

  size-limit)
    # The picture (about 35 kB) cannot fit under 16 kB.
    launch="prlimit --fsize=16384"
    start_viewer
    click_in "$main" 22 33
    click_in "$main" 40 74
    wait_for_window "Save As" >/dev/null || fail "File > Save opened no dialog"
    xdotool type --delay 20 "$work/picture.png"
    xdotool key Return
    wait_for_window Save >/dev/null || fail "no box told of the failed save"
    shoot box
    running || fail "the viewer ended at the file-size limit"
    leftover=$(ls -A "$work" | grep -E '^(picture\.png|\.quorvex-)')
    [ -z "$leftover" ] || fail "the failed save left $leftover"
    xdotool key Return
    wait_until_gone Save || fail "Return did not close the box"
    running || fail "the viewer ended after the box"
    ;;

  canvas-refused)
    # The address sanitizer reserves far more address space than any such limit leaves.
    if ldd "$viewer" | grep -q libasan; then
      echo "SKIP: an address space limit and the address sanitizer exclude each other"
      exit 77
    fi
    # Room for the program, one malloc arena and a stack per processor, not for the three 1 GB arrays of a
    # 16384 by 16384 canvas.
    launch="env MALLOC_ARENA_MAX=1 prlimit --as=$((1500000000 + $(nproc) * 16000000))"
    start_viewer
    menu_command new
    dialog=$(wait_for_window NewCanvas) || fail "File > New showed no dialog"
    xdotool key Tab 1 6 3 8 4 Tab 1 6 3 8 4
    sleep 0.3
    xdotool mousemove --window "$dialog" 51 117 click 1
    # Up to 30 s: on a busy machine the canvas that fits may take a while to be made before the next is refused.
    wait_for_window New 300 >/dev/null || fail "no box told of the refused size"
    shoot box
    xdotool key Return
    wait_until_gone New || fail "Return did not close the box"
    running || fail "the viewer ended after the box"
    [ "$(colour_in "$main" 260 400)" = "#000000" ] || fail "the picture did not stay"
    ;;

  typed-step)
    start_viewer
    # ColorStep's field, and a part of the picture with escaped points, whose colours follow the step.
    field="426 126 46 16"
    picture="100 250 400 200"
    # A digest once two in a row agree: the recolour and the field's text have reached the screen.
    settled() {
      local last now
      last=$(area_digest "$main" $1)
      for _ in $(seq 20); do
        sleep 0.15
        now=$(area_digest "$main" $1)
        [ "$now" = "$last" ] && { echo "$now"; return; }
        last=$now
      done
      echo "$now"
    }
    # Types a text over ColorStep's and leaves the field for MAXcount's; sets shown and coloured.
    type_step() {
      click_in "$main" 444 134
      xdotool key ctrl+a
      [ -n "$1" ] && xdotool type --delay 30 -- "$1"
      click_in "$main" 290 134
      shown=$(settled "$field")
      coloured=$(settled "$picture")
    }
    previous=""
    for pair in "+25 25" "2e1 20" "10.9 11" "abc 11"; do
      read -r typed plain <<<"$pair"
      type_step "$typed"
      shoot "typed-$plain-$typed"
      typed_shown=$shown typed_coloured=$coloured
      type_step "$plain"
      [ "$typed_shown" = "$shown" ] || fail "\"$typed\" does not show as $plain does"
      [ "$typed_coloured" = "$coloured" ] || fail "\"$typed\" does not colour as $plain does"
      # Each plain step colours differently from the one before, so that the comparison tells them apart.
      [ "$plain" = 11 ] && [ "$typed" = abc ] && continue
      [ "$coloured" != "$previous" ] || fail "steps before $plain colour the same"
      previous=$coloured
    done
    running || fail "the viewer ended"
    ;;

  switch-away)
    start_viewer
    start_other_program
    field=$(area_digest "$main" 266 126 46 16)
    digit=1
    for round in 1 2; do
      click_in "$main" 22 33
      within menu_open || fail "File did not open its menu (round $round)"
      give_keyboard "$logo"
      for _ in $(seq 20); do menu_open || break; sleep 0.15; done
      shoot "away-$round"
      menu_open && fail "the File menu stayed open when another program took the keyboard (round $round)"
      # Back by a click into MAXcount's field: it takes the keys, and the menu opens and closes as before.
      click_in "$main" 290 134
      keys_reach_field "coming back (round $round)"
      click_in "$main" 22 33
      within menu_open || fail "File did not open its menu after coming back (round $round)"
      xdotool key Escape Escape
      within menu_closed || fail "Escape left the File menu open after coming back (round $round)"
      keys_reach_field "the menu after coming back (round $round)"
    done
    running || fail "the viewer ended"
    ;;

  press-away)
    start_viewer
    start_other_program
    # OX and OY, and ReCalc, whose first click must show the elapsed-time box.
    centre_area="60 86 560 36"
    first_click_acts() {
      click_in "$main" 320 165
      box=$(wait_for_window "Elaps Time" 300) || fail "the first click on ReCalc after $1 did not act"
      click_in "$box" 82 77
      wait_until_gone "Elaps Time" || fail "a click on OK did not close the \"Elaps Time\" box after $1"
    }
    # A press in the picture, then on the scroll bar's thumb, held while another program takes the keyboard
    # and released over it. The viewer gets the keyboard back from the desktop the first time and by the
    # click on ReCalc the second.
    for holder in "picture 300 300" "thumb 627 250"; do
      read -r what x y <<<"$holder"
      xdotool mousemove --window "$main" "$x" "$y" mousedown 1
      sleep 0.3
      # shellcheck disable=SC2086
      centre=$(area_digest "$main" $centre_area)
      give_keyboard "$logo"
      xdotool mousemove --window "$logo" 75 75 mouseup 1
      sleep 0.3
      shoot "released-$what"
      [ "$what" = picture ] && give_keyboard "$main"
      [ "$what" = thumb ] && first_click_acts "a press on the $what released elsewhere"
      for point in "100 250" "400 300" "550 400"; do
        # shellcheck disable=SC2086
        xdotool mousemove --window "$main" $point
        sleep 0.2
      done
      sleep 0.3
      shoot "hovered-$what"
      # shellcheck disable=SC2086
      [ "$(area_digest "$main" $centre_area)" = "$centre" ] ||
        fail "moving over the picture after a press on the $what released elsewhere changed OX or OY"
      [ "$what" = picture ] && first_click_acts "a press on the $what released elsewhere"
    done
    running || fail "the viewer ended"
    ;;

  *) echo "unknown scenario $scenario"; exit 2 ;;
esac
echo "PASS [$scenario on $desktop]"
