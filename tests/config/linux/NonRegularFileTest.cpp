// Start-up refuses a named pipe or a device in the place of one of the run's files, at once.
#include "config/RunGuards.h"
#include "support/Builders.h"
#include "support/CaseName.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

struct PlantedCase {
    const char* name;
    const char* file; // in TEST
    bool pipe;        // a named pipe, or else a link to a character device
    const char* configuration;
};

class NonRegularFile : public ::testing::TestWithParam<PlantedCase> {};

TEST_P(NonRegularFile, RefusesTheStartNamingTheFile) {
    Harness h;
    h.WriteConfig(ValidConfig(QString::fromLatin1(GetParam().configuration)));
    const QString file = QString::fromLatin1(GetParam().file);
    const QByteArray path = QFile::encodeName(h.platform.TestPath(file));
    if (file.endsWith(u".CFG")) QFile::remove(QFile::decodeName(path));
    if (GetParam().pipe)
        ASSERT_EQ(::mkfifo(path.constData(), 0666), 0);
    else
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), QFile::decodeName(path)));

    std::future<void> start = std::async(std::launch::async, [&] { h.W().Form_Load(); });
    if (start.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Let a start that waits on the pipe go on, so that the failure is reported, not a hang.
        const int a = ::open(path.constData(), O_RDONLY | O_NONBLOCK);
        const int b = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        start.wait();
        ::close(a);
        ::close(b);
        FAIL() << "the start waited on " << GetParam().file;
    }
    ASSERT_TRUE(h.W().Ended());
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    const QString text = h.platform.messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("На мястото на файла %1 има нещо, което не е обикновен файл")
                                    .arg(h.platform.files.NativePath(QStringLiteral("\\TEST\\") + file))))
        << text.toStdString();
    EXPECT_EQ(h.platform.messages.shown[0].flags, 16);
    EXPECT_FALSE(h.platform.files.MarkerOpen());
    if (!file.endsWith(u".0AS")) {
        EXPECT_FALSE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS")));
    }
}

INSTANTIATE_TEST_SUITE_P(PlantedInTest, NonRegularFile,
                         ::testing::Values(PlantedCase{"PipeAsConfiguration", "QV_TAKE3.CFG", true, ""},
                                           PlantedCase{"PipeAsMarker", "QV_TAKE3.0AS", true, ""},
                                           PlantedCase{"DeviceAsMarker", "QV_TAKE3.0AS", false, ""},
                                           PlantedCase{"PipeAsResults", "QV_TAKE300.CSV", true,
                                                       "setting.37 = 1\n"}),
                         test::CaseName);

} // namespace
} // namespace izpit
