#!/usr/bin/env bash
# The pupil's program started with an empty environment (no locale, only the display), as a desktop's
# bare launcher may start it: its window's title is Cyrillic in both of the names the window carries,
# and it opens a test file whose folder and name are Cyrillic, on a drive of its own.
# Usage: empty-environment.sh IZPIT IZPIT_PACK IZPIT_CFG WORK_FOLDER
set -uo pipefail
izpit=$1 pack=$2 cfg=$3 work=$4
description=
. "$(dirname "$0")/drive.sh"

teacher=$(mktemp -d "$work/empty-environment-XXXXXX")
trap 'kill $xvfb 2>/dev/null; rm -rf "$teacher"' EXIT
"$pack" new "$teacher/src" >/dev/null &&
  "$pack" build "$teacher/src" -o "$teacher/MOY_TEST.izpit" >/dev/null &&
  "$cfg" new MOY_TEST >"$teacher/MOY_TEST.txt" &&
  "$cfg" write "$teacher/MOY_TEST.txt" "$teacher/MOY_TEST.CFG" || { echo "FAILED: packing the example"; exit 1; }

check "without a locale: the title in WM_NAME and _NET_WM_NAME, the test file of a Cyrillic folder and name opened" run_on fixed "
  cp '$teacher/MOY_TEST.CFG' TEST/ && mkdir 'Тестове за 7 клас' && cp '$teacher/MOY_TEST.izpit' 'Тестове за 7 клас/Слънчевата система.izpit' || exit 1
  file=\$PWD/'Тестове за 7 клас/Слънчевата система.izpit'
  title='Тест: Слънчевата система Версия 1.36'
  (cd / && exec env -i DISPLAY=\"\$DISPLAY\" \"\$izpit\" \"\$file\") & app=\$!
  main=\$(find_window \"^\$title\\\$\" \$app) || { kill -9 \$app 2>/dev/null; exit 1; }
  old_name=\$(xprop -id \$main WM_NAME)
  [ -e TEST/MOY_TEST.0AS ] || { kill -9 \$app; echo 'no marker beside the configuration'; exit 1; }
  kill -9 \$app; wait \$app 2>/dev/null
  case \"\$old_name\" in *\"= \\\"\$title\\\"\") ;; *) echo \"WM_NAME: \$old_name\"; exit 1 ;; esac
  version=\$(env -i \"\$izpit\" --version \"\$file\")
  echo \"\$version\" | grep -qx 'Test MOY_TEST: Тест: Слънчевата система' || { echo \"--version: \$version\"; exit 1; }"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
