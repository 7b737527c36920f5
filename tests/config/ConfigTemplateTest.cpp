// The new configuration description of izpit-cfg new: the shipped regime for any test.
#include "config/ConfigTemplate.h"

#include "config/ConfigDescription.h"
#include "config/ConfigReport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace izpit {
namespace {

QByteArray FileOf(const QString& description) {
    const ConfigDescription d = ParseConfigDescription(description);
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    return BuildConfigurationFile(d.records);
}

TEST(ConfigTemplate, IsTheShippedRegimeForTheTest) {
    QFile shipped(QStringLiteral(IZPIT_SOURCE_DIR "/config/QV_TAKE3.txt"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString description = NewConfigDescription(QStringLiteral("qv_take3"));
    // The shipped test has 22 questions; a new description makes every question of any test mandatory.
    ASSERT_TRUE(description.contains(u"setting.32 = 40 "));
    description.replace(u"setting.32 = 40 "_qs, u"setting.32 = 22 "_qs);
    EXPECT_EQ(FileOf(description), FileOf(QString::fromUtf8(shipped.readAll())));
}

TEST(ConfigTemplate, NamesTheTestAndItsFiles) {
    const QString description = NewConfigDescription(QStringLiteral("MOY_TEST"));
    EXPECT_TRUE(description.contains(u"\nid = MOY_TEST\n"));
#ifdef Q_OS_WIN
    EXPECT_TRUE(description.contains(u"в папката \\TEST\\ на устройството"));
    EXPECT_TRUE(description.contains(u"\\TEST\\MOY_TEST01.CSV"));
#else
    // The folder and the results as the teacher's own system names them.
    EXPECT_TRUE(description.contains(u"в папката /TEST/ на устройството")) << description.toStdString();
    EXPECT_TRUE(description.contains(u"резултатите са в /TEST/MOY_TEST01.CSV"));
    EXPECT_FALSE(description.contains(u'\\'));
#endif
    EXPECT_TRUE(ConfigReport(FileOf(description), QStringLiteral("MOY_TEST")).contains(u"MOY_TEST"));
}

} // namespace
} // namespace izpit
