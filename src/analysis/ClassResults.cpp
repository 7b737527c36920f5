// The collected runs of one test version.
#include "analysis/ClassResults.h"

namespace izpit::analysis {

// Works out a test's label and a run's totals from the stored fields at every call, so nothing has
// to be kept in step when responses change. The totals share one helper that adds up an int per
// response, and a run without responses gives 0.
QString TestVersion::Name() const {
    return versionsOfTest > 1 ? testId + u'/' + QString::number(ordinal) : testId;
}

int TestVersion::AnswerCount() const {
    return questions.empty() ? 0 : static_cast<int>(questions.front().key.size());
}

bool Response::HelpUsed() const {
    // The first flag is skipped because it stands for elimination: "20000" gives false, "00200"
    // gives true.
    return help.mid(1).contains(u'2');
}

namespace {

template <typename Count> int Sum(const std::vector<Response>& responses, Count count) {
    int sum = 0;
    for (const Response& r : responses)
        sum += count(r);
    return sum;
}

} // namespace

int PupilRun::Score() const {
    return Sum(responses, [](const Response& r) { return r.Correct() ? 1 : 0; });
}

int PupilRun::TotalSeconds() const {
    return Sum(responses, [](const Response& r) { return r.seconds; });
}

int PupilRun::EliminationsUsed() const {
    return Sum(responses, [](const Response& r) { return r.EliminationUsed() ? 1 : 0; });
}

int PupilRun::HelpsUsed() const {
    return Sum(responses, [](const Response& r) { return r.HelpUsed() ? 1 : 0; });
}

} // namespace izpit::analysis
