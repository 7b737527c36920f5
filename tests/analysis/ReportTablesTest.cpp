// The tables the outputs share: what each row holds and how cells read as text.
#include "analysis/ReportTables.h"

#include "analysis/HandClass.h"
#include "analysis/TerminalSummary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace izpit::analysis {
namespace {

ClassResults TwoPupils() {
    ClassResults c;
    c.version.testId = QStringLiteral("QV_TAKE3");
    c.version.questions = {{1, QStringLiteral("0010"), 1}, {2, QStringLiteral("1100"), 2}};
    PupilRun a;
    a.workPlace = QStringLiteral("05");
    a.pupilClass = QStringLiteral("10б");
    a.pupilNumber = QStringLiteral(" 7");
    a.pupilName = QStringLiteral("=Иван");
    a.finishedAt = QDateTime(QDate(2026, 5, 12), QTime(9, 41, 5));
    a.percent = 33;
    a.grade = QStringLiteral("Слаб (2.00)");
    a.responses = {
        {QStringLiteral("0010"), 1, 30, 1, QStringLiteral("22111"), true, QStringLiteral("ред 1\r\nред 2")},
        {QStringLiteral("1000"), -1, 12, 2, QStringLiteral("11111"), false, QString()}};
    PupilRun b = a;
    b.workPlace = QStringLiteral("06");
    b.pupilName = QStringLiteral("Мария");
    b.responses[0].argued = false;
    c.pupils = {a, b};
    c.started = {{3, QStringLiteral("07"), QDateTime(QDate(2026, 5, 12), QTime(9, 30, 0)),
                  QStringLiteral("2413"), QStringLiteral("QV_TAKE307.CSV"), QString()}};
    return c;
}

TEST(ReportTables, PupilsThenRunsCutShort) {
    const Table t = PupilTable(TwoPupils());
    ASSERT_EQ(t.rows.size(), 3u);
    const auto& first = t.rows[0];
    EXPECT_EQ(first[0].kind, Cell::Kind::Text);
    EXPECT_EQ(first[0].text, QStringLiteral("05"));
    EXPECT_EQ(first[2].text, QStringLiteral("7"));
    EXPECT_EQ(first[3].text, QStringLiteral("=Иван"));
    EXPECT_EQ(first[4].kind, Cell::Kind::DateTime);
    EXPECT_EQ(first[4].Text(), QStringLiteral("12.05.2026 09:41"));
    EXPECT_EQ(first[5].kind, Cell::Kind::Number);
    EXPECT_EQ(first[5].number, 33);
    EXPECT_EQ(first[7].number, 1);  // correct answers
    EXPECT_EQ(first[8].number, 42); // seconds
    EXPECT_EQ(first[9].number, 1);  // eliminations
    EXPECT_EQ(first[10].number, 1); // helps
    EXPECT_EQ(first[11].text, QStringLiteral("да"));
    const auto& cut = t.rows[2];
    EXPECT_EQ(cut[0].text, QStringLiteral("07"));
    EXPECT_EQ(cut[5].kind, Cell::Kind::Empty);
    EXPECT_EQ(cut[11].text, QStringLiteral("не"));
    EXPECT_EQ(t.headers.size(), static_cast<qsizetype>(first.size()));
}

TEST(ReportTables, QuestionsMarkTheKey) {
    const ClassResults c = TwoPupils();
    const Table t = ItemTable(c, AnalyseClass(c));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.headers.size(), static_cast<qsizetype>(t.rows[0].size()));
    EXPECT_EQ(t.rows[1][6].text, QStringLiteral("А, Б"));
    const int firstOption = 7;
    EXPECT_TRUE(t.rows[1][firstOption].marked);
    EXPECT_TRUE(t.rows[1][firstOption + 1].marked);
    EXPECT_FALSE(t.rows[1][firstOption + 2].marked);
    EXPECT_EQ(t.rows[1][firstOption].number, 2); // both chose А
    EXPECT_EQ(t.rows[0][3].Text(), QStringLiteral("1,00"));
    EXPECT_EQ(t.rows[0][4].kind, Cell::Kind::Number);
    EXPECT_EQ(t.rows[0][5].kind, Cell::Kind::Empty); // no variation: no correlation
}

TEST(ReportTables, OneRowPerWrittenArgument) {
    const Table t = ArgumentTable(TwoPupils());
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0][0].number, 1);
    EXPECT_EQ(t.rows[0][3].text, QStringLiteral("=Иван"));
    EXPECT_EQ(t.rows[0][5].text, QStringLiteral("ред 1\nред 2"));
}

TEST(ReportTables, Figures) {
    EXPECT_EQ(Figure(0.4449, 2), QStringLiteral("0,44"));
    EXPECT_EQ(Figure(std::nan(""), 2), QStringLiteral("—"));
    EXPECT_EQ(KeyLetters(QStringLiteral("000001")), QStringLiteral("Е"));
    EXPECT_EQ(Cell::Of(std::nan("")).kind, Cell::Kind::Empty);
}

TEST(ReportTables, SchoolsAndClassesSideBySide) {
    ClassResults c = HandClass();
    for (size_t p = 0; p < c.pupils.size(); ++p) {
        c.pupils[p].school = p < 4 ? QStringLiteral("СУ 5") : QStringLiteral("ОУ 2");
        c.pupils[p].pupilClass = p % 2 ? QStringLiteral("7б") : QStringLiteral("7а");
    }
    const Table schools = GroupTable(c, GroupBy::School);
    ASSERT_EQ(schools.rows.size(), 3u);
    EXPECT_EQ(schools.rows[0][0].text, QStringLiteral("ОУ 2")); // by name
    EXPECT_EQ(schools.rows[0][1].number, 2);
    EXPECT_DOUBLE_EQ(schools.rows[0][2].number, 25.0); // 33 and 17
    EXPECT_EQ(schools.rows[1][0].text, QStringLiteral("СУ 5"));
    EXPECT_DOUBLE_EQ(schools.rows[1][2].number, 62.5); // 83, 67, 50, 50
    // All of them: the hand-computed class's own figures.
    EXPECT_EQ(schools.rows[2][0].text, QStringLiteral("Всички"));
    EXPECT_EQ(schools.rows[2][1].number, 6);
    EXPECT_DOUBLE_EQ(schools.rows[2][2].number, 50.0);
    EXPECT_NEAR(schools.rows[2][6].number, 0.44, 1e-12);
    const Table classes = GroupTable(c, GroupBy::Class);
    ASSERT_EQ(classes.rows.size(), 3u);
    EXPECT_EQ(classes.rows[0][0].text, QStringLiteral("7а"));
    EXPECT_EQ(classes.rows[0][1].number, 3);
}

TEST(ReportTables, ALineBreakInANameKeepsItsRow) {
    EXPECT_EQ(OneLine(QStringLiteral("Ана\r\nИванова\tX\nY\rZ")), QStringLiteral("Ана↵Иванова X↵Y↵Z"));
    ClassResults c = TwoPupils();
    c.pupils[1].pupilName = QStringLiteral("Мария\nПетрова");
    const QString summary = TerminalSummary(c, AnalyseClass(c));
    const QStringList lines = summary.split(u'\n');
    const auto row = std::find_if(lines.begin(), lines.end(),
                                  [](const QString& l) { return l.contains(QStringLiteral("Мария")); });
    ASSERT_NE(row, lines.end());
    EXPECT_TRUE(row->contains(QStringLiteral("Мария↵Петрова"))) << row->toStdString();
    EXPECT_TRUE(row->contains(QStringLiteral("12.05.2026 09:41")));
}

} // namespace
} // namespace izpit::analysis
