// Showing a question: counter, labels, option buttons or check boxes, argument box, help offers.
#include "presentation/QuestionDisplay.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ShippedContent;
using test::ValidConfig;

// Checks what the window shows for a question: answer labels, counter, the frame for one or for
// several correct answers, the argument box and the help offers. The label cases call AnswerLabel
// directly; the other tests load settings into a harness, register a pupil, which puts the first
// question on screen, and then compare the controls with the run record and the content. Settings
// and scripted random values must be in place before Register, because the orders are drawn there.
// WithKey supplies answer keys that the shipped content lacks.
struct LabelCase {
    int style;
    int d;
    const char* label;
};

class AnswerLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(AnswerLabelTest, FiveCharacters) {
    const QString label = AnswerLabel(GetParam().style, GetParam().d);
    EXPECT_EQ(label, QString::fromUtf8(GetParam().label));
    // The size counts UTF-16 units, not UTF-8 bytes, so Cyrillic labels are five long as well.
    EXPECT_EQ(label.size(), 5);
}

// Answers count from 1: style 5 with answer 3 gives C. Short labels are padded with spaces, while
// III. fills the width. Styles 0, 11 and -1 give five spaces.
INSTANTIATE_TEST_SUITE_P(Styles, AnswerLabelTest,
                         ::testing::Values(LabelCase{0, 1, "     "}, LabelCase{1, 3, " -   "},
                                           LabelCase{2, 2, " *   "}, LabelCase{3, 2, " 2.  "},
                                           LabelCase{4, 4, " 4)  "}, LabelCase{5, 3, " C.  "},
                                           LabelCase{6, 1, " a)  "}, LabelCase{7, 2, " Б.  "},
                                           LabelCase{8, 6, " е)  "}, LabelCase{9, 3, " III."},
                                           LabelCase{9, 4, " IV. "}, LabelCase{10, 2, " ii) "},
                                           LabelCase{11, 1, "     "}, LabelCase{-1, 1, "     "}));

ContentBundle WithKey(int question, const QString& mask) {
    ContentBundle b = ShippedContent();
    // The list is copied, changed and set back whole. The question number is used directly as the
    // index, so it must already exist in the list.
    QStringList key = *b.FindList(tables::Otgowori, 0);
    key[question] = mask;
    b.SetList("Test_Dis", "Otgowori", 0, key);
    return b;
}

TEST(QuestionDisplay, FirstQuestionShownWithCounterLabelsAndKey) {
    Harness h;
    // Setting 41 is the label style: 5 gives capital letters, so the second answer starts with B.
    h.Load(ValidConfig(QStringLiteral("setting.41 = 5\nsetting.22 = 1\nsetting.12 = 1\n")));
    h.Register();
    WindowEvents& w = h.W();
    EXPECT_EQ(w.Text_otg(0).text, QStringLiteral(" 1. ") + h.content.Row(tables::Text_wyp, 1, 1));
    EXPECT_EQ(w.Text_otg(2).text, QStringLiteral(" B.  ") + h.content.Row(tables::Distrak, 1, 2));
    EXPECT_EQ(w.Text_Dru(1).text, QStringLiteral("№1/1/22"));
    EXPECT_EQ(w.run.AnswerKey[1], QStringLiteral("100000"));
    // The flag is 1 for a single correct answer and goes with Frame(1); with two correct answers
    // it is 0 and Frame(2) shows instead.
    EXPECT_EQ(w.run.QuestionFlags[2], 1);
    EXPECT_TRUE(w.Frame(1).visible);
    EXPECT_FALSE(w.Frame(2).visible);
    EXPECT_EQ(w.Text_otg(0).tooltip, QStringLiteral("Относителната тежест на въпроса при оценяване е 1"));
}

TEST(QuestionDisplay, TwoCorrectAnswersUseCheckBoxes) {
    Harness h(WithKey(1, QStringLiteral("1100000")));
    h.Load(ValidConfig(QStringLiteral("setting.22 = 1\n")));
    h.Register();
    EXPECT_EQ(h.W().run.QuestionFlags[2], 0);
    EXPECT_TRUE(h.W().Frame(2).visible);
    EXPECT_FALSE(h.W().Frame(1).visible);
}

