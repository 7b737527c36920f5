// Drawing the SVG pictures of a test source, where the tool that packs it can: the pupil's program
// shows only the PNG drawn from each one.
#pragma once

#include "testsource/SourceContent.h"

namespace izpit {

// The renderer of this build: an SVG drawn at its own size (its width and height in pixels) on white;
// empty where the build has no SVG renderer, so that SVG pictures are refused with a message.
SvgRenderer SvgPictureRenderer();

} // namespace izpit
