#!/bin/sh
# The window through the AT-SPI stack, as Orca reads it: bash scripts/atspi-trial.sh [WEIQI]
# starts a session bus, the accessibility bus and the program on Xvfb, prints the tree of
# accessible names and descriptions, gives the board the keys (F6), moves its cursor and
# plays, and prints the accessibility events that came (names of points, the move said).
# Needs xvfb, dbus, at-spi2-core, python3-pyatspi and xdotool (scripts/install-deps.sh).
set -eu
bin="${1:-$(cd "$(dirname "$0")/.." && pwd)/build/default/bin/weiqi}"
here="$(cd "$(dirname "$0")" && pwd)"
exec xvfb-run -a -s "-screen 0 1366x700x24" dbus-run-session -- sh -c '
  export HOME=$(mktemp -d) QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=$!
  sleep 1
  "$1" & pid=$!
  sleep 3
  xdotool mousemove 1300 650 click 1
  /usr/bin/python3 "$2/atspi_trial.py"
  kill $pid $bus; wait $pid 2>/dev/null || true' sh "$bin" "$here"
