// A build without an SVG renderer: SVG pictures are refused with a message that says what to do.
#include "testsource/SvgPicture.h"

namespace izpit {

SvgRenderer SvgPictureRenderer() {
    return {};
}

} // namespace izpit
