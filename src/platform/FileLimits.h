// The largest file of each kind that the programs read from outside. Far beyond any real file of the
// kind, and small enough that reading one never holds much memory or time.
#pragma once

#include <QtGlobal>

namespace izpit::filelimits {

inline constexpr qint64 kMegabyte = qint64{1} << 20;

// A teacher's test source (YAML): far beyond any test of 40 questions.
inline constexpr qint64 kTestSource = 4 * kMegabyte;
// A GIFT or Aiken file of questions to import.
inline constexpr qint64 kQuizImport = kTestSource;
// A description of a configuration (izpit-cfg write, izpit-make-stick -d): a few hundred lines.
inline constexpr qint64 kConfigDescription = kMegabyte;
// A configuration file (.CFG): records of 48 bytes, a few hundred of them.
inline constexpr qint64 kConfiguration = 64 * 1024;
// A results file: at most 70 questions with their arguments.
inline constexpr qint64 kResultsFile = 16 * kMegabyte;
// A picture of a question.
inline constexpr qint64 kPicture = 8 * kMegabyte;
// A program a test is packed onto, or a packed test program: the program with its pictures.
inline constexpr qint64 kProgram = 512 * kMegabyte;

} // namespace izpit::filelimits
