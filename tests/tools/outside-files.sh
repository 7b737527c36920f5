#!/usr/bin/env bash
# Every kind of file from outside given to every command that reads one: a regular file is read, and
# any other kind is refused at once (within the timeout, in bounded memory) saying what it is.
# Usage: outside-files.sh COMMANDS_FOLDER SHIPPED_DESCRIPTION WORK_FOLDER
set -uo pipefail
commands=$1 description=$2 work=$(mktemp -d "$3/outside-files-XXXXXX")
trap 'rm -rf "$work"' EXIT
chmod 755 "$work" # the unreadable row runs as nobody when the tests run as root
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES

cfg=$commands/izpit-cfg pack=$commands/izpit-pack stick=$commands/izpit-make-stick
"$cfg" write "$description" "$work/good.CFG" || { echo "izpit-cfg write failed"; exit 1; }
cp "$description" "$work/good.txt"
printf '::Q1:: Коя е столицата на България? {=София ~Пловдив ~Варна}\n' >"$work/good.gift"
cp "$commands/izpit" "$work/good.program" # the released program carries the shipped test

# The commands, each with the good file of its kind: NAME|KIND-OF-GOOD-FILE|ARGS (FILE stands for the
# file given)|KIND=TEXT;... where the command says another thing (a program of any size is looked into,
# not refused for its size; a folder given as the test is a test source's folder).
entries=(
    "cfg_show|CFG|$cfg show FILE"
    "cfg_write|txt|$cfg write FILE $work/out/written.CFG"
    "pack_import|gift|$pack import FILE -o $work/out/imported.yaml"
    "make_stick_config|CFG|$stick --no-windows -c FILE $work/out"
    "make_stick_description|txt|$stick --no-windows -d FILE $work/out"
    "make_stick_program|program|$stick --no-windows -p FILE -d $description $work/out|too_large=не е програма на тест;sparse_too_large=не е програма на тест;folder=в папката няма файл на тест"
)
# The kinds: NAME TEXT (what the refusal says; empty when the file is read).
kinds=(
    "regular|"
    "too_large|файлът е по-голям от"
    "sparse_too_large|файлът е по-голям от"
    "named_pipe|това е именуван канал (FIFO), а не файл"
    "link_to_dev_zero|това е устройство, а не файл"
    "character_device|това е устройство, а не файл"
    "folder|това е папка, а не файл"
    "missing|няма такъв файл"
    "unreadable|няма права за четене"
)

# A reader without a bound would take all memory on /dev/zero; the limit makes it fail instead (not
# under the sanitizers, which reserve far more address space than they use).
# Asked once, and not through a pipe into grep -q: under pipefail a grep that stops early fails the pipe.
libraries=$(ldd "$stick" 2>/dev/null)
memory_limit() { [[ $libraries == *libasan* ]] || ulimit -v 4000000; }

# make_file KIND GOOD: the file of that kind, on stdout its path.
make_file() {
    local path=$work/given
    rm -rf "$path"
    case $1 in
    regular) cp "$work/good.$2" "$path" ;;
    too_large) head -c $((5 << 20)) /dev/zero | tr '\0' x >"$path" ;; # beyond every bound here
    sparse_too_large) truncate -s 2G "$path" ;;
    named_pipe) mkfifo "$path" ;;
    link_to_dev_zero) ln -s /dev/zero "$path" ;;
    character_device) path=/dev/null ;;
    folder) mkdir "$path" ;;
    missing) ;;
    unreadable) cp "$work/good.$2" "$path" && chmod 0 "$path" ;;
    esac
    echo "$path"
}

passed=0 failed=0 skipped=0
for entry in "${entries[@]}"; do
    IFS='|' read -r name good command others <<<"$entry"
    for kind in "${kinds[@]}"; do
        IFS='|' read -r kname text <<<"$kind"
        other=$(tr ';' '\n' <<<"$others" | sed -n "s/^$kname=//p")
        text=${other:-$text}
        as=()
        if [ "$kname" = unreadable ] && [ "$(id -u)" -eq 0 ]; then
            command -v runuser >/dev/null || { skipped=$((skipped + 1)); echo "SKIPPED: $name/$kname: needs runuser"; continue; }
            as=(runuser -u nobody --)
        fi
        rm -rf "$work/out" && mkdir "$work/out" && chmod 777 "$work/out"
        path=$(make_file "$kname" "$good")
        # shellcheck disable=SC2086 # the command line is split into its words on purpose
        (memory_limit && exec timeout -s KILL 20 "${as[@]}" ${command//FILE/$path}) >"$work/stdout" 2>"$work/stderr"
        status=$?
        if [ -z "$text" ]; then
            [ "$status" -eq 0 ] && ok=1 || ok=
        else
            [ "$status" -eq 1 ] && grep -qF -- "$text" "$work/stderr" && ok=1 || ok=
        fi
        if [ -n "$ok" ]; then
            passed=$((passed + 1)); echo "ok: $name/$kname"
        else
            failed=$((failed + 1)); echo "FAILED: $name/$kname: status $status (124 or 137: it hung or was killed)"
            head -c 600 "$work/stderr"; echo
        fi
    done
done
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
