#!/usr/bin/env bash
# Inside a private session bus: the accessibility bus, a speech server that writes what it is given
# to speak into a file, the Orca screen reader, the program, then the steps of orca-speech.py.
# Usage: orca-speech-run.sh IZPIT DRIVE_FOLDER WORK_FOLDER
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/xvfb-lib.sh"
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
wait_for_accessibility_bus $! || exit 1
speech-dispatcher -s -t 0 -C "$XDG_CONFIG_HOME/speech-dispatcher" -m /usr/lib/speech-dispatcher-modules \
  -S "$scratch/speechd.sock" >/dev/null 2>&1 9>&- & pids+=($!)
speechd=$! started=$SECONDS
# The speech server takes the probe once its socket is up, which may take long on a loaded machine;
# one that runs a minute without taking it does not work here.
until SPEECHD_ADDRESS=$SPEECHD_ADDRESS spd-say -l bg -w "проба" >/dev/null 2>&1 && grep -q "проба" "$spoken"; do
  program_running $speechd && [ $((SECONDS - started)) -lt 60 ] || { echo "SKIPPED: the speech server does not run here"; exit 77; }
  sleep 0.2
done
orca --replace --debug-file="$scratch/orca-debug.txt" >"$scratch/orca.log" 2>&1 9>&- & pids+=($!)
orca=$!
# Orca listens once it has said that the screen reader is on, the end of its start: a line after the probe.
started=$SECONDS
until grep -qv "^проба$" "$spoken"; do
  [ $((SECONDS - started)) -lt 60 ] || { echo "note: Orca runs but said nothing for a minute"; break; }
  program_running $orca || { echo "SKIPPED: Orca does not run here:"; tail -5 "$scratch/orca.log"; exit 77; }
  sleep 0.2
done
(cd "$2" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$1" >"$scratch/izpit.log" 2>&1 9>&-) & app=$!
pids+=($app)
find_window "Версия" $app >/dev/null || { echo "no main window"; exit 1; }
sleep 2
/usr/bin/python3 "$here/orca-speech.py" "$spoken"
status=$?
[ $status -eq 0 ] || { echo "--- what Orca said:"; cat "$spoken"; }
exit $status
