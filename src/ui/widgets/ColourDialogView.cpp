// The real colour and font dialog.
#include "ui/widgets/ColourDialogView.h"

#include "model/Test_Nach.h"
#include "ui/ColourDialog.h"
#include "ui/widgets/ControlWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

namespace izpit {
namespace {

// Builds the dialog's widgets from the model's controls and keeps the two in step. A user action
// goes through Act, which runs the model's handler inside Dispatch and then either closes the
// dialog or copies the model's state back into the widgets with Refresh. While Refresh runs,
// m_refreshing keeps the sliders and lists from reporting its own changes as user input. The host
// runs the dialog modally and afterwards returns the focus to the main window's last focused
// widget.
void Place(QWidget* w, const Control& c, const TwipScale& s) {
    w->setObjectName(c.ObjectName());
    w->setGeometry(s.Pixels(c.left), s.Pixels(c.top), s.Pixels(c.width), s.Pixels(c.height));
    w->setToolTip(c.tooltip);
}

// A control's name and description for a screen reader: what it sets, and its tooltip.
void Name(QWidget* w, const QString& name) {
    w->setAccessibleName(name);
    // The description comes from the widget's tooltip, so Place, which sets it, must run before
    // Name. A blank tooltip repeats the name.
    w->setAccessibleDescription(w->toolTip().trimmed().isEmpty() ? name : w->toolTip().trimmed());
}

// Changes one role in a copy of the widget's palette, so colours set earlier for other roles stay.
void Colour(QWidget* w, QPalette::ColorRole role, Color c) {
    QPalette p = w->palette();
    p.setColor(role, ToQColor(c));
    w->setPalette(p);
}

} // namespace

// Widgets are appended in the order of the model's indices, because Refresh pairs them by
// position. Refresh comes last since it touches all of them.
ColourDialogView::ColourDialogView(Test_Nach& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_model(model) {
    Cwiat& d = m_model.cwiat;
    setObjectName(QStringLiteral("Cwiat"));
    setWindowTitle(d.caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menus = new QMenuBar(this);
    layout->addWidget(m_menus);
    m_area = new QWidget(this);
    m_area->setAutoFillBackground(true);
    layout->addWidget(m_area);
    // The model measures in twips; this scale turns them into pixels for the dialog's own DPI.
    const TwipScale s(logicalDpiX());
    m_area->setFixedSize(s.Pixels(d.clientWidth), s.Pixels(d.clientHeight));

    QAction* save = m_menus->addAction(d.mnu_zapis.caption);
    save->setObjectName(d.mnu_zapis.name);
    connect(save, &QAction::triggered, this, [this] { Act([this] { Cwiat_Save(m_model); }); });
    QAction* cancel = m_menus->addAction(d.mnu_Otkaz.caption);
    cancel->setObjectName(d.mnu_Otkaz.name);
    connect(cancel, &QAction::triggered, this, [this] { Act([this] { Cwiat_Cancel(m_model); }); });

    auto* preview = new QFrame(m_area);
    // A picture box's border: the preview stays in sight when its colour is the dialog's.
    if (d.picColor.border) {
        preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        preview->setLineWidth(2);
    }
    m_preview = preview;
    Place(m_preview, d.picColor, s);
    Name(m_preview, d.picColor.tooltip);
    for (auto& l : d.Label_Cv) {
        auto* label = new QLabel(m_area);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(ToQFont(l.font));
        Place(label, l, s);
        m_labels.push_back(label);
    }
    for (int i = 0; i <= 2; ++i) {
        auto* slider = new QSlider(Qt::Horizontal, m_area);
        slider->setRange(d.Slider1(i).min, d.Slider1(i).max);
        Place(slider, d.Slider1(i), s);
        static const char* const components[] = {"Червена съставка", "Зелена съставка", "Синя съставка"};
        Name(slider, QString::fromUtf8(components[i]));
        connect(slider, &QSlider::valueChanged, this, [this, i](int value) {
            // setValue in Refresh emits this signal too; without the check it would run the
            // model's handler again.
            if (m_refreshing) return;
            Act([this, i, value] {
                // The model gets the new position before its handler runs, and both happen inside
                // one Dispatch.
                m_model.cwiat.Slider1(i).value = value;
                Cwiat_SliderScroll(m_model, i);
            });
        });
        m_sliders.push_back(slider);
        auto* value = new QLabel(m_area);
        value->setAlignment(Qt::AlignCenter);
        value->setFont(ToQFont(d.Label_ST(i).font));
        Place(value, d.Label_ST(i), s);
        m_values.push_back(value);
    }
    for (int k = 0; k <= 3; ++k) {
        auto* option = new QRadioButton(m_area);
        // Otherwise Qt would uncheck the sibling buttons by itself; here the model decides which
        // are checked, and Refresh shows it.
        option->setAutoExclusive(false);
        Place(option, d.Option1(k), s);
        // Options 0 to 3 take their names from labels 5 to 8.
        Name(option, d.Label_Cv(5 + k).caption); // the caption beside it says what it sets
        // No m_refreshing check is needed: clicked is not emitted by the setChecked calls in
        // Refresh.
        connect(option, &QRadioButton::clicked, this,
                [this, k] { Act([this, k] { Cwiat_OptionClick(m_model, k); }); });
        m_options.push_back(option);
    }
    m_sample = new QLineEdit(m_area);
    m_sample->setReadOnly(true);
    m_sample->setAlignment(Qt::AlignCenter);
    Place(m_sample, d.Text_Cv, s);
    Name(m_sample, QStringLiteral("Образец на шрифта и цветовете"));
    m_fonts = new QListWidget(m_area);
    Place(m_fonts, d.List_font(0), s);
    Name(m_fonts, QStringLiteral("Шрифт"));
    connect(m_fonts, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refilling the list in Refresh also moves the current row, down to -1 on clear, so those
        // changes are ignored.
        if (!m_refreshing) Act([this, row] { Cwiat_FontListClick(m_model, row); });
    });
    m_sizes = new QListWidget(m_area);
    Place(m_sizes, d.List_font(1), s);
    Name(m_sizes, d.Label_Cv(4).caption);
    connect(m_sizes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_refreshing) Act([this, row] { Cwiat_SizeListClick(m_model, row); });
    });
    adjustSize();
    // The size is frozen only after adjustSize has added the menu bar's height to the fixed area.
    setFixedSize(size());
    Refresh();
}

