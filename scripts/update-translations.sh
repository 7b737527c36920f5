#!/bin/sh
# Refreshes translations/izpit-tools_en.ts from the Bulgarian texts of the tools' sources (new texts
# arrive unfinished: translate them in Qt Linguist, linguist translations/izpit-tools_en.ts).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
/usr/lib/qt6/bin/lupdate -no-obsolete -locations none -source-language bg_BG -target-language en \
    src/analysis/ResultsCommand.cpp src/commands src/common src/config/ConfigDescription.cpp src/testsource/SourcePackage.cpp tools/izpit-cfg tools/izpit-make-stick tools/izpit-pack tools/izpit-teacher tools/izpit-results app \
    -ts translations/izpit-tools_en.ts
