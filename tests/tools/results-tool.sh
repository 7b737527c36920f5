#!/usr/bin/env bash
# izpit-results as a teacher runs it: usage, an import of a stick's files (with a copy and a cut file),
# a later import, the workbook read back and the report's pages and text.
# results-tool.sh IZPIT_RESULTS GENERATOR WORK_FOLDER
set -euo pipefail
tool=$1
gen=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Usage: help and version succeed, bad usage says why on stderr and exits 2.
"$tool" --help >"$work/help" || fail "--help exit $?"
grep -q "Употреба" "$work/help" || fail "--help says no usage"
grep -q -- "--xlsx" "$work/help" || fail "--help does not explain --xlsx"
"$tool" --version | head -n 1 | grep -qxE "izpit-results \(Izpit\) [0-9]+\.[0-9]+" || fail "--version"
for bad in "" "--bogus x" "import $work" "report --db" "tests --xlsx a.xlsx $work"; do
  set +e
  # shellcheck disable=SC2086
  "$tool" $bad >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  [ $rc -eq 2 ] || fail "'$bad' exited $rc, not 2"
  [ -s "$work/err" ] || fail "'$bad' says nothing on stderr"
  [ ! -s "$work/out" ] || fail "'$bad' wrote to stdout"
done

# A stick: 60 work places (one run cut short), one file copied into a second folder, one cut file.
"$gen" "$work/stick/room" 60 40 3
mkdir -p "$work/stick/copy"
cp -p "$work/stick/room/QV_TAKE301.CSV" "$work/stick/copy/"
head -c 500 "$work/stick/room/QV_TAKE302.CSV" >"$work/stick/copy/QV_TAKE399.CSV"
sums=$(cd "$work/stick" && find . -type f -exec md5sum {} + | sort)

"$tool" import "$work/stick" --db "$work/class.sqlite" >"$work/out" 2>"$work/err" || fail "import exit $?"
grep -q "Прочетени файлове: 62; нови завършени опити: 59; нови прекъснати: 1; вече в базата: 1; пропуснати: 1" \
  "$work/out" || fail "import counts: $(cat "$work/out")"
grep -q "QV_TAKE399.CSV:[0-9]*: пропуснат: очаква се" "$work/err" || fail "the cut file is not named: $(cat "$work/err")"
[ "$sums" = "$(cd "$work/stick" && find . -type f -exec md5sum {} + | sort)" ] || fail "a results file was changed"

"$tool" import "$work/stick/room" --db "$work/class.sqlite" >"$work/out" 2>"$work/err"
grep -q "нови завършени опити: 0; нови прекъснати: 0; вече в базата: 60" "$work/out" || fail "second import: $(cat "$work/out")"

# The terminal summary: one line per pupil and the flagged questions.
"$tool" report --db "$work/class.sqlite" >"$work/summary" || fail "summary exit $?"
grep -q "Тест QV_TAKE3: 40 въпроса, 59 завършили, 1 прекъснати опита" "$work/summary" || fail "summary head"
[ "$(grep -c "22.12\|[0-9][0-9]\.[0-9][0-9]\.20[0-9][0-9] [0-9][0-9]:[0-9][0-9]$" "$work/summary")" -ge 59 ] ||
  fail "summary has not one line per pupil"
grep -q "Прекъснати опити" "$work/summary" || fail "summary does not list the run cut short"

"$tool" report --db "$work/class.sqlite" --xlsx "$work/class.xlsx" --pdf "$work/report.pdf" -q \
  >"$work/out" 2>"$work/err" || fail "report exit $?: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "--quiet printed: $(cat "$work/out")"
# Debian's python3 has Debian's openpyxl, whatever else is first on the path.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$here/check_results_workbook.py" "$work/class.xlsx" "$work/stick/room"

# The report: summary, plot, class table, question table, then one page per flagged question.
flagged=$(sed -n '/Въпроси за преглед:/,$p' "$work/summary" | grep -c '^  [0-9]' || true)
[ "$flagged" -ge 1 ] || fail "the miskeyed last question is not flagged"
grep -q "^  40 (.*дискриминация.*грешният отговор" "$work/summary" || fail "question 40 not flagged: $(cat "$work/summary")"
pages=$(pdfinfo "$work/report.pdf" | awk '/^Pages:/ {print $2}')
[ "$(pdfinfo "$work/report.pdf" | awk '/^Page size:/ {print $3 "x" $5}')" = "595x842" ] || fail "not A4"
[ "$pages" -ge $((4 + flagged)) ] || fail "$pages pages for $flagged flagged questions"
pdffonts "$work/report.pdf" | awk 'NR > 2 && $(NF-4) != "yes" {bad = 1} END {exit bad}' || fail "a font is not embedded"
pdftotext -layout "$work/report.pdf" - | tr -d "\f" >"$work/report.txt"
for text in "Резултати от теста QV_TAKE3" "Разпределение на оценките" "Трудност и дискриминация на въпросите" \
  "Ученици" "Въпроси" "(прекъснат опит)" "=Яна" "Защо да се прегледа"; do
  grep -qF -- "$text" "$work/report.txt" || fail "the report lacks '$text'"
done
[ "$(grep -cE "^ *Въпрос [0-9]+ *$" "$work/report.txt" || true)" -eq "$flagged" ] ||
  fail "not one page for each of the $flagged flagged questions"
grep -qE "^ *Въпрос 40 *$" "$work/report.txt" || fail "no page for question 40"

# An output in a folder that is not there: said on stderr, exit 1, the other output still made.
set +e
"$tool" report --db "$work/class.sqlite" --xlsx "$work/missing/a.xlsx" --pdf "$work/b.pdf" -q 2>"$work/err"
rc=$?
set -e
[ $rc -eq 1 ] && grep -q "missing/a.xlsx: не може да бъде записан" "$work/err" || fail "a missing folder: $rc $(cat "$work/err")"
[ -s "$work/b.pdf" ] || fail "the report was not made beside the failed workbook"

# Another version of the test (question 1 weighs 2): kept apart, and a report must be told which.
mkdir -p "$work/other"
LC_ALL=C sed '2s/^\(\([^,]*,\)\{7\}\) 1,/\1 2,/' "$work/stick/room/QV_TAKE303.CSV" >"$work/other/QV_TAKE303.CSV"
cmp -s "$work/stick/room/QV_TAKE303.CSV" "$work/other/QV_TAKE303.CSV" && fail "the weight was not changed"
"$tool" import "$work/other" --db "$work/class.sqlite" -q
"$tool" tests --db "$work/class.sqlite" >"$work/out"
grep -q "QV_TAKE3/1: 40 въпроса, 59 завършили, 1 прекъснати" "$work/out" || fail "versions: $(cat "$work/out")"
grep -q "QV_TAKE3/2: 40 въпроса, 1 завършили" "$work/out" || fail "versions: $(cat "$work/out")"
set +e
"$tool" report --db "$work/class.sqlite" >"$work/out" 2>"$work/err"
rc=$?
set -e
[ $rc -eq 2 ] && grep -q "изберете един с --test" "$work/err" || fail "a report of two versions did not ask which ($rc)"
"$tool" report --db "$work/class.sqlite" --test qv_take3/2 >"$work/out"
grep -q "Тест QV_TAKE3/2: 40 въпроса, 1 завършили" "$work/out" || fail "--test did not choose the version"

echo "results tool: $pages pages, $flagged flagged questions"
