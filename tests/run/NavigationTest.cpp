// Answering and moving: every branch of next and previous, read-only revisits, the teaching reminder.
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

// Expected only when an unanswered question is left while setting 3 is off. SkipTest needs it
// because the position alone can't tell a silent refusal from one that came with this question.
const QString kMessage18 =
    QStringLiteral("В този режим на теста нямате възможност да се върнете към текущия въпрос!\r\n"
                   "Действително ли ще оставите този въпрос без отговор?");

// Each test gets its own Harness through this fixture, so settings, answers and scripted replies
// don't carry over from one test to another.
class Navigation : public ::testing::Test {
  protected:
    // Loading comes first because registration applies the loaded settings and opens the first
    // question. The given lines are added to the base configuration.
    void Start(const QString& settings) {
        h.Load(ValidConfig(settings));
        h.Register();
    }
    // The qualification is needed: inside the class, plain Position names this method and hides
    // the counter's index.
    int Position() { return h.W().run.Counter(izpit::Position); }
    void Next() { h.W().cmdTest_Click(4); }
    void Previous() { h.W().cmdTest_Click(3); }
    Harness h;
};

// With setting 22 on, the option controls replace the previous choice; without it, the check boxes
// toggle independently. In both cases the answer is a string of six characters with '1' at each
// chosen position.
TEST_F(Navigation, OptionAndCheckClicksMakeTheAnswerString) {
    Start(QStringLiteral("setting.22 = 1\n"));
    h.Choose(3);
    EXPECT_EQ(h.W().run.Answers[1], QStringLiteral("001000"));
    h.Choose(1);
    EXPECT_EQ(h.W().run.Answers[1], QStringLiteral("100000"));
    EXPECT_TRUE(h.W().Otgowor_E(1).value);
    EXPECT_FALSE(h.W().Otgowor_E(3).value);
    // Attempts count choices, not chosen answers: 3 and then 1 makes two, though one answer
    // remains.
    EXPECT_EQ(h.W().run.Attempts[1], 2);

    Harness c;
    c.Load(ValidConfig());
    c.Register();
    c.Choose(2);
    // Choosing 2 again clears it, so the string returns to all zeros while the attempt count still
    // rises to 2.
    c.Choose(2);
    EXPECT_EQ(c.W().run.Answers[1], QStringLiteral("000000"));
    EXPECT_EQ(c.W().run.Attempts[1], 2);
    // Two earlier choices plus 300 would make 302; the counter must stop at 255 instead of
    // wrapping round.
    for (int i = 0; i < 300; ++i)
        c.Choose(1);
    EXPECT_EQ(c.W().run.Attempts[1], 255);
}

// A row gives the extra settings, the scripted replies, whether message 18 must appear, and where
// a single press of next ends.
struct SkipCase {
    const char* name;
    const char* settings;
    std::vector<Reply> replies;
    bool message18;
    int position; // after the move
};

// WithParamInterface adds only the parameter, so the fixture's helpers are inherited without a
// second ::testing::Test base.
class SkipTest : public Navigation, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTest, LeavingAnUnansweredQuestion) {
    Start(QString::fromLatin1(GetParam().settings));
    // The replies must be queued before the move, because the question is asked and answered
    // inside the click.
    h.platform.messages.replies.assign(GetParam().replies.begin(), GetParam().replies.end());
    Next();
    EXPECT_EQ(h.ShownTexts().contains(kMessage18), GetParam().message18);
    EXPECT_EQ(Position(), GetParam().position);
    // The furthest question must agree with the position: a refused move leaves both at 1, a
    // completed one takes both to 2.
    EXPECT_EQ(h.W().run.Counter(MaxReached), GetParam().position);
}

// Setting 3 suppresses the message and setting 7 permits the move. Replying yes without setting 7
// therefore still leaves question 1 open, and with both settings on the move happens silently.
INSTANTIATE_TEST_SUITE_P(
    Regimes, SkipTest,
    ::testing::Values(SkipCase{"no_back_no_skip_no", "", {Reply::No}, true, 1},
                      SkipCase{"no_back_no_skip_yes_same_question", "", {Reply::Yes}, true, 1},
                      SkipCase{"no_back_skip_yes_moves", "setting.7 = 1\n", {Reply::Yes}, true, 2},
                      SkipCase{"back_allowed_no_message_same_question", "setting.3 = 1\n", {}, false, 1},
                      SkipCase{"back_and_skip_moves", "setting.3 = 1\nsetting.7 = 1\n", {}, false, 2}),
    test::CaseName);

TEST_F(Navigation, LastQuestionGivesMessage23) {
    Start(QStringLiteral("setting.3 = 1\n"));
    // Twenty-one moves lead from question 1 to 22. Every question is answered first because
    // setting 7 is off and an unanswered one couldn't be left.
    for (int i = 1; i < 22; ++i) {
        h.AnswerCorrectly();
        Next();
    }
    ASSERT_EQ(Position(), 22);
    h.AnswerCorrectly();
    Next();
    EXPECT_EQ(Position(), 22);
    EXPECT_EQ(h.ShownTexts().last(),
              QStringLiteral("Това беше последният въпрос от\r\nтеста. Използвайте бутон оцени."));
}

