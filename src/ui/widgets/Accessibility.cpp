// Names, reading order and focus frame for keyboard and screen-reader use.
#include "ui/widgets/Accessibility.h"

#include "model/Test_Nach.h"
#include "run/Elimination.h"
#include "ui/Announcements.h"
#include "ui/PictureViewer.h"
#include "ui/widgets/ControlWidgets.h"

#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace izpit {
namespace {

QString Numbered(const char* text, int index) {
    return QString::fromUtf8(text) + u' ' + QString::number(index);
}

// What a control is, for the controls whose caption does not say it.
QString NameOf(const Test_Nach& w, const Control& c) {
    const QString& n = c.name;
    if (n == u"Text_otg") {
        if (c.index == 0) return QStringLiteral("Въпрос");
        if (c.index == 7) return QStringLiteral("Помощ, обяснения и аргументи");
        return Numbered("Отговор", c.index);
    }
    if (n == u"Otgowor_E") return Numbered("Избор на отговор", c.index);
    if (n == u"Otgowor_M") return Numbered("Отметка на отговор", c.index);
    if (n == u"Frame")
        return c.index == 1 ? QStringLiteral("Избор на един отговор")
                            : QStringLiteral("Отметки на няколко отговора");
    if (n == u"cmdTest") {
        const QString& caption = w.cmdTest(c.index).caption;
        if (caption.size() > 1) return caption; // "Въведи", "Помощ", "Оцени", "Обясни"
        switch (c.index) {
        case 3:
            return QStringLiteral("Предходен въпрос");
        case 4:
            return QStringLiteral("Следващ въпрос");
        default:
            return QStringLiteral("Махане на грешен отговор");
        }
    }
    if (n == u"Text_Dru") {
        static const char* const names[] = {"Име, презиме, фамилия", "Номер на въпроса",
                                            "Процент успеваемост", "Оценка", "Указание"};
        return QString::fromUtf8(names[c.index]);
    }
    if (n == u"klas") return c.index == 0 ? QStringLiteral("Номер в клас") : QStringLiteral("Клас");
    if (n == u"Label1") {
        static const char* const names[] = {"Време", "Избор на шрифт", "Легенда на лентата на отговорите",
                                            "Легенда на лентата на времето"};
        const QString name = QString::fromUtf8(names[c.index]);
        const QString value = w.Label1(c.index).caption.trimmed();
        return value.isEmpty() || c.index != 0 ? name : name + QStringLiteral(": ") + value;
    }
    if (n == u"Shape_Lenta") {
        if (c.index <= 1) return QStringLiteral("Лента на времето");
        if (c.index == 2) return QStringLiteral("Лента на отговорите: неверни");
        if (c.index == 3) return QStringLiteral("Лента на отговорите: верни");
        if (c.index == 4) return QStringLiteral("Лента на отговорите: оставащи въпроси");
        return QStringLiteral("Хоризонтална лента на времето");
    }
    if (n == u"Picture_T")
        return w.run.PictureKind == 2 ? QStringLiteral("Графика към обяснението")
                                      : QStringLiteral("Графика към въпроса");
    if (n == u"HScroll_T") return QStringLiteral("Хоризонтално превъртане на графиката");
    if (n == u"VScroll_T") return QStringLiteral("Вертикално превъртане на графиката");
    return n;
}

// What the marker of answer d holds, said after the answer's name: whether it is chosen (the markers
// are disabled after an evaluation and on a revisit, so the answer box says it) and whether the "?"
// button struck it out.
QString AnswerStateOf(const Test_Nach& w, int d) {
    const bool chosen = w.Frame(1).visible ? w.Otgowor_E(d).value : w.Otgowor_M(d).value != 0;
    const RunRecord& run = w.run;
    const bool removed = w.Text_otg(d).font.underline && run.Eliminated[run.Counter(Current)] == 1 &&
                         EliminatedPosition(w) == d;
    QString state;
    if (chosen) state += QStringLiteral(", избран");
    if (removed) state += QStringLiteral(", махнат");
    return state;
}

} // namespace

