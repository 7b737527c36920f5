// The system's font configuration, read ahead.
#include "ui/widgets/FontConfiguration.h"

#include <QtGlobal>
#ifndef Q_OS_WIN
#include <fontconfig/fontconfig.h>
#endif

namespace izpit {

#ifdef Q_OS_WIN
FontConfigurationReader::FontConfigurationReader() = default; // Windows has no font configuration
#else
FontConfigurationReader::FontConfigurationReader() : m_reader([] { FcInit(); }) {}
#endif

FontConfigurationReader::~FontConfigurationReader() {
    Wait();
}

void FontConfigurationReader::Wait() {
    if (m_reader.joinable()) m_reader.join();
}

} // namespace izpit
