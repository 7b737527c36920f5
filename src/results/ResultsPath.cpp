// The name of the results file of this work place.
#include "results/ResultsPath.h"

namespace izpit {

QString ResultsFileName(const QString& testId, int16_t workPlace, int16_t resultsForm) {
    const QString number = workPlace < 0 ? QString::number(workPlace) : u'0' + QString::number(workPlace);
    const QString extension =
        resultsForm == 1 || resultsForm == 2 ? QStringLiteral(".CSV") : QStringLiteral(".TXT");
    return QStringLiteral("\\TEST\\") + testId + number + extension;
}

} // namespace izpit