AccessibleText AccessibleTextOf(const Test_Nach& w, const Control& c) {
    AccessibleText text{NameOf(w, c), c.tooltip.trimmed()};
    if (c.name == u"Text_otg" && c.index >= 1 && c.index <= 6) text.name += AnswerStateOf(w, c.index);
    if ((c.name == u"Otgowor_E" || c.name == u"Otgowor_M") && AnswerStateOf(w, c.index).endsWith(u"махнат"))
        text.name += QStringLiteral(", махнат");
    // The question is read with its number, as the counter shows it.
    if (c.name == u"Text_otg" && c.index == 0) text.description = SpokenCounter(w.Text_Dru(1).text);
    const bool marker = c.name == u"Otgowor_E" || c.name == u"Otgowor_M";
    if (marker) {
        // The marker stands for its answer: the answer's text is read with it.
        const QString answer =
            QString(w.Text_otg(c.index).text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.description = text.description.isEmpty()
                               ? answer.trimmed()
                               : answer.trimmed() + QStringLiteral(" — ") + text.description;
    }
    // A picture is read by what it shows.
    if (c.name == u"Picture_T")
        if (const ContentPicture* picture = CurrentPicture(w); picture && !picture->description.isEmpty())
            text.description = picture->description;
    if (c.name == u"cmdTest" && (c.index == 3 || c.index == 4))
        text.description += c.index == 4 ? QStringLiteral(" (клавиши Ctrl+стрелка надясно)")
                                         : QStringLiteral(" (клавиши Ctrl+стрелка наляво)");
    if (text.description.isEmpty()) text.description = text.name;
    return text;
}

void ShowAccessibleText(QWidget* widget, const AccessibleText& text) {
    if (widget->accessibleName() != text.name) widget->setAccessibleName(text.name);
    if (widget->accessibleDescription() != text.description)
        widget->setAccessibleDescription(text.description);
}

std::vector<QString> ReadingOrder() {
    std::vector<QString> order{QStringLiteral("Text_otg_0")};
    for (int d = 1; d <= 6; ++d)
        for (const char* name : {"Otgowor_E_", "Otgowor_M_", "Text_otg_"})
            order.push_back(QString::fromLatin1(name) + QString::number(d));
    for (const char* name : {"Picture_T", "VScroll_T", "HScroll_T", "Text_otg_7", "cmdTest_3", "cmdTest_4",
                             "Text_Dru_1", "Text_Dru_2", "Text_Dru_3", "cmdTest_2", "cmdTest_1", "cmdTest_5",
                             "Text_Dru_0", "klas_0", "klas_1", "cmdTest_0", "Text_Dru_4"})
        order.push_back(QString::fromLatin1(name));
    return order;
}

void PrepareForKeyboard(const std::vector<QWidget*>& inReadingOrder) {
    for (QWidget* w : inReadingOrder) {
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) edit->setTabChangesFocus(true);
        if (auto* button = qobject_cast<QPushButton*>(w)) button->setAutoDefault(true);
        if (qobject_cast<QScrollBar*>(w) || dynamic_cast<PictureWidget*>(w))
            w->setFocusPolicy(Qt::StrongFocus);
        // The toolkit's horizontal bars move back on Right; the pupil's Right shows the right part.
        if (auto* bar = qobject_cast<QScrollBar*>(w); bar && bar->orientation() == Qt::Horizontal)
            bar->setInvertedControls(false);
    }
    for (std::size_t i = 1; i < inReadingOrder.size(); ++i)
        QWidget::setTabOrder(inReadingOrder[i - 1], inReadingOrder[i]);
}

// A combo box read by its name, with its text as its value. (The toolkit's own interface on this
// platform gives the text as the name and leaves the name to a label beside it, which this design
// does not have.)
class AccessibleComboBox : public QAccessibleWidget {
  public:
    explicit AccessibleComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return static_cast<QComboBox*>(widget())->currentText();
        return QAccessibleWidget::text(t);
    }
};

// An option button read as one. (The toolkit reads an option button whose group the program keeps
// itself, as the model keeps the markers and the dialog's targets, as a check box.)
class AccessibleOptionButton : public QAccessibleWidget {
  public:
    explicit AccessibleOptionButton(QRadioButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        s.pressed = Button()->isDown();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        return t == QAccessible::Name && own.isEmpty() ? Button()->text() : own;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        if (Button()->isEnabled()) Button()->click();
    }

