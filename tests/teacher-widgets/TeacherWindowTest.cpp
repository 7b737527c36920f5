// The teacher's window driven through its controls, as a teacher drives it: a test opened, a question
// added and typed in, a fault shown and chosen, undone, saved and read back by the source parser.
#include "teacher/widgets/TeacherWindow.h"
#include "support/CaseName.h"
#include "support/OutsideFiles.h"
#include "teacher/Preview.h"
#include "teacher/widgets/PicturePicker.h"
#include "teacher/widgets/PreviewPage.h"
#include "teacher/widgets/QuestionsPage.h"
#include "teacher/widgets/TeacherPages.h"
#include "teacher/widgets/TestPage.h"
#include "testsource/SourceKeys.h"
#include "testsource/SourceParser.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>
#include <iostream>

namespace izpit {
namespace {

// A copy of the example test in a folder of its own; boxes answered as the test sets them.
class TeacherWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const QString& name : QDir(QStringLiteral(IZPIT_EXAMPLE_DIR)).entryList(QDir::Files))
            QFile::copy(QStringLiteral(IZPIT_EXAMPLE_DIR "/") + name, folder.filePath(name));
        TeacherDialogs dialogs;
        dialogs.openFile = [this](QWidget*, const QString&, const QString&) { return nextFile; };
        dialogs.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
            return nextFile;
        };
        dialogs.askUnsaved = [this](QWidget*, const QString& text) {
            asked << text;
            return unsavedReply;
        };
        dialogs.tell = [this](QWidget*, const QString& text) { told << text; };
        window = std::make_unique<TeacherWindow>(dialogs);
        AddTeacherPages(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QString Source() const { return folder.filePath(QStringLiteral("test.yaml")); }
    QuestionsPage& Questions() {
        window->ShowPage(QStringLiteral("Въпроси"));
        return *window->PageOf<QuestionsPage>(QStringLiteral("Въпроси"));
    }
    // Key presses with their text, as a keyboard of any layout sends them.
    static void Type(QWidget& w, const QString& text) {
        w.setFocus();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&w, &press);
            QApplication::sendEvent(&w, &release);
        }
    }
    static void Click(QAbstractButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }

    QTemporaryDir folder;
    std::unique_ptr<TeacherWindow> window;
    QString nextFile;
    QMessageBox::StandardButton unsavedReply = QMessageBox::Cancel;
    QStringList asked, told;
};

TEST_F(TeacherWindowTest, PagesInTheirOrderEachNamed) {
    QTabWidget& pages = window->Pages();
    QStringList names;
    for (int i = 0; i < pages.count(); ++i) {
        names << pages.tabText(i);
        EXPECT_EQ(pages.widget(i)->accessibleName(), pages.tabText(i));
    }
    EXPECT_EQ(names.mid(0, 3), (QStringList{u"Тест"_qs, u"Въпроси"_qs, u"Преглед"_qs}));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Изпит — учител")));
}

