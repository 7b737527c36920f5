#!/bin/sh
# Copies a test program and its configuration onto a mounted stick or a folder in the layout the program
# expects: the program at the root, the configuration as TEST/<TEST_ID>.CFG. Installed as izpit-make-stick.
set -eu

name=$(basename "$0")
here=$(dirname "$(readlink -f "$0")")

usage() {
    cat <<EOF
Usage: $name [OPTION]... DRIVE_ROOT
Copies a test program and its configuration onto a mounted stick or into a folder, in the layout
the program expects: the program at DRIVE_ROOT, the configuration as DRIVE_ROOT/TEST/<TEST_ID>.CFG.
A pupil then starts the program with the current folder on that drive.

It refuses, and copies nothing, when DRIVE_ROOT cannot be written, or when the program and the
configuration do not belong together: the test identifier and the program version written in the
configuration must be the ones the program carries.

Options:
  -p, --program=FILE      the test program (default: izpit, the shipped test)
  -c, --config=FILE.CFG   a configuration file made by izpit-cfg write
  -d, --description=FILE  a readable description that izpit-cfg write turns into the configuration
                          (default: the shipped exam regime, /usr/share/izpit/QV_TAKE3.txt)
      --help              display this help and exit
      --version           output version information and exit

The programs izpit and izpit-cfg are taken from the folder of this command, in a checkout of the
sources from build/release.

Exit status:
  0  the program and its configuration are on the drive
  1  refused: the drive cannot be written, or program and configuration do not belong together
  2  bad usage
EOF
}

fault() { # a usage fault: status 2
    echo "$name: $1" >&2
    echo "Try '$name --help' for more information." >&2
    exit 2
}

refuse() { # a refusal: status 1, nothing copied
    echo "$name: $1" >&2
    exit 1
}

# The programs and the shipped description: installed side by side, or in a checkout of the sources.
if [ -x "$here/izpit-cfg" ]; then
    default_program=$here/izpit
    cfg=$here/izpit-cfg
    default_description=$here/../share/izpit/QV_TAKE3.txt
else
    default_program=$here/../build/release/app/izpit
    cfg=$here/../build/release/tools/izpit-cfg/izpit-cfg
    default_description=$here/../config/QV_TAKE3.txt
fi

program=$default_program config="" description="" drive=""
while [ $# -gt 0 ]; do
    case $1 in
    --help) [ $# -eq 1 ] || fault "--help takes no other arguments"; usage; exit 0 ;;
    --version)
        [ $# -eq 1 ] || fault "--version takes no other arguments"
        [ -x "$cfg" ] || refuse "izpit-cfg not found at $cfg"
        "$cfg" --version | sed "1s/^izpit-cfg /$name /"
        exit 0 ;;
    -p | --program | -c | --config | -d | --description)
        [ $# -ge 2 ] || fault "option $1 needs a value"
        opt=$1 value=$2
        shift 2
        set -- "$opt=$value" "$@"
        continue ;;
    -p=* | --program=*) program=${1#*=} ;;
    -c=* | --config=*) config=${1#*=} ;;
    -d=* | --description=*) description=${1#*=} ;;
    --) shift; break ;;
    -*) fault "unknown option $1" ;;
    *) [ -z "$drive" ] || fault "only one DRIVE_ROOT, not also $1"; drive=$1 ;;
    esac
    shift
done
if [ $# -gt 0 ]; then
    [ -z "$drive" ] && [ $# -eq 1 ] || fault "only one DRIVE_ROOT"
    drive=$1
fi
[ -n "$drive" ] || fault "missing DRIVE_ROOT"
[ -z "$config" ] || [ -z "$description" ] || fault "give either --config or --description, not both"
[ -n "$config" ] || description=${description:-$default_description}

[ -x "$cfg" ] || refuse "izpit-cfg not found at $cfg (install the package, or in a checkout build the
programs with: scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DIZPIT_BUILD_TESTS=OFF)"
[ -d "$drive" ] || refuse "$drive is not a folder"

# The test the program carries: "Test <ID>: <title>" and its version on the first line of --version.
[ -f "$program" ] && [ -x "$program" ] || refuse "$program is not an executable program"
identity=$("$program" --version 2>/dev/null) || refuse "$program does not answer --version: not a test program"
program_version=$(printf '%s\n' "$identity" | sed -n '1s/^[^ ]* (Izpit) \([^ ]*\)$/\1/p')
program_id=$(printf '%s\n' "$identity" | sed -n 's/^Test \([^:]*\): .*/\1/p' | head -n 1)
[ -n "$program_version" ] && [ -n "$program_id" ] || refuse "$program is not a test program of Izpit"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -n "$description" ]; then
    [ -r "$description" ] || refuse "cannot read the description $description"
    config=$work/from-description.CFG
    "$cfg" write "$description" "$config" || refuse "the description $description is faulty"
fi
[ -r "$config" ] || refuse "cannot read the configuration $config"

# The identifier (record 54) and the version (record 58) written in the configuration.
report=$("$cfg" show "$config") || refuse "izpit-cfg cannot decode $config"
config_id=$(printf '%s\n' "$report" | sed -n 's/^ *54: .*; тест "\(.*\)"$/\1/p')
config_version=$(printf '%s\n' "$report" | sed -n 's/^ *58: .*; версия "\(.*\)"$/\1/p')
size=$(wc -c <"$config")
[ $((size % 48)) -eq 0 ] && [ "$size" -ge $((58 * 48)) ] ||
    refuse "$config is not a configuration file ($size bytes, not whole records of 48 bytes up to record 58)"
upper_config_id=$(printf '%s' "$config_id" | tr '[:lower:]' '[:upper:]')
[ "$upper_config_id" = "$program_id" ] ||
    refuse "the configuration is for the test \"$config_id\", the program carries the test \"$program_id\""
[ "$config_version" = "$program_version" ] ||
    refuse "the configuration is for version \"$config_version\", the program is version $program_version"

# Writable: try it, since permissions alone do not tell (a read-only mount, root).
test_dir=${drive%/}/TEST
mkdir -p "$test_dir" 2>/dev/null || refuse "cannot create the folder $test_dir: the drive is not writable"
probe=$(mktemp "$test_dir/.izpit-XXXXXX" 2>/dev/null) || refuse "cannot write into $test_dir: the drive is not writable"
rm -f "$probe"

# Each file arrives whole: copied beside its place, then renamed.
place() { # place SOURCE TARGET
    cp "$1" "$2.part" && mv -f "$2.part" "$2" || { rm -f "$2.part"; refuse "cannot write $2"; }
}
program_target=${drive%/}/$(basename "$program")
config_target=$test_dir/$program_id.CFG
place "$program" "$program_target"
chmod 755 "$program_target" 2>/dev/null || true # a FAT stick keeps its own modes
place "$config" "$config_target"
sync

echo "$program_target: the test $program_id, version $program_version"
echo "$config_target: its configuration"
root=$(findmnt -n -o TARGET -T "$drive" 2>/dev/null || true)
if [ -n "$root" ] && [ "$(readlink -f "$root")" != "$(readlink -f "$drive")" ]; then
    echo "note: $drive is not the root of its drive; the program looks for TEST at $root" >&2
fi
if [ -e "$test_dir/$program_id.0AS" ]; then
    echo "note: $test_dir/$program_id.0AS lies on the drive; while it is empty the program refuses" \
        "to start (delete it when no run is alive)" >&2
fi
