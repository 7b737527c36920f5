#!/usr/bin/env bash
# The map check and the include check on small trees of their own: each passes on a tree that agrees and
# names what to mend on one that does not. Usage: map-checks.sh SCRIPTS_FOLDER SCRATCH_FOLDER
set -euo pipefail
scripts=$1
scratch=$2/map-checks
rm -rf "$scratch"
mkdir -p "$scratch/repo/docs" "$scratch/repo/src/model" "$scratch/repo/tools/izpit-cfg"
repo=$scratch/repo
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

touch "$repo/src/model/Test_Nach.h" "$repo/tools/izpit-cfg/main.cpp"
cat > "$repo/docs/ARCHITECTURE.md" <<'DOC'
| 2 | `src/model/` | the window model (`model/Test_Nach.h`) |

Outside `src/`: `tools/izpit-cfg/` the configuration tool.
DOC
cat > "$repo/README.md" <<'DOC'
The map is [docs/ARCHITECTURE.md](docs/ARCHITECTURE.md).

## How the code is laid out

- `src/model/` the window model · `tools/izpit-cfg/` the configuration tool

## Next
- `tools/izpit-cfg/main.cpp` outside the layout list: only checked as a path
DOC

run_map() { python3 "$scripts/check-map.py" "$repo" > "$scratch/out" 2>&1; }
run_map || fail "a tree that agrees with its map: $(cat "$scratch/out")"

mkdir -p "$repo/src/teacher"
touch "$repo/src/teacher/Regime.h"
if run_map; then fail "an unnamed folder passed"; fi
grep -qF 'docs/ARCHITECTURE.md does not name `src/teacher/`: add it to the floors table' "$scratch/out" ||
    fail "no line saying where to name src/teacher/: $(cat "$scratch/out")"
grep -qF "README.md's layout list does not name \`src/teacher/\`" "$scratch/out" ||
    fail "no line for the README: $(cat "$scratch/out")"
rm -r "$repo/src/teacher"

echo '- `src/model/Gone.h` a file that is not there' >> "$repo/docs/ARCHITECTURE.md"
if run_map; then fail "a named path that does not exist passed"; fi
grep -qF 'docs/ARCHITECTURE.md names `src/model/Gone.h`, which does not exist' "$scratch/out" ||
    fail "no line for the missing path: $(cat "$scratch/out")"

sed -i '$d' "$repo/docs/ARCHITECTURE.md"

# The pages of docs/: each linked from the README, each link and picture leading to a file and heading.
printf '# Schools\n\n## Where results go\n\nBack to the [README](../README.md).\n' > "$repo/docs/schools.md"
if run_map; then fail "a page linked from nowhere passed"; fi
grep -qF 'docs/schools.md is linked from nowhere in README.md' "$scratch/out" ||
    fail "no line for the page linked from nowhere: $(cat "$scratch/out")"
echo 'Schools: [docs/schools.md](docs/schools.md#where-results-go).' >> "$repo/README.md"
run_map || fail "a linked page with its heading: $(cat "$scratch/out")"
for link in 'docs/gone.md' 'docs/schools.md#no-such-heading' 'docs/gone.png'; do
    cp "$repo/README.md" "$scratch/README.saved"
    echo "See ![it]($link)." >> "$repo/README.md"
    if run_map; then fail "a link to $link passed"; fi
    grep -qF "README.md links to \`$link\`" "$scratch/out" || fail "no line for the link to $link: $(cat "$scratch/out")"
    mv "$scratch/README.saved" "$repo/README.md"
done
echo 'The stick is written by `tools/izpit-make-stick/main.cpp`.' >> "$repo/docs/schools.md"
if run_map; then fail "a page naming a file that is not there passed"; fi
grep -qF 'docs/schools.md names `tools/izpit-make-stick/main.cpp`, which does not exist' "$scratch/out" ||
    fail "no line for the page's missing path: $(cat "$scratch/out")"
sed -i '$d' "$repo/docs/schools.md"
run_map || fail "the tree mended again: $(cat "$scratch/out")"

# The include check: a folder that includes one of a library above its own, and a folder of no library.
src=$scratch/src
mkdir -p "$src/model" "$src/run"
echo '#pragma once' > "$src/run/Ending.h"
printf '#pragma once\n#include "run/Ending.h"\n' > "$src/model/Test_Nach.h"
if python3 "$scripts/check-includes.py" "$src" > "$scratch/out" 2>&1; then fail "an upward include passed"; fi
grep -qF 'model/Test_Nach includes run/Ending: izpit_model (src/model/) is not built over izpit_run (src/run/)' \
    "$scratch/out" || fail "no line for the upward include: $(cat "$scratch/out")"
printf '#pragma once\n' > "$src/model/Test_Nach.h"
mkdir -p "$src/newfloor"
echo '#pragma once' > "$src/newfloor/New.h"
if python3 "$scripts/check-includes.py" "$src" > "$scratch/out" 2>&1; then fail "a folder of no library passed"; fi
grep -qF 'src/newfloor/ belongs to no library' "$scratch/out" || fail "no line for the new folder: $(cat "$scratch/out")"
rm -r "$src/newfloor"
python3 "$scripts/check-includes.py" "$src" > "$scratch/out" 2>&1 || fail "a tree that keeps its floors: $(cat "$scratch/out")"

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "map and include checks: both pass on agreeing trees and name what to mend"
