// izpit-content-check FOLDER: checks a content folder and names every fault; exit 1 when there is one.
#include "content/ContentCheck.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: izpit-content-check CONTENT_FOLDER\n";
        return 2;
    }
    const QStringList faults = izpit::CheckContentFolder(QString::fromLocal8Bit(argv[1]));
    for (const QString& fault : faults)
        err << fault << '\n';
    return faults.isEmpty() ? 0 : 1;
}
