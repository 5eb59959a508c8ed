#!/usr/bin/env bash
# Builds the Debian package: bash scripts/package.sh OUTDIR writes OUTDIR/weiqi_VERSION_amd64.deb.
# A release build of its own under build/package, installed to /usr, with the man pages
# (weiqi-tool.1 made by help2man from the English --help, so it says what the tool says),
# then CPack's DEB generator with dependencies from dpkg-shlibdeps. The build runs on
# Debian 12 with scripts/install-deps.sh's packages.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:?usage: bash scripts/package.sh OUTDIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
build="$root/build/package"
jobs="${JOBS:-4}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_LIBDIR=lib \
  -DWEIQI_BUILD_TESTS=OFF -DWEIQI_BUILD_BENCH=OFF -DWEIQI_PACKAGE=ON \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$build" -j"$jobs"
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages"
deb="$(ls -t "$out"/weiqi_*_amd64.deb | head -n1)"
# What a package must hold and ask for; anything missing fails the build of the package.
bash "$root/scripts/check-package.sh" "$deb"
echo "$deb"
