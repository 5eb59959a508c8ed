#!/usr/bin/env bash
# Set up, build and run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default -DWEIQI_WERROR="${WEIQI_WERROR:-OFF}"
cmake --build --preset default -j "$(nproc)"
ctest --preset default
