#!/usr/bin/env bash
# The Windows programs under Wine on a virtual screen, in a Wine prefix of their own with a fixed disk
# D: and a removable disk E: (folders of a temporary folder): the start-up refusals, the main window,
# the marker, a named pipe in TEST, a short run whose results equal those of the Linux program for the
# same keys, izpit-cfg.exe show against the Linux tool, a test packed by the Linux izpit-pack onto
# izpit.exe, izpit-pack.exe refusing an SVG picture, and izpit-results.exe answering --help.
# Usage: wine-e2e.sh LINUX_BUILD WINDOWS_BUILD SHIPPED_DESCRIPTION WORK_FOLDER [SCREENSHOT_FOLDER]
set -uo pipefail
absolute() { [ -z "$1" ] || echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
# The folders this check writes are made first: a path is made absolute through its parent folder.
mkdir -p "$4"
[ -z "${5:-}" ] || mkdir -p "$5"
linux=$(absolute "$1") windows=$(absolute "$2") description=$(absolute "$3") work=$(absolute "$4") shots=$(absolute "${5:-}")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
izpit=$linux/app/izpit cfg=$linux/tools/izpit-cfg/izpit-cfg pack=$linux/tools/izpit-pack/izpit-pack
e2e_tools="import iconv"
[ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null || { echo "SKIPPED: needs wine64"; exit 77; }
for exe in izpit izpit-cfg izpit-pack; do
  [ -f "$windows/$exe.exe" ] || { echo "FAILED: $windows/$exe.exe is missing (scripts/build-windows.sh)"; exit 1; }
done
. "$here/drive.sh"

# The prefix and its drives. Wine counts a drive as removable when HKLM\Software\Wine\Drives says so.
base=$(mktemp -d /tmp/win-e2e-XXXXXX)
export WINEPREFIX=$base/prefix
trap 'wineserver -k 2>/dev/null; kill $xvfb 2>/dev/null; rm -rf "$base"' EXIT
wine() { "$root/scripts/wine-run.sh" "$@"; }
wine reg add 'HKLM\Software\Wine\Drives' /v e: /t REG_SZ /d floppy /f >/dev/null 2>&1
wineserver -k 2>/dev/null; wineserver -w 2>/dev/null # the drives are read when Wine starts again
mkdir -p "$base/D" "$base/E"
ln -sfn "$base/D" "$WINEPREFIX/dosdevices/d:"
ln -sfn "$base/E" "$WINEPREFIX/dosdevices/e:"
"$cfg" write "$description" "$base/QV_TAKE3.CFG" >/dev/null || { echo "FAILED: izpit-cfg write"; exit 1; }
# The short run's regime: questions and answers in the order of the content, any registration accepted.
sed 's/^setting\.\(1\|2\|19\) = 1 /setting.\1 = 0 /' "$description" > "$base/ordered.txt"
"$cfg" write "$base/ordered.txt" "$base/ORDERED.CFG" >/dev/null || { echo "FAILED: izpit-cfg write"; exit 1; }

window() { timeout "${2:-30}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png"; }
press_enter() { sleep 0.5; xdotool windowactivate --sync "$1" 2>/dev/null; sleep 0.3; xdotool key Return; }
ended() { for _ in $(seq 1 75); do kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }; sleep 0.2; done
  kill -9 "$1"; wait "$1" 2>/dev/null; return 255; }
# fresh DRIVE: an empty TEST on the drive (D or E) with a copy of the program at its root.
fresh() { rm -rf "${base:?}/$1"/*; mkdir -p "$base/$1/TEST"; cp "$windows/izpit.exe" "$base/$1/"; }
# start DRIVE [PROGRAM]: starts the program with the current folder at the root of the drive.
start() { (cd "$base/$1" && exec "$root/scripts/wine-run.sh" "./${2:-izpit.exe}") & app=$!; }
# refused NAME: a box "Квизор" (no main window), Enter, the program ends, no marker.
refused() {
  start D
  local box; box=$(window '^Квизор$')
  [ -n "$box" ] || { kill -9 $app; wait $app 2>/dev/null; echo "no box"; return 1; }
  sleep 0.5; shot "refusal-$1"
  [ -z "$(xdotool search --onlyvisible --name 'Версия' 2>/dev/null)" ] || { kill -9 $app; echo "a main window"; return 1; }
  press_enter "$box"
  ended $app || { echo "did not end"; return 1; }
  [ ! -s "$base/D/TEST/QV_TAKE3.0AS" ] || { echo "marker changed"; return 1; }
}

refusal_missing() { fresh D && refused message-1 && [ ! -e "$base/D/TEST/QV_TAKE3.0AS" ]; }
refusal_length() { fresh D && head -c 100 /dev/zero > "$base/D/TEST/QV_TAKE3.CFG" && refused message-1-length; }
refusal_other_test() {
  fresh D && sed 's/^id = .*/id = QV_TAKE4/' "$description" > "$base/other.txt" &&
    "$cfg" write "$base/other.txt" "$base/D/TEST/QV_TAKE3.CFG" >/dev/null && refused message-54
}
refusal_version() {
  fresh D && sed 's/^version = .*/version = 1.35/' "$description" > "$base/other.txt" &&
    "$cfg" write "$base/other.txt" "$base/D/TEST/QV_TAKE3.CFG" >/dev/null && refused message-58
}
refusal_retake() {
  fresh D && { cat "$description"; echo 'setting.39 = 1'; } > "$base/locked.txt" &&
    "$cfg" write "$base/locked.txt" "$base/D/TEST/QV_TAKE3.CFG" >/dev/null &&
    echo old > "$base/D/TEST/QV_TAKE301.CSV" && refused message-20 && [ -e "$base/D/TEST/QV_TAKE301.CSV" ]
}
check "no configuration: message 1, the end, no marker" refusal_missing
check "a configuration of 100 bytes: message 1" refusal_length
check "a configuration of another test: message 54" refusal_other_test
check "a configuration of another version: message 58" refusal_version
check "a retake inside the lock: message 20, the results kept" refusal_retake

main_window_and_marker() {
  fresh D && cp "$base/QV_TAKE3.CFG" "$base/D/TEST/"
  start D
  [ -n "$(window 'Версия')" ] || { kill -9 $app; echo "no main window"; return 1; }
  sleep 1; shot main-window
  [ -e "$base/D/TEST/QV_TAKE3.0AS" ] && [ ! -s "$base/D/TEST/QV_TAKE3.0AS" ] || { kill -9 $app; echo "no empty marker"; return 1; }
  kill -9 $app; wait $app 2>/dev/null
  [ -e "$base/D/TEST/QV_TAKE3.0AS" ] || { echo "marker gone after the kill"; return 1; }
  refused message-10 && [ -e "$base/D/TEST/QV_TAKE3.0AS" ] && [ ! -s "$base/D/TEST/QV_TAKE3.0AS" ]
}
check "on the fixed disk D: the main window and an empty marker; killed, message 10 at the next start" main_window_and_marker

# Windows has no named pipes in folders; Wine shows a Linux one as a plain file and opens it without
# waiting. What counts here is that the start is not held.
named_pipe() {
  fresh D && cp "$base/QV_TAKE3.CFG" "$base/D/TEST/" && mkfifo "$base/D/TEST/QV_TAKE3.0AS" || return 1
  start D
  local shown; shown=$(window '^Квизор$|Версия')
  [ -n "$shown" ] || { kill -9 $app; wait $app 2>/dev/null; echo "nothing shown: the start is held"; return 1; }
  echo "shown: $(xdotool getwindowname "$shown")"
  sleep 0.5; shot named-pipe
  kill -9 $app; wait $app 2>/dev/null; return 0
}
check "a named pipe in the place of the marker does not hold the start" named_pipe

removable_disk() {
  fresh E && cp "$base/QV_TAKE3.CFG" "$base/E/TEST/"
  start E
  local notice; notice=$(window '^izpit')
  [ -n "$notice" ] || { kill -9 $app; echo "no notice"; return 1; }
  sleep 0.5; shot removable-notice
  press_enter "$notice"
  [ -n "$(window 'Версия')" ] || { kill -9 $app; echo "no main window"; return 1; }
  kill -9 $app; wait $app 2>/dev/null
  [ "$(ls "$base/E/TEST")" = QV_TAKE3.CFG ] || { ls "$base/E/TEST"; return 1; }
}
check "on the removable disk E: the notice, the window, no marker" removable_disk

# The short run, the same keys on both programs: registered as Ivan Petrov, the first answer of
# questions 1 to 3, then "Изход" confirmed. Places are those of the maximised window on 1280 x 1024.
keys='
boxes() { local box; sleep 0.6; while box=$(xdotool search --onlyvisible --name "^Квизор\$" 2>/dev/null | head -n 1) && [ -n "$box" ]; do
  xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.3; xdotool key Return; sleep 0.6; done; }
yes() { local box; box=$(timeout 15 xdotool search --sync --onlyvisible --name "^Квизор\$" | head -n 1); [ -n "$box" ] || return 1
  xdotool windowactivate --sync "$box" 2>/dev/null; sleep 0.4; xdotool key Tab; sleep 0.3; xdotool key space; }
click() { xdotool mousemove "$1" "$2" click 1; }
short_run() {
  boxes; sleep 1
  click 624 898; sleep 0.8; xdotool type --delay 60 "Ivan Petrov"; sleep 1
  click 1136 898; boxes; sleep 0.5
  for q in 1 2 3; do click 108 249; boxes; click 515 844; boxes; done
  click 29 28; yes; boxes
}
'
eval "$keys"
linux_results=$work/linux-results.csv
linux_run() {
  run_on fixed "$keys
    cp '$base/ORDERED.CFG' TEST/QV_TAKE3.CFG
    \"\$izpit\" & app=\$!
    timeout 30 xdotool search --sync --onlyvisible --name 'Версия' >/dev/null || { kill -9 \$app; echo 'no Linux window'; exit 1; }
    short_run
    for i in \$(seq 1 50); do kill -0 \$app 2>/dev/null || break; sleep 0.2; done
    kill -9 \$app 2>/dev/null
    cp TEST/QV_TAKE301.CSV '$linux_results'"
}
# The seconds spent on each question (field 9 of a question's row) differ from run to run.
but_seconds() { iconv -f cp1251 -t utf-8 "$1" | awk -F, 'BEGIN { OFS = "," } NR > 1 && NF >= 11 { $9 = "<s>" } { print }'; }
same_results() {
  linux_run || return 1
  fresh D && cp "$base/ORDERED.CFG" "$base/D/TEST/QV_TAKE3.CFG"
  start D
  [ -n "$(window 'Версия')" ] || { kill -9 $app; echo "no main window"; return 1; }
  short_run
  shot after-run
  ended $app || { echo "izpit.exe did not end"; return 1; }
  [ -f "$base/D/TEST/QV_TAKE301.CSV" ] || { ls "$base/D/TEST"; return 1; }
  cp "$base/D/TEST/QV_TAKE301.CSV" "$work/windows-results.csv"
  but_seconds "$work/windows-results.csv" | head -n 4
  diff <(but_seconds "$linux_results") <(but_seconds "$work/windows-results.csv") &&
    grep -q 'Ivan Petrov' <(but_seconds "$linux_results") && [ ! -e "$base/D/TEST/QV_TAKE3.0AS" ]
}
check "a short run writes the results of the Linux program for the same keys, but for the seconds" same_results

cfg_show() {
  "$cfg" show "$base/QV_TAKE3.CFG" > "$work/cfg-linux.txt" || return 1
  (cd "$base" && wine "$windows/izpit-cfg.exe" show QV_TAKE3.CFG 2>&1) > "$work/cfg-windows.txt" || return 1
  [ -s "$work/cfg-linux.txt" ] && diff "$work/cfg-linux.txt" <(tr -d '\r' < "$work/cfg-windows.txt")
}
check "izpit-cfg.exe show prints what the Linux tool prints" cfg_show

# A teacher's test: the example of izpit-pack with its pictures as PNG (izpit.exe reads no SVG).
teacher=$base/teacher
"$pack" new "$teacher/src" >/dev/null
shipped=$root/content/shipped
for name in planeti orbiti; do rm -f "$teacher/src/$name.svg"; cp "$shipped/Test_GraO_3.png" "$teacher/src/$name.png"; done
sed -i 's/\.svg/.png/' "$teacher/src/test.yaml"
packed() {
  "$pack" build "$teacher/src" --program "$windows/izpit.exe" -o "$teacher/MOY_TEST.exe" >/dev/null || return 1
  "$cfg" new MOY_TEST > "$teacher/MOY_TEST.txt" && "$cfg" write "$teacher/MOY_TEST.txt" "$teacher/MOY_TEST.CFG" >/dev/null || return 1
  fresh D && cp "$teacher/MOY_TEST.exe" "$base/D/" && cp "$teacher/MOY_TEST.CFG" "$base/D/TEST/"
  start D MOY_TEST.exe
  [ -n "$(window '^Тест: Слънчевата система Версия 1.36$')" ] || { kill -9 $app; shot packed-failed; echo "no window with the test's title"; return 1; }
  sleep 1; shot packed-start
  kill -9 $app; wait $app 2>/dev/null; return 0
}
check "a test packed on Linux onto izpit.exe starts under Wine with its own title" packed

damaged() {
  local size; size=$(stat -c %s "$teacher/MOY_TEST.exe")
  fresh D && head -c $((size - 20)) "$teacher/MOY_TEST.exe" > "$base/D/MOY_TEST.exe" && cp "$teacher/MOY_TEST.CFG" "$base/D/TEST/"
  start D MOY_TEST.exe
  local box; box=$(window '^Квизор$')
  [ -n "$box" ] || { kill -9 $app; echo "no refusal box"; return 1; }
  sleep 0.5; shot packed-damaged
  press_enter "$box"
  ended $app; local status=$?
  [ $status = 1 ] || { echo "exit status $status"; return 1; }
  [ ! -e "$base/D/TEST/MOY_TEST.0AS" ]
}
check "a packed .exe with a damaged payload: the refusal box, exit status 1" damaged

pack_refuses_svg() {
  "$pack" new "$base/svg" >/dev/null
  local out; out=$(cd "$base" && wine "$windows/izpit-pack.exe" check svg 2>&1); local status=$?
  echo "$out" | tr -d '\r' | grep -q 'не може да рисува SVG' || { echo "$out"; return 1; }
  [ $status -ne 0 ]
}
check "izpit-pack.exe refuses an SVG picture in Bulgarian" pack_refuses_svg

# The results tool draws its report with the system's own platform: no other is built for Windows, and
# asking for one stopped it before its help, at a box waiting for a click.
results_help() {
  local out; out=$(cd "$base" && timeout 60 wine "$windows/izpit-results.exe" --help 2>&1); local status=$?
  [[ ${out//$'\r'/} =~ (^|$'\n')(Опции|Options): ]] || { echo "status $status: $out" | head -n 5; return 1; }
  [ $status -eq 0 ]
}
check "izpit-results.exe answers --help" results_help

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
