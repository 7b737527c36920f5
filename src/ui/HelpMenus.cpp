// The texts of the Help menu.
#include "ui/HelpMenus.h"

#include "common/Numbers.h"
#include "model/Test_Nach.h"

namespace izpit {

// Composes each help text as one string and assigns it to Text_otg(7), replacing what stood there.
// The general help and the lists come from the content tables, while the regime is worded from the
// run's settings. ShowQuestionHelp reuses ShowHelpList with the current question as selector and
// then records the use in the run.
void ShowGeneralHelp(Test_Nach& w) {
    QString text = QStringLiteral(" ");
    const int rows = w.content.RowCount(tables::List_awtori, 1);
    // The break goes before each row, so the text does not end with one, unlike the lists below.
    for (int r = 0; r < rows; ++r)
        text += QStringLiteral("\r\n") + w.content.Row(tables::List_awtori, 1, r);
    w.Text_otg(7).text = text;
}

void ShowHelpList(Test_Nach& w, TableRef family, int selector) {
    QString text = QStringLiteral(" ");
    if (selector == 0) {
        const int rows = w.content.RowCount(family, 0);
        for (int r = 0; r < rows; ++r)
            text += w.content.Row(family, 0, r) + QStringLiteral("\r\n");
    } else {
        text += w.content.Row(family, selector, 0) + QStringLiteral("\r\n");
    }
    w.Text_otg(7).text = text;
}

void ShowRegime(Test_Nach& w) {
    // Any other value, even a non-zero one such as 2, is described as off.
    const Settings& s = w.run.settings;
    // The description names a feature as on only when its setting is exactly 1.
    const auto is1 = [&s](int n) { return s.Get(n) == 1; };
    const QString br = QStringLiteral("\r\n");
    QString text = QStringLiteral(" ") + br + QStringLiteral("Режимът на теста в момента е:");
    // Either of settings 1 and 2 is enough for the test to be called dynamic.
    text +=
        br +
        (is1(2) || is1(1) ? QStringLiteral("   - динамичен  - с") : QStringLiteral("   - статичен - без")) +
        QStringLiteral(" промяна поредността на въпроси/отговори");
    text += br + (is1(22) ? QStringLiteral("   - едновариантен") : QStringLiteral("   - многовариантен")) +
            QStringLiteral(" отговор");
    text += br + (is1(3) ? QStringLiteral("   - с") : QStringLiteral("   - без")) +
            QStringLiteral(" възможност за връщане към предходен въпрос");
    text += br + (is1(21) ? QStringLiteral(
                                "   - полуотворен тест - задължително се въвежда текст за аргументиране на "
                                "отговора")
                          : QStringLiteral("   - затворен тест"));
    text += br + (is1(6) ? QStringLiteral("   - обучаващ и оценяващ") : QStringLiteral("   - оценяващ"));
    // The question count is shown as the content states it, in row 4 of list 0, and is not counted
    // here.
    text += br + QStringLiteral("     Броят въпроси в теста е ") + w.content.Row(tables::List_awtori, 0, 4);
    text += br +
            QStringLiteral("     Минималният брой въпроси, на който задължително трябва да отговорите е ") +
            SignSlot(w.run.MandatoryCount);
    w.Text_otg(7).text = text;
}

void ShowQuestionHelp(Test_Nach& w, TableRef family, int helpPosition) {
    const int current = w.run.Counter(Current);
    // The current question must be 1 or more here, since selector 0 would show the whole of list
    // 0.
    ShowHelpList(w, family, current);
    // The mark is set whatever the row holds, so opening an empty help text counts as use too.
    w.run.SetHelp(current, helpPosition, u'2');
}

} // namespace izpit
