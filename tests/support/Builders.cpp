// Builders for the tests.
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit::test {

const ContentLoad& ShippedContentLoad() {
    static const ContentLoad load = LoadContent(QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    return load;
}

ContentBundle ShippedContent() { return ShippedContentLoad().bundle; }

QByteArray ConfigFile(const QString& description) {
    const ConfigDescription d = ParseConfigDescription(description);
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    return BuildConfigurationFile(d.records);
}

QByteArray ValidConfig(const QString& extraLines) {
    return ConfigFile(QStringLiteral("id = QV_TAKE3\nversion = 1.36\n") + extraLines);
}

Harness::Harness(DriveType type) : Harness(ShippedContent(), type) {}

Harness::Harness(ContentBundle bundle, DriveType type) : content(std::move(bundle)), platform(type) {
    window = std::make_unique<Test_Nach>(content, platform.services);
}

void Harness::Load(const QByteArray& config) {
    WriteConfig(config);
    window->Form_Load();
}

QStringList Harness::ShownTexts() const {
    QStringList texts;
    for (const ShownBox& box : platform.messages.shown) texts << box.text;
    return texts;
}

} // namespace izpit::test
