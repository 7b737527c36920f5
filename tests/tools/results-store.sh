#!/usr/bin/env bash
# izpit-results against real databases, as schools and a district use them: an import killed with -9 in
# the middle and done again (nothing lost, nothing twice) and two imports at once, on SQLite and on the
# PostgreSQL cluster ctest started; on the server also the two roles, a password only from a .pgpass
# file over scram-sha-256, and a password in the address or in PGPASSWORD refused without being shown.
# results-store.sh IZPIT_RESULTS GENERATOR WORK_FOLDER PG_ENV_FILE
set -euo pipefail
tool=$1
gen=$2
work=$3
pgenv=$4
rm -rf "$work"
mkdir -p "$work"
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$gen" "$work/files" 3000 40 21 >/dev/null
"$gen" "$work/other" 300 40 22 >/dev/null
finished=$((3000 - 60))

# kill -9 while the first import adds its batches (once the first batch is in), then the same import
# again: every run once.
killed_import() { # DB
  "$tool" import "$work/files" --db "$1" -q 2>/dev/null &
  local pid=$! held=0
  for _ in $(seq 1 400); do
    held=$("$tool" tests --db "$1" 2>/dev/null | sed -n 's/.*въпроса, \([0-9]*\) завършили.*/\1/p')
    [ "${held:-0}" -gt 0 ] && break
    sleep 0.02
  done
  kill -9 "$pid" 2>/dev/null || fail "$1: the import had ended before the kill"
  wait "$pid" 2>/dev/null || true
  held=$("$tool" tests --db "$1" | sed -n 's/.*въпроса, \([0-9]*\) завършили.*/\1/p')
  [ "${held:-0}" -lt "$finished" ] || fail "$1: the kill came after the import's end"
  "$tool" import "$work/files" --db "$1" >"$work/out" 2>"$work/err" || fail "$1: the import after kill -9: $(cat "$work/err")"
  "$tool" tests --db "$1" >"$work/tests" || fail "$1: tests: $(cat "$work/err")"
  grep -q "QV_TAKE3: 40 въпроса, $finished завършили, 60 прекъснати" "$work/tests" ||
    fail "$1: after kill -9 and a new import: $(cat "$work/tests") ($(cat "$work/out"))"
  echo "$1: killed with $held finished runs in; again: $(cat "$work/out")"
}

# Two imports into one database at the same moment, both of everything: both succeed, each run once.
two_at_once() { # DB
  "$tool" import "$work/other" --db "$1" -q 2>"$work/err1" &
  local a=$!
  "$tool" import "$work/other" --db "$1" -q 2>"$work/err2" &
  local b=$!
  wait $a || fail "$1: the first of two imports failed: $(cat "$work/err1")"
  wait $b || fail "$1: the second of two imports failed: $(cat "$work/err2")"
  "$tool" tests --db "$1" >"$work/tests"
  grep -q "QV_TAKE3: 40 въпроса, $((finished + 294)) завършили" "$work/tests" || fail "$1: two at once: $(cat "$work/tests")"
}

killed_import "$work/term.sqlite"
two_at_once "$work/term.sqlite"
echo "SQLite: kill -9 and two imports at once: every run once"

# A folder the teacher cannot read is named, not passed over in silence (as root, the tool runs as nobody).
mkdir -p "$work/stick/closed"
cp "$work/other/QV_TAKE301.CSV" "$work/stick/"
cp "$work/other/QV_TAKE302.CSV" "$work/stick/closed/"
chmod 0 "$work/stick/closed"
mkdir -p "$work/teacher"
as_teacher=()
if [ "$(id -u)" -eq 0 ]; then
  # The sanitizers' report files are root's: as nobody they report on stderr and fail the exit status.
  strip_log() { echo "$1" | sed 's/\(^\|:\)log_path=[^:]*//'; }
  as_teacher=(runuser -u nobody -- env "ASAN_OPTIONS=$(strip_log "${ASAN_OPTIONS:-}")"
    "UBSAN_OPTIONS=$(strip_log "${UBSAN_OPTIONS:-}")")
  chown nobody "$work/teacher"
fi
# Skipped files and folders are named on stderr; the import itself is done (exit 0).
"${as_teacher[@]}" "$tool" import "$work/stick" --db "$work/teacher/term.sqlite" >"$work/out" 2>"$work/err" ||
  fail "an import beside an unreadable folder: $(cat "$work/err")"
chmod 755 "$work/stick/closed"
grep -q "stick/closed: пропуснат: папката не може да бъде прочетена: няма права за четене" "$work/err" ||
  fail "the unreadable folder is not named: $(cat "$work/err")"
grep -q "пропуснати: 1" "$work/out" || fail "the unreadable folder is not counted: $(cat "$work/out")"

if [ ! -f "$pgenv" ] || grep -q '^unavailable' "$pgenv"; then
  echo "PostgreSQL: skipped, no server: $(cat "$pgenv" 2>/dev/null || echo "$pgenv missing")"
  [ -z "${IZPIT_REQUIRE_PG:-}" ] || fail "CI asks for the server"
  exit 0
fi
set -a
# shellcheck disable=SC1090
. "$pgenv"
set +a
unset PGUSER PGDATABASE PGPASSWORD PGSSLMODE PGPASSFILE
name=izpit_s$$
db=postgresql://postgres@/$name
"$tool" setup --db "$db" >"$work/out" 2>"$work/err" || fail "setup: $(cat "$work/err")"
"$tool" setup --db "$db" -q 2>"$work/err" || fail "setup a second time: $(cat "$work/err")"
killed_import "$db"
two_at_once "$db"
echo "PostgreSQL: kill -9 and two imports at once: every run once"

