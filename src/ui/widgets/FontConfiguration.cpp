// The system's font configuration, read ahead.
#include "ui/widgets/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace izpit {

FontConfigurationReader::FontConfigurationReader() : m_reader([] { FcInit(); }) {}

FontConfigurationReader::~FontConfigurationReader() {
    Wait();
}

void FontConfigurationReader::Wait() {
    if (m_reader.joinable()) m_reader.join();
}

} // namespace izpit
