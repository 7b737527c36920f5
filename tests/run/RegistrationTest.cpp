// Registration: the form check, the frozen identification, the regime's buttons and the first question.
#include "support/Builders.h"

#include <QDir>
#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;
using test::ValidConfig;

TEST(Registration, IncompleteDataRefusedWhileSetting19IsOn) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.19 = 1\n")));
    // Only the form is missing, so one empty field out of the three is enough for a refusal.
    h.Register(QStringLiteral("Мария Георгиева"), QStringLiteral("12"), QString());
    EXPECT_EQ(h.ShownTexts().last(), QStringLiteral("Липсват пълни данни за име, клас и номер!"));
    // The refusal must leave the window ready for another try: no question drawn, the fields still
    // open and the timer not running.
    EXPECT_EQ(h.W().run.Counter(Current), 0);
    EXPECT_TRUE(h.W().klas(1).enabled);
    EXPECT_TRUE(h.W().Text_Dru(0).enabled);
    EXPECT_FALSE(h.W().Timer1.enabled);
    h.Register(QStringLiteral("Мария Георгиева"), QStringLiteral("12"), QStringLiteral("11в"));
    EXPECT_EQ(h.W().run.Counter(Current), 1);
    // The count covers both attempts, so one box in all means that the complete form was accepted
    // without a message.
    EXPECT_EQ(h.platform.messages.shown.size(), 1u);
}

TEST(Registration, AnonymousWhenAllowed) {
    Harness h;
    h.Load(ValidConfig());
    // The empty strings are passed explicitly because Register() without arguments fills in a
    // complete identification.
    h.Register(QString(), QString(), QString());
    EXPECT_EQ(h.W().Text_Dru(0).text, QStringLiteral("Анонимен"));
    EXPECT_EQ(h.W().run.Counter(Position), 1);
}

TEST(Registration, FreezesTheIdentificationAndStartsTheRun) {
    Harness h;
    h.Load(ValidConfig(
        QStringLiteral("setting.4 = 1\nsetting.3 = 1\nsetting.10 = 1\nsetting.20 = 1\nsetting.12 = 1\n")));
    h.Register(QStringLiteral("Иван Петров Иванов"), QStringLiteral(" 7"), QStringLiteral("10б"));
    Test_Nach& w = h.W();
    EXPECT_EQ(w.caption, h.content.Row(tables::List_awtori, 0, 1));
    EXPECT_EQ(w.Text_Dru(0).text, QStringLiteral("Иван Петров Иванов"));
    EXPECT_FALSE(w.Text_Dru(0).enabled);
    // The number keeps its leading space in the list; only the answer record checked below drops
    // it.
    EXPECT_EQ(w.klas(0).rows[0], QStringLiteral(" 7"));
    EXPECT_EQ(w.klas(1).rows[0], QStringLiteral("10б"));
    EXPECT_EQ(w.klas(1).rows.size(), 24);
    EXPECT_FALSE(w.klas(0).enabled);
    EXPECT_FALSE(w.Text_Dru(4).visible);
    EXPECT_TRUE(w.cmdTest(1).enabled);
    // The configuration above turns on neither setting 5 nor 6, so this button stays off; the next
    // test turns on setting 5 and expects the opposite.
    EXPECT_FALSE(w.cmdTest(2).enabled);
    EXPECT_TRUE(w.cmdTest(3).enabled);
    EXPECT_TRUE(w.cmdTest(4).enabled);
    EXPECT_TRUE(w.cmdTest(5).visible);
    EXPECT_TRUE(w.Label1(0).visible);
    EXPECT_TRUE(w.Label1(3).visible);
    EXPECT_TRUE(w.Timer1.enabled);
    // The button that confirmed the registration is reused for help, since setting 12 is on. A
    // later click on it must no longer register.
    EXPECT_EQ(w.cmdTest(0).caption, QStringLiteral("Помощ"));
    EXPECT_EQ(w.run.Counter(Position), 1);
    EXPECT_EQ(w.run.Counter(MaxReached), 1);
    // Row 0 holds the pupil's number, trimmed and padded to six characters: " 7" becomes "7" and
    // five spaces. The row of question 5 starts as six zeros, and its help record as five.
    EXPECT_EQ(w.run.Answers[0], QStringLiteral("7     "));
    EXPECT_EQ(w.run.Answers[5], QStringLiteral("000000"));
    EXPECT_EQ(w.run.HelpUsed[5], QStringLiteral("00000"));
    EXPECT_EQ(w.run.grades.words[0], QStringLiteral("Слаб (2.00)"));
    for (int d = 1; d <= 4; ++d)
        EXPECT_TRUE(w.Otgowor_M(d).enabled);
    EXPECT_FALSE(w.Otgowor_M(5).enabled);
}