# The district's roles, with passwords checked by scram-sha-256 over TCP; the passwords only in a
# .pgpass file.
psql -q -v ON_ERROR_STOP=1 -U postgres -d "$name" <<SQL >/dev/null
CREATE ROLE ${name}_school LOGIN PASSWORD 'school-secret-1' IN ROLE izpit_import;
CREATE ROLE ${name}_district LOGIN PASSWORD 'district-secret-2' IN ROLE izpit_report;
SQL
[ "$(psql -tA -U postgres -d "$name" -c "SELECT left(rolpassword, 13) FROM pg_authid WHERE rolname = '${name}_school'")" = "SCRAM-SHA-256" ] ||
  fail "the password is not kept as scram-sha-256"
pgpass=$work/pgpass
printf '127.0.0.1:%s:%s:%s:school-secret-1\n127.0.0.1:%s:%s:%s:district-secret-2\n' \
  "$PGPORT" "$name" "${name}_school" "$PGPORT" "$name" "${name}_district" >"$pgpass"
chmod 600 "$pgpass"
school=postgresql://${name}_school@127.0.0.1:$PGPORT/$name
district=postgresql://${name}_district@127.0.0.1:$PGPORT/$name
"$gen" "$work/new" 40 40 23 >/dev/null

set +e
"$tool" import "$work/new" --db "$school" >"$work/out" 2>"$work/err"
rc=$?
set -e
[ $rc -eq 1 ] && grep -q "не прие потребителя .*~/.pgpass" "$work/err" || fail "no .pgpass: $rc $(cat "$work/err")"

export PGPASSFILE=$pgpass
"$tool" import "$work/new" --db "$school" --school "СУ 5" >"$work/out" 2>"$work/err" ||
  fail "the import role could not import: $(cat "$work/err")"
grep -q "нови завършени опити: 40" "$work/out" || fail "the import role's import: $(cat "$work/out")"
check_refused() { # what, then the command
  local what=$1
  shift
  set +e
  "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  set -e
  [ $rc -eq 1 ] || fail "$what: exit $rc"
  grep -q "няма право на това" "$work/err" || fail "$what: $(cat "$work/err")"
  [ ! -s "$work/out" ] || grep -qv "Ученик\|Иван" "$work/out" || fail "$what printed pupils"
}
check_refused "the import role's report" "$tool" report --db "$school"
check_refused "the report role's import" "$tool" import "$work/new" --db "$district"
"$tool" report --db "$district" --by school >"$work/out" 2>"$work/err" || fail "the report role's report: $(cat "$work/err")"
grep -q "^  СУ 5 .* 40 " "$work/out" || fail "the district's report by school: $(cat "$work/out")"
echo "PostgreSQL: the import role imports and may not report, the report role reports and may not import"

# A .pgpass others may read is passed over by libpq: the teacher is told that, with the command that
# mends it, not that the role or its password is wrong.
chmod 644 "$pgpass"
set +e
"$tool" tests --db "$school" >"$work/out" 2>"$work/err"
rc=$?
set -e
chmod 600 "$pgpass"
[ $rc -eq 1 ] && grep -q "може да се чете и от други потребители.*chmod 600 $pgpass" "$work/err" &&
  ! grep -q "не прие потребителя" "$work/err" || fail "a .pgpass others may read: $rc $(cat "$work/err")"

# setup by the import role, of its database and of a new one: it is told it lacks the rights, and
# nothing is made.
printf '127.0.0.1:%s:*:%s:school-secret-1\n' "$PGPORT" "${name}_school" >"$work/pgpass-any"
chmod 600 "$work/pgpass-any"
for target in "$name" "${name}_new"; do
  set +e
  PGPASSFILE=$work/pgpass-any "$tool" setup --db "postgresql://${name}_school@127.0.0.1:$PGPORT/$target" \
    >"$work/out" 2>"$work/err"
  rc=$?
  set -e
  [ $rc -eq 1 ] && grep -q "ролята „${name}_school“ няма правата" "$work/err" && ! grep -qi "парол" "$work/err" ||
    fail "setup of $target by the import role: $rc $(cat "$work/err")"
done
grep -q "пуснете setup като „postgres“" "$work/err" "$work/out" || grep -q "CREATEDB" "$work/err" ||
  fail "setup by the import role does not say who may: $(cat "$work/err")"
[ -z "$(psql -tA -U postgres -d postgres -c "SELECT 1 FROM pg_database WHERE datname = '${name}_new'")" ] ||
  fail "setup by the import role made a database"
echo "PostgreSQL: a .pgpass others may read and setup by the import role are said for what they are"

# A password in the address or in PGPASSWORD is refused, and shown nowhere.
for how in address host variable; do
  set +e
  if [ $how = address ]; then
    "$tool" report --db "postgresql://${name}_district:district-secret-2@127.0.0.1:$PGPORT/$name" >"$work/out" 2>"$work/err"
  elif [ $how = host ]; then
    # A value that would add its own password setting to the connection string.
    "$tool" report --db "postgresql://${name}_district@/$name?host=127.0.0.1' password='district-secret-2" \
      >"$work/out" 2>"$work/err"
  else
    PGPASSWORD=district-secret-2 "$tool" report --db "$district" >"$work/out" 2>"$work/err"
  fi
  rc=$?
  set -e
  [ $rc -eq 2 ] || fail "a password in the $how: exit $rc"
  [ $how = host ] || grep -q "~/.pgpass" "$work/err" || fail "a password in the $how: $(cat "$work/err")"
  ! grep -q "district-secret" "$work/out" "$work/err" || fail "the password of the $how was shown"
done
echo "PostgreSQL: a password on the command line is refused and never shown"
psql -q -U postgres -d postgres -c "DROP DATABASE $name" -c "DROP ROLE ${name}_school" -c "DROP ROLE ${name}_district" >/dev/null
