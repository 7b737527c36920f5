#!/usr/bin/env bash
# izpit-pack as a teacher uses it: every command, its exit status and what it leaves on disk.
# Usage: pack-cli.sh IZPIT_PACK IZPIT SHIPPED_CONTENT_FOLDER WORK_FOLDER COMMANDS_FOLDER
set -uo pipefail
pack=$1 izpit=$2 shipped=$3 work=$4 commands=$5
dir=$(mktemp -d "$work/pack-cli-XXXXXX")
trap 'rm -rf "$dir"' EXIT
passed=0 failed=0
check() { # check NAME 'CONDITION' (a command line, evaluated)
  local name=$1
  if eval "$2"; then passed=$((passed + 1)); echo "ok: $name"; else failed=$((failed + 1)); echo "FAILED: $name"; fi
}
# Bulgarian unless a case asks for English (english status ...).
unset LC_ALL LC_MESSAGES
export LANG=C.UTF-8
status() { "$pack" "$@" >"$dir/out" 2>"$dir/err"; echo $?; }
english() { LANG=en_US.UTF-8 "$pack" "$@" >"$dir/out" 2>"$dir/err"; echo $?; }

check "--help prints the usage and exits 0" '[ "$(status --help)" = 0 ] && grep -q "izpit-pack build" "$dir/out"'
check "--version names the version" '[ "$(status --version)" = 0 ] && grep -qE "^izpit-pack \(Izpit\) [0-9]+\.[0-9]+$" "$dir/out"'
check "no command: usage on stderr, exit 2" '[ "$(status)" = 2 ] && grep -q "izpit-pack --help" "$dir/err" && [ ! -s "$dir/out" ]'
check "an unknown command exits 2" '[ "$(status pack x)" = 2 ] && grep -q "непозната команда" "$dir/err"'
check "build without -o exits 2" '[ "$(status build x)" = 2 ]'
check "an unknown option exits 2" '[ "$(status check x --fast)" = 2 ]'

check "--help is Bulgarian by default, every command in it" '[ "$(status --help)" = 0 ] &&
  grep -q "^Употреба: izpit-pack check ИЗТОЧНИК$" "$dir/out" && grep -q "^Код на изход:$" "$dir/out" &&
  (for c in check build unpack new import; do grep -q "izpit-pack $c " "$dir/out" || exit 1; done) &&
  ! grep -qE "Usage|Exit status|SOURCE" "$dir/out"'
check "--help is English where the locale asks for it" '[ "$(english --help)" = 0 ] &&
  grep -q "^Usage: izpit-pack check SOURCE$" "$dir/out" && grep -q "^Exit status:$" "$dir/out" &&
  ! grep -qP "[\x{0400}-\x{04FF}]" "$dir/out"'
check "a usage fault in English" '[ "$(english pack x)" = 2 ] && grep -q "^izpit-pack: unknown command \"pack\"$" "$dir/err" &&
  grep -q "^Try .izpit-pack --help. for more information.$" "$dir/err"'
check "a missing source in English" '[ "$(english check "$dir/none")" = 1 ] &&
  grep -q "^izpit-pack: $dir/none: no such file or folder$" "$dir/err"'
check "new writes the example" '[ "$(status new "$dir/example")" = 0 ] &&
  [ -s "$dir/example/test.yaml" ] && [ -s "$dir/example/planeti.svg" ] && [ -s "$dir/example/orbiti.svg" ]'
check "new never writes over a test" '[ "$(status new "$dir/example")" = 1 ] && grep -q "вече съществува" "$dir/err"'
check "check passes the example" '[ "$(status check "$dir/example")" = 0 ] && grep -q "5 въпроса по 4 отговора" "$dir/out"'
check "check reports in English where the locale asks for it" '[ "$(english check "$dir/example")" = 0 ] &&
  grep -q "in order - 5 questions of 4 answers, test ID MOY_TEST, pictures: 2$" "$dir/out"'
check "new never writes over a test, in English" '[ "$(english new "$dir/example")" = 1 ] &&
  grep -q "already exists; choose an empty folder" "$dir/err"'

