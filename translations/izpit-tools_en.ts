<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="bg_BG">
<context>
    <name>CfgToolText</name>
    <message>
        <source>Употреба: izpit-cfg write ОПИСАНИЕ ФАЙЛ.CFG
   или:   izpit-cfg show ФАЙЛ.CFG [КОД]
   или:   izpit-cfg new КОД
Записва шифрования файл с настройки на училищен тест от четимо описание и показва
файл с настройки разшифрован.

Команди:
  write ОПИСАНИЕ ФАЙЛ.CFG  прави файла с настройки ФАЙЛ.CFG от текста в UTF-8 ОПИСАНИЕ
  show ФАЙЛ.CFG [КОД]      показва всеки запис на ФАЙЛ.CFG разшифрован, настройките със
                           значението им и дали програмата на теста КОД приема файла
  new КОД                  показва описание с коментари, с всяка настройка със стойността
                           ѝ от изпитния режим, за теста КОД

Опции:
      --help     показва тази помощ и излиза
      --version  показва версията и излиза

Описанието има по един ред „ключ = стойност“: id, version, setting.N, grade, record.N.text
и records; „#“ започва коментар. Пакетът носи описанието на изпитния режим на теста си
като /usr/share/izpit/QV_TAKE3.txt. Програмата чете файла като TEST/&lt;КОД&gt;.CFG в корена на
диска, от който се пуска.

Код на изход:
  0  файлът е записан или показан
  1  файл не може да се прочете или запише, или описанието има грешка
  2  грешна употреба
</source>
        <translation>Usage: izpit-cfg write DESCRIPTION OUT.CFG
  or:  izpit-cfg show FILE.CFG [TEST_ID]
  or:  izpit-cfg new TEST_ID
Writes the scrambled configuration file of a school test from a readable description, and
shows a configuration file decoded.

Commands:
  write DESCRIPTION OUT.CFG  build the configuration file OUT.CFG from the UTF-8 text DESCRIPTION
  show FILE.CFG [TEST_ID]    print every record of FILE.CFG decoded, the settings with their
                             meaning, and whether the program of test TEST_ID accepts the file
  new TEST_ID                print a commented description with every setting at its shipped
                             value, for the test TEST_ID

Options:
      --help     display this help and exit
      --version  output version information and exit

A description holds one &quot;key = value&quot; a line: id, version, setting.N, grade, record.N.text and
records; &quot;#&quot; starts a comment. The package ships the description of its test&apos;s exam regime as
/usr/share/izpit/QV_TAKE3.txt. The program reads the file as TEST/&lt;TEST_ID&gt;.CFG at the root of
the drive it runs from.

Exit status:
  0  the file was written or shown
  1  a file could not be read or written, or the description is faulty
  2  bad usage
</translation>
    </message>
    <message>
        <source>липсва команда</source>
        <translation>missing command</translation>
    </message>
    <message>
        <source>непозната команда или грешни аргументи: </source>
        <translation>unknown command or wrong arguments: </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Вижте „%1 --help“ за повече сведения.</source>
        <translation>Try &apos;%1 --help&apos; for more information.</translation>
    </message>
    <message>
        <source>Няма графичен екран (%1): %2</source>
        <translation>No display (%1): %2</translation>
    </message>
</context>
<context>
    <name>DescriptionText</name>
    <message>
        <source>ред %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>очаква се „ключ = стойност“</source>
        <translation>expected &quot;key = value&quot;</translation>
    </message>
    <message>
        <source>„%1“ (%2) не е знак от windows-1251</source>
        <translation>&quot;%1&quot; (%2) is not a windows-1251 character</translation>
    </message>
    <message>
        <source>настройките са с номера от 1 до 70</source>
        <translation>settings are numbered 1..70</translation>
    </message>
    <message>
        <source>„%1“ не е число</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>очаква се „grade = ПРАГ ДУМИ“ с праг от 0 до 99</source>
        <translation>expected &quot;grade = THRESHOLD WORDS&quot; with a threshold 0..99</translation>
    </message>
    <message>
        <source>редът от скалата „%1“ има %2 знака, а се чете само ред, по-дълъг от 8: думите трябва да са поне 3 знака</source>
        <translation>the grade row &quot;%1&quot; has %2 characters, but only a row longer than 8 is read: the words need at least 3 characters</translation>
    </message>
    <message>
        <source>най-много 13 реда от скалата</source>
        <translation>at most 13 grade rows</translation>
    </message>
    <message>
        <source>записите са с номера от 1 до %1</source>
        <translation>records are numbered 1..%1</translation>
    </message>
    <message>
        <source>records трябва да е брой от 0 до %1</source>
        <translation>records must be a count 0..%1</translation>
    </message>
    <message>
        <source>непознат ключ „%1“</source>
        <translation>unknown key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>няма код на теста („id = КОД“, запис 54): програмата не би приела файла</source>
        <translation>no test code (&quot;id = CODE&quot;, record 54): the program would not accept the file</translation>
    </message>
    <message>
        <source>няма версия („version = ВЕРСИЯ“, запис 58): програмата не би приела файла</source>
        <translation>no version (&quot;version = VERSION&quot;, record 58): the program would not accept the file</translation>
    </message>
    <message>
        <source>запис %1: текстът „%2“ не се побира в полето си</source>
        <translation>record %1: the text &quot;%2&quot; does not fit its field</translation>
    </message>
