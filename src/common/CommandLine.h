// The conventions every command of the package keeps on its command line: --help and --version print to
// standard output and end with status 0; a usage fault goes to standard error and ends with status 2.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace izpit {

inline constexpr int kUsageFaultStatus = 2;

enum class StandardRequest { None, Help, Version };

// --help or --version given as the only argument; anything else is the command's own to read.
StandardRequest FindStandardRequest(const QStringList& arguments);

// Answers --help or --version, given as the only argument, before the command makes its own
// application: a core application of its own carries the translation, so that neither needs a display.
// `help` gives the help text once the translation is in. Returns the status to end with, or nothing
// when the command is to run.
std::optional<int> AnswerStandardRequest(int argc, char** argv, const QString& command,
                                         const std::function<QString()>& help);

// A command that draws (SVG pictures with their fonts) and opens no window uses the offscreen platform
// unless one is chosen; Windows always has its own. Call before the application is made.
void DrawWithoutDisplay();

// The --version text: "COMMAND (Izpit) VERSION", the copyright and licence lines, then after a blank
// line the `detailLines` (so that manual pages keep them out of their copyright section).
QString VersionText(const QString& command, const QStringList& detailLines = {});

// Keeps the toolkit's own notes (a missing runtime folder, a font it could not find) off the teacher's
// terminal: only its critical and fatal messages are printed. Call before the application is made.
void SilenceToolkitNotes();

// The tools speak Bulgarian; where the locale asks for English (LC_ALL, LC_MESSAGES or LANG), their
// texts are translated (translations/izpit-tools_en.ts). Call once the application is made.
void InstallToolTranslation();

// The usage fault for standard error: "COMMAND: FAULT" and where the usage is explained.
QString UsageFaultText(const QString& command, const QString& fault);

} // namespace izpit
