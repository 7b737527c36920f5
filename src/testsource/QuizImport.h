// Importing the multiple-choice questions of the two common plain-text quiz formats, GIFT and Aiken.
#pragma once

#include "testsource/TestSource.h"

#include <QByteArray>

namespace izpit {

enum class QuizFormat { Gift, Aiken };

struct QuizImport {
    std::optional<TestSource> source; // set when every question was read
    SourceFaults faults;
};

// A test with the questions of the quiz; title and code come from the file name, to be edited after.
QuizImport ImportQuiz(const QByteArray& bytes, const QString& fileName, QuizFormat format);

// Aiken when a line starts with "ANSWER:", otherwise GIFT.
QuizFormat GuessQuizFormat(const QByteArray& bytes);

} // namespace izpit
