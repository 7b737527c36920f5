// What a pupil without a mouse or with a screen reader needs of the window: names and descriptions
// for every control, the design's reading order for the Tab key, and a focus frame that can be seen.
#pragma once

#include "model/Controls.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

namespace izpit {

class Test_Nach;

struct AccessibleText {
    QString name;
    QString description;
};

// A control's name for assistive technology: its caption where it has one that says what it is,
// otherwise what the control is ("Въпрос", "Отговор 2", "Избор на отговор 2"); its description is its
// tooltip, and for a marker also the text of its answer. Labels that show a value carry it in their
// name, so that each change is announced.
AccessibleText AccessibleTextOf(const Test_Nach& w, const Control& c);

// Gives the widget the control's name and description; unchanged ones are left alone, so that only
// real changes reach the screen reader.
void ShowAccessibleText(QWidget* widget, const AccessibleText& text);

// The object names of the controls in the design's reading order: row by row from the top, each row
// from the left; an answer's marker before its text.
std::vector<QString> ReadingOrder();

// Sets up the widgets for the keyboard: Tab leaves the text boxes, the picture viewer and its scroll
// bars take the focus, command buttons answer Enter as well as Space; then chains them in reading order.
void PrepareForKeyboard(const std::vector<QWidget*>& inReadingOrder);

// Interfaces of our own for assistive technology: the drawn controls (bars, the picture viewer) are
// graphics, the combo boxes are read by their names, option buttons as option buttons also where the
// program keeps their group, and read-only one-line fields are not editable.
void InstallAccessibleRoles();

// With a screen reader listening, the toolkit holds every key until the reader has seen it and then
// delivers a copy, and the copy of an Alt press asks the menu bar again whether it is an Alt tap. When
// the reader answers after the Alt was already let go, that second question re-arms the bar, and the
// copy of the release closes the bar the real release had just opened: Alt opens nothing that can be
// heard. The window passes each event it sees through this; the repeated question is answered here,
// as a key the window takes for itself, and goes no further.
class AltTapCopies {
  public:
    // True for the repeated question, which is then accepted and must not be delivered on.
    bool Answer(QEvent& event);

  private:
    std::optional<quint64> m_asked; // the time of a tap the keyboard asked about, whose copy has not come
};

// Reads a text out wherever the focus is: an object of the notification role that is shown with the
// text as its name. It paints nothing and takes neither focus nor mouse.
class Announcer : public QWidget {
  public:
    explicit Announcer(QWidget* parent);
    void Say(const QString& text);
};

// A frame drawn around whichever control has the focus, outside its edge, in the given colour; it never
// takes a mouse press. Lives in the client area above the controls.
class FocusFrame : public QWidget {
  public:
    FocusFrame(QWidget* client, std::function<QWidget*(QWidget*)> controlOf, std::function<QColor()> colour);
    // Moves the frame to the focused control (after controls moved or were hidden).
    void Follow();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    std::function<QWidget*(QWidget*)> m_controlOf;
    std::function<QColor()> m_colour;
    QPointer<QWidget> m_target;
    QColor m_painted; // the colour last drawn
};

} // namespace izpit
