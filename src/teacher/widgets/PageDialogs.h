// The desktop's file dialogs and viewer as the teacher's pages reach them: one set of functions a
// test replaces with its own answers.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace izpit {

struct PageDialogs {
    // Each returns the chosen path, or an empty text when the teacher cancels.
    std::function<QString(QWidget* parent, const QString& title, const QString& start)> chooseFolder;
    std::function<QString(QWidget* parent, const QString& title, const QString& start, const QString& filter)>
        chooseSaveFile;
    std::function<QString(QWidget* parent, const QString& title, const QString& start, const QString& filter)>
        chooseOpenFile;
    // Opens a file in the desktop's viewer for it; false when there is none.
    std::function<bool(const QUrl& url)> openUrl;
};

// The desktop's own dialogs and viewer.
PageDialogs DesktopDialogs();

} // namespace izpit
