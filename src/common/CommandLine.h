// The conventions every command of the package keeps on its command line: --help and --version print to
// standard output and end with status 0; a usage fault goes to standard error and ends with status 2.
#pragma once

#include <QString>
#include <QStringList>

namespace izpit {

inline constexpr int kUsageFaultStatus = 2;

enum class StandardRequest { None, Help, Version };

// --help or --version given as the only argument; anything else is the command's own to read.
StandardRequest FindStandardRequest(const QStringList& arguments);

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
