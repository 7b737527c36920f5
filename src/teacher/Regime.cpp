// The test regime a teacher edits: settings, grade scale, its faults and its configuration file.
#include "teacher/Regime.h"

#include "common/Cp1251.h"
#include "config/ConfigDescription.h"
#include "config/ConfigReport.h"
#include "config/ConfigurationFile.h"
#include "model/RunFiles.h"
#include "platform/FileLimits.h"
#include "platform/FileReplace.h"
#include "platform/LocalFiles.h"
#include "presentation/QuestionDisplay.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace izpit {
namespace {

// A round trip through the code page: a character it lacks does not come back as itself, so the
// texts differ. An empty text passes.
bool Cp1251Only(const QString& text) {
    return DecodeCp1251(EncodeCp1251(text)) == text;
}

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

QString SettingName(const SettingEntry& e) {
    return QStringLiteral("Настройка %1 (%2)").arg(e.number).arg(e.Brief());
}

// Only settings in the catalogue are checked, against limits that are themselves allowed. A value
// outside them gives one fault carrying the setting's number. For a switch the message also says
// which way the value is taken, since SwitchOn still gives an answer for it.
void SettingFaults(const Regime& regime, std::vector<RegimeFault>& out) {
    for (const SettingEntry& e : SettingsCatalogue()) {
        const int v = regime.Value(e.number);
        if (v >= e.minimum && v <= e.maximum) continue;
        QString text = e.IsSwitch()
                           ? QStringLiteral("%1: стойността %2 не е 0 или 1; програмата я чете като %3")
                                 .arg(SettingName(e))
                                 .arg(v)
                                 .arg(regime.SwitchOn(e.number) ? QStringLiteral("включено")
                                                                : QStringLiteral("изключено"))
                           : QStringLiteral("%1: стойността %2 не е от %3 до %4")
                                 .arg(SettingName(e))
                                 .arg(v)
                                 .arg(e.minimum)
                                 .arg(e.maximum);
        out.push_back({.setting = e.number, .gradeRow = -1, .text = text});
    }
}

// Collects all the faults and does not stop at the first, so one row can be reported for its
// threshold and again for its words. The row in a fault counts from 0, while the message shows it
// from 1.
void GradeFaults(const std::vector<GradeScaleRow>& grades, std::vector<RegimeFault>& out) {
    // Rows count from 0, so kGradeRowsMost is the index of the first row that no longer fits.
    if (static_cast<int>(grades.size()) > kGradeRowsMost)
        out.push_back({.setting = 0,
                       .gradeRow = kGradeRowsMost,
                       .text = QStringLiteral("Скалата има %1 реда, а файлът побира най-много %2")
                                   .arg(grades.size())
                                   .arg(kGradeRowsMost)});
    for (std::size_t i = 0; i < grades.size(); ++i) {
        const GradeScaleRow& g = grades[i];
        const int row = static_cast<int>(i);
        const auto fault = [&](const QString& what) {
            out.push_back(
                {.setting = 0, .gradeRow = row, .text = QStringLiteral("Оценка %1: ").arg(row + 1) + what});
        };
        // Description writes the words trimmed, so the lengths are measured on the trimmed text
        // too.
        const QString words = g.words.trimmed();
        // Thresholds must rise strictly: after 40, a second 40 is a fault and 41 is accepted. A
        // threshold outside 0 to 99 gets only the range message, but the next row is still
        // compared with it.
        if (g.threshold < 0 || g.threshold > 99)
            fault(QStringLiteral("прагът %1 % не е от 0 до 99").arg(g.threshold));
        else if (i > 0 && g.threshold <= grades[i - 1].threshold)
            fault(QStringLiteral("прагът %1 % трябва да е над прага на предходната оценка (%2 %)")
                      .arg(g.threshold)
                      .arg(grades[i - 1].threshold));
        // The program reads a row only when it is longer than 8 characters: 6 before the words.
        if (words.size() < 3)
            fault(QStringLiteral("думите на оценката трябва да са поне 3 знака"));
        else if (words.size() > kLongestGradeWords)
            fault(QStringLiteral("думите на оценката са %1 знака, а се побират %2")
                      .arg(words.size())
                      .arg(kLongestGradeWords));
        // Separate from the length checks, so words that are too long and also hold a foreign
        // character give two faults.
        if (!Cp1251Only(words))
            fault(QStringLiteral("думите съдържат знак, който файлът не може да запише (windows-1251)"));
    }
}

} // namespace

Regime Regime::Shipped(const QString& testId) {
    Regime r;
    r.m_testId = testId;
    for (const SettingEntry& e : SettingsCatalogue())
        r.SetValue(e.number, e.shipped);
    for (const ShippedGrade& g : ShippedGradeScale())
        r.m_grades.push_back({g.threshold, QString::fromUtf8(g.words)});
    return r;
}

