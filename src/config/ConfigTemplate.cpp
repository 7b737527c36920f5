// A new configuration description at the shipped regime.
#include "config/ConfigTemplate.h"

#include "config/SettingsCatalogue.h"
#include "model/RunFiles.h"

#include <QDir>

namespace izpit {
namespace {

// A path as the program names it ("\TEST\MOY_TEST01.CSV") as the system the teacher runs this on
// writes it: "/TEST/MOY_TEST01.CSV" on Linux, unchanged on Windows.
QString OnThisSystem(QString programPath) {
    // The backslashes go first because toNativeSeparators leaves them alone on Linux; on Windows
    // it turns the slashes back into backslashes.
    return QDir::toNativeSeparators(programPath.replace(u'\\', u'/'));
}

} // namespace

// Builds the text in the order a teacher reads it: instructions as "#" lines, id and version, the
// settings from the catalogue, then the grade scale. The id is upper-cased once and used in the
// commands, the id line and the results file name alike.
QString NewConfigDescription(const QString& testId) {
    const QString id = testId.toUpper();
    QString out;
    out += QStringLiteral("# Режимът на теста %1 (стойностите на доставения тест).\n").arg(id);
    out += QStringLiteral("# Променете числата и запишете файла на конфигурацията с:\n");
    out += QStringLiteral("#   izpit-cfg write %1.txt %1.CFG\n").arg(id);
    out += QStringLiteral("# и го сложете в папката %1 на устройството, от което се пуска тестът.\n")
               .arg(OnThisSystem(QStringLiteral("\\TEST\\")));
    out += QStringLiteral("# Превключвател: 1 = включено, 0 = изключено.\n");
    out += QStringLiteral("id = %1\n").arg(id);
    out += QStringLiteral("version = 1.36\n\n");
    for (const SettingEntry& s : SettingsCatalogue()) {
        QString what = s.Meaning();
        // Setting 33 is the work place in the results file name, so its line shows the name that
        // the shipped value gives, in form 1.
        if (s.number == 33)
            what += QStringLiteral("; резултатите са в ") +
                    OnThisSystem(ResultsFileName(id, static_cast<int16_t>(s.shipped), 1));
        // Padding to 18 lines up the remarks and does not cut a longer line. The blank before "#"
        // is required: without it the remark would be read as part of the value.
        out += QStringLiteral("setting.%1 = %2").arg(s.number).arg(s.shipped).leftJustified(18) +
               QStringLiteral(" # ") + what + u'\n';
    }
    out += QStringLiteral("\n# Оценките: праг в проценти и думата на оценката; под първия праг оценката е "
                          "„Слаб (2.00)“.\n");
    // Order matters: each grade line fills the next record from 71 on.
    for (const ShippedGrade& g : ShippedGradeScale())
        out += QStringLiteral("grade = %1 %2\n").arg(g.threshold).arg(QString::fromUtf8(g.words));
    return out;
}

} // namespace izpit
