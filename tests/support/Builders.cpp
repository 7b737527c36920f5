// Builders for the tests.
#include "support/Builders.h"

#include "testsource/ExampleSource.h"
#include "testsource/SourcePackage.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace izpit::test {

// The static is filled on the first call and lives until the program ends, so the returned
// reference stays valid for every test.
const ContentLoad& ShippedContentLoad() {
    static const ContentLoad load = LoadContent(QStringLiteral(IZPIT_TEST_CONTENT_DIR));
    return load;
}

ContentBundle ShippedContent() {
    return ShippedContentLoad().bundle;
}

// The first example file is the test source; the lookup finds the pictures by name among the same
// files. The source is compiled with them, and the result is packed together with the source text.
std::vector<PayloadEntry> PackedExample(const SvgRenderer& svg) {
    const std::vector<PayloadEntry> files = ExampleTestFiles();
    // Holds files by reference, so it may be used only while this function runs. It returns the
    // bytes, or the error text when no file has that name.
    const PictureLookup pictures = [&files](const QString& name) -> std::variant<QByteArray, QString> {
        for (const PayloadEntry& f : files)
            if (f.name == name) return f.data;
        return MissingPictureText(name);
    };
#ifdef IZPIT_TESTS_WITHOUT_SVG
    // This build draws no SVG: a picture of the SVG's own width and height, in colour stripes, stands
    // in for each drawn one.
    const SvgRenderer drawn =
        svg ? svg : [](const QByteArray& bytes, const QString&) -> std::variant<QImage, QString> {
        // Matches only when width comes before height within the opening svg tag, both as whole
        // numbers. Anything else gets the 320 by 240 size below.
        const QRegularExpression side(
            QStringLiteral("<svg[^>]*\\bwidth=\"(\\d+)\"[^>]*\\bheight=\"(\\d+)\""));
        const QRegularExpressionMatch m = side.match(QString::fromUtf8(bytes));
        QImage image(m.hasMatch() ? m.captured(1).toInt() : 320, m.hasMatch() ? m.captured(2).toInt() : 240,
                     QImage::Format_RGB32);
        // Each row has one colour that depends on its number: row 1 is (7, 13, 29). The cast fits
        // because Format_RGB32 stores one 32-bit QRgb per pixel.
        for (int y = 0; y < image.height(); ++y)
            std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width(),
                        qRgb(y * 7 % 256, y * 13 % 256, y * 29 % 256));
        return image;
    };
    const SourceBuild build = CompileTestSource(files[0].data, files[0].name, pictures, drawn);
#else
    const SourceBuild build = CompileTestSource(files[0].data, files[0].name, pictures, svg);
#endif
    // A fault marks the test as failed but does not stop it, because ASSERT cannot be used in a
    // function that returns a value. The entries are still returned.
    EXPECT_TRUE(build.faults.empty()) << (build.faults.empty() ? "" : build.faults[0].Text().toStdString());
    return PayloadEntries(files[0].name, files[0].data, build);
}

QByteArray ConfigFile(const QString& description) {
    const ConfigDescription d = ParseConfigDescription(description);
    EXPECT_TRUE(d.errors.isEmpty()) << d.errors.join(u'\n').toStdString();
    return BuildConfigurationFile(d.records);
}

// The extra lines follow the identifier and version, so each must be a complete description line.
QByteArray ValidConfig(const QString& extraLines) {
    return ConfigFile(QStringLiteral("id = QV_TAKE3\nversion = 1.36\n") + extraLines);
}

Harness::Harness(DriveType type) : Harness(ShippedContent(), type) {}

Harness::Harness(ContentBundle bundle, DriveType type, const QString& parent)
    : content(std::move(bundle)), platform(type, parent) {
    // The window is built over the content and the platform. It is declared after both, so it is
    // also destroyed before them.
    window = std::make_unique<WindowEvents>(content, platform.services);
}

void Harness::Load(const QByteArray& config) {
    // The file must be in place before Form_Load, which runs start-up with it.
    WriteConfig(config);
    window->Form_Load();
}

void Harness::Register(const QString& name, const QString& number, const QString& form) {
    window->Text_Dru(0).text = name;
    window->klas(0).text = number;
    window->klas(1).text = form;
    window->cmdTest_Click(0);
}

void Harness::Choose(int d) {
    WindowEvents& w = *window;
    if (w.run.SingleAnswer()) {
        // The value is set before the handler is called, so the handler finds the control already
        // changed, as after a real click.
        w.Otgowor_E(d).value = true;
        w.Otgowor_E_Click(d);
    } else {
        // A check box toggles: choosing the same position twice takes the mark away again.
        w.Otgowor_M(d).value = w.Otgowor_M(d).value ? 0 : 1;
        w.Otgowor_M_Click(d);
    }
}

void Harness::AnswerCorrectly() {
    const QString key = window->run.AnswerKey[window->run.Counter(Current)];
    // Display positions start at 1 and the key at 0, so a key beginning "0100" chooses position 2.
    // Several ones mean several clicks.
    for (int d = 1; d <= window->run.AnswerCount; ++d)
        if (key[d - 1] == u'1') Choose(d);
}

void Harness::AnswerWrongly() {
    const QString key = window->run.AnswerKey[window->run.Counter(Current)];
    for (int d = 1; d <= window->run.AnswerCount; ++d)
        if (key[d - 1] != u'1') {
            // One wrong mark is enough: a key beginning "10" gives position 2. If every shown
            // answer is right, nothing is chosen.
            Choose(d);
            return;
        }
}

void Harness::AnswerTwoAndExit() {
    AnswerCorrectly();
    window->cmdTest_Click(4);
    AnswerWrongly();
    // Replaces any replies still queued, so the exit question gets this Yes.
    platform.messages.replies = {Reply::Yes};
    window->mnuKrajtest_Click();
}

QByteArray Harness::ResultsBytes(const QString& name) const {
    QFile file(platform.TestPath(name));
    // A file that cannot be opened gives the same empty result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Harness::ShownTexts() const {
    QStringList texts;
    for (const ShownBox& box : platform.messages.shown)
        texts << box.text;
    return texts;
}

} // namespace izpit::test
