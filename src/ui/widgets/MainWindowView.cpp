// The binding: one widget per control of the window model, kept in step with it.
#include "ui/widgets/MainWindowView.h"

#include "events/WindowEvents.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/ControlWidgets.h"
#include "ui/widgets/TextFit.h"
#include "widgets/PlainTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>

namespace izpit {
namespace {

// The model's texts end lines with CR LF; the widgets with LF. Positions are mapped across.
QString ToWidgetText(const QString& t) {
    return QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
QString ToModelText(const QString& t) {
    return QString(t).replace(u'\n', QStringLiteral("\r\n"));
}

int ToWidgetPos(const QString& modelText, int pos) {
    return pos - static_cast<int>(modelText.left(pos).count(QStringLiteral("\r\n")));
}
int ToModelPos(const QString& widgetText, int pos) {
    return pos + static_cast<int>(widgetText.left(pos).count(u'\n'));
}

Qt::CursorShape CursorOf(Pointer p) {
    switch (p) {
    case Pointer::ArrowQuestion:
        return Qt::WhatsThisCursor;
    case Pointer::SizeAll:
        return Qt::SizeAllCursor;
    case Pointer::SizeWE:
        return Qt::SizeHorCursor;
    case Pointer::NoDrop:
        return Qt::ForbiddenCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// The pointer over a control: text boxes and editable combo boxes show the I-beam of their own text
// area unless that area is given the control's pointer too.
void SetPointer(QWidget* w, Qt::CursorShape shape) {
    QWidget* inner = nullptr;
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) inner = area->viewport();
    if (auto* combo = qobject_cast<QComboBox*>(w)) inner = combo->lineEdit();
    for (QWidget* target : {w, inner})
        if (target && target->cursor().shape() != shape) target->setCursor(shape);
}

int ButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int ShiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

// The virtual-key code of a key, as the model's key handler expects it.
int KeyCode(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    default:
        return 0;
    }
}

// The command button a key stands for: 4 (next question) for Ctrl+Right, 3 (previous) for Ctrl+Left,
// 0 for any other key.
int MoveButtonOfKey(const QKeyEvent& key) {
    if (key.modifiers() != Qt::ControlModifier) return 0;
    if (key.key() == Qt::Key_Right) return 4;
    if (key.key() == Qt::Key_Left) return 3;
    return 0;
}

// The text colour is set for the enabled states only, so that a disabled control looks disabled.
void SetColors(QWidget* w, QPalette::ColorRole back, Color backColor, QPalette::ColorRole text,
               Color textColor) {
    QPalette p = w->palette();
    const QColor b = ToQColor(backColor), t = ToQColor(textColor);
    if (p.color(back) == b && p.color(QPalette::Active, text) == t) return;
    p.setColor(back, b);
    p.setColor(QPalette::Active, text, t);
    p.setColor(QPalette::Inactive, text, t);
    w->setPalette(p);
}

// The selection of a one-line edit as the model keeps it: start (the caret when nothing is
// selected) and length.
std::pair<int, int> SelectionOf(const QLineEdit* line) {
    return {line->hasSelectedText() ? line->selectionStart() : line->cursorPosition(),
            static_cast<int>(line->selectedText().size())};
}

// Setting an alignment repaints even when it is the same: set only a different one.
template <typename W> void SetAlignment(W* w, Align alignment) {
    const Qt::Alignment a = alignment == Align::Center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    if (w->alignment() != a) w->setAlignment(a);
}

// A control that is disabled or hidden with the focus on it hands the focus on to the next control of
// the Tab order, as the toolkit would, but not as a Tab does: a field the focus falls on (the question
// number when a penalty hold disables "next") selects none of its text.
void HandFocusOn(QWidget* leaving) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != leaving && !leaving->isAncestorOf(focus))) return;
    for (QWidget* next = leaving->nextInFocusChain(); next && next != leaving;
         next = next->nextInFocusChain()) {
        if (next->window() != leaving->window() || leaving->isAncestorOf(next)) continue;
        if (!next->isEnabled() || !next->isVisible() || !(next->focusPolicy() & Qt::TabFocus)) continue;
        next->setFocus(Qt::OtherFocusReason);
        return;
    }
}

// A marker looks as the model holds it: disabled, its circle or box is greyed (the style draws a
// disabled marker's circle as an enabled one); its face keeps the model's colour.
void DimWhenDisabled(QWidget* marker) {
    const QPalette& now = marker->palette();
    const QColor dim = Dimmed(now.color(QPalette::Active, QPalette::Base));
    if (now.color(QPalette::Disabled, QPalette::Base) == dim) return;
    QPalette p = now;
    p.setColor(QPalette::Disabled, QPalette::Base, dim);
    marker->setPalette(p);
}

