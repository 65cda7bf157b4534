/*
 * Runs SQL against one SQLite file and owns the C handles behind it. Prepare compiles the text
 * into a statement that finalizes itself, and Run binds values, steps to the end and copies the
 * records out as text, so the rows outlive the statement and the connection. Select and Execute
 * chain the two and store SQLite's message on the connection when either step fails.
 */
#include "entries/rules/VolaDatabase.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <utility>

namespace pistora {

QString VolaRows::Value(qsizetype row, const QString &column) const
{
    // The name must match in case, and the first of several equal names wins.
    const qsizetype c = Columns.indexOf(column);
    if (c < 0 || row < 0 || row >= Rows.size() || c >= Rows[row].size())
        return {};
    return Rows[row][c];
}

VolaStatement::~VolaStatement()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
}

VolaStatement::VolaStatement(VolaStatement &&other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr))
{
}

VolaStatement &VolaStatement::operator=(VolaStatement &&other) noexcept
{
    if (this != &other) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        // Emptying the source leaves its destructor nothing to finalize, so the handle is released
        // once.
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

bool VolaStatement::Run(const QList<VolaValue> &values, VolaRows *out)
{
    // A failed Prepare hands back an empty statement, so its failure surfaces here.
    if (!stmt_)
        return false;
    // SQLite refuses to bind while a statement is mid-run, so the reset comes first. A reset keeps
    // old values; clearing them makes any parameter not given this time NULL.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    int index = 1;
    for (const VolaValue &value : values) {
        int rc;
        if (const qint64 *number = std::get_if<qint64>(&value)) {
            rc = sqlite3_bind_int64(stmt_, index, *number);
        } else {
            const QByteArray text = std::get<QString>(value).toUtf8();
            // SQLite must take its own copy, because the byte array is gone before the first step.
            rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return false;
        ++index;
    }
    // Names are read before stepping, so a select without records still reports its columns.
    if (out) {
        out->Columns.clear();
        out->Rows.clear();
        const int n = sqlite3_column_count(stmt_);
        for (int c = 0; c < n; ++c)
            out->Columns << QString::fromUtf8(sqlite3_column_name(stmt_, c));
    }
    for (;;) {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            // Records read before the failure are dropped, so a caller never sees part of a
            // result.
            sqlite3_reset(stmt_);
            if (out)
                out->Rows.clear();
            return false;
        }
        if (out) {
            QStringList row;
            const int n = sqlite3_column_count(stmt_);
            row.reserve(n);
            for (int c = 0; c < n; ++c) {
                const unsigned char *text = sqlite3_column_text(stmt_, c);
                // A NULL becomes a null string; numbers arrive as SQLite's text for them.
                row << (text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString());
            }
            out->Rows << row;
        }
    }
    sqlite3_reset(stmt_);
    return true;
}

VolaDatabase::~VolaDatabase()
{
    Close();
}

VolaDatabase::VolaDatabase(VolaDatabase &&other) noexcept
    : db_(std::exchange(other.db_, nullptr)), fileName_(std::move(other.fileName_)), error_(std::move(other.error_))
{
}

VolaDatabase &VolaDatabase::operator=(VolaDatabase &&other) noexcept
{
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
        fileName_ = std::move(other.fileName_);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool VolaDatabase::Open(const QString &fileName, Access access, int busyMs)
{
    // The old connection goes first, so a failed open leaves none.
    Close();
    error_.clear();
    // SQLite would make an empty database of a missing name; a missing event file stays missing.
    if (!QFileInfo(fileName).isFile()) {
        error_ = QStringLiteral("unable to open database file");
        return false;
    }
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(fileName.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even on failure; it carries the message and still has to
        // be closed.
        error_ = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, busyMs);
    db_ = db;
    fileName_ = fileName;
    return true;
}

void VolaDatabase::Close()
{
    // The v2 close waits for statements not yet finalized, so one that outlives the connection can
    // still be destroyed. The error text stays readable after closing.
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    fileName_.clear();
}

void VolaDatabase::NoteError()
{
    error_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("not connected");
}

VolaStatement VolaDatabase::Prepare(const QString &sql)
{
    if (!db_) {
        NoteError();
        return {};
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        NoteError();
        sqlite3_finalize(stmt);
        return {};
    }
    return VolaStatement(db_, stmt);
}

bool VolaDatabase::Select(const QString &sql, const QList<VolaValue> &values, VolaRows &out)
{
    out = {};
    VolaStatement statement = Prepare(sql);
    if (!statement.Run(values, &out)) {
        // After a failed Prepare, Run never reaches SQLite, so this reads the same message again.
        NoteError();
        out.Rows.clear();
        return false;
    }
    return true;
}

bool VolaDatabase::Execute(const QString &sql, const QList<VolaValue> &values)
{
    VolaStatement statement = Prepare(sql);
    if (!statement.Run(values)) {
        NoteError();
        return false;
    }
    return true;
}

} // namespace pistora
