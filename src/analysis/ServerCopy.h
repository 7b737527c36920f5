// Streaming many rows into a PostgreSQL table with COPY ... FROM STDIN over the connection Qt's driver
// already holds, inside its transaction: one round trip for a whole batch instead of one statement per
// few thousand values. The rows are data in COPY's text form, never SQL.
#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <functional>

namespace izpit::analysis {

// One line of COPY's text form, its fields added in the columns' order.
class CopyLine {
  public:
    explicit CopyLine(QByteArray& out) : m_out(out) {}
    CopyLine& operator<<(int number);
    CopyLine& operator<<(const QString& text); // the backslash, tab, line feed and carriage return escaped

  private:
    void Separate();
    QByteArray& m_out;
    bool m_first = true;
};

// Runs `statement` (a "COPY table (columns) FROM STDIN") and sends the rows `row(i, line)` writes for i
// in [0, count). False with the server's error.
bool CopyRows(const QSqlDatabase& db, const char* statement, size_t count,
              const std::function<void(size_t, CopyLine&)>& row, QSqlError* error);

} // namespace izpit::analysis
