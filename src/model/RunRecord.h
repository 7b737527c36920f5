// The run record: the whole state of one run, with the field widths the program relies on.
#pragma once

#include "model/Settings.h"
#include "platform/Services.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace izpit {

inline constexpr int kQuestionSlots = 71; // per-question tables: slots 0..70 by content index

struct GradeScale {
    std::array<uint8_t, 16> thresholds{};
    std::array<QString, 16> words{};
    uint8_t count = 0;
};

// Slots of Counters that carry something.
enum CounterSlot : int {
    BarCalls = 0,
    HoldStart = 1,
    Position = 3,
    MaxReached = 4,
    Current = 5,
    Percent = 9
};

// ControlBounds slots.
enum BoundSlot : int {
    BoundText_otg = 1,
    BoundCmdTest = 2,
    BoundOtgowor_E = 3,
    BoundLabel1 = 4,
    BoundText_Dru = 5,
    BoundKlas = 6,
    BoundShape_Lenta = 7,
    BoundOtgowor_M = 8,
    BoundFrame = 9,
    BoundDriveType = 15
};

struct BarState {
    float CorrectDrawn = 0;
    float RedTop = 0, GreenTop = 0, WhiteTop = 0;
    float RedHeight = 0, GreenHeight = 0, WhiteHeight = 0;
    float AnswerStep = 0;
    float BarAdvanced = 0;
    float TimeLeftTop = 0, TimeUsedTop = 0;
    float TimeLeftHeight = 0, TimeUsedHeight = 0;
    float TimeBarTicks = 0;
    float TimeStep = 0;
    float CloseLeft = 0, CloseDoneLeft = 0;
    float CloseRestWidth = 0, CloseDoneWidth = 0;
    float CloseTicks = 0;
    float CloseStep = 0;
    // The client size the places and steps above are in; the layout scales them to each new size.
    float ClientWidth = 0, ClientHeight = 0;
};

struct LayoutRatio {
    float left = 0, top = 0, width = 0, height = 0; // client size divided by the control's place
};

struct RunRecord {
    // Test dimensions, paths and configuration.
    uint8_t QuestionCount = 0;
    uint8_t AnswerCount = 0;
    uint8_t MandatoryCount = 0;
    QString TestId;
    QString ConfigPath, MarkerPath, ResultsPath;
    QString TestFile; // the test file the program was started with ("MY_TEST.izpit"); empty for its own test
    uint8_t ConfigError = 0;
    QByteArray ConfigRecord;                 // the 48 bytes of the record being read
    std::array<QString, 34> ConfigStrings{}; // slot = record number - kFirstStringRecord
    static constexpr int kFirstStringRecord = 50;
    // The text field of configuration record `record` (50..83).
    QString& ConfigString(int record) { return ConfigStrings[record - kFirstStringRecord]; }
    const QString& ConfigString(int record) const { return ConfigStrings[record - kFirstStringRecord]; }
    Settings settings;
    GradeScale grades;
    int16_t TimeLimitSeconds = 0;
    uint8_t EffectCount = 0;
    std::array<uint8_t, 16> ControlBounds{};
    std::array<LayoutRatio, 71> LayoutRatios{};
    uint8_t LayoutRow = 0;

    std::array<int16_t, 10> Counters{};

    // Order state.
    uint8_t OrderStep = 0;
    uint8_t OrderOffset = 0;
    QString AnswerOrder;
    QString DigitPool;

    // Per-question tables by content index.
    std::array<QString, kQuestionSlots> Answers{};
    std::array<QString, kQuestionSlots> AnswerKey{};
    std::array<QString, kQuestionSlots> HelpUsed{};
    std::array<uint8_t, kQuestionSlots> Eliminated{};
    std::array<uint8_t, kQuestionSlots> Attempts{};
    std::array<int16_t, kQuestionSlots> QuestionSeconds{};

    // The question on display.
    std::array<uint8_t, 3> QuestionFlags{}; // slot 1 ArgumentRequired, slot 2 SingleAnswer
    static constexpr int kArgumentRequiredSlot = 1, kSingleAnswerSlot = 2;
    // The question on display asks for a written argument.
    bool ArgumentRequired() const { return QuestionFlags[kArgumentRequiredSlot] != 0; }
    // The question on display is answered with option buttons (one choice), otherwise check boxes.
    bool SingleAnswer() const { return QuestionFlags[kSingleAnswerSlot] == 1; }
    uint8_t PictureKind = 0;
    int16_t CurrentEffect = 0;
    int32_t EffectStep = 0;

    // Timing and indicators.
    int32_t QuestionTicks = 0;
    int32_t TotalTicks = 0;
    BarState bars;

    // Set once registration has started the run.
    bool Registered = false;

    // The kind of the drive the run is on (an izpit::DriveType), in its stored slot.
    uint8_t DriveType() const { return ControlBounds[BoundDriveType]; }
    bool OnFixedDisk() const {
        return ControlBounds[BoundDriveType] == static_cast<uint8_t>(izpit::DriveType::Fixed);
    }
    int16_t Counter(CounterSlot slot) const { return Counters[slot]; }
    // Position 1..5 of HelpUsed[question]; "0" for a record not yet reset.
    QChar HelpAt(int question, int position) const {
        const QString& help = HelpUsed[question];
        return position <= help.size() ? help[position - 1] : QChar(u'0');
    }
    void SetHelp(int question, int position, QChar value) {
        QString& help = HelpUsed[question];
        if (help.size() < 5) help = help.leftJustified(5, u'0');
        help[position - 1] = value;
    }
};

} // namespace izpit