// With these settings the next button ends the test at question 5 instead of opening question 6.
// Four moves reach it, and the fifth press writes the result files.
TEST_F(Navigation, EarlyEndAtTheMandatoryQuestion) {
    Start(QStringLiteral("setting.9 = 1\nsetting.32 = 5\nsetting.37 = 1\n"));
    for (int i = 1; i < 5; ++i) {
        h.AnswerCorrectly();
        Next();
    }
    ASSERT_EQ(Position(), 5);
    EXPECT_FALSE(h.W().Ended());
    Next(); // unanswered: the end does not look at it
    EXPECT_TRUE(h.W().Ended());
    EXPECT_TRUE(h.platform.TestFileExists(QStringLiteral("QV_TAKE300.CSV")));
    EXPECT_EQ(h.platform.TestFileSize(QStringLiteral("QV_TAKE3.0AS")), 3);
}

// Read-only depends on the furthest question reached. After two moves that is 3, so going back to
// 2 locks the answers and the "?" button, and returning to 3 unlocks them. Setting 4 is what
// separates this regime from the next test's.
TEST_F(Navigation, RevisitedAnswersAreReadOnlyWhileTheRegimeEvaluates) {
    Start(QStringLiteral("setting.3 = 1\nsetting.4 = 1\nsetting.20 = 1\n"));
    h.AnswerCorrectly();
    Next();
    h.AnswerWrongly();
    Next();
    h.AnswerCorrectly();
    ASSERT_EQ(Position(), 3);
    Previous();
    EXPECT_EQ(Position(), 2);
    for (int d = 1; d <= 4; ++d)
        EXPECT_FALSE(h.W().Otgowor_M(d).enabled) << d;
    EXPECT_FALSE(h.W().cmdTest(5).enabled);
    Next();
    EXPECT_EQ(Position(), 3);
    for (int d = 1; d <= 4; ++d)
        EXPECT_TRUE(h.W().Otgowor_M(d).enabled) << d; // the furthest question stays answerable
    EXPECT_TRUE(h.W().cmdTest(5).enabled);
}

TEST_F(Navigation, RevisitedAnswersStayChangeableWithoutEvaluation) {
    Start(QStringLiteral("setting.3 = 1\n"));
    h.AnswerCorrectly();
    Next();
    h.AnswerCorrectly();
    Next();
    Previous();
    for (int d = 1; d <= 4; ++d)
        EXPECT_TRUE(h.W().Otgowor_M(d).enabled) << d;
    // The answer of the revisited question is shown again.
    const QString answer = h.W().run.Answers[h.W().run.Counter(Current)];
    // The string counts from 0 and the controls from 1. digitValue() turns the character '1' into
    // the number 1, so it can be compared with the check box's value.
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(h.W().Otgowor_M(d).value, answer[d - 1].digitValue()) << d;
}

TEST_F(Navigation, PreviousDoesNothingBeforeTheSecondQuestion) {
    Start(QStringLiteral("setting.3 = 1\n"));
    h.AnswerCorrectly();
    Previous();
    EXPECT_EQ(Position(), 1);
    Next();
    Previous();
    // This press comes when the position is already 1, so it must change nothing. The furthest
    // question stays 2, since going back doesn't lower it.
    Previous();
    EXPECT_EQ(Position(), 1);
    EXPECT_EQ(h.W().run.Counter(MaxReached), 2);
}

// Setting 6 makes next ask before leaving a question whose explanation hasn't been opened.
// Replying no stays and shows the explanation; replying yes moves on without it.
TEST_F(Navigation, TeachingReminderUntilTheExplanationIsRead) {
    Start(QStringLiteral("setting.6 = 1\nsetting.3 = 1\n"));
    h.AnswerCorrectly();
    h.platform.messages.replies = {Reply::No};
    Next();
    EXPECT_EQ(Position(), 1);
    EXPECT_TRUE(h.ShownTexts().last().startsWith(QStringLiteral("В момента работи обучителен режим")));
    EXPECT_TRUE(h.W().Text_otg(7).text.contains(h.content.Row(tables::Text_Opis, 1, 1)));
    // The last of the five help marks turns to '2' once the explanation has been shown.
    EXPECT_EQ(h.W().run.HelpUsed[1][4], u'2');
    // The count is taken after the first reminder, so an equal count later proves that the second
    // press asked nothing.
    const auto shown = h.platform.messages.shown.size();
    Next();
    EXPECT_EQ(Position(), 2);
    EXPECT_EQ(h.platform.messages.shown.size(), shown); // no reminder once explained
    h.AnswerCorrectly();
    h.platform.messages.replies = {Reply::Yes};
    Next();
    EXPECT_EQ(Position(), 3);
}

