// Showing the question at the current position.
#include "presentation/QuestionDisplay.h"

#include "common/Numbers.h"
#include "messages/MessageCatalogue.h"
#include "model/QuestionMapping.h"
#include "model/Test_Nach.h"
#include "presentation/QuestionOrder.h"

namespace izpit {
namespace {

// Decides whether the question wants a written argument: the key "1000000" gives the regime's
// flag, while "1000001" and the six-character "100000" give 1.
uint8_t ArgumentFlagOf(const ContentBundle& content, const Settings& settings, int question) {
    const QString key = content.Row(tables::Otgowori, 0, question);
    // Only a "0" in character 7 leaves the decision to the regime; a short row asks for an argument.
    if (key.size() >= 7 && key[6] == u'0') return settings.ArgumentFlag();
    return 1;
}

// Looks at the same three rows 0 that HelpAvailability turns into menu items; keep the two in
// step, or the hint promises help the menu lacks.
bool HasHelpRows(const Test_Nach& w, int question) {
    return !w.content.Row(tables::Text_wyp, question, 0).isEmpty() ||
           !w.content.Row(tables::Distrak, question, 0).isEmpty() ||
           !w.content.Row(tables::Text_Opis, question, 0).isEmpty();
}

} // namespace

// Applies the same rule as DisplayQuestion, but to any question and without changing the run.
bool QuestionAsksForArgument(const ContentBundle& content, const Settings& settings, int question) {
    return ArgumentFlagOf(content, settings, question) != 0;
}

// Builds the sign before answer d, counted from 1, and brings it to five characters so the answers
// line up. A style outside 1 to 10 adds no sign. The Roman tables end at seven, so d must not go
// beyond that.
QString AnswerLabel(int style, int d) {
    static const char* const kRoman[] = {"I.  ", "II. ", "III.", "IV. ", "V.  ", "VI. ", "VII."};
    static const char* const kSmallRoman[] = {"i)  ", "ii) ", "iii)", "iv) ", "v)  ", "vi) ", "vii)"};
    // Styles 3 to 8: a space, the d-th sign counted from the first one, and the closing mark.
    struct Counted {
        char16_t first;
        const char* close;
    };
    // The third and fourth entries start from Latin letters, the last two from Cyrillic ones that
    // look the same.
    static const Counted kCounted[] = {{u'1', ". "}, {u'1', ") "}, {u'A', ". "},
                                       {u'a', ") "}, {u'А', ". "}, {u'а', ") "}};
    QString label;
    if (style == 1) label = QStringLiteral(" - ");
    if (style == 2) label = QStringLiteral(" * ");
    if (style >= 3 && style <= 8) {
        const Counted& c = kCounted[style - 3];
        // Style 4 with d = 3 takes the second entry, and '1' + 3 - 1 is '3', giving " 3) ".
        label = u' ' + QChar(static_cast<char16_t>(c.first + d - 1)) + QString::fromLatin1(c.close);
    }
    if (style == 9) label = u' ' + QString::fromLatin1(kRoman[d - 1]);
    if (style == 10) label = u' ' + QString::fromLatin1(kSmallRoman[d - 1]);
    return FixedWidth(label, 5);
}

// Makes the question at the current position the current one, then fills the form from its rows.
// HelpAvailability, HighlightAnswers and ShowExplanations all read the Current counter set here,
// so they must run after it to act on this question.
void DisplayQuestion(Test_Nach& w) {
    RunRecord& run = w.run;
    // Takes off the bold and underline left from the question shown before.
    HighlightAnswers(w, 2);
    const int16_t position = run.Counter(Position);
    const int16_t current = ContentIndexOf(run, position);
    run.Counters[Current] = current;
    const QString key = w.content.Row(tables::Otgowori, 0, current);
    int correct = 0;
    // Adds up the digits of the key, in content order. A character that is no digit has the value
    // -1 and is counted as 0.
    for (int d = 1; d <= run.AnswerCount && d <= key.size(); ++d)
        correct += std::max(0, key[d - 1].digitValue());
    // Option buttons allow one choice only, so they need a sum below 2: "0100" can have them,
    // "0110" gets the other frame even when the regime prefers option buttons.
    run.QuestionFlags[RunRecord::kSingleAnswerSlot] = correct < 2 && run.settings.OptionButtons() ? 1 : 0;
    w.Frame(1).visible = run.SingleAnswer();
    w.Frame(2).visible = !run.SingleAnswer();
    run.QuestionFlags[RunRecord::kArgumentRequiredSlot] = ArgumentFlagOf(w.content, run.settings, current);

    w.Text_otg(0).text = QStringLiteral(" %1. ").arg(position) + w.content.Row(tables::Text_wyp, current, 1);
    for (int d = 1; d <= run.AnswerCount; ++d)
        w.Text_otg(d).tooltip = run.settings.PerQuestionHelp()
                                    ? QStringLiteral("Ползвайте допълнителната информация чрез менюто Помощ")
                                    : QString();
    w.Text_otg(0).tooltip = run.settings.HelpButton()
                                ? QStringLiteral("Относителната тежест на въпроса при оценяване е ") +
                                      w.content.Row(tables::Otgowori, 1, current)
                                : QString();
    // The key is stored in the order of display, since HighlightAnswers compares its character d
    // with answer box d. Only the answers' characters are taken, not the argument sign in
    // character 7.
    run.AnswerKey[current] = Reorder(run, key.left(run.AnswerCount), QStringLiteral("1"));
    for (int d = 1; d <= run.AnswerCount; ++d) {
        // With the order "312" the first box shows row 3, the second row 1 and the third row 2. An
        // answer beyond the end of the order keeps its own row.
        const int row = d <= run.AnswerOrder.size() ? run.AnswerOrder[d - 1].digitValue() : d;
        w.Text_otg(d).text =
            AnswerLabel(run.settings.LabelStyle(), d) + w.content.Row(tables::Distrak, current, row);
    }
    w.Text_Dru(1).text =
        QStringLiteral("№%1/%2/%3").arg(position).arg(run.Counter(MaxReached)).arg(run.QuestionCount);

    // Box 7 serves two purposes: an open field for the argument, started with row 7 of the
    // question's answers, or a locked line for the hint.
    TextBox& argument = w.Text_otg(7);
    if (run.ArgumentRequired()) {
        AskMessage(w, msg::ArgumentWanted);
        argument.locked = false;
        argument.text = w.content.Row(tables::Distrak, current, 7);
    } else {
        argument.locked = true;
        // The hint promises help only where the question has some to offer.
        argument.text = run.settings.PerQuestionHelp() && HasHelpRows(w, current)
                            ? QString::fromUtf8(kHelpHint)
                            : QStringLiteral(" ");
    }
}

// Works out which help the current question offers, records it in the run and sets the menu items
// and the help button to match.
void HelpAvailability(Test_Nach& w) {
    RunRecord& run = w.run;
    const int current = run.Counter(Current);
    // Hidden first, so the early return below leaves no button behind from the question before.
    w.cmdTest(EnterButton).enabled = false;
    w.cmdTest(EnterButton).visible = false;
    // The mark is only ever raised here: a '2' left by ShowExplanations stays.
    if (run.settings.TeachingMode() && w.content.RowCount(tables::Text_Opis, current) >= 1 &&
        run.HelpAt(current, 5) < u'1')
        run.SetHelp(current, 5, u'1');
    if (run.settings.EliminationButton()) run.SetHelp(current, 1, u'1');
    if (!(run.settings.PerQuestionHelp() && !run.ArgumentRequired())) return;
    struct Offer {
        TableRef table;
        MenuItem* item;
        int position;
    };
    // Each entry ties a table, whose row 0 holds the help text, to its menu item and its position
    // in the help record.
    const Offer offers[] = {{tables::Text_wyp, &w.mnu_help_dopuln_wypros, 2},
                            {tables::Distrak, &w.mnu_Test_Dis_OtgoworiN, 3},
                            {tables::Text_Opis, &w.mnu_help_dopuln_pomoshN, 4}};
    bool any = false;
    for (const Offer& o : offers) {
        const bool offered = !w.content.Row(o.table, current, 0).isEmpty();
        o.item->visible = offered;
        // Only an untouched '0' becomes '1', so a mark set later in the run outlives a return to
        // the question.
        if (offered && run.HelpAt(current, o.position) == u'0') run.SetHelp(current, o.position, u'1');
        any |= offered;
    }
    if (any) {
        w.cmdTest(EnterButton).enabled = true;
        w.cmdTest(EnterButton).visible = true;
    }
}

// Mode 1 marks the answers and mode 2 takes the marks off; another mode changes nothing.
void HighlightAnswers(Test_Nach& w, int mode) {
    const RunRecord& run = w.run;
    const int current = run.Counter(Current);
    // Both strings are brought to six characters, so a short or empty answer can still be indexed
    // for each of up to six answers.
    const QString key = FixedWidth(run.AnswerKey[current], 6);
    const QString answer = FixedWidth(run.Answers[current], 6);
    for (int d = 1; d <= run.AnswerCount; ++d) {
        FontSpec& font = w.Text_otg(d).font;
        if (mode == 2) {
            font.bold = false;
            font.underline = false;
        } else if (mode == 1) {
            // With the key "0100" and the answer "1100", answer 2 turns bold as correct and answer
            // 1 is underlined as wrongly chosen. A correct answer that was missed is bold too.
            if (key[d - 1] == u'1') font.bold = true;
            if (answer[d - 1] == u'1' && answer[d - 1] != key[d - 1]) font.underline = true;
        }
    }
}

} // namespace izpit
