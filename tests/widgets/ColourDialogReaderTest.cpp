// The colour and font dialog for a screen-reader user: every control is named, and the focus comes
// back to where it was when the dialog closes.
#include "ui/widgets/ColourDialogView.h"
#include "widgets/ViewFixture.h"

#include <QAccessible>
#include <QDialog>
#include <QMenuBar>
#include <QTimer>

namespace izpit {
namespace {

class ColourDialogReader : public test::ViewTest {
  protected:
    WidgetDialogHost dialogs;
};

TEST_F(ColourDialogReader, ControlsAreNamedAndTheFocusComesBack) {
    h.Replace(dialogs);
    Start(QStringLiteral("setting.17 = 1\n"));
    dialogs.SetParent(view.get());
    W("Text_otg_2")->setFocus();
    std::map<QString, QString> names;
    QString focusInDialog;
    bool closedByEscape = false;
    int polls = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // A dialog that never takes the keys, or never closes on Escape, is closed after about five
        // seconds, so that the checks below fail rather than the test waiting for ever.
        if (++polls > 500) {
            poll.stop();
            dialog->reject();
            return;
        }
        // The dialog is read, and Escape pressed, once it is the active window with the focus inside,
        // as a pupil meets it; until it closes, Escape is pressed again at each poll.
        QWidget* focus = QApplication::focusWidget();
        if (!dialog->isActiveWindow() || !focus || !dialog->isAncestorOf(focus)) return;
        if (names.empty()) {
            focusInDialog = focus->objectName();
            for (QWidget* child : dialog->findChildren<QWidget*>())
                if (!child->objectName().isEmpty())
                    names[child->objectName()] =
                        QAccessible::queryAccessibleInterface(child)->text(QAccessible::Name);
        }
        QTest::keyClick(focus, Qt::Key_Escape);
        if (!dialog->isVisible()) {
            closedByEscape = true;
            poll.stop();
        }
    });
    poll.start();
    ASSERT_NO_FATAL_FAILURE(MenuBarAt(QStringLiteral("Цвят/шрифт")));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : view->Menus(),
                    Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_FALSE(names.empty()) << "the dialog did not open or never took the focus";
    EXPECT_TRUE(closedByEscape);
    const std::map<QString, QString> wanted = {
        {QStringLiteral("Slider1_0"), QStringLiteral("Червена съставка")},
        {QStringLiteral("Slider1_1"), QStringLiteral("Зелена съставка")},
        {QStringLiteral("Slider1_2"), QStringLiteral("Синя съставка")},
        {QStringLiteral("Option1_0"), QStringLiteral("Цвят форма")},
        {QStringLiteral("Option1_1"), QStringLiteral("Фон текст")},
        {QStringLiteral("Option1_2"), QStringLiteral("Цвят текст")},
        {QStringLiteral("Option1_3"), QStringLiteral("Цвят бутон")},
        {QStringLiteral("List_font_0"), QStringLiteral("Шрифт")},
        {QStringLiteral("List_font_1"), QStringLiteral("Размер на шрифта")},
        {QStringLiteral("Text_Cv"), QStringLiteral("Образец на шрифта и цветовете")},
        {QStringLiteral("picColor"), QStringLiteral("Получен изходен цвят")},
    };
    for (const auto& [object, name] : wanted)
        EXPECT_EQ(names[object], name) << object.toStdString();
    EXPECT_EQ(focusInDialog, u"Slider1_0");
    // The focus is where it was before the menu bar took the keys.
    EXPECT_EQ(view->focusWidget(), W("Text_otg_2"));
}

} // namespace
} // namespace izpit
