// The main window model: the dispatch boundary and the end of the program.
#include "model/Test_Nach.h"

#include <algorithm>

namespace izpit {
namespace {

// Thrown by EndProgram and caught only at the dispatch boundary.
struct ProgramEnded {};

// A text a handler replaced by a shorter one keeps the box's selection inside it, as a box of the toolkit
// keeps its own.
template <typename Boxes> void KeepSelectionsInside(Boxes& boxes) {
    for (auto& b : boxes) {
        const int size = static_cast<int>(b.text.size());
        b.selStart = std::clamp(b.selStart, 0, size);
        b.selLength = std::clamp(b.selLength, 0, size - b.selStart);
    }
}

} // namespace

void Test_Nach::Dispatch(const std::function<void()>& handler) {
    if (m_ended) return;
    try {
        handler();
    } catch (const ProgramEnded&) {
    }
    KeepSelectionsInside(Text_otg);
    KeepSelectionsInside(Text_Dru);
    KeepSelectionsInside(klas);
    ++m_revision;
}

void Test_Nach::EndProgram() {
    if (services.files.MarkerOpen()) services.files.CloseMarker(true);
    m_ended = true;
    services.end.Quit();
    throw ProgramEnded{};
}

} // namespace izpit
