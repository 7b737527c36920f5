#!/bin/sh
# izpit-make-stick in a checkout: runs the built command of build/release (scripts/run.sh builds it).
here=$(cd "$(dirname "$0")/.." && pwd)
command=$here/build/release/commands/izpit-make-stick
if [ ! -x "$command" ]; then
    echo "make-stick.sh: $command is not built; build it with:" >&2
    echo "  scripts/build.sh build/release -DCMAKE_BUILD_TYPE=Release -DIZPIT_BUILD_TESTS=OFF" >&2
    exit 1
fi
exec "$command" "$@"
