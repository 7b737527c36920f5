// The collected runs of one test version.
#include "analysis/ClassResults.h"

namespace izpit::analysis {

QString TestVersion::Name() const {
    return versionsOfTest > 1 ? testId + u'/' + QString::number(ordinal) : testId;
}

int TestVersion::AnswerCount() const {
    return questions.empty() ? 0 : static_cast<int>(questions.front().key.size());
}

bool Response::HelpUsed() const {
    return help.mid(1).contains(u'2');
}

int PupilRun::Score() const {
    int score = 0;
    for (const Response& r : responses)
        score += r.Correct() ? 1 : 0;
    return score;
}

int PupilRun::TotalSeconds() const {
    int seconds = 0;
    for (const Response& r : responses)
        seconds += r.seconds;
    return seconds;
}

int PupilRun::EliminationsUsed() const {
    int count = 0;
    for (const Response& r : responses)
        count += r.EliminationUsed() ? 1 : 0;
    return count;
}

int PupilRun::HelpsUsed() const {
    int count = 0;
    for (const Response& r : responses)
        count += r.HelpUsed() ? 1 : 0;
    return count;
}

} // namespace izpit::analysis
