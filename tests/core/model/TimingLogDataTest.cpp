/*
 * Drives the timing log and the keypad log and checks line counts, page counts, notifications and
 * clearing. Lines go in through AddToLog, which stores them and tells the installed listener. Both
 * logs are shared by the whole program, so the tests clear them around their work.
 */
#include "core/model/TimingLogData.h"

#include <gtest/gtest.h>

using namespace pistora;

namespace {

struct RecordingListener : TimingLogListener {
    QStringList added;
    int cleared = 0;
    // The print flag becomes a suffix, "+" for true and "-" for false, so one string list holds
    // both arguments in order of arrival.
    void LineAdded(const QString &line, bool OKToPrint) override { added << line + (OKToPrint ? "+" : "-"); }
    void LogCleared() override { ++cleared; }
};

} // namespace

TEST(TimingLogData, CountsLinesAndPages)
{
    ClearLog();
    struct Row {
        int lines;
        int pages;
    };
    // A page holds 55 lines: 55 still fit on one page, 56 need a second and 111 a third. An empty
    // log counts as one page.
    const Row rows[] = {{0, 1}, {1, 1}, {55, 1}, {56, 2}, {110, 2}, {111, 3}};
    for (const Row &row : rows) {
        ClearLog();
        for (int n = 1; n <= row.lines; ++n)
            AddToLog(QString::number(n), false);
        EXPECT_EQ(TimingLogCount(), row.lines);
        EXPECT_EQ(NumPagesInLog(), row.pages) << row.lines << " lines";
    }
    // Relies on the last row above having left its 111 lines in the log.
    EXPECT_EQ(TimingLogLines().front(), "1");
    EXPECT_EQ(TimingLogLines().back(), "111");
    ClearLog();
}

TEST(TimingLogData, TheWindowHearsOfEveryLineAndClear)
{
    RecordingListener listener;
    InstallTimingLogListener(&listener);
    AddToLog("  start bib 5 ", true);
    AddToLog("from file", false);
    ClearLog();
    // The listener is a local object, so it is taken out before it goes out of scope. The log goes
    // on storing lines without it.
    InstallTimingLogListener(nullptr);
    AddToLog("unheard", true);
    EXPECT_EQ(listener.added, (QStringList{"  start bib 5 +", "from file-"}));
    EXPECT_EQ(listener.cleared, 1);
    EXPECT_EQ(TimingLogLines(), QStringList{"unheard"});
    ClearLog();
}

TEST(TimingLogData, AClearedKeypadLogHasOneEmptyRowAndNoReadPosition)
{
    KeyPadLogType &log = KeyPadLog();
    EXPECT_TRUE(log.IsEmpty());
    log.Rows.front()[KeyPadJudgeColumn] = "   A";
    EXPECT_TRUE(log.IsEmpty()); // only the first cell tells
    log.Rows.front()[KeyPadStampColumn] = "1/2/2023 9:00:00 am";
    log.Rows.append(KeyPadLogRowType());
    log.PosInGrid = 2;
    EXPECT_FALSE(log.IsEmpty());
    EXPECT_EQ(log.RowCount(), 3);
    ClearKeyPadLog();
    EXPECT_TRUE(log.IsEmpty());
    EXPECT_EQ(log.RowCount(), 2);
    EXPECT_EQ(log.PosInGrid, -1);
    EXPECT_TRUE(log.Rows.front()[KeyPadJudgeColumn].isEmpty());
}
