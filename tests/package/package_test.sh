#!/usr/bin/env bash
# The Debian package built from this build (CPack, as scripts/package.sh does from a release
# build) holds exactly its files and asks for its libraries (scripts/check-package.sh); and
# the check refuses copies of it that lack a file, hold one too many or ask for no Qt.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR. Everything is written in a temporary folder.
set -euo pipefail
build="$1"
source="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps appstreamcli; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh installs it" >&2; exit 1; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; exit 1; }
deb="$(ls "$tmp"/out/weiqi_*_amd64.deb)"
bash "$source/scripts/check-package.sh" "$deb"

# Copies of the package with one fault each, rebuilt from its unpacked tree.
dpkg-deb -R "$deb" "$tmp/tree"
refused() {  # NAME, then what the check must say
  local copy="$tmp/$1.deb"
  dpkg-deb --root-owner-group -b "$tmp/$1" "$copy" >/dev/null
  if bash "$source/scripts/check-package.sh" "$copy" 2>"$tmp/$1.err"; then
    echo "the check passed a package that $1" >&2
    exit 1
  fi
  grep -qF "$2" "$tmp/$1.err" || { echo "$1: the check did not say \"$2\":" >&2; cat "$tmp/$1.err" >&2; exit 1; }
}
cp -a "$tmp/tree" "$tmp/lacks-the-engine"
rm "$tmp/lacks-the-engine/usr/lib/weiqi/libstoneai1.so"
refused lacks-the-engine "lacks or differs: ./usr/lib/weiqi/libstoneai1.so"
cp -a "$tmp/tree" "$tmp/holds-a-stray-file"
touch "$tmp/holds-a-stray-file/usr/lib/weiqi/stray.txt"
refused holds-a-stray-file "holds what it should not: ./usr/lib/weiqi/stray.txt"
cp -a "$tmp/tree" "$tmp/asks-for-no-qt"
sed -i '/^Depends:/s/libqt6widgets6[^,]*, //' "$tmp/asks-for-no-qt/DEBIAN/control"
refused asks-for-no-qt "Depends lacks libqt6widgets6"
cp -a "$tmp/tree" "$tmp/a-tool-not-executable"
chmod 644 "$tmp/a-tool-not-executable/usr/lib/weiqi/weiqi-tool"
refused a-tool-not-executable "lacks or differs: ./usr/lib/weiqi/weiqi-tool 755"
echo "package $(basename "$deb"): its files and dependencies hold; four faulty copies refused"
