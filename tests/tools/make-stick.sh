#!/usr/bin/env bash
# izpit-make-stick as a teacher runs it: the layout it leaves on a drive, and every refusal leaving the
# drive as it was. Usage: make-stick.sh COMMANDS_FOLDER SHIPPED_DESCRIPTION WORK_FOLDER [SOURCE_FOLDER]
set -uo pipefail
commands=$1 description=$2 work=$(mktemp -d "$3/make-stick-XXXXXX") source=${4:-}
stick=$commands/izpit-make-stick cfg=$commands/izpit-cfg
trap 'rm -rf "$work"' EXIT

passed=0 failed=0
check() { # check NAME COMMAND...: the command must succeed
    local name=$1; shift
    if ( "$@" ); then passed=$((passed + 1)); echo "ok: $name"; else failed=$((failed + 1)); echo "FAILED: $name"; fi
}
fresh() { rm -rf "$work/drive"; mkdir "$work/drive"; }
# refused STATUS TEXT ARGS...: the command ends with STATUS, says TEXT on stderr, prints nothing, copies nothing.
refused() {
    local status=$1 text=$2; shift 2
    fresh
    "$stick" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq "$status" ] || { echo "status $got, not $status"; cat "$work/err"; return 1; }
    grep -qF -- "$text" "$work/err" || { echo "no \"$text\" in:"; cat "$work/err"; return 1; }
    [ ! -s "$work/out" ] || { echo "output on a refusal:"; cat "$work/out"; return 1; }
    [ -z "$(ls -A "$work/drive")" ] || { echo "left on the drive:"; ls -AR "$work/drive"; return 1; }
}
variant() { sed "$1" "$description" >"$work/variant.txt"; }

"$cfg" write "$description" "$work/shipped.CFG" || { echo "izpit-cfg write failed"; exit 1; }