// The text a one-line control shows and the room its box of `size` has for it (for a text box, one line
// of any text); nothing for the controls that show no text.
struct OneLineText {
    QString text;
    QSizeF room;
};
std::optional<OneLineText> OneLineTextOf(QWidget* w, const Control& c, QSize size) {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        // A text box wraps and scrolls, but each of its lines is shown whole: one line fits its height.
        const int frame = edit->frameWidth();
        const double margin = edit->document()->documentMargin();
        return OneLineText{QStringLiteral("Ág"), QSizeF(std::numeric_limits<double>::max(),
                                                        size.height() - 2 * frame - 2 * margin)};
    }
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // The frame, and the margins the line edit keeps about its text.
        const int frame = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
        return OneLineText{static_cast<const TextBox&>(c).text,
                           QSizeF(size.width() - 2 * frame - 4, size.height() - 2 * frame - 2)};
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        option.rect = QRect(QPoint(), size);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // Its height follows the font: the text fits the height of the design's row.
        return OneLineText{static_cast<const ComboBox&>(c).text,
                           QSizeF(field.width() - 4, size.height() - 6)};
    }
    if (qobject_cast<QPushButton*>(w)) // the face's edge, and the shift while it is pressed
        return OneLineText{static_cast<const CommandButton&>(c).caption,
                           QSizeF(size.width() - 4, size.height() - 4)};
    if (qobject_cast<QLabel*>(w)) {
        // A label that sizes itself to its text keeps to its design box all the same.
        const auto& l = static_cast<const Label&>(c);
        const int frame = l.border ? 2 : 0;
        return OneLineText{l.caption, QSizeF(size.width() - frame, size.height() - frame)};
    }
    return std::nullopt;
}

// An answer marker's box holds its whole indicator: where the window's scale makes the box smaller than
// the style draws the indicator, the box grows about its design centre, inside its frame.
QRect HoldingIndicator(const QWidget* marker, const QRect& place) {
    const bool option = qobject_cast<const QRadioButton*>(marker) != nullptr;
    const QStyle* style = marker->style();
    const QSize indicator(
        style->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr,
                           marker),
        style->pixelMetric(option ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr,
                           marker));
    const QSize size = place.size().expandedTo(indicator);
    if (size == place.size()) return place;
    QRect grown(QPoint(), size);
    grown.moveCenter(place.center());
    if (const QWidget* frame = marker->parentWidget()) {
        grown.moveLeft(std::clamp(grown.left(), 0, std::max(0, frame->width() - size.width())));
        grown.moveTop(std::clamp(grown.top(), 0, std::max(0, frame->height() - size.height())));
    }
    return grown;
}

void PushSelection(QLineEdit* line, int start, int length) {
    if (SelectionOf(line) != std::pair{start, length}) line->setSelection(start, length);
}

} // namespace

