// The example test, compiled into the core under ":/izpit-example".
#include "testsource/ExampleSource.h"

#include <QDir>
#include <QFile>

namespace izpit {

// Reads the example test from the program's compiled-in resources, skipping a file that can't be
// opened.
std::vector<PayloadEntry> ExampleTestFiles() {
    const QString folder = QStringLiteral(":/izpit-example");
    std::vector<PayloadEntry> files;
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    // The source is moved from its sorted place to the front: a.png, test.yaml, z.png becomes
    // test.yaml, a.png, z.png.
    names.removeAll(QString::fromLatin1(kSourceFileName));
    names.prepend(QString::fromLatin1(kSourceFileName));
    for (const QString& name : names) {
        QFile file(folder + u'/' + name);
        if (file.open(QIODevice::ReadOnly)) files.push_back({name, file.readAll()});
    }
    return files;
}

} // namespace izpit