// Whether the dialog closes depends on the model's open flag after the action, not on which action
// ran. The dialog result is therefore accepted even when a cancel closed it, and tells nothing
// about saving.
void ColourDialogView::Act(const std::function<void()>& action) {
    m_model.Dispatch(action); // the dialog's events enter like every other event
    if (!m_model.cwiat.open) {
        accept();
        return;
    }
    Refresh();
}

// Copies the whole state, since one action can change several controls.
void ColourDialogView::Refresh() {
    m_refreshing = true;
    const Cwiat& d = m_model.cwiat;
    SetBackColour(m_area, d.backColor);
    SetBackColour(m_preview, d.picColor.backColor);
    const auto showLabel = [](QLabel* w, const Label& l) {
        w->setText(l.caption);
        SetBackColour(w, l.backColor, l.transparent);
        Colour(w, QPalette::WindowText, l.foreColor);
    };
    for (int i = 0; i <= 8; ++i)
        showLabel(m_labels[i], d.Label_Cv(i));
    for (int i = 0; i <= 2; ++i) {
        m_sliders[i]->setValue(d.Slider1(i).value);
        showLabel(m_values[i], d.Label_ST(i));
    }
    for (int k = 0; k <= 3; ++k) {
        m_options[k]->setChecked(d.Option1(k).value);
        SetBackColour(m_options[k], d.Option1(k).backColor);
    }
    m_sample->setText(d.Text_Cv.text);
    m_sample->setFont(ToQFont(d.Text_Cv.font));
    Colour(m_sample, QPalette::Base, d.Text_Cv.backColor);
    Colour(m_sample, QPalette::Text, d.Text_Cv.foreColor);
    for (auto [list, model] : {std::pair{m_fonts, &d.List_font(0)}, std::pair{m_sizes, &d.List_font(1)}}) {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        // Rows are rebuilt only when they differ, because clearing drops the current row and the
        // scroll position while the user is picking from the list.
        if (rows != model->rows) {
            list->clear();
            list->addItems(model->rows);
        }
        // Runs after the refill, which leaves no current row; a listIndex of -1 selects nothing.
        if (list->currentRow() != model->listIndex) list->setCurrentRow(model->listIndex);
    }
    m_refreshing = false;
}

void ColourDialogView::closeEvent(QCloseEvent* event) {
    // Calls Dispatch directly instead of Act, since the base class is already closing the dialog
    // and no accept or refresh is wanted.
    m_model.Dispatch([this] { Cwiat_Cancel(m_model); }); // the close box writes nothing
    QDialog::closeEvent(event);
}

void WidgetDialogHost::SetParent(QWidget* parent) {
    m_parent = parent;
    // The parent is the connection's context, so the link ends with it; the lambda also uses this
    // host, which must live as long. The dialog's widgets are not recorded, because isAncestorOf
    // stops at a window's edge, nor is the menu bar, so the control used before the menu is
    // remembered.
    QObject::connect(qApp, &QApplication::focusChanged, parent, [this](QWidget*, QWidget* now) {
        if (now && m_parent->isAncestorOf(now) && !qobject_cast<QMenuBar*>(now)) m_lastFocus = now;
    });
}

void WidgetDialogHost::RunColourDialog(Test_Nach& w) {
    // Copied before the dialog opens, as focus changes can overwrite m_lastFocus; the QPointer
    // turns null if the widget is deleted meanwhile.
    const QPointer<QWidget> focus = m_lastFocus;
    {
        ColourDialogView dialog(w, m_parent);
        // Centred on the screen area left free by the system's bars: with a centre of (959, 539),
        // a 400 by 300 dialog, whose own centre is (199, 149), goes to (760, 390).
        if (QScreen* screen = dialog.screen())
            dialog.move(screen->availableGeometry().center() - dialog.rect().center());
        dialog.exec();
    }
    // The block above has destroyed the dialog by now, and a widget that was hidden or disabled
    // meanwhile is passed over.
    if (focus && focus->isVisible() && focus->isEnabled()) focus->setFocus(Qt::OtherFocusReason);
}

} // namespace izpit
