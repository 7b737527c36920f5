// A text that an event replaces by a shorter one keeps the box's selection inside it, as a box of the
// toolkit keeps its own: the binding shows the selection the model holds, and the guards cut it.
#include "support/Builders.h"
#include "support/CaseName.h"

#include <functional>
#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

struct SelectionCase {
    const char* name;
    std::function<void(WindowEvents&)> before; // brings the boxes to their long texts
    std::function<void(WindowEvents&)> event;  // replaces some of them by shorter ones
};

void PrintTo(const SelectionCase& c, std::ostream* out) {
    *out << c.name;
}

class TextSelection : public ::testing::TestWithParam<SelectionCase> {};

// The selection of every box the pupil can select in, as "name: start+length/size" where it reaches past
// the end of the text; empty when all are inside.
template <typename Boxes> QStringList Outside(const Boxes& boxes) {
    QStringList outside;
    for (const auto& b : boxes)
        if (b.selStart + b.selLength > b.text.size())
            outside << QStringLiteral("%1: %2+%3/%4")
                           .arg(b.ObjectName())
                           .arg(b.selStart)
                           .arg(b.selLength)
                           .arg(b.text.size());
    return outside;
}

TEST_P(TextSelection, StaysInsideTheShorterText) {
    const SelectionCase& c = GetParam();
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.3 = 1\nsetting.11 = 1\nsetting.12 = 1\n")));
    WindowEvents& w = h.W();
    c.before(w);
    // The pupil selected the end of every box: the last character, or the caret at the end.
    std::vector<qsizetype> sizes;
    const auto selectEnds = [&sizes](auto& boxes) {
        for (auto& b : boxes) {
            b.selStart = static_cast<int>(std::max<qsizetype>(0, b.text.size() - 1));
            b.selLength = b.text.isEmpty() ? 0 : 1;
            sizes.push_back(b.text.size());
        }
    };
    selectEnds(w.Text_otg);
    selectEnds(w.Text_Dru);
    selectEnds(w.klas);
    c.event(w);
    bool shorter = false;
    std::size_t i = 0;
    const auto anyShorter = [&](const auto& boxes) {
        for (const auto& b : boxes)
            shorter = shorter || b.text.size() < sizes[i++];
    };
    anyShorter(w.Text_otg);
    anyShorter(w.Text_Dru);
    anyShorter(w.klas);
    ASSERT_TRUE(shorter) << "the event replaced no text by a shorter one";
    EXPECT_EQ((Outside(w.Text_otg) + Outside(w.Text_Dru) + Outside(w.klas)).join(u' ').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, TextSelection,
                         ::testing::Values(SelectionCase{"registration", [](WindowEvents&) {},
                                                         [](WindowEvents& w) {
                                                             w.Text_Dru(0).text =
                                                                 QStringLiteral("Иван Петров Иванов");
                                                             w.klas(0).text = QStringLiteral(" 7");
                                                             w.klas(1).text = QStringLiteral("10б");
                                                             w.cmdTest_Click(0);
                                                         }},
                                           SelectionCase{
                                               "a_shorter_help_text",
                                               [](WindowEvents& w) { w.mnu_help_Za_Test_Click(); },
                                               [](WindowEvents& w) { w.mnu_help_Ochakw_rez_Click(); }}),
                         test::CaseName);

} // namespace
} // namespace izpit
