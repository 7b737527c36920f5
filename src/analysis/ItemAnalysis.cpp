// Classical test theory for one class.
#include "analysis/ItemAnalysis.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace izpit::analysis {
namespace {

// Turns one class's results into figures for each question and for the whole test, and words the
// flags for the teacher. AnalyseClass sets the order: Groups comes first because AnalyseItem reads
// the two groups and their size, and AnalyseTest comes last because the reliability sums over the
// finished items. The parts share one ClassAnalysis, which they fill step by step. A figure that
// cannot be computed is NaN, and since comparisons with NaN are false, such a figure raises no
// flag.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

double Mean(const std::vector<double>& values) {
    if (values.empty()) return kUndefined;
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// With no values the mean is NaN but the loop does not run, so the result is 0; callers guard
// their own divisor.
double SumOfSquares(const std::vector<double>& values) {
    const double mean = Mean(values);
    double sum = 0;
    for (double v : values)
        sum += (v - mean) * (v - mean);
    return sum;
}

// Takes a copy, so sorting leaves the caller's order alone. An even count averages the two middle
// values: 40, 60, 70, 90 gives 65.
double Median(std::vector<double> values) {
    if (values.empty()) return kUndefined;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Both lists must be equally long, as y is read by the indexes of x.
double Pearson(const std::vector<double>& x, const std::vector<double>& y) {
    const double mx = Mean(x);
    const double my = Mean(y);
    double sxy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
    }
    // When one list does not vary, for example a question everyone got right, its sum of squares
    // is 0 and the division below would be by zero. Empty lists end here too.
    if (sxx <= 0 || syy <= 0) return kUndefined;
    return sxy / std::sqrt(sxx * syy);
}

// Pupils by number of correct answers, highest first; equal scores keep the order of finishing.
void Groups(const ClassResults& results, ClassAnalysis& analysis) {
    const int n = static_cast<int>(results.pupils.size());
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> scores;
    for (const PupilRun& p : results.pupils)
        scores.push_back(p.Score());
    // Sorts indexes, not pupils, so the groups can refer back to results.pupils. Scores of 5, 8, 5
    // give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return scores[a] > scores[b]; });
    // 27 % of the class rounded to the nearest whole pupil, halves away from zero (std::lround), at least
    // one pupil from two pupils on: 10 pupils give groups of 3, 50 give 14, 2 give 1.
    const int size = n < 2 ? 0 : std::max(1, static_cast<int>(std::lround(kGroupShare * n)));
    analysis.test.groupSize = size;
    analysis.upperGroup.assign(order.begin(), order.begin() + size);
    // The groups cannot overlap, since the rounded size stays at or below half the class: 2 pupils
    // give 1 and 1, 6 give 2 and 2. With fewer than two pupils both are empty.
    analysis.lowerGroup.assign(order.end() - size, order.end());
}

void FlagItem(ItemFigures& item, int pupils) {
    // The two flags exclude each other: -0.20 is only negative, 0.05 only low, and exactly 0.10
    // gets neither. NaN, when there are no groups, fails both tests.
    if (item.discrimination < 0)
        item.flags.push_back({FlagKind::NegativeDiscrimination});
    else if (item.discrimination < kLowDiscrimination)
        item.flags.push_back({FlagKind::LowDiscrimination});
    // A question may have several right options; a wrong one is measured against the most chosen
    // of them. If the right ones have 4 and 7 marks, a wrong one is flagged from 8 on, a tie being
    // no reason.
    int keyMost = 0;
    for (const OptionFigures& o : item.options)
        if (o.key) keyMost = std::max(keyMost, o.chosen);
    for (size_t i = 0; i < item.options.size(); ++i)
        if (!item.options[i].key && item.options[i].chosen > keyMost)
            item.flags.push_back({FlagKind::DistractorAboveKey, static_cast<int>(i) + 1});
    // When no pupil answered, every wrong option would count as unchosen, which says nothing about
    // the options.
    if (item.answered > 0)
        for (size_t i = 0; i < item.options.size(); ++i)
            if (!item.options[i].key && item.options[i].chosen == 0)
                item.flags.push_back({FlagKind::UnchosenDistractor, static_cast<int>(i) + 1});
    // Both limits are inclusive: 9 right of 10 is flagged here, 1 right of 10 on the next line.
    if (pupils > 0 && item.difficulty >= kNearlyAllRight) item.flags.push_back({FlagKind::NearlyAllRight});
    if (pupils > 0 && item.difficulty <= kNearlyAllWrong) item.flags.push_back({FlagKind::NearlyAllWrong});
}

// Counts the answers of a group to question q into `into` of each option; returns how many were right.
int CountGroup(const ClassResults& results, const std::vector<int>& group, size_t q, ItemFigures& item,
               int OptionFigures::*into) {
    int correct = 0;
    for (int i : group) {
        const Response& r = results.pupils[static_cast<size_t>(i)].responses[q];
        correct += r.Correct() ? 1 : 0;
        // Stops at the shorter of the marks and the options, so a short mark text is not read past
        // its end and surplus marks are ignored.
        for (qsizetype o = 0; o < r.marks.size() && o < static_cast<qsizetype>(item.options.size()); ++o)
            if (r.marks[o] == u'1') ++(item.options[static_cast<size_t>(o)].*into);
    }
    return correct;
}

ItemFigures AnalyseItem(const ClassResults& results, const ClassAnalysis& analysis, size_t q) {
    const QuestionInfo& question = results.version.questions[q];
    ItemFigures item;
    item.question = question.number;
    // One entry for each character of the key; option n of the question is index n - 1 here.
    item.options.resize(static_cast<size_t>(question.key.size()));
    for (qsizetype o = 0; o < question.key.size(); ++o)
        item.options[static_cast<size_t>(o)].key = question.key[o] == u'1';
    std::vector<double> scores, rest, seconds, attempts;
    for (const PupilRun& p : results.pupils) {
        // Relies on every pupil having a response at position q, in the order of the version's
        // questions.
        const Response& r = p.responses[q];
        item.answered += r.Answered() ? 1 : 0;
        item.correct += r.Correct() ? 1 : 0;
        item.helpUsed += r.HelpUsed() ? 1 : 0;
        item.eliminationUsed += r.EliminationUsed() ? 1 : 0;
        for (qsizetype o = 0; o < r.marks.size() && o < question.key.size(); ++o)
            if (r.marks[o] == u'1') ++item.options[static_cast<size_t>(o)].chosen;
        scores.push_back(r.Correct() ? 1 : 0);
        // The question's own point is taken out so that it does not correlate with itself: a pupil
        // with 12 right answers counts 11 here if this one was right, 12 if not.
        rest.push_back(p.Score() - (r.Correct() ? 1 : 0));
        seconds.push_back(r.seconds);
        attempts.push_back(r.attempts);
    }
    // Besides returning the right answers, each call fills the upper or lower counts of
    // item.options.
    const int upperCorrect = CountGroup(results, analysis.upperGroup, q, item, &OptionFigures::upper);
    const int lowerCorrect = CountGroup(results, analysis.lowerGroup, q, item, &OptionFigures::lower);
    const int n = static_cast<int>(results.pupils.size());
    const int g = analysis.test.groupSize;
    item.difficulty = n > 0 ? static_cast<double>(item.correct) / n : kUndefined;
    // With groups of 3, 3 right above and 1 right below give (3 - 1) / 3, about 0.67.
    item.discrimination = g > 0 ? static_cast<double>(upperCorrect - lowerCorrect) / g : kUndefined;
    item.pointBiserial = Pearson(scores, rest);
    item.meanSeconds = Mean(seconds);
    item.meanAttempts = Mean(attempts);
    // Must follow the counts and figures above, which the flags are judged by.
    FlagItem(item, n);
    return item;
}

void AnalyseTest(const ClassResults& results, ClassAnalysis& analysis) {
    TestFigures& t = analysis.test;
    t.pupils = static_cast<int>(results.pupils.size());
    t.started = static_cast<int>(results.started.size());
    std::vector<double> percents, scores;
    QHash<QString, std::vector<double>> byGrade;
    QStringList gradeOrder;
    for (const PupilRun& p : results.pupils) {
        percents.push_back(p.percent);
        scores.push_back(p.Score());
        // Asked before the next line, whose operator[] creates the entry; gradeOrder thus lists
        // each grade once, by first appearance.
        if (!byGrade.contains(p.grade)) gradeOrder << p.grade;
        byGrade[p.grade].push_back(p.percent);
        // 87 falls in bin 8; 100 would give bin 10 and is clamped into the last one, 9.
        ++t.histogram[static_cast<size_t>(std::clamp(p.percent / 10, 0, 9))];
    }
    t.meanPercent = Mean(percents);
    t.medianPercent = Median(percents);
    // Divides by n - 1, so a single pupil has no deviation.
    t.sdPercent = t.pupils > 1 ? std::sqrt(SumOfSquares(percents) / (t.pupils - 1)) : kUndefined;
    t.meanScore = Mean(scores);
    // Divides by n, not n - 1, to match p(1 - p), which is itself a population variance.
    const double variance = t.pupils > 0 ? SumOfSquares(scores) / t.pupils : kUndefined;
    t.sdScore = std::sqrt(variance);
    // KR-20: the items' variances p(1 - p) against the variance of the scores, both over all pupils.
    const size_t k = results.version.questions.size();
    double itemVariances = 0;
    for (const ItemFigures& item : analysis.items)
        itemVariances += item.difficulty * (1 - item.difficulty);
    // Two questions with p = 0.5 give item variances of 0.25 + 0.25; scores of 2, 2, 0, 0 have
    // variance 1, so the result is 2 / 1 * (1 - 0.5) = 1. Without pupils the variance is NaN,
    // fails the test and yields NaN.
    t.kr20 = k > 1 && variance > 0
                 ? static_cast<double>(k) / static_cast<double>(k - 1) * (1 - itemVariances / variance)
                 : kUndefined;
    // The whole scale with the grades nobody got: the shipped configuration's words when every grade
    // given is one of them; otherwise (a test with grade words of its own) the grades given, from the
    // lowest to the highest by the mean percentage of their pupils.
    const QStringList& shipped = ShippedGradeScale();
    // True for an empty list as well, so a class without finished runs shows the shipped scale
    // with zeros.
    const bool onShippedScale = std::all_of(gradeOrder.begin(), gradeOrder.end(),
                                            [&](const QString& g) { return shipped.contains(g); });
    if (onShippedScale) {
        gradeOrder = shipped;
    } else {
        std::stable_sort(gradeOrder.begin(), gradeOrder.end(), [&](const QString& a, const QString& b) {
            return Mean(byGrade[a]) < Mean(byGrade[b]);
        });
    }
    // value() returns an empty list for a grade no pupil got, which gives the count 0.
    for (const QString& grade : gradeOrder)
        t.grades.push_back({grade, static_cast<int>(byGrade.value(grade).size())});
}

} // namespace

const QStringList& ShippedGradeScale() {
    static const QStringList scale = {QStringLiteral("Слаб (2.00)"), QStringLiteral("Среден (3.00)"),
                                      QStringLiteral("Добър (4.00)"), QStringLiteral("Много добър (5.00)"),
                                      QStringLiteral("Отличен (6.00)")};
    return scale;
}

// Returns ascending positions in items, not question numbers.
std::vector<int> ClassAnalysis::Flagged() const {
    std::vector<int> flagged;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].flags.empty()) flagged.push_back(static_cast<int>(i));
    return flagged;
}

