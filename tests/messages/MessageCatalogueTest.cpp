// The numbered message catalogue and the two message operations.
#include "messages/MessageCatalogue.h"
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;

// Checks the numbered messages and the two operations that show them. A parameterised suite passes
// a table of codes to MessageFor together with a filled RunRecord and compares text and flags
// exactly, while a plain test covers codes that yield no message. The remaining tests run
// Greska_Otgowor1 and Greska_Kraj on a Harness: its platform hands out the queued replies and
// records the boxes shown, and the tests then read that record and the state of the window.
struct MessageCase {
    int code;
    const char* text; // lines joined by CR LF
    int flags;
};

class CatalogueTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(CatalogueTest, TextAndFlagsAreExact) {
    RunRecord run;
    // These values come back in the expected texts: the path in message 1, the file name
    // QV_TAKE3.CFG in 54 and 58, and the count 12 at the end of 25. A change here needs the same
    // change in the table.
    run.ConfigPath = QStringLiteral("\\TEST\\QV_TAKE3.CFG");
    run.TestId = QStringLiteral("QV_TAKE3");
    run.MandatoryCount = 12;
    const auto message = MessageFor(static_cast<uint8_t>(GetParam().code), run);
    // An assertion that stops the test, because the next lines dereference the optional.
    ASSERT_TRUE(message.has_value());
    // The comparison is exact, so the two spaces before the path in message 1 and the space that
    // ends messages 1 and 26 count as well.
    EXPECT_EQ(message->text, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(message->flags, GetParam().flags);
}

// The five texts that end in a question (2, 8, 18, 22 and 26) carry 260, which is 256 + 4; the
// others carry 256, 16 or 272.
INSTANTIATE_TEST_SUITE_P(
    Codes, CatalogueTest,
    ::testing::Values(
        MessageCase{
            1,
            "1\r\nЛипсва конфигурационният файл  \\TEST\\QV_TAKE3.CFG\r\nМоля, копирайте изпълнимия и "
            "конфигурационния файл\r\nв основната директория C:\\TEST ",
            272},
        MessageCase{2, "Желаете ли изход от теста?", 260},
        MessageCase{4, "Липсват пълни данни за име, клас и номер!", 256},
        MessageCase{8, "Да премина ли към следващия въпрос?", 260},
        MessageCase{10,
                    "Opitwate se neregllamentirano da\r\nstartirate powtorno syshiq test!\r\nОпитвате се "
                    "нерегламентирано да \r\nстартирате повторно същия тест!!",
                    16},
        MessageCase{
            18,
            "В този режим на теста нямате възможност да се върнете към текущия въпрос!\r\nДействително ли ще "
            "оставите този въпрос без отговор?",
            260},
        MessageCase{20,
                    "Прекалено честото повтаряне на един и същ материал\r\nне довежда до разбиране на "
                    "материята, а до "
                    "наизустяване му!",
                    16},
        MessageCase{22,
                    "Чрез този бутон ще изключите един от неверните отговори,\r\nно ще получите по-малък "
                    "брой точки за "
                    "този въпрос!\r\n    Желаете ли подобна помощ?",
                    260},
        MessageCase{23, "Това беше последният въпрос от\r\nтеста. Използвайте бутон оцени.", 256},
        MessageCase{24, "Трябва първо да отговорите на\r\nпоставения въпрос от теста.", 256},
        MessageCase{
            25, "Трябва да сте отговорили на задължителния\r\nброй въпроси от теста. В случая те са 12", 256},
        MessageCase{
            26,
            "В момента работи обучителен режим на теста и е препоръчително\r\nда се запознаете с приложените "
            "разяснения чрез бутон ''Обясни''\r\nДействително ли не желаете да се запознаете с обясненията? ",
            260},
        MessageCase{27,
                    "Нужно е да аргументирате отговора си като напишете\r\nв текстовото поле кратък текст за "
                    "обяснение.\r\nЛипсата на доводи ще намали оценката Ви!",
                    256},
        MessageCase{
            54,
            "54\r\nМоля, възстановете оригиналния конфигурационен файл\r\nQV_TAKE3.CFG и едва след това "
            "стартирайте теста",
            16},
        MessageCase{58,
                    "58\r\nМоля, актуализирайте инсталацията на конфигурационен файл\r\nQV_TAKE3.CFG и "
                    "съответстващият му изпълним файл. Различни версии.",
                    16}));

TEST(Catalogue, NoOtherCode) {
    RunRecord run;
    // Mostly the neighbours of real codes, such as 53 and 55 around 54, plus both ends of uint8_t.
    // A range check written too wide would be caught here.
    for (int code : {0, 3, 5, 9, 11, 19, 21, 28, 53, 55, 59, 255})
        EXPECT_FALSE(MessageFor(static_cast<uint8_t>(code), run)) << code;
}

TEST(Greska_Otgowor1, YesOnlyFromAYesNoBox) {
    Harness h;
    // One reply is used up per box, in order. The last Yes is deliberate: code 23 must still
    // answer "No", so the result depends on the kind of box and not on the reply alone.
    h.platform.messages.replies = {Reply::Yes, Reply::No, Reply::Yes};
    EXPECT_EQ(Greska_Otgowor1(h.W(), 2), QStringLiteral("Yes"));
    EXPECT_EQ(Greska_Otgowor1(h.W(), 2), QStringLiteral("No"));
    EXPECT_EQ(Greska_Otgowor1(h.W(), 23), QStringLiteral("No")); // an OK box answers "No"
    // Must stop the test on failure, since shown[2] is read below.
    ASSERT_EQ(h.platform.messages.shown.size(), 3u);
    for (const auto& box : h.platform.messages.shown)
        EXPECT_EQ(box.title, QStringLiteral("Квизор"));
    EXPECT_EQ(h.platform.messages.shown[2].flags, 256);
}

TEST(Greska_Otgowor1, Message27DisablesTheHelpMenu) {
    Harness h;
    // Code 24 goes first as the control: the menu survives an ordinary box, so the change seen
    // afterwards belongs to 27.
    Greska_Otgowor1(h.W(), 24);
    EXPECT_TRUE(h.W().mnu_help.enabled);
    Greska_Otgowor1(h.W(), 27);
    EXPECT_FALSE(h.W().mnu_help.enabled);
}

TEST(Greska_Kraj, ShowsThenEndsAtOnce) {
    Harness h;
    bool after = false;
    // Greska_Kraj does not come back to the lambda, so it is called inside Dispatch, which does
    // return to the test. The flag `after` would turn true only if the line behind the call were
    // reached.
    h.W().Dispatch([&] {
        Greska_Kraj(h.W(), 20);
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_TRUE(h.W().Ended());
    EXPECT_EQ(h.platform.end.quits, 1);
    ASSERT_EQ(h.platform.messages.shown.size(), 1u);
    // No handler runs once the program has ended.
    h.W().mnu_help_Za_Test_Click();
    EXPECT_TRUE(h.W().Text_otg(7).text.isEmpty());
}

} // namespace
} // namespace izpit
