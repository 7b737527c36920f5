// Builders for the tests: the shipped content, configuration files and a loaded main window.
#pragma once

#include "config/ConfigDescription.h"
#include "content/ContentLoader.h"
#include "content/Payload.h"
#include "events/WindowEvents.h"
#include "support/Fakes.h"
#include "testsource/SourceContent.h"

#include <memory>

namespace izpit::test {

// The shipped content, loaded once from the source tree and copied for each test.
const ContentLoad& ShippedContentLoad();
ContentBundle ShippedContent();

// The example test as izpit-pack packs it: the source, its SVG pictures and the PNG drawn from each
// (`svg` draws them; it needs a GUI application). Fails the test on a fault.
std::vector<PayloadEntry> PackedExample(const SvgRenderer& svg);

// A configuration file from description lines; fails the test on a description error.
QByteArray ConfigFile(const QString& description);
// A configuration file that the shipped test accepts, with the given extra lines.
QByteArray ValidConfig(const QString& extraLines = QString());

// A main window over fake services and the shipped content (or a given one).
struct Harness {
    explicit Harness(DriveType type = DriveType::Fixed);
    explicit Harness(ContentBundle bundle, DriveType type = DriveType::Fixed,
                     const QString& parent = QString());

    void WriteConfig(const QByteArray& bytes) {
        platform.WriteTestFile(QStringLiteral("QV_TAKE3.CFG"), bytes);
    }
    // Writes the configuration and runs start-up.
    void Load(const QByteArray& config);
    WindowEvents& W() { return *window; }
    // Fills the registration fields and presses "Въведи".
    void Register(const QString& name = QStringLiteral("Иван Петров Иванов"),
                  const QString& number = QStringLiteral(" 7"), const QString& form = QStringLiteral("10б"));
    // Chooses the answer at display position d of the question on display, as a pupil's click does.
    void Choose(int d);
    // Chooses the correct answer(s) of the question on display, or a wrong one.
    void AnswerCorrectly();
    void AnswerWrongly();
    // The known short run after registration: question 1 answered correctly, on to question 2,
    // answered wrongly, then "Изход" confirmed.
    void AnswerTwoAndExit();
    // The bytes of a file in the folder TEST.
    QByteArray ResultsBytes(const QString& name) const;
    // Codes are the first line of messages 1, 54, 58; the others are recognised by their text.
    QStringList ShownTexts() const;

    // A new window over the services with one replaced; the replacement must outlive the harness.
    template <typename Service> void Replace(Service& service) {
        replaced = std::make_unique<Services>(platform.With(service));
        window = std::make_unique<WindowEvents>(content, *replaced);
    }

    ContentBundle content;
    FakePlatform platform;
    std::unique_ptr<Services> replaced;
    std::unique_ptr<WindowEvents> window;
};

} // namespace izpit::test
