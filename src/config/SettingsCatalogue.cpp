// The settings the program acts on, with their meaning, test, values and shipped value.
#include "config/SettingsCatalogue.h"

#include <algorithm>

namespace izpit {
namespace {

using G = SettingGroup;
using S = Settings;

// 32 for the mandatory count is 40 in the shipped regime of a new test: every question of any test.
constexpr SettingEntry kCatalogue[] = {
    {1, G::Order, &S::ShuffleQuestions, 1, 0, 1, "разбъркани въпроси (≠ 0)",
     "въпросите се задават в разбъркан ред (0 = в реда на теста)"},
    {2, G::Order, &S::ShuffleAnswers, 1, 0, 1, "разбъркани отговори (≠ 0)",
     "отговорите се показват в разбъркан ред"},
    {3, G::Navigation, &S::MayGoBack, 1, 0, 1, "връщане към предходен въпрос (> 0)",
     "ученикът може да се връща към предходния въпрос"},
    {4, G::Evaluation, &S::EvaluationOn, 1, 0, 1, "оценяване по време на теста, бутон \"Оцени\" (> 0)",
     "бутонът „Оцени“ показва процента и оценката по време на теста"},
    {5, G::Explanations, &S::MarkAfterExplanation, 0, 0, 1,
     "верните отговори се показват след обясненията (> 0)",
     "след обяснението верните отговори се показват удебелено, грешните - подчертано"},
    {6, G::Explanations, &S::TeachingMode, 0, 0, 1, "обучителен режим, бутон \"Обясни\" (> 0)",
     "обучаващ режим: бутонът „Обясни“ показва обяснението към въпроса"},
    {7, G::Navigation, &S::SkipAllowed, 0, 0, 1, "пропускане на въпрос (> 0)",
     "ученикът може да продължи, без да отговори на въпроса"},
    {8, G::Time, &S::PenaltyHold, 0, 0, 1, "задържане при твърде бързо отговаряне (> 0)",
     "задържане при твърде бързо отговаряне (темпото е в настройка 36)"},
    {9, G::Navigation, &S::EndAtMandatory, 0, 0, 1,
     "край след задължителните въпроси, ако връщането е забранено (> 0)",
     "тестът завършва сам след задължителните въпроси (само без връщане назад)"},
    {10, G::Time, &S::TimeLabelShown, 1, 0, 1, "показване на времето (≥ 1)",
     "времето се показва и се обновява всяка секунда"},
    {11, G::Evaluation, &S::PerQuestionHelp, 1, 0, 1, "помощ към отделните въпроси (> 0)",
     "помощта към въпросите е в менюто „Помощ“"},
    {12, G::Evaluation, &S::HelpButton, 1, 0, 1, "бутон \"Помощ\" и тежест на въпроса в подсказката (> 0)",
     "първият бутон става „Помощ“; тежестта на въпроса се вижда в подсказката му"},
    {13, G::Navigation, &S::CopyAllowed, 0, 0, 1, "разрешено копиране (> 0)",
     "копирането на текст е разрешено (0 = забранено)"},
    {14, G::Time, &S::TimeBar, 1, 0, 1, "вертикална лента на времето (> 0)", "вертикална лента на времето"},
    {15, G::Time, &S::CountDown, 1, 0, 1, "обратно броене на времето (≠ 0)",
     "времето се отброява назад (остава ...)"},
    {16, G::Evaluation, &S::ProgressBar, 1, 0, 1, "лента на отговорите (> 0)",
     "лента на отговорените въпроси"},
    {17, G::Appearance, &S::AppearanceMenu, 1, 0, 1, "меню \"Цвят/шрифт\" (≥ 1)",
     "менюто „Цвят/шрифт“ е разрешено"},
    {18, G::Explanations, &S::RevealEffects, 0, 0, 1,
     "постепенно показване на графиките към обясненията (> 0)",
     "картините към обясненията се показват с ефект"},
    {19, G::Navigation, &S::RegistrationComplete, 1, 0, 1, "задължително пълни данни при регистрация (≥ 1)",
     "името, номерът и класът са задължителни"},
    {20, G::Evaluation, &S::EliminationButton, 0, 0, 1, "бутон \"?\" за премахване на грешен отговор (> 0)",
     "бутонът „?“ премахва един грешен отговор срещу част от тежестта (настройка 42)"},
    {21, G::Evaluation, &S::ArgumentAlways, 0, 0, 1, "аргументиране на всеки отговор (1)",
     "всеки въпрос иска писмена обосновка (1); 0 = само въпросите с „аргумент: да“"},
    {22, G::Appearance, &S::OptionButtons, 1, 0, 1, "един отговор с бутони за избор (= 1)",
     "въпрос с един верен отговор се отговаря с кръгчета (1); 0 = винаги с квадратчета"},
    {31, G::Order, nullptr, 1, 1, 256, "първи въпрос (> 1: поред от този въпрос)",
     "над 1: въпросите се задават в реда на теста, започвайки от този номер"},
    {32, G::Navigation, nullptr, 40, 0, 255, "брой задължителни въпроси",
     "брой задължителни въпроси (ограничава се от 5 до броя на въпросите; 40 = всички)"},
    {33, G::Results, nullptr, 1, 0, 999, "номер на работното място в името на файла с резултати",
     "номер на работното място в името на файла с резултатите"},
    {34, G::Time, nullptr, 0, 0, 546, "време за въпрос, минути",
     "минути за един въпрос (0 = без ограничение)"},
    {35, G::Time, nullptr, 20, 0, 546, "време за целия тест, минути",
     "минути за целия тест (0 = без ограничение)"},
    // The pace times the highest question reached must stay a 16-bit number for 40 questions.
    {36, G::Time, nullptr, 0, 0, 819, "темп при задържане, секунди на въпрос",
     "секунди на въпрос за задържането на настройка 8"},
    {37, G::Results, nullptr, 1, 0, 4, "резултати: 0 няма, 1-2 CSV, 3-4 TXT",
     "резултати: 0 без файл, 1 или 2 файл .CSV със запетаи, 3 или 4 файл .TXT с табулации"},
    {39, G::Results, nullptr, 0, 0, 6,
     "забрана за повторение: 0 няма, 1 - 40 мин., 2 - 90 мин., 3 - ден, 4 - седмица, 5 - 30 дни, 6 - година",
     "забрана за повторно решаване: 0 няма, 1 за 40 минути, 2 за 90 минути"},
    {41, G::Appearance, nullptr, 3, 0, 10, "вид на номерата пред отговорите (0..10)",
     "означения пред отговорите: 0 без, 1 „-“, 3 „1.“, 4 „1)“, 5 „A.“, 7 „А.“, 9 „I.“"},
    {42, G::Evaluation, nullptr, 0, 0, 100, "загуба в проценти при премахнат грешен отговор",
     "процент от тежестта, който въпросът губи при премахнат грешен отговор"},
};

// The rows run upwards, and each holds until the next threshold: 61 still gives the words of row
// 50, 62 gives those of the second row, and 88 and above those of the last. No row covers a value
// below 50. Keep the order when changing a threshold, since a row's upper end is given only by the
// row after it.
constexpr ShippedGrade kShippedGrades[] = {
    {50, "Среден (3.00)"}, {62, "Добър (4.00)"}, {75, "Много добър (5.00)"}, {88, "Отличен (6.00)"}};

} // namespace

// The switch names each group and has no default, so a compiler that warns about unhandled
// enumerators points here when a group is added. A new group also needs its place in
// kSettingGroups, which is a separate list and sets the order of display.
QString SettingGroupTitle(SettingGroup group) {
    switch (group) {
    case SettingGroup::Order:
        return QStringLiteral("Ред");
    case SettingGroup::Navigation:
        return QStringLiteral("Придвижване");
    case SettingGroup::Time:
        return QStringLiteral("Време");
    case SettingGroup::Evaluation:
        return QStringLiteral("Оценка и помощ");
    case SettingGroup::Explanations:
        return QStringLiteral("Обяснения");
    case SettingGroup::Results:
        return QStringLiteral("Резултати");
    case SettingGroup::Appearance:
        return QStringLiteral("Изглед");
    }
    // Reached only by a value that is none of the enumerators, such as a number cast to
    // SettingGroup; the title is then the empty text.
    return {};
}

// The span looks straight into the constant table, so nothing is copied and it stays valid for the
// whole run. The entries are sorted by number but the numbers have gaps, so a position is not a
// setting number: index 22 holds setting 31, and index 29 holds setting 39. Use FindSetting to go
// by number.
std::span<const SettingEntry> SettingsCatalogue() {
    // Entries 1 to 22 carry a test function and those from 31 on have null there, so ask
    // IsSwitch() before calling through the member pointer. The minimum and maximum are only data:
    // nothing here holds a value to them, and whoever takes a value from a teacher has to compare
    // it.
    return kCatalogue;
}

// Numbers in the gaps, such as 23 to 30, 38 and 40, give null, as do 0 and negative numbers, so
// test the result before using it. A pointer that is not null refers to the constant table: it
// stays valid for the whole run and must not be freed.
const SettingEntry* FindSetting(int number) {
    // The search goes from the front and stops at the first match, so if a number were entered
    // twice the second entry would never be found. It compares numbers and does not rely on the
    // table being sorted.
    const auto it = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                                 [number](const SettingEntry& e) { return e.number == number; });
    // The end of the array is no entry and must not be read, so it is turned into null. Otherwise
    // the iterator of a plain array is already the pointer to return.
    return it == std::end(kCatalogue) ? nullptr : it;
}

// The span takes its length from the array, so a row added to the table reaches the callers
// without a count to change. Like the settings, the rows are constant and outlive any caller.
std::span<const ShippedGrade> ShippedGradeScale() {
    return kShippedGrades;
}

} // namespace izpit
