#!/usr/bin/env bash
# Installs the package in a clean Debian 12 root, as root: bash scripts/check-debian-install.sh
# DEB [ROOT]. Without ROOT, debootstrap makes a minimal bookworm root in a temporary folder
# (from deb.debian.org) and removes it at the end. Then `apt install ./weiqi_*.deb` there, with
# nothing but what the package asks for, and the program started on Xvfb for five seconds:
# still running then, it started. weiqi-tool answers --version and --help, and the installed
# files are listed.
set -euo pipefail
deb="$(cd "$(dirname "${1:?usage: check-debian-install.sh DEB [ROOT]}")" && pwd)/$(basename "$1")"
root="${2:-}"
made=""
if [[ -z "$root" ]]; then
  root="$(mktemp -d /tmp/weiqi-debroot.XXXXXX)"
  made="$root"
  debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >/dev/null
fi
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  [[ -n "$made" ]] && rm -rf "$made"
  return 0
}
trap cleanup EXIT
for d in proc sys dev; do
  mount --bind "/$d" "$root/$d"
  mounted+=("$root/$d")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
  DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }
in_root apt-get update -q >/dev/null
in_root apt-get install -y -q "/tmp/$(basename "$deb")"
echo "== installed files"
in_root dpkg -L weiqi
echo "== dependencies"
in_root dpkg-query -W -f='Depends: ${Depends}\nRecommends: ${Recommends}\n' weiqi
echo "== weiqi-tool"
in_root weiqi-tool --version
in_root weiqi-tool --help | head -n 3
echo "== weiqi on Xvfb"
in_root apt-get install -y -q --no-install-recommends xvfb xauth >/dev/null
answer="$(in_root sh -c 'export HOME=$(mktemp -d); xvfb-run -a -s "-screen 0 1366x768x24" \
  sh -c "weiqi & pid=\$!; sleep 5; if kill -0 \$pid 2>/dev/null; then kill \$pid; wait \$pid; echo running; fi"')"
if [[ "$answer" == *running* ]]; then
  echo "weiqi started and was still running after 5 seconds"
else
  echo "weiqi did not keep running for 5 seconds" >&2
  exit 1
fi
