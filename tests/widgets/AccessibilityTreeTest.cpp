// The window as assistive technology reads it: every visible control in the tree, with a role, a
// Bulgarian name and description, and the state the model holds.
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/WidgetServices.h"
#include "widgets/ViewFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <set>

namespace izpit {
namespace {

// Reads the shown window through Qt's accessibility interfaces and compares it with the model's
// controls. The object name joins the two sides: WidgetOf finds the widget and ModelOf the control
// of the same name, and CheckTree compares each visible pair. Model changes reach the widgets
// through PushState, so it has to run before an interface is read. Bulgarian accepts a text with a
// single letter from А to я, so it rejects empty or purely Latin texts but does not judge the
// wording; the later tests compare exact names.
bool Bulgarian(const QString& text) {
    return text.contains(QRegularExpression(QStringLiteral("[А-Яа-я]")));
}

class AccessibilityTree : public test::ViewTest {
  protected:
    // Every control of the window, by object name.
    static std::vector<QString> Controls() {
        // A name listed here that has no widget or no model control is passed over by CheckTree,
        // so a misspelt one lowers the count instead of failing.
        std::vector<QString> names = ReadingOrder();
        for (const char* n : {"Frame_1", "Frame_2", "Label1_0", "Label1_2", "Label1_3"})
            names.push_back(QString::fromLatin1(n));
        for (int i = 0; i <= 6; ++i)
            names.push_back(QStringLiteral("Shape_Lenta_%1").arg(i));
        return names;
    }
    // The objects reached from the window's interface through the children of each interface.
    std::set<QObject*> Reached() const {
        // Walks the tree with a stack instead of recursion. The set of seen objects also ends the
        // walk where a child leads back to an object already visited.
        std::set<QObject*> seen;
        std::vector<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(view.get())};
        while (!open.empty()) {
            QAccessibleInterface* i = open.back();
            open.pop_back();
            // child() may return null, hence the first test. Interfaces without a QObject share
            // the null entry, so they count as one object.
            if (!i || !seen.insert(i->object()).second) continue;
            for (int c = 0; c < i->childCount(); ++c)
                open.push_back(i->child(c));
        }
        return seen;
    }
    // Searches the control arrays and the viewer's parts by object name and returns null for an
    // unknown name. The pointer refers into the harness's window, so it is valid only as long as
    // that window.
    const Control* ModelOf(const QString& name) {
        Test_Nach& w = h.W();
        std::vector<const Control*> all;
        for (auto& c : w.Text_otg)
            all.push_back(&c);
        for (auto& c : w.Otgowor_E)
            all.push_back(&c);
        for (auto& c : w.Otgowor_M)
            all.push_back(&c);
        for (auto& c : w.Frame)
            all.push_back(&c);
        for (auto& c : w.cmdTest)
            all.push_back(&c);
        for (auto& c : w.Text_Dru)
            all.push_back(&c);
        for (auto& c : w.klas)
            all.push_back(&c);
        for (auto& c : w.Label1)
            all.push_back(&c);
        for (auto& c : w.Shape_Lenta)
            all.push_back(&c);
        // The three have different types, and a braced list in a range-for needs one common type,
        // hence the casts.
        for (const Control* c :
             {static_cast<const Control*>(&w.Picture_T), static_cast<const Control*>(&w.HScroll_T),
              static_cast<const Control*>(&w.VScroll_T)})
            all.push_back(c);
        for (const Control* c : all)
            if (c->ObjectName() == name) return c;
        return nullptr;
    }
    // Checks every visible control; returns how many were checked.
    int CheckTree() {
        const std::set<QObject*> reached = Reached();
        int checked = 0;
        for (const QString& name : Controls()) {
            QWidget* w = view->WidgetOf(name);
            const Control* c = ModelOf(name);
            // Hidden controls are skipped, so an empty window would pass without a single check.
            // The callers therefore demand a minimum from the returned count.
            if (!w || !c || !w->isVisible()) continue;
            ++checked;
            const std::string n = name.toStdString();
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
            // A null interface cannot be read further. ASSERT macros return void and do not
            // compile in a function returning int, so the failure is added by hand and the loop
            // goes on.
            if (!i) {
                ADD_FAILURE() << n << " has no interface";
                continue;
            }
            EXPECT_TRUE(reached.count(w)) << n << " is not in the tree";
            EXPECT_NE(i->role(), QAccessible::NoRole) << n;
            EXPECT_NE(i->role(), QAccessible::Client) << n << ": a role that says nothing";
            EXPECT_TRUE(Bulgarian(i->text(QAccessible::Name)))
                << n << ": " << i->text(QAccessible::Name).toStdString();
            EXPECT_TRUE(Bulgarian(i->text(QAccessible::Description))) << n;
            EXPECT_EQ(i->state().disabled, !c->enabled) << n;
            // The widget's kind says which kind of control the model holds.
            if (qobject_cast<QPlainTextEdit*>(w)) {
                // The cast relies on the name: a plain text widget must stand for a TextBox in the
                // model. The casts for markers and check boxes below rely on the same pairing.
                EXPECT_EQ(i->state().readOnly, static_cast<const TextBox*>(c)->locked) << n;
            }
            if (qobject_cast<QRadioButton*>(w)) {
                EXPECT_EQ(i->state().checked, static_cast<const OptionButton*>(c)->value) << n;
            }
            if (qobject_cast<QCheckBox*>(w)) {
                // The model's check box holds a number, and anything but 0 counts as checked; an
                // option button's value is compared directly.
                EXPECT_EQ(i->state().checked, static_cast<const CheckBox*>(c)->value != 0) << n;
            }
        }
        return checked;
    }
};

TEST_F(AccessibilityTree, EveryVisibleControlHasARoleANameAndTheModelsState) {
    Start(QStringLiteral("setting.4 = 1\nsetting.22 = 1\n"), QSize(800, 640));
    EXPECT_GE(CheckTree(), 15); // before registration: markers and buttons disabled
    h.Register();
    h.Choose(2);
    view->PushState();
    EXPECT_GE(CheckTree(), 25); // a question with its answers, picture, buttons and bars
    // Makes sure a chosen marker was there to compare; with none chosen, the checked states would
    // only have been compared as false with false.
    ASSERT_TRUE(h.W().Otgowor_E(2).value);
}

TEST_F(AccessibilityTree, NamesSayWhatEachControlIs) {
    Start(QStringLiteral("setting.22 = 1\n"));
    h.Register();
    view->PushState();
    const auto name = [&](const char* object) {
        return QAccessible::queryAccessibleInterface(W(object))->text(QAccessible::Name);
    };
    const auto description = [&](const char* object) {
        return QAccessible::queryAccessibleInterface(W(object))->text(QAccessible::Description);
    };
    EXPECT_EQ(name("Text_otg_0"), QStringLiteral("Въпрос"));
    EXPECT_EQ(name("Text_otg_2"), QStringLiteral("Отговор 2"));
    EXPECT_EQ(name("Otgowor_E_2"), QStringLiteral("Избор на отговор 2"));
    EXPECT_EQ(name("cmdTest_4"), QStringLiteral("Следващ въпрос"));
    EXPECT_EQ(name("cmdTest_1"), QStringLiteral("Оцени"));
    EXPECT_EQ(name("klas_1"), QStringLiteral("Клас"));
    // The marker is read with its answer's text; the question box's text is its value.
    const QString answer2 = QString(h.W().Text_otg(2).text).replace("\r\n", " ").trimmed();
    // startsWith is true for an empty string, so without this the next check could pass on
    // nothing.
    ASSERT_FALSE(answer2.isEmpty());
    EXPECT_TRUE(description("Otgowor_E_2").startsWith(answer2)) << description("Otgowor_E_2").toStdString();
    QAccessibleInterface* question = QAccessible::queryAccessibleInterface(W("Text_otg_0"));
    ASSERT_NE(question->textInterface(), nullptr);
    EXPECT_EQ(question->textInterface()->text(0, question->textInterface()->characterCount()),
              W<QPlainTextEdit>("Text_otg_0")->toPlainText());
}

// What a screen reader announces on a change: the counter's text and the time label's name follow
// the model. (The events themselves need a live accessibility bus; the at-spi check listens for them.)
TEST_F(AccessibilityTree, CounterAndTimeCarryEachChange) {
    Start(QStringLiteral("setting.10 = 1\n"));
    h.Register();
    view->PushState();
    QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(W("Text_Dru_1"));
    QAccessibleInterface* time = QAccessible::queryAccessibleInterface(W("Label1_0"));
    ASSERT_TRUE(W("Label1_0")->isVisible());
    const QString before = time->text(QAccessible::Name);
    EXPECT_EQ(counter->text(QAccessible::Value), h.W().Text_Dru(1).text);
    EXPECT_EQ(counter->text(QAccessible::Name), QStringLiteral("Номер на въпроса"));
    h.W().Timer1_Timer();
    // The handler changes only the model; the label's accessible name follows once the state is
    // pushed.
    view->PushState();
    const QString after = time->text(QAccessible::Name);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, QStringLiteral("Време: ") + h.W().Label1(0).caption.trimmed());
}

TEST_F(AccessibilityTree, AMessageBoxIsReadAsADialogWithItsText) {
    Start();
    WidgetMessageBox boxes(view.get());
    QAccessible::Role role = QAccessible::NoRole;
    QString name, description;
    // Show does not return until the box is answered, so the answer must be queued before the
    // call. The timer fires inside the box's own event loop, while the captured locals are still
    // alive.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(box);
        // Copied out now, because the checks run after the box has closed.
        role = i->role();
        name = i->text(QAccessible::Name);
        description = i->text(QAccessible::Description);
        QTest::keyClick(box, Qt::Key_Escape); // answered from the keyboard: "Не"
    });
    const Reply reply =
        boxes.Show(QStringLiteral("Желаете ли да прекратите теста?"), 4, QStringLiteral("Квизор"));
    EXPECT_EQ(reply, Reply::No);
    EXPECT_TRUE(role == QAccessible::Dialog || role == QAccessible::AlertMessage) << role;
    EXPECT_EQ(name, QStringLiteral("Квизор"));
    EXPECT_EQ(description, QStringLiteral("Желаете ли да прекратите теста?"));
}

} // namespace
} // namespace izpit
