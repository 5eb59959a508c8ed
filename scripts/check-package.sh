#!/usr/bin/env bash
# Checks a built Debian package: bash scripts/check-package.sh DEB. It must hold exactly the
# files below (the links in /usr/bin pointing at the program and the tool), the programs
# executable, the data files not; ask for the Qt 6 libraries the program links and the C
# library, and recommend GNU Go; and carry AppStream metainfo that appstreamcli validates.
# Says each fault on standard error and exits 1 when there is any.
set -euo pipefail
deb="${1:?usage: bash scripts/check-package.sh DEB}"
faults=0
fault() {
  echo "check-package.sh: $deb: $*" >&2
  faults=1
}
lib=./usr/lib/weiqi
expected="$(sort <<EOF_FILES
$lib/weiqi 755
$lib/weiqi-tool 755
$lib/libstoneai1.so 644
$lib/libweiqi_sound.so 644
$lib/weiqi_en.qm 644
$lib/qp.bmp 644
$lib/hei.bmp 644
$lib/bai.bmp 644
$lib/b.ico 644
$lib/w.ico 644
$lib/1.wav 644
$lib/2.wav 644
$lib/tick.wav 644
$lib/tone.wav 644
./usr/bin/weiqi -> ../lib/weiqi/weiqi
./usr/bin/weiqi-tool -> ../lib/weiqi/weiqi-tool
./usr/share/applications/weiqi.desktop 644
./usr/share/mime/packages/weiqi.xml 644
./usr/share/icons/hicolor/128x128/apps/weiqi.png 644
./usr/share/metainfo/org.weiqi.Weiqi.metainfo.xml 644
./usr/share/man/man1/weiqi.1.gz 644
./usr/share/man/man1/weiqi-tool.1.gz 644
EOF_FILES
)"
# Each file with its mode, each link with its target; directories are not listed.
held="$(dpkg-deb -c "$deb" | awk '
  function mode(p,  m, i, c) {
    m = 0
    for (i = 2; i <= 10; i++) { c = substr(p, i, 1); m = m * 2 + (c != "-") }
    return sprintf("%o", m)
  }
  /^-/ { print $6, mode($1) }
  /^l/ { print $6, $7, $8 }' | sort)"
while IFS= read -r line; do fault "lacks or differs: $line"; done < <(comm -23 <(echo "$expected") <(echo "$held"))
while IFS= read -r line; do fault "holds what it should not: $line"; done < <(comm -13 <(echo "$expected") <(echo "$held"))
# The package names of a relation field, one a line, alternatives and versions aside.
names() { dpkg-deb -f "$deb" "$1" | tr ',|' '\n\n' | sed 's/^ *//; s/[ (].*//' | grep -v '^$' || true; }
depends="$(names Depends)"
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6multimedia6 libqt6svg6 \
  libuchardet0 libc6 libstdc++6; do
  grep -qxF "$needed" <<<"$depends" || fault "Depends lacks $needed: $(dpkg-deb -f "$deb" Depends)"
done
grep -qxF gnugo <<<"$(names Recommends)" || fault "does not recommend gnugo"
[[ "$(dpkg-deb -f "$deb" Package)" == weiqi ]] || fault "is not the package weiqi"
[[ "$(dpkg-deb -f "$deb" Architecture)" == amd64 ]] || fault "is not for amd64"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp"
if [[ -f "$tmp/usr/share/metainfo/org.weiqi.Weiqi.metainfo.xml" ]]; then
  appstreamcli validate --no-net "$tmp/usr/share/metainfo/org.weiqi.Weiqi.metainfo.xml" >/dev/null ||
    fault "its metainfo does not validate"
fi
exit "$faults"
