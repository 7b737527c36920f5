#!/usr/bin/env bash
# A teacher makes a test in the teacher's window alone, by keys and clicks, in a window of 1024 x 768:
# the test's fields, five questions of four answers (a test has at least five), saved through the
# window's file dialog, put on a stick from the page „Към учениците“. izpit-pack check accepts the saved
# source; a paste of an emptied clipboard leaves the window open; the stick's program runs as a pupil
# runs it on a drive of its own and writes its results file. Then the window is read through the
# accessibility bus: every page and control has a Bulgarian name.
# Usage: teacher-window.sh IZPIT_TEACHER IZPIT IZPIT_PACK IZPIT_CFG WORK_FOLDER [SCREENSHOT_FOLDER]
set -uo pipefail
teacher_program=$1 izpit=$2 pack=$3 cfg=$4 work=$5 shots=${6:-}
# The window finds the pupil's program on the search path, as it finds it beside itself when installed.
PATH=$(dirname "$izpit"):$PATH
description= e2e_tools="import dbus-run-session /usr/libexec/at-spi-bus-launcher"
here=$(cd "$(dirname "$0")" && pwd)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIPPED: needs python3-pyatspi"; exit 77; }
. "$here/drive.sh"

made=$(mktemp -d "$work/teacher-window-XXXXXX")
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
# Latin letters: xdotool may drop the first of a run of letters it has to map to keys first.
type_text() { xdotool type --delay 40 "$1"; sleep 0.2; }

# The window at the top left in 1024 x 768, so that the places below are the same on every run.
start_window() {
  "$teacher_program" "$@" & app=$!
  win=$(find_window "^Изпит — учител" $app) || { echo "no teacher's window"; return 1; }
  xdotool windowmove --sync "$win" 0 0 windowsize --sync "$win" 1024 768
  xdotool windowactivate --sync "$win" 2>/dev/null
  sleep 1
}
stop_window() { kill "$app" 2>/dev/null; wait "$app" 2>/dev/null; }

make_test() {
  start_window || return 1
  # The page „Тест“ opens with the title in focus.
  type_text "Test po fizika"; keys Tab Tab
  type_text "Ivan Ivanov"; keys Tab
  type_text "FIZ_7"
  shot teacher-test-page
  # To the page „Въпроси“: its editor takes the focus on the text of the question.
  keys ctrl+Tab
  for q in 1 2 3 4 5; do
    if [ $q -gt 1 ]; then keys alt+Cyrillic_de; fi # „Добави“; the new question's text takes the focus
    type_text "Question $q?"; keys Tab Tab
    for a in 1 2 3 4; do
      type_text "answer $q.$a"; keys Tab
      if [ $a = 1 ]; then keys space; fi # answer 1 is the correct one
      keys Tab
    done
  done
  sleep 0.5
  shot teacher-questions-page
  # Saved through the File menu's dialog: the file's name typed, Enter.
  keys ctrl+s
  dialog=$(find_window "Записване на теста" $app)
  [ -n "$dialog" ] || { shot teacher-no-dialog; echo "no save dialog"; stop_window; return 1; }
  sleep 0.5
  type_text "$made/test.yaml"; keys Return
  sleep 1
  [ -s "$made/test.yaml" ] || { shot teacher-not-saved; echo "not saved"; stop_window; return 1; }
  # Saved: the title no longer marks changes.
  title=$(window_name "$win")
  case "$title" in *'*'*) echo "still marked as changed: $title"; stop_window; return 1 ;; esac
  # Put on a "stick" (a folder here) from the page „Към учениците“ (Ctrl+5), with the regime of „Режим“.
  mkdir -p "$made/stick"
  # Its field „Стик или папка“ by its letter (Alt+С), then Tab on to „Запиши за учениците“.
  keys ctrl+5
  keys alt+Cyrillic_es
  type_text "$made/stick"
  keys Tab Tab Tab Tab Tab Tab space
  for _ in $(seq 1 60); do [ -s "$made/stick/TEST/FIZ_7.CFG" ] && [ -s "$made/stick/FIZ_7.izpit" ] && break; sleep 0.5; done
  sleep 0.5
  shot teacher-distribution-page
  stop_window
  [ -s "$made/stick/FIZ_7.izpit" ] || { ls -R "$made/stick"; echo "the page did not write the test file"; return 1; }
  "$pack" check "$made" || return 1
  grep -q 'Question 5?' "$made/test.yaml"
}

check "a test made in the window by keys is saved, izpit-pack accepts it, the window puts it on a stick" make_test

