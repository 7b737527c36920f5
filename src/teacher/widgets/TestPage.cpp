// The page "Тест".
#include "teacher/widgets/TestPage.h"

#include "teacher/widgets/FieldEditors.h"
#include "teacher/widgets/TeacherWindow.h"
#include "testsource/SourceKeys.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace izpit {

// Shows the test's own text fields in a scrolling form and keeps them in step with the window's
// document. Each row of the table becomes an editor whose callback writes its text through
// SetTestField, and the editor is stored under the field's key. Changes come back through the
// document's listener to Refresh, which shows the stored texts again.
TestPage::TestPage(TeacherWindow& window) : m_window(window) {
    auto* inner = new QWidget;
    auto* form = new QFormLayout(inner);
    SourceDocument& document = window.Document();
    struct Row {
        const QString* key;
        const char* label;
        bool lines;
        const char* hint;
    };
    const Row rows[] = {
        {&keys::Title, "&Заглавие:", false, "в заглавната лента до регистрацията, до 120 знака"},
        {&keys::Subject, "&Предмет:", false, "в заглавната лента след регистрацията"},
        {&keys::Author, "&Автор:", false, "в менюто „Автори“: „Автор на теста …“"},
        {&keys::TestId, "&Код на теста:", false, "до 8 латински букви, цифри или „_“, например MOY_TEST"},
        {&keys::Instructions, "&Общи положения:", true, "указанията към ученика при стартиране и в „Помощ“"},
        {&keys::Introduction, "&Въведение:", true, "въведение и очаквани резултати (менюто „Помощ“)"},
        {&keys::Literature, "&Литература:", true, "използваната литература (менюто „Помощ“)"},
        {&keys::Material, "&Материал:", true, "информация за материала на теста (менюто „Помощ“)"},
    };
    for (const Row& row : rows) {
        // The callbacks outlive this loop, so they capture their own copy of the key.
        const QString key = *row.key;
        // "&Код на теста:" gives "Код на теста", a name without the shortcut mark and colon.
        const QString name = QString::fromUtf8(row.label).remove(u'&').remove(u':');
        QWidget* editor =
            row.lines
                ? static_cast<QWidget*>(LinesEditor(
                      name, [&document, key](const QString& text) { document.SetTestField(key, text); }))
                : LineEditor(name,
                             [&document, key](const QString& text) { document.SetTestField(key, text); });
        editor->setToolTip(QString::fromUtf8(row.hint));
        editor->setAccessibleDescription(QString::fromUtf8(row.hint));
        auto* label = new QLabel(QString::fromUtf8(row.label));
        // The buddy makes Alt with the letter after & move the focus to the editor; the letters
        // must differ between rows for that to go straight there.
        label->setBuddy(editor);
        form->addRow(label, editor);
        m_editors[key] = editor;
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    // Lets the form follow the width of the scroll area instead of staying at its own size.
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("Полета на теста"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Questions are numbered from 1, so 0 is no question, and edits inside a question don't
    // refresh this page.
    document.OnChange([this](const SourceField& where) {
        if (where.question == 0) Refresh();
    });
    Refresh();
}

// Uses find because operator[] would add an empty entry for an unknown key, which Refresh would
// then pass to ShowText.
QWidget* TestPage::FieldEditor(const QString& key) const {
    const auto it = m_editors.find(key);
    return it == m_editors.end() ? nullptr : it->second;
}

// Goes over all the editors, including the one whose typing caused the change.
void TestPage::Refresh() {
    for (const auto& [key, editor] : m_editors)
        ShowText(editor, m_window.Document().TestField(key));
}

} // namespace izpit
