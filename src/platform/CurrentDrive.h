// The drive of a folder and its type, asked of the system (one implementation per system).
#pragma once

#include "platform/Services.h"

#include <QString>

namespace izpit {

struct DriveOfFolder {
    QString root; // the folder "\" stands for, with a trailing "/"
    DriveType type = DriveType::Undetermined;
};

DriveOfFolder FindDrive(const QString& folder);

} // namespace izpit
