// The shared --help, --version and usage-fault conventions of the commands.
#include "common/CommandLine.h"
#include "common/Version.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

#include <clocale>
#include <cstdio>
#include <cstring>
#ifndef Q_OS_WIN
#include <langinfo.h>
#endif

namespace izpit {

// The size test comes first, so a request mixed with other arguments, such as "--help extra",
// gives None and stays with the command's own parsing.
StandardRequest FindStandardRequest(const QStringList& arguments) {
    if (arguments.size() != 1) return StandardRequest::None;
    if (arguments[0] == u"--help") return StandardRequest::Help;
    if (arguments[0] == u"--version") return StandardRequest::Version;
    return StandardRequest::None;
}

std::optional<int> AnswerStandardRequest(int argc, char** argv, const QString& command,
                                         const std::function<QString()>& help) {
    // Read straight from argv because no application object exists yet; starting at 1 leaves out
    // the program's name.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StandardRequest request = FindStandardRequest(arguments);
    if (request == StandardRequest::None) return std::nullopt;
    // The handler has to be in place before the application is constructed, or notes printed
    // during construction would still reach the terminal.
    SilenceToolkitNotes();
    QCoreApplication app(argc, argv);
    // Must come before help() is called below: a text is translated at the moment it is looked up,
    // so an earlier call would give Bulgarian whatever the locale.
    InstallToolTranslation();
    const QString text = request == StandardRequest::Help ? help() : VersionText(command);
    // The temporary stream flushes when it is destroyed at the end of this statement, so the text
    // is out before the return.
    QTextStream(stdout) << text;
    return 0;
}

void DrawWithoutDisplay() {
#ifndef Q_OS_WIN
    // An unset variable and an empty one both count as no choice; a platform the user has set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

std::optional<QString> MissingDisplay(const QStringList& arguments,
                                      const std::function<QByteArray(const char*)>& variable) {
#ifdef Q_OS_WIN
    Q_UNUSED(arguments);
    Q_UNUSED(variable);
    return std::nullopt; // Windows always has its screen
#else
    // A chosen platform is checked before the display variables, since offscreen, for example,
    // needs neither of them.
    if (!variable("QT_QPA_PLATFORM").isEmpty()) return std::nullopt;
    for (const QString& argument : arguments)
        if (argument == u"-platform" || argument == u"--platform") return std::nullopt;
    if (!variable("DISPLAY").isEmpty() || !variable("WAYLAND_DISPLAY").isEmpty()) return std::nullopt;
    return QStringLiteral("DISPLAY не е зададен");
#endif
}

std::optional<QString> PrepareWindowStart(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    std::optional<QString> missing =
        MissingDisplay(arguments, [](const char* name) { return qgetenv(name); });
    // The reason is taken before this call, which sets QT_QPA_PLATFORM: a later MissingDisplay on
    // the same environment would find a platform chosen and return nothing.
    if (missing) DrawWithoutDisplay();
    return missing;
}

QString NoDisplayText(const QString& reason, const QString& where) {
    return QCoreApplication::translate("CommandLine", "Няма графичен екран (%1): %2").arg(reason, where) +
           u'\n';
}

void KeepTextUtf8() {
#ifndef Q_OS_WIN
    // Only LC_CTYPE changes, so number, date and message settings keep the user's locale.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

QString VersionText(const QString& command, const QStringList& detailLines) {
    QStringList lines{command + QStringLiteral(" (Izpit) ") + QString::fromLatin1(kReleaseVersion)};
    lines << QStringLiteral("Copyright (C) 2026 the Izpit developers.")
          << QStringLiteral("License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.")
          << QStringLiteral("This is free software: you are free to change and redistribute it.")
          << QStringLiteral("There is NO WARRANTY, to the extent permitted by law.");
    // The empty string becomes the blank line once the list is joined.
    if (!detailLines.isEmpty()) lines << QString() << detailLines;
    return lines.join(u'\n') + u'\n';
}

void SilenceToolkitNotes() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

void InstallToolTranslation() {
    // The source texts are Bulgarian, so every language except English keeps them as they are.
    if (QLocale::system().language() != QLocale::English) return;
    static QTranslator translator; // lives as long as the tool
    // If the translation cannot be loaded, nothing is installed and the texts stay Bulgarian.
    if (translator.load(QStringLiteral(":/izpit-translations/izpit-tools_en.qm")))
        QCoreApplication::installTranslator(&translator);
}

QString UsageFaultText(const QString& command, const QString& fault) {
    return command + QStringLiteral(": ") + fault + u'\n' +
           QCoreApplication::translate("CommandLine", "Вижте „%1 --help“ за повече сведения.").arg(command) +
           u'\n';
}

} // namespace izpit