MainWindowView::MainWindowView(WindowEvents& model) : m_model(model) {
    setObjectName(QStringLiteral("Test_Nach"));
    // The window draws its own caption bar: window managers differ in what they let a program remove
    // from theirs, and this one must have no system menu, no buttons, and no way to move or resize it.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    auto* top = new QWidget(this);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_caption = new QLabel(top);
    m_caption->setObjectName(QStringLiteral("Caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setWordWrap(true); // a long title at a large size takes a second line
    m_caption->setAutoFillBackground(true);
    m_caption->setContentsMargins(4, 3, 4, 3);
    QPalette captionPalette = m_caption->palette();
    captionPalette.setColor(QPalette::Window, QColor(10, 36, 106));
    captionPalette.setColor(QPalette::WindowText, Qt::white);
    m_caption->setPalette(captionPalette);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    m_captionFont = captionFont;
    m_menuBar = new QMenuBar(top);
    m_menuFont = m_menuBar->font();
    topLayout->addWidget(m_caption);
    topLayout->addWidget(m_menuBar);
    setMenuWidget(top);
    m_client = new ClientArea(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_client);
    m_client->onPress = [this](QMouseEvent* e) {
        const TwipScale scale(m_client->logicalDpiX());
        const QPointF pos = e->position();
        // A press a control left unhandled comes up to the client area; only one on no control is
        // a press on the background.
        if (m_client->childAt(pos.toPoint())) return;
        Event([&] {
            m_model.Form_MouseDown(ButtonCode(e->button()), ShiftCode(e->modifiers()),
                                   scale.Twips(static_cast<int>(pos.x())),
                                   scale.Twips(static_cast<int>(pos.y())));
        });
    };
    m_client->onResize = [this] {
        const TwipScale scale(m_client->logicalDpiX());
        Event([&] { m_model.Form_Resize(scale.Twips(m_client->width()), scale.Twips(m_client->height())); });
    };
    InstallAccessibleRoles();
    // The background's colours and font before its controls: they inherit them as they are made,
    // instead of each being told of the change afterwards.
    PushBackground();
    BuildControls();
    BuildMenus();
    // The timers are children with their control's name, so that benchmarks and tests can find them.
    m_timer1.setParent(this);
    m_timer1.setObjectName(m_model.Timer1.name);
    m_timer2.setParent(this);
    m_timer2.setObjectName(m_model.Timer2.name);
    connect(&m_timer1, &QTimer::timeout, this, [this] { Tick(); });
    // The reveal effect's ticks: one cell each; a tick during another handler is simply the next one.
    connect(&m_timer2, &QTimer::timeout, this, [this] { Event([this] { m_model.Timer2_Timer(); }); });
    // Key preview and the presses on text boxes, frames and labels: the window sees them first.
    qApp->installEventFilter(this);
    TakeScreenSize();
    PushState();
    m_spoken = SpokenStateOf(m_model);
}

void MainWindowView::TakeScreenSize() {
    QScreen* screen = QApplication::primaryScreen();
    if (!screen) return;
    setGeometry(screen->availableGeometry());
    layout()->activate(); // places the client area under the caption and the menus, shown or not
    const TwipScale scale(m_client->logicalDpiX());
    m_model.Form_Resize(scale.Twips(m_client->width()), scale.Twips(m_client->height()));
}

MainWindowView::~MainWindowView() {
    qApp->removeEventFilter(this);
    // The focus frame asks this window which control has the focus: it goes before the children do, since
    // a menu left open when the program ends closes with them and hands the focus on.
    delete m_focusFrame;
    m_focusFrame = nullptr;
}

QWidget* MainWindowView::ParentOf(const Control& c) const {
    if (c.name == u"Otgowor_E") return WidgetOf(m_model.Frame(1).ObjectName());
    if (c.name == u"Otgowor_M") return WidgetOf(m_model.Frame(2).ObjectName());
    if (c.name == u"HScroll_T" || c.name == u"VScroll_T") return m_picture;
    return m_client;
}

QWidget* MainWindowView::WidgetOf(const QString& objectName) const {
    for (const Bound& b : m_bound)
        if (b.control->ObjectName() == objectName) return b.widget;
    return nullptr;
}

void MainWindowView::BuildControls() {
    const auto bind = [this](Control& c, QWidget* w) {
        w->setObjectName(c.ObjectName());
        m_bound.push_back({&c, w, {}});
    };
    // Containers first, so that their markers and bars have a parent; then in design order.
    for (auto& f : m_model.Frame) {
        auto* frame = new QFrame(m_client);
        frame->setFrameStyle(QFrame::NoFrame);
        frame->setAutoFillBackground(true);
        bind(f, frame);
    }
    m_picture = new PictureWidget(m_client);
    m_picture->onClick = [this] { Event([this] { m_model.Picture_T_Click(); }); };
    bind(m_model.Picture_T, m_picture);
    m_fullSize = new PictureWindowView(this);
    // Closed by the pupil: only the window's own state changes, nothing of the run.
    m_fullSize->onClose = [this] { m_model.Test_GraO.visible = false; };
    for (auto& t : m_model.Text_otg) {
        auto* edit = new PlainTextBox(m_client);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->viewport()->setProperty("izpitText", t.index);
        bind(t, edit);
    }
    for (auto& t : m_model.Text_Dru) {
        auto* line = new QLineEdit(m_client);
        line->setReadOnly(t.locked); // before a screen reader asks for it: it is read by what it is made as
        bind(t, line);
    }
    for (auto& c : m_model.klas) {
        auto* combo = new QComboBox(m_client);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(c.rows);
        combo->setCurrentIndex(-1);
        combo->setEditText(c.text);
        bind(c, combo);
    }
    for (auto& e : m_model.Otgowor_E) {
        auto* radio = new QRadioButton(ParentOf(e));
        radio->setAutoExclusive(false); // the model decides which one is on
        radio->setAutoFillBackground(true);
        const int d = e.index;
        connect(radio, &QRadioButton::clicked, this,
                [this, d] { Event([&] { m_model.Otgowor_E_Click(d); }); });
        bind(e, radio);
    }
    for (auto& m : m_model.Otgowor_M) {
        auto* box = new QCheckBox(ParentOf(m));
        box->setAutoFillBackground(true);
        const int d = m.index;
        connect(box, &QCheckBox::clicked, this, [this, d] { Event([&] { m_model.Otgowor_M_Click(d); }); });
        bind(m, box);
    }
    for (auto& b : m_model.cmdTest) {
        auto* button = new CommandButtonWidget(m_client);
        button->setAutoFillBackground(true);
        button->setFocusPolicy(Qt::StrongFocus);
        const int i = b.index;
        connect(button, &QPushButton::clicked, this, [this, i] { Event([&] { m_model.cmdTest_Click(i); }); });
        bind(b, button);
    }
    for (auto& l : m_model.Label1) {
        auto* label = new QLabel(m_client);
        bind(l, label);
    }
    for (auto& s : m_model.Shape_Lenta)
        bind(s, new ShapeWidget(m_client));
    for (ScrollBar* model : {&m_model.HScroll_T, &m_model.VScroll_T}) {
        auto* bar = new QScrollBar(model->horizontal ? Qt::Horizontal : Qt::Vertical, m_picture);
        const bool horizontal = model->horizontal;
        // Every change, also while the thumb is dragged, repaints the viewer.
        connect(bar, &QScrollBar::valueChanged, this, [this, horizontal] {
            Event(
                [this, horizontal] { horizontal ? m_model.HScroll_T_Change() : m_model.VScroll_T_Change(); });
        });
        bind(*model, bar);
    }
    // The labels carry tooltips over the bars: they stand above them.
    for (auto& l : m_model.Label1)
        WidgetOf(l.ObjectName())->raise();
    std::vector<QWidget*> order;
    for (const QString& name : ReadingOrder())
        if (QWidget* w = WidgetOf(name)) order.push_back(w);
    PrepareForKeyboard(order);
    m_announcer = new Announcer(m_client);
    m_focusFrame = new FocusFrame(
        m_client, [this](QWidget* focus) { return ControlOf(focus); },
        [this] { return ToQColor(m_model.foreColor); });
}

QWidget* MainWindowView::ControlOf(QWidget* focus) const {
    for (QWidget* w = focus; w && w != m_client; w = w->parentWidget())
        for (const Bound& b : m_bound)
            if (b.widget == w) return w;
    return nullptr;
}

void MainWindowView::BuildMenus() {
    const std::map<const MenuItem*, std::function<void()>> handlers = {
        {&m_model.mnuKrajtest, [this] { m_model.mnuKrajtest_Click(); }},
        {&m_model.mnu_cwiat_fint, [this] { m_model.mnu_cwiat_fint_Click(); }},
        {&m_model.mnu_help_Za_Test, [this] { m_model.mnu_help_Za_Test_Click(); }},
        {&m_model.mnu_Revim_na_Test, [this] { m_model.mnu_Revim_na_Test_Click(); }},
        {&m_model.mnu_Test_Dis_Otgowori0, [this] { m_model.mnu_Test_Dis_Otgowori0_Click(); }},
        {&m_model.mnu_help_Ochakw_rez, [this] { m_model.mnu_help_Ochakw_rez_Click(); }},
        {&m_model.mnu_help_dopuln_pomosh, [this] { m_model.mnu_help_dopuln_pomosh_Click(); }},
        {&m_model.mnu_help_dopuln_wypros, [this] { m_model.mnu_help_dopuln_wypros_Click(); }},
        {&m_model.mnu_Test_Dis_OtgoworiN, [this] { m_model.mnu_Test_Dis_OtgoworiN_Click(); }},
        {&m_model.mnu_help_dopuln_pomoshN, [this] { m_model.mnu_help_dopuln_pomoshN_Click(); }},
    };
    const auto addAction = [&](QWidget* owner, MenuItem* item) {
        auto* action = new QAction(item->caption, owner);
        action->setObjectName(item->name);
        owner->addAction(action);
        const auto it = handlers.find(item);
        if (it != handlers.end()) {
            const std::function<void()> handler = it->second;
            connect(action, &QAction::triggered, this, [this, handler] { Event(handler); });
        }
        m_menus.push_back({item, action});
    };
    for (MenuItem* item : m_model.MenuBar()) {
        if (item->items.empty()) {
            addAction(m_menuBar, item);
            continue;
        }
        QMenu* menu = m_menuBar->addMenu(item->caption);
        menu->setObjectName(item->name);
        m_menus.push_back({item, menu->menuAction()});
        m_submenus.emplace_back(item, menu);
        for (MenuItem* sub : item->items)
            addAction(menu, sub);
    }
}

QMenu* MainWindowView::MenuOf(const MenuItem& item) const {
    for (const auto& [m, menu] : m_submenus)
        if (m == &item) return menu;
    return nullptr;
}

void MainWindowView::Event(const std::function<void()>& handler) {
    if (m_inEvent || m_model.Ended()) return; // one handler at a time
    m_inEvent = true;
    PullInput();
    m_spoken.help = m_model.Text_otg(7).text; // what the pupil typed there is no text to read out
    handler();
    m_inEvent = false;
    if (m_model.Ended()) {
        QApplication::quit();
        return;
    }
    Present();
    // Seconds that passed while the handler waited in a modal box are counted now, one by one.
    while (m_heldTicks > 0 && !m_inEvent && !m_model.Ended()) {
        --m_heldTicks;
        Event([this] { m_model.Timer1_Timer(); });
    }
}

void MainWindowView::Present() {
    // The focus moves to a new question before its text is shown: a screen reader then reads the
    // text it finds on the focused box, instead of taking the box's own text change for the focus.
    const SpokenState now = SpokenStateOf(m_model);
    const SpokenChange change = WhatToSay(m_spoken, now);
    m_spoken = now;
    if (change.newQuestion)
        if (QWidget* question = WidgetOf(m_model.Text_otg(0).ObjectName()))
            question->setFocus(Qt::OtherFocusReason);
    PushState();
    // A help text is read out whole, and the focus goes to its box, where it can be read again line by
    // line (on a box it already holds, a screen reader reads only the caret's line). Chosen from a
    // menu, both wait until the menu has given the focus back, which would otherwise cut the reading.
    if (QWidget* help = WidgetOf(m_model.Text_otg(7).ObjectName()); change.helpShown && help) {
        const bool focusable = m_model.Text_otg(7).visible && m_model.Text_otg(7).enabled;
        const QString text =
            QString(now.help).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified();
        const auto read = [this, help, focusable, text] {
            if (focusable && !help->hasFocus()) help->setFocus(Qt::OtherFocusReason);
            m_announcer->Say(text);
        };
        if (QApplication::activePopupWidget() || m_menuBar->hasFocus())
            QTimer::singleShot(0, help, read);
        else
            read();
    }
    for (const QString& text : change.announcements)
        m_announcer->Say(text);
}

void MainWindowView::ShowNow() {
    if (m_model.Ended()) return;
    Present();
    // Painted and put on the screen now, not when the event loop next runs: only the window's paint
    // requests are delivered, so no timer, input or other handler runs in the middle of the operation.
    // A widget just shown asks for its paint later; that request is delivered first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}

void MainWindowView::Tick() {
    if (m_inEvent) {
        ++m_heldTicks; // a tick never stacks a second box on the first
        return;
    }
    Event([this] { m_model.Timer1_Timer(); });
}

void MainWindowView::PullInput() {
    QWidget* focus = QApplication::focusWidget();
    m_model.focusedControl.clear();
    for (const Bound& b : m_bound) {
        const bool focused = focus && (focus == b.widget || b.widget->isAncestorOf(focus));
        if (focused) m_model.focusedControl = b.control->ObjectName();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(b.widget)) {
            auto* t = static_cast<TextBox*>(b.control);
            const QString text = edit->toPlainText();
            if (ToModelText(text) != t->text) t->text = ToModelText(text);
            const QTextCursor cursor = edit->textCursor();
            t->selStart = ToModelPos(text, cursor.selectionStart());
            t->selLength = ToModelPos(text, cursor.selectionEnd()) - t->selStart;
        } else if (auto* line = qobject_cast<QLineEdit*>(b.widget)) {
            auto* t = static_cast<TextBox*>(b.control);
            t->text = line->text();
            std::tie(t->selStart, t->selLength) = SelectionOf(line);
        } else if (auto* combo = qobject_cast<QComboBox*>(b.widget)) {
            auto* c = static_cast<ComboBox*>(b.control);
            c->text = combo->currentText();
            std::tie(c->selStart, c->selLength) = SelectionOf(combo->lineEdit());
        } else if (auto* radio = qobject_cast<QRadioButton*>(b.widget)) {
            static_cast<OptionButton*>(b.control)->value = radio->isChecked();
        } else if (auto* box = qobject_cast<QCheckBox*>(b.widget)) {
            static_cast<CheckBox*>(b.control)->value = box->isChecked() ? 1 : 0;
        } else if (auto* bar = qobject_cast<QScrollBar*>(b.widget)) {
            static_cast<ScrollBar*>(b.control)->value = bar->value();
        }
    }
}

void MainWindowView::PushControl(const Bound& b) {
    const Control& c = *b.control;
    QWidget* w = b.widget;
    const TwipScale scale(m_client->logicalDpiX());
    const bool combo = qobject_cast<QComboBox*>(w) != nullptr;
    const bool autoSize = qobject_cast<QLabel*>(w) && static_cast<const Label&>(c).autoSize;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A label's frame and text before its size, which follows them where the label sizes itself.
        const auto& l = static_cast<const Label&>(c);
        const int frameStyle = l.border ? QFrame::Box | QFrame::Plain : QFrame::NoFrame;
        if (label->frameStyle() != frameStyle) label->setFrameStyle(frameStyle);
        if (label->text() != l.caption) label->setText(l.caption);
    }
    QRect geometry = scale.Place(c.left, c.top, c.width, c.height);
    // The font first: the sizes that follow the text (a combo box's height, a label that sizes itself)
    // follow the font it is shown in.
    QSize room = geometry.size();
    // A combo box keeps its design height in twips, its height on screen follows its font: the font
    // keeps to the design's row at the window's scale.
    if (combo) room.setHeight(scale.Pixels(c.height * m_model.clientHeight / kDesignClientHeight));
    QFont font = ToQFont(c.font);
    if (const std::optional<OneLineText> shown = OneLineTextOf(w, c, room)) {
        const bool fitted = b.fit.text == shown->text && b.fit.room == shown->room && b.fit.font == font;
        // A one-line text is shown whole (TextFit.h); a hidden one is fitted when it is shown, since
        // measuring it at a size of its own loads a font engine.
        if (!fitted && c.visible)
            b.fit = {shown->text, shown->room, font, FittedFont(shown->text, shown->room, font)};
        if (fitted || c.visible) font = b.fit.fitted;
    }
    if (w->font() != font) w->setFont(font);
    if (combo) geometry.setHeight(w->sizeHint().height());
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
        geometry = HoldingIndicator(w, geometry);
    if (autoSize) geometry.setSize(w->sizeHint());
    if (w->geometry() != geometry) w->setGeometry(geometry);
    if (!c.visible || !c.enabled) HandFocusOn(w);
    if (w->isVisibleTo(w->parentWidget()) != c.visible) w->setVisible(c.visible);
    if (w->isEnabled() != c.enabled) w->setEnabled(c.enabled);
    if (w->toolTip() != c.tooltip) w->setToolTip(c.tooltip);
    SetPointer(w, CursorOf(c.pointer));
    ShowAccessibleText(w, AccessibleTextOf(m_model, c));

    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        const auto& t = static_cast<const TextBox&>(c);
        SetColors(edit, QPalette::Base, t.backColor, QPalette::Text, t.foreColor);
        if (edit->isReadOnly() != t.locked) {
            edit->setReadOnly(t.locked);
            // A locked box is still read with the keyboard: the caret moves, nothing is typed.
            if (t.locked)
                edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        if (ToModelText(edit->toPlainText()) != t.text) edit->setPlainText(ToWidgetText(t.text));
        const QString text = edit->toPlainText();
        QTextCursor cursor = edit->textCursor();
        const int start = ToWidgetPos(t.text, t.selStart),
                  end = ToWidgetPos(t.text, t.selStart + t.selLength);
        if (cursor.selectionStart() != start || cursor.selectionEnd() != end) {
            cursor.setPosition(std::clamp(start, 0, static_cast<int>(text.size())));
            cursor.setPosition(std::clamp(end, 0, static_cast<int>(text.size())), QTextCursor::KeepAnchor);
            edit->setTextCursor(cursor);
        }
    } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
        const auto& t = static_cast<const TextBox&>(c);
        SetColors(line, QPalette::Base, t.backColor, QPalette::Text, t.foreColor);
        if (line->isReadOnly() != t.locked) line->setReadOnly(t.locked);
        const int maxLength = t.maxLength > 0 ? t.maxLength : 32767;
        if (line->maxLength() != maxLength) line->setMaxLength(maxLength);
        SetAlignment(line, t.alignment);
        if (line->text() != t.text) line->setText(t.text);
        PushSelection(line, t.selStart, t.selLength);
    } else if (auto* box = qobject_cast<QComboBox*>(w)) {
        const auto& cb = static_cast<const ComboBox&>(c);
        SetColors(box, QPalette::Base, cb.backColor, QPalette::Text, cb.foreColor);
        if (box->currentText() != cb.text) box->setEditText(cb.text);
        PushSelection(box->lineEdit(), cb.selStart, cb.selLength);
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        const auto& o = static_cast<const OptionButton&>(c);
        SetColors(radio, radio->backgroundRole(), o.backColor, QPalette::WindowText, o.foreColor);
        DimWhenDisabled(radio);
        if (radio->isChecked() != o.value) radio->setChecked(o.value);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        const auto& m = static_cast<const CheckBox&>(c);
        SetColors(check, check->backgroundRole(), m.backColor, QPalette::WindowText, m.foreColor);
        DimWhenDisabled(check);
        if (check->isChecked() != (m.value != 0)) check->setChecked(m.value != 0);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        const auto& b = static_cast<const CommandButton&>(c);
        SetColors(button, QPalette::Button, b.backColor, QPalette::ButtonText, b.foreColor);
        if (button->text() != b.caption) button->setText(b.caption);
        if (b.picture != ButtonPicture::None && button->icon().isNull()) {
            const int size = std::max(12, geometry.height() - 8);
            button->setIcon(ArrowIcon(b.picture == ButtonPicture::ArrowLeft, size));
            button->setIconSize(QSize(size, size));
        }
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        const auto& l = static_cast<const Label&>(c);
        label->setAutoFillBackground(!l.transparent);
        SetColors(label, QPalette::Window, l.backColor, QPalette::WindowText, l.foreColor);
        SetAlignment(label, l.alignment);
    } else if (auto* shape = dynamic_cast<ShapeWidget*>(w)) {
        const auto& s = static_cast<const Shape&>(c);
        shape->SetShape(s.kind, s.fillColor, s.border);
    } else if (auto* picture = dynamic_cast<PictureWidget*>(w)) {
        const auto& p = static_cast<const PictureBox&>(c);
        SetColors(picture, QPalette::Window, p.backColor, QPalette::WindowText, p.foreColor);
        picture->SetCopy(p.picture, QRectF(p.sourceX, p.sourceY, p.copyWidth, p.copyHeight),
                         QPointF(p.destX, p.destY), scale.PixelsPerTwip());
        picture->SetCells(p.cells);
    } else if (auto* bar = qobject_cast<QScrollBar*>(w)) {
        const auto& s = static_cast<const ScrollBar&>(c);
        const QSignalBlocker quiet(bar); // the model's own changes are no pupil's scroll
        bar->setRange(s.min, s.max);
        bar->setSingleStep(s.smallChange);
        bar->setPageStep(s.largeChange);
        if (bar->value() != s.value) bar->setValue(s.value);
    } else if (auto* frame = qobject_cast<QFrame*>(w)) {
        SetColors(frame, QPalette::Window, c.backColor, QPalette::WindowText, c.foreColor);
    }
}

