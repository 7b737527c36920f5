// Where the collection of runs lives.
#include "analysis/StoreAddress.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace izpit::analysis {
namespace {

// The libpq settings an address may carry; anything else (a password above all) is refused.
const char* const kAllowedOptions[] = {
    "sslmode", "sslrootcert",     "sslcert",          "sslkey",
    "sslcrl",  "connect_timeout", "application_name", "target_session_attrs"};

// An exact comparison, case included: "sslmode" passes, "SSLMODE" does not.
bool Allowed(const QString& key) {
    for (const char* allowed : kAllowedOptions)
        if (key == QLatin1String(allowed)) return true;
    return false;
}

// A value goes into libpq's "key=value" list as it is, so it may hold no space, quote or backslash.
bool PlainValue(const QString& value) {
    // Needs at least one character, so an empty value is refused too. "verify-full" passes; "a b"
    // would read as two settings and does not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.:/~+-]+$"));
    return plain.match(value).hasMatch();
}

bool IsServerAddress(const QString& text) {
    return text.startsWith(QStringLiteral("postgresql:"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres:"), Qt::CaseInsensitive);
}

const QString kPasswordRefused = QStringLiteral(
    "паролата не се дава в адреса на базата (всеки на машината може да я види); запишете я във файла "
    "~/.pgpass или във файла, който посочва PGPASSFILE");

} // namespace

bool IsLocalHost(const QString& host) {
    return host.isEmpty() || host.startsWith(u'/') || host == u"localhost" || host == u"127.0.0.1" ||
           host == u"::1";
}

// Sorts the text into memory, file or server. Only the two PostgreSQL prefixes make it a server
// address; any other text that is not empty is taken as a SQLite path. For a server, the refusals
// come before the parts are filled in.
std::optional<StoreAddress> ParseStoreAddress(const QString& text, QString* problem) {
    StoreAddress a;
    if (text.isEmpty()) {
        a.shown = QStringLiteral("база в паметта");
        return a;
    }
    if (!IsServerAddress(text)) {
        a.kind = StoreAddress::Kind::SQLite;
        a.path = text;
        a.shown = text;
        return a;
    }
    a.kind = StoreAddress::Kind::PostgreSQL;
    const QUrl url(text, QUrl::StrictMode);
    QUrl shown = url;
    shown.setPassword(QString());
    a.shown = url.isValid() ? shown.toString(QUrl::RemovePassword) : QStringLiteral("postgresql://…");
    if (!url.isValid()) {
        *problem = QStringLiteral("адресът на сървъра не се чете; пишете го така: "
                                  "postgresql://ПОТРЕБИТЕЛ@СЪРВЪР:ПОРТ/БАЗА");
        return std::nullopt;
    }
    if (!url.password().isEmpty()) {
        *problem = kPasswordRefused;
        return std::nullopt;
    }
    if (!qEnvironmentVariableIsEmpty("PGPASSWORD")) {
        *problem = QStringLiteral("променливата PGPASSWORD не се приема (другите на машината могат да я "
                                  "видят); запишете паролата във файла ~/.pgpass или във файла, който "
                                  "посочва PGPASSFILE");
        return std::nullopt;
    }
    a.host = url.host();
    // Stays -1 when the address names no port.
    a.port = url.port(-1);
    a.user = url.userName();
    // Drops the leading slash: "/izpit" gives "izpit", and an address without a path gives an
    // empty name.
    a.database = url.path().mid(1);
    QStringList options;
    // A mode set in the environment counts as given, so the default below does not override it.
    bool sslGiven = !qEnvironmentVariableIsEmpty("PGSSLMODE");
    const QUrlQuery query(url);
    // Keys and values are decoded before the checks, so a space written as %20 is seen as a space
    // and refused.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"password") {
            *problem = kPasswordRefused;
            return std::nullopt;
        }
        // Handled before the list of allowed settings, which does not contain it. It replaces the
        // host from the address's main part.
        if (key == u"host") {
            a.host = value; // a socket folder: postgresql:///DB?host=/run/postgresql
            continue;
        }
        if (!Allowed(key) || !PlainValue(value)) {
            *problem = QStringLiteral("настройката „%1“ в адреса на сървъра не се приема").arg(key);
            return std::nullopt;
        }
        sslGiven = sslGiven || key == u"sslmode";
        options << key + u'=' + value;
    }
    // With no host in the address libpq turns to PGHOST, so the choice of TLS must look there too.
    const QString effectiveHost = a.host.isEmpty() ? qEnvironmentVariable("PGHOST") : a.host;
    // A host "db1" with no mode given gets "sslmode=verify-full"; with "sslmode=require" in the
    // address that stays the only mode; for "localhost" nothing is added.
    if (!sslGiven && !IsLocalHost(effectiveHost)) options << QStringLiteral("sslmode=verify-full");
    a.options = options.join(u' ');
    return a;
}

} // namespace izpit::analysis
