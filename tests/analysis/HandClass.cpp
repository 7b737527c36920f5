// The class worked out by hand.
#include "analysis/HandClass.h"

namespace izpit::analysis {

// Keys А, Б, В, Г, А, Б. A letter is the answer marked, "-" nothing marked.
//          Q1 Q2 Q3 Q4 Q5 Q6   correct  score  percent
// pupil 1  А  Б  В  Г  Б  Б    11110 1  5      83
// pupil 2  А  Б  В  А  Б  Б    11100 1  4      67
// pupil 3  А  В  А  А  А  Б    10001 1  3      50
// pupil 4  А  В  В  Б  В  Б    10100 1  3      50
// pupil 5  Б  В  -  -  А  Б    00001 1  2      33
// pupil 6  -  В  А  -  Г  Б    00000 1  1      17
// 27 % of 6 is 1.62, so the groups hold 2: upper pupils 1 and 2, lower pupils 5 and 6.
ClassResults HandClass() {
    ClassResults c;
    c.version.testId = QStringLiteral("QV_TAKE3");
    const QString keys[] = {"1000", "0100", "0010", "0001", "1000", "0100"};
    for (int q = 0; q < 6; ++q)
        c.version.questions.push_back({q + 1, keys[q], 1.0});
    const char* answers[] = {"АБВГББ", "АБВАББ", "АВАААБ", "АВВБВБ", "БВ--АБ", "-ВА-ГБ"};
    const int percents[] = {83, 67, 50, 50, 33, 17};
    const char* grades[] = {"Много добър (5.00)", "Добър (4.00)", "Среден (3.00)",
                            "Среден (3.00)",      "Слаб (2.00)",  "Слаб (2.00)"};
    for (int p = 0; p < 6; ++p) {
        PupilRun run;
        run.id = p + 1;
        run.pupilName = QStringLiteral("Ученик %1").arg(p + 1);
        run.percent = percents[p];
        run.grade = QString::fromUtf8(grades[p]);
        const QString letters = QString::fromUtf8(answers[p]);
        for (int q = 0; q < 6; ++q) {
            Response r;
            const int chosen = QStringLiteral("АБВГ").indexOf(letters[q]);
            r.marks = QStringLiteral("0000");
            if (chosen >= 0) r.marks[chosen] = u'1';
            r.validity = chosen < 0 ? 0 : (r.marks == keys[q] ? 1 : -1);
            r.seconds = q == 0 ? 10 * (p + 1) : 5;
            r.attempts = q == 0 ? (p < 3 ? 1 : p < 5 ? 2 : 0) : 1;
            r.help = QStringLiteral("11111");
            if (q == 1 && p == 2) r.help = QStringLiteral("12111");
            if (q == 1 && p == 3) r.help = QStringLiteral("21111");
            run.responses.push_back(r);
        }
        c.pupils.push_back(run);
    }
    c.started.push_back({7, QStringLiteral("09"), QDateTime(), QStringLiteral("1234"),
                         QStringLiteral("QV_TAKE309.CSV"), QString()});
    return c;
}

} // namespace izpit::analysis
