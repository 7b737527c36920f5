// The settings the program acts on, in one table: what each does, how the program tests it, the values
// a teacher may give it and its shipped value. The report, the new description and the teacher's
// window all read it.
#pragma once

#include "model/Settings.h"

#include <QString>
#include <span>

namespace izpit {

// The groups a teacher finds the settings in, in the order they are shown.
enum class SettingGroup { Order, Navigation, Time, Evaluation, Explanations, Results, Appearance };
inline constexpr SettingGroup kSettingGroups[] = {
    SettingGroup::Order,        SettingGroup::Navigation, SettingGroup::Time,      SettingGroup::Evaluation,
    SettingGroup::Explanations, SettingGroup::Results,    SettingGroup::Appearance};
QString SettingGroupTitle(SettingGroup group);

struct SettingEntry {
    int number = 0;
    SettingGroup group = SettingGroup::Order;
    // For a switch, the program's own test of the setting; null for a number or a choice.
    bool (Settings::*on)() const = nullptr;
    int shipped = 0; // the value of the shipped regime
    int minimum = 0; // the values a teacher may give it
    int maximum = 1;
    const char* brief;   // UTF-8: a few words with the program's test, as the report shows them
    const char* meaning; // UTF-8: a line on what it does

    bool IsSwitch() const { return on != nullptr; }
    QString Brief() const { return QString::fromUtf8(brief); }
    QString Meaning() const { return QString::fromUtf8(meaning); }
};

// Every setting the program acts on, by number.
std::span<const SettingEntry> SettingsCatalogue();
// The entry of setting `number`, or null for a setting the program does not use.
const SettingEntry* FindSetting(int number);

// The grade rows of the shipped regime: from the threshold on, the grade is the words.
struct ShippedGrade {
    int threshold;
    const char* words; // UTF-8
};
std::span<const ShippedGrade> ShippedGradeScale();

} // namespace izpit
