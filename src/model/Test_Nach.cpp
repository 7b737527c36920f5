// The main window model: the dispatch boundary and the end of the program.
#include "model/Test_Nach.h"

namespace izpit {
namespace {

// Thrown by EndProgram and caught only at the dispatch boundary.
struct ProgramEnded {};

} // namespace

void Test_Nach::Dispatch(const std::function<void()>& handler) {
    if (m_ended) return;
    try {
        handler();
    } catch (const ProgramEnded&) {
    }
    ++m_revision;
}

void Test_Nach::EndProgram() {
    if (services.files.MarkerOpen()) services.files.CloseMarker(true);
    m_ended = true;
    services.end.Quit();
    throw ProgramEnded{};
}

} // namespace izpit
