#!/usr/bin/env bash
# The code's format: every C++ source as .clang-format says (Debian 12's clang-format 14).
# `scripts/check-format.sh --fix` formats them in place.
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format)
if [[ "${1:-}" == "--fix" ]]; then
  git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" -i
else
  git ls-files -z '*.cpp' '*.h' | xargs -0 "$format" --dry-run -Werror
fi
