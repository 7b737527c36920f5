#!/usr/bin/env bash
# The real program on a virtual screen, each run on a drive of its own: a bind mount (a fixed disk)
# or a tmpfs (a RAM disk) in a private mount namespace. Checks the boxes it shows and what it leaves
# on the drive. Usage: start-guards.sh IZPIT IZPIT_CFG SHIPPED_DESCRIPTION WORK_FOLDER [SCREENSHOT]
set -uo pipefail
izpit=$1 cfg=$2 description=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/drive.sh"

check "missing configuration: message box, end, no marker" run_on fixed "$helpers refused"
check "configuration of 100 bytes refused" run_on fixed "$helpers head -c 100 /dev/zero > TEST/QV_TAKE3.CFG; refused"
check "empty configuration refused" run_on fixed "$helpers : > TEST/QV_TAKE3.CFG; refused"
check "configuration cut before the version record refused" run_on fixed "$helpers
  \"\$cfg\" write \"\$description\" whole.CFG && head -c \$((57 * 48)) whole.CFG > TEST/QV_TAKE3.CFG && refused"
check "configuration for another test refused" run_on fixed "$helpers
  sed 's/^id = .*/id = QV_TAKE4/' \"\$description\" > other.txt && \"\$cfg\" write other.txt TEST/QV_TAKE3.CFG && refused"
check "configuration of another version refused" run_on fixed "$helpers
  sed 's/^version = .*/version = 1.35/' \"\$description\" > other.txt && \"\$cfg\" write other.txt TEST/QV_TAKE3.CFG && refused"
