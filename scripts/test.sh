#!/usr/bin/env bash
# Installs what is missing (the set "test" of scripts/install-deps.sh), builds with warnings as errors
# and runs every test: test.sh [CTEST-OPTIONS...], e.g. -R e2e_ for the end-to-end checks alone.
# IZPIT_TEST_BUILD names another build folder (build/test by default).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${IZPIT_TEST_BUILD:-$here/build/test}
"$here/scripts/install-deps.sh" test
# The tests read and write Cyrillic text; an environment without a locale gets the one they need.
[ -n "${LC_ALL:-}${LANG:-}" ] || export LANG=C.UTF-8
"$here/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Debug -DIZPIT_WERROR=ON
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300 "$@"
