// Writes results files of a made-up class with the program's own writer, for the benchmark of the
// teacher's results tool: izpit_results_gen FOLDER PUPILS [QUESTIONS] [SEED].
#include "common/Cp1251.h"
#include "common/Numbers.h"
#include "model/RunFiles.h"
#include "results/ResultsFile.h"
#include "scoring/Scoring.h"
#include "support/Builders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdio>
#include <random>

namespace izpit {
namespace {

// The shipped test stretched to `questions` questions by repeating its questions.
ContentBundle Stretched(int questions) {
    ContentBundle content = test::ShippedContent();
    const int shipped = content.RowCount(tables::Otgowori, 0) - 1;
    QStringList meta = *content.FindList(tables::List_awtori, 0);
    meta[4] = QString::number(questions);
    content.SetList(QStringLiteral("Text_wyp"), QStringLiteral("List_awtori"), 0, meta);
    for (int list = 0; list <= 1; ++list) {
        QStringList rows = *content.FindList(tables::Otgowori, list);
        for (int q = shipped + 1; q <= questions; ++q)
            rows << rows[(q - 1) % shipped + 1];
        content.SetList(QStringLiteral("Test_Dis"), QStringLiteral("Otgowori"), list, rows);
    }
    for (int q = shipped + 1; q <= questions; ++q)
        content.SetList(QStringLiteral("Test_Dis"), QStringLiteral("Distrak"), q,
                        *content.FindList(tables::Distrak, (q - 1) % shipped + 1));
    return content;
}

bool Write(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += EncodeCp1251(line) + "\r\n";
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

int Generate(const QString& folder, int pupils, int questions, unsigned seed) {
    test::Harness h(Stretched(questions));
    h.Load(
        test::ValidConfig(QStringLiteral("setting.37 = 1\ngrade = 50 Среден (3.00)\ngrade = 62 Добър (4.00)\n"
                                         "grade = 75 Много добър (5.00)\ngrade = 88 Отличен (6.00)\n")));
    h.Register();
    Test_Nach& w = h.W();
    if (w.run.QuestionCount != questions) {
        std::fprintf(stderr, "the test has %d questions, not %d\n", w.run.QuestionCount, questions);
        return 1;
    }
    QDir().mkpath(folder);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> difficulty(static_cast<size_t>(questions) + 1);
    for (double& d : difficulty)
        d = unit(random) * 3 - 1.5;
    difficulty.back() = -1; // the miskeyed question below is easy for those who know the subject
    const QStringList first = {"Иван", "Мария", "Георги", "Елена", "Петър", "Десислава", "Николай", "Яна"};
    const QStringList last = {"Петров", "Иванова", "Димитров", "Колева", "Стоянов", "Николова"};
    for (int p = 1; p <= pupils; ++p) {
        const QString path =
            QDir(folder).filePath(ResultsFileName(w.run.TestId, static_cast<int16_t>(p), 1).mid(6));
        if (p % 50 == 0) { // now and then a run cut short
            if (!Write(path, {StartLine(w)})) return 1;
            continue;
        }
        const double ability = unit(random) * 4 - 2;
        // Now and then a name a spreadsheet would take for a formula: the writer guards it.
        w.Text_Dru(0).text = (p % 7 == 0 ? QStringLiteral("=") : QString()) + first[p % first.size()] + u' ' +
                             last[(p / 8) % last.size()] + QStringLiteral(" %1").arg(p);
        w.klas(0).rows = QStringList{QStringLiteral(" %1").arg(p % 30 + 1)};
        w.klas(1).rows =
            QStringList{QStringLiteral("%1%2").arg(8 + p % 5).arg(QStringLiteral("абвг")[p % 4])};
        for (int q = 1; q <= questions; ++q) {
            const QString key = w.content.Row(tables::Otgowori, 0, q).left(w.run.AnswerCount);
            QString marks(w.run.AnswerCount, u'0');
            const double chance = 1 / (1 + std::exp(difficulty[static_cast<size_t>(q)] - ability));
            const double draw = unit(random);
            // The last question is keyed wrongly: the pupils who know the answer choose the answer after
            // the key, so the analysis has a question to flag.
            const bool miskeyed = q == questions;
            if (draw < chance && miskeyed)
                marks[(key.indexOf(u'1') + 1) % w.run.AnswerCount] = u'1';
            else if (draw < chance)
                marks = key;
            else if (draw < chance + (1 - chance) * 0.9)
                marks[static_cast<qsizetype>(random() % static_cast<unsigned>(w.run.AnswerCount))] = u'1';
            w.run.Answers[q] = FixedWidth(marks, 6);
            w.run.AnswerKey[q] =
                FixedWidth(key, 6); // answers are not shuffled: display order is content order
            w.run.QuestionSeconds[q] = static_cast<int16_t>(5 + random() % 80);
            w.run.Attempts[q] = static_cast<uint8_t>(marks.contains(u'1') ? 1 + random() % 3 : 0);
            w.run.HelpUsed[q] = random() % 10 == 0 ? QStringLiteral("12111") : QStringLiteral("11111");
        }
        w.run.Counters[Position] = static_cast<int16_t>(questions); // the pupil went through the whole test
        FinalScore(w);
        if (!Write(path, ResultLines(w.run, w.content, PupilOf(w)))) return 1;
    }
    return 0;
}

} // namespace
} // namespace izpit

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: izpit_results_gen FOLDER PUPILS [QUESTIONS] [SEED]\n");
        return 2;
    }
    return izpit::Generate(args[1], args[2].toInt(), args.size() > 3 ? args[3].toInt() : 40,
                           args.size() > 4 ? args[4].toUInt() : 1);
}