check "retake inside the lock refused" run_on fixed "$helpers
  { cat \"\$description\"; echo 'setting.39 = 1'; } > locked.txt && \"\$cfg\" write locked.txt TEST/QV_TAKE3.CFG &&
  echo old > TEST/QV_TAKE301.CSV && refused && [ -e TEST/QV_TAKE301.CSV ]"

check "a named pipe in the place of the marker: a refusal box at once, the pipe left alone" run_on fixed "$helpers
  \"\$cfg\" write \"\$description\" TEST/QV_TAKE3.CFG && mkfifo TEST/QV_TAKE3.0AS || exit 1
  \"\$izpit\" & app=\$!
  box=\$(window '^Квизор\$' \$app); [ -n \"\$box\" ] || { kill -9 \$app; echo 'no refusal box: the start is held'; exit 1; }
  press_enter \"\$box\"; ended \$app || exit 1
  [ -p TEST/QV_TAKE3.0AS ]"

check "a running test holds an empty marker; killed, it refuses the next start" run_on fixed "$helpers
  \"\$cfg\" write \"\$description\" TEST/QV_TAKE3.CFG || exit 1
  \"\$izpit\" & app=\$!
  [ -n \"\$(window 'Версия' \$app)\" ] || { kill -9 \$app; echo 'no main window'; exit 1; }
  [ -e TEST/QV_TAKE3.0AS ] && [ ! -s TEST/QV_TAKE3.0AS ] || { echo 'no empty marker'; exit 1; }
  kill -9 \$app; wait \$app 2>/dev/null
  [ -e TEST/QV_TAKE3.0AS ] && [ ! -s TEST/QV_TAKE3.0AS ] || { echo 'marker changed by kill'; exit 1; }
  \"\$izpit\" & again=\$!
  box=\$(window '^Квизор\$' \$again); [ -n \"\$box\" ] || { kill -9 \$again; echo 'no message 10'; exit 1; }
  press_enter \"\$box\"; ended \$again || { kill -9 \$again; exit 1; }
  [ -e TEST/QV_TAKE3.0AS ] && [ ! -s TEST/QV_TAKE3.0AS ]"

check "from a RAM disk: the notice, the window, no marker, no results" run_on ram "$helpers
  \"\$cfg\" write \"\$description\" TEST/QV_TAKE3.CFG || exit 1
  \"\$izpit\" & app=\$!
  notice=\$(window \"^\$(basename \"\$izpit\")\$\" \$app)
  [ -n \"\$notice\" ] || { kill -9 \$app; echo 'no notice'; exit 1; }
  press_enter \"\$notice\"
  [ -n \"\$(window 'Версия' \$app)\" ] || { kill -9 \$app; echo 'no main window'; exit 1; }
  kill -9 \$app; wait \$app 2>/dev/null
  [ -z \"\$(ls TEST | grep -v '^QV_TAKE3.CFG\$')\" ] || { ls TEST; exit 1; }"

# A TEST folder the pupil's account cannot write (root's, mode 755): the marker and the results could
# not be made, so the start is refused in a box before registration and nothing is written there.
# The pupil is the account nobody; the box is kept as a screenshot when a folder for them is given.
shot=${5:-}
# refused_as_pupil SCREENSHOT: izpit as the account nobody shows the refusal box and no main window,
# the box is kept as SCREENSHOT (when a name is given), Enter ends the program.
pupil_helpers=$helpers'
refused_as_pupil() {
  local runtime; runtime=$(mktemp -d) && chown nobody "$runtime"
  setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME=/nonexistent XDG_RUNTIME_DIR="$runtime" "$izpit" & local app=$!
  local box; box=$(window "^Квизор$" $app); [ -n "$box" ] || { kill -9 $app; echo "no refusal box"; return 1; }
  [ -z "$(windows_named "Версия")" ] || { kill -9 $app; echo "main window shown"; return 1; }
  [ -z "$1" ] || { sleep 0.5; import -window root "$1"; }
  press_enter "$box"; ended $app
}
'
check "a TEST folder the pupil cannot write: the refusal box, no window, nothing written" run_on fixed "$pupil_helpers
  \"\$cfg\" write \"\$description\" TEST/QV_TAKE3.CFG || exit 1
  chmod 755 . TEST
  refused_as_pupil '$shot' || exit 1
  [ \"\$(ls -A TEST)\" = QV_TAKE3.CFG ] || { ls -la TEST; exit 1; }"

# A shared TEST folder (root's, mode 1777, the sticky bit) in which the results file of this work place
# is another account's (root's): the pupil's account could not replace it at the end, so the start is
# refused in a box naming the file, before registration; the other account's file stays as it was and
# nothing else is left in TEST.
check "another account's results file in a shared TEST: the refusal box, nothing written" run_on fixed "$pupil_helpers
  \"\$cfg\" write \"\$description\" TEST/QV_TAKE3.CFG || exit 1
  chmod 755 . && chmod 1777 TEST && chmod 644 TEST/QV_TAKE3.CFG
  printf 'the previous pupil\\r\\n' > TEST/QV_TAKE301.CSV && chmod 666 TEST/QV_TAKE301.CSV
  refused_as_pupil '${shot:+${shot%.png}-results.png}' || exit 1
  [ \"\$(ls -A TEST | tr '\\n' ' ')\" = 'QV_TAKE3.CFG QV_TAKE301.CSV ' ] || { ls -la TEST; exit 1; }
  [ \"\$(stat -c %U TEST/QV_TAKE301.CSV)\" = root ] && [ \"\$(cat TEST/QV_TAKE301.CSV)\" = \"\$(printf 'the previous pupil\\r')\" ]"


# A folder where this work place's results file must be: the refusal box says a folder is in the way
# and must be removed or renamed; the folder stays as it was.
check "a folder in the place of the results file: the refusal box, the folder left" run_on fixed "$pupil_helpers
  \"\$cfg\" write \"\$description\" TEST/QV_TAKE3.CFG || exit 1
  chmod 755 . && chmod 1777 TEST && chmod 644 TEST/QV_TAKE3.CFG && mkdir TEST/QV_TAKE301.CSV
  refused_as_pupil '${shot:+${shot%.png}-folder.png}' || exit 1
  [ \"\$(ls -A TEST | tr '\\n' ' ')\" = 'QV_TAKE3.CFG QV_TAKE301.CSV ' ] && [ -d TEST/QV_TAKE301.CSV ] || { ls -la TEST; exit 1; }"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