</context>
<context>
    <name>PackText</name>
    <message>
        <source>програмата %1 не е намерена до izpit-pack; посочете я с --program</source>
        <translation>the program %1 is not beside izpit-pack; name it with --program</translation>
    </message>
    <message>
        <source>%1: програмата izpit не може да се прочете (%2); посочете я с --program</source>
        <translation>%1: the izpit program cannot be read (%2); name it with --program</translation>
    </message>
    <message>
        <source>%1: това не е изпълнима програма</source>
        <translation>%1: this is not an executable program</translation>
    </message>
    <message>
        <source>%1: вложеният в нея тест е повреден: %2</source>
        <translation>%1: the test packed into it is damaged: %2</translation>
    </message>
    <message>
        <source>%1 грешки; тестът не е пакетиран</source>
        <translation>%1 faults; the test is not packed</translation>
    </message>
    <message>
        <source>недопустимо име на файл: %1</source>
        <translation>a file name that is not allowed: %1</translation>
    </message>
    <message>
        <source>%1: вече съществува; изберете празна папка</source>
        <translation>%1: already exists; choose an empty folder</translation>
    </message>
    <message>
        <source>%1: папката не може да се създаде</source>
        <translation>%1: the folder cannot be created</translation>
    </message>
    <message>
        <source>предупреждение: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>%1: наред - %2 въпроса по %3 отговора, код %4, картини: %5</source>
        <translation>%1: in order - %2 questions of %3 answers, test ID %4, pictures: %5</translation>
    </message>
    <message>
        <source>%1: няма такъв файл</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: в програмата няма пакетиран тест</source>
        <translation>%1: the program holds no packed test</translation>
    </message>
    <message>
        <source>%1: вложеният тест е повреден: %2</source>
        <translation>%1: the packed test is damaged: %2</translation>
    </message>
    <message>
        <source>Примерът е готов. Редактирайте %1 и го проверете с: izpit-pack check %2</source>
        <translation>The example is ready. Edit %1 and check it with: izpit-pack check %2</translation>
    </message>
    <message>
        <source>%1: файлът не може да се прочете: %2</source>
        <translation>%1: the file cannot be read: %2</translation>
    </message>
    <message>
        <source>въпросите не са внесени</source>
        <translation>the questions are not imported</translation>
    </message>
    <message>
        <source>%1: вече съществува</source>
        <translation>%1: already exists</translation>
    </message>
    <message>
        <source>%1: внесени %2 въпроса. Попълнете заглавието, автора и кода, после: izpit-pack check %1</source>
        <translation>%1: %2 questions imported. Fill in the title, the author and the test ID, then: izpit-pack check %1</translation>
    </message>
    <message>
        <source>пакетирането е прекъснато; нищо не е записано</source>
        <translation>packing cancelled; nothing is written</translation>
    </message>
    <message>
        <source>проверка на теста</source>
        <translation>checking the test</translation>
    </message>
    <message>
        <source>пакетиране</source>
        <translation>packing</translation>
    </message>
    <message>
        <source>пакетираният тест не се прочита обратно; нищо не е записано</source>
        <translation>the packed test does not read back; nothing is written</translation>
    </message>
    <message>
        <source>запис</source>
        <translation>writing</translation>
    </message>
    <message>
        <source>готово</source>
        <translation>done</translation>
    </message>
    <message>
        <source>%1: тестът е готов (%2 файла, %3 байта); ученикът го отваря с izpit</source>
        <translation>%1: the test is ready (%2 files, %3 bytes); the pupil opens it with izpit</translation>
    </message>
    <message>
        <source>%1: програмата на теста е готова (%2 файла, %3 байта към програмата)</source>
        <translation>%1: the test program is ready (%2 files, %3 bytes added to the program)</translation>
    </message>
    <message>
        <source>Употреба: izpit-pack check ИЗТОЧНИК
   или:   izpit-pack build ИЗТОЧНИК -o ТЕСТ.izpit
   или:   izpit-pack build ИЗТОЧНИК -o ПРОГРАМА [--program IZPIT]
   или:   izpit-pack unpack ТЕСТ -o ПАПКА
   или:   izpit-pack new ПАПКА
   или:   izpit-pack import ВЪПРОСИ -o ИЗТОЧНИК [--gift|--aiken]