TEST_F(TeacherWindowTest, OpenAddTypeAFaultChosenUndoSaveAndReadBack) {
    ASSERT_TRUE(window->OpenFile(Source()));
    QuestionsPage& page = Questions();
    EXPECT_EQ(page.QuestionList().count(), 5);
    page.RefreshFaults();
    EXPECT_EQ(page.FaultList().count(), 0);

    // A sixth question after the second: empty, so the check names its text and answers.
    page.QuestionList().setCurrentRow(1);
    Click(page.AddButton());
    EXPECT_EQ(page.QuestionList().count(), 6);
    EXPECT_EQ(window->SelectedQuestion(), 3);
    page.RefreshFaults();
    QListWidgetItem* emptyText = nullptr;
    for (int i = 0; i < page.FaultList().count(); ++i)
        if (page.FaultList().item(i)->text() == u"въпрос 3: текстът на въпроса е празен")
            emptyText = page.FaultList().item(i);
    ASSERT_TRUE(emptyText) << page.FaultList().item(0)->text().toStdString();

    // Choosing the fault from another question takes the teacher to question 3, its text.
    page.QuestionList().setCurrentRow(0);
    ASSERT_EQ(window->SelectedQuestion(), 1);
    QTest::mouseClick(page.FaultList().viewport(), Qt::LeftButton, {},
                      page.FaultList().visualItemRect(emptyText).center());
    EXPECT_EQ(window->SelectedQuestion(), 3);
    EXPECT_EQ(QApplication::focusWidget(), &page.TextEditor());

    Type(page.TextEditor(), QStringLiteral("Коя е най-малката планета?"));
    for (int a = 1; a <= 4; ++a)
        Type(page.AnswerEditor(a), QStringList{u"Меркурий"_qs, u"Марс"_qs, u"Венера"_qs, u"Земя"_qs}[a - 1]);
    Click(page.CorrectBox(1));
    page.WeightEditor().setFocus();
    page.WeightEditor().selectAll();
    QTest::keyClicks(&page.WeightEditor(), QStringLiteral("3"));
    page.RefreshFaults();
    EXPECT_EQ(page.FaultList().count(), 0) << page.FaultList().item(0)->text().toStdString();
    EXPECT_EQ(page.QuestionList().item(2)->text(), u"3. Коя е най-малката планета?");

    // Undo takes back the weight, then the tick; redo puts the tick back.
    window->Document().History().undo();
    EXPECT_EQ(page.WeightEditor().value(), 1);
    window->Document().History().undo();
    EXPECT_FALSE(page.CorrectBox(1).isChecked());
    window->Document().History().redo();
    EXPECT_TRUE(page.CorrectBox(1).isChecked());

    EXPECT_TRUE(window->isWindowModified());
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window->isWindowModified());
    EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
    QFile saved(Source());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const SourceParse parse = ParseTestSource(saved.readAll(), QStringLiteral("test.yaml"));
    ASSERT_TRUE(parse.source);
    ASSERT_EQ(parse.source->questions.size(), 6u);
    const SourceQuestion& q3 = parse.source->questions[2];
    EXPECT_EQ(q3.text, u"Коя е най-малката планета?");
    EXPECT_EQ(q3.answers, (QStringList{u"Меркурий"_qs, u"Марс"_qs, u"Венера"_qs, u"Земя"_qs}));
    EXPECT_EQ(q3.correct, std::vector<int>{1});
    EXPECT_EQ(q3.weight, 1);
}

TEST_F(TeacherWindowTest, AFaultOfTheTestGoesToItsPage) {
    ASSERT_TRUE(window->OpenFile(Source()));
    window->ShowPage(QStringLiteral("Тест"));
    auto* code =
        qobject_cast<QLineEdit*>(window->PageOf<TestPage>(QStringLiteral("Тест"))->FieldEditor(keys::TestId));
    ASSERT_TRUE(code);
    code->selectAll();
    Type(*code, QStringLiteral("МОЙ-ТЕСТ"));
    QuestionsPage& page = Questions();
    page.RefreshFaults();
    ASSERT_EQ(page.FaultList().count(), 1);
    EXPECT_TRUE(page.FaultList().item(0)->text().startsWith(
        QStringLiteral("„код“: очакват се от 1 до 8 латински букви")));
    page.FaultList().setCurrentRow(0);
    page.FaultList().setFocus();
    QTest::keyClick(&page.FaultList(), Qt::Key_Return);
    EXPECT_EQ(window->Pages().tabText(window->Pages().currentIndex()), u"Тест");
    EXPECT_EQ(QApplication::focusWidget(), code);
}

TEST_F(TeacherWindowTest, APictureDroppedOnTheEditorIsShownAndSaved) {
    ASSERT_TRUE(window->OpenFile(Source()));
    QuestionsPage& page = Questions();
    page.QuestionList().setCurrentRow(3);
    PicturePicker& picker = page.Picture(keys::ExplanationPicture);
    EXPECT_FALSE(picker.ClearButton().isEnabled());
    QTemporaryDir elsewhere;
    const QString svg = elsewhere.filePath(QStringLiteral("zvezda.svg"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\"><rect width=\"60\" "
               "height=\"40\" fill=\"#d00000\"/></svg>");
    file.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(svg)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&picker, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&picker, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(picker.ClearButton().isEnabled());
    // The thumbnail shows the picture: red where the picture is.
    const QImage thumb = picker.Thumbnail().pixmap().toImage();
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.pixelColor(thumb.width() / 2, thumb.height() / 2), QColor(0xd0, 0, 0));
    ASSERT_TRUE(window->Save());
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("zvezda.svg"))));
    QFile saved(Source());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const SourceParse parse = ParseTestSource(saved.readAll(), QStringLiteral("test.yaml"));
    ASSERT_TRUE(parse.source);
    ASSERT_TRUE(parse.source->questions[3].explanationPicture);
    EXPECT_EQ(parse.source->questions[3].explanationPicture->file, u"zvezda.svg");
}

