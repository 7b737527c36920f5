// Where the programs of this package are: installed side by side, in a build's commands/ folder, or
// started through a link to one of them.
#pragma once

#include <QString>

namespace izpit {

// A program of this package by its name (izpit, izpit-cfg, izpit.exe): beside the running program, in
// the folder of the link it was started through, or in a build's commands/ folder. Empty when not found.
QString FindSiblingProgram(const QString& name);

} // namespace izpit
