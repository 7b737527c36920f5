// The main of the unit test binaries: a fixed locale and time zone, then GoogleTest.
#include <QCoreApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
#ifndef Q_OS_WIN // Windows' C runtime reads no zone names: there the emulator sets the zone
    qputenv("TZ", "Europe/Sofia");
#endif
    QLocale::setDefault(QLocale::c());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
