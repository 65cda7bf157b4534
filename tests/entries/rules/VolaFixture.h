/*
 * Sets up one event, Event007, whose race file name, race database and "Ex" times database share a
 * base name in one folder. A test fills the databases with MakeEvent or the single Make functions,
 * merges them into Race with Open, changes results through Run and Timed, and after a save reads
 * the rows back with Times.
 */
#pragma once

// Vola event databases made in a test's own folder with the SQLite library, a fake list of running
// programs, and the link under test.

#include "entries/rules/Vola2Form.h"

#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "support/CleanProgram.h"
#include "support/VolaFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace pistora::test {

// Every field is text because it is placed in an SQL statement. Bib, Sex and Year go in without
// quotes and must be numerals; the others must not contain a single quote.
struct VolaRow {
    QString Bib, Last, First, Sex, Code, NatCode, Year;
};

class VolaLinkTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        folder = dir.filePath(QStringLiteral("vola"));
        QDir().mkpath(folder);
        QDir().mkpath(dir.filePath(QStringLiteral("proc")));
        ProgramDefaults.VolaPath = folder + QLatin1Char('/');
        ProgramDefaults.CurrentRace = folder + QStringLiteral("/Event007.Pistora");
        // The link is pointed at a folder that stands in for the system's process list, so
        // programs really running on the machine play no part.
        link = std::make_unique<TVola2Form>(dir.filePath(QStringLiteral("proc")));
    }

    QString RaceDb() const { return folder + QStringLiteral("/Event007.scdb"); }
    QString TimesDb() const { return folder + QStringLiteral("/Event007Ex.scdb"); }

    // The tables are created unconditionally, so a second call in the same test would fail on
    // tables that exist already.
    void MakeRaceDb(const QString &title1, const QString &title2, const QList<VolaRow> &rows,
                    const QString &disciplineType = QStringLiteral("0"))
    {
        QString sql = QStringLiteral("CREATE TABLE TPARAMETERS (C_PARAM VARCHAR(50), C_VALUE VARCHAR(200));"
                                     "CREATE TABLE TCOMPETITORS (C_NUM INTEGER, C_LAST_NAME VARCHAR(50), "
                                     "C_FIRST_NAME VARCHAR(50), C_SEX INTEGER, C_CODE VARCHAR(20), C_NAT_CODE "
                                     "VARCHAR(20), C_YEAR INTEGER, C_CATEGORY VARCHAR(20), C_CLUB VARCHAR(50), C_TEAM "
                                     "VARCHAR(50), C_I25 INTEGER, C_I26 INTEGER, C_I27 INTEGER, C_I28 INTEGER, C_I29 "
                                     "INTEGER);");
        // The three values are filled in by one arg call, so a title that itself contains "%2" is
        // not expanded again.
        sql += QStringLiteral("INSERT INTO TPARAMETERS VALUES ('TITLE1', '%1'), ('TITLE2', '%2'), ('DATE', '46000'), "
                              "('DISCIPLINE_TYPE', '%3');")
                   .arg(title1, title2, disciplineType);
        for (const VolaRow &r : rows)
            sql += QStringLiteral("INSERT INTO TCOMPETITORS VALUES (%1, '%2', '%3', %4, '%5', '%6', %7, 'U16', 'Club', "
                                  "'Team', 2500, 2600, 2700, 2800, 2900);")
                       .arg(r.Bib, r.Last, r.First, r.Sex, r.Code, r.NatCode, r.Year);
        Sql(RaceDb(), sql);
    }
    // The rows are complete INSERT statements, run after both tables exist.
    void MakeTimesDb(const QString &rows = QString())
    {
        Sql(TimesDb(), TimesTableSql(1) + TimesTableSql(2) + rows);
    }
    // A typical event: two men, one woman.
    void MakeEvent()
    {
        MakeRaceDb(QStringLiteral("Winter Cup"), QStringLiteral("Giant"),
                   {{"1", "Berg", "Ola", "1", "F1", "N1", "2005"},
                    {"2", "Dahl", "Per", "1", "F2", "N2", "2006"},
                    {"3", "Lund", "Kari", "2", "F3", "N3", "2007"}});
        MakeTimesDb();
    }
    // A program is a numbered folder with its name in a file called comm, as under /proc on Linux.
    // Removing the folder ends the program.
    void Running(bool running)
    {
        const QString entry = dir.filePath(QStringLiteral("proc/4242"));
        if (running) {
            QDir().mkpath(entry);
            QFile comm(entry + QStringLiteral("/comm"));
            ASSERT_TRUE(comm.open(QIODevice::WriteOnly));
            comm.write("SkiAlp.exe\n");
        } else {
            QDir(entry).removeRecursively();
        }
    }
    // Opens the event as reading its race file does: the merge, then the snapshot.
    void Open()
    {
        link->OpenVolaEvent();
        // A save compares Race with this snapshot. Taken after the merge, it keeps results that
        // came from Vola from counting as changes.
        RaceSnapshot = Race;
    }
    // Halves, positions and runs count from 1. The reference leads into Race itself, so assigning
    // to it changes the race.
    TimeType &Run(int half, int position, int run) { return Race.Sex[half].Comp[position].Time[run]; }
    static void Timed(TimeType &run, const char *time) { StatusFromText(run, QString::fromLatin1(time)); }
    // Each row comes back as bib, status code and milliseconds, such as "1|0|62340", in order of
    // bib.
    QStringList Times(int run) const
    {
        return Query(TimesDb(), QStringLiteral("SELECT C_NUM, C_STATUS, C_TIME FROM TTIMEINFOS_HEAT%1 ORDER BY C_NUM")
                                    .arg(run));
    }

    QString folder;
    std::unique_ptr<TVola2Form> link;
};

} // namespace pistora::test