Прави собствен тест от изходен текст, без компилатор: тестов файл, който izpit отваря,
или самостоятелна програма на теста.

Команди:
  check ИЗТОЧНИК               проверява теста и посочва всяка грешка с файл, ред и колона
  build ИЗТОЧНИК -o ТЕСТ.izpit записва теста като файл, който izpit отваря
  build ИЗТОЧНИК -o ПРОГРАМА   прави самостоятелна програма на теста: izpit с прибавения тест
  unpack ТЕСТ -o ПАПКА         връща изходния текст и картините на тестов файл или програма
                               на тест, байт по байт, в нова ПАПКА
  new ПАПКА                    записва примерен тест с коментари, от който да започнете
  import ВЪПРОСИ -o ИЗТОЧНИК   превръща въпроси във формат GIFT или Aiken в изходен текст
                               на тест (ИЗТОЧНИК е файл или папка)

Опции:
  -o РЕЗУЛТАТ          какво се записва (виж командите)
      --program IZPIT  програмата izpit, към която се прибавя тестът; по подразбиране
                       тази до izpit-pack (izpit.exe за ПРОГРАМА.exe)
      --gift, --aiken  форматът на ВЪПРОСИ (без тях: Aiken, ако има ред „ANSWER:“)
      --help           показва тази помощ и излиза
      --version        показва версията и излиза

ИЗТОЧНИК е файлът на теста (например test.yaml) или папката с него (единственият .yaml
файл в нея). Картините SVG се рисуват в PNG при пакетирането; програмата на ученика
показва само PNG и JPEG.

Код на изход:
  0  готово
  1  грешка в теста или във файл
  2  грешна употреба
</source>
        <translation>Usage: izpit-pack check SOURCE
  or:  izpit-pack build SOURCE -o TEST.izpit
  or:  izpit-pack build SOURCE -o PROGRAM [--program IZPIT]
  or:  izpit-pack unpack TEST -o FOLDER
  or:  izpit-pack new FOLDER
  or:  izpit-pack import QUIZ -o SOURCE [--gift|--aiken]
Makes a test of one&apos;s own from a test source, without a compiler: a test file that izpit
opens, or a standalone test program.

Commands:
  check SOURCE               check the test and name every fault with its file, line and column
  build SOURCE -o TEST.izpit write the test as a file that izpit opens
  build SOURCE -o PROGRAM    make a standalone test program: izpit with the test appended
  unpack TEST -o FOLDER      write the source and pictures of a test file or a test program
                             back, byte for byte, into a new FOLDER
  new FOLDER                 write a commented example test to start from
  import QUIZ -o SOURCE      turn GIFT or Aiken multiple-choice questions into a test source
                             (SOURCE is a file or a folder)

Options:
  -o OUTPUT            what is written (see the commands)
      --program IZPIT  the izpit program the test is appended to; by default the one beside
                       izpit-pack (izpit.exe for PROGRAM.exe)
      --gift, --aiken  the format of QUIZ (without them: Aiken where a line &quot;ANSWER:&quot; is there)
      --help           display this help and exit
      --version        output version information and exit

SOURCE is the test&apos;s file (test.yaml, for example) or the folder that holds it (its one .yaml
file). SVG pictures are drawn into PNG when the test is packed; the pupil&apos;s program shows PNG
and JPEG only.

Exit status:
  0  done
  1  a fault in the test or in a file
  2  bad usage
