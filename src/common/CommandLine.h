// The conventions every command of the package keeps on its command line: --help and --version print to
// standard output and end with status 0; a usage fault goes to standard error and ends with status 2.
#pragma once

#include <QByteArray>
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

// Why a window program cannot open its window here, or nothing when it can try: no platform is chosen
// (QT_QPA_PLATFORM or a -platform argument) and neither DISPLAY nor WAYLAND_DISPLAY is set.
// `variable` reads one variable of the environment.
std::optional<QString> MissingDisplay(const QStringList& arguments,
                                      const std::function<QByteArray(const char*)>& variable);

// A window program's start where there may be no display: when MissingDisplay finds none, the
// application is made on the offscreen platform, so that its arguments are still read and a bad one is
// answered as a usage fault. Returns the reason for NoDisplayText. Call before the application is made.
std::optional<QString> PrepareWindowStart(int argc, char** argv);

// The answer of a real start without a display: "Няма графичен екран (REASON): WHERE".
QString NoDisplayText(const QString& reason, const QString& where);

// Text keeps its letters without a UTF-8 locale (an empty environment has none): the character type
// becomes C.UTF-8, so that what goes through the C library and Xlib (the window's WM_NAME) stays
// Cyrillic. Call once the application is made, as it sets the locale of the environment.
void KeepTextUtf8();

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
