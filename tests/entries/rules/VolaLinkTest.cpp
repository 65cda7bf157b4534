/*
 * Covers the ground the Vola link stands on: completing a select text, opening and reading a
 * database, adding the times tables and waiting for the other program to close. The tests of a
 * missing file or table expect the failure to show in a return value or label and not in a prompt.
 * Databases are prepared and inspected with direct SQL, apart from the link's own connection.
 */
#include "entries/rules/VolaFixture.h"

#include "entries/QStringPrinter.h"

using namespace pistora;
using namespace pistora::test;

namespace {

// ---- Database access ----

TEST(VolaSelectText, ReplacesTheFirstDoubleStarByTheColumns)
{
    // Names are stored from index 1, and the count given to VolaSelectText decides how many are
    // used, so the fourth is left out below.
    VolaDBColumnsType names;
    names[1] = QStringLiteral("C_NUM");
    names[2] = QStringLiteral("C_STATUS");
    names[3] = QStringLiteral("C_TIME");
    names[4] = QStringLiteral("C_EXTRA");
    EXPECT_EQ(VolaSelectText(3, names, QStringLiteral("select ** from TTIMEINFOS_HEAT2")),
              QStringLiteral("select C_NUM, C_STATUS, C_TIME from TTIMEINFOS_HEAT2"));
    // Just the first double star is a placeholder; the second is data inside quotes and has to
    // stay.
    EXPECT_EQ(VolaSelectText(1, names, QStringLiteral("SELECT ** FROM t WHERE a = '**'")),
              QStringLiteral("SELECT C_NUM FROM t WHERE a = '**'"));
    EXPECT_EQ(VolaSelectText(2, names, QStringLiteral("SELECT C_PARAM FROM t")), QStringLiteral("SELECT C_PARAM FROM t"));
}

TEST_F(VolaLinkTest, AMissingFileIsNeitherConnectedNorCreated)
{
    EXPECT_FALSE(link->Vola2DBConnect(TimesDb()));
    EXPECT_FALSE(link->Vola2DBConnected());
    EXPECT_TRUE(link->ErrorLabel().startsWith(QStringLiteral("Error: Exception raised with message")));
    // SQLite creates a missing file by default when it opens one, which would leave an empty
    // database beside the race.
    EXPECT_FALSE(QFile::exists(TimesDb()));
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(VolaLinkTest, ValuesAreBoundNeverSpliced)
{
    MakeTimesDb(QStringLiteral("INSERT INTO TTIMEINFOS_HEAT1 (C_NUM, C_STATUS, C_TIME) VALUES (5, 0, 100);"));
    VolaDatabase db;
    ASSERT_TRUE(db.Open(TimesDb(), VolaDatabase::Access::ReadOnly));
    VolaRows rows;
    // As a bound value the text is compared whole with the bib and matches nothing. Pasted into
    // the statement it would have made the condition true for every row.
    ASSERT_TRUE(db.Select(QStringLiteral("SELECT C_NUM FROM TTIMEINFOS_HEAT1 WHERE C_NUM = ?1"),
                          {QStringLiteral("5 OR 1=1")}, rows));
    EXPECT_TRUE(rows.Rows.isEmpty());
    // The same statement with a number finds the row, so the empty result above came from the
    // value. Results are read back as text by column name.
    ASSERT_TRUE(db.Select(QStringLiteral("SELECT C_NUM, C_TIME FROM TTIMEINFOS_HEAT1 WHERE C_NUM = ?1"), {qint64(5)}, rows));
    ASSERT_EQ(rows.Rows.size(), 1);
    EXPECT_EQ(rows.Value(0, QStringLiteral("C_TIME")), QStringLiteral("100"));
    // A read-only connection cannot write.
    EXPECT_FALSE(db.Execute(QStringLiteral("DELETE FROM TTIMEINFOS_HEAT1")));
}

TEST_F(VolaLinkTest, ASelectOnAMissingTableLeavesAnEmptyResultAndNoMessage)
{
    // The file is a valid database and connects; the failure comes later, when the times are
    // selected.
    Sql(TimesDb(), QStringLiteral("CREATE TABLE OTHER (X INTEGER);"));
    ASSERT_TRUE(link->Vola2DBConnect(TimesDb()));
    // One competitor with a bib gives the read someone to match.
    Race.Sex[1].NumberComps = 1;
    Race.Sex[1].Comp[1].Bib = QStringLiteral("1");
    EXPECT_EQ(link->ReadVolaTimes(1), 0);
    EXPECT_TRUE(link->DBGrid().Rows.isEmpty());
    EXPECT_EQ(link->Label2(), QStringLiteral("Number of records: 0"));
    EXPECT_TRUE(prompts.texts.isEmpty());
}

TEST_F(VolaLinkTest, TheTimesTablesAreMadeWhenMissingWithTheirThirtyOneColumns)
{
    // One table exists with a row in it and the other is missing, so both branches are used.
    Sql(TimesDb(), TimesTableSql(1) + QStringLiteral("INSERT INTO TTIMEINFOS_HEAT1 (C_NUM) VALUES (9);"));
    ASSERT_TRUE(link->Vola2DBConnect(TimesDb()));
    link->Vola2CreateTimesTablesIfNeeded();
    link->Vola2CreateTimesTablesIfNeeded(); // the second time finds both
    EXPECT_EQ(Query(TimesDb(), QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")),
              (QStringList{"TTIMEINFOS_HEAT1", "TTIMEINFOS_HEAT2"}));
    EXPECT_EQ(Query(TimesDb(), QStringLiteral("SELECT count(*) FROM pragma_table_info('TTIMEINFOS_HEAT2')")),
              QStringList{"31"});
    // The row is still there, so an existing table is neither dropped nor made anew.
    EXPECT_EQ(Query(TimesDb(), QStringLiteral("SELECT C_NUM FROM TTIMEINFOS_HEAT1")), QStringList{"9"});
}

TEST_F(VolaLinkTest, TheRunningProgramIsAskedAboutUntilItEndsOrTheUserAborts)
{
    EXPECT_TRUE(link->CheckVolaOpen());
    EXPECT_TRUE(prompts.texts.isEmpty());

    Running(true);
    // Each prompt uses up one answer. The program keeps running, so two retries lead to two more
    // questions and the abort ends the loop with false.
    prompts.answer(PromptButton::Retry);
    prompts.answer(PromptButton::Retry);
    prompts.answer(PromptButton::Abort);
    EXPECT_FALSE(link->CheckVolaOpen());
    ASSERT_EQ(prompts.texts.size(), 3);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("SkiAlp MUST be closed before continuing!")));
    EXPECT_EQ(prompts.questionButtons[0], (QList<PromptButton>{PromptButton::Abort, PromptButton::Retry}));
}

} // namespace
