// The content check: every invariant of a well-formed bundle, each fault named by file, list and row.
#pragma once

#include "content/ContentLoader.h"

#include <QStringList>

namespace izpit {

// Faults of a loaded bundle (the load's own faults included); empty when the bundle is well formed.
QStringList CheckContent(const ContentLoad& load);

// Loads and checks a folder.
QStringList CheckContentFolder(const QString& folder);

} // namespace izpit
