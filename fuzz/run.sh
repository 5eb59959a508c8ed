#!/bin/sh
# Builds the fuzz preset and runs every fuzz_* target for the given number of seconds each.
# The seeds of fuzz_<name> are in fuzz/corpus/<name>, or else in fuzz/corpus/<first word of
# name> (fuzz_record_file reads corpus/record); new inputs go to a scratch corpus in the
# build folder, so the checked-in seeds stay small. A crash leaves its input in the matching
# fuzz/regressions/ folder and makes the script fail.
set -eu
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
cmake --preset fuzz -S "$root" -DWEIQI_WERROR="${WEIQI_WERROR:-OFF}" >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
bin="$root/build/fuzz/bin"
status=0
found=0
for target in "$bin"/fuzz_*; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target")
  short=${name#fuzz_}
  [ -d "$here/corpus/$short" ] || short=${short%%_*}
  work="$root/build/fuzz/corpus/$short"
  crashes="$here/regressions/$short"
  mkdir -p "$work" "$crashes"
  set -- "$work"
  [ -d "$here/corpus/$short" ] && set -- "$@" "$here/corpus/$short"
  echo "== $name for ${seconds}s"
  # Every new input is a line of the fuzzer's output: keep it in a log, show the end.
  log="$root/build/fuzz/$name.log"
  if "$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -artifact_prefix="$crashes/" -print_final_stats=1 "$@" >"$log" 2>&1; then
    tail -n 12 "$log"
  else
    tail -n 60 "$log" >&2
    echo "$name failed; its input is in $crashes" >&2
    status=1
  fi
done
[ "$found" = 1 ] || { echo "no fuzz_* target in $bin" >&2; exit 1; }
exit $status