  private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// A read-only one-line field, read as one: its text, caret and selection, and no editing. (The
// toolkit's own interface, which the fields the pupil types in keep, reports every one-line field as
// editable, the read-only status fields too.)
class AccessibleReadOnlyLine : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit AccessibleReadOnlyLine(QLineEdit* line) : QAccessibleWidget(line, QAccessible::EditableText) {}
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Line()->text() : QAccessibleWidget::text(t);
    }

    QString text(int start, int end) const override { return Line()->text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Line()->text().size()); }
    int cursorPosition() const override { return Line()->cursorPosition(); }
    void setCursorPosition(int position) override { Line()->setCursorPosition(position); }
    int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Line()->hasSelectedText()) return;
        *start = Line()->selectionStart();
        *end = Line()->selectionEnd();
    }
    void setSelection(int, int start, int end) override { Line()->setSelection(start, end - start); }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Line()->deselect();
    }
    QRect characterRect(int offset) const override {
        const QLineEdit* line = Line();
        const QString text = line->text();
        if (offset < 0 || offset >= text.size()) return {};
        const QFontMetrics metrics(line->font());
        const QRect area = line->contentsRect();
        const int width = metrics.horizontalAdvance(text);
        const int left =
            line->alignment() & Qt::AlignHCenter ? area.center().x() - width / 2 : area.left() + 2;
        const QRect character(left + metrics.horizontalAdvance(text.left(offset)),
                              area.center().y() - metrics.height() / 2,
                              metrics.horizontalAdvance(text.at(offset)), metrics.height());
        return QRect(line->mapToGlobal(character.topLeft()), character.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Line()->cursorPositionAt(Line()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { Line()->setCursorPosition(start); }
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    QLineEdit* Line() const { return static_cast<QLineEdit*>(widget()); }
};

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            auto* widget = qobject_cast<QWidget*>(object);
            if (auto* box = qobject_cast<QComboBox*>(widget)) return new AccessibleComboBox(box);
            if (auto* button = qobject_cast<QRadioButton*>(widget)) return new AccessibleOptionButton(button);
            if (auto* line = qobject_cast<QLineEdit*>(widget); line && line->isReadOnly())
                return new AccessibleReadOnlyLine(line);
            if (dynamic_cast<Announcer*>(widget))
                return new QAccessibleWidget(widget, QAccessible::Notification);
            if (dynamic_cast<ShapeWidget*>(widget) || dynamic_cast<PictureWidget*>(widget))
                return new QAccessibleWidget(widget, QAccessible::Graphic);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

bool AltTapCopies::Answer(QEvent& event) {
    if (event.type() != QEvent::ShortcutOverride) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    // What the menu bar takes for the start of a tap.
    if ((key.key() != Qt::Key_Alt && key.key() != Qt::Key_Meta) || key.modifiers() != Qt::AltModifier)
        return false;
    if (event.spontaneous()) {
        m_asked = key.timestamp();
        return false;
    }
    // On its way up to the window the keyboard's own question can be passed on as the program's; it
    // keeps its time. A copy is made without one.
    if (!m_asked || key.timestamp() == *m_asked) return false;
    m_asked.reset();
    event.accept();
    return true;
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void Announcer::Say(const QString& text) {
    // Showing the object is what the screen reader hears; it reads the name.
    hide();
    setAccessibleName(text);
    show();
    lower();
}

FocusFrame::FocusFrame(QWidget* client, std::function<QWidget*(QWidget*)> controlOf,
                       std::function<QColor()> colour)
    : QWidget(client), m_controlOf(std::move(controlOf)), m_colour(std::move(colour)) {
    setObjectName(QStringLiteral("FocusFrame"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this] { Follow(); });
}

void FocusFrame::Follow() {
    QWidget* focus = QApplication::focusWidget();
    m_target = focus ? m_controlOf(focus) : nullptr;
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    constexpr int kOutside = 3;
    const QRect place(m_target->mapTo(parentWidget(), QPoint()), m_target->size());
    const QRect framed = place.adjusted(-kOutside, -kOutside, kOutside, kOutside);
    if (geometry() != framed) {
        setGeometry(framed);
        // Only the ring outside the control is the frame's: what lies under it, the control above all,
        // repaints without the frame and the frame without it.
        const QRect inner = rect().adjusted(kOutside, kOutside, -kOutside, -kOutside);
        setMask(QRegion(rect()).subtracted(QRegion(inner)));
    }
    if (const QColor colour = m_colour(); colour != m_painted) {
        m_painted = colour;
        update();
    }
    show();
    // Controls made later stand above it; raising it when it is already on top would repaint it.
    const QObjectList& siblings = parentWidget()->children();
    for (auto it = siblings.crbegin(); it != siblings.crend(); ++it) {
        if (!(*it)->isWidgetType()) continue;
        if (*it != this) raise();
        break;
    }
}

void FocusFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(m_painted, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace izpit