// A test or questions to import that are not files (a named pipe, a device, a folder) are refused at
// once, and the teacher is told what the file is; the window keeps what it had.
TEST_F(TeacherWindowTest, WhatIsNotAFileIsRefusedSayingWhatItIs) {
    ASSERT_TRUE(window->OpenFile(Source()));
    const QString title = window->windowTitle();
    const std::pair<test::Outside, const char*> kinds[] = {
        {test::Outside::NamedPipe, "това е именуван канал (FIFO), а не файл"},
        {test::Outside::DevZeroLink, "това е устройство, а не файл"},
        {test::Outside::Folder, "това е папка, а не файл"},
        {test::Outside::SparseTooLarge, "файлът е по-голям от 4 MB"}};
    for (const auto& [kind, reason] : kinds) {
        if (test::CannotMakeHere(kind)) continue;
        QTemporaryDir elsewhere;
        const QString path = test::MakeOutside(kind, elsewhere.filePath(QStringLiteral("given.yaml")), {}, 0);
        for (const bool import : {false, true}) {
            told.clear();
            // On the window's own thread, as the teacher's open runs.
            const test::PipeWatchdog watchdog(path);
            const bool opened = import ? window->ImportFile(path) : window->OpenFile(path);
            EXPECT_FALSE(opened) << reason;
            ASSERT_EQ(told.size(), 1) << reason;
            EXPECT_TRUE(told.front().contains(QString::fromUtf8(reason))) << told.front().toStdString();
            EXPECT_EQ(window->windowTitle(), title);
        }
    }
}

TEST_F(TeacherWindowTest, ClosingWithUnsavedChangesAsks) {
    ASSERT_TRUE(window->OpenFile(Source()));
    Type(Questions().TextEditor(), QStringLiteral(" Променен"));
    unsavedReply = QMessageBox::Cancel;
    EXPECT_FALSE(window->close());
    EXPECT_EQ(asked.size(), 1);
    unsavedReply = QMessageBox::Discard;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(asked.size(), 2);
    QFile file(Source());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Променен"));
}

TEST_F(TeacherWindowTest, PreviewRunsThePupilsProgramOnADriveOfItsOwn) {
    ASSERT_TRUE(window->OpenFile(Source()));
    Questions().QuestionList().setCurrentRow(2);
    window->ShowPage(QStringLiteral("Преглед"));
    auto* preview = window->PageOf<PreviewPage>(QStringLiteral("Преглед"));
    EXPECT_EQ(preview->QuestionChoice().currentIndex(), 2);
    preview->SetProgram(QStringLiteral(IZPIT_PROGRAM));
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Click(preview->StartButton());
    ASSERT_TRUE(preview->Drive()) << preview->Status().text().toStdString();
    EXPECT_TRUE(QFile::exists(preview->Drive()->TestFile()));
    EXPECT_TRUE(
        QFile::exists(QDir(preview->Drive()->DriveFolder()).filePath(QStringLiteral("TEST/MOY_TEST.CFG"))));
    ASSERT_TRUE(preview->Process());
    EXPECT_TRUE(preview->Process()->waitForStarted(5000));
    const QString drive = preview->Drive()->Folder();
    preview->Stop();
    EXPECT_FALSE(QDir(drive).exists());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
        << "nothing is written beside the teacher's files";
}

TEST_F(TeacherWindowTest, EveryControlHasABulgarianName) {
    ASSERT_TRUE(window->OpenFile(Source()));
    const QRegularExpression cyrillic(QStringLiteral("[А-Яа-я]"));
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w);
        // The parts of a spin box or combo box are read through their owner.
        QWidget* owner = w->parentWidget();
        if (!control || qobject_cast<QTabBar*>(owner) || qobject_cast<QAbstractSpinBox*>(owner) ||
            qobject_cast<QComboBox*>(owner))
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        // The name read is the one given, not a text the control shows.
        const QString name = i ? i->text(QAccessible::Name) : QString();
        if (!name.contains(cyrillic) || (!w->accessibleName().isEmpty() && name != w->accessibleName()))
            unnamed << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u' ' +
                           name;
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u'\n').toStdString();
}

