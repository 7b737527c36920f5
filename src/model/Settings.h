// The settings table of the test regime, with one named test per setting the program acts on.
#pragma once

#include <array>
#include <cstdint>

namespace izpit {

// Setting N (1..70) is kept in slot N - 1; slot 70 is never filled. A setting the configuration file
// does not supply is 0. Each accessor below is the one place that decides how its setting is tested.
class Settings {
  public:
    static constexpr int kCount = 70;

    int16_t Get(int n) const { return n >= 1 && n <= kCount ? m_slots[n - 1] : 0; }
    void Set(int n, int16_t value) {
        if (n >= 1 && n <= kCount) m_slots[n - 1] = value;
    }
    const std::array<int16_t, 71>& Slots() const { return m_slots; }

    bool ShuffleQuestions() const { return Get(1) != 0; }
    bool ShuffleAnswers() const { return Get(2) != 0; }
    bool MayGoBack() const { return Get(3) > 0; }
    bool EvaluationOn() const { return Get(4) > 0; }
    bool MarkAfterExplanation() const { return Get(5) > 0; }
    bool TeachingMode() const { return Get(6) > 0; }
    // An answered question is shown locked when the pupil comes back to it.
    bool LockRevisitedAnswers() const { return EvaluationOn() || MarkAfterExplanation() || TeachingMode(); }
    bool SkipAllowed() const { return Get(7) > 0; }
    bool PenaltyHold() const { return Get(8) > 0; }
    bool EndAtMandatory() const { return Get(9) > 0; }
    bool TimeLabelShown() const { return Get(10) >= 1; }
    bool TimeLabelUpdated() const { return Get(10) != 0; }
    bool PerQuestionHelp() const { return Get(11) > 0; }
    bool HelpButton() const { return Get(12) > 0; }
    bool CopyAllowed() const { return Get(13) > 0; }
    bool TimeBar() const { return Get(14) > 0; }
    bool CountDown() const { return Get(15) != 0; }
    bool ProgressBar() const { return Get(16) > 0; }
    bool AppearanceMenu() const { return Get(17) >= 1; }
    bool RevealEffects() const { return Get(18) > 0; }
    bool RegistrationComplete() const { return Get(19) >= 1; }
    bool EliminationButton() const { return Get(20) > 0; }
    bool ArgumentAlways() const { return Get(21) > 0; }
    // A question whose key does not ask for an argument takes this value as its ArgumentRequired flag.
    uint8_t ArgumentFlag() const { return Get(21) != 0 ? 1 : 0; }
    bool OptionButtons() const { return Get(22) == 1; }
    int16_t FirstQuestion() const { return Get(31); }
    int16_t Mandatory() const { return Get(32); }
    int16_t WorkPlace() const { return Get(33); }
    int16_t QuestionMinutes() const { return Get(34); }
    int16_t TestMinutes() const { return Get(35); }
    int16_t PaceSeconds() const { return Get(36); }
    int16_t ResultsForm() const { return Get(37); }
    bool ResultsOn() const { return Get(37) > 0; }
    int16_t RetakeLock() const { return Get(39); }
    int16_t LabelStyle() const { return Get(41); }
    int16_t EliminationPenalty() const { return Get(42); }

  private:
    std::array<int16_t, 71> m_slots{};
};

} // namespace izpit
