// The administrator's commands on Linux: install -d -m 1777 and chown, for a terminal.
#include "platform/AccessGrant.h"

#include <pwd.h>
#include <unistd.h>

namespace izpit {
namespace {

// The path as typed in a shell: quoted where it holds a character the shell would read.
QString ShellWord(const QString& path) {
    static const QString plain = QStringLiteral("/._-+,:@%=");
    for (const QChar c : path)
        if (!c.isLetterOrNumber() && !plain.contains(c)) {
            QString quoted = path;
            quoted.replace(u'\'', QStringLiteral("'\\''"));
            return u'\'' + quoted + u'\'';
        }
    return path;
}

QString ThisAccount() {
    const uid_t uid = ::geteuid();
    if (const passwd* entry = ::getpwuid(uid)) return QString::fromLocal8Bit(entry->pw_name);
    return QString::number(uid);
}

} // namespace

QString FolderGrantCommand(const QString& nativeFolder) {
    return QStringLiteral("sudo install -d -m 1777 ") + ShellWord(nativeFolder);
}

QString FileGrantCommand(const QString& nativeFile) {
    return QStringLiteral("sudo chown %1 %2").arg(ShellWord(ThisAccount()), ShellWord(nativeFile));
}

} // namespace izpit