# A paste of nothing: on X an emptied clipboard (its last owner gone) holds no format at all, which the
# toolkit's own insertion into a multi-line box cannot take. The window stays, the test as it was.
paste_nothing() {
  [ -s "$made/test.yaml" ] || return 1
  start_window "$made/test.yaml" || return 1
  echo x | xclip -quiet -selection clipboard >/dev/null 2>&1 & owner=$!
  sleep 0.5; kill "$owner"; wait "$owner" 2>/dev/null
  keys Tab Tab Tab Tab Tab # from the title to „Общи положения“
  keys shift+Insert
  keys ctrl+v
  sleep 0.5
  shot teacher-paste-nothing
  kill -0 "$app" 2>/dev/null || { wait "$app"; echo "the window ended with status $? on a paste of nothing"; return 1; }
  stop_window
  grep -q 'Question 5?' "$made/test.yaml"
}

check "a paste of an emptied clipboard into the window's boxes leaves the window open" paste_nothing

# The stick as the pupil's computer gets it: the test file FIZ_7.izpit, opened by the installed program,
# and TEST/FIZ_7.CFG in the root of a fixed disk. The shipped regime asks for the name, the number and
# the class and shuffles the answers.
run_stick() {
  [ -s "$made/stick/FIZ_7.izpit" ] || return 1
  run_on fixed "cp '$made/stick/TEST/FIZ_7.CFG' TEST/ && cp '$made/stick/FIZ_7.izpit' ./FIZ_7.izpit
  window() { find_window \"\$1\" \"\${app:-}\"; }
  boxes() { local box; sleep 0.4; while box=\$(windows_named '^Квизор\$' | head -n 1) && [ -n \"\$box\" ]; do
    xdotool windowactivate --sync \"\$box\" 2>/dev/null; sleep 0.2; xdotool key Return; sleep 0.5; done; }
  click() { xdotool mousemove \"\$1\" \"\$2\" click 1; }
  \"\$izpit\" ./FIZ_7.izpit & app=\$!
  [ -n \"\$(window '^Test po fizika Версия 1.36\$')\" ] || { kill -9 \$app; echo 'no window with the title of the test'; exit 1; }
  boxes
  # The name, then Tab to the number and the class in the window's reading order, then „Въведи“.
  click 624 898; sleep 0.8; xdotool type --delay 40 'Petar Petrov Ivanov'; sleep 0.5
  xdotool key Tab; sleep 0.3; xdotool key Down Down Down; sleep 0.3; xdotool key Tab; sleep 0.3; xdotool key Down; sleep 0.3
  click 1136 898; boxes
  [ -n \"\$(window '^Test po fizika\$')\" ] || { kill -9 \$app; echo 'not registered'; exit 1; }
  for q in 1 2 3 4 5; do click 108 249; boxes; click 515 844; boxes; done
  click 29 28; sleep 0.5
  box=\$(window '^Квизор\$'); xdotool windowactivate --sync \"\$box\" 2>/dev/null; sleep 0.3; xdotool key Tab; sleep 0.2; xdotool key space
  boxes
  for i in \$(seq 1 50); do kill -0 \$app 2>/dev/null || break; sleep 0.2; done
  kill -9 \$app 2>/dev/null
  results=\$(iconv -f cp1251 -t utf-8 TEST/FIZ_701.CSV) || { ls TEST; exit 1; }
  echo \"\$results\" | head -n 2
  for q in 1 2 3 4 5; do
    echo \"\$results\" | grep -q \"^FIZ_7,.*,Petar Petrov Ivanov, \$q,\" || { echo \"no row of question \$q\"; exit 1; }
  done"
}

check "the stick the window wrote runs as a pupil runs it and writes its results file" run_stick

read_tree() {
  [ -s "$made/test.yaml" ] || return 1
  dbus-run-session -- bash -c "
    . '$xvfb_lib'
    /usr/libexec/at-spi-bus-launcher --launch-immediately & bus=\$!
    wait_for_accessibility_bus \$bus || exit 1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 '$teacher_program' '$made/test.yaml' & app=\$!
    win=\$(find_window '^Изпит — учител' \$app) || { kill \$app \$bus; echo 'no window'; exit 1; }
    xdotool windowmove --sync \$win 0 0 windowsize --sync \$win 1024 768; sleep 1
    /usr/bin/python3 '$here/teacher-atspi.py' '$shots'; status=\$?
    kill \$app \$bus 2>/dev/null; wait \$app 2>/dev/null
    exit \$status"
}

check "every page and control of the window has a Bulgarian name on the accessibility bus" read_tree

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
