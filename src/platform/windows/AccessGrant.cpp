// The administrator's commands on Windows: icacls grants to the local Users group (S-1-5-32-545).
#include "platform/AccessGrant.h"

namespace izpit {

QString FolderGrantCommand(const QString& nativeFolder) {
    // Modify, inherited by the files (OI) and folders (CI) made in the folder.
    return QStringLiteral("icacls \"%1\" /grant *S-1-5-32-545:(OI)(CI)M").arg(nativeFolder);
}

QString FileGrantCommand(const QString& nativeFile) {
    return QStringLiteral("icacls \"%1\" /grant *S-1-5-32-545:M").arg(nativeFile);
}

} // namespace izpit
