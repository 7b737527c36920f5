// The collected runs of one test version, as the statistics and the reports take them.
#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace izpit::analysis {

struct QuestionInfo {
    int number = 0;
    QString key; // "0"/"1" per answer, in content order
    double weight = 0;
};

// One test as its files show it: the identifier and, per question, key and weight. Files of the same
// identifier with other keys or weights belong to another version, numbered in the order of import.
struct TestVersion {
    int id = 0;
    QString testId;
    int ordinal = 1;
    int versionsOfTest = 1;
    int questionCount = 0;
    std::vector<QuestionInfo> questions;
    int pupils = 0;
    int started = 0;
    // "QV_TAKE3", or "QV_TAKE3/2" when the test has several versions.
    QString Name() const;
    int AnswerCount() const;
};

struct Response {
    QString marks;
    int validity = 0;
    int seconds = 0;
    int attempts = 0;
    QString help; // five flags: elimination, help on the question, on the answers, other, explanations
    bool argued = false;
    QString argument;

    bool Correct() const { return validity == 1; }
    bool Answered() const { return validity != 0; }
    bool EliminationUsed() const { return help.size() >= 1 && help[0] == u'2'; }
    bool HelpUsed() const;
};

// A finished run.
struct PupilRun {
    int id = 0;
    QString workPlace;
    QString pupilClass;
    QString pupilNumber;
    QString pupilName;
    QDateTime finishedAt; // the time of the file
    int percent = 0;
    QString grade;
    QString fileName;
    QString school;                  // given at import; empty for one teacher's collection
    std::vector<Response> responses; // per question, in content order

    int Score() const;
    int TotalSeconds() const;
    int EliminationsUsed() const;
    int HelpsUsed() const;
};

// A run that was cut short: only its start line.
struct StartedRun {
    int id = 0;
    QString workPlace;
    QDateTime startedAt;
    QString answerOrder;
    QString fileName;
    QString school;
};

struct ClassResults {
    TestVersion version;
    std::vector<PupilRun> pupils;    // in order of finishing
    std::vector<StartedRun> started; // of the same test identifier
};

} // namespace izpit::analysis
