// The design state of the main window: every control in its design place, text, colour, font and state.
#include "model/Test_Nach.h"

namespace izpit {
namespace {

// Puts the main window's controls into their starting state. The Test_Nach constructor passes the
// window to one Design function per group of controls, and each function writes into the window's
// members directly. The groups do not overlap, so the calls do not depend on each other's order;
// the marker and viewer groups do read the window's backColor, which must hold its value before
// they run. Much of the window starts hidden, locked or disabled, which leaves the pupil's name,
// number and class to be filled in first.
constexpr Color kAnswerMarkerBack = Rgb(224, 224, 224);
constexpr Color kButtonBack = Rgb(65, 128, 0);
// Shared by the pupil fields, the two drop-down lists and the time label, so a change here
// recolours them together.
constexpr Color kFieldBack = Rgb(92, 69, 89);

// Box 0 holds the question, 1 to 6 the answers, with 6 also taking the pupil's own explanation,
// and 7 the help text. What differs is set box by box; the last loop then sets what depends on the
// index alone.
void DesignAnswerBoxes(Test_Nach& w) {
    NameArray(w.Text_otg, "Text_otg");
    static const char* const kOrdinals[] = {"1-вия", "2-рия", "3-тия", "4-тия", "5-тия", "6-тия"};
    // Entry i - 1 belongs to box i. The first four boxes stack without gaps: 1360 + 720 = 2080,
    // the top of box 2, so a new height there moves the tops below it.
    const float tops[] = {1360, 2080, 2800, 3520, 4440, 4680};
    const float heights[] = {720, 720, 720, 720, 600, 600};
    TextBox& q = w.Text_otg(0);
    q.Move(1260, 20, 10155, 1350);
    q.text = QStringLiteral("Тук се изписва текстът на задавания въпрос\r\n");
    q.backColor = Rgb(18, 70, 30);
    q.foreColor = Rgb(201, 206, 206);
    q.font = MakeFont(12, true);
    for (int i = 1; i <= 6; ++i) {
        TextBox& a = w.Text_otg(i);
        a.Move(1260, tops[i - 1], 10155, heights[i - 1]);
        a.text = QStringLiteral("Тук се изписва текстът на %1 възможен отговор\r\n")
                     .arg(QString::fromUtf8(kOrdinals[i - 1]));
        a.backColor = Rgb(18, 92, 30);
        a.foreColor = kSystemMenuBar;
        a.font = MakeFont(12);
    }
    w.Text_otg(6).tooltip = QStringLiteral("В това поле въвеждате Вашите обяснения към зададения въпрос");
    TextBox& help = w.Text_otg(7);
    help.Move(3600, 4560, 7845, 1455);
    help.backColor = Rgb(18, 92, 30);
    help.foreColor = kSystemMenuBar;
    help.font = MakeFont(12, false, true);
    help.tooltip = QStringLiteral(" Използвайте менюто Помощ за допълнителна информация ");
    for (int i = 0; i <= 7; ++i) {
        TextBox& t = w.Text_otg(i);
        t.multiLine = true;
        t.verticalScroll = true;
        // Boxes 0 to 5 are for reading only; box 6 stays open because the pupil types the
        // explanation there.
        t.locked = i <= 5;
        t.pointer = i <= 6 ? Pointer::ArrowQuestion : Pointer::Arrow;
    }
}

// Each answer has an option button and a check box at the same top, since a question uses one kind
// or the other (see SingleAnswer in RunRecord). Both kinds start disabled, so nothing can be
// marked in the design state.
void DesignAnswerMarkers(Test_Nach& w) {
    NameArray(w.Frame, "Frame");
    NameArray(w.Otgowor_E, "Otgowor_E");
    NameArray(w.Otgowor_M, "Otgowor_M");
    w.Frame(1).Move(840, 800, 360, 3800);
    w.Frame(1).font = MakeFont(8.25f);
    w.Frame(2).Move(720, 800, 360, 3855);
    for (auto& f : w.Frame)
        f.backColor = w.backColor;
    // The first four tops rise by 720, the same step as answer boxes 1 to 4. Changing the spacing
    // of the boxes means changing it here too.
    const float tops[] = {840, 1560, 2280, 3000, 3480, 3600};
    for (int i = 1; i <= 6; ++i) {
        OptionButton& e = w.Otgowor_E(i);
        e.Move(i <= 4 ? 120 : 80, tops[i - 1], 200, 250);
        e.backColor = kAnswerMarkerBack;
        e.pointer = Pointer::Arrow;
        e.font = MakeFont(8.25f);
        e.tooltip = QStringLiteral("За въвеждане номера на правилния отговор ");
        e.enabled = false;
        CheckBox& m = w.Otgowor_M(i);
        m.Move(150, tops[i - 1], 200, 285);
        m.backColor = w.backColor;
        m.enabled = false;
    }
}

// The table row is the index in cmdTest, and later code in this function relies on it: rows 3 and
// 4 have empty captions because they get arrow pictures instead.
void DesignButtons(Test_Nach& w) {
    NameArray(w.cmdTest, "cmdTest");
    struct Design {
        const char* caption;
        float l, t, wd, h;
        bool enabled;
        Pointer pointer;
        const char* tooltip;
    };
    const Design d[] = {
        {"Въведи", 10000, 7050, 1100, 400, true, Pointer::Arrow,
         " Едва след въвеждане на данни за име, № в клас и клас ще стартира задаването на въпроси! "},
        {"Оцени", 10000, 6600, 1100, 400, false, Pointer::Default, " Извежда текущата оценка "},
        {"Обясни", 8850, 6600, 1000, 400, false, Pointer::SizeAll,
         " Извежда обяснения към зададения въпрос "},
        {"", 3650, 6600, 690, 400, false, Pointer::SizeWE,
         " Позволява връщане към предходен въпрос за корекция/преглед "},
        {"", 4450, 6600, 690, 400, false, Pointer::SizeWE, " Позволява преминаване към следващ въпрос "},
        {"?", 11400, 6580, 375, 540, true, Pointer::Default, " Маха грешен отговор, но намалява оценката "},
    };
    for (int i = 0; i <= 5; ++i) {
        CommandButton& b = w.cmdTest(i);
        b.caption = QString::fromUtf8(d[i].caption);
        b.Move(d[i].l, d[i].t, d[i].wd, d[i].h);
        b.enabled = d[i].enabled;
        b.pointer = d[i].pointer;
        b.tooltip = QString::fromUtf8(d[i].tooltip);
        b.backColor = kButtonBack;
        b.foreColor = 0;
    }
    w.cmdTest(3).picture = ButtonPicture::ArrowLeft;
    w.cmdTest(4).picture = ButtonPicture::ArrowRight;
    w.cmdTest(5).font = MakeFont(24, true);
    // Button 5 is enabled in the table but hidden here, so button 0 is the only enabled one that
    // can be seen at the start.
    w.cmdTest(5).visible = false;
}

// Text_Dru(0) takes the pupil's name; fields 1 to 4 only show the question number, percentage,
// grade and a reminder of what to enter. The name field, both lists and button 0 form one row at
// top 7050.
void DesignPupilFields(Test_Nach& w) {
    NameArray(w.Text_Dru, "Text_Dru");
    NameArray(w.klas, "klas");
    struct Design {
        float l, t, wd, h;
        const char* text;
        const char* tooltip;
    };
    const Design d[] = {
        {3650, 7050, 4300, 400, "", " Необходимо е да въведете името си във формат: Име Презиме Фамилия "},
        {5200, 6600, 1200, 400, "№ въпрос",
         " Текущ номер въпрос/ достигнат максимален номер въпрос/ общ брой въпроси в теста "},
        {6480, 6600, 600, 400, "%",
         " Процент успеваемост - съотношение между броя правилни отговора/ броя зададени или задължителни "
         "въпроса "},
        {7150, 6600, 1600, 400, "Оценка",
         " Текуща оценка - формирането й е в съответствие с получения процент правилни отговора/брой "
         "преминати въпроса "},
        {3650, 7500, 6300, 400, "/Трябва да се въведат Име, презиме, фамилия;    №;    клас/", ""},
    };
    for (int i = 0; i <= 4; ++i) {
        TextBox& t = w.Text_Dru(i);
        t.Move(d[i].l, d[i].t, d[i].wd, d[i].h);
        t.text = QString::fromUtf8(d[i].text);
        t.tooltip = QString::fromUtf8(d[i].tooltip);
        t.backColor = kFieldBack;
        t.foreColor = kSystemMenuBar;
        // Field 0 is left out because it must accept typing; its own settings follow the loop.
        if (i > 0) {
            t.alignment = Align::Center;
            t.locked = true;
            t.pointer = Pointer::NoDrop;
        }
    }
    TextBox& name = w.Text_Dru(0);
    name.maxLength = 40;
    name.font = MakeFont(11.25f);
    name.pointer = Pointer::Arrow;

    ComboBox& number = w.klas(0);
    number.Move(8000, 7050, 900, 405);
    // The width of 2 pads with a space on the left, so 1 becomes " 1" and 30 stays "30". Code that
    // compares or stores a chosen row has to expect that space.
    for (int n = 1; n <= 30; ++n)
        number.rows << QStringLiteral("%1").arg(n, 2);
    number.tooltip = QStringLiteral(
        " Необходимо е да въведете и/или изберете (с плъзгача) и посочите (с курсора) номера си в клас ");
    ComboBox& form = w.klas(1);
    form.Move(8950, 7050, 900, 405);
    // Four grades with six letters each give 24 rows, from " 9а" to "12е". The padded grade keeps
    // every row three characters long, with the letter last.
    for (int grade = 9; grade <= 12; ++grade)
        for (QChar letter : QStringLiteral("абвгде"))
            form.rows << QStringLiteral("%1").arg(grade, 2) + letter;
    form.tooltip =
        QStringLiteral(" Необходимо е да въведете и/или изберете (с плъзгача) и посочите (с курсора) клас ");
    for (auto& c : w.klas) {
        c.backColor = kFieldBack;
        c.foreColor = kSystemMenuBar;
        c.pointer = Pointer::Arrow;
    }
}

// Label1(0) is for the time, 1 for the font choice, 2 lies over the answers column and 3 over the
// time bar. Everything here starts hidden, whatever its other settings.
void DesignIndicators(Test_Nach& w) {
    NameArray(w.Label1, "Label1");
    NameArray(w.Shape_Lenta, "Shape_Lenta");
    const QString timeTip =
        QStringLiteral(" Показва съотношение между изтекло и общо време отделени за въпроса/теста ");
    Label& time = w.Label1(0);
    time.Move(10100, 7600, 1700, 400);
    time.caption = QStringLiteral("  ");
    time.backColor = kFieldBack;
    time.foreColor = kSystemButtonFace;
    time.tooltip = timeTip;
    Label& fontLabel = w.Label1(1);
    fontLabel.Move(11295, 7180, 495, 300);
    fontLabel.caption = QStringLiteral("Избор на шрифт");
    fontLabel.enabled = false;
    Label& answersLegend = w.Label1(2);
    answersLegend.Move(11400, 240, 700, 6300);
    // The label covers the column made by shapes 2 to 4, so it has to be transparent for the
    // colours to show through.
    answersLegend.transparent = true;
    answersLegend.font = MakeFont(9.75f);
    answersLegend.tooltip = QStringLiteral("Показва съотношение междувъпроси/отговори: бяло - оставащи "
                                           "въпроси, зелено - верни отговори, червено - неверни");
    Label& timeLegend = w.Label1(3);
    timeLegend.Move(240, 840, 495, 3780);
    timeLegend.transparent = true;
    timeLegend.font = MakeFont(9.75f);
    timeLegend.tooltip = timeTip;
    for (auto& l : w.Label1) {
        l.visible = false;
        l.alignment = Align::Center;
    }

    struct Design {
        float l, t, wd, h;
        ShapeKind kind;
        Color fill;
        BorderStyle border;
    };
    // Shapes 0 and 1 are the time bar, 2 to 4 the red, green and white answers column, and 5 and 6
    // a horizontal pair with the same left and top. The full parts meet the small ones: white ends
    // at 400 + 6000 = 6400, where red and green start, and shapes 0 and 1 both end at 4600.
    const Design d[] = {
        {300, 500, 200, 4100, ShapeKind::Circle, Rgb(192, 192, 0), BorderStyle::Solid},
        {300, 4580, 200, 20, ShapeKind::Oval, Rgb(224, 224, 224), BorderStyle::Solid},
        {11500, 6400, 250, 20, ShapeKind::Rectangle, Rgb(192, 0, 0), BorderStyle::None},
        {11500, 6400, 250, 20, ShapeKind::Rectangle, Rgb(0, 192, 0), BorderStyle::None},
        {11500, 400, 250, 6000, ShapeKind::Rectangle, Rgb(255, 255, 255), BorderStyle::None},
        {3720, 7950, 6600, 195, ShapeKind::Oval, Rgb(192, 0, 0), BorderStyle::Dot},
        {3720, 7950, 20, 200, ShapeKind::Oval, Rgb(0, 192, 0), BorderStyle::Solid},
    };
    for (int i = 0; i <= 6; ++i) {
        Shape& s = w.Shape_Lenta(i);
        s.Move(d[i].l, d[i].t, d[i].wd, d[i].h);
        s.kind = d[i].kind;
        s.fillColor = d[i].fill;
        s.border = d[i].border;
        s.visible = false;
    }
}

// The scroll bars are measured to fit the picture: 150 + 3250 = 3400 is its width and 100 + 3250 =
// 3350 its height. Resizing the picture means resizing both bars.
void DesignViewer(Test_Nach& w) {
    w.Picture_T.name = QStringLiteral("Picture_T");
    w.Picture_T.Move(150, 4680, 3400, 3350);
    w.Picture_T.backColor = w.backColor;
    w.Picture_T.pointer = Pointer::Arrow;
    w.Picture_T.tooltip = QStringLiteral(" За да разгледате съдържанието на графиката посредством курсора "
                                         "преместете  плъзгачите или щракнете с левия "
                                         "бутон на мишката ");
    w.HScroll_T.name = QStringLiteral("HScroll_T");
    w.HScroll_T.Move(150, 1, 3250, 150);
    w.HScroll_T.horizontal = true;
    w.HScroll_T.pointer = Pointer::Arrow;
    w.VScroll_T.name = QStringLiteral("VScroll_T");
    w.VScroll_T.Move(1, 100, 150, 3250);
    w.VScroll_T.horizontal = false;
    w.VScroll_T.pointer = Pointer::Arrow;
}

void DesignMenus(Test_Nach& w) {
    // Names are plain ASCII, but captions are Cyrillic and need UTF-8 decoding. An entry is
    // visible unless the caller says otherwise.
    const auto item = [](MenuItem& m, const char* name, const char* caption, bool visible = true) {
        m.name = QString::fromLatin1(name);
        m.caption = QString::fromUtf8(caption);
        m.visible = visible;
    };
    item(w.mnuKrajtest, "mnuKrajtest", "Изход");
    item(w.mnu_cwiat_fint, "mnu_cwiat_fint", "Цвят/шрифт");
    item(w.mnu_help, "mnu_help", "Помощ");
    item(w.mnu_help_Za_Test, "mnu_help_Za_Test", "Общи положения");
    item(w.mnu_Revim_na_Test, "mnu_Revim_na_Test", "Описание режима на теста");
    item(w.mnu_Test_Dis_Otgowori0, "mnu_Test_Dis_Otgowori0", "Използвана литература");
    item(w.mnu_help_Ochakw_rez, "mnu_help_Ochakw_rez", "Въведение/Очаквани резултати");
    item(w.mnu_help_dopuln_pomosh, "mnu_help_dopuln_pomosh", "Информация за материала на теста");
    item(w.mnu_help_dopuln_wypros, "mnu_help_dopuln_wypros", "Помощен  материал уточняващ въпроса", false);
    item(w.mnu_Test_Dis_OtgoworiN, "mnu_Test_Dis_OtgoworiN", "Помощен  материал уточняващ  отговорите",
         false);
    item(w.mnu_help_dopuln_pomoshN, "mnu_help_dopuln_pomoshN", "Друга допълнителна информация", false);
    item(w.mnu_awtori, "mnu_awtori", "Автори");
    item(w.awtor_T, "awtor_T", "Автор на теста: ");
    item(w.awtor_P, "awtor_P", "Проектант и програмист - ");
    // This must follow the item call for awtor_P, which overwrites the caption. The macro has to
    // expand to a string literal, as QStringLiteral accepts nothing else.
    w.awtor_P.caption += QStringLiteral(IZPIT_DESIGNER_CONTACT);
    // The lists hold the addresses of the window's own members, so they are valid only while this
    // window object lives at the same place. The three entries that start hidden are listed as
    // well, so changing their visible flag is enough to offer them.
    w.mnu_help.items = {&w.mnu_help_Za_Test,       &w.mnu_Revim_na_Test,      &w.mnu_Test_Dis_Otgowori0,
                        &w.mnu_help_Ochakw_rez,    &w.mnu_help_dopuln_pomosh, &w.mnu_help_dopuln_wypros,
                        &w.mnu_Test_Dis_OtgoworiN, &w.mnu_help_dopuln_pomoshN};
    w.mnu_awtori.items = {&w.awtor_T, &w.awtor_P};
}

} // namespace

Test_Nach::Test_Nach(ContentBundle& contentBundle, Services& platform)
    : content(contentBundle), services(platform) {
    caption = QStringLiteral("Заглавие") + QString(40, u' ');
    font = FontSpec{};
    DesignAnswerBoxes(*this);
    DesignAnswerMarkers(*this);
    DesignButtons(*this);
    DesignPupilFields(*this);
    DesignIndicators(*this);
    DesignViewer(*this);
    List_font.name = QStringLiteral("List_font");
    // The list is a single control that no NameArray call covers, so its name and index are set by
    // hand.
    List_font.index = 1;
    List_font.Move(360, 120, 800, 630);
    List_font.visible = false;
    Timer1 = Timer{QStringLiteral("Timer1"), 1000, false};
    Timer2 = Timer{QStringLiteral("Timer2"), 0, true};
    DesignMenus(*this);
}

} // namespace izpit
