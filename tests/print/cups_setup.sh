#!/bin/sh
# Makes a cups-pdf queue named PDF the default printer, starting the CUPS scheduler when it
# is not running (containers and CI have no service manager). Prints the folder where
# cups-pdf puts the files of jobs submitted by the calling user on its last line.
# Exit status: 0 ready, 77 this machine cannot do it (not root, packages missing), other
# values a real failure.
set -u

skip() { echo "$1" >&2; exit 77; }
fail() { echo "$1" >&2; exit 1; }

[ "$(id -u)" = 0 ] || skip "needs root to administer CUPS"
for tool in /usr/sbin/cupsd /usr/sbin/lpadmin /usr/bin/lpoptions /usr/bin/lpstat \
    /usr/lib/cups/backend/cups-pdf; do
  [ -x "$tool" ] || skip "missing $tool (packages cups, printer-driver-cups-pdf)"
done
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "missing $ppd (package printer-driver-cups-pdf)"

# lpstat -r succeeds either way; only its answer tells.
running() { lpstat -r 2>/dev/null | grep -q 'is running'; }

if ! running; then
  mkdir -p /run/cups
  /usr/sbin/cupsd || fail "cupsd did not start"
  tries=0
  until running; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || fail "the CUPS scheduler did not come up"
    sleep 0.1
  done
fi

if ! lpstat -p PDF >/dev/null 2>&1; then
  # The driver by its model name, or by its file where the name is not listed.
  lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
    lpadmin -p PDF -v cups-pdf:/ -E -P "$ppd" || fail "lpadmin could not add the PDF queue"
fi
cupsenable PDF 2>/dev/null
cupsaccept PDF 2>/dev/null
lpoptions -d PDF >/dev/null || fail "lpoptions could not make PDF the default"
lpadmin -d PDF 2>/dev/null

# cups-pdf.conf names the folder as "Out <path>", where ${HOME} is the job owner's home.
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\{1,\}//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
[ -n "$out" ] || out='/var/spool/cups-pdf/${USER}'
home=$(getent passwd "$(id -un)" | cut -d: -f6)
user=$(id -un)
out=$(printf '%s\n' "$out" | sed -e "s|\${HOME}|$home|g" -e "s|\${USER}|$user|g")
mkdir -p "$out"
echo "$out"