check "a description: the test file at the root, the configuration in TEST, nothing else" bash -c "
    rm -rf '$work/drive' && mkdir '$work/drive' &&
    '$stick' --no-windows --description '$description' '$work/drive' >'$work/out' 2>/dev/null &&
    QT_QPA_PLATFORM=offscreen '$commands/izpit' --version '$work/drive/QV_TAKE3.izpit' | grep -q '^Test QV_TAKE3:' &&
    [ ! -x '$work/drive/QV_TAKE3.izpit' ] && cp '$work/drive/QV_TAKE3.izpit' '$work/QV_TAKE3.izpit' &&
    cmp -s '$work/shipped.CFG' '$work/drive/TEST/QV_TAKE3.CFG' &&
    [ \"\$(cd '$work/drive' && find . | sort | tr '\n' ' ')\" = '. ./QV_TAKE3.izpit ./TEST ./TEST/QV_TAKE3.CFG ' ] &&
    grep -q 'тестът QV_TAKE3 (версия на настройките 1.36)' '$work/out'"
check "a configuration file, short options, over an earlier copy" bash -c "
    '$stick' -c '$work/shipped.CFG' -p '$work/QV_TAKE3.izpit' '$work/drive' >/dev/null 2>&1 &&
    cmp -s '$work/QV_TAKE3.izpit' '$work/drive/QV_TAKE3.izpit' &&
    cmp -s '$work/shipped.CFG' '$work/drive/TEST/QV_TAKE3.CFG' && [ -z \"\$(find '$work/drive' -name '*.~izpit*')\" ]"
check "the identifier in lower case belongs to the test" bash -c "
    sed 's/^id = .*/id = qv_take3/' '$description' >'$work/lower.txt' &&
    '$stick' -d '$work/lower.txt' '$work/drive' >/dev/null 2>&1"

variant 's/^id = .*/id = QV_TAKE4/'
check "a configuration for another test" refused 1 'настройките са за теста „QV_TAKE4“, а програмата носи теста „QV_TAKE3“' \
    -d "$work/variant.txt" "$work/drive"
variant 's/^version = .*/version = 1.35/'
check "a configuration for another version" refused 1 'настройките са за версия „1.35“, а тестът иска версия „1.36“' \
    -d "$work/variant.txt" "$work/drive"
head -c 100 /dev/zero >"$work/short.CFG"
check "a configuration of 100 bytes" refused 1 "не е файл с настройки" -c "$work/short.CFG" "$work/drive"
printf 'id = QV_TAKE3\nversion = 1.36\nsetting.99 = 1\n' >"$work/faulty.txt"
check "a faulty description" refused 1 "грешка в описанието" -d "$work/faulty.txt" "$work/drive"
printf '#!/bin/sh\necho hello\n' >"$work/other-program" && chmod +x "$work/other-program"
check "a program that carries no test" refused 1 "не е програма на тест" \
    -p "$work/other-program" -d "$description" "$work/drive"
check "the released program, which carries the shipped test, gives the shipped test's file" bash -c "
    rm -rf '$work/drive' && mkdir '$work/drive' &&
    '$stick' --no-windows -p '$commands/izpit' -d '$description' '$work/drive' >/dev/null 2>&1 &&
    [ \"\$(cd '$work/drive' && find . | sort | tr '\n' ' ')\" = '. ./QV_TAKE3.izpit ./TEST ./TEST/QV_TAKE3.CFG ' ]"
check "a program that is not there" refused 1 "няма такъв файл" \
    -p "$work/missing" -d "$description" "$work/drive"
check "a drive that does not exist" refused 1 "drive/none не съществува" -d "$description" "$work/drive/none"
echo x >"$work/plain-file"
check "a drive that is a file" refused 1 "plain-file не е папка" -d "$description" "$work/plain-file"
check "no drive" refused 2 "липсва ПАПКА" -d "$description"
check "two drives" refused 2 "само една ПАПКА" -d "$description" "$work/drive" "$work/drive"
check "both a configuration and a description" refused 2 "не и двете" \
    -c "$work/shipped.CFG" -d "$description" "$work/drive"
check "an unknown option" refused 2 "непозната опция --force" --force "$work/drive"

# Not writable: a read-only mount when running as root (root writes through any mode bits), else the modes.
unwritable() {
    fresh
    if [ "$(id -u)" -eq 0 ]; then
        command -v unshare >/dev/null || { echo "SKIPPED: needs unshare"; return 0; }
        unshare -m --propagation private bash -c "
            mount --bind '$work/drive' '$work/drive' && mount -o remount,ro,bind '$work/drive' &&
            '$stick' -d '$description' '$work/drive' >'$work/out' 2>'$work/err'; echo \$? >'$work/status'"
    else
        chmod a-w "$work/drive"
        "$stick" -d "$description" "$work/drive" >"$work/out" 2>"$work/err"
        echo $? >"$work/status"
        chmod u+w "$work/drive"
    fi
    [ "$(cat "$work/status")" -eq 1 ] && grep -qE "не може да се (създаде|записва)" "$work/err" &&
        [ ! -s "$work/out" ] && [ -z "$(ls -A "$work/drive")" ] || { cat "$work/err"; return 1; }
}
check "a drive that cannot be written" unwritable

# TEST on the drive is the drive's own folder: a link to a folder elsewhere, or a file there, is refused,
# and neither it nor what a link points to is touched.
test_in_the_way() { # test_in_the_way link|file TEXT
    fresh
    rm -rf "$work/elsewhere" && mkdir "$work/elsewhere"
    case $1 in link) ln -s "$work/elsewhere" "$work/drive/TEST" ;; file) echo x >"$work/drive/TEST" ;; esac
    "$stick" --no-windows -d "$description" "$work/drive" >"$work/out" 2>"$work/err"
    local got=$?
    [ "$got" -eq 1 ] && grep -qF -- "$2" "$work/err" && [ -z "$(ls -A "$work/elsewhere")" ] &&
        [ "$(ls -A "$work/drive")" = TEST ] && { [ "$1" = link ] || [ "$(cat "$work/drive/TEST")" = x ]; } ||
        { echo "status $got"; cat "$work/err"; ls -AR "$work/drive" "$work/elsewhere"; return 1; }
}
check "TEST a link to a folder off the drive" test_in_the_way link "drive/TEST е символна връзка, а не папка"
check "TEST a file" test_in_the_way file "drive/TEST е файл, а на негово място трябва да е папката TEST"

# A temporary folder that cannot be written is named.
check "a temporary folder that cannot be written" bash -c "
    rm -rf '$work/drive' && mkdir '$work/drive' &&
    ! TMPDIR='$work/plain-file' '$stick' --no-windows -d '$description' '$work/drive' >/dev/null 2>'$work/err' &&
    grep -qF 'във временната папка $work/plain-file не може да се записва' '$work/err' || { cat '$work/err'; false; }"

# The scratch folder of a killed run goes at the next run (a run takes a few tens of milliseconds: it is
# started again until one is killed while it has its folder).
scratch_folders() { ls -A "$1" | grep '^izpit-make-stick-'; }
killed_scratch() {
    local tmp=$work/tmp pid left=
    for _ in $(seq 1 100); do
        rm -rf "$tmp" && mkdir "$tmp" && fresh
        TMPDIR=$tmp "$stick" --no-windows -d "$description" "$work/drive" >/dev/null 2>&1 &
        pid=$!
        # Killed once its scratch folder holds something: the owner's lock, or anything at all.
        while kill -0 "$pid" 2>/dev/null && [ -z "$(find "$tmp" -mindepth 2 -size +0 -print -quit)" ]; do :; done
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        left=$(scratch_folders "$tmp") && break
    done
    [ -n "$left" ] || { echo "no run was killed while it had its scratch folder"; return 1; }
    fresh
    TMPDIR=$tmp "$stick" --no-windows -d "$description" "$work/drive" >/dev/null 2>"$work/err" || { cat "$work/err"; return 1; }
    [ -z "$(scratch_folders "$tmp")" ] || { echo "left by the killed run: $left; now: $(scratch_folders "$tmp")"; return 1; }
}
check "the scratch folder of a killed run goes at the next run" killed_scratch

# A name without a folder is a file of the current folder, never a command looked up in PATH.
check "-p NAME is the file NAME of the current folder" bash -c "
    mkdir -p '$work/here' && cp '$work/QV_TAKE3.izpit' '$work/here/MOY_TEST' && rm -rf '$work/drive' && mkdir '$work/drive' &&
    cd '$work/here' && PATH=/nonexistent '$stick' --no-windows -p MOY_TEST -d '$description' '$work/drive' >/dev/null 2>&1 &&
    cmp -s '$work/here/MOY_TEST' '$work/drive/QV_TAKE3.izpit'"

# What a killed run left (its temporary names) goes at the next run; nothing else is touched.
check "the leftovers of a killed run are removed" bash -c "
    rm -rf '$work/drive' && mkdir -p '$work/drive/TEST' &&
    head -c 1000 /dev/zero >'$work/drive/QV_TAKE3.izpit.~izpit-stick' && : >'$work/drive/TEST/QV_TAKE3.CFG.~izpit-stick' &&
    echo keep >'$work/drive/notes.txt' &&
    '$stick' --no-windows -d '$description' '$work/drive' >/dev/null 2>&1 &&
    [ \"\$(cd '$work/drive' && find . | sort | tr '\n' ' ')\" = '. ./QV_TAKE3.izpit ./TEST ./TEST/QV_TAKE3.CFG ./notes.txt ' ]"

# Without --no-windows the Windows program of the Windows build beside the native one goes onto the drive;
# when none is built the drive gets the test file alone and the command says so, ending with 0. A copy of
# the command in a build tree of its own, so that a Windows build of this checkout does not count.
tree=$work/tree
mkdir -p "$tree/build/native/tools/izpit-make-stick" "$tree/build/windows" &&
    cp "$(readlink -f "$stick")" "$tree/build/native/tools/izpit-make-stick/"
windows_lookup() { # windows_lookup found|missing
    fresh
    rm -f "$tree/build/windows/izpit.exe"
    [ "$1" = missing ] || { printf MZ && head -c 5000 /dev/zero; } >"$tree/build/windows/izpit.exe"
    "$tree/build/native/tools/izpit-make-stick/izpit-make-stick" -d "$description" "$work/drive" >"$work/out" 2>"$work/err"
    local got=$? files
    files=$(cd "$work/drive" && find . | sort | tr '\n' ' ')
    [ "$got" -eq 0 ] || { echo "status $got"; cat "$work/err"; return 1; }
    if [ "$1" = found ]; then
        [ "$files" = '. ./QV_TAKE3.exe ./QV_TAKE3.izpit ./TEST ./TEST/QV_TAKE3.CFG ' ] &&
            grep -qF 'програмата за Windows QV_TAKE3.exe' "$work/out" && ! grep -q 'не е намерена' "$work/err"
    else
        [ "$files" = '. ./QV_TAKE3.izpit ./TEST ./TEST/QV_TAKE3.CFG ' ] &&
            grep -qF 'Програмата за Windows (izpit.exe) не е намерена до izpit-make-stick: на стика е само тестовият файл QV_TAKE3.izpit' "$work/err"
    fi || { echo "files: $files"; cat "$work/out" "$work/err"; return 1; }
}
check "the Windows program of the Windows build goes beside the test file" windows_lookup found
check "no Windows program built: the test file alone, and said" windows_lookup missing

# A test source (its folder, whatever the name of its one source file) is packed onto the program.
if [ -n "$source" ]; then
    check "a test source folder becomes the test file" bash -c "
        rm -rf '$work/drive' && mkdir '$work/drive' &&
        '$stick' --no-windows -p '$source' -d '$description' '$work/drive' >'$work/out' 2>'$work/err' &&
        [ -f '$work/drive/TEST/QV_TAKE3.CFG' ] &&
        QT_QPA_PLATFORM=offscreen '$commands/izpit' --version '$work/drive/QV_TAKE3.izpit' | grep -q '^Test QV_TAKE3:' ||
        { cat '$work/err'; false; }"
fi

# A drive without room for all: refused before anything is written (needs root for a small tmpfs).
no_room() {
    fresh
    if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null; then echo "SKIPPED: a full drive needs root"; return 0; fi
    unshare -m --propagation private bash -c "
        mount -t tmpfs -o size=128k tmpfs '$work/drive' &&
        '$stick' --no-windows -d '$description' '$work/drive' >'$work/out' 2>'$work/err'; echo \$? >'$work/status'
        ls -A '$work/drive' >'$work/left'"
    [ "$(cat "$work/status")" -eq 1 ] && grep -q "свободно място" "$work/err" && [ ! -s "$work/left" ] ||
        { cat "$work/err" "$work/left"; return 1; }
}
check "a drive without room for the test and its configuration" no_room

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