// Text entering the window's multi-line boxes by every way the toolkit offers. The X clipboard that nobody
// owns (emptied, or its program gone) gives data without a single format, as the clipboard is set here.
enum class Box { Instructions, Explanation, RegimeReport, ResultsSummary };
enum class Way { CtrlV, ShiftInsert, MenuPaste, Drop };
enum class Data { NoFormat, Text, UrlsOnly };

struct TransferCase {
    const char* name;
    Box box;
    Way way;
    Data data; // what the clipboard holds, or what is dropped
};

void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kGiven = QStringLiteral("поставен текст");
const QString kFile = QStringLiteral("/home/teacher/vyprosi.txt");

class TeacherTextTransfer : public TeacherWindowTest, public ::testing::WithParamInterface<TransferCase> {
  protected:
    void SetUp() override {
        TeacherWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(window->OpenFile(Source()));
        box = Target(GetParam().box);
        ASSERT_NE(box, nullptr);
        // A report is a tab of its page: that tab is shown, as the teacher chooses it.
        for (QWidget* w = box; w->parentWidget(); w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
                tabs && tabs->indexOf(w) >= 0)
                tabs->setCurrentWidget(w);
        box->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        box->moveCursor(QTextCursor::Start);
    }
    void TearDown() override { QApplication::clipboard()->clear(); }

    QPlainTextEdit* Target(Box b) {
        switch (b) {
        case Box::Instructions:
            window->ShowPage(QStringLiteral("Тест"));
            return qobject_cast<QPlainTextEdit*>(
                window->PageOf<TestPage>(QStringLiteral("Тест"))->FieldEditor(keys::Instructions));
        case Box::Explanation:
            Questions().QuestionList().setCurrentRow(1);
            return &Questions().ExplanationEditor();
        case Box::RegimeReport:
            window->ShowPage(QStringLiteral("Режим"));
            return window->findChild<QPlainTextEdit*>(QStringLiteral("regimeReport"));
        case Box::ResultsSummary:
            window->ShowPage(QStringLiteral("Резултати"));
            return window->findChild<QPlainTextEdit*>(QStringLiteral("resultsSummary"));
        }
        return nullptr;
    }
    static QMimeData* Made(Data d) {
        auto* data = new QMimeData;
        if (d == Data::Text) data->setText(kGiven);
        if (d == Data::UrlsOnly) data->setUrls({QUrl::fromLocalFile(kFile)});
        return data;
    }
    // A right click as the toolkit turns one into the box's context menu, and its paste chosen when the
    // menu has one that can be chosen.
    void PasteFromMenu() {
        QWidget* surface = box->viewport();
        const QPoint at(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, surface->mapToGlobal(at));
        QApplication::sendEvent(surface, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no context menu";
        QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
        EXPECT_TRUE(paste || box->isReadOnly()); // a read-only box's menu has no paste
        if (paste && paste->isEnabled()) paste->trigger();
        menu->close();
    }
    // A drag from another program that ends on the box, delivered as the toolkit delivers it: the drop
    // only when the box took the drag.
    void Drop(const QMimeData& data) {
        QWidget* surface = box->viewport();
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &enter);
        if (!enter.isAccepted()) return;
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        if (!move.isAccepted()) return;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &drop);
    }

    QPlainTextEdit* box = nullptr;
};

TEST_P(TeacherTextTransfer, OnlyThePlainTextEntersAndOnlyWhereTheTeacherWrites) {
    const TransferCase& c = GetParam();
    const QString before = box->toPlainText();
    if (c.way == Way::Drop) {
        const std::unique_ptr<QMimeData> data(Made(c.data));
        Drop(*data);
    } else {
        QApplication::clipboard()->setMimeData(Made(c.data));
        if (c.way == Way::CtrlV) QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        if (c.way == Way::ShiftInsert) QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        if (c.way == Way::MenuPaste) PasteFromMenu();
    }
    QApplication::processEvents();
    const QString after = box->toPlainText();
    // Of a file alone, its address.
    const QString given = c.data == Data::Text ? kGiven : QUrl::fromLocalFile(kFile).toString();
    if (c.data == Data::NoFormat || box->isReadOnly()) {
        EXPECT_EQ(after.toStdString(), before.toStdString());
    } else {
        // A paste goes where the caret is, at the start; a drop where it falls, on the first line.
        EXPECT_TRUE(after.contains(given)) << after.toStdString();
        EXPECT_EQ(after.size(), before.size() + given.size()) << after.toStdString();
        if (c.way != Way::Drop) {
            EXPECT_TRUE(after.startsWith(given)) << after.toStdString();
        }
    }
    if (c.box == Box::Instructions) { // what the teacher's box shows is what the test will hold
        EXPECT_EQ(window->Document().TestField(keys::Instructions).toStdString(), after.toStdString());
    }
}

