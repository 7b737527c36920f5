// The main of unit test binaries that draw (SVG pictures need fonts): an offscreen GUI application.
#include "support/TestFonts.h"

#include <QGuiApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
#ifndef Q_OS_WIN // Windows' C runtime reads no zone names: there the emulator sets the zone
    qputenv("TZ", "Europe/Sofia");
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    izpit::test::ChooseFontFolder();
    QGuiApplication app(argc, argv);
    izpit::test::SubstituteDesignFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