</translation>
    </message>
    <message>
        <source>липсва команда</source>
        <translation>missing command</translation>
    </message>
    <message>
        <source>%1 иска стойност</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>непозната опция %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>непозната команда „%1“</source>
        <translation>unknown command &quot;%1&quot;</translation>
    </message>
    <message>
        <source>неправилни аргументи за „%1“</source>
        <translation>wrong arguments for &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>ResultsText</name>
    <message>
        <source>след %1 трябва да има стойност</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>празна стойност на %1</source>
        <translation>an empty value of %1</translation>
    </message>
    <message>
        <source>--by иска school или class, не %1</source>
        <translation>--by takes school or class, not %1</translation>
    </message>
    <message>
        <source>непозната опция %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>import иска файлове или папки и --db БАЗА</source>
        <translation>import needs files or folders and --db DATABASE</translation>
    </message>
    <message>
        <source>setup иска само --db postgresql://СОБСТВЕНИК@СЪРВЪР/БАЗА</source>
        <translation>setup takes only --db postgresql://OWNER@SERVER/DATABASE</translation>
    </message>
    <message>
        <source>--by е за report</source>
        <translation>--by is for report</translation>
    </message>
    <message>
        <source>посочете файлове или папки с резултати, или --db БАЗА</source>
        <translation>name files or folders of results, or --db DATABASE</translation>
    </message>
    <message>
        <source>--xlsx и --pdf са за report</source>
        <translation>--xlsx and --pdf are for report</translation>
    </message>
    <message>
        <source>Употреба: izpit-results [import|report|tests|setup] ПАПКА|ФАЙЛ... [ОПЦИИ]
izpit-results — резултатите на класа от файловете на работните места

Команди:
  izpit-results ПАПКА|ФАЙЛ...                     обобщение в терминала
  izpit-results import ПАПКА|ФАЙЛ... --db БАЗА [--school УЧИЛИЩЕ]
                                                  добавя резултатите към базата
  izpit-results report [ПАПКА|ФАЙЛ...] [--db БАЗА] [--test ТЕСТ] [--by school|class]
                [--school УЧИЛИЩЕ] [--xlsx КНИГА.xlsx] [--pdf ОТЧЕТ.pdf]
  izpit-results tests [ПАПКА|ФАЙЛ...] [--db БАЗА]  тестовете и версиите в базата
  izpit-results setup --db postgresql://СОБСТВЕНИК@СЪРВЪР/БАЗА
                                                  подготвя базата на сървъра веднъж

Файловете с резултати (QV_TAKE301.CSV, QV_TAKE302.TXT, ...) се четат такива, каквито ги записва
програмата; в папките се търсят всички файлове .CSV и .TXT, и в подпапките. Файловете никога не се
променят. Файл само с начален ред е прекъснат опит и се показва отделно. Един и същ опит, прочетен
два пъти, се брои веднъж. Файл в друг вид се посочва с реда и с това, което се очаква, и се пропуска.
Всеки пропуснат файл или папка (без права, устройство, канал, твърде голям) се посочва с причината.
Тестове с различен идентификатор или с различни ключ и тежести (версии, ТЕСТ/1, ТЕСТ/2) се държат
отделно.

Опции:
  --db БАЗА       файл SQLite за целия срок (за един учител), или сървър PostgreSQL (за район):
                  postgresql://ПОТРЕБИТЕЛ@СЪРВЪР:ПОРТ/БАЗА; паролата се чете само от ~/.pgpass
                  или от файла PGPASSFILE, никога от адреса. До сървър извън машината връзката е
                  с TLS и проверен сертификат (sslmode=verify-full), освен ако адресът казва друго.
                  Всеки import добавя към базата. Без --db данните се държат само в паметта
  --school УЧИЛИЩЕ  при import: училището на опитите (иначе името на посочената папка);
                  при report: само опитите на това училище
  --by school|class  при report: училищата (или класовете) един до друг: ученици, среден
                  процент, медиана, стандартно отклонение, KR-20
  --test ТЕСТ     тестът (или версията ТЕСТ/2) за отчета, когато има повече от един; файловете
                  на други тестове не се четат
  --xlsx КНИГА    работна книга: тест, ученици, въпроси, аргументи
  --pdf ОТЧЕТ     отчет за печат, A4: показатели, диаграми, таблици, страница за всеки въпрос
                  за преглед
  -q, --quiet     без обобщение в терминала
      --help      показва тази помощ и излиза
      --version   показва версията и излиза

Показатели на въпросите: трудност p (дял на верните отговори от всички ученици), дискриминация D
(p в горните 27 % по брой верни минус p в долните 27 %; 27 % от учениците, закръглени до цял
ученик, половината нагоре, поне един), точкобисериална корелация r с останалите
въпроси, колко пъти е избран всеки отговор (и в горната и долната група), средно секунди и
кликвания, помощи и премахвания. За теста: среден процент, медиана, стандартно отклонение,
надеждност KR-20, разпределение по цялата скала на оценките (и с 0). За преглед се отбелязват
въпросите с отрицателна или почти нулева дискриминация (D &lt; 0,10), с грешен отговор, който никой
не е избрал или е избран по-често от верния, и въпросите, на които почти всички отговарят вярно
(p ≥ 0,90) или грешно (p ≤ 0,10).

