#!/usr/bin/env bash
# A private print server for the tests: a CUPS daemon of its own on a socket in a folder of the
# build, with one PDF queue whose files land in that folder, so printing can be tested for real
# without touching the machine's own printers.
#
#   scripts/test-printer.sh start FOLDER   starts it and writes FOLDER/env (lines to source)
#   scripts/test-printer.sh stop FOLDER    stops it
#
# The PDF backend insists on running as root, so the daemon does (through sudo when the caller is
# not root). Its queue and the backend's settings file are named after the folder, so several
# builds on one machine each have their own.
set -euo pipefail
action="${1:-}"
folder="${2:-}"
if [ -z "$action" ] || [ -z "$folder" ]; then
  echo "usage: $0 start|stop FOLDER" >&2
  exit 2
fi
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"
name="vendro-$(printf '%s' "$folder" | sha256sum | cut -c1-10)"
backend_conf="/etc/cups/cups-pdf-$name.conf"

stop() {
  if [ -f "$folder/cupsd.pid" ]; then
    $sudo_cmd kill "$(cat "$folder/cupsd.pid")" 2>/dev/null || true
    rm -f "$folder/cupsd.pid"
  fi
  $sudo_cmd rm -f "$backend_conf"
}

case "$action" in
  stop)
    stop
    exit 0
    ;;
  start) ;;
  *)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac

stop
rm -rf "$folder/root" "$folder/out"
mkdir -p "$folder/root/spool/tmp" "$folder/root/cache" "$folder/root/state" "$folder/root/log" "$folder/root/ppd" "$folder/out"
chmod 0755 "$folder" "$folder/root"
chmod 1777 "$folder/out"
socket="$folder/root/cups.sock"
# A local socket's path has room for about a hundred characters.
if [ "${#socket}" -gt 100 ]; then
  socket_dir="$(mktemp -d /tmp/vendro-cups.XXXXXX)"
  chmod 0755 "$socket_dir"
  socket="$socket_dir/cups.sock"
fi

cat >"$folder/root/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF
cat >"$folder/root/cups-files.conf" <<EOF
ServerRoot $folder/root
RequestRoot $folder/root/spool
TempDir $folder/root/spool/tmp
CacheDir $folder/root/cache
StateDir $folder/root/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $folder/root/log/error_log
AccessLog $folder/root/log/access_log
PageLog $folder/root/log/page_log
FileDevice No
Sandboxing Relaxed
EOF
$sudo_cmd tee "$backend_conf" >/dev/null <<EOF
Out $folder/out
AnonDirName $folder/out
UserPrefix
Label 1
Log $folder/root/log
LogType 1
Grp root
AnonUMask 0000
UserUMask 0000
EOF

$sudo_cmd /usr/sbin/cupsd -f -c "$folder/root/cupsd.conf" -s "$folder/root/cups-files.conf" &
echo $! >"$folder/cupsd.pid"
for _ in $(seq 1 100); do
  [ -S "$socket" ] && break
  sleep 0.1
done
if [ ! -S "$socket" ]; then
  echo "test-printer: the print server did not start (see $folder/root/log)" >&2
  stop
  exit 1
fi
$sudo_cmd chmod 0777 "$socket"
# A PDF file knows no copies of its own, so the print system makes every copy itself, collated or
# not, as for a printer without a copies feature.
sed 's/^\*PCFileName:.*/&\n*cupsManualCopies: True/' /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$folder/root/queue.ppd"
CUPS_SERVER="$socket" $sudo_cmd /usr/sbin/lpadmin -h "$socket" -p "$name" -E -v "cups-pdf:/$name" \
  -P "$folder/root/queue.ppd" 2>/dev/null
CUPS_SERVER="$socket" $sudo_cmd /usr/sbin/cupsaccept -h "$socket" "$name"
CUPS_SERVER="$socket" $sudo_cmd /usr/sbin/cupsenable -h "$socket" "$name"
cat >"$folder/env" <<EOF
export CUPS_SERVER="$socket"
export VENDRO_TEST_PRINTER="$name"
export VENDRO_TEST_PRINTER_OUT="$folder/out"
EOF
