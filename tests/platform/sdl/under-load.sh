#!/usr/bin/env bash
# Desktop scenarios run again and again while every processor is kept busy: a scenario that fails only
# under load shows a race in the program.
# Usage: under-load.sh RUNS VIEWER SCENARIO... [-- DESKTOP...]
# Without scenarios every one desktop.sh lists is run; without desktops bare, openbox and mutter. Each
# scenario runs RUNS times on each desktop; the counts come last, and the status is 0 only when all passed.
# LOAD sets the number of busy loops (the number of processors by default).
set -u
runs=$1
viewer=$(realpath "$2")
shift 2
here=$(dirname "$(realpath "$0")")
scenarios=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do scenarios+=("$1"); shift; done
[ $# -gt 0 ] && shift
desktops=("$@")
[ ${#desktops[@]} -gt 0 ] || desktops=(bare openbox mutter)
if [ ${#scenarios[@]} -eq 0 ]; then
  # The usage lines of desktop.sh name them: "#   name  what it checks".
  mapfile -t scenarios < <(sed -n 's/^#   \([a-z-]\+\) .*/\1/p' "$here/desktop.sh")
fi

loads=()
trap 'kill "${loads[@]}" 2>/dev/null' EXIT
trap 'exit 1' TERM INT
for _ in $(seq "${LOAD:-$(nproc)}"); do
  bash -c 'while :; do :; done' &
  loads+=($!)
done

logs=$(mktemp -d)
summary=()
failed=0
for scenario in "${scenarios[@]}"; do
  for desktop in "${desktops[@]}"; do
    passed=0 skipped=0
    for run in $(seq "$runs"); do
      log="$logs/$scenario-$desktop-$run.txt"
      bash "$here/desktop.sh" "$scenario" "$desktop" "$viewer" >"$log" 2>&1
      case $? in
        0) passed=$((passed + 1)) ;;
        77) skipped=$((skipped + 1)) ;;
        *) echo "run $run of $scenario on $desktop failed:"; sed 's/^/    /' "$log" ;;
      esac
    done
    line="$scenario on $desktop: $passed of $runs passed"
    [ "$skipped" -gt 0 ] && line="$line, $skipped skipped"
    echo "$line"
    summary+=("$line")
    [ $((passed + skipped)) -eq "$runs" ] || failed=1
  done
done
rm -rf "$logs"
echo "with ${#loads[@]} busy loops on $(nproc) processors:"
printf '  %s\n' "${summary[@]}"
exit "$failed"
