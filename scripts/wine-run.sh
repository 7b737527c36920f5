#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly, in the Wine prefix $WINEPREFIX (made on first use);
# `wine-run.sh --prepare` only makes the prefix.
# The cross-compiling emulator of build/windows: ctest runs every test program through it.
set -euo pipefail
: "${WINEPREFIX:?set WINEPREFIX to a Wine prefix folder of your own}"
export WINEPREFIX WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# Wine's C runtime turns local times into UTC and back by different daylight-saving rules unless TZ
# is in its own form; a zone without daylight saving keeps both ways equal.
export TZ=UTC0
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine="$(command -v wine64 || command -v wine)"
# One first start makes the prefix, and every other start waits until it is whole: the build runs
# several test programs at once (their tests are listed as each is linked), and a program started while
# wineboot is still filling the prefix can fail without a word. The prefix counts as made by a mark of
# its own, written once wineboot and its server have ended, not by the files wineboot writes.
ready="$WINEPREFIX/.izpit-ready"
if [ ! -f "$ready" ]; then
  mkdir -p "$WINEPREFIX"
  flock "$WINEPREFIX/.init" sh -c '[ -f "$1" ] || { "$0" wineboot -i >/dev/null 2>&1; wineserver -w; touch "$1"; }' \
    "$wine" "$ready"
fi
[ "${1:-}" != --prepare ] || exit 0 # only the prefix was asked for
# The tests that draw text read the font files of one folder (tests/support/TestFonts.h): the build
# machine's metric-compatible fonts, linked into the prefix once.
fonts="$WINEPREFIX/test-fonts"
if [ ! -d "$fonts" ]; then
  part=$(mktemp -d "$fonts.XXXXXX")
  for f in /usr/share/fonts/truetype/liberation2/*.ttf /usr/share/fonts/truetype/dejavu/*.ttf; do
    [ ! -f "$f" ] || ln -s "$f" "$part/"
  done
  mv -T "$part" "$fonts" 2>/dev/null || rm -rf "$part" # another start made it first
fi
export IZPIT_TEST_FONTS="${IZPIT_TEST_FONTS:-Z:${fonts//\//\\}}"
exec "$wine" "$@"
