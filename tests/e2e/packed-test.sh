#!/usr/bin/env bash
# A teacher's test packed without a compiler, run as a pupil runs it: the example source packed onto
# the real program, started under a virtual screen on a drive of its own, registered, answered, left;
# the results file checked. A packed program whose payload was cut short refuses in a box and ends; one
# with a damaged picture opens and refuses when the pupil registers.
# Usage: packed-test.sh IZPIT IZPIT_PACK IZPIT_CFG WORK_FOLDER [SCREENSHOT_FOLDER]
set -uo pipefail
izpit=$1 pack=$2 cfg=$3 work=$4 shots=${5:-}
description= e2e_tools=import
. "$(dirname "$0")/drive.sh"

# The teacher's side: the example, the program of the test, its configuration (questions and answers in
# the order of the source, so that the run is the same every time; an incomplete registration is accepted).
teacher=$(mktemp -d "$work/teacher-XXXXXX")
"$pack" new "$teacher/src" >/dev/null &&
  "$pack" build "$teacher/src" -o "$teacher/MOY_TEST" --program "$izpit" >/dev/null &&
  "$pack" build "$teacher/src" -o "$teacher/MOY_TEST.izpit" >/dev/null &&
  "$cfg" new MOY_TEST | sed 's/^setting\.\(1\|2\|19\) = 1 /setting.\1 = 0 /' > "$teacher/MOY_TEST.txt" &&
  "$cfg" write "$teacher/MOY_TEST.txt" "$teacher/MOY_TEST.CFG" || { echo "FAILED: packing the example"; exit 1; }
packed_size=$(stat -c %s "$teacher/MOY_TEST")
head -c $((packed_size - 20)) "$teacher/MOY_TEST" > "$teacher/CUT_TEST"
chmod +x "$teacher/CUT_TEST"
# Twelve bytes of the last picture (just before the trailer of 56 bytes) changed.
cp "$teacher/MOY_TEST" "$teacher/DAMAGED_TEST"
printf 'IZPITDAMAGED' | dd of="$teacher/DAMAGED_TEST" bs=1 seek=$((packed_size - 56 - 20)) conv=notrunc 2>/dev/null

# packed_run SCRIPT: runs SCRIPT on a fixed disk of its own that holds the test's configuration.
packed_run() {
  run_on fixed "cp '$teacher/MOY_TEST.CFG' TEST/; teacher='$teacher' shots='$shots'
    $1"
}

helpers='
window() { find_window "$1" "${2:-}"; }
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
ended() { for i in $(seq 1 50); do kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }; sleep 0.2; done; kill -9 "$1"; wait "$1" 2>/dev/null; return 255; }
# Answers every box the program shows (OK or its default Yes) until none is left.
boxes() { local box; sleep 0.4; while box=$(windows_named "^Квизор\$" | head -n 1) && [ -n "$box" ]; do
  xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.2; xdotool key Return; sleep 0.5; done; }
# Answers "Да" to the box of a question: the focus moves from the default "Не" to "Да", which is pressed.
yes() { local box; box=$(window "^Квизор\$" "${app:-}"); [ -n "$box" ] || return 1
  xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.3; xdotool key Tab; sleep 0.2; xdotool key space; }
# Places on the maximised window of a 1280 x 1024 screen.
click() { xdotool mousemove "$1" "$2" click 1; }
'

