// What the page „Към учениците“ hands to the stick maker: the regime written through its encoder, a
// chosen file passed as it is, and refusals before anything is copied.
#include "teacher/Distribution.h"

#include "config/ConfigurationFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

// Checks how the teacher's choices become a request for the stick maker, with no stick needed.
// DistributionRequest writes the regime to a file in the scratch folder and names that file in the
// request; a file already chosen takes its place, and then faults in the regime do not matter. A
// refusal comes back as an empty optional with its reason in the string.
TEST(DistributionRequest, WritesTheRegimeAsTheConfiguration) {
    QTemporaryDir scratch;
    Regime regime = Regime::Shipped(QStringLiteral("QV_TAKE3"));
    // Setting 34 is followed through the written file and read back by the decoder at the end.
    regime.SetValue(34, 2);
    QString refusal;
    const std::optional<StickRequest> r = DistributionRequest({.test = QStringLiteral(" izpit "),
                                                               .target = QStringLiteral("/media/stick"),
                                                               .configurationFile = {},
                                                               .includeWindows = false},
                                                              regime, scratch.path(), &refusal);
    ASSERT_TRUE(r) << refusal.toStdString();
    // The spaces typed around the name are gone.
    EXPECT_EQ(r->test, QStringLiteral("izpit"));
    EXPECT_EQ(r->target, QStringLiteral("/media/stick"));
    EXPECT_FALSE(r->includeWindows);
    EXPECT_TRUE(r->description.isEmpty());
    QFile cfg(r->configuration);
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    EXPECT_EQ(DecodeConfiguration(cfg.readAll(), QStringLiteral("QV_TAKE3")).settings.Get(34), 2);
}

TEST(DistributionRequest, RefusesWithoutATargetOrWithAFaultyRegime) {
    QTemporaryDir scratch;
    QString refusal;
    Regime regime = Regime::Shipped(QStringLiteral("QV_TAKE3"));
    // The regime is still good here, so the missing target is the only reason to refuse.
    EXPECT_FALSE(DistributionRequest({}, regime, scratch.path(), &refusal));
    EXPECT_TRUE(refusal.startsWith(u"Изберете стика"));
    regime.SetValue(41, 12);
    DistributionChoice choice;
    choice.target = QStringLiteral("/media/stick");
    EXPECT_FALSE(DistributionRequest(choice, regime, scratch.path(), &refusal));
    EXPECT_TRUE(refusal.contains(u"12 не е от 0 до 10")) << refusal.toStdString();
    // A file the teacher chose is the stick maker's to check.
    choice.configurationFile = QStringLiteral("/x/QV_TAKE3.CFG");
    const std::optional<StickRequest> r = DistributionRequest(choice, regime, scratch.path(), &refusal);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->configuration, QStringLiteral("/x/QV_TAKE3.CFG"));
}

// The box „И програмата за Windows“ ticked and no Windows program built: the stick is made and the page
// says it holds the test file alone; unticked, nothing is said.
TEST(DistributionStatus, SaysWhenTheWindowsProgramIsMissing) {
    QTemporaryDir scratch;
    const QString stick = scratch.filePath(QStringLiteral("stick"));
    const QString emptyBuild = scratch.filePath(QStringLiteral("build/test/tools/izpit-teacher"));
    ASSERT_TRUE(QDir().mkpath(stick) && QDir().mkpath(emptyBuild));
    for (const bool ticked : {true, false}) {
        QString refusal;
        std::optional<StickRequest> request = DistributionRequest(
            {.test = {}, .target = stick, .configurationFile = {}, .includeWindows = ticked},
            Regime::Shipped(QStringLiteral("QV_TAKE3")), scratch.path(), &refusal);
        ASSERT_TRUE(request) << refusal.toStdString();
        request->programFolders = {emptyBuild};
        const StickOutcome outcome = MakeStick(*request, {});
        ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
        const QString status = DistributionStatus(outcome);
        EXPECT_TRUE(status.startsWith(outcome.message)) << status.toStdString();
        EXPECT_EQ(
            status.contains(u"програмата за Windows (izpit.exe) не е намерена: на стика е само тестовият "
                            u"файл QV_TAKE3.izpit"),
            ticked)
            << status.toStdString();
    }
}

TEST(Permille, StaysWithinTheBar) {
    // A total of 0 must give 0 and not a division by zero.
    EXPECT_EQ(Permille(0, 0), 0);
    EXPECT_EQ(Permille(1, 3), 333);
    // Five billion does not fit in 32 bits, so the counts have to stay 64-bit.
    EXPECT_EQ(Permille(5'000'000'000LL, 5'000'000'000LL), 1000);
    // 7 of 5 would be 1400, held at 1000.
    EXPECT_EQ(Permille(7, 5), 1000);
}

} // namespace
} // namespace izpit
