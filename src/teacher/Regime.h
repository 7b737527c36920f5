// The test regime a teacher edits on the page „Режим“: every setting the program acts on with its
// meaning and value, the grade scale and the test the file is for; opened from a configuration file
// and written to one through the description izpit-cfg reads.
#pragma once

#include "config/ConfigurationFile.h"
#include "config/SettingsCatalogue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace izpit {

struct GradeScaleRow {
    int threshold = 0; // percent, from which the grade is the words
    QString words;
    bool operator==(const GradeScaleRow&) const = default;
};

// A value the program would not take as it is meant: the setting (0 for none) or the grade row
// (-1 for none) it concerns, and why, for the teacher.
struct RegimeFault {
    int setting = 0;
    int gradeRow = -1;
    QString text;
};

// The longest grade words a grade record's field holds (after the threshold and its spaces).
inline constexpr int kLongestGradeWords = 29;
inline constexpr int kGradeRowsMost = 13;

class Regime {
  public:
    // The shipped regime for the test `testId`.
    static Regime Shipped(const QString& testId);

    const QString& TestId() const { return m_testId; }
    void SetTestId(const QString& testId) { m_testId = testId; }
    // The version record 58 must name: the one the test carries, or the program's own.
    const QString& Version() const { return m_version; }
    void SetVersion(const QString& version);

    int Value(int setting) const {
        return setting >= 1 && setting <= Settings::kCount ? m_values[setting - 1] : 0;
    }
    void SetValue(int setting, int value);
    // How the program reads a switch: its own test on the value.
    bool SwitchOn(int setting) const;
    void SetSwitch(int setting, bool on) { SetValue(setting, on ? 1 : 0); }

    const std::vector<GradeScaleRow>& Grades() const { return m_grades; }
    void SetGrades(std::vector<GradeScaleRow> grades) { m_grades = std::move(grades); }

    // Every value the program would not take as meant, in the order of the page.
    std::vector<RegimeFault> Faults() const;

    // The readable description izpit-cfg writes a file from: the identifier, the version, every
    // setting the file supplies and the grade rows.
    QString Description() const;
    // The configuration file's bytes, through the same encoder as izpit-cfg write; empty when there
    // is a fault, which `faults` (may be null) then lists.
    QByteArray FileBytes(QStringList* faults) const;

    // Where the program writes the results under this regime, or an empty text when it writes none.
    QString ResultsFile() const;

    bool operator==(const Regime&) const = default;

  private:
    QString m_testId;
    QString m_version = RequiredConfigurationVersion();
    std::array<int, Settings::kCount> m_values{};
    std::vector<GradeScaleRow> m_grades;
};

// A configuration file as the program sees it: the regime it holds, the report "izpit-cfg show"
// prints and why the program would refuse it (empty when it accepts it).
struct OpenedRegime {
    Regime regime;
    QString report;
    QStringList refusals;
};

// Decodes the bytes of a configuration file for the test `testId` (empty: the identifier is not
// checked) that requires `version` (empty: the program's own). The regime keeps every setting the
// file supplies and the rows the program reads, and is for that test and version.
OpenedRegime OpenRegime(const QByteArray& bytes, const QString& testId, const QString& version = QString());
// Reads the file at `path`; false with the reason when it cannot be read.
bool ReadRegimeFile(const QString& path, const QString& testId, const QString& version, OpenedRegime* out,
                    QString* error);
// Writes the regime to `path` in one step; false with the reasons (its faults or the file's) in
// `error` when it cannot. A file already there is kept whole until the new one is on the disk.
bool WriteRegimeFile(const Regime& regime, const QString& path, QString* error);

// What the program does with the setting's present value, in a few words: "включено", "20 мин.",
// "\\TEST\\QV_TAKE301.CSV", "1., 2., 3., …".
QString SettingValueText(const Regime& regime, int setting);

// The labels the program puts in front of the first answers with label style `style`.
QString AnswerLabelExample(int style);

} // namespace izpit
