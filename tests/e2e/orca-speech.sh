#!/usr/bin/env bash
# What a blind pupil hears: the real program with the Orca screen reader on a virtual screen. Orca
# speaks through a speech server whose only voice writes each utterance to a file; the checks read
# that file after each step of a run taken by keys alone.
# Usage: orca-speech.sh IZPIT IZPIT_CFG SHIPPED_DESCRIPTION WORK_FOLDER
set -uo pipefail
izpit=$1 cfg=$2 description=$3 work=$4
e2e_tools="dbus-run-session orca speech-dispatcher /usr/libexec/at-spi-bus-launcher"
here=$(cd "$(dirname "$0")" && pwd)
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] || { echo "SKIPPED: needs speech-dispatcher's generic module"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIPPED: needs python3-pyatspi"; exit 77; }
. "$here/drive.sh"

# The inner script skips with 77 where the speech server or Orca cannot run.
speech() {
  run_on fixed "$1"
  local status=$?
  [ $status -eq 77 ] && skip "Orca or its speech server cannot run on this machine"
  return $status
}

check "Orca speaks each new question, the counter, the evaluation, removed and chosen answers, help, the colour dialog and the last minute" speech "
  sed -e 's/^setting.35 = .*/setting.35 = 3/' -e 's/^setting.32 = .*/setting.32 = 5/' -e '\$a setting.20 = 1' \"\$description\" > regime.txt
  \"\$cfg\" write regime.txt TEST/QV_TAKE3.CFG || exit 1
  folder=\$PWD
  cd / && dbus-run-session -- '$here/orca-speech-run.sh' \"\$izpit\" \"\$folder\" '$work'"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
