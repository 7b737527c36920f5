// The real main window.
#include "ui/widgets/MainWindowView.h"

#include "ui/Test_Nach.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>

namespace izpit {
namespace {

QColor ToQColor(Color c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

} // namespace

MainWindowView::MainWindowView(Test_Nach& model) : m_model(model) {
    setObjectName(QStringLiteral("Test_Nach"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setCentralWidget(new QWidget(this));
    centralWidget()->setAutoFillBackground(true);
    BuildMenus();
    Refresh();
}

void MainWindowView::BuildMenus() {
    QMenuBar* bar = menuBar();
    for (MenuItem* item : m_model.MenuBar()) {
        if (item->items.empty()) {
            QAction* action = bar->addAction(item->caption);
            action->setObjectName(item->name);
            if (item == &m_model.mnuKrajtest)
                connect(action, &QAction::triggered, this, [this] {
                    m_model.mnuKrajtest_Click();
                    AfterEvent();
                });
            continue;
        }
        QMenu* menu = bar->addMenu(item->caption);
        menu->setObjectName(item->name);
        for (MenuItem* sub : item->items) {
            QAction* action = menu->addAction(sub->caption);
            action->setObjectName(sub->name);
        }
    }
}

void MainWindowView::AfterEvent() {
    if (m_model.Ended()) {
        QApplication::quit();
        return;
    }
    Refresh();
}

void MainWindowView::Refresh() {
    setWindowTitle(m_model.caption);
    QPalette palette = centralWidget()->palette();
    palette.setColor(QPalette::Window, ToQColor(m_model.backColor));
    centralWidget()->setPalette(palette);
    for (QAction* action : menuBar()->findChildren<QAction*>()) {
        for (MenuItem* item : m_model.MenuBar()) {
            if (action->objectName() == item->name) {
                action->setEnabled(item->enabled);
                action->setVisible(item->visible);
            }
            for (MenuItem* sub : item->items)
                if (action->objectName() == sub->name) {
                    action->setText(sub->caption);
                    action->setEnabled(sub->enabled);
                    action->setVisible(sub->visible);
                }
        }
    }
}

void MainWindowView::ShowMaximised() {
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