cp -r "$dir/example" "$dir/faulty"
sed -i 's/^    верни: 3$/    верни: 7/; s/planeti.svg/Planeti.svg/' "$dir/faulty/test.yaml"
check "check names each fault with file, line and column" '[ "$(status check "$dir/faulty/test.yaml")" = 1 ] &&
  grep -q "faulty/test.yaml:[0-9]*:[0-9]*: .*верен отговор 7 не съществува" "$dir/err" &&
  grep -q "faulty/test.yaml:[0-9]*:14: .*няма файл „Planeti.svg“" "$dir/err"'
check "nothing is packed from a faulty source" '[ "$(status build "$dir/faulty" -o "$dir/FAULTY" --program "$izpit")" = 1 ] &&
  [ ! -e "$dir/FAULTY" ]'

check "build packs the example onto the program" '[ "$(status build "$dir/example" -o "$dir/MOY_TEST" --program "$izpit")" = 0 ] &&
  [ -x "$dir/MOY_TEST" ] && [ "$(stat -c %s "$dir/MOY_TEST")" -gt "$(stat -c %s "$izpit")" ]'
check "the program of the pupil needs no SVG library" 'readelf -d "$izpit" | grep -q NEEDED && ! readelf -d "$izpit" | grep -qi svg'
check "build refuses a file that is not a program" '[ "$(status build "$dir/example" -o "$dir/X" --program "$dir/example/test.yaml")" = 1 ]'
check "unpack gives the source and pictures back byte for byte" '[ "$(status unpack "$dir/MOY_TEST" -o "$dir/back")" = 0 ] &&
  cmp "$dir/example/test.yaml" "$dir/back/test.yaml" && cmp "$dir/example/planeti.svg" "$dir/back/planeti.svg" &&
  cmp "$dir/example/orbiti.svg" "$dir/back/orbiti.svg"'
check "unpack never writes over files" '[ "$(status unpack "$dir/MOY_TEST" -o "$dir/back")" = 1 ]'
check "a packed program serves as the base of another" '[ "$(status build "$dir/example" -o "$dir/AGAIN" --program "$dir/MOY_TEST")" = 0 ] &&
  cmp "$dir/MOY_TEST" "$dir/AGAIN"'
check "build -o NAME.izpit writes the test alone, which unpacks and which izpit names" '[ "$(status build "$dir/example" -o "$dir/MOY_TEST.izpit")" = 0 ] &&
  [ ! -x "$dir/MOY_TEST.izpit" ] && [ "$(stat -c %s "$dir/MOY_TEST.izpit")" -lt 100000 ] &&
  [ "$(status unpack "$dir/MOY_TEST.izpit" -o "$dir/back-file")" = 0 ] && cmp "$dir/example/test.yaml" "$dir/back-file/test.yaml" &&
  "$izpit" --version "$dir/MOY_TEST.izpit" | grep -q "^Test MOY_TEST: Тест: Слънчевата система$"'
check "build from the commands folder of a build finds izpit through the links" '(cd "$dir" && "$commands/izpit-pack" build example -o LINKED >/dev/null 2>"$dir/err") &&
  [ -x "$dir/LINKED" ] && cmp -n "$(stat -c %s "$izpit")" "$izpit" "$dir/LINKED"'
mkdir -p "$dir/named" && cp "$dir/example/"* "$dir/named/" && mv "$dir/named/test.yaml" "$dir/named/slanchevata.yaml"
check "build FOLDER takes its one source whatever its name" '[ "$(status build "$dir/named" -o "$dir/named.izpit")" = 0 ]'
cp "$dir/named/slanchevata.yaml" "$dir/named/vtori.yaml"
check "build FOLDER with several sources refuses, naming them" '[ "$(status check "$dir/named")" = 1 ] &&
  grep -q "няколко файла на тест (slanchevata.yaml, vtori.yaml)" "$dir/err"'
check "unpack of a plain program says it holds no test" '[ "$(status unpack "$izpit" -o "$dir/none")" = 1 ] &&
  grep -q "няма пакетиран тест" "$dir/err"'
head -c -100 "$dir/MOY_TEST" > "$dir/CUT"
check "unpack of a program cut short says it is damaged" '[ "$(status unpack "$dir/CUT" -o "$dir/cut")" = 1 ] &&
  grep -q "повреден" "$dir/err" && [ ! -e "$dir/cut" ]'

