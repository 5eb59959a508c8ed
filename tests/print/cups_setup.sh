#!/bin/sh
# A private CUPS scheduler for the print tests, so they leave the machine's own scheduler and
# its default printer alone:
#   cups_setup.sh start DIR OWNER   configuration, spool, logs and socket under DIR (which
#                                   exists); a cups-pdf queue named PDF as its default. The
#                                   scheduler stops by itself once process OWNER has ended.
#                                   Prints the socket, then the folder where cups-pdf puts
#                                   the calling user's files.
#   cups_setup.sh stop DIR          stops the scheduler started there.
# Exit status: 0 done, 77 this machine cannot do it (not root, packages missing), other
# values a real failure.
set -u

dir=${2:-}
skip() { echo "$1" >&2; exit 77; }
fail() { echo "$1" >&2; [ -f "$dir/log/error_log" ] && tail -n 20 "$dir/log/error_log" >&2; exit 1; }

[ $# -ge 2 ] || fail "usage: $0 start DIR OWNER | stop DIR"
action=$1
dir=$2
sock=$dir/cups.sock

if [ "$action" = stop ]; then
  [ -f "$dir/cupsd.pid" ] || exit 0
  pid=$(cat "$dir/cupsd.pid")
  kill "$pid" 2>/dev/null || exit 0
  tries=0
  while kill -0 "$pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { kill -9 "$pid" 2>/dev/null; break; }
    sleep 0.05
  done
  rm -f "$dir/cupsd.pid"
  exit 0
fi

[ "$action" = start ] && [ $# -ge 3 ] || fail "usage: $0 start DIR OWNER | stop DIR"
owner=$3
[ "$(id -u)" = 0 ] || skip "needs root to run a CUPS scheduler"
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpstat /usr/lib/cups/backend/cups-pdf; do
  [ -x "$tool" ] || skip "missing $tool (packages cups, printer-driver-cups-pdf)"
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "missing $ppd (package printer-driver-cups-pdf)"
[ -d "$dir" ] || fail "no folder $dir"

# Filters run as lp: they must reach the spooled files and a temporary folder.
chmod 0755 "$dir"
mkdir -p "$dir/ppd" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/tmp" || fail "cannot fill $dir"
chgrp lp "$dir/spool" "$dir/cache" 2>/dev/null
chmod 0710 "$dir/spool"
chmod 0770 "$dir/cache"
chmod 1777 "$dir/tmp"

cat >"$dir/cups-files.conf" <<EOF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/printcap
SystemGroup root
PeerCred on
User lp
Group lp
EOF
# Only its own socket: no network port, no announcing, nobody else's printers.
cat >"$dir/cupsd.conf" <<EOF
LogLevel warn
Listen $sock
Browsing No
BrowseLocalProtocols none
DefaultShared No
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF

/usr/sbin/cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" </dev/null >/dev/null 2>&1 &
cupsd=$!
echo "$cupsd" >"$dir/cupsd.pid"
# A test that crashes never says stop: the scheduler follows its owner.
(
  while kill -0 "$owner" 2>/dev/null && kill -0 "$cupsd" 2>/dev/null; do sleep 1; done
  kill "$cupsd" 2>/dev/null
) </dev/null >/dev/null 2>&1 &

export CUPS_SERVER="$sock"
# lpstat -r succeeds either way; only its answer tells.
tries=0
until lpstat -r 2>/dev/null | grep -q 'is running'; do
  tries=$((tries + 1))
  kill -0 "$cupsd" 2>/dev/null && [ "$tries" -le 200 ] || fail "the private CUPS scheduler did not come up"
  sleep 0.05
done

lpadmin -p PDF -v cups-pdf:/ -E -P "$ppd" 2>/dev/null || fail "lpadmin could not add the PDF queue"
lpadmin -d PDF || fail "lpadmin could not make PDF the default"

# cups-pdf reads its own configuration, which names the folder as "Out <path>", where
# ${HOME} is the job owner's home.
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
[ -n "$out" ] || out='/var/spool/cups-pdf/${USER}'
home=$(getent passwd "$(id -un)" | cut -d: -f6)
user=$(id -un)
out=$(printf '%s\n' "$out" | sed -e "s|\${HOME}|$home|g" -e "s|\${USER}|$user|g")
mkdir -p "$out"
echo "$sock"
echo "$out"
