// The teacher's window: menus, pages and the question the pages share.
#include "teacher/widgets/TeacherWindow.h"

#include "platform/FileLimits.h"
#include "platform/LocalFiles.h"
#include "testsource/ExampleSource.h"
#include "testsource/QuizImport.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace izpit {

namespace {

// Runs the main window around one open test: builds the menus, holds the pages as tabs, and opens,
// saves, imports and closes the test. Commands that would drop the open test first go through
// MaySetAside, then choose a path, then hand it to a method that does the work and reports a
// failure in a message. File boxes and questions are reached through the replaceable functions in
// m_dialogs. Document changes come back through a listener set in the constructor, which keeps the
// selected question in range and the title current.
const QString kSourceFilter = QStringLiteral("Тестове (*.yaml *.yml);;Всички файлове (*)");

} // namespace

// Fills the set of functions with real, blocking Qt boxes. The two file functions return an empty
// path when the user cancels, and the callers take that as "do nothing".
TeacherDialogs StandardTeacherDialogs() {
    TeacherDialogs d;
    // The toolkit's own dialog: the same keys and the same Bulgarian texts on every system.
    d.openFile = [](QWidget* parent, const QString& title, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, QString(), filter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    d.saveFile = [](QWidget* parent, const QString& title, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, title, suggested, filter, nullptr,
                                            QFileDialog::DontUseNativeDialog);
    };
    d.askUnsaved = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::Question, QString::fromUtf8(kTeacherWindowTitle), text,
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
        // button() finds a button only because the constructor above was given the same flag; with
        // a flag left out there it returns null.
        box.button(QMessageBox::Save)->setText(QStringLiteral("Запиши"));
        box.button(QMessageBox::Discard)->setText(QStringLiteral("Не записвай"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Откажи"));
        box.setDefaultButton(QMessageBox::Save);
        // Escape or closing the box counts as Cancel, since a Cancel button is present, so
        // MaySetAside then stops the command.
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    d.tell = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kTeacherWindowTitle), text, QMessageBox::Ok,
                        parent);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("Добре"));
        box.exec();
    };
    return d;
}

TeacherWindow::TeacherWindow(TeacherDialogs dialogs, QWidget* parent)
    : QMainWindow(parent), m_dialogs(std::move(dialogs)) {
    setAccessibleName(QString::fromUtf8(kTeacherWindowTitle));
    m_pages = new QTabWidget(this);
    m_pages->setAccessibleName(QStringLiteral("Страници"));
    setCentralWidget(m_pages);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    MenuAction(file, QStringLiteral("&Нов тест"), QKeySequence::New, [this] { New(); });
    MenuAction(file, QStringLiteral("&Отвори…"), QKeySequence::Open, [this] { Open(); });
    MenuAction(file, QStringLiteral("&Запиши"), QKeySequence::Save, [this] { Save(); });
    MenuAction(file, QStringLiteral("Запиши &като…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")),
               [this] { SaveAs(); });
    file->addSeparator();
    MenuAction(file, QStringLiteral("Внеси въпроси от &GIFT…"), {},
               [this] { Import(static_cast<int>(QuizFormat::Gift)); });
    MenuAction(file, QStringLiteral("Внеси въпроси от &Aiken…"), {},
               [this] { Import(static_cast<int>(QuizFormat::Aiken)); });
    file->addSeparator();
    MenuAction(file, QStringLiteral("&Изход"), QKeySequence(QStringLiteral("Ctrl+Q")), [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Редактиране"));
    // Must exist before the first AddPage, which puts an entry into it for each page.
    m_pageMenu = menuBar()->addMenu(QStringLiteral("&Страница"));
    // The undo stack itself enables and disables these two actions and adds the command's text
    // after the given prefix.
    QAction* undo = m_document.History().createUndoAction(this, QStringLiteral("Отмени"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_document.History().createRedoAction(this, QStringLiteral("Върни"));
    redo->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    edit->addAction(undo);
    edit->addAction(redo);
    // The button the menu bar shows for menus that do not fit.
    if (auto* more = menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button")))
        more->setAccessibleName(QStringLiteral("Още менюта"));

    // Keeps the selection within the questions that exist. With question 5 of 5 selected and one
    // removed, count is 4 and the selection moves to 4; with none left it becomes 0, and the next
    // question added brings it back to 1.
    m_document.OnChange([this](const SourceField&) {
        const int count = static_cast<int>(m_document.Source().questions.size());
        if (m_selected > count) SetSelectedQuestion(count);
        if (m_selected < 1 && count > 0) SetSelectedQuestion(1);
        UpdateTitle();
    });
    // Undoing back to the clean state, or leaving it, changes the modified mark, so the title is
    // refreshed here too.
    connect(&m_document.History(), &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });

    resize(1024, 740);
    UpdateTitle();
}

TeacherWindow::~TeacherWindow() = default;

// The window is the context of the connection, so the handler, which captures the window, is
// dropped together with it. Empty keys leave the action without a shortcut.
QAction* TeacherWindow::MenuAction(QMenu* menu, const QString& text, const QKeySequence& keys,
                                   std::function<void()> act) {
    QAction* action = menu->addAction(text);
    if (!keys.isEmpty()) action->setShortcut(keys);
    connect(action, &QAction::triggered, this, std::move(act));
    return action;
}

// The name is the tab text and also the key by which Page and ShowPage find the page, so it has to
// be unique: with two equal names only the first is reached.
void TeacherWindow::AddPage(QWidget* page, const QString& name) {
    page->setAccessibleName(name);
    const int index = m_pages->addTab(page, name);
    // Each page also from the menu „Страница“ and by Ctrl with its number, from wherever the focus is.
    QAction* show = m_pageMenu->addAction(QStringLiteral("&%1 %2").arg(index + 1).arg(name));
    // Index 0 gives Ctrl+1 and index 8 gives Ctrl+9. A tenth page gets no shortcut, because the
    // key after 9 is no longer a digit.
    if (index < 9) show->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index)));
    connect(show, &QAction::triggered, this, [this, name] { ShowPage(name); });
}

