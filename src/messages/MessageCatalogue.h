// The numbered message catalogue and the two message operations of the main window.
#pragma once

#include "platform/Services.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace izpit {

class Test_Nach;
struct RunRecord;

inline constexpr const char* kMessageTitle = "Квизор";

// The numbers of the catalogue's messages, as the configuration and the results know them.
namespace msg {
enum Code : uint8_t {
    ConfigurationMissing = 1,     // the configuration file is missing or faulty
    ConfirmExit = 2,              // "Желаете ли изход от теста?"
    RegistrationIncomplete = 4,   // name, class or number missing
    NextQuestionDue = 8,          // the pace time is up: on to the next question?
    RunAlreadyStarted = 10,       // the marker of a run on this drive exists
    LeaveUnanswered = 18,         // no way back: leave the question unanswered?
    RetakeTooSoon = 20,           // the retake lock has not run out
    OfferElimination = 22,        // remove a wrong answer for fewer points?
    LastQuestion = 23,            // the last question: use "Оцени"
    AnswerFirst = 24,             // the question on display is not answered
    MandatoryNotReached = 25,     // fewer questions answered than are mandatory
    ExplanationsRecommended = 26, // teaching mode: the explanations are worth reading
    ArgumentWanted = 27,          // the answer wants a written argument
    ConfigurationAltered = 54,    // the configuration was made for another test
    VersionMismatch = 58,         // the configuration and the program are of different versions
};
} // namespace msg

struct Message {
    QString text; // lines joined by CR LF
    int flags = 0;
};

// The message of a code with the run's values inserted; nullopt for a code the catalogue does not hold.
// With the file system, message 1 names the configuration and its folder where they really are on
// this system ("/TEST/QV_TAKE3.CFG", "/media/stick/TEST", "C:\TEST"); without it, as the program
// names them ("\TEST\QV_TAKE3.CFG", "C:\TEST").
// For a test file (RunRecord::TestFile) message 1 asks for the configuration on the drive of that file
// instead of the program and its configuration at the root.
std::optional<Message> MessageFor(uint8_t code, const RunRecord& run, const FileSystem* files = nullptr);

// Shows message `code` and returns Yes when the pupil chose Yes, No in every other case.
Reply AskMessage(Test_Nach& w, uint8_t code);

// The window's operation: AskMessage's reply as the text "Yes" or "No".
QString Greska_Otgowor1(Test_Nach& w, uint8_t Ot_kyde);

// Shows the message, ignores the answer and ends the program at once.
[[noreturn]] void Greska_Kraj(Test_Nach& w, uint8_t Ot_kyde);

} // namespace izpit