Код на изход:
  0  готово (пропуснатите файлове се съобщават)
  1  базата или изходен файл не може да бъде отворен или записан
  2  грешна употреба
</source>
        <translation>Usage: izpit-results [import|report|tests|setup] FOLDER|FILE... [OPTIONS]
izpit-results - the class&apos;s results from the files of the work places

Commands:
  izpit-results FOLDER|FILE...                    summary in the terminal
  izpit-results import FOLDER|FILE... --db DATABASE [--school SCHOOL]
                                                  adds the results to the database
  izpit-results report [FOLDER|FILE...] [--db DATABASE] [--test TEST] [--by school|class]
                [--school SCHOOL] [--xlsx BOOK.xlsx] [--pdf REPORT.pdf]
  izpit-results tests [FOLDER|FILE...] [--db DATABASE]  the tests and versions in the database
  izpit-results setup --db postgresql://OWNER@SERVER/DATABASE
                                                  prepares the database on the server once

The results files (QV_TAKE301.CSV, QV_TAKE302.TXT, ...) are read exactly as the program writes
them; folders are searched through for every .CSV and .TXT file, in sub-folders too. The files are
never changed. A file with only the start line is a run cut short and is listed apart. The same run
read twice counts once. A file of another form is named with its line and what is expected there,
and skipped. Every skipped file or folder (no permission, a device, a pipe, too large) is named with
the reason. Tests with another identifier, or with another key or weights (versions, TEST/1,
TEST/2), are kept apart.

Options:
  --db DATABASE   an SQLite file for the whole term (one teacher), or a PostgreSQL server (a
                  district): postgresql://USER@SERVER:PORT/DATABASE; the password is read only from
                  ~/.pgpass or the file PGPASSFILE, never from the address. To a server off this
                  machine the connection uses TLS with a verified certificate (sslmode=verify-full)
                  unless the address says otherwise. Every import adds to the database. Without
                  --db the data is held in memory only
  --school SCHOOL  with import: the school of the runs (else the name of the folder given);
                  with report: only the runs of that school
  --by school|class  with report: the schools (or classes) side by side: pupils, mean
                  percentage, median, standard deviation, KR-20
  --test TEST     the test (or the version TEST/2) of the report when there is more than one; the
                  files of other tests are not read
  --xlsx BOOK     the workbook: test, pupils, questions, arguments
  --pdf REPORT    the A4 report for printing: figures, charts, tables, a page for each question
                  to review
  -q, --quiet     no summary in the terminal
      --help      display this help and exit
      --version   output version information and exit

Item figures: difficulty p (the share of right answers of all pupils), discrimination D (p in the
upper 27 % by number right less p in the lower 27 %; 27 % of the pupils rounded to a whole pupil,
half up, at least one), the point-biserial correlation r with the other questions, how often each
answer was chosen (also in the upper and lower group), mean seconds and clicks, helps and
eliminations. For the test: mean percentage, median, standard deviation, reliability KR-20, the
distribution over the whole grade scale (0 included). Flagged for review: questions with a negative
or nearly zero discrimination (D &lt; 0.10), with a wrong answer nobody chose or chosen more often than
the right one, and questions almost all answer right (p &gt;= 0.90) or wrong (p &lt;= 0.10).

Exit status:
  0  done (skipped files are listed)
  1  the database or an output file could not be opened or written
  2  bad usage
</translation>
    </message>
</context>
<context>
    <name>SourceFileText</name>
    <message>
        <source>%1: няма такъв файл или папка</source>
        <translation>%1: no such file or folder</translation>
    </message>
    <message>
        <source>%1: в папката няма файл на тест (.yaml)</source>
        <translation>%1: the folder holds no test file (.yaml)</translation>
    </message>
    <message>
        <source>%1: в папката има няколко файла на тест (%2); посочете единия от тях</source>
        <translation>%1: the folder holds several test files (%2); name one of them</translation>
    </message>
    <message>
        <source>това е папка, а не файл на тест</source>
        <translation>this is a folder, not a test file</translation>
    </message>
    <message>
        <source>файлът не може да се прочете: %1</source>
        <translation>the file cannot be read: %1</translation>
    </message>
