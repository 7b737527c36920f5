// The toolkit's own texts in Bulgarian.
#include "ui/widgets/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace izpit {

bool InstallToolkitTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // A program that carries its own copy (the one for Windows) uses it; otherwise the system's.
    if (!translator->load(QStringLiteral("qtbase_bg"), QStringLiteral(":/izpit-translations")) &&
        !translator->load(QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace izpit
