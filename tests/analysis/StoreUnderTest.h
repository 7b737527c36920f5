// The two databases every store test runs on: a SQLite file in the test's folder, and a fresh database
// on the PostgreSQL cluster ctest starts for the tests (scripts/pg-cluster.sh). Where that cluster could
// not start, the PostgreSQL rows skip with the reason.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace izpit::analysis::test {

enum class Backend { SQLite, PostgreSQL };

inline const Backend kBothBackends[] = {Backend::SQLite, Backend::PostgreSQL};
std::string BackendName(const testing::TestParamInfo<Backend>& info);
void PrintTo(Backend backend, std::ostream* os);

// The address (--db) of a new, empty collection; empty with `skip` saying why when there is no server.
QString FreshStore(Backend backend, const QTemporaryDir& dir, QString* skip);
// The address's database as another program sees it, for changing it behind the store's back.
QSqlDatabase OtherConnection(Backend backend, const QString& address, const QString& name);
// The test cluster's socket folder and port ("" when there is none), for tests that start the tool.
QString ServerHost();
QString ServerPort();

} // namespace izpit::analysis::test
