// The texts of the Help menu.
#include "ui/HelpMenus.h"

#include "ui/Test_Nach.h"

namespace izpit {

void ShowGeneralHelp(Test_Nach& w) {
    QString text = QStringLiteral(" ");
    const int rows = w.content.RowCount(tables::List_awtori, 1);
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

void ShowQuestionHelp(Test_Nach& w, TableRef family, int helpPosition) {
    const int current = w.run.Counter(Current);
    ShowHelpList(w, family, current);
    QString& help = w.run.HelpUsed[current];
    help = help.leftJustified(5, u'0');
    help[helpPosition - 1] = u'2';
}

} // namespace izpit
