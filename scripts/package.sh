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
files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/weiqi ./usr/bin/weiqi-tool ./usr/lib/weiqi/weiqi ./usr/lib/weiqi/weiqi-tool \
  ./usr/lib/weiqi/libstoneai1.so ./usr/lib/weiqi/libweiqi_sound.so ./usr/lib/weiqi/weiqi_en.qm \
  ./usr/lib/weiqi/qp.bmp ./usr/lib/weiqi/hei.bmp ./usr/lib/weiqi/bai.bmp ./usr/lib/weiqi/b.ico \
  ./usr/lib/weiqi/w.ico ./usr/lib/weiqi/1.wav ./usr/lib/weiqi/2.wav ./usr/lib/weiqi/tick.wav \
  ./usr/lib/weiqi/tone.wav ./usr/share/applications/weiqi.desktop \
  ./usr/share/mime/packages/weiqi.xml ./usr/share/icons/hicolor/128x128/apps/weiqi.png \
  ./usr/share/metainfo/org.weiqi.Weiqi.metainfo.xml ./usr/share/man/man1/weiqi.1.gz \
  ./usr/share/man/man1/weiqi-tool.1.gz; do
  grep -qxF "$f" <<<"$files" || { echo "package.sh: $deb lacks $f" >&2; exit 1; }
done
depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6multimedia6 libqt6svg6 libc6; do
  grep -q "$lib" <<<"$depends" || { echo "package.sh: Depends lacks $lib: $depends" >&2; exit 1; }
done
grep -q gnugo <<<"$(dpkg-deb -f "$deb" Recommends)" || { echo "package.sh: gnugo not recommended" >&2; exit 1; }
appstreamcli validate --no-net "$root/assets/weiqi.metainfo.xml" >/dev/null
echo "$deb"
