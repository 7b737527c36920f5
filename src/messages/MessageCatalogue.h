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

struct Message {
    QString text; // lines joined by CR LF
    int flags = 0;
};

// The message of a code with the run's values inserted; nullopt for a code the catalogue does not hold.
std::optional<Message> MessageFor(uint8_t code, const RunRecord& run);

// Shows message `code` and returns Yes when the pupil chose Yes, No in every other case.
Reply AskMessage(Test_Nach& w, uint8_t code);

// The window's operation: AskMessage's reply as the text "Yes" or "No".
QString Greska_Otgowor1(Test_Nach& w, uint8_t Ot_kyde);

// Shows the message, ignores the answer and ends the program at once.
[[noreturn]] void Greska_Kraj(Test_Nach& w, uint8_t Ot_kyde);

} // namespace izpit