using enum Box;
using enum Way;
using enum Data;

INSTANTIATE_TEST_SUITE_P(
    Cases, TeacherTextTransfer,
    ::testing::Values(
        // A field of the test and the explanation of a question: the teacher writes there.
        TransferCase{"ctrl_v_instructions_no_format", Instructions, CtrlV, NoFormat},
        TransferCase{"shift_insert_instructions_no_format", Instructions, ShiftInsert, NoFormat},
        TransferCase{"menu_paste_instructions_no_format", Instructions, MenuPaste, NoFormat},
        TransferCase{"drop_instructions_no_format", Instructions, Drop, NoFormat},
        TransferCase{"ctrl_v_instructions_text", Instructions, CtrlV, Text},
        TransferCase{"shift_insert_instructions_text", Instructions, ShiftInsert, Text},
        TransferCase{"menu_paste_instructions_text", Instructions, MenuPaste, Text},
        TransferCase{"drop_instructions_text", Instructions, Drop, Text},
        TransferCase{"shift_insert_instructions_urls", Instructions, ShiftInsert, UrlsOnly},
        TransferCase{"drop_instructions_urls", Instructions, Drop, UrlsOnly},
        TransferCase{"ctrl_v_explanation_no_format", Explanation, CtrlV, NoFormat},
        TransferCase{"shift_insert_explanation_no_format", Explanation, ShiftInsert, NoFormat},
        TransferCase{"drop_explanation_no_format", Explanation, Drop, NoFormat},
        TransferCase{"ctrl_v_explanation_text", Explanation, CtrlV, Text},
        TransferCase{"drop_explanation_urls", Explanation, Drop, UrlsOnly},
        // The reports the window writes: read-only, nothing enters them.
        TransferCase{"ctrl_v_regime_report_no_format", RegimeReport, CtrlV, NoFormat},
        TransferCase{"shift_insert_regime_report_text", RegimeReport, ShiftInsert, Text},
        TransferCase{"menu_paste_regime_report_text", RegimeReport, MenuPaste, Text},
        TransferCase{"drop_regime_report_no_format", RegimeReport, Drop, NoFormat},
        TransferCase{"drop_regime_report_text", RegimeReport, Drop, Text},
        TransferCase{"drop_regime_report_urls", RegimeReport, Drop, UrlsOnly},
        TransferCase{"shift_insert_results_summary_no_format", ResultsSummary, ShiftInsert, NoFormat},
        TransferCase{"ctrl_v_results_summary_text", ResultsSummary, CtrlV, Text},
        TransferCase{"drop_results_summary_text", ResultsSummary, Drop, Text}),
    test::CaseName);

// Every multi-line box of the window, the ones not named above too, outlives a paste of nothing by each
// of its keys.
TEST_F(TeacherWindowTest, NoMultiLineBoxEndsTheWindowOnAPasteOfNothing) {
    ASSERT_TRUE(window->OpenFile(Source()));
    const QList<QPlainTextEdit*> boxes = window->findChildren<QPlainTextEdit*>();
    ASSERT_GE(boxes.size(), 4);
    for (QPlainTextEdit* box : boxes) {
        box->setReadOnly(false); // where the window makes one read-only, a later change may not
        const QString before = box->toPlainText();
        for (const QKeyCombination key :
             {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert}) {
            QApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(box, key.key(), key.keyboardModifiers());
        }
        EXPECT_EQ(box->toPlainText().toStdString(), before.toStdString())
            << box->accessibleName().toStdString();
    }
    QApplication::clipboard()->clear();
}

} // namespace
} // namespace izpit
