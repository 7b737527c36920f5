// The question picture viewer in the main window.
#pragma once

namespace izpit {

class Test_Nach;
struct ContentPicture;

// Shows the question picture of the question on display, or hides the viewer when it has none.
void ShowQuestionPicture(Test_Nach& w);
// The picture the viewer belongs to (PictureKind), or nullptr.
const ContentPicture* CurrentPicture(const Test_Nach& w);
void PrepareViewer(Test_Nach& w);
// A click on the viewer: the whole picture in the full-size window, unless the viewer shows it whole.
void OpenFullSizePicture(Test_Nach& w);
void PaintViewer(Test_Nach& w);

} // namespace izpit
