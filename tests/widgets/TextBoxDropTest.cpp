// A text dropped on a multi-line box is inserted where it falls, also one too long for the box's lines: a
// drop inserts inside the toolkit's edit block, where the lines of the box are not laid out again yet.
#include "support/CaseName.h"
#include "widgets/PlainTextBox.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace izpit {
namespace {

struct DropCase {
    const char* name;
    int length;   // characters of the dropped text, one word without a space
    bool italic;  // the box's font
    int scrolled; // the box's vertical scroll before the drop
};

class TextBoxDrop : public ::testing::TestWithParam<DropCase> {};

// A help text in the box: a heading and paragraphs of words, each longer than a line of the box.
QString Lines() {
    QString text;
    for (int length : {22, 106, 144, 131, 73, 127}) {
        for (int i = 0; i < length; ++i)
            text += i % 7 == 6 ? QChar(u' ') : QChar(u'a' + (i * 5 + length) % 26);
        text += u'\n';
    }
    return text;
}

TEST_P(TextBoxDrop, TheTextIsInsertedWhereItFalls) {
    const DropCase& c = GetParam();
    QWidget window;
    window.resize(400, 300);
    PlainTextBox box(&window);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont font(QStringLiteral("Times New Roman"), 12);
    font.setItalic(c.italic);
    box.setFont(font);
    box.setPlainText(Lines());
    box.setGeometry(10, 10, 271, 87);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    box.verticalScrollBar()->setValue(c.scrolled);

    QString dropped;
    for (int i = 0; i < c.length; ++i)
        dropped += QChar(u'а' + (i * 7) % 32);
    QMimeData data;
    data.setText(dropped);
    const QPoint at(26, 15);
    const int position = box.cursorForPosition(at).position();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box.viewport(), &enter);
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box.viewport(), &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box.viewport(), &drop);
    QApplication::processEvents();

    EXPECT_EQ(box.toPlainText(), Lines().insert(position, dropped));
    EXPECT_EQ(box.textCursor().position(), position + c.length);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBoxDrop,
                         ::testing::Values(DropCase{"short_word", 12, false, 0},
                                           DropCase{"word_longer_than_the_lines", 6400, true, 8},
                                           DropCase{"word_longer_than_the_lines_at_the_top", 6400, false, 0}),
                         test::CaseName);

} // namespace
} // namespace izpit