// Setting 21 uses box 7 for the student's argument, which is kept in row 7 of the question's
// Distrak entry. It is saved when moving in either direction and restored on return; a question
// without one shows "?".
TEST_F(Navigation, ArgumentKeptAcrossMovesAndExit) {
    Start(QStringLiteral("setting.21 = 1\nsetting.3 = 1\n"));
    h.AnswerCorrectly();
    h.W().Text_otg(7).text = QStringLiteral("Защото всички устройства са свързани към един комутатор.");
    Next();
    EXPECT_EQ(h.content.Row(tables::Distrak, 1, 7),
              QStringLiteral("Защото всички устройства са свързани към един комутатор."));
    EXPECT_EQ(h.W().Text_otg(7).text, QStringLiteral("?"));
    h.W().Text_otg(7).text = QStringLiteral("Втори довод");
    Previous();
    EXPECT_EQ(h.content.Row(tables::Distrak, 2, 7), QStringLiteral("Втори довод"));
    EXPECT_EQ(h.W().Text_otg(7).text,
              QStringLiteral("Защото всички устройства са свързани към един комутатор."));
    h.W().Text_otg(7).text = QStringLiteral("Поправен довод");
    // Refusing to end the test must still save the edited argument, so the text is stored even
    // though the run goes on.
    h.platform.messages.replies = {Reply::No};
    h.W().mnuKrajtest_Click();
    EXPECT_FALSE(h.W().Ended());
    EXPECT_EQ(h.content.Row(tables::Distrak, 1, 7), QStringLiteral("Поправен довод"));
}

TEST_F(Navigation, EvaluateAndExplainRefuseAnUnansweredQuestion) {
    Start(QStringLiteral("setting.4 = 1\nsetting.5 = 1\n"));
    h.W().cmdTest_Click(1);
    EXPECT_EQ(h.ShownTexts().last(),
              QStringLiteral("Трябва първо да отговорите на\r\nпоставения въпрос от теста."));
    h.W().cmdTest_Click(2);
    // One message per click: both evaluating and explaining were refused, and the blank box below
    // shows that no explanation slipped through.
    EXPECT_EQ(h.platform.messages.shown.size(), 2u);
    EXPECT_EQ(h.W().Text_otg(7).text, QStringLiteral(" "));
}

// Opening the explanation saves the argument first, then locks the box and appends the texts below
// a separator.
TEST_F(Navigation, ExplanationsLockMarkAndAppendLines) {
    Start(QStringLiteral("setting.5 = 1\nsetting.21 = 1\n"));
    h.AnswerWrongly();
    h.W().Text_otg(7).text = QStringLiteral("Моят довод");
    h.W().cmdTest_Click(2);
    const Test_Nach& w = h.W();
    QString expected = QStringLiteral("Моят довод\r\n==========\r\n");
    // Row 0 is left out. Each line brings its own leading break, so an empty line follows the
    // separator.
    for (int i = 1; i < h.content.RowCount(tables::Text_Opis, 1); ++i)
        expected += QStringLiteral("\r\n") + h.content.Row(tables::Text_Opis, 1, i);
    EXPECT_EQ(w.Text_otg(7).text, expected);
    EXPECT_EQ(h.content.Row(tables::Distrak, 1, 7), QStringLiteral("Моят довод"));
    EXPECT_TRUE(w.Text_otg(7).locked);
    // The explanations shown after the separator never become part of the stored argument.
    h.W().cmdTest_Click(2);
    EXPECT_EQ(h.content.Row(tables::Distrak, 1, 7), QStringLiteral("Моят довод"));
    for (int d = 1; d <= 4; ++d) {
        EXPECT_FALSE(w.Otgowor_M(d).enabled);
        // Bold marks the correct answers and underline the chosen ones. After a wrong answer the
        // two fall on different lines.
        EXPECT_EQ(w.Text_otg(d).font.bold, w.run.AnswerKey[1][d - 1] == u'1') << d;
        EXPECT_EQ(w.Text_otg(d).font.underline, w.run.Answers[1][d - 1] == u'1') << d;
    }
    // Question 1 has a question picture only: it stays in the viewer.
    EXPECT_TRUE(w.Picture_T.visible);
    EXPECT_EQ(w.run.PictureKind, 1);
    Next();
    EXPECT_EQ(Position(), 2);
    // Moving away saves arguments too, so this checks that the appended explanations weren't
    // stored with it.
    EXPECT_EQ(h.content.Row(tables::Distrak, 1, 7), QStringLiteral("Моят довод"));
}

TEST_F(Navigation, PicturesFollowTheQuestion) {
    Start(QStringLiteral("setting.3 = 1\nsetting.7 = 1\nsetting.5 = 1\n"));
    EXPECT_TRUE(h.W().Picture_T.visible); // question 1 has a picture
    // Question 1 is left unanswered; settings 3 and 7 together allow that without a message.
    Next();
    EXPECT_FALSE(h.W().Picture_T.visible);
    h.AnswerCorrectly();
    h.W().cmdTest_Click(2); // question 2 has an explanation picture
    EXPECT_TRUE(h.W().Picture_T.visible);
    // Kind 2 is the explanation's picture and kind 1 the question's own.
    EXPECT_EQ(h.W().run.PictureKind, 2);
    EXPECT_EQ(h.W().Picture_T.picture, h.content.Picture(PictureStore::Test_GraO, 2));
    EXPECT_GT(h.W().HScroll_T.max, 10);
}

} // namespace
} // namespace izpit