void MainWindowView::PushBackground() {
    SetColors(m_client, QPalette::Window, m_model.backColor, QPalette::WindowText, m_model.foreColor);
    const QFont font = ToQFont(m_model.font);
    if (m_client->font() != font) m_client->setFont(font);
    // The caption and the menus grow with the other texts.
    if (m_model.textScale != m_textScale) {
        m_textScale = m_model.textScale;
        const auto scaled = [this](QFont f) {
            f.setPointSizeF(f.pointSizeF() * m_textScale);
            return f;
        };
        m_caption->setFont(scaled(m_captionFont));
        m_menuBar->setFont(scaled(m_menuFont));
        for (QMenu* menu : m_menuBar->findChildren<QMenu*>())
            menu->setFont(scaled(m_menuFont));
    }
}

void MainWindowView::PushState() {
    if (windowTitle() != m_model.caption) {
        setWindowTitle(m_model.caption);
        m_caption->setText(m_model.caption);
    }
    // Only what changed is repainted: each setter below asks for it when its value differs; the
    // background repaints itself when its colour changes and when points are drawn or cleared.
    PushBackground();
    for (const Bound& b : m_bound)
        PushControl(b);
    for (const BoundMenu& m : m_menus) {
        if (m.action->text() != m.item->caption) m.action->setText(m.item->caption);
        if (m.action->isVisible() != m.item->visible) m.action->setVisible(m.item->visible);
        if (m.action->isEnabled() != m.item->enabled) m.action->setEnabled(m.item->enabled);
    }
    // Timer2 idles at interval 0: a running effect always has an interval above 0.
    if (m_model.Timer2.enabled && m_model.Timer2.interval > 0) {
        if (m_timer2.interval() != m_model.Timer2.interval) m_timer2.setInterval(m_model.Timer2.interval);
        if (!m_timer2.isActive()) m_timer2.start();
    } else {
        m_timer2.stop();
    }
    if (m_model.Test_GraO.shows != m_fullSizeShows && m_model.Test_GraO.visible) {
        const bool first = m_fullSizeShows == 0;
        m_fullSizeShows = m_model.Test_GraO.shows;
        const TwipScale scale(m_client->logicalDpiX());
        m_fullSize->setWindowTitle(m_model.Test_GraO.caption);
        // The whole picture is read by what it shows.
        const QString& description = m_model.content.ViewerCanvas().description;
        m_fullSize->setAccessibleName(description.isEmpty()
                                          ? m_model.Test_GraO.caption
                                          : m_model.Test_GraO.caption + QStringLiteral(": ") + description);
        m_fullSize->setAccessibleDescription(description);
        SetColors(m_fullSize, QPalette::Window, m_model.Test_GraO.backColor, QPalette::WindowText, 0);
        const ContentPicture& area = m_model.content.ViewerCanvas();
        m_fullSize->SetPicture(&area, scale.PixelsPerTwip());
        // The window's width and height in the model allow for its border and caption; the window
        // manager adds those, so the client area is the display area, the picture's outer size.
        m_fullSize->setFixedSize(scale.Pixels(area.width), scale.Pixels(area.height));
        if (first && screen())
            m_fullSize->move(screen()->availableGeometry().center() - m_fullSize->rect().center());
        m_fullSize->show();
        m_fullSize->raise();
        m_fullSize->activateWindow(); // Escape closes it at once, also for a pupil without a mouse
    }
    if (m_model.Timer1.enabled && m_model.Timer1.interval > 0) {
        if (m_timer1.interval() != m_model.Timer1.interval) m_timer1.setInterval(m_model.Timer1.interval);
        if (!m_timer1.isActive()) m_timer1.start();
    } else {
        m_timer1.stop();
    }
    m_focusFrame->Follow();
    if (Test_Nach::PopupRequest request = m_model.pendingPopup; request.menu) {
        m_model.pendingPopup = {};
        if (QMenu* menu = MenuOf(*request.menu); menu && request.menu->enabled) {
            const TwipScale scale(m_client->logicalDpiX());
            m_popup = menu;
            menu->popup(request.atCursor ? QCursor::pos()
                                         : m_client->mapToGlobal(
                                               QPoint(scale.Pixels(request.x), scale.Pixels(request.y))));
        }
    }
}

