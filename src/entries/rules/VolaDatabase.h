#pragma once

// One connection to an SQLite database file of the Vola timing program, and its prepared
// statements. Every variable value goes in as a bound parameter, never as statement text.

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace pistora {

// The rows of a select: the column names, then each record's values as text, in result order.
struct VolaRows {
    QStringList Columns;
    QList<QStringList> Rows;
    // The value of the named column in record `row` (0-based); empty when there is no such column.
    QString Value(qsizetype row, const QString &column) const;
};

using VolaValue = std::variant<qint64, QString>;

class VolaDatabase;

// A prepared statement of one connection; reset and bound again for each use.
class VolaStatement {
public:
    VolaStatement() = default;
    ~VolaStatement();
    VolaStatement(VolaStatement &&other) noexcept;
    VolaStatement &operator=(VolaStatement &&other) noexcept;
    VolaStatement(const VolaStatement &) = delete;
    VolaStatement &operator=(const VolaStatement &) = delete;

    bool IsValid() const { return stmt_ != nullptr; }
    // Binds the values (in order), runs the statement to its end and keeps its records in `out`
    // when given. False on any failure; the connection's Error() then says why.
    bool Run(const QList<VolaValue> &values, VolaRows *out = nullptr);

private:
    friend class VolaDatabase;
    VolaStatement(sqlite3 *db, sqlite3_stmt *stmt) : db_(db), stmt_(stmt) {}
    sqlite3 *db_ = nullptr;
    sqlite3_stmt *stmt_ = nullptr;
};

class VolaDatabase {
public:
    enum class Access { ReadOnly, ReadWrite };

    VolaDatabase() = default;
    ~VolaDatabase();
    VolaDatabase(VolaDatabase &&other) noexcept;
    VolaDatabase &operator=(VolaDatabase &&other) noexcept;
    VolaDatabase(const VolaDatabase &) = delete;
    VolaDatabase &operator=(const VolaDatabase &) = delete;

    // Opens an existing file in place of the one open (a missing file is never created). A busy
    // file is waited for at most `busyMs` milliseconds per statement.
    bool Open(const QString &fileName, Access access, int busyMs = 2000);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    QString FileName() const { return fileName_; }
    // The message of the last failure.
    QString Error() const { return error_; }

    VolaStatement Prepare(const QString &sql);
    // Prepares and runs one statement.
    bool Select(const QString &sql, const QList<VolaValue> &values, VolaRows &out);
    bool Execute(const QString &sql, const QList<VolaValue> &values = {});

private:
    friend class VolaStatement;
    void NoteError();
    sqlite3 *db_ = nullptr;
    QString fileName_;
    QString error_;
};

} // namespace pistora
