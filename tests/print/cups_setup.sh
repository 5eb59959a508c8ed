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
# Marks a folder of cups-pdf's that these tests made, for whichever test stops last.
mark=.made-by-weiqi-print-tests
skip() { echo "$1" >&2; exit 77; }
fail() { echo "$1" >&2; [ -f "$dir/log/error_log" ] && tail -n 20 "$dir/log/error_log" >&2; exit 1; }

[ $# -ge 2 ] || fail "usage: $0 start DIR OWNER | stop DIR"
action=$1
dir=$2
sock=$dir/cups.sock

if [ "$action" = stop ]; then
  # The folders made for cups-pdf's files go again once nothing but the mark is left in them:
  # not while another test still uses them (it leaves a mark of its own meanwhile), nor while
  # the files of a failed test are there.
  if [ -f "$dir/made" ]; then
    out=$(head -n 1 "$dir/made")
    rm -f "$out/$mark.$(basename "$dir")"
    if [ -f "$out/$mark" ] && [ -z "$(ls -A "$out" | grep -vxF "$mark")" ]; then
      rm -f "$out/$mark"
      while IFS= read -r made; do rmdir "$made" 2>/dev/null || break; done <"$dir/made"
    fi
    rm -f "$dir/made"
  fi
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

# Root's own clients (lpadmin) reach a scheduler that checks the socket peer's credentials
# only with "PeerCred on"; a cupsd from before Debian 12's security update that brought the
# directive rejects the whole file for it, and does not need it. Its own test tells which.
cp "$dir/cups-files.conf" "$dir/cups-files-peercred.conf"
echo "PeerCred on" >>"$dir/cups-files-peercred.conf"
if /usr/sbin/cupsd -t -c "$dir/cupsd.conf" -s "$dir/cups-files-peercred.conf" >/dev/null 2>&1; then
  mv "$dir/cups-files-peercred.conf" "$dir/cups-files.conf"
else
  rm -f "$dir/cups-files-peercred.conf"
fi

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
# cups-pdf writes into the job owner's home from its passwd entry, whatever $HOME says: the
# folders made here for it, deepest first, are removed again by stop. One the tests made and
# marked, perhaps while another test ran, counts as made here too.
made=$out
: >"$dir/made"
while [ ! -e "$made" ]; do
  echo "$made" >>"$dir/made"
  made=$(dirname "$made")
done
mkdir -p "$out"
if [ -s "$dir/made" ]; then
  cp "$dir/made" "$out/$mark"
elif [ -f "$out/$mark" ]; then
  cp "$out/$mark" "$dir/made"
fi
[ -s "$dir/made" ] && touch "$out/$mark.$(basename "$dir")"
echo "$sock"
echo "$out"
