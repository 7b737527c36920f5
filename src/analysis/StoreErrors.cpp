// What went wrong in the collection, in Bulgarian.
#include "analysis/StoreErrors.h"

#include <QDir>
#include <QFileInfo>

namespace izpit::analysis {
namespace {

// Gives the opening of the sentence that StoreErrorText completes. The switch has no default, so a
// compiler that checks enum switches can point out an action added without its text.
QString Doing(StoreAction action) {
    switch (action) {
    case StoreAction::Open:
        return QStringLiteral("базата не може да бъде отворена");
    case StoreAction::Prepare:
        return QStringLiteral("базата не може да бъде подготвена");
    case StoreAction::Read:
        return QStringLiteral("базата не може да бъде прочетена");
    case StoreAction::Add:
        return QStringLiteral("резултатите не могат да бъдат добавени в базата");
    // Same words as Prepare; the separate action matters in ServerReason, where a missing right
    // gets other advice during setup.
    case StoreAction::SetUp:
        return QStringLiteral("базата не може да бъде подготвена");
    }
    return QString();
}

// SQLite's result codes as Qt reports them.
QString SqliteReason(const QString& code) {
    switch (code.toInt()) {
    case 5:
    case 6:
        return QStringLiteral("друга програма пише в базата твърде дълго; опитайте пак след малко");
    case 8:
        return QStringLiteral("файлът на базата или папката му е само за четене");
    case 10:
        return QStringLiteral("грешка при четене или запис на диска");
    case 11:
    case 26:
        return QStringLiteral("файлът е повреден или не е база данни на izpit-results");
    case 13:
        return QStringLiteral("дискът е пълен");
    case 14:
        return QStringLiteral("файлът не може да бъде отворен (няма такава папка или няма права)");
    default:
        return QString();
    }
}

// Fits after "ролята" in the messages: user ani gives „ani“, while an address without a user gives
// "на връзката", since libpq picks the name and it is not known here.
QString RoleOf(const StoreAddress& address) {
    return address.user.isEmpty() ? QStringLiteral("на връзката") : u'„' + address.user + u'“';
}

// PostgreSQL's SQLSTATE classes and codes; a connection that failed has none, only its text.
QString ServerReason(const StoreAddress& address, StoreAction action, const QSqlError& error) {
    // The first match wins, so the order of the tests is part of the result. An empty return means
    // the cause was not recognised, and StoreErrorText then shows the driver's text.
    const QString state = error.nativeErrorCode();
    const QString text = error.databaseText();
    const QString role = RoleOf(address);
    // Must come before the general 42501 test below, which would advise the import and report
    // roles to someone running setup.
    if (state == u"42501" && action == StoreAction::SetUp)
        return QStringLiteral("ролята %1 няма правата за това: setup се пуска от собственика на базата, а "
                              "за да създаде липсваща база и ролите izpit_import и izpit_report, ролята "
                              "трябва да има и правата CREATEDB и CREATEROLE")
            .arg(role);
    if (state == u"42501")
        return QStringLiteral(
                   "ролята %1 няма право на това: за внасяне трябва роля за внасяне (izpit_import), "
                   "за отчети — роля за четене (izpit_report)")
            .arg(role);
    if (state == u"42P01")
        return QStringLiteral("базата на сървъра още не е подготвена; подгответе я веднъж с "
                              "„izpit-results setup --db АДРЕС“ като собственик");
    if (state == u"3D000") return QStringLiteral("на сървъра няма такава база");
    if (state == u"53100") return QStringLiteral("дискът на сървъра е пълен");
    // A serialization failure or a deadlock: the server gave up this transaction, so running the
    // same import again can succeed.
    if (state == u"40001" || state == u"40P01")
        return QStringLiteral("друго внасяне пречеше в същия момент; опитайте пак");
    if (state == u"57014") return QStringLiteral("заявката беше прекъсната");
    if (state == u"22021") return QStringLiteral("текст с байт, който базата не приема");
    if (state.startsWith(u"08") || state == u"57P01") return QStringLiteral("връзката със сървъра прекъсна");
    // Looked up in the text because a login refused while connecting may come without a code, and
    // the class 28 test below would miss it.
    const bool refusedPassword = text.contains(QStringLiteral("password authentication failed")) ||
                                 text.contains(QStringLiteral("no password supplied"));
    // A password file libpq passed over is the reason, not the role or its password.
    if (refusedPassword)
        if (const QString file = PasswordFileFault(); !file.isEmpty()) return file;
    if (state.startsWith(u"28") || refusedPassword)
        return QStringLiteral("сървърът не прие потребителя %1 или паролата му; паролата се чете само от "
                              "~/.pgpass или от файла, който посочва PGPASSFILE")
            .arg(role);
    // Both words are needed, so that a message about a role that does not exist is not reported as
    // a missing database.
    if (text.contains(QStringLiteral("does not exist")) && text.contains(QStringLiteral("database")))
        return QStringLiteral("на сървъра няма такава база");
    // Stands before the connection tests, since a message about a certificate file may also say
    // "No such file or directory" and would then be put down to a server that does not answer.
    if (text.contains(QStringLiteral("SSL")) || text.contains(QStringLiteral("certificate")) ||
        text.contains(QStringLiteral("root.crt")))
        return QStringLiteral("защитената връзка (TLS) не може да бъде установена или сертификатът на "
                              "сървъра не може да бъде проверен (~/.postgresql/root.crt)");
    if (text.contains(QStringLiteral("Connection refused")) ||
        text.contains(QStringLiteral("could not connect")) ||
        text.contains(QStringLiteral("could not translate host name")) ||
        text.contains(QStringLiteral("No such file or directory")) ||
        text.contains(QStringLiteral("timeout")))
        return QStringLiteral("сървърът не отговаря (проверете адреса, порта и дали сървърът работи)");
    return QString();
}

} // namespace

// Joins what was attempted with why it failed: Add with SQLite code 13 gives "резултатите не могат
// да бъдат добавени в базата: дискът е пълен". Code 19 has no reason here, so the driver's text
// follows in brackets; with neither, the opening stands alone.
QString StoreErrorText(const StoreAddress& address, StoreAction action, const QSqlError& error) {
    QString reason =
        address.IsServer() ? ServerReason(address, action, error) : SqliteReason(error.nativeErrorCode());
    QString detail = error.databaseText().trimmed();
    if (detail.isEmpty()) detail = error.driverText().trimmed();
    detail.replace(u'\n', u' ');
    detail = MaskPasswords(detail); // a driver may repeat the connection's settings
    QString text = Doing(action);
    // A known reason is said in full; an unknown one keeps the driver's text for whoever looks after it.
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    else if (!detail.isEmpty())
        text += QStringLiteral(" (съобщение на базата: ") + detail + u')';
    return text;
}

// Uses the same two signs as ServerReason, the code or the wording, so a change to one belongs in
// the other too.
bool IsMissingDatabase(const QSqlError& error) {
    const QString text = error.databaseText();
    return error.nativeErrorCode() == u"3D000" ||
           (text.contains(QStringLiteral("does not exist")) && text.contains(QStringLiteral("database")));
}

// All three values go to one arg call, so a "%2" inside a name is not replaced again, and the
// owner fills both %3 places.
QString NotOwnerText(const StoreAddress& address, const QString& owner) {
    return QStringLiteral("базата не може да бъде подготвена: ролята %1 няма правата за това — собственик "
                          "на базата „%2“ е „%3“, а само той създава таблиците ѝ (CREATE) и дава правата на "
                          "izpit_import и izpit_report; пуснете setup като „%3“")
        .arg(RoleOf(address), address.database, owner);
}

// Repeats libpq's conditions for passing over the password file and returns the reason, or an
// empty text when none applies. ServerReason asks only after a refused password, so the file is
// named instead of the role.
QString PasswordFileFault() {
#ifdef Q_OS_WIN
    return QString(); // libpq on Windows reads the file whatever its permissions
#else
    const QString named = qEnvironmentVariable("PGPASSFILE");
    const QString path = named.isEmpty() ? QDir::home().filePath(QStringLiteral(".pgpass")) : named;
    const QFileInfo info(path);
    // No file is no fault here: ServerReason goes on to its message about the user and password.
    if (!info.exists()) return QString();
    if (!info.isFile())
        return QStringLiteral("файлът с паролите %1 не е обикновен файл и PostgreSQL не го чете").arg(path);
    constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;
    // One group or other bit is enough: mode 0640 has ReadGroup and is reported, 0600 passes.
    if (!(info.permissions() & kOthers)) return QString();
    return QStringLiteral("файлът с паролите %1 може да се чете и от други потребители, затова PostgreSQL не "
                          "го чете и не взема паролата от него; оставете го само за себе си: chmod 600 %1")
        .arg(path);
#endif
}

} // namespace izpit::analysis
