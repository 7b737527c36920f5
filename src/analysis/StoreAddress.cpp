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

// The comparison is exact and case-sensitive, so "SSLMODE" is refused while "sslmode" passes.
// "host" is not in the list; ParseStoreAddress lets it through itself, because it fills the host
// field instead of the options.
bool Allowed(const QString& key) {
    for (const char* allowed : kAllowedOptions)
        if (key == QLatin1String(allowed)) return true;
    return false;
}

// Every part of the address ends up in libpq's "key=value" connection string, the options as they are:
// a space, quote or backslash (or "=", ",", "%" left after decoding) could add a setting of its own,
// a password or another host, so only the characters of names, numbers and paths are taken.
bool PlainValue(const QString& value) {
    // The + makes an empty value fail: "sslmode=" is refused, and the caller tests host, user and
    // database for emptiness first because those may be left out.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.:/~+-]+$"));
    return plain.match(value).hasMatch();
}

const QString kPlainCharacters = QStringLiteral("латински букви, цифри и . _ - + : / ~");

// Only the scheme is looked at, so a malformed server address still reaches the URL checks instead
// of being opened as a file. Text with another scheme, or none, counts as a SQLite path.
bool IsServerAddress(const QString& text) {
    return text.startsWith(QStringLiteral("postgresql:"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres:"), Qt::CaseInsensitive);
}

const QString kPasswordRefused = QStringLiteral(
    "паролата не се дава в адреса на базата (всеки на машината може да я види); запишете я във файла "
    "~/.pgpass или във файла, който посочва PGPASSFILE");

} // namespace

QString MaskPasswords(const QString& text) {
    // password=VALUE as libpq writes it (a quoted value may hold escaped quotes), and a URI's user:VALUE@.
    static const QRegularExpression setting(
        QStringLiteral("(password\\s*=\\s*)('(?:[^'\\\\]|\\\\.)*'?|[^\\s&]*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression userinfo(QStringLiteral("(://[^/:@\\s]*:)[^@/\\s]*@"));
    QString out = text;
    out.replace(setting, QStringLiteral("\\1***"));
    out.replace(userinfo, QStringLiteral("\\1***@"));
    return out;
}

// Compares text and resolves nothing: this machine's own network name counts as remote, and
// ParseStoreAddress then asks for a checked certificate.
bool IsLocalHost(const QString& host) {
    return host.isEmpty() || host.startsWith(u'/') || host == u"localhost" || host == u"127.0.0.1" ||
           host == u"::1";
}

// `problem` must not be null: each refusal writes to it before returning nullopt, and success
// leaves it untouched.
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
    // The mask covers a "password=" in the query, which QUrl does not treat as the password.
    a.shown = url.isValid() ? MaskPasswords(shown.toString(QUrl::RemovePassword))
                            : QStringLiteral("postgresql://…");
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
    a.port = url.port(-1);
    a.user = url.userName();
    // Drops the leading slash: "/term1" gives "term1"; no path gives an empty name, left to libpq.
    a.database = url.path().mid(1);
    const auto refusePart = [&](const QString& part) {
        *problem = QStringLiteral("%1 в адреса на сървъра има знак, който не се приема (интервал, кавичка, "
                                  "„\\“ или друг); позволени са %2")
                       .arg(part, kPlainCharacters);
        return std::nullopt;
    };
    if (!a.host.isEmpty() && !PlainValue(a.host)) return refusePart(QStringLiteral("Сървърът"));
    if (!a.user.isEmpty() && !PlainValue(a.user)) return refusePart(QStringLiteral("Потребителят"));
    if (!a.database.isEmpty() && !PlainValue(a.database))
        return refusePart(QStringLiteral("Името на базата"));
    QStringList options;
    bool sslGiven = !qEnvironmentVariableIsEmpty("PGSSLMODE");
    const QUrlQuery query(url);
    // Values are decoded before they are checked, so "%20" is judged as the space libpq would be
    // given.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == u"password") {
            *problem = kPasswordRefused;
            return std::nullopt;
        }
        if (!Allowed(key) && key != u"host") {
            *problem = QStringLiteral("настройката „%1“ в адреса на сървъра не се приема")
                           .arg(PlainValue(key) ? key : QStringLiteral("…"));
            return std::nullopt;
        }
        if (!PlainValue(value)) return refusePart(QStringLiteral("Настройката „%1“").arg(key));
        if (key == u"host") {
            // Replaces a host given before the path; of several host settings the last one stays.
            a.host = value; // a socket folder: postgresql:///DB?host=/run/postgresql
            continue;
        }
        sslGiven = sslGiven || key == u"sslmode";
        options << key + u'=' + value;
    }
    // PGHOST is read only to decide about TLS; a.host stays empty for libpq to fill. With
    // PGHOST=db1 and no sslmode given, "sslmode=verify-full" is added; with neither host set, the
    // socket counts as local and nothing is added.
    const QString effectiveHost = a.host.isEmpty() ? qEnvironmentVariable("PGHOST") : a.host;
    if (!sslGiven && !IsLocalHost(effectiveHost)) options << QStringLiteral("sslmode=verify-full");
    a.options = options.join(u' ');
    return a;
}

} // namespace izpit::analysis
