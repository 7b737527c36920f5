// The main of the widget tests: the offscreen platform unless another is set, then GoogleTest.
#include "ui/widgets/Translation.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Test discovery runs this binary outside ctest's environment, so the platform is chosen here.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("TZ", "Europe/Sofia", 1);
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    izpit::InstallToolkitTranslation(app); // as the program does; a test checks that it took
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
