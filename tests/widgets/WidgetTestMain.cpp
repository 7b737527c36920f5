// The main of the widget tests: the offscreen platform unless another is set, then GoogleTest.
#include "support/TestFonts.h"
#include "ui/widgets/Translation.h"
#include "ui/widgets/WindowStyle.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Test discovery runs this binary outside ctest's environment, so the platform is chosen here.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifndef Q_OS_WIN // Windows' C runtime reads no zone names: there the emulator sets the zone
    qputenv("TZ", "Europe/Sofia");
#endif
    QLocale::setDefault(QLocale::c());
    izpit::test::ChooseFontFolder();
    QApplication app(argc, argv);
    izpit::test::SubstituteDesignFonts();
    izpit::UseWindowStyle(); // as the program does
    izpit::InstallToolkitTranslation(app); // as the program does; a test checks that it took
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