ClassAnalysis AnalyseClass(const ClassResults& results) {
    ClassAnalysis analysis;
    Groups(results, analysis);
    for (size_t q = 0; q < results.version.questions.size(); ++q)
        analysis.items.push_back(AnalyseItem(results, analysis, q));
    AnalyseTest(results, analysis);
    return analysis;
}

// Options outside 1 to 6 are written as numbers: 1 gives А, 6 gives Е, 7 gives 7.
QString OptionLetter(int option) {
    static const char16_t letters[] = u"АБВГДЕ";
    return option >= 1 && option <= 6 ? QString(QChar(letters[option - 1])) : QString::number(option);
}

QString FlagText(const Flag& flag) {
    switch (flag.kind) {
    case FlagKind::NegativeDiscrimination:
        return QStringLiteral("отрицателна дискриминация: по-слабите отговарят по-добре от по-силните");
    case FlagKind::LowDiscrimination:
        return QStringLiteral("почти нулева дискриминация: въпросът не различава по-силните от по-слабите");
    case FlagKind::DistractorAboveKey:
        return QStringLiteral("грешният отговор %1 е избран по-често от верния")
            .arg(OptionLetter(flag.option));
    case FlagKind::UnchosenDistractor:
        return QStringLiteral("грешният отговор %1 не е избран от никого").arg(OptionLetter(flag.option));
    case FlagKind::NearlyAllRight:
        return QStringLiteral("почти всички отговарят вярно");
    case FlagKind::NearlyAllWrong:
        return QStringLiteral("почти всички отговарят грешно");
    }
    // Every enumerator returns above; this is for a value outside the enumeration.
    return QString();
}

} // namespace izpit::analysis
