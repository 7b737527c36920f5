// The real file system on a temporary drive, for the tests of both systems' file operations.
#pragma once

#include "platform/RealServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {

// The real file system on a temporary drive whose folder TEST holds what a test puts there.
class RealFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("TEST"))); }
    QString Full(const QString& name) const { return dir.path() + QStringLiteral("/TEST/") + name; }
    QStringList Names() const {
        return QDir(dir.path() + QStringLiteral("/TEST"))
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    }
    QByteArray Bytes(const QString& full) const {
        QFile f(full);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void Put(const QString& name, const QByteArray& bytes) {
        QFile f(Full(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QTemporaryDir dir;
    QTemporaryDir outside;
    RealFileSystem files{dir.path()};
};

} // namespace izpit
