/*
 * Runs SQL against a database file and reads rows back as text, with a connection opened and
 * closed inside each call, so none is kept between calls. Writing creates a missing file and
 * reports errors as test failures; reading opens the file read-only and reports nothing.
 */
#pragma once

// Vola event databases as the Vola program leaves them, made and read with the SQLite library.

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace pistora::test {

// SQL run straight through the SQLite library, as the Vola program would.
inline void Sql(const QString &file, const QString &statements)
{
    sqlite3 *db = nullptr;
    // A failed ASSERT leaves only this function; the calling test carries on.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, statements.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // sqlite3_free accepts null, which error still is when the statements succeeded.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The rows of a query as "a|b|c" texts.
inline QStringList Query(const QString &file, const QString &select)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    QStringList rows;
    // A query that cannot be prepared gives an empty list, just like one without matches.
    if (sqlite3_prepare_v2(db, select.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const unsigned char *text = sqlite3_column_text(stmt, c);
                // A null column is spelled out to differ from an empty text: the values 1, null
                // and '' give "1|NULL|".
                values << (text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QStringLiteral("NULL"));
            }
            rows << values.join(QLatin1Char('|'));
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// Builds the table of one run, with the run in its name: run 2 gives TTIMEINFOS_HEAT2. The columns
// are 4 fixed ones, 9 intermediates, 9 speeds, 8 data fields and the reason, 31 in all.
inline QString TimesTableSql(int run)
{
    QString text = QStringLiteral("CREATE TABLE TTIMEINFOS_HEAT%1 (C_NUM INTEGER, C_STATUS INTEGER, C_TIME INTEGER, "
                                  "C_PENALTY INTEGER")
                       .arg(run);
    for (int i = 1; i <= 9; ++i)
        text += QStringLiteral(", C_INTER%1 INTEGER").arg(i);
    for (int i = 1; i <= 9; ++i)
        text += QStringLiteral(", C_SPEED%1 INTEGER").arg(i);
    for (int i = 1; i <= 8; ++i)
        text += QStringLiteral(", C_DATA%1 INTEGER").arg(i);
    return text + QStringLiteral(", C_REASON VARCHAR(90));");
}

} // namespace pistora::test
