#!/usr/bin/env bash
# Inside a private session bus: the accessibility bus, a speech server that writes what it is given
# to speak into a file, the Orca screen reader, the program, then the steps of orca-speech.py.
# Usage: orca-speech-run.sh IZPIT DRIVE_FOLDER WORK_FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
# Orca replaces (kills) any other Orca of the same user, whatever its session: runs of this check on
# one machine take turns.
exec 9>/tmp/izpit-orca-speech.lock
flock -w 200 9 || { echo "SKIPPED: another Orca session held the machine for 200 s"; exit 77; }
scratch=$(mktemp -d "$3/orca-XXXXXX")
export LC_ALL=C.UTF-8 LANG=C.UTF-8
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data XDG_CACHE_HOME=$scratch/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME/orca"
spoken=$scratch/spoken.txt
: >"$spoken"
# No sound card: the audio output goes to ALSA's null device; the voice itself only appends its text.
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
LogLevel 3
LogDir "$scratch"
AudioOutputMethod "alsa"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "bg"
CONF
cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $spoken"
AddVoice "bg" "male1" "bg"
AddVoice "en" "male1" "en"
GenericLanguage "bg" "bg" "utf-8"
GenericLanguage "en" "en" "utf-8"
GenericDefaultCharset "utf-8"
CONF
export SPEECHD_ADDRESS=unix_socket:$scratch/speechd.sock
# Everything started here, and what it starts, is stopped at the end, also when a step failed: a
# process left over would keep the lock (the children do not get its descriptor, 9>&-) and the test's
# output open. Their output goes to files in the scratch folder.
pids=()
family() { local p; for p in "$@"; do echo "$p"; family $(pgrep -P "$p"); done; }
alive() { local p; for p in "$@"; do kill -0 "$p" 2>/dev/null && return 0; done; return 1; }
stop() {
  local all
  all=$(family "${pids[@]}")
  kill $all 2>/dev/null
  for _ in $(seq 50); do alive $all || break; sleep 0.1; done
  kill -KILL $all 2>/dev/null
  wait 2>/dev/null
}
trap stop EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/at-spi.log" 2>&1 9>&- & pids+=($!)
speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" -m /usr/lib/speech-dispatcher-modules \
  -S "$scratch/speechd.sock" >/dev/null 2>&1 9>&- & pids+=($!)
sleep 1
SPEECHD_ADDRESS=$SPEECHD_ADDRESS spd-say -l bg -w "проба" >/dev/null 2>&1
grep -q "проба" "$spoken" || { echo "SKIPPED: the speech server does not run here"; exit 77; }
orca --replace --debug-file="$scratch/orca-debug.txt" >"$scratch/orca.log" 2>&1 9>&- & pids+=($!)
sleep 3
kill -0 "${pids[-1]}" 2>/dev/null || { echo "SKIPPED: Orca does not run here:"; tail -5 "$scratch/orca.log"; exit 77; }
(cd "$2" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$1" >"$scratch/izpit.log" 2>&1 9>&-) & app=$!
pids+=($app)
timeout 30 xdotool search --sync --onlyvisible --name "Версия" >/dev/null 2>&1 || { echo "no main window"; exit 1; }
sleep 2
/usr/bin/python3 "$here/orca-speech.py" "$spoken"
status=$?
[ $status -eq 0 ] || { echo "--- what Orca said:"; cat "$spoken"; }
exit $status
