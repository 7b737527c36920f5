// What an administrator types to let the pupils' accounts write where the program must, as this system
// spells it (one implementation per system).
#pragma once

#include <QString>

namespace izpit {

// Lets every account create files in the folder, each replacing only its own (as in /tmp on Linux; the
// local Users group's modify right, inherited by the files made there, on Windows).
QString FolderGrantCommand(const QString& nativeFolder);

// Lets this account replace the file another account left in the folder.
QString FileGrantCommand(const QString& nativeFile);

} // namespace izpit
