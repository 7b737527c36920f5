#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build/test" -DCMAKE_BUILD_TYPE=Debug -DIZPIT_WERROR=ON
cd "$here/build/test"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
