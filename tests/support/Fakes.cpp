// Fake platform services for the tests.
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace izpit::test {

// The order of the members in the class matters: dir is built first because drive and files take
// its path, and services last because it is made from the fakes. QTemporaryDir replaces the XXXXXX
// with a unique ending and deletes the folder with the object.
FakePlatform::FakePlatform(DriveType type, const QString& parent)
    : dir((parent.isEmpty() ? QDir::tempPath() : parent) + QStringLiteral("/izpit-drive-XXXXXX")),
      drive(type, dir.path()),
      files(dir.path()), services{files, drive, clock,  random,  messages, clipboard,
                                  fonts, end,   canvas, dialogs, display,  pictures} {
    QDir(dir.path()).mkpath(QStringLiteral("TEST"));
    for (int i = 0; i < 25; ++i)
        fonts.fonts << QStringLiteral("Font %1").arg(i);
}

// An empty name gives the folder TEST itself, which tests use to list it.
QString FakePlatform::TestPath(const QString& name) const {
    return dir.path() + QStringLiteral("/TEST/") + name;
}

QString FakePlatform::WriteTestFile(const QString& name, const QByteArray& bytes) {
    QFile file(TestPath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    file.write(bytes);
    return file.fileName();
}

bool FakePlatform::TestFileExists(const QString& name) const {
    return QFileInfo::exists(TestPath(name));
}

qint64 FakePlatform::TestFileSize(const QString& name) const {
    const QFileInfo info(TestPath(name));
    // -1 tells a missing file from an empty one, which gives 0.
    return info.exists() ? info.size() : -1;
}

void FakePlatform::SetModified(const QString& name, const QDateTime& time) {
    QFile file(TestPath(name));
    // The time can be set only on an open file; ReadWrite keeps its contents.
    if (file.open(QIODevice::ReadWrite)) file.setFileTime(time, QFileDevice::FileModificationTime);
}

} // namespace izpit::test
