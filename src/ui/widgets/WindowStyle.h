// The look of the program's windows: the toolkit's Fusion style, whose buttons and boxes take the
// colours the window model sets, with each scroll bar drawn once per look and the style's own icons read
// without the image plugins.
#pragma once

#include <QIcon>
#include <QStringList>

namespace izpit {

// Sets the application's style. Called once, after the application object exists.
void UseWindowStyle();

// An icon of PNG pictures, one file per size, read as PNG only (content/PictureDecode.h): an icon given
// the files themselves has the toolkit load every image plugin it has to read them.
QIcon IconOfPictures(const QStringList& files);

} // namespace izpit