TEST(QuestionDisplay, ArgumentRequiredByKeyOrRegime) {
    // A 1 in the seventh place of the key asks for an argument, and so does a key of only six
    // characters. Setting 21 asks for it even where the key does not.
    for (const auto& [mask, setting21, required] :
         {std::tuple{"1000000", 0, false}, std::tuple{"1000001", 0, true}, std::tuple{"100000", 0, true},
          std::tuple{"1000000", 1, true}}) {
        Harness h(WithKey(1, QString::fromLatin1(mask)));
        h.Load(ValidConfig(QStringLiteral("setting.21 = %1\n").arg(setting21)));
        h.Register();
        EXPECT_EQ(h.W().run.QuestionFlags[1] == 1, required) << mask << setting21;
        // The box can be typed in only when an argument is needed; it then starts with a question
        // mark.
        EXPECT_EQ(h.W().Text_otg(7).locked, !required);
        EXPECT_EQ(h.W().mnu_help.enabled, !required); // message 27 disables the Help menu
        if (required) {
            EXPECT_EQ(h.W().Text_otg(7).text, QStringLiteral("?"));
            EXPECT_TRUE(h.ShownTexts().last().startsWith(QStringLiteral("Нужно е да аргументирате")));
        }
    }
}

TEST(QuestionDisplay, ShuffledAnswersFollowTheAnswerOrder) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.2 = 1\nsetting.41 = 3\n")));
    auto& r = h.platform.random.values;
    r = {0.0f}; // warm-up n = 1, one discarded draw
    r.push_back(0.0f);
    // Each value lies in the middle of its step: 0.015 gives int(100 · 0.015 + 1) = 2, so float
    // rounding cannot tip it into the next number. The draws 2, 1, 3, 4 differ and none is 0 mod
    // 5, so none is rejected.
    for (int v : {2, 1, 3, 4})
        r.push_back((v - 0.5f) / 100.0f);
    h.Register();
    EXPECT_EQ(h.W().run.AnswerOrder, QStringLiteral("2134"));
    // Order 2134 puts content answer 2 in the first place. Content answer 1, the correct one,
    // moves to the second, which is why the key below has its 1 there.
    EXPECT_EQ(h.W().Text_otg(1).text, QStringLiteral(" 1.  ") + h.content.Row(tables::Distrak, 1, 2));
    EXPECT_EQ(h.W().run.AnswerKey[1], QStringLiteral("010000")); // question 1: content answer 1 is correct
}

TEST(HelpAvailability, OffersTheQuestionsOwnHelp) {
    // Question 8 of the shipped test has help on its answers only.
    Harness h;
    // Setting 31 makes question 8 the first one shown, and setting 11 turns the help offers on.
    h.Load(ValidConfig(QStringLiteral("setting.11 = 1\nsetting.12 = 1\nsetting.31 = 8\nsetting.20 = 1\n")));
    h.Register();
    WindowEvents& w = h.W();
    ASSERT_EQ(w.run.Counter(Current), 8);
    EXPECT_FALSE(w.mnu_help_dopuln_wypros.visible);
    EXPECT_TRUE(w.mnu_Test_Dis_OtgoworiN.visible);
    EXPECT_FALSE(w.mnu_help_dopuln_pomoshN.visible);
    EXPECT_TRUE(w.cmdTest(0).visible);
    EXPECT_EQ(w.cmdTest(0).caption, QStringLiteral("Помощ"));
    // The third character is 1 while the help on the answers is offered and becomes 2 once the
    // pupil opens it.
    EXPECT_EQ(w.run.HelpUsed[8], QStringLiteral("10100"));
    EXPECT_EQ(w.Text_otg(7).text, QString::fromUtf8(kHelpHint));
    w.mnu_Test_Dis_OtgoworiN_Click();
    EXPECT_EQ(w.run.HelpUsed[8], QStringLiteral("10200"));
    // The help text sits at index 0 of the question's answer row; the answers themselves start at
    // 1.
    EXPECT_EQ(w.Text_otg(7).text,
              QStringLiteral(" ") + h.content.Row(tables::Distrak, 8, 0) + QStringLiteral("\r\n"));
    // The next question has no help of its own: the items go, and so does the button.
    h.AnswerCorrectly();
    w.cmdTest_Click(4);
    EXPECT_EQ(w.run.Counter(Current), 9);
    EXPECT_FALSE(w.mnu_Test_Dis_OtgoworiN.visible);
    EXPECT_FALSE(w.cmdTest(0).visible);
    EXPECT_EQ(w.Text_otg(7).text, QStringLiteral(" "));
}

TEST(HelpAvailability, Setting11OffOffersNothing) {
    Harness h;
    // The same question 8 has help in the content, so only the absent setting 11 can keep it from
    // being offered.
    h.Load(ValidConfig(QStringLiteral("setting.12 = 1\nsetting.31 = 8\n")));
    h.Register();
    EXPECT_FALSE(h.W().mnu_Test_Dis_OtgoworiN.visible);
    EXPECT_FALSE(h.W().cmdTest(0).visible);
    EXPECT_TRUE(h.W().Text_otg(1).tooltip.isEmpty());
    EXPECT_EQ(h.W().run.HelpUsed[8], QStringLiteral("00000"));
}

} // namespace
} // namespace izpit
