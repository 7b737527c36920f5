// Importing the multiple-choice questions of the two common plain-text quiz formats, GIFT and Aiken.
#pragma once

#include "testsource/TestSource.h"

#include <QByteArray>

namespace izpit {

enum class QuizFormat { Gift, Aiken };

struct QuizImport {
    std::optional<TestSource> source; // set when every question was read
    SourceFaults faults; // the first screenful, then one that counts the rest
    SourceFaults notes;  // what was changed on the way (HTML made plain text, say); the import still holds
};

// The faults an import lists before it only counts the rest.
inline constexpr int kMaxListedImportFaults = 20;

// A test with the questions of the quiz; title and code come from the file name, to be edited after.
// The time is linear in the size of the file; more than the 40 questions of a test are refused.
QuizImport ImportQuiz(const QByteArray& bytes, const QString& fileName, QuizFormat format);

// Aiken when a line starts with "ANSWER:", otherwise GIFT.
QuizFormat GuessQuizFormat(const QByteArray& bytes);

} // namespace izpit
