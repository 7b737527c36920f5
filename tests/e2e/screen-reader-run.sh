#!/usr/bin/env bash
# Inside a private session bus: the accessibility bus, the program with its accessibility bridge on,
# and the screen reader's reads and keys of atspi-tree.py. The buses run outside the program's
# drive, which is left free to unmount. Usage: screen-reader-run.sh IZPIT DRIVE_FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/xvfb-lib.sh"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
wait_for_accessibility_bus $bus || exit 1
(cd "$2" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$1") &
app=$!
find_window "Версия" $app >/dev/null || { kill -9 $app $bus; echo "no main window"; exit 1; }
sleep 1
status=0
for step in names register next; do
  /usr/bin/python3 "$here/atspi-tree.py" "$step" || { status=1; break; }
done
kill -9 $app 2>/dev/null; wait $app 2>/dev/null
kill $bus 2>/dev/null
exit $status
