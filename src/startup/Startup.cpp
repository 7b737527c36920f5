// The load handler of the main window.
#include "startup/Startup.h"

#include "common/Numbers.h"
#include "config/ConfigurationFile.h"
#include "config/RunGuards.h"
#include "model/Test_Nach.h"
#include "ui/Appearance.h"
#include "ui/HelpMenus.h"
#include "ui/Layout.h"
#include "ui/PictureViewer.h"

#include <algorithm>
#include <cmath>

namespace izpit {
namespace {

constexpr int kFontListOffset = 18; // the appended rows start at the platform's font 18

// Clamping happens before the cast, so the value is known to fit a byte: with bounds 5 and 70, an
// entry of 80 gives 70 and one of 4.5 rounds to 4 and then gives 5.
uint8_t MetadataCount(const Test_Nach& w, int row, int low, int high) {
    const double value = RoundHalfEven(LeadingNumber(w.content.Row(tables::List_awtori, 0, row)));
    return static_cast<uint8_t>(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
}

// A drive that is not fixed only brings a notice, and start-up goes on.
void RecordDriveType(Test_Nach& w) {
    const DriveType type = w.services.drive.Type();
    w.run.ControlBounds[BoundDriveType] = static_cast<uint8_t>(type);
    if (type != DriveType::Fixed)
        w.services.messages.Notice(
            QStringLiteral("Програмата работи коректно, само ако е инсталирана на твърд диск!"));
}

// These are highest indexes, not counts of controls: HideUnusedAnswers starts its loop at the
// bound for Otgowor_E, and Text_otg(7) is the argument box.
void FillControlBounds(Test_Nach& w) {
    auto& b = w.run.ControlBounds;
    b[BoundText_otg] = 7;
    b[BoundCmdTest] = 5;
    b[BoundOtgowor_E] = 6;
    b[BoundLabel1] = 3;
    b[BoundText_Dru] = 4;
    b[BoundKlas] = 1;
    b[BoundShape_Lenta] = 6;
    b[BoundOtgowor_M] = 6;
    b[BoundFrame] = 2;
}

// The product is formed in double, so that the narrowing is left to ToInt16. The largest whole
// number of minutes that fits 16 bits is 546, which gives 32760 seconds.
int16_t MinutesToSeconds(int16_t minutes) {
    return ToInt16(static_cast<double>(minutes) * 60.0);
}

// With 4 answers this hides positions 6 and 5, each with its text, option button and check box.
void HideUnusedAnswers(Test_Nach& w) {
    for (int i = w.run.ControlBounds[BoundOtgowor_E]; i >= w.run.AnswerCount + 1; --i) {
        w.Text_otg(i).visible = false;
        w.Otgowor_E(i).visible = false;
        w.Otgowor_M(i).visible = false;
    }
}

} // namespace

// The function passed here holds a reference to the font service, so the service must live as long
// as the content may still call it.
void AppendInstalledFonts(Test_Nach& w) {
    // Listing the installed fonts takes long; only the colour and font dialog needs the rows.
    w.content.AppendAppearanceRowsWhenRead([&fonts = w.services.fonts] {
        const QStringList installed = fonts.Installed();
        QStringList rows;
        // The list keeps the length of the installed fonts: with 100 of them, row 0 holds font 18,
        // row 81 holds font 99 and the last 18 rows are empty.
        for (qsizetype i = 0; i < installed.size(); ++i) {
            const qsizetype position = i + kFontListOffset;
            rows << (position < installed.size() ? installed[position] : QString());
        }
        return rows;
    });
}

// Later steps use what earlier ones set: the test id gives the paths, the configuration path is
// needed to read the settings, and the settings decide the time limit. Keep the order when adding
// a step.
void LoadMainWindow(Test_Nach& w) {
    RunRecord& run = w.run;
    RecordDriveType(w);                                              // 1
    FillControlBounds(w);                                            // 2
    // The upper-case id names both files of the test: an id of abc gives \TEST\ABC.CFG and
    // \TEST\ABC.0AS.
    run.TestId = w.content.Row(tables::List_awtori, 0, 3).toUpper(); // 3
    run.QuestionCount = MetadataCount(w, 4, 5, 70);                  // 4
    run.AnswerCount = MetadataCount(w, 5, 2, 6);                     // 5
    w.awtor_T.caption = w.content.Row(tables::List_awtori, 0, 2);    // 6
    // This title lasts until registration, when Poema_Nastrojki replaces it with another metadata
    // row.
    w.caption = w.content.Row(tables::List_awtori, 0, 0) + QStringLiteral("Версия ") +
                w.content.ConfigurationVersion();                                  // 7
    run.ConfigPath = QStringLiteral("\\TEST\\") + run.TestId + QStringLiteral(".CFG"); // 8
    run.MarkerPath = QStringLiteral("\\TEST\\") + run.TestId + QStringLiteral(".0AS");
    // The top of the second answer serves as the height of one row: a top of 500 with 4 answers
    // makes the frame 2000 high.
    w.Frame(1).height = std::fabs(w.Text_otg(2).top) * run.AnswerCount; // 9
    CheckConfigurationPresence(w, run.ConfigPath);                      // 10
    AppendInstalledFonts(w);                                            // 11
    ReadConfiguration(w, run.ConfigPath);                               // 12
    ShowGeneralHelp(w);                                                 // 13
    // A value of 1 stands for no limit. The whole-test minutes are applied last, so they win when
    // both settings are above 0.
    run.TimeLimitSeconds = 1;                                           // 14
    if (run.settings.QuestionMinutes() > 0)
        run.TimeLimitSeconds = MinutesToSeconds(run.settings.QuestionMinutes());
    if (run.settings.TestMinutes() > 0) run.TimeLimitSeconds = MinutesToSeconds(run.settings.TestMinutes());
    // An existing marker has to be examined before the next step creates the marker of this run.
    CheckMarker(w);                                                           // 15
    // Failing to create the marker stops the program only on a fixed disk; on other drives the run
    // continues without it.
    if (!CreateMarker(w) && run.OnFixedDisk()) RefuseUnwritableTestFolder(w); // 16
    RefuseUnreplaceableResultsFile(w);
    RemoveInterruptedWrites(w);
    HideUnusedAnswers(w);                    // 17
    CaptureAppearance(w);                    // 18
    w.mnu_help_dopuln_wypros.enabled = true; // 19
    w.mnu_Test_Dis_OtgoworiN.enabled = true;
    w.mnu_help_dopuln_pomoshN.enabled = true;
    CaptureLayout(w);                                                                // 20
    w.keyPreview = true;                                                             // 21
    run.EffectCount = ToUInt8(LeadingNumber(w.content.Row(tables::Rev_Graf, 0, 0))); // 22
    // No question is current until registration, so the picture step below runs with 0.
    run.Counters[Current] = 0;                                                       // 23
    ShowQuestionPicture(w);                                                          // 24
}

} // namespace izpit
