// The readable report of a configuration file.
#include "config/ConfigReport.h"

#include "config/ConfigurationFile.h"
#include "common/Version.h"

#include <QStringList>
#include <map>

namespace izpit {
namespace {

const std::map<int, const char*>& Meanings() {
    static const std::map<int, const char*> meanings = {
        {1, "разбъркани въпроси (≠ 0)"},
        {2, "разбъркани отговори (≠ 0)"},
        {3, "връщане към предходен въпрос (> 0)"},
        {4, "оценяване по време на теста, бутон \"Оцени\" (> 0)"},
        {5, "верните отговори се показват след обясненията (> 0)"},
        {6, "обучителен режим, бутон \"Обясни\" (> 0)"},
        {7, "пропускане на въпрос (> 0)"},
        {8, "задържане при твърде бързо отговаряне (> 0)"},
        {9, "край след задължителните въпроси, ако връщането е забранено (> 0)"},
        {10, "показване на времето (≥ 1)"},
        {11, "помощ към отделните въпроси (> 0)"},
        {12, "бутон \"Помощ\" и тежест на въпроса в подсказката (> 0)"},
        {13, "разрешено копиране (> 0)"},
        {14, "вертикална лента на времето (> 0)"},
        {15, "обратно броене на времето (≠ 0)"},
        {16, "лента на отговорите (> 0)"},
        {17, "меню \"Цвят/шрифт\" (≥ 1)"},
        {18, "постепенно показване на графиките към обясненията (> 0)"},
        {19, "задължително пълни данни при регистрация (≥ 1)"},
        {20, "бутон \"?\" за премахване на грешен отговор (> 0)"},
        {21, "аргументиране на всеки отговор (1)"},
        {22, "един отговор с бутони за избор (= 1)"},
        {31, "първи въпрос (> 1: поред от този въпрос)"},
        {32, "брой задължителни въпроси"},
        {33, "номер на работното място в името на файла с резултати"},
        {34, "време за въпрос, минути"},
        {35, "време за целия тест, минути"},
        {36, "темп при задържане, секунди на въпрос"},
        {37, "резултати: 0 няма, 1-2 CSV, 3-4 TXT"},
        {39, "забрана за повторение: 0 няма, 1 - 40 мин., 2 - 90 мин., 3 - ден, 4 - седмица, 5 - 30 дни, 6 - "
             "година"},
        {41, "вид на номерата пред отговорите (0..10)"},
        {42, "загуба в проценти при премахнат грешен отговор"},
    };
    return meanings;
}

} // namespace

QString ConfigReport(const QByteArray& file, const QString& testId) {
    const DecodedConfiguration d =
        DecodeConfiguration(file, testId.isEmpty() ? std::nullopt : std::optional<QString>(testId));
    QStringList out;
    QStringList refusals;
    if (!WholeRecords(file.size()))
        refusals << QStringLiteral("дължината %1 байта не е кратна на 48 (съобщение 1)").arg(file.size());
    if (d.wrongTest)
        refusals << QStringLiteral("файлът е за тест \"%1\", не за \"%2\" (съобщение 54)")
                        .arg(d.identifier.value_or(QString()), testId);
    if (d.wrongVersion)
        refusals << QStringLiteral("версията \"%1\" не е \"%2\" (съобщение 58)")
                        .arg(d.version.value_or(QString()), RequiredConfigurationVersion());
    const std::vector<ConfigRecord> records = ParseConfigurationFile(file);
    out << QStringLiteral("Записи: %1").arg(records.size());
    for (std::size_t n = 0; n < records.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        QString line = QStringLiteral("%1: число %2").arg(i, 3).arg(records[n].number, 0, 'g', 17);
        if (i <= kSettingRecords) {
            line += QStringLiteral(" -> настройка %1 = %2").arg(i).arg(d.settings.Get(i));
            const auto it = Meanings().find(i);
            if (it != Meanings().end()) line += QStringLiteral("  (") + QString::fromUtf8(it->second) + u')';
        }
        if (i == kIdentifierRecord && d.identifier)
            line += QStringLiteral("; тест \"") + *d.identifier + u'"';
        if (i == kVersionRecord && d.version) line += QStringLiteral("; версия \"") + *d.version + u'"';
        if (i >= kFirstGradeRecord && i <= kLastGradeRecord) {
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
