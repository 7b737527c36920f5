// Classical test theory for one class: figures of every question and of the test as a whole, and the
// questions a teacher should look at.
#pragma once

#include "analysis/ClassResults.h"

#include <QStringList>
#include <array>
#include <vector>

namespace izpit::analysis {

// The share of pupils in each of the upper and lower groups, by number of correct answers.
inline constexpr double kGroupShare = 0.27;
// Below this discrimination a question hardly tells stronger pupils from weaker ones.
inline constexpr double kLowDiscrimination = 0.10;
// At or beyond these proportions correct, almost everyone got the question right or wrong.
inline constexpr double kNearlyAllRight = 0.90;
inline constexpr double kNearlyAllWrong = 0.10;

struct OptionFigures {
    bool key = false;
    int chosen = 0; // pupils who marked this answer
    int upper = 0;  // of them in the upper group
    int lower = 0;  // and in the lower group
};

enum class FlagKind {
    NegativeDiscrimination,
    LowDiscrimination,
    DistractorAboveKey,
    UnchosenDistractor,
    NearlyAllRight,
    NearlyAllWrong,
};

struct Flag {
    FlagKind kind;
    int option = 0; // 1..6 for the distractor flags
    bool operator==(const Flag&) const = default;
};

struct ItemFigures {
    int question = 0;
    int answered = 0;
    int correct = 0;
    double difficulty = 0;     // proportion correct of all pupils
    double discrimination = 0; // proportion correct in the upper group less that in the lower group
    double pointBiserial =
        0; // correlation of the question's score with the rest of the score; NaN when undefined
    std::vector<OptionFigures> options;
    double meanSeconds = 0;
    double meanAttempts = 0;
    int helpUsed = 0;        // pupils who used a help of the question
    int eliminationUsed = 0; // pupils who struck out a wrong answer
    std::vector<Flag> flags;
};

struct GradeCount {
    QString grade;
    int count = 0;
};

struct TestFigures {
    int pupils = 0;
    int started = 0;
    int groupSize = 0;
    double meanPercent = 0;
    double medianPercent = 0;
    double sdPercent = 0;            // sample standard deviation; NaN for fewer than two pupils
    double meanScore = 0;            // correct answers
    double sdScore = 0;              // population standard deviation, as in the reliability
    double kr20 = 0;                 // NaN when undefined
    std::vector<GradeCount> grades;  // the whole scale from the lowest grade to the highest, 0 included
    std::array<int, 10> histogram{}; // percentages 0-9, 10-19, ..., 90-100
};

struct ClassAnalysis {
    TestFigures test;
    std::vector<ItemFigures> items;
    std::vector<int> upperGroup; // indexes of pupils in ClassResults::pupils
    std::vector<int> lowerGroup;
    std::vector<int> Flagged() const; // indexes of the items with flags
};

ClassAnalysis AnalyseClass(const ClassResults& results);

// The grade words of the shipped test's configuration, from the lowest to the highest.
const QStringList& ShippedGradeScale();

// The answer letter of option 1..6: А, Б, В, Г, Д, Е.
QString OptionLetter(int option);
// A flag in words for the teacher.
QString FlagText(const Flag& flag);

} // namespace izpit::analysis