check "the shipped test round trip: source, program, source" '[ "$(status build "$shipped/QV_TAKE3.yaml" -o "$dir/QV_TAKE3" --program "$izpit")" = 0 ] &&
  [ "$(status unpack "$dir/QV_TAKE3" -o "$dir/shipped")" = 0 ] && cmp "$shipped/QV_TAKE3.yaml" "$dir/shipped/QV_TAKE3.yaml" &&
  cmp "$shipped/Test_GraW_1.png" "$dir/shipped/Test_GraW_1.png"'

printf '::Q1:: Коя е столицата на България? {=София ~Пловдив ~Варна}\n\nЗемята е кръгла. {T}\n' > "$dir/quiz.gift"
check "import writes a source from a GIFT quiz" '[ "$(status import "$dir/quiz.gift" -o "$dir/imported.yaml")" = 0 ] &&
  grep -q "^  - въпрос: Коя е столицата на България?$" "$dir/imported.yaml" && grep -q "^код: QUIZ$" "$dir/imported.yaml"'
printf 'Кое число е четно?\nA. 3\nB. 4\nANSWER: B\n' > "$dir/quiz.txt"
check "import reads Aiken" '[ "$(status import "$dir/quiz.txt" -o "$dir/aiken.yaml")" = 0 ] &&
  grep -q "^    верни: 2$" "$dir/aiken.yaml"'

check "import of a file that cannot be read says why in Bulgarian" '[ "$(status import "$dir/none.gift" -o "$dir/none.yaml")" = 1 ] &&
  grep -q "none.gift: файлът не може да се прочете: няма такъв файл" "$dir/err" &&
  [ "$(status import "$dir/example" -o "$dir/none.yaml")" = 1 ] && grep -q "не може да се прочете: това е папка" "$dir/err"'
printf '[html]<p>Кое е <b>вярно</b> &amp; точно?</p>{=<i>това</i> ~онова}\n' > "$dir/html.gift"
check "import makes HTML plain text and says what it dropped" '[ "$(status import "$dir/html.gift" -o "$dir/html.yaml")" = 0 ] &&
  grep -q "^  - въпрос: Кое е вярно & точно?$" "$dir/html.yaml" && grep -q "html.gift:1:1: .*HTML.*получер" "$dir/err"'

printf '::Q1:: Едно? {=а ~б}\r\rДве? {=а ~б}\rТри? {~а =б}\r\rЧетири? {T}\rПет? {\r  =а\r  ~б\r}\r' > "$dir/mac.gift"
check "import reads a GIFT quiz with CR line ends (old Mac files) question by question" '[ "$(status import "$dir/mac.gift" -o "$dir/mac.yaml")" = 0 ] &&
  grep -q "внесени 5 въпроса" "$dir/out" && grep -q "^  - въпрос: Пет?$" "$dir/mac.yaml"'
printf 'Едно?\rA. а\rB. б\rANSWER: A\r\rДве?\rA. а\rB. б\rANSWER: B\r' > "$dir/mac.txt"
check "import reads an Aiken quiz with CR line ends" '[ "$(status import "$dir/mac.txt" -o "$dir/mac-aiken.yaml")" = 0 ] &&
  grep -q "внесени 2 въпроса" "$dir/out"'
printf '[html]Въпрос &#0; с NUL? {=а ~б}\n' > "$dir/nul.gift"
check "import refuses a NUL written as an HTML entity, as a raw one" '[ "$(status import "$dir/nul.gift" -o "$dir/nul.yaml")" = 1 ] &&
  grep -q "nul.gift:1:1: знак с код 0 (NUL)" "$dir/err" && [ ! -e "$dir/nul.yaml" ]'

# A fault of the source file itself names it once when the folder is given as a relative path.
mkdir -p "$dir/big" && head -c 4200000 /dev/zero | tr "\0" "a" > "$dir/big/test.yaml"
for command in "check big" "build big -o big.izpit"; do
  check "$command: the faulty source of a relative folder named once" '(cd "$dir" && "$pack" $command >"$dir/out" 2>"$dir/err"
    [ $? = 1 ]) && grep -q "^big/test.yaml: файлът е твърде голям" "$dir/err" && ! grep -q "big/big" "$dir/err"'
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