// An empty version stands for the one the program requires. OpenRegime relies on this when its
// caller names no version.
void Regime::SetVersion(const QString& version) {
    m_version = version.isEmpty() ? RequiredConfigurationVersion() : version;
}

// Settings count from 1 and are stored from index 0; a number outside the range is ignored.
// Clamping turns 40000 into 32767, so the later casts to int16_t lose nothing. A clamped value can
// still lie outside the setting's own limits, which Faults then reports.
void Regime::SetValue(int setting, int value) {
    if (setting < 1 || setting > Settings::kCount) return;
    // The program keeps a setting as a signed 16-bit number.
    m_values[setting - 1] =
        std::clamp<int>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
}

// A switch is put alone into a fresh Settings and read through the catalogue's own member
// function, so the rule for odd values such as 2 or -1 stays in one place. A setting that is no
// switch counts as on when it is not 0.
bool Regime::SwitchOn(int setting) const {
    const SettingEntry* e = FindSetting(setting);
    if (!e || !e->IsSwitch()) return Value(setting) != 0;
    Settings s;
    s.Set(setting, static_cast<int16_t>(Value(setting)));
    return (s.*(e->on))();
}

// An empty list is what lets FileBytes go on to build the file. Setting 0 with grade row -1 marks
// a fault of the regime as a whole, such as its name or version. An empty result of
// EncodeShiftField is taken to mean that the text does not fit.
std::vector<RegimeFault> Regime::Faults() const {
    std::vector<RegimeFault> out;
    if (m_testId.trimmed().isEmpty())
        out.push_back({.setting = 0, .gradeRow = -1, .text = QStringLiteral("Няма име на теста")});
    else if (!Cp1251Only(m_testId) || EncodeShiftField(EncodeCp1251(m_testId)).isEmpty())
        out.push_back({.setting = 0,
                       .gradeRow = -1,
                       .text = QStringLiteral("Името на теста „%1“ не се побира във файла").arg(m_testId)});
    if (!Cp1251Only(m_version) || EncodeShiftField(EncodeCp1251(m_version)).isEmpty())
        out.push_back({.setting = 0,
                       .gradeRow = -1,
                       .text = QStringLiteral("Версията „%1“ не се побира във файла").arg(m_version)});
    SettingFaults(*this, out);
    GradeFaults(m_grades, out);
    return out;
}

// The text form that ParseConfigDescription reads back in FileBytes, so both must agree on the
// keys and the quoting. A threshold of 50 with the words " Добър " becomes grade = "50 Добър".
QString Regime::Description() const {
    QString out;
    out += QStringLiteral("id = ") + Quoted(m_testId) + u'\n';
    out += QStringLiteral("version = ") + Quoted(m_version) + u'\n';
    // A catalogued setting is written even when it is 0. One outside the catalogue is written only
    // when it has a value, so nothing set is dropped.
    for (int n = 1; n <= Settings::kCount; ++n)
        if (Value(n) != 0 || FindSetting(n)) out += QStringLiteral("setting.%1 = %2\n").arg(n).arg(Value(n));
    for (const GradeScaleRow& g : m_grades)
        out += QStringLiteral("grade = ") +
               Quoted(QStringLiteral("%1 %2").arg(g.threshold).arg(g.words.trimmed())) + u'\n';
    return out;
}

// Two gates stand before the file: the regime's own faults, then the errors of the description's
// parser. Empty bytes mean failure, with the reasons in `faults` unless that pointer is null. On
// success `faults` is not touched.
QByteArray Regime::FileBytes(QStringList* faults) const {
    QStringList found;
    for (const RegimeFault& f : Faults())
        found << f.text;
    if (found.isEmpty()) {
        const ConfigDescription d = ParseConfigDescription(Description());
        if (d.errors.isEmpty()) return BuildConfigurationFile(d.records);
        found = d.errors;
    }
    if (faults) *faults = found;
    return {};
}

// Empty when setting 37 turns the results off, which SettingValueText uses to tell the two cases
// apart.
QString Regime::ResultsFile() const {
    if (Value(37) <= 0) return {};
    return ResultsFileName(m_testId, static_cast<int16_t>(Value(33)), static_cast<int16_t>(Value(37)));
}

