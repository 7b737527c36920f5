// Qt paths as the wide strings of Windows' own calls.
#pragma once

#include <QDir>
#include <QString>
#include <string>

namespace izpit {

inline std::wstring NativeWide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace izpit
