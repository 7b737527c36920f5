// A test as a teacher writes it: one UTF-8 text file (the test source) and the pictures beside it.
#pragma once

#include "content/PictureDecode.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace izpit {

// A place in a source file, both counted from 1; line 0 means the file as a whole.
struct SourcePlace {
    int line = 0;
    int column = 0;
    bool operator==(const SourcePlace&) const = default;
};

// The field of a source a fault is about: a field of the test (question 0) or of question 1..40, named
// by its key as the source writes it; `item` counts the entries of a list (the answers) from 1. An
// empty key means the test or the question as a whole.
struct SourceField {
    int question = 0;
    QString key;
    int item = 0;
    bool operator==(const SourceField&) const = default;
};

// One fault of a source, with its place, its field and what is expected there.
struct SourceFault {
    QString file;
    SourcePlace place;
    QString message;
    SourceField field = {};

    // "file:line:column: message", the form editors and terminals recognise.
    QString Text() const;
    bool operator==(const SourceFault&) const = default;
};
using SourceFaults = std::vector<SourceFault>;

// A picture named by the source: its file name and where the name was written.
struct SourcePicture {
    QString file;
    SourcePlace place;
};

struct SourceQuestion {
    SourcePlace place;
    QString text;
    QString questionHelp; // help on the question; empty = none
    QString answersHelp;  // help on the answers
    QString otherHelp;    // other help
    QStringList answers;
    std::vector<int> correct; // answer numbers from 1, ascending
    int weight = 1;
    bool argument = false; // always asks for a written argument
    QStringList explanation;
    std::optional<SourcePicture> picture;
    std::optional<SourcePicture> explanationPicture;
    // What each picture shows, in words, for a pupil who cannot see it; empty = not described.
    QString pictureDescription;
    QString explanationPictureDescription;
};

using SourceRgb = std::array<int, 3>;

// The appearance of the window; every field the source leaves out keeps the shipped value.
struct SourceAppearance {
    QString font = QStringLiteral("Times New Roman");
    QString boxFont; // empty = the boxes keep their font
    int size = 12;
    SourceRgb window{128, 128, 128};
    SourceRgb boxes{200, 200, 200};
    SourceRgb boxText{0, 0, 0};
    SourceRgb buttons{202, 202, 202};
    bool operator==(const SourceAppearance&) const = default;
};

// One reveal effect: the step (1..100) of each cell of the 10 x 10 grid, row by row, and its description.
struct SourceEffect {
    std::array<int, 100> steps{};
    QString description;
    bool operator==(const SourceEffect&) const = default;
};

struct TestSource {
    QString title;
    QString subject;
    QString author;
    QString testId;
    // The version its configuration files must name (record 58); empty: the default "1.36".
    QString configurationVersion;
    QStringList instructions; // "Общи положения"
    QStringList introduction; // introduction and expected results
    QStringList literature;
    QStringList material; // information on the subject matter
    std::vector<SourceQuestion> questions;
    std::optional<SourceAppearance> appearance;       // absent: the shipped appearance
    std::optional<std::vector<SourceEffect>> effects; // absent: the shipped effect tables
};

// Limits a source must keep; each is named in the fault that reports it.
namespace sourcelimits {
inline constexpr int kMinQuestions = 5;
inline constexpr int kMaxQuestions = 40;
inline constexpr int kMinAnswers = 2;
inline constexpr int kMaxAnswers = 6;
inline constexpr int kMaxPictureQuestion = 34; // picture kinds exist for questions 1..34
inline constexpr int kMaxTestIdLength = 8;
inline constexpr int kMaxTitleLength = 120;
inline constexpr int kMaxLineLength = 2000; // any other text line
inline constexpr int kMaxWeight = 1000;
inline constexpr int kMaxEffects = 30;
inline constexpr qint64 kMaxPictureBytes = picturelimits::kMaxBytes;
inline constexpr int kMaxPictureSide = picturelimits::kMaxSide; // pixels
// The text of a source: far beyond any test of 40 questions, and refused at once above it.
inline constexpr qint64 kMaxSourceBytes = filelimits::kTestSource;
} // namespace sourcelimits

} // namespace izpit
