/*
 * Checks what clearing a race leaves behind and which paths count as event files of the Vola link.
 * The clearing test first dirties both halves, the report pictures, the logs and the companion
 * queue, then calls ClearRace once and looks at each of them. The path test runs a table through
 * IsVolaEventFileName and then repeats the question for the current race in ProgramDefaults.
 */
#include "core/files/OpenRace.h"

#include "core/model/CompanionQueue.h"
#include "core/model/Defaults.h"
#include "core/model/TimingLogData.h"

#include <gtest/gtest.h>

using namespace pistora;

TEST(OpenRaceClear, EmptiesTheRaceAndTheLogsAndTellsTheCompanion)
{
    // Starts from an empty queue, so the count of two at the end covers just this test's notices.
    ClearChangeQueue();
    for (int half = 1; half <= 2; ++half) {
        Race.Sex[half].Comp[1].Bib = "7";
        Race.Sex[half].NumberComps = 1;
        Race.Sex[half].Hidden[1].Bib = "8";
        Race.Sex[half].NumberHidden = 1;
        Race.Sex[half].NonComp.Header.RaceName = "Cup";
    }
    Race.CurrentSex = 2;
    Race.ReportGraphics[2].ImageName = "logo.bmp";
    AddToLog("line", false);
    RawDataLines() << "raw";
    KeyPadLog().Rows.front()[KeyPadStampColumn] = "stamp";
    KeyPadLog().PosInGrid = 4;
    // This notice carries half 2. After the clear the queue must hold CurrentSex with 1 instead,
    // ahead of ClearRace, and no trace of the 2.
    UpdateChangeQueue("CurrentSex", CurrentSexNoticeData(2));

    ClearRace(Race);

    for (int half = 1; half <= 2; ++half) {
        SCOPED_TRACE(half);
        EXPECT_EQ(Race.Sex[half].NumberComps, 0);
        EXPECT_EQ(Race.Sex[half].NumberHidden, 0);
        EXPECT_TRUE(Race.Sex[half].Comp[1].Bib.isEmpty());
        EXPECT_TRUE(Race.Sex[half].Hidden[1].Bib.isEmpty());
        EXPECT_EQ(Race.Sex[half].NonComp, NonCompType());
    }
    EXPECT_EQ(Race.CurrentSex, 1);
    for (int entry = 1; entry <= MaxReportImages; ++entry) {
        const bool isDefault = entry == 1 || entry == 3 || entry == 6 || entry == 8;
        EXPECT_EQ(Race.ReportGraphics[entry].ImageName, isDefault ? "default" : "") << entry;
    }
    EXPECT_EQ(TimingLogCount(), 0);
    EXPECT_TRUE(RawDataLines().isEmpty());
    EXPECT_TRUE(KeyPadLog().IsEmpty());
    // A cleared keypad log keeps two blank rows; position -1 means no row is current.
    EXPECT_EQ(KeyPadLog().RowCount(), 2);
    EXPECT_EQ(KeyPadLog().PosInGrid, -1);

    const QList<ChangeQueueItem> items = ChangeQueueItems();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Description, "CurrentSex");
    EXPECT_EQ(items[0].Data, "CurrentSex|<CurrentSex>1</CurrentSex>");
    EXPECT_EQ(items[1].Description, "ClearRace");
    EXPECT_EQ(items[1].Data, "ClearRace");
}

TEST(OpenRaceVola, TellsEventFilesOfTheLinkApart)
{
    struct Row {
        const char *path;
        bool eventFile;
    };
    // A match needs a separator, then Event with that capital, three digits other than 000 and the
    // Pistora ending. The separator alone is enough, as the row with a single leading backslash
    // shows.
    const Row rows[] = {
        {"C:\\Vola\\Event007.Pistora", true},
        {"/home/timer/vola/Event200.Pistora", true},
        {"C:\\Vola\\Event000.Pistora", false},
        {"C:\\Vola\\MyEvent.Pistora", false},
        {"C:\\Vola\\event007.Pistora", false},
        {"C:\\Vola\\Event07.Pistora", false},
        {"C:\\Vola\\EventABC.Pistora", false},
        {"Event007.Pistora", false}, // no folder before the name
        {"\\Event007.Pistora", true},
        {"X\\Event007.Pistora", true},
        {"C:\\Vola\\Event007.xml", false},
        {"", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(IsVolaEventFileName(row.path), row.eventFile) << row.path;
    ProgramDefaults.CurrentRace = "D:\\Races\\Event012.Pistora";
    EXPECT_TRUE(IsVolaEventFile());
    ProgramDefaults.CurrentRace.clear();
    EXPECT_FALSE(IsVolaEventFile());
}