// Faults in the file do not stop the opening: the refusals and the report are returned beside a
// regime filled with whatever was decoded. The version is set first because decoding, report and
// refusals all compare with it. Without a test id the decoder gets none to expect, and the
// identifier in the file is used.
OpenedRegime OpenRegime(const QByteArray& bytes, const QString& testId, const QString& version) {
    OpenedRegime out;
    out.regime.SetVersion(version);
    const DecodedConfiguration d = DecodeConfiguration(
        bytes, testId.isEmpty() ? std::nullopt : std::optional<QString>(testId), out.regime.Version());
    out.report = ConfigReport(bytes, testId, out.regime.Version());
    out.refusals = ConfigRefusals(bytes, d, testId, out.regime.Version());
    // Written again, the file is for the test at hand whatever test it was made for.
    out.regime.SetTestId(testId.isEmpty() ? d.identifier.value_or(QString()) : testId);
    for (int n = 1; n <= Settings::kCount; ++n)
        out.regime.SetValue(n, d.settings.Get(n));
    // Rows the decoder did not accept are left out, so the scale can be shorter than the one in
    // the file, and saving the regime again drops them.
    std::vector<GradeScaleRow> grades;
    for (const GradeRecord& g : d.gradeRecords)
        if (g.row.accepted) grades.push_back({g.row.threshold, g.row.word});
    out.regime.SetGrades(std::move(grades));
    return out;
}

// True means only that the file could be read within its size limit. Whether its content is
// acceptable stands in the refusals of `out`, which is left alone when reading fails.
bool ReadRegimeFile(const QString& path, const QString& testId, const QString& version, OpenedRegime* out,
                    QString* error) {
    const LocalRead file = ReadLocalFile(path, filelimits::kConfiguration);
    if (!file.ok()) {
        *error = QStringLiteral("%1: %2").arg(path, file.Reason());
        return false;
    }
    *out = OpenRegime(file.bytes, testId, version);
    return true;
}

// The bytes are complete before the path is touched, so a regime with faults leaves an existing
// file as it was. Its faults come back one to a line.
bool WriteRegimeFile(const Regime& regime, const QString& path, QString* error) {
    QStringList faults;
    const QByteArray bytes = regime.FileBytes(&faults);
    if (bytes.isEmpty()) {
        *error = faults.join(u'\n');
        return false;
    }
    QString reason;
    if (!ReplaceFileWhole(path, bytes, &reason)) {
        *error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    }
    return true;
}

// Switches are answered first, so the cases below serve settings with a numeric value. The texts
// for 33 and 39 also depend on setting 37, and have to be asked for again when that one changes.
QString SettingValueText(const Regime& regime, int setting) {
    const int v = regime.Value(setting);
    const SettingEntry* e = FindSetting(setting);
    if (e && e->IsSwitch())
        return regime.SwitchOn(setting) ? QStringLiteral("включено") : QStringLiteral("изключено");
    switch (setting) {
    case 31:
        return v <= 1 ? QStringLiteral("от първия въпрос")
                      : QStringLiteral("в реда на теста от въпрос %1").arg(v);
    case 32:
        return QStringLiteral("най-малко 5, най-много броят на въпросите");
    case 33: {
        const QString file = regime.ResultsFile();
        return file.isEmpty() ? QStringLiteral("без файл с резултати")
                              : QStringLiteral("резултатите са в ") + file;
    }
    case 34:
    case 35:
        return v == 0 ? QStringLiteral("без ограничение") : QStringLiteral("%1 мин.").arg(v);
    case 36:
        return QStringLiteral("%1 с на въпрос").arg(v);
    case 37:
        // 0 and below write no file, 1 and 2 give commas, and 3 and above give tabs.
        if (v <= 0) return QStringLiteral("без файл с резултати");
        if (v <= 2) return QStringLiteral("файл .CSV със запетаи");
        return QStringLiteral("файл .TXT с табулации");
    case 39: {
        static const char* const kLocks[] = {"няма",       "за 40 минути", "за 90 минути",  "за един ден",
                                             "за седмица", "за 30 дни",    "за една година"};
        // The value is the index into the names, so 4 gives "за седмица". The range test keeps
        // other values from reading past the seven entries.
        const QString lock = v >= 0 && v <= 6 ? QString::fromUtf8(kLocks[v]) : QStringLiteral("няма");
        // A lock that is set while no results are written gets a remark, because it takes effect
        // only together with them.
        return regime.Value(37) > 0 || v == 0 ? lock
                                              : lock + QStringLiteral(" (само когато се записват резултати)");
    }
    case 41:
        return AnswerLabelExample(v);
    case 42:
        return QStringLiteral("въпросът губи %1 % от тежестта си").arg(v);
    default:
        return QString::number(v);
    }
}

// Shows the labels of the first three answers. When all three are blank after trimming, the style
// is described as having no labels, where the join would give bare commas.
QString AnswerLabelExample(int style) {
    QStringList labels;
    for (int d = 1; d <= 3; ++d)
        labels << AnswerLabel(style, d).trimmed();
    if (labels.join(QString()).isEmpty()) return QStringLiteral("без означения");
    return labels.join(QStringLiteral(", ")) + QStringLiteral(", …");
}

} // namespace izpit
