// The desktop's file dialogs and viewer.
#include "teacher/widgets/PageDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>

namespace izpit {

// Fills each function of PageDialogs with the matching static call of QFileDialog or
// QDesktopServices, so pages depend only on the struct. The file dialogs block until the teacher
// answers.
PageDialogs DesktopDialogs() {
    PageDialogs d;
    d.chooseFolder = [](QWidget* parent, const QString& title, const QString& start) {
        return QFileDialog::getExistingDirectory(parent, title, start);
    };
    d.chooseSaveFile = [](QWidget* parent, const QString& title, const QString& start,
                          const QString& filter) {
        return QFileDialog::getSaveFileName(parent, title, start, filter);
    };
    d.chooseOpenFile = [](QWidget* parent, const QString& title, const QString& start,
                          const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, start, filter);
    };
    // The result tells whether the desktop accepted the request, not whether the viewer managed to
    // show the file.
    d.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return d;
}

} // namespace izpit
