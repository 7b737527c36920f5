// A main window over fake services, shown on the offscreen platform, with its widgets found by name.
#pragma once

#include "support/Builders.h"
#include "ui/widgets/ControlWidgets.h"
#include "ui/widgets/MainWindowView.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace izpit::test {

class ViewTest : public ::testing::Test {
  protected:
    void Start(const QString& extra = QString(), QSize size = QSize(1280, 1024)) {
        h.Load(ValidConfig(extra));
        ASSERT_FALSE(h.W().Ended());
        view = std::make_unique<MainWindowView>(h.W());
        // The window is the display, as in the program: what the model shows mid-operation is painted.
        h.platform.display.onShow = [this] {
            if (view) view->ShowNow();
        };
        view->resize(size);
        view->show();
        QApplication::setActiveWindow(view.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QApplication::processEvents();
    }
    template <typename T = QWidget> T* W(const char* name) const {
        T* widget = qobject_cast<T*>(view->WidgetOf(QString::fromLatin1(name)));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Alt, then Right until the menu bar's current item is `caption`, as a pupil reaches it by keys.
    void MenuBarAt(const QString& caption) const {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt);
        QMenuBar* bar = view->Menus();
        for (int i = 0; i < 4 && bar->activeAction() && bar->activeAction()->text() != caption; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : bar, Qt::Key_Right);
        ASSERT_EQ(bar->activeAction() ? bar->activeAction()->text() : QString(), caption);
    }
    TwipScale Scale() const { return TwipScale(view->Client()->logicalDpiX()); }
    QRect Expected(const Control& c) const { return Scale().Place(c.left, c.top, c.width, c.height); }

    Harness h;
    std::unique_ptr<MainWindowView> view;
};

} // namespace izpit::test