TEST(Registration, HelpButtonHiddenWithoutSetting12AndExplainNeedsSetting5Or6) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.5 = 1\n")));
    h.Register();
    EXPECT_FALSE(h.W().cmdTest(0).visible);
    // Without setting 12 the button is hidden and keeps its old caption.
    EXPECT_EQ(h.W().cmdTest(0).caption, QStringLiteral("Въведи"));
    EXPECT_TRUE(h.W().cmdTest(2).enabled);
    EXPECT_FALSE(h.W().cmdTest(5).visible);
    EXPECT_FALSE(h.W().Label1(0).visible);
}

TEST(Registration, HappensOnce) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.12 = 1\nsetting.11 = 1\nsetting.31 = 8\n")));
    h.Register();
    const QString order = h.W().run.AnswerOrder;
    h.W().cmdTest_Click(0); // now "Помощ": the Help menu at the pointer
    // Compared by address: the waiting popup must be the window's own menu.
    EXPECT_EQ(h.W().pendingPopup.menu, &h.W().mnu_help);
    EXPECT_TRUE(h.W().pendingPopup.atCursor);
    EXPECT_EQ(h.W().run.Counter(Position), 1);
}

// A packed test whose picture was damaged after packing ends the start when the pupil registers: a box
// that names the question and what the teacher does, and nothing left in TEST (no marker that would
// count as a broken-off run, no start line).
TEST(Registration, ADamagedPictureRefusesTheTestNamingItsQuestion) {
    Harness h;
    // Set before loading, yet it shows only at registration, because start-up does not ask for the
    // check.
    h.platform.pictures.damaged = 7;
    h.Load(ValidConfig(QStringLiteral("setting.37 = 1\n")));
    ASSERT_FALSE(h.W().Ended());
    // This makes the folder listing at the end meaningful: the marker did exist, so its absence
    // there proves a removal.
    ASSERT_TRUE(h.platform.TestFileExists(QStringLiteral("QV_TAKE3.0AS"))); // held while the pupil registers
    h.Register();
    EXPECT_TRUE(h.W().Ended());
    EXPECT_FALSE(h.W().run.Registered);
    // Stops the test here if no box was shown, as the next lines read the first element.
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    EXPECT_EQ(h.platform.messages.shown[0].text,
              QStringLiteral("Тестът е повреден: картината на въпрос 7 не е цяла. Копирайте теста отново от "
                             "учителя."));
    EXPECT_EQ(h.platform.messages.shown[0].flags, 16);
    // The one file left is the configuration that Load wrote.
    EXPECT_EQ(QDir(h.platform.TestPath(QString())).entryList(QDir::Files), QStringList{u"QV_TAKE3.CFG"_qs});
}

// Whole pictures: the check is asked once, when the form is complete, and the run starts.
TEST(Registration, WholePicturesAreAskedForOnceTheFormIsComplete) {
    Harness h;
    h.Load(ValidConfig(QStringLiteral("setting.19 = 1\n")));
    h.Register(QStringLiteral("Мария Георгиева"), QStringLiteral("12"), QString());
    // The incomplete form is refused before the pictures are looked at.
    EXPECT_EQ(h.platform.pictures.asked, 0);
    h.Register(QStringLiteral("Мария Георгиева"), QStringLiteral("12"), QStringLiteral("11в"));
    // Still one after both attempts, so only the accepted form led to a check. The fake names no
    // damaged question by default, which counts as whole.
    EXPECT_EQ(h.platform.pictures.asked, 1);
    EXPECT_TRUE(h.W().run.Registered);
    EXPECT_EQ(h.W().run.Counter(Current), 1);
}

} // namespace
} // namespace izpit
