#!/usr/bin/env bash
# The real program on a virtual screen with the real X selections and accessibility bus: a selection
# made in a text box never reaches the mouse selection while the text guards hold, and does when
# setting 13 allows copying; a screen reader finds every control by its Bulgarian name, registers and
# moves on by keys, and hears the new question. Usage: window-on-screen.sh IZPIT IZPIT_CFG SHIPPED_DESCRIPTION WORK_FOLDER
set -uo pipefail
izpit=$1 cfg=$2 description=$3 work=$4
skip() { echo "SKIPPED: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root for mount namespaces"
for tool in Xvfb openbox xdotool xclip xprop unshare mount dbus-run-session /usr/libexec/at-spi-bus-launcher; do command -v "$tool" >/dev/null || skip "needs $tool"; done

/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "needs python3-pyatspi"

here=$(cd "$(dirname "$0")" && pwd)
. "$here/drive.sh"

# Inside the namespace: start the program with a configuration of extra lines, select the question
# text with a triple click, then print what a middle click elsewhere would paste.
selection='
start() {
  { cat "$description"; printf "%b" "$1"; } > regime.txt && "$cfg" write regime.txt TEST/QV_TAKE3.CFG || exit 1
  "$izpit" & app=$!
  main=$(find_window "Версия" $app) || { kill -9 $app; echo "no main window"; exit 1; }
  sleep 1
}
select_question() {
  eval "$(xdotool getwindowgeometry --shell "$main")"
  # The first line of the question box, below the caption and the menu bar, right of the time bar.
  xdotool mousemove $((X + WIDTH / 4)) $((Y + 55)) click --repeat 3 --delay 100 1
  sleep 0.5
}
primary() { xclip -o -selection primary -t UTF8_STRING 2>/dev/null; }
stop() { kill -9 $app; wait $app 2>/dev/null; }
'

check "a triple click on the question leaves the mouse selection empty" run_on fixed "$selection
  start ''
  select_question
  text=\$(primary); stop
  [ -z \"\$text\" ] || { echo \"the selection holds: \$text\"; exit 1; }"

check "with copying allowed the mouse selection holds the question" run_on fixed "$selection
  start 'setting.13 = 1\n'
  select_question
  text=\$(primary); stop
  case \"\$text\" in *'Тук се изписва текстът на задавания въпрос'*) exit 0 ;; esac
  echo \"the selection holds: \$text\"; exit 1"

check "the window carries the program's icon at its four sizes" run_on fixed "$selection
  start ''
  sizes=\$(xprop -id \$main -notype _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -t'(' -k2n | tr '\\n' ' '); stop
  [ \"\$sizes\" = 'Icon (16 x 16) Icon (32 x 32) Icon (64 x 64) Icon (128 x 128) ' ] || { echo \"the icons: \$sizes\"; exit 1; }"

check "a screen reader reads the window, registers and moves on by keys" run_on fixed "
  \"\$cfg\" write \"\$description\" TEST/QV_TAKE3.CFG || exit 1
  folder=\$PWD
  cd / && dbus-run-session -- '$here/screen-reader-run.sh' \"\$izpit\" \"\$folder\""

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
