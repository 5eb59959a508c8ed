#!/usr/bin/env bash
# Set up, build and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# Sabaki's SGF parser (a peer's, from npm) checks that what the edit tools write reads as meant;
# without npm that one test says it was skipped.
if command -v npm >/dev/null && [ ! -f build/peers/node_modules/@sabaki/sgf/package.json ]; then
  npm install --silent --no-audit --no-fund --prefix build/peers @sabaki/sgf@3.4.7
fi
if [ -f build/peers/node_modules/@sabaki/sgf/package.json ]; then
  export WEIQI_SABAKI_NODE_PATH="$PWD/build/peers/node_modules"
fi
cmake --preset default -DWEIQI_WERROR="${WEIQI_WERROR:-OFF}"
cmake --build --preset default -j "$(nproc)"
ctest --preset default
