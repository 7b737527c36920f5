// The izpit-results command line: import results files into a collection, report on a class.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace izpit::analysis {

// Runs the command with its arguments (without the program name). Exit codes: 0 done, 1 a database or
// output could not be opened or written, 2 bad usage. The PDF report needs a QGuiApplication.
int RunResultsCommand(const QStringList& args, QTextStream& out, QTextStream& err);

QString ResultsHelp();

} // namespace izpit::analysis
