#!/usr/bin/env bash
# The real program on a virtual screen, pasted into from the X selections: Ctrl+V, Shift+Insert and a
# middle click in the argument box while the clipboard is another program's, emptied by the text guards
# or owned by nobody. The program goes on running each time; with the guards on the clipboard is left
# empty and another program's mouse selection is left to it.
# Usage: paste-guards.sh IZPIT IZPIT_CFG SHIPPED_DESCRIPTION WORK_FOLDER
set -uo pipefail
izpit=$1 cfg=$2 description=$3 work=$4
e2e_tools=xclip
here=$(cd "$(dirname "$0")" && pwd)
. "$here/drive.sh"

# Inside the namespace: start the program with a configuration of extra lines and click into the
# argument box (the large box right of the middle of the window); alive: the program still runs.
paste=$helpers'
start() {
  { cat "$description"; printf "%b" "$1"; } > regime.txt && "$cfg" write regime.txt TEST/QV_TAKE3.CFG || exit 1
  "$izpit" & app=$!
  main=$(window "Версия" $app) || { kill -9 $app; echo "no main window"; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$main")"
  xdotool mousemove $((X + WIDTH * 5 / 8)) $((Y + HEIGHT * 2 / 3)) click 1
  sleep 0.3
}
alive() { sleep 1; program_running $app && return 0; wait $app; echo "the program ended with status $?"; return 1; }
stop() { kill -9 $app; wait $app 2>/dev/null; return 0; }
'

check "Ctrl+V with another program's clipboard: the program goes on, the clipboard is left empty" run_on fixed "$paste
  start ''
  printf 'чужд текст' | xclip -selection clipboard
  xdotool key ctrl+v && alive || exit 1
  text=\$(xclip -o -selection clipboard 2>/dev/null); stop
  [ -z \"\$text\" ] || { echo \"the clipboard holds: \$text\"; exit 1; }"

check "Shift+Insert and a middle click with nothing to paste, copying allowed: the program goes on" run_on fixed "$paste
  start 'setting.13 = 1\n'
  xdotool key shift+Insert && alive || exit 1
  xdotool click 2 && alive || exit 1
  stop"

check "a middle click with another program's mouse selection: the program goes on, the selection stays" run_on fixed "$paste
  start ''
  printf 'чужд избор' | xclip -selection primary
  xdotool click 2 && alive || exit 1
  text=\$(xclip -o -selection primary 2>/dev/null); stop
  [ \"\$text\" = 'чужд избор' ] || { echo \"the mouse selection holds: \$text\"; exit 1; }"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
