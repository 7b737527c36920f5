// The main window model in its design state.
#include "support/Builders.h"

#include <gtest/gtest.h>

namespace izpit {
namespace {

using test::Harness;

// Pins down the window model as it stands before any configuration is loaded: combo rows, places,
// fonts, timers, menu captions and object names. Each test builds a fresh Harness and reads the
// model without calling Load, so a changed design value shows up here directly. Other tests start
// from these values, for instance the layout tests from the places and the size tests from the
// font sizes.
TEST(Design, ClassCombosOfferTheirRows) {
    Harness h;
    const QStringList& numbers = h.W().klas(0).rows;
    ASSERT_EQ(numbers.size(), 30);
    EXPECT_EQ(numbers.first(), QStringLiteral(" 1"));
    // Single digits carry a leading space, so every row is two characters wide; 9 is the last
    // padded row and 10 the first without.
    EXPECT_EQ(numbers[8], QStringLiteral(" 9"));
    EXPECT_EQ(numbers[9], QStringLiteral("10"));
    EXPECT_EQ(numbers.last(), QStringLiteral("30"));
    const QStringList& forms = h.W().klas(1).rows;
    // Four grades, 9 to 12, with six letters each make 24 rows, so index 5 ends grade 9 and index
    // 6 begins grade 10. The letters are Cyrillic, and a Latin look-alike would not compare equal.
    ASSERT_EQ(forms.size(), 24);
    EXPECT_EQ(forms.first(), QStringLiteral(" 9а"));
    EXPECT_EQ(forms[5], QStringLiteral(" 9е"));
    EXPECT_EQ(forms[6], QStringLiteral("10а"));
    EXPECT_EQ(forms.last(), QStringLiteral("12е"));
}

TEST(Design, ControlsInTheirPlaces) {
    Harness h;
    Test_Nach& w = h.W();
    // Gives left, top, width and height in that order. The comparison is exact, which works
    // because the design values are whole numbers that a float holds without rounding.
    const auto place = [](const Control& c) {
        return std::array<float, 4>{c.left, c.top, c.width, c.height};
    };
    EXPECT_EQ(place(w.Text_otg(0)), (std::array<float, 4>{1260, 20, 10155, 1350}));
    EXPECT_EQ(place(w.Text_otg(6)), (std::array<float, 4>{1260, 4680, 10155, 600}));
    EXPECT_EQ(place(w.Text_otg(7)), (std::array<float, 4>{3600, 4560, 7845, 1455}));
    EXPECT_EQ(place(w.Otgowor_E(5)), (std::array<float, 4>{80, 3480, 200, 250}));
    EXPECT_EQ(place(w.Otgowor_M(6)), (std::array<float, 4>{150, 3600, 200, 285}));
    EXPECT_EQ(place(w.cmdTest(5)), (std::array<float, 4>{11400, 6580, 375, 540}));
    EXPECT_EQ(place(w.klas(1)), (std::array<float, 4>{8950, 7050, 900, 405}));
    EXPECT_EQ(place(w.Shape_Lenta(4)), (std::array<float, 4>{11500, 400, 250, 6000}));
    EXPECT_EQ(place(w.HScroll_T), (std::array<float, 4>{150, 1, 3250, 150}));
    EXPECT_EQ(place(w.VScroll_T), (std::array<float, 4>{1, 100, 150, 3250}));
    EXPECT_EQ(w.Text_Dru(0).maxLength, 40);
    // 11.25 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(w.Text_Dru(0).font.size, 11.25f);
    EXPECT_EQ(w.cmdTest(5).font.size, 24);
    EXPECT_TRUE(w.cmdTest(5).font.bold);
    EXPECT_EQ(w.cmdTest(3).picture, ButtonPicture::ArrowLeft);
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(w.Text_otg(i).locked, i <= 5) << i;
    EXPECT_EQ(w.Text_otg(6).pointer, Pointer::ArrowQuestion);
    EXPECT_EQ(w.Text_otg(7).pointer, Pointer::Arrow);
    EXPECT_EQ(w.cmdTest(2).pointer, Pointer::SizeAll);
    EXPECT_EQ(w.Timer1.interval, 1000);
    EXPECT_FALSE(w.Timer1.enabled);
    EXPECT_TRUE(w.Timer2.enabled);
    EXPECT_EQ(w.Timer2.interval, 0);
}

TEST(Design, MenusWithTheirExactCaptions) {
    Harness h;
    Test_Nach& w = h.W();
    QStringList bar;
    for (MenuItem* m : w.MenuBar())
        bar << m->caption;
    EXPECT_EQ(bar, (QStringList{QStringLiteral("Изход"), QStringLiteral("Цвят/шрифт"),
                                QStringLiteral("Помощ"), QStringLiteral("Автори")}));
    QStringList help;
    for (MenuItem* m : w.mnu_help.items)
        help << m->caption;
    // The double spaces in some captions belong to the expected text, so tidying them on one side
    // alone fails the test.
    EXPECT_EQ(help, (QStringList{QStringLiteral("Общи положения"), QStringLiteral("Описание режима на теста"),
                                 QStringLiteral("Използвана литература"),
                                 QStringLiteral("Въведение/Очаквани резултати"),
                                 QStringLiteral("Информация за материала на теста"),
                                 QStringLiteral("Помощен  материал уточняващ въпроса"),
                                 QStringLiteral("Помощен  материал уточняващ  отговорите"),
                                 QStringLiteral("Друга допълнителна информация")}));
    EXPECT_TRUE(w.awtor_P.caption.startsWith(QStringLiteral("Проектант и програмист - ")));
    // The prefix checked above is 25 characters long, so a longer caption proves that something
    // follows it.
    EXPECT_GT(w.awtor_P.caption.size(), 25);
}

TEST(Design, ObjectNamesAreStable) {
    Harness h;
    // An element of a control array is named by the array, an underscore and its index, while a
    // single control such as Picture_T has no suffix. focusedControl is matched by these names, so
    // changing the pattern affects the copy guards.
    EXPECT_EQ(h.W().Text_otg(7).ObjectName(), QStringLiteral("Text_otg_7"));
    EXPECT_EQ(h.W().Otgowor_E(1).ObjectName(), QStringLiteral("Otgowor_E_1"));
    EXPECT_EQ(h.W().Picture_T.ObjectName(), QStringLiteral("Picture_T"));
    // This array starts at 1, and asking for element 0 throws instead of returning a neighbour.
    EXPECT_THROW(h.W().Otgowor_E(0), std::out_of_range);
}

} // namespace
} // namespace izpit
