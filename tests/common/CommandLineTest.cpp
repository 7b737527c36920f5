// The command-line conventions the commands share: which arguments ask for help or the version, and
// the texts of --version and of a usage fault.
#include "common/CommandLine.h"
#include "common/Version.h"

#include <gtest/gtest.h>

#include <vector>

namespace izpit {
namespace {

// Checks the small text functions behind the commands' shared options. A table of argument lists
// goes through FindStandardRequest, where an option counts only when it is the sole argument and
// spelled in full. The texts of --version and of a usage fault are checked by splitting them into
// lines or comparing them whole.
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

// The last argument names each case from its name field. GoogleTest accepts only letters, digits
// and underscores there and needs the names to be unique.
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
    // The last element is left out because it is empty by design; in Qt a null QString equals an
    // empty one, so this finds any other blank line.
    EXPECT_FALSE(lines.mid(0, lines.size() - 1).contains(QString()));
}

TEST(UsageFaultText, NamesTheCommandTheFaultAndTheHelpOption) {
    EXPECT_EQ(UsageFaultText(QStringLiteral("izpit"), QStringLiteral("непознат аргумент -x")),
              QStringLiteral("izpit: непознат аргумент -x\nВижте „izpit --help“ за повече сведения.\n"));
}

} // namespace
} // namespace izpit