</context>
<context>
    <name>StickText</name>
    <message>
        <source>тестът има грешки (проверете го с izpit-pack check): </source>
        <translation>the test has faults (check it with izpit-pack check): </translation>
    </message>
    <message>
        <source> не е програма на тест</source>
        <translation> is not a test program</translation>
    </message>
    <message>
        <source>: вложеният тест е повреден: </source>
        <translation>: the test it carries is damaged: </translation>
    </message>
    <message>
        <source> не е програма за Windows</source>
        <translation> is not a Windows program</translation>
    </message>
    <message>
        <source>описанието на изпитния режим</source>
        <translation>the description of the exam regime</translation>
    </message>
    <message>
        <source>: грешка в описанието, </source>
        <translation>: a fault in the description, </translation>
    </message>
    <message>
        <source> не е файл с настройки (%1 байта, а трябват цели записи по 48 байта поне до запис 58)</source>
        <translation> is not a configuration file (%1 bytes, not whole records of 48 bytes up to record 58)</translation>
    </message>
    <message>
        <source>настройките са за теста „%1“, а програмата носи теста „%2“</source>
        <translation>the configuration is for the test &quot;%1&quot;, the program carries the test &quot;%2&quot;</translation>
    </message>
    <message>
        <source>настройките са за версия „%1“, а тестът иска версия „%2“</source>
        <translation>the configuration is for version &quot;%1&quot;, the test asks for version &quot;%2&quot;</translation>
    </message>
    <message>
        <source> не може да се прочете</source>
        <translation> cannot be read</translation>
    </message>
    <message>
        <source> се промени по време на копирането</source>
        <translation> changed while it was copied</translation>
    </message>
    <message>
        <source>дайте или файл с настройки, или описание, не и двете</source>
        <translation>give either a configuration file or a description, not both</translation>
    </message>
    <message>
        <source> не е папка</source>
        <translation> is not a folder</translation>
    </message>
    <message>
        <source>програмата за Windows</source>
        <translation>the Windows program</translation>
    </message>
    <message>
        <source>настройките</source>
        <translation>the configuration</translation>
    </message>
    <message>
        <source>папката %1 не може да се създаде: %2</source>
        <translation>cannot create the folder %1: %2</translation>
    </message>
    <message>
        <source>в %1 не може да се записва: %2</source>
        <translation>cannot write into %1: %2</translation>
    </message>
    <message>
        <source>на диска има %1 KiB свободно място, а са нужни %2 KiB; нищо не е копирано</source>
        <translation>the drive has %1 KiB free, %2 KiB are needed; nothing was copied</translation>
    </message>
    <message>
        <source>копирането е прекъснато; на диска нищо не е променено</source>
        <translation>the copy was cancelled; nothing on the drive was changed</translation>
    </message>
    <message>
        <source>%1 не може да се запише: %2; на диска нищо не е променено</source>
        <translation>cannot write %1: %2; nothing on the drive was changed</translation>
    </message>
    <message>
        <source>%1 не може да се запише: %2</source>
        <translation>cannot write %1: %2</translation>
    </message>
    <message>
        <source>%1 не е коренът на диска си; програмата търси TEST в %2</source>
        <translation>%1 is not the root of its drive; the program looks for TEST in %2</translation>
    </message>
    <message>
        <source>на диска е %1; докато е празен, програмата отказва да тръгне (изтрийте го, когато никой не решава теста)</source>
        <translation>%1 lies on the drive; while it is empty the program refuses to start (delete it when no run is alive)</translation>
    </message>
    <message>
        <source>тестът %1 (версия на настройките %2) и настройките му са на диска</source>
        <translation>the test %1 (configuration version %2) and its configuration are on the drive</translation>
    </message>
    <message>
        <source>готово</source>
        <translation>done</translation>
    </message>
    <message>
        <source>тестът</source>
        <translation>the test</translation>
    </message>
    <message>
        <source>: файлът с настройките не може да се прочете: </source>
        <translation>: the configuration file cannot be read: </translation>
    </message>
    <message>
        <source>: описанието не може да се прочете: </source>
        <translation>: the description cannot be read: </translation>
    </message>
    <message>
        <source>%1 е символна връзка, а не папка; настройките се записват само в самата папка TEST на диска (махнете връзката)</source>
        <translation>%1 is a symbolic link, not a folder; the configuration is written only into the TEST folder of the drive itself (remove the link)</translation>
    </message>
    <message>
        <source>%1 е файл, а на негово място трябва да е папката TEST (махнете или преименувайте файла)</source>
        <translation>%1 is a file where the TEST folder must be (remove or rename the file)</translation>
    </message>
    <message>
        <source> не съществува</source>
        <translation> does not exist</translation>
    </message>
    <message>
        <source>тестът %1 (версия на настройките %2), програмата за Windows %1.exe и настройките му са на диска</source>
        <translation>the test %1 (configuration version %2), the Windows program %1.exe and its configuration are on the drive</translation>
    </message>