bool MainWindowView::eventFilter(QObject* watched, QEvent* event) {
    if (m_altTapCopies.Answer(*event)) return true;
    if (event->type() == QEvent::KeyPress) {
        // Key preview: the focused control of this window gets the key after the window has seen it.
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && target == QApplication::focusWidget() && (target == this || isAncestorOf(target))) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (const int button = MoveButtonOfKey(*key)) {
                // Ctrl+Right and Ctrl+Left press the next and previous buttons, where they can be pressed.
                const CommandButton& b = m_model.cmdTest(button);
                if (b.visible && b.enabled) Event([&] { m_model.cmdTest_Click(button); });
                return true;
            }
            if (const int code = KeyCode(key->key()))
                Event([&] { m_model.Form_KeyDown(code, ShiftCode(key->modifiers())); });
        }
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress && widget && isAncestorOf(widget)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QVariant index = watched->property("izpitText");
        if (index.isValid()) {
            const TwipScale scale(m_client->logicalDpiX());
            const QPointF pos = mouse->position();
            Event([&] {
                m_model.Text_otg_MouseDown(
                    index.toInt(), ButtonCode(mouse->button()), ShiftCode(mouse->modifiers()),
                    scale.Twips(static_cast<int>(pos.x())), scale.Twips(static_cast<int>(pos.y())));
            });
            return false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

QWidget* MainWindowView::FullSizeWindow() const {
    return m_fullSize;
}

void MainWindowView::ShowMaximised() {
    // The model was laid out for this size as the window was made; a size the window manager gives it
    // instead comes as a resize.
    if (QScreen* screen = QApplication::primaryScreen()) setGeometry(screen->availableGeometry());
    showMaximized();
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    // Only "Изход" and the program's own ends close the window.
    if (m_model.Ended())
        event->accept();
    else
        event->ignore();
}

} // namespace izpit
