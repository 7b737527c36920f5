// Loading the content bundle from its JSON stores and PNG pictures (a folder or the embedded resources).
#pragma once

#include "content/ContentBundle.h"

#include <QString>
#include <QStringList>

namespace izpit {

struct ContentLoad {
    ContentBundle bundle;
    QStringList faults;                    // "<file>: <what is wrong>"; empty when the folder loaded whole
    std::map<QString, QString> storeFiles; // store name -> file it came from
};

// Loads every "*.json" store of the folder (a path or a resource folder such as ":/content").
ContentLoad LoadContent(const QString& folder);

// Whether the build embeds a picture of this name: a file of the content folder itself (no folder
// part, not hidden) whose name ends in ".png" exactly.
bool IsEmbeddablePictureName(const QString& name);

// Loads one store from the JSON text of the file `fileName`; its pictures are read from `folder`.
void LoadStoreJson(const QString& folder, const QString& fileName, const QByteArray& json, ContentLoad& out);

// The content compiled into this program.
inline constexpr const char* kEmbeddedContentFolder = ":/content";

} // namespace izpit
