// What --db names: a file or a server, the server's parts, TLS to a host that is not local, and a
// password refused wherever it is given, never repeated.
#include "analysis/StoreAddress.h"

#include <gtest/gtest.h>

namespace izpit::analysis {
namespace {

struct AddressCase {
    const char* name;
    const char* text;
    StoreAddress::Kind kind;
    const char* host;
    const char* user;
    const char* database;
    const char* options;
    const char* problem; // a part of the refusal; "" when taken
};

void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.name;
}

class Addresses : public testing::TestWithParam<AddressCase> {
  protected:
    void SetUp() override {
        for (const char* name : {"PGPASSWORD", "PGSSLMODE", "PGHOST"}) {
            saved.emplace_back(name, qgetenv(name));
            qunsetenv(name);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved)
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
    }
    std::vector<std::pair<const char*, QByteArray>> saved;
};

TEST_P(Addresses, AreReadOrRefused) {
    const AddressCase& c = GetParam();
    QString problem;
    const std::optional<StoreAddress> a = ParseStoreAddress(QString::fromUtf8(c.text), &problem);
    if (*c.problem) {
        ASSERT_FALSE(a);
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        EXPECT_FALSE(problem.contains(QStringLiteral("secret")));
        return;
    }
    ASSERT_TRUE(a) << problem.toStdString();
    EXPECT_EQ(a->kind, c.kind);
    EXPECT_EQ(a->host, QString::fromUtf8(c.host));
    EXPECT_EQ(a->user, QString::fromUtf8(c.user));
    EXPECT_EQ(a->database, QString::fromUtf8(c.database));
    EXPECT_EQ(a->options, QString::fromUtf8(c.options));
    EXPECT_FALSE(a->shown.contains(QStringLiteral("secret")));
}

using K = StoreAddress::Kind;
INSTANTIATE_TEST_SUITE_P(
    Db, Addresses,
    testing::Values(AddressCase{"Memory", "", K::Memory, "", "", "", "", ""},
                    AddressCase{"SqliteFile", "10b.sqlite", K::SQLite, "", "", "", "", ""},
                    AddressCase{"LocalServer", "postgresql://izpit@localhost/rayon", K::PostgreSQL,
                                "localhost", "izpit", "rayon", "", ""},
                    AddressCase{"Socket", "postgresql:///rayon", K::PostgreSQL, "", "", "rayon", "", ""},
                    AddressCase{"SocketFolder", "postgresql:///rayon?host=/run/postgresql", K::PostgreSQL,
                                "/run/postgresql", "", "rayon", "", ""},
                    AddressCase{"FarServerGetsTls", "postgres://sou5@db.rayon.bg:5433/rayon", K::PostgreSQL,
                                "db.rayon.bg", "sou5", "rayon", "sslmode=verify-full", ""},
                    AddressCase{"TheTeacherAsksOtherwise",
                                "postgresql://sou5@db.rayon.bg/rayon?sslmode=require", K::PostgreSQL,
                                "db.rayon.bg", "sou5", "rayon", "sslmode=require", ""},
                    AddressCase{"PasswordInAddress", "postgresql://sou5:secret@db.rayon.bg/rayon",
                                K::PostgreSQL, "", "", "", "", "~/.pgpass"},
                    AddressCase{"PasswordAsOption", "postgresql://sou5@db.rayon.bg/rayon?password=secret",
                                K::PostgreSQL, "", "", "", "", "~/.pgpass"},
                    AddressCase{"AnOptionNotAllowed", "postgresql://sou5@h/rayon?options=-csearch_path%3Dx",
                                K::PostgreSQL, "", "", "", "", "не се приема"},
                    AddressCase{"AValueWithASpace", "postgresql://sou5@h/rayon?sslrootcert=a%20b",
                                K::PostgreSQL, "", "", "", "", "не се приема"},
                    // Nothing of the address may add a setting to libpq's connection string.
                    AddressCase{"AHostThatAddsAPassword",
                                "postgresql://sou5@/rayon?host=127.0.0.1%27%20password%3D%27secret",
                                K::PostgreSQL, "", "", "", "", "„host“ в адреса на сървъра има знак"},
                    AddressCase{"AHostWithABackslash", "postgresql://sou5@/rayon?host=%5Crun", K::PostgreSQL,
                                "", "", "", "", "„host“ в адреса на сървъра има знак"},
                    AddressCase{"AUserWithAQuote", "postgresql://sou5%27%20password%3Dsecret@h/rayon",
                                K::PostgreSQL, "", "", "", "", "Потребителят в адреса"},
                    AddressCase{"ADatabaseWithASpace", "postgresql://sou5@h/rayon%20host%3Dx", K::PostgreSQL,
                                "", "", "", "", "Името на базата в адреса"},
                    AddressCase{"AKeyThatHidesAPassword", "postgresql://sou5@h/rayon?x%20password%3Dsecret=1",
                                K::PostgreSQL, "", "", "", "", "настройката „…“"},
                    AddressCase{"AnIpv6Host", "postgresql://sou5@[::1]:5433/rayon", K::PostgreSQL, "::1",
                                "sou5", "rayon", "", ""}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

struct MaskCase {
    const char* name;
    const char* text;
    const char* masked;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class PasswordMask : public testing::TestWithParam<MaskCase> {};

TEST_P(PasswordMask, HidesEveryPassword) {
    EXPECT_EQ(MaskPasswords(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().masked));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PasswordMask,
    testing::Values(MaskCase{"Setting", "host=h password=secret dbname=d", "host=h password=*** dbname=d"},
                    MaskCase{"QuotedSetting", "host='h' password='se cr\\'et' user=u",
                             "host='h' password=*** user=u"},
                    MaskCase{"SpacedSetting", "PASSWORD = secret", "PASSWORD = ***"},
                    MaskCase{"InAQuery", "postgresql://u@h/d?password=secret&sslmode=require",
                             "postgresql://u@h/d?password=***&sslmode=require"},
                    MaskCase{"InTheUserPart", "postgresql://u:secret@h/d", "postgresql://u:***@h/d"},
                    MaskCase{"NoPassword", "could not connect to server \"h\" port 5432",
                             "could not connect to server \"h\" port 5432"}),
    [](const testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

TEST(StoreAddress, APasswordInTheEnvironmentIsRefused) {
    qputenv("PGPASSWORD", "secret");
    QString problem;
    EXPECT_FALSE(ParseStoreAddress(QStringLiteral("postgresql://sou5@localhost/rayon"), &problem));
    qunsetenv("PGPASSWORD");
    EXPECT_TRUE(problem.contains(QStringLiteral("PGPASSWORD")));
    EXPECT_TRUE(ParseStoreAddress(QStringLiteral("term.sqlite"), &problem)); // a file needs no password
}

TEST(StoreAddress, AFarHostFromTheEnvironmentGetsTlsToo) {
    const QByteArray saved = qgetenv("PGHOST");
    qputenv("PGHOST", "db.rayon.bg");
    QString problem;
    const auto a = ParseStoreAddress(QStringLiteral("postgresql:///rayon"), &problem);
    if (saved.isNull())
        qunsetenv("PGHOST");
    else
        qputenv("PGHOST", saved);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->options, QStringLiteral("sslmode=verify-full"));
}

} // namespace
} // namespace izpit::analysis
