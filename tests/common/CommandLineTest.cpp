// The command-line conventions the commands share: which arguments ask for help or the version, and
// the texts of --version and of a usage fault.
#include "common/CommandLine.h"
#include "common/Version.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace izpit {
namespace {

// Checks the functions of common/CommandLine.h on plain argument lists and texts, without starting
// a program. FindStandardRequest and MissingDisplay run over tables of rows, where a row gives the
// input and the expected answer and its name becomes the name of the test. VersionText and
// UsageFaultText are checked as text, since users and scripts see their exact lines. The
// environment reaches MissingDisplay through a function the test supplies, so the display of the
// machine running the tests has no influence.
struct RequestCase {
    const char* name;
    std::vector<const char*> arguments;
    StandardRequest request;
};

class StandardRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(StandardRequestTest, OnlyALoneOptionIsAStandardRequest) {
    QStringList arguments;
    for (const char* a : GetParam().arguments)
        arguments << QString::fromUtf8(a);
    EXPECT_EQ(FindStandardRequest(arguments), GetParam().request);
}

// The arguments come without the program's name, so {"--help"} is a list of one. A second argument
// on either side makes the answer None, which leaves the list to the command's own parsing; short
// and cut-off forms are not recognised either.
INSTANTIATE_TEST_SUITE_P(
    Arguments, StandardRequestTest,
    ::testing::Values(RequestCase{"none", {}, StandardRequest::None},
                      RequestCase{"help", {"--help"}, StandardRequest::Help},
                      RequestCase{"version", {"--version"}, StandardRequest::Version},
                      RequestCase{"help_with_more", {"--help", "show"}, StandardRequest::None},
                      RequestCase{"help_after_a_command", {"show", "--help"}, StandardRequest::None},
                      RequestCase{"short_form_is_not_known", {"-h"}, StandardRequest::None},
                      RequestCase{"abbreviation_is_not_known", {"--vers"}, StandardRequest::None},
                      RequestCase{"command", {"write"}, StandardRequest::None}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(VersionText, FirstLineNamesCommandPackageAndVersionThenCopyrightThenDetailsAfterABlank) {
    const QStringList lines =
        VersionText(QStringLiteral("izpit-cfg"), {QStringLiteral("Test X: y")}).split(u'\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("izpit-cfg (Izpit) ") + QString::fromLatin1(kReleaseVersion));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Copyright (C) ")));
    EXPECT_EQ(lines[lines.size() - 3], QString());
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("Test X: y"));
    EXPECT_TRUE(lines.last().isEmpty()) << "the text ends with a line end";
}

TEST(VersionText, WithoutDetailsNoBlankLine) {
    const QStringList lines = VersionText(QStringLiteral("izpit")).split(u'\n');
    ASSERT_GE(lines.size(), 2);
    // The last piece is left out because the closing line end makes it empty. QString() compares
    // equal to any empty string, so a blank line elsewhere would be found.
    EXPECT_FALSE(lines.mid(0, lines.size() - 1).contains(QString()));
}

TEST(UsageFaultText, NamesTheCommandTheFaultAndTheHelpOption) {
    EXPECT_EQ(UsageFaultText(QStringLiteral("izpit"), QStringLiteral("непознат аргумент -x")),
              QStringLiteral("izpit: непознат аргумент -x\nВижте „izpit --help“ за повече сведения.\n"));
}

// Which start finds no display: the environment's variables and the arguments that choose a platform.
struct DisplayCase {
    const char* name;
    std::map<std::string, QByteArray> environment;
    std::vector<const char*> arguments;
    // Expected on systems other than Windows; there the test does not look at it.
    bool missing;
};

class MissingDisplayTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(MissingDisplayTest, NoDisplayOnlyWithoutAnyScreenOrChosenPlatform) {
    QStringList arguments;
    for (const char* a : GetParam().arguments)
        arguments << QString::fromUtf8(a);
    const auto& environment = GetParam().environment;
    // Stands in for reading the environment. A variable the row does not name gives an empty
    // QByteArray, as qgetenv does for one that is not set.
    const std::optional<QString> missing = MissingDisplay(arguments, [&environment](const char* name) {
        const auto found = environment.find(name);
        return found == environment.end() ? QByteArray() : found->second;
    });
#ifdef Q_OS_WIN
    EXPECT_FALSE(missing.has_value()) << "Windows always has its screen";
#else
    EXPECT_EQ(missing.has_value(), GetParam().missing);
    // The value exists only when the display is missing, so the text is read under this condition;
    // an unexpected result has already failed above.
    if (missing) {
        EXPECT_EQ(*missing, QStringLiteral("DISPLAY не е зададен"));
    }
#endif
}

// An empty DISPLAY counts as none. A Wayland display, or a platform chosen by variable or by
// option with one dash or two, is enough without DISPLAY. The last row has the word offscreen
// without the option before it, which chooses nothing.
INSTANTIATE_TEST_SUITE_P(
    Environments, MissingDisplayTest,
    ::testing::Values(DisplayCase{"empty_environment", {}, {}, true},
                      DisplayCase{"empty_display", {{"DISPLAY", ""}}, {"test.izpit"}, true},
                      DisplayCase{"x_display", {{"DISPLAY", ":0"}}, {}, false},
                      DisplayCase{"wayland_display", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, false},
                      DisplayCase{"platform_variable", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, false},
                      DisplayCase{"platform_argument", {}, {"-platform", "offscreen"}, false},
                      DisplayCase{"platform_argument_two_dashes", {}, {"--platform", "offscreen"}, false},
                      DisplayCase{"platform_as_a_value_only", {}, {"offscreen"}, true}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace izpit
