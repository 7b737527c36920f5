// The toolkit's own texts (context menus, standard buttons) in Bulgarian, from the toolkit's
// installed translation.
#pragma once

class QCoreApplication;

namespace izpit {

// Loads the toolkit's Bulgarian translation into the application; false when it is not installed.
bool InstallToolkitTranslation(QCoreApplication& app);

} // namespace izpit
