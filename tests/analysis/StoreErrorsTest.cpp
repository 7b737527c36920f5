// The teacher's sentence for what the server said: a password file libpq passed over, a role that may
// not set the database up, and no password in any of it.
#include "analysis/StoreErrors.h"

#include "support/CaseName.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit::analysis {
namespace {

StoreAddress Server(const QString& user) {
    QString problem;
    const std::optional<StoreAddress> a =
        ParseStoreAddress(QStringLiteral("postgresql://%1@127.0.0.1/rayon").arg(user), &problem);
    EXPECT_TRUE(a) << problem.toStdString();
    return a.value_or(StoreAddress());
}

// A password file of its own, named by PGPASSFILE while the test runs.
class PasswordFile : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("pgpass"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("127.0.0.1:*:rayon:sou5:secret\n");
        file.close();
        saved = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", path.toLocal8Bit());
    }
    void TearDown() override {
        if (saved.isNull())
            qunsetenv("PGPASSFILE");
        else
            qputenv("PGPASSFILE", saved);
    }
    QTemporaryDir dir;
    QString path;
    QByteArray saved;
};

struct PasswordFileCase {
    const char* name;
    QFileDevice::Permissions permissions;
    const char* serverText;
    const char* said;
};

void PrintTo(const PasswordFileCase& c, std::ostream* os) {
    *os << c.name;
}

class PasswordFileFaults : public PasswordFile, public testing::WithParamInterface<PasswordFileCase> {};

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

TEST_P(PasswordFileFaults, AreSaidForWhatTheyAre) {
    const PasswordFileCase& c = GetParam();
    ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
    const QString text =
        StoreErrorText(Server(QStringLiteral("sou5")), StoreAction::Open,
                       QSqlError(QString(), QString::fromUtf8(c.serverText), QSqlError::ConnectionError));
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.said).arg(path))) << text.toStdString();
    EXPECT_FALSE(text.contains(u"secret"));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PasswordFileFaults,
    testing::Values(
        // libpq passes over a file others may read and asks for the password it then lacks.
        PasswordFileCase{"ReadableByAll", kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther,
                         "fe_sendauth: no password supplied", "може да се чете и от други потребители"},
        PasswordFileCase{"WritableByTheGroup", kOwnerOnly | QFileDevice::WriteGroup,
                         "fe_sendauth: no password supplied", "chmod 600 %1"},
        PasswordFileCase{"ReadableByAllAndAWrongPassword",
                         kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther,
                         "FATAL:  password authentication failed for user \"sou5\"", "chmod 600 %1"},
        // A file only its owner reads is read: the password in it is what the server refused.
        PasswordFileCase{"OwnerOnly", kOwnerOnly, "FATAL:  password authentication failed for user \"sou5\"",
                         "сървърът не прие потребителя „sou5“ или паролата му"}),
    test::CaseName);

TEST_F(PasswordFile, IsNoReasonWhereTheServerRefusedSomethingElse) {
    ASSERT_TRUE(QFile::setPermissions(path, kOwnerOnly | QFileDevice::ReadOther));
    const QString text =
        StoreErrorText(Server(QStringLiteral("sou5")), StoreAction::Open,
                       QSqlError(QString(), QStringLiteral("could not connect to server: Connection refused"),
                                 QSqlError::ConnectionError));
    EXPECT_TRUE(text.contains(u"сървърът не отговаря")) << text.toStdString();
    EXPECT_TRUE(PasswordFileFault().contains(u"chmod 600"));
}

struct RightsCase {
    const char* name;
    StoreAction action;
    const char* said;
    const char* notSaid;
};

void PrintTo(const RightsCase& c, std::ostream* os) {
    *os << c.name;
}

class MissingRights : public testing::TestWithParam<RightsCase> {};

// A role without a right is told which right it lacks for what it was doing, never that its password
// is wrong.
TEST_P(MissingRights, AreSaidForWhatWasBeingDone) {
    const RightsCase& c = GetParam();
    const QString text =
        StoreErrorText(Server(QStringLiteral("sou5")), c.action,
                       QSqlError(QString(), QStringLiteral("ERROR:  permission denied to create database"),
                                 QSqlError::StatementError, QStringLiteral("42501")));
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.said))) << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8(c.notSaid))) << text.toStdString();
    EXPECT_FALSE(text.contains(u"парола"));
}

INSTANTIATE_TEST_SUITE_P(Actions, MissingRights,
                         testing::Values(RightsCase{"SetUp", StoreAction::SetUp,
                                                    "setup се пуска от собственика", "роля за внасяне"},
                                         RightsCase{"Add", StoreAction::Add, "роля за внасяне", "setup"}),
                         test::CaseName);

TEST(StoreErrors, SetupByAnotherRoleNamesTheOwner) {
    const QString text = NotOwnerText(Server(QStringLiteral("sou5")), QStringLiteral("rayon_owner"));
    EXPECT_TRUE(text.contains(u"ролята „sou5“ няма правата")) << text.toStdString();
    EXPECT_TRUE(text.contains(u"пуснете setup като „rayon_owner“")) << text.toStdString();
}

TEST(StoreErrors, AMissingDatabaseIsToldApart) {
    EXPECT_TRUE(IsMissingDatabase(QSqlError(
        QString(), QStringLiteral("FATAL:  database \"rayon\" does not exist"), QSqlError::ConnectionError)));
    EXPECT_FALSE(IsMissingDatabase(QSqlError(QString(), QStringLiteral("fe_sendauth: no password supplied"),
                                             QSqlError::ConnectionError)));
}

// An unknown error keeps the driver's text, but never a password the driver repeated from its settings.
TEST(StoreErrors, TheDriversTextShowsNoPassword) {
    const QString text = StoreErrorText(
        Server(QStringLiteral("sou5")), StoreAction::Open,
        QSqlError(QString(),
                  QStringLiteral("invalid connection option in \"host='h' password='secret' x=1\""),
                  QSqlError::ConnectionError));
    EXPECT_TRUE(text.contains(u"съобщение на базата")) << text.toStdString();
    EXPECT_FALSE(text.contains(u"secret")) << text.toStdString();
}

} // namespace
} // namespace izpit::analysis
