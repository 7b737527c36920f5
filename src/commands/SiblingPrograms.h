// Where the programs of this package are: installed side by side, in a build's commands/ folder, or
// started through a link to one of them; the Windows program also in the Windows build beside a native one.
#pragma once

#include <QString>
#include <QStringList>

namespace izpit {

// The folders the running program looks for its siblings from: that of the link it was started through
// (when it was) and its own.
QStringList RunningProgramFolders();

// A program of this package by its name (izpit, izpit-cfg, izpit.exe), looked for from each of
// `startFolders` in turn (none given: the running program's, `RunningProgramFolders`): in the folder itself,
// in a build's commands/ folder, and for a Windows program (NAME.exe) in the Windows build build/windows/
// beside the native build folder the start is in. Empty when not found.
QString FindSiblingProgram(const QString& name, const QStringList& startFolders = {});

} // namespace izpit
