// The readable report of a configuration file.
#include "config/ConfigReport.h"

#include "common/Version.h"
#include "config/ConfigurationFile.h"
#include "config/SettingsCatalogue.h"

#include <QStringList>

namespace izpit {

// Turns the flags DecodeConfiguration leaves in a DecodedConfiguration into refusal reasons, and
// builds the text report around them. ConfigReport decodes the bytes, collects the reasons, prints
// one line for each record and closes with the verdict. That verdict rests on whether the reasons
// list is empty, not on d.refusal, so a new refusal in the decoder needs its own reason here too.
// A caller must pass the same test id and version the file was decoded with, since they are quoted
// in the texts.
QStringList ConfigRefusals(const QByteArray& file, const DecodedConfiguration& d, const QString& testId,
                           const QString& requiredVersion) {
    QStringList refusals;
    // A file cut inside a record is refused with message 1 before its records are looked at.
    if (!WholeRecords(file.size()))
        refusals << QStringLiteral("дължината %1 байта не е кратна на 48 (съобщение 1)").arg(file.size());
    else if (d.lacksIdentifier)
        refusals << QStringLiteral("файлът свършва преди запис %1 (тестът, за който е направен) и е непълен "
                                   "(съобщение 54)")
                        .arg(kIdentifierRecord);
    else if (d.lacksVersion)
        refusals << QStringLiteral("файлът свършва преди запис %1 (версията) и е непълен (съобщение 58)")
                        .arg(kVersionRecord);
    // Not part of the chain above, so reasons can add up: a file of 57 records made for another
    // test gives both the missing version and the wrong test.
    if (d.wrongTest)
        refusals << QStringLiteral("файлът е за тест \"%1\", не за \"%2\" (съобщение 54)")
                        .arg(d.identifier.value_or(QString()), testId);
    if (d.wrongVersion)
        refusals << QStringLiteral("версията \"%1\" не е \"%2\" (съобщение 58)")
                        .arg(d.version.value_or(QString()),
                             requiredVersion.isEmpty() ? RequiredConfigurationVersion() : requiredVersion);
    return refusals;
}

QString ConfigReport(const QByteArray& file, const QString& testId, const QString& requiredVersion) {
    // An empty test id becomes nullopt, which leaves wrongTest false, so record 54 is shown but
    // not judged.
    const DecodedConfiguration d =
        DecodeConfiguration(file, testId.isEmpty() ? std::nullopt : std::optional<QString>(testId),
                            requiredVersion.isEmpty() ? RequiredConfigurationVersion() : requiredVersion);
    QStringList out;
    const QStringList refusals = ConfigRefusals(file, d, testId, requiredVersion);
    // The whole file is parsed again because the decoder stops at record 83; records after it are
    // still listed.
    const std::vector<ConfigRecord> records = ParseConfigurationFile(file);
    out << QStringLiteral("Записи: %1").arg(records.size());
    for (std::size_t n = 0; n < records.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        // 17 significant digits identify a double exactly, so 0.1 appears as 0.10000000000000001.
        QString line = QStringLiteral("%1: число %2").arg(i, 3).arg(records[n].number, 0, 'g', 17);
        if (i <= kSettingRecords) {
            line += QStringLiteral(" -> настройка %1 = %2").arg(i).arg(d.settings.Get(i));
            if (const SettingEntry* e = FindSetting(i)) line += QStringLiteral("  (") + e->Brief() + u')';
        }
        if (i == kIdentifierRecord && d.identifier)
            line += QStringLiteral("; тест \"") + *d.identifier + u'"';
        if (i == kVersionRecord && d.version) line += QStringLiteral("; версия \"") + *d.version + u'"';
        if (i >= kFirstGradeRecord && i <= kLastGradeRecord) {
            // The decoder adds one entry for each record from 71 on, accepted or not, so the
            // position follows from the number: record 75 is entry 4.
            const GradeRecord& g = d.gradeRecords[static_cast<std::size_t>(i - kFirstGradeRecord)];
            line += QStringLiteral("; ред \"%1\"").arg(g.text);
            line += g.row.accepted ? QStringLiteral(" -> от %1 %: %2").arg(g.row.threshold).arg(g.row.word)
                                   : QStringLiteral(" -> не е ред на скалата");
        }
        out << line;
    }
    out << (refusals.isEmpty()
                ? QStringLiteral("Програмата приема файла.")
                : QStringLiteral("Програмата отказва файла: ") + refusals.join(QStringLiteral("; ")));
    return out.join(u'\n') + u'\n';
}

} // namespace izpit
