// The fonts of the tests that draw text. On Linux fontconfig finds the machine's fonts and stands
// them in for the families the test's design names. Under the offscreen platform on Windows Qt reads
// the font files of one folder with FreeType, and no other: without them every character is drawn as
// the same empty box, so no text could be told from another in a picture. That folder is the one
// IZPIT_TEST_FONTS names (the emulator of the Windows build names the build machine's fonts there;
// Wine hands no QT_ variable to a Windows program), else Windows' own fonts.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QtGlobal>

namespace izpit::test {

// Before the application is made.
inline void ChooseFontFolder() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsSet("QT_QPA_FONTDIR")) return;
    QByteArray folder = qgetenv("IZPIT_TEST_FONTS");
    if (folder.isEmpty()) folder = qgetenv("WINDIR") + "\\Fonts";
    qputenv("QT_QPA_FONTDIR", folder);
#endif
}

// After it is made: the design's families, where the folder lacks them, drawn with the metric-compatible
// fonts that fontconfig gives them on Linux.
inline void SubstituteDesignFonts() {
#ifdef Q_OS_WIN
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
#endif
}

} // namespace izpit::test
