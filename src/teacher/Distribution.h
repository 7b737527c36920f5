// What the page „Към учениците“ hands to the stick maker: the test, the target, the Windows program and
// the configuration, which is the regime of the page „Режим“ unless the teacher names a file.
#pragma once

#include "commands/MakeStick.h"
#include "teacher/Regime.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace izpit {

struct DistributionChoice {
    QString test;              // the test source or program; empty: the shipped test
    QString target;            // the stick or folder
    QString configurationFile; // a configuration file; empty: the regime
    bool includeWindows = true;
};

// The stick maker's request. Without a configuration file the regime is written to `scratchFolder`
// through its own encoder first; a regime with faults is refused with them in `refusal`.
std::optional<StickRequest> DistributionRequest(const DistributionChoice& choice, const Regime& regime,
                                                const QString& scratchFolder, QString* refusal);

// What the page says when the stick maker is done: its message, its remarks, and that the Windows
// program was asked for and none is built.
QString DistributionStatus(const StickOutcome& outcome);

// The sticks and other removable drives mounted now, by their root folder.
QStringList MountedSticks();

// The share done in thousandths, for a progress bar of a whole int.
int Permille(qint64 done, qint64 total);

} // namespace izpit