QWidget* TeacherWindow::Page(const QString& name) const {
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->tabText(i) == name) return m_pages->widget(i);
    return nullptr;
}

bool TeacherWindow::ShowPage(const QString& name) {
    QWidget* page = Page(name);
    if (!page) return false;
    // Has to come before the search for a control: widgets on a tab that is not current are not
    // visible and would be passed over.
    m_pages->setCurrentWidget(page);
    // The focus goes on into the page: to its first control, unless it is there already.
    if (!page->isAncestorOf(QApplication::focusWidget())) {
        const auto controls = page->findChildren<QWidget*>();
        // Takes the first match in the object tree, which need not be the first in tab order. A
        // focus proxy set by the page goes before it.
        const auto first = std::find_if(controls.begin(), controls.end(), [](QWidget* w) {
            return (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled();
        });
        if (page->focusProxy())
            page->setFocus(Qt::TabFocusReason);
        else if (first != controls.end())
            (*first)->setFocus(Qt::TabFocusReason);
    }
    return true;
}

// The new number is stored before the listeners run, so a listener that sets the same number again
// returns at once instead of looping. The range is not checked here.
void TeacherWindow::SetSelectedQuestion(int question) {
    if (question == m_selected) return;
    m_selected = question;
    for (const auto& listener : m_selectionListeners)
        listener(question);
}

void TeacherWindow::UpdateTitle() {
    const QString name = m_document.Path().isEmpty() ? QStringLiteral("нов тест")
                                                     : QDir::toNativeSeparators(m_document.Path());
    // Qt replaces [*] with the modified mark or with nothing, according to setWindowModified. Both
    // texts go in with one arg call, so a path containing "%1" is not taken for a place to fill.
    setWindowTitle(QStringLiteral("%1 — %2[*]").arg(QString::fromUtf8(kTeacherWindowTitle), name));
    setWindowModified(m_document.Modified());
}

// True means the caller may go on and replace or close the test. Choosing to save gives the result
// of Save, so a cancelled file box or a failed write also stops the caller.
bool TeacherWindow::MaySetAside() {
    if (!m_document.Modified()) return true;
    switch (m_dialogs.askUnsaved(
        this, QStringLiteral("Тестът има промени, които не са записани. Да се запишат ли?"))) {
    case QMessageBox::Save:
        return Save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TeacherWindow::New() {
    if (!MaySetAside()) return;
    SourceDocument fresh;
    m_document.Reset(fresh.Source());
    SetSelectedQuestion(1);
    ShowPage(QStringLiteral("Тест"));
}

// Does not ask about unsaved changes; Open does that before calling it. An empty fault list means
// success.
bool TeacherWindow::OpenFile(const QString& path) {
    const SourceFaults faults = m_document.Open(path);
    if (!faults.empty()) {
        QStringList lines;
        // At most ten faults are shown, so that a badly broken file does not make an endless
        // message.
        for (size_t i = 0; i < faults.size() && i < 10; ++i)
            lines << faults[i].Text();
        m_dialogs.tell(this, QStringLiteral("Файлът „%1“ не може да се отвори като тест:\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), lines.join(u'\n')));
        return false;
    }
    SetSelectedQuestion(1);
    UpdateTitle();
    return true;
}

// Discarding in the question drops nothing by itself: if the file box is then cancelled, the open
// test stays with its changes.
void TeacherWindow::Open() {
    if (!MaySetAside()) return;
    const QString path = m_dialogs.openFile(this, QStringLiteral("Отваряне на тест"), kSourceFilter);
    if (!path.isEmpty()) OpenFile(path);
}

bool TeacherWindow::SaveTo(const QString& path) {
    // An empty text means the file was written; otherwise the text is the message for the user.
    const QString fault = m_document.Save(path);
    if (!fault.isEmpty()) {
        m_dialogs.tell(this, fault);
        return false;
    }
    UpdateTitle();
    return true;
}

bool TeacherWindow::Save() {
    return m_document.Path().isEmpty() ? SaveAs() : SaveTo(m_document.Path());
}

bool TeacherWindow::SaveAs() {
    const QString suggested =
        m_document.Path().isEmpty() ? QString::fromLatin1(kSourceFileName) : m_document.Path();
    QString path = m_dialogs.saveFile(this, QStringLiteral("Записване на теста"), suggested, kSourceFilter);
    if (path.isEmpty()) return false;
    // Only a name with no suffix is completed: "test" becomes "test.yaml", while "test.yml" stays
    // as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".yaml");
    return SaveTo(path);
}

// Without a format it is guessed from the bytes. The import replaces the whole open test rather
// than adding to its questions, and it does not ask about unsaved changes. The document is touched
// only after the file has been read and converted, so a failure leaves the open test as it was.
bool TeacherWindow::ImportFile(const QString& path, std::optional<int> format) {
    const LocalRead file = ReadLocalFile(path, filelimits::kQuizImport);
    if (!file.ok()) {
        m_dialogs.tell(this, QStringLiteral("Файлът „%1“ не може да се отвори: %2.")
                                 .arg(QDir::toNativeSeparators(path), file.Reason()));
        return false;
    }
    const QByteArray& bytes = file.bytes;
    const QuizImport import = ImportQuiz(bytes, QFileInfo(path).fileName(),
                                         format ? static_cast<QuizFormat>(*format) : GuessQuizFormat(bytes));
    if (!import.source) {
        QStringList lines;
        for (size_t i = 0; i < import.faults.size() && i < 10; ++i)
            lines << import.faults[i].Text();
        m_dialogs.tell(this, QStringLiteral("Въпросите не са внесени:\n\n%1").arg(lines.join(u'\n')));
        return false;
    }
    m_document.Reset(*import.source);
    SetSelectedQuestion(1);
    UpdateTitle();
    return true;
}

void TeacherWindow::Import(int format) {
    if (!MaySetAside()) return;
    const bool gift = static_cast<QuizFormat>(format) == QuizFormat::Gift;
    const QString path = m_dialogs.openFile(
        this, gift ? QStringLiteral("Внасяне от GIFT") : QStringLiteral("Внасяне от Aiken"),
        gift ? QStringLiteral("GIFT (*.gift *.txt);;Всички файлове (*)")
             : QStringLiteral("Aiken (*.txt);;Всички файлове (*)"));
    if (!path.isEmpty()) ImportFile(path, format);
}

// The exit command calls close() and so arrives here as well; ignoring the event keeps the window
// open.
void TeacherWindow::closeEvent(QCloseEvent* event) {
    if (MaySetAside())
        event->accept();
    else
        event->ignore();
}

} // namespace izpit
