// The toolkit's own texts that a pupil can reach are Bulgarian: context menus and standard buttons.
#include "ui/widgets/WidgetServices.h"
#include "widgets/ViewFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace izpit {
namespace {

bool HasLatinLetters(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")));
}

// The texts of a menu's items; the shortcut after a tab ("Ctrl+C") is the keyboard's, not a word.
QStringList ItemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* a : menu.actions())
        if (!a->isSeparator()) texts << a->text().section(u'\t', 0, 0);
    return texts;
}

class ToolkitTexts : public test::ViewTest {};

TEST_F(ToolkitTexts, ContextMenusOfEveryTextBoxAreBulgarian) {
    Start();
    std::vector<std::pair<std::string, std::unique_ptr<QMenu>>> menus;
    menus.emplace_back("Text_otg_0", W<QPlainTextEdit>("Text_otg_0")->createStandardContextMenu());
    menus.emplace_back("Text_otg_7", W<QPlainTextEdit>("Text_otg_7")->createStandardContextMenu());
    menus.emplace_back("Text_Dru_0", W<QLineEdit>("Text_Dru_0")->createStandardContextMenu());
    menus.emplace_back("klas_0", W<QComboBox>("klas_0")->lineEdit()->createStandardContextMenu());
    for (const auto& [name, menu] : menus) {
        const QStringList texts = ItemTexts(*menu);
        ASSERT_FALSE(texts.isEmpty()) << name;
        for (const QString& text : texts)
            EXPECT_FALSE(HasLatinLetters(text)) << name << ": " << text.toStdString();
    }
    // "Select All" of the question box, in the translation's words.
    EXPECT_TRUE(ItemTexts(*menus[0].second)
                    .contains(QCoreApplication::translate("QWidgetTextControl", "Select All")));
    EXPECT_NE(QCoreApplication::translate("QWidgetTextControl", "Select All"), QStringLiteral("Select All"));
}

TEST_F(ToolkitTexts, TheNoticesButtonIsBulgarian) {
    Start();
    WidgetMessageBox box(view.get());
    QString button;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        button = shown->button(QMessageBox::Ok)->text();
        shown->accept();
    });
    box.Notice(QStringLiteral("Бележка"));
    EXPECT_FALSE(button.isEmpty());
    EXPECT_FALSE(HasLatinLetters(button)) << button.toStdString();
}

} // namespace
} // namespace izpit