check "the packed program shows its title, runs the test and writes the results" packed_run "$helpers
  cp \"\$teacher/MOY_TEST\" ./MOY_TEST
  ./MOY_TEST & app=\$!
  main=\$(window '^Тест: Слънчевата система Версия 1.36\$' \$app)
  [ -n \"\$main\" ] || { kill -9 \$app; echo 'no window with the title of the test'; exit 1; }
  boxes
  sleep 0.5; shot packed-start
  # Latin letters: xdotool may drop the first of a run of letters it has to map to keys first.
  click 624 898; sleep 0.8; xdotool type --delay 40 'Ivan Petrov'; sleep 1
  click 1136 898; boxes
  # Registered: the caption turns to the subject of the test.
  [ -n \"\$(window '^Слънчевата система - планети и движение' \$app)\" ] || { shot failed-registration; kill -9 \$app; echo 'not registered'; exit 1; }
  for q in 1 2 3 4 5; do
    click 108 249; boxes
    [ \$q = 1 ] && shot packed-question
    click 515 844; boxes
  done
  click 29 28; yes; boxes
  ended \$app || { echo 'the program did not end'; exit 1; }
  [ ! -e TEST/MOY_TEST.0AS ] || { echo 'marker left after the exit'; exit 1; }
  results=\$(iconv -f cp1251 -t utf-8 TEST/MOY_TEST01.CSV) || { ls TEST; exit 1; }
  echo \"\$results\" | head -n 3
  echo \"\$results\" | grep -q 'Ivan Petrov' || { echo 'no pupil name in the results'; exit 1; }
  for q in 1 2 3 4 5; do
    echo \"\$results\" | grep -q \"^MOY_TEST,.*,Ivan Petrov, \$q,\" || { echo \"no row of question \$q\"; exit 1; }
  done
  # The first answer of each question, in the order of the source: only question 1 has it right.
  echo \"\$results\" | grep -q \",Ivan Petrov, 1,1000 *, 1_1000\" || { echo 'question 1 not scored right'; exit 1; }"

check "a test file opened by the program: its title, on the drive of the file's folder" packed_run "$helpers
  cp \"\$teacher/MOY_TEST.izpit\" ./MOY_TEST.izpit
  here=\$PWD
  # Started from another folder, as a file manager starts it: the drive is the test file's.
  (cd / && exec \"\$izpit\" \"\$here/MOY_TEST.izpit\") & app=\$!
  main=\$(window '^Тест: Слънчевата система Версия 1.36\$' \$app)
  [ -n \"\$main\" ] || { shot izpit-file-failed; kill -9 \$app; echo 'no window with the title of the test'; exit 1; }
  boxes
  sleep 0.5; shot izpit-file-start
  [ -e TEST/MOY_TEST.0AS ] || { kill -9 \$app; echo 'no marker beside the configuration'; exit 1; }
  kill -9 \$app; wait \$app 2>/dev/null
  [ \"\$(\"\$izpit\" --version \"\$here/MOY_TEST.izpit\" | grep -c '^Test MOY_TEST: Тест: Слънчевата система\$\\|^Configuration version: 1.36\$')\" = 2 ]"

check "a payload cut short: a refusal box, the program ends, no marker" packed_run "$helpers
  cp \"\$teacher/CUT_TEST\" ./MOY_TEST
  ./MOY_TEST & app=\$!
  box=\$(window '^Квизор\$' \$app)
  [ -n \"\$box\" ] || { kill -9 \$app; echo 'no refusal box'; exit 1; }
  sleep 0.5; shot packed-damaged
  [ -z \"\$(windows_named 'Версия')\" ] || { kill -9 \$app; echo 'a main window'; exit 1; }
  boxes
  ended \$app; status=\$?
  [ \$status = 1 ] || { echo \"exit status \$status\"; exit 1; }
  [ ! -e TEST/MOY_TEST.0AS ] && [ ! -e TEST/MOY_TEST01.CSV ]"

check "a damaged picture: the window opens, registration refuses naming the question, nothing left" packed_run "$helpers
  cp \"\$teacher/DAMAGED_TEST\" ./MOY_TEST
  ./MOY_TEST & app=\$!
  main=\$(window '^Тест: Слънчевата система Версия 1.36\$' \$app)
  [ -n \"\$main\" ] || { kill -9 \$app; echo 'no window with the title of the test'; exit 1; }
  boxes
  click 624 898; sleep 0.8; xdotool type --delay 40 'Ivan Petrov'; sleep 1
  click 1136 898
  box=\$(window '^Квизор\$' \$app)
  [ -n \"\$box\" ] || { shot damaged-no-box; kill -9 \$app; echo 'no refusal box'; exit 1; }
  sleep 0.5; shot packed-damaged-picture
  boxes
  ended \$app; status=\$?
  [ \$status = 1 ] || { echo \"exit status \$status\"; exit 1; }
  [ \"\$(ls -A TEST)\" = MOY_TEST.CFG ] || { ls -la TEST; exit 1; }"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