</context>
<context>
    <name>StickToolText</name>
    <message>
        <source>опцията %1 иска стойност</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>непозната опция %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>липсва ПАПКА</source>
        <translation>missing FOLDER</translation>
    </message>
    <message>
        <source>само една ПАПКА, не и %1</source>
        <translation>only one FOLDER, not also %1</translation>
    </message>
    <message>
        <source>дайте или --config, или --description, не и двете</source>
        <translation>give either --config or --description, not both</translation>
    </message>
    <message>
        <source>Употреба: izpit-make-stick [ОПЦИЯ]... ПАПКА
Записва тест и настройките му на флашка или в папка, така както програмата ги търси:
тестът в ПАПКА, програмата за Windows до него (където е построена), настройките като
ПАПКА/TEST/&lt;КОД&gt;.CFG. Ученикът пуска теста от диска, на който е ПАПКА.

Отказва и не копира нищо, когато в ПАПКА не може да се записва, когато на диска няма
място за всичко, или когато тестът и настройките не си принадлежат: кодът на теста и
версията в настройките трябва да са тези, които тестът носи. Всеки файл се записва под
временно име и получава своето едва когато всички са цели; каквото е оставил прекъснат
запис, следващото пускане премахва.

Опции:
  -p, --program=ТЕСТ       тестов файл ТЕСТ.izpit, програма на тест, или файлът или папката
                           на изходния текст на тест, който се пакетира по пътя (по
                           подразбиране: izpit, с изпитния тест QV_TAKE3)
  -c, --config=ФАЙЛ.CFG    файл с настройки, записан от izpit-cfg write
  -d, --description=ФАЙЛ   описание, от което се правят настройките (по подразбиране:
                           изпитният режим /usr/share/izpit/QV_TAKE3.txt)
      --no-windows         без програмата за Windows
      --help               показва тази помощ и излиза
      --version            показва версията и излиза

Име без папка (-p MOY_TEST) е файл в текущата папка.

Код на изход:
  0  тестът и настройките му са на диска (без програмата за Windows, когато не е
     намерена: това се казва)
  1  отказ: в папката не може да се записва, няма място, или тестът и настройките не си
     принадлежат
  2  грешна употреба
</source>
        <translation>Usage: izpit-make-stick [OPTION]... FOLDER
Writes a test and its configuration onto a stick or into a folder in the layout the program
expects: the test in FOLDER, the Windows program beside it (where one is built), the configuration
as FOLDER/TEST/&lt;TEST_ID&gt;.CFG. The pupil starts the test from the drive that holds FOLDER.

It refuses, and copies nothing, when FOLDER cannot be written, when the drive has no room for all,
or when the test and the configuration do not belong together: the test identifier and the
version in the configuration must be the ones the test carries. Every file is written under a
temporary name and takes its place only when all are whole; what an interrupted run left, the
next run removes.

Options:
  -p, --program=TEST       a test file TEST.izpit, a test program, or the file or folder of a
                           test&apos;s source, which is packed on the way (default: izpit, with the
                           exam test QV_TAKE3)
  -c, --config=FILE.CFG    a configuration file made by izpit-cfg write
  -d, --description=FILE   a description the configuration is made from (default: the exam
                           regime /usr/share/izpit/QV_TAKE3.txt)
      --no-windows         leave out the Windows program
      --help               display this help and exit
      --version            output version information and exit

A name without a folder (-p MOY_TEST) is a file of the current folder.

Exit status:
  0  the test and its configuration are on the drive (without the Windows program when it
     is not found: this is said)
  1  refused: the folder cannot be written, there is no room, or the test and the configuration
     do not belong together
  2  bad usage
</translation>
    </message>
    <message>
        <source>Програмата за Windows (izpit.exe) не е намерена до izpit-make-stick: на стика е само тестовият файл %1 за компютри с Изпит. С --no-windows тя се оставя нарочно.</source>
        <translation>The Windows program (izpit.exe) was not found beside izpit-make-stick: the stick holds only the test file %1, for computers with izpit installed. With --no-windows it is left out on purpose.</translation>
    </message>
</context>
<context>
    <name>TeacherToolText</name>
    <message>
        <source>непозната опция %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>най-много един тестов файл</source>
        <translation>at most one test file</translation>
    </message>
    <message>
        <source>Употреба: izpit-teacher [ТЕСТ.yaml]
