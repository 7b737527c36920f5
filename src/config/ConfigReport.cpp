// The readable report of a configuration file.
#include "config/ConfigReport.h"

#include "common/Cp1251.h"
#include "common/Numbers.h"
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
    QStringList out;
    QStringList refusals;
    if (file.size() % kRecordSize != 0)
        refusals << QStringLiteral("дължината %1 байта не е кратна на 48 (съобщение 1)").arg(file.size());
    const std::vector<ConfigRecord> records = ParseConfigurationFile(file);
    out << QStringLiteral("Записи: %1").arg(records.size());
    for (std::size_t n = 0; n < records.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        const ConfigRecord& r = records[n];
        QString line = QStringLiteral("%1: число %2").arg(i, 3).arg(r.number, 0, 'g', 17);
        if (i <= kSettingRecords) {
            line += QStringLiteral(" -> настройка %1 = %2").arg(i).arg(ToInt16(r.number));
            const auto it = Meanings().find(i);
            if (it != Meanings().end()) line += QStringLiteral("  (") + QString::fromUtf8(it->second) + u')';
        }
        if (i == kIdentifierRecord || i == kVersionRecord) {
            const QString decoded = DecodeCp1251(Fn_Unshift(r.text, kTextFieldSize));
            line += (i == kIdentifierRecord ? QStringLiteral("; тест \"") : QStringLiteral("; версия \"")) +
                    decoded + u'"';
            if (i == kVersionRecord && decoded != QString::fromLatin1(kProgramVersion))
                refusals << QStringLiteral("версията \"%1\" не е \"%2\" (съобщение 58)")
                                .arg(decoded, QString::fromLatin1(kProgramVersion));
            if (i == kIdentifierRecord && !testId.isEmpty() && decoded.toUpper() != testId.toUpper())
                refusals << QStringLiteral("файлът е за тест \"%1\", не за \"%2\" (съобщение 54)")
                                .arg(decoded, testId);
        }
        if (i >= kFirstGradeRecord && i <= kLastGradeRecord) {
            const QString decoded = TrimTrailingSpaces(DecodeCp1251(Fn_Decrypt(r.text)));
            const GradeRow row = ParseGradeRow(decoded);
            line += QStringLiteral("; ред \"%1\"").arg(decoded);
            line += row.accepted ? QStringLiteral(" -> от %1 %: %2").arg(row.threshold).arg(row.word)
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
