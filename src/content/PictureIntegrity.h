// Whether the pictures a packed test reads from its file are still those packed.
#pragma once

#include "content/ContentBundle.h"

#include <atomic>
#include <functional>
#include <optional>

namespace izpit {

// The check, ready to run on any thread: it reads every picture that the bundle reads from a file (each
// read checks the bytes against the packed test's index) in the order of the questions, question
// pictures before explanation pictures, and gives the first question whose picture is not whole. Stops,
// giving nothing, once `stop` is set. Pictures kept in memory (the test built in) are not read.
using PictureCheckJob = std::function<std::optional<int>(const std::atomic<bool>& stop)>;
PictureCheckJob PictureCheckOf(const ContentBundle& bundle);

} // namespace izpit
