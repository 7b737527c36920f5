// The names of the run's files and whether a file is there.
#include "model/RunFiles.h"

#include "platform/Services.h"

namespace izpit {

uint8_t ReportFileStatus(const FileSystem& files, const QString& filespec) {
    return files.Exists(filespec) ? 0 : 1;
}

QString ResultsFileName(const QString& testId, int16_t workPlace, int16_t resultsForm) {
    const QString number = workPlace < 0 ? QString::number(workPlace) : u'0' + QString::number(workPlace);
    const QString extension =
        resultsForm == 1 || resultsForm == 2 ? QStringLiteral(".CSV") : QStringLiteral(".TXT");
    return QStringLiteral("\\TEST\\") + testId + number + extension;
}

} // namespace izpit