Отваря прозореца „Изпит — учител“. С ТЕСТ.yaml отваря този изходен текст. Страниците са в
реда, в който се прави един тест:
  Тест           заглавието, предметът, авторът, кодът и текстовете на целия тест
  Въпроси        въпросите с отговорите, верните отговори, тежестите, обясненията и
                 картините; проверката на теста, докато пишете
  Преглед        тестът в истинската програма на ученика, от избрания въпрос, на отделно
                 място, което изчезва след прегледа
  Режим          настройките и оценките на теста: файлът с настройки .CFG, както izpit-cfg
  Към учениците  тестът и режимът на флашка или в папка, както izpit-make-stick
  Резултати      файловете на работните места в базата, учениците, анализът на въпросите,
                 графиките, работната книга и отчетът, както izpit-results

Опции:
      --help     показва тази помощ и излиза
      --version  показва версията и излиза

Код на изход:
  0  прозорецът е затворен
  1  няма графичен екран
  2  грешна употреба
</source>
        <translation>Usage: izpit-teacher [TEST.yaml]
Opens the window &quot;Изпит — учител&quot; (the teacher&apos;s window). Given TEST.yaml, it opens that source. Its
pages, in the order a test is made:
  Test           the title, subject, author, identifier and texts of the whole test
  Questions      the questions with their answers, the right answers, weights, explanations and
                 pictures; the check of the test as you type
  Preview        the test in the real pupil&apos;s program, from the chosen question, on a place of its
                 own that is gone after the preview
  Regime         the test&apos;s settings and grades: the configuration file .CFG, as izpit-cfg
  To the pupils  the test and its regime onto a stick or into a folder, as izpit-make-stick
  Results        the work places&apos; files into the database, the pupils, the item analysis, the
                 charts, the workbook and the report, as izpit-results

Options:
      --help     display this help and exit
      --version  output version information and exit

Exit status:
  0  the window was closed
  1  there is no display
  2  bad usage
</translation>
    </message>
    <message>
        <source>прозорецът на учителя се отваря в графична среда.</source>
        <translation>the teacher&apos;s window opens in a graphical session.</translation>
    </message>
</context>
<context>
    <name>izpit</name>
    <message>
        <source>непознат аргумент: </source>
        <translation>unknown argument: </translation>
    </message>
    <message>
        <source>Употреба: izpit [ОПЦИЯ-НА-QT]... [ТЕСТ.izpit]
Провежда училищния тест, който тази програма носи, или тестовия файл ТЕСТ.izpit, записан от
izpit-pack, за един ученик, в един прозорец на цял екран; ученикът вижда всички текстове на
български.

Режимът се задава от файла с настройки на учителя TEST/&lt;КОД&gt;.CFG в корена на текущия диск
(монтираната файлова система, в която е текущата папка, или папката на тестовия файл);
izpit-cfg го записва. Програмата отказва да тръгне с номерирано съобщение, когато файлът
липсва, е повреден или е за друг тест или друга версия, когато на диска още върви опит, когато
тестът се повтаря твърде скоро, или когато на твърд диск в папката TEST не може да се записва.
В края записва файла с резултатите в същата папка, когато дискът е твърд.

Опции:
      --help     показва тази помощ и излиза
      --version  показва версията, носения тест (или този на ТЕСТ.izpit) и версията, която
                 файловете с настройки трябва да носят, и излиза
Приемат се и стандартните опции на Qt, например -platform.

Код на изход:
  0  опитът завърши или пускането беше отказано със съобщението си
  1  носеният тест или тестовият файл е повреден, или няма графичен екран
  2  грешна употреба
</source>
        <translation>Usage: izpit [QT-OPTION]... [TEST.izpit]
Runs the school test carried in this program, or the test file TEST.izpit that izpit-pack wrote,
for one pupil, in one maximised window; the pupil sees every text in Bulgarian.

The teacher&apos;s configuration file TEST/&lt;TEST_ID&gt;.CFG at the root of the current drive (the
mounted file system that holds the current folder, or the test file&apos;s folder) sets the regime;
izpit-cfg writes it. The program refuses to start, with a numbered message, when that file is
missing, faulty or made for another test or version, when a run is still alive on the drive, when
the test is retaken too soon, or when on a fixed disk the folder TEST cannot be written. At the end
it writes the results file into the same folder, when the drive is a fixed disk.

Options:
      --help     display this help and exit
      --version  output version information, the test carried (or that of TEST.izpit) and the
                 version its configuration files must name, and exit
The standard options of Qt, such as -platform, are accepted.

Exit status:
  0  the run ended or the start was refused with its message
  1  the test carried or the test file is faulty, or there is no display
  2  bad usage
</translation>
    </message>
    <message>
        <source>тестът се пуска в графична среда.</source>
        <translation>the test runs in a graphical session.</translation>
    </message>
</context>
</TS>
