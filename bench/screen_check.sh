#!/usr/bin/env bash
# The program as a user meets it, on a virtual X display of 1920 x 1080 (Xvfb): start-up to the
# painted board beside a bare window with the same controls, with the memory each holds, and on
# a record of 300 moves the stone placed by a click, its take-back by Ctrl+Z and the steps ← and
# →, each timed from the XTest press to its cell's change on the screen.
#   bash bench/screen_check.sh [BIN_DIR] [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$here/build/default/bin}" && pwd)
runs=${2:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The first 300 moves of a real game: 19 lines of start position, engine values, first mover.
head -n 321 "$here/tests/data/games/DeepZenGo-Fox_Go_Server_2017.03.05_DeepZenGo_vs_48584524_.qp" \
  > "$work/300.qp"
# The default settings, not the user's: the board zoomed to fill the window, its cell (1, 1) at
# (53, 53) with cells of 49 pixels on this screen.
export XDG_CONFIG_HOME="$work/config" HOME="$work"
xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  set -e
  bin=$1 runs=$2 work=$3
  "$bin/screen_check" startup "$runs" 65 65 "$bin/weiqi" -- "$bin/minimal_window" 53 53 49
  "$bin/weiqi" "$work/300.qp" &
  pid=$!
  sleep 3
  "$bin/screen_check" steps "$runs" 53 53 49 || status=$?
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  exit "${status:-0}"' check "$bin" "$runs" "$work"
