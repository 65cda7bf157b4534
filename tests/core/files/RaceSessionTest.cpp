/*
 * Tests the saving, backing up and loading of the race held in the global Race, and the switch
 * between its two halves. A typical test fills Race, writes it with SaveRace to the file named by
 * ProgramDefaults.CurrentRace, then checks the bytes on disk, the recorded view calls and the
 * prompts. The functions under test share program-wide state such as LastChangeStamp,
 * LastBackupChangeStamp, LastBackupTime and the options, so a test sets what it depends on before
 * it acts. The view and prompt recorders keep adding to their lists, so those are cleared just
 * before the step being checked. Backup numbers depend on what the folder holds, so table tests
 * either empty it for each row or carry a running count.
 */
#include "core/files/RaceSession.h"

#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/files/MainClock.h"
#include "core/files/OpenRace.h"
#include "core/files/RaceFile.h"
#include "core/model/TimingLogData.h"
#include "core/ports/VolaLink.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/FakeClock.h"
#include "support/RecordingMainView.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace pistora;

namespace {

// Counts the write-backs a save asks for, so that a test can tell a save that reached the Vola
// side from one that did not.
class CountingVolaLink : public VolaLink {
public:
    void Vola2SaveTimes() override { ++writeBacks; }
    int writeBacks = 0;
};

// Fixture with a fixed clock and a small race. The backup helpers assume the stem MyRace, so a
// test that uses another race name builds its backup paths itself.
class RaceSessionTest : public test::CleanProgramTest {
protected:
    // The base set-up runs first so that the values below stand on top of whatever it resets. The
    // fixed time makes exact comparisons with NowDateTime() possible.
    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        clock.setNow(QDateTime(QDate(2023, 1, 14), QTime(9, 30, 0)));
        ProgramDefaults.Options.BackupsToKeep = 10;
        LastChangeStamp = 0;
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    QString backups() const { return QDir(DataFolder).filePath("Backups"); }
    // Pads the number with zeros to five digits, so 1 gives MyRace.Pis00001.Pistora and 42 gives
    // MyRace.Pis00042.Pistora.
    QString backup(int number) const
    {
        return QDir(backups()).filePath(QStringLiteral("MyRace.Pis%1.Pistora").arg(number, 5, 10, QChar(u'0')));
    }

    // A small race in half 1, saved as the open race file.
    void openSavedRace(const QString &name = "MyRace.Pistora")
    {
        // Slots and halves count from 1, and NumberComps has to be raised along with the slot that
        // is filled.
        Race.Sex[1].Comp[1].Bib = "7";
        Race.Sex[1].Comp[1].Name = "Moser, Anna";
        Race.Sex[1].NumberComps = 1;
        ProgramDefaults.CurrentRace = path(name);
        // A failed ASSERT in this helper returns from the helper, not from the test that called
        // it; the test is marked as failed but runs on.
        ASSERT_TRUE(SaveRace());
    }

    // A competitor change, as an editor makes it.
    void change()
    {
        // The counter moves on before the competitor is marked, so that this change falls at a
        // later reading than any earlier one in the test.
        clock.advanceCounter(1000);
        MarkCompetitorChanged(Race.Sex[1].Comp[1]);
    }

    QStringList backupNames() const
    {
        return QDir(backups()).entryList(QDir::Files, QDir::Name);
    }

    // Looks for the text a writing save puts in panel 0. It searches the whole list, so a test
    // must clear view.statusTexts after its own preparing save, or that save would be found here.
    bool saved() const { return view.statusTexts.contains("0:Saving Race"); }

};

// Builds the expected names in the order given. Pass the numbers in ascending order: backupNames()
// sorts by name, and the padding to five digits makes name order and number order the same.
QStringList Numbered(const QList<int> &numbers)
{
    QStringList names;
    for (int n : numbers)
        names << QStringLiteral("MyRace.Pis%1.Pistora").arg(n, 5, 10, QChar(u'0'));
    return names;
}

} // namespace

TEST_F(RaceSessionTest, BackupNamesCarryTheStemAndFiveDigits)
{
    EXPECT_EQ(BackupFileName("/races/MyRace.Pistora", 1), "MyRace.Pis00001.Pistora");
    // A path with backslashes must be split at them too, even where the system itself uses forward
    // slashes.
    EXPECT_EQ(BackupFileName("C:\\Races\\MyRace.Pistora", 42), "MyRace.Pis00042.Pistora");
}

// Each row starts with the numbers in present, makes one backup and compares the whole folder. The
// stray names each miss the pattern in one way: another stem, one character or five letters in
// place of the digits, or six digits instead of five.
TEST_F(RaceSessionTest, BackupNumbersAndPruningKeepThisRacesNewest)
{
    // Files of other races and stray names share the folder; none of them is ever deleted.
    const QStringList strangers = {"MyRacf.Pis00001.Pistora", "MyRace.PisX.Pistora", "MyRace.PisABCDE.Pistora",
                                   "Other.Pis00002.Pistora", "MyRace.Pis000001.Pistora"};
    struct Row {
        const char *name;
        // The new backup counts towards the number kept. With 10 kept and 1 to 10 present, 11 is
        // written and 1 goes; with 0 kept, the one just written still stays.
        int keep;
        QList<int> present;
        // The next number is the highest present plus one, and gaps are not filled: 2, 5 and 9
        // give 10, and keeping three then drops 2 and leaves 5, 9 and 10.
        QList<int> expected;
    };
    const Row rows[] = {
        {"first backup", 10, {}, {1}},
        {"ten kept, ten present", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"fewer present than kept", 10, {1, 2, 3}, {1, 2, 3, 4}},
        {"999 keeps all", 999, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {"0 keeps only the new one", 0, {1, 2, 3}, {4}},
        {"gaps: the newest three stay", 3, {2, 5, 9}, {5, 9, 10}},
    };
    openSavedRace();
    const QByteArray raceBytes = test::ReadBytes(ProgramDefaults.CurrentRace);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Numbers left by the row before would shift the next number, so each row begins with an
        // empty folder.
        QDir(backups()).removeRecursively();
        QDir().mkpath(backups());
        for (const QString &name : strangers)
            ASSERT_TRUE(test::WriteBytes(QDir(backups()).filePath(name), "other"));
        for (int n : row.present)
            ASSERT_TRUE(test::WriteBytes(backup(n), "old"));
        ProgramDefaults.Options.BackupsToKeep = row.keep;

        ASSERT_TRUE(BackupRace());

        // The kept backups and the strangers are merged and sorted because the folder listing
        // comes back in name order.
        QStringList expected = Numbered(row.expected) + strangers;
        expected.sort();
        EXPECT_EQ(backupNames(), expected);
        // The expected numbers ascend, so the last is the backup just made. The older files hold
        // "old", which shows that the race's bytes went into the new file and not over an existing
        // one.
        const int newest = row.expected.back();
        EXPECT_EQ(test::ReadBytes(backup(newest)), raceBytes);
    }
    // Strays in the folder are passed over without being recorded as errors.
    EXPECT_EQ(ErrorTrace(), "");
}

TEST_F(RaceSessionTest, BackupCreatesItsFolder)
{
    openSavedRace();
    // Makes sure that the save did not already create the folder; otherwise the backup below would
    // prove nothing.
    ASSERT_FALSE(QFileInfo::exists(backups()));
    ASSERT_TRUE(BackupRace());
    EXPECT_EQ(backupNames(), Numbered({1}));
}

// Three ways for a backup to fail: no folder to write to, no file to copy, and no number left.
// Each must be recorded and shown, and must leave the older backups where they are.
TEST_F(RaceSessionTest, FailedBackupIsRecordedAndDeletesNothing)
{
    struct Row {
        const char *name;
        // Runs after the race is saved, because one row has to take the race file away again.
        std::function<void()> arrange;
        QStringList leftInFolder;
    };
    const Row rows[] = {
        {"backups folder cannot be made",
         [this] { ASSERT_TRUE(test::WriteBytes(backups(), "a file where the folder goes")); },
         {}},
        {"race file missing",
         [this] {
             QDir().mkpath(backups());
             ASSERT_TRUE(test::WriteBytes(backup(1), "old"));
             QFile::remove(ProgramDefaults.CurrentRace);
         },
         Numbered({1})},
        {"numbers used up",
         [this] {
             QDir().mkpath(backups());
             ASSERT_TRUE(test::WriteBytes(backup(1), "old"));
             ASSERT_TRUE(test::WriteBytes(backup(MaxBackupNumber), "old"));
         },
         Numbered({1, MaxBackupNumber})},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The path may hold a plain file from the first row or a folder from a later one, so both
        // kinds of removal are tried.
        QFile::remove(backups());
        QDir(backups()).removeRecursively();
        // Brings the race file back after the row that deleted it; a save writes when its file has
        // gone, even if the race is unchanged.
        openSavedRace();
        // With one backup kept, pruning after a failure would delete number 1. Its survival in the
        // later rows shows that old backups are not pruned unless a new one was made.
        ProgramDefaults.Options.BackupsToKeep = 1;
        row.arrange();
        // Cleared after arrange() so that the trace and the status text checked below come from
        // BackupRace alone.
        ClearErrorTrace();
        view.statusTexts.clear();

        EXPECT_FALSE(BackupRace());

        // Only the start of the code is compared, since the rows fail at different steps and may
        // record different codes beginning with 70.
        EXPECT_TRUE(ErrorTrace().startsWith("USSALib 70")) << ErrorTrace().toStdString();
        EXPECT_EQ(view.StatusText(0), "Backup of the race file failed");
        // In the first row the path is a plain file, so there is no folder to list.
        if (QFileInfo(backups()).isDir()) {
            EXPECT_EQ(backupNames(), row.leftInFolder);
        }
    }
}

// Without a race file, a save and a timed pass write nothing, yet both move their times on, so the
// next attempt is counted from now and not from the old time.
TEST_F(RaceSessionTest, NoRaceFileMeansNoSaveButTheSaveTimeMoves)
{
    LastSaveTime = 0;
    EXPECT_FALSE(SaveRace());
    EXPECT_DOUBLE_EQ(LastSaveTime, NowDateTime());
    EXPECT_TRUE(view.statusTexts.isEmpty());
    LastBackupTime = 0;
    // Gives the timed pass something to back up, so that the missing folder below is due to the
    // missing race file and not to an unchanged race.
    change();
    AutoSaveRace();
    EXPECT_DOUBLE_EQ(LastBackupTime, NowDateTime());
    EXPECT_FALSE(QFileInfo::exists(backups()));
}

// The file name decides whether the times are written back: Event007.Pistora counts as a Vola
// event, MyRace.Pistora does not.
TEST_F(RaceSessionTest, SaveWritesTheFileAndTheVolaTimes)
{
    CountingVolaLink vola;
    InstallVolaLink(&vola);
    struct Row {
        const char *name;
        const char *file;
        int writeBacks;
    };
    const Row rows[] = {{"ordinary race", "MyRace.Pistora", 0}, {"Vola event", "Event007.Pistora", 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        vola.writeBacks = 0;
        view.statusTexts.clear();
        openSavedRace(row.file);
        EXPECT_EQ(vola.writeBacks, row.writeBacks);
        // The whole list is compared, so the save shows its text once and then blanks the panel.
        EXPECT_EQ(view.statusTexts, QStringList({"0:Saving Race", "0:"}));
        // Memory is emptied before the file is read, so the name checked below can come only from
        // the file.
        ClearRace(Race);
        ASSERT_TRUE(OpenRaceFile(ProgramDefaults.CurrentRace).Complete);
        EXPECT_EQ(Race.Sex[1].Comp[1].Name, "Moser, Anna");
    }
    // The installed link is a local object, so it is taken out again before it goes out of scope.
    InstallVolaLink(nullptr);
}

TEST_F(RaceSessionTest, ASaveWithNothingNewForTheFileStillWritesTheVolaTimes)
{
    // Results a locked Vola database refused must go at the next save, changed race or not.
    CountingVolaLink vola;
    InstallVolaLink(&vola);
    openSavedRace("Event007.Pistora");
    ASSERT_EQ(vola.writeBacks, 1);
    // The race is unchanged since the save above. The call still returns true, and the count going
    // from 1 to 2 shows that the write-back does not hang on the file being written.
    EXPECT_TRUE(SaveRace());
    EXPECT_EQ(vola.writeBacks, 2);
    InstallVolaLink(nullptr);
}

// In every row a save is expected exactly when the file misses a change, and a backup exactly when
// there was a change at all. The ratio of the two intervals decides neither: 5 and 10 minutes
// appear both with and without a save.
TEST_F(RaceSessionTest, TimedPassSavesAndBacksUpOnlyWhatChanged)
{
    struct Row {
        const char *name;
        int perSave;
        int perBackup;
        bool changeAfterSave; // a change the last save did not write
        bool changeBeforeSave;
        bool expectSave;
        bool expectBackup;
    };
    const Row rows[] = {
        {"backup interval a multiple: the timed save has written it", 5, 10, false, true, false, true},
        {"equal intervals", 5, 5, false, true, false, true},
        {"not a multiple, the file holds the race: no save", 5, 7, false, true, false, true},
        {"not a multiple, the file misses a change: save first", 5, 7, true, true, true, true},
        {"no timed save: save first", 0, 10, true, true, true, true},
        {"a multiple, but the file misses a change: save first", 5, 10, true, true, true, true},
        {"nothing changed since the last pass", 5, 7, false, false, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(backups()).removeRecursively();
        ProgramDefaults.Options.MinutesPerSave = row.perSave;
        ProgramDefaults.Options.MinutesPerBackup = row.perBackup;
        openSavedRace();
        // Treats the race as already backed up, so a backup is due only if a change below moves
        // LastChangeStamp past this value.
        LastBackupChangeStamp = LastChangeStamp;
        if (row.changeBeforeSave)
            change();
        ASSERT_TRUE(SaveRace()); // the timer's save
        if (row.changeAfterSave)
            change();
        // Drops the text of the save just made, so that saved() reports on AutoSaveRace alone.
        view.statusTexts.clear();
        // Ten minutes, at least as long as any backup interval in the table. Moving the clock also
        // means that LastBackupTime can equal the present time only if this pass set it.
        clock.advanceMs(600000);

        AutoSaveRace();

        EXPECT_DOUBLE_EQ(LastBackupTime, NowDateTime());
        EXPECT_EQ(saved(), row.expectSave);
        EXPECT_EQ(backupNames(), row.expectBackup ? Numbered({1}) : QStringList());
        if (row.expectBackup) {
            // Recording the stamp is what makes the next pass find nothing to do until another
            // change comes.
            EXPECT_EQ(LastBackupChangeStamp, LastChangeStamp.load());
            // The backup copies the race file, so a change not yet saved has to reach that file
            // first or the backup would miss it.
            EXPECT_EQ(test::ReadBytes(backup(1)), test::ReadBytes(ProgramDefaults.CurrentRace));
        }
    }
}

// A save for the program writes only what its file does not hold: any change of the race, a
// setting or a log line as well as a competitor, is written; an unchanged race is not, unless
// the user asks or the file has gone.
TEST_F(RaceSessionTest, ASaveWritesOnlyARaceThatItsFileDoesNotHold)
{
    // The setting row assigns to the race without marking a competitor, so finding that change
    // cannot rest on the competitor's stamp. readsBack runs after the file has been read into an
    // emptied race.
    struct Row {
        const char *name;
        std::function<void()> change;
        SaveKind kind;
        bool expectWrite;
        std::function<bool()> readsBack; // what the file holds afterwards
    };
    // For the rows that alter nothing in the race, where only the writing itself is of interest.
    const auto always = [] { return true; };
    const Row rows[] = {
        {"nothing changed", [] {}, SaveKind::WhenChanged, false, always},
        {"nothing changed, the user's Save", [] {}, SaveKind::Always, true, always},
        {"a competitor", [this] { Race.Sex[1].Comp[1].Name = "Moser, Anne"; change(); }, SaveKind::WhenChanged, true,
         [] { return Race.Sex[1].Comp[1].Name == u"Moser, Anne"; }},
        {"a setting", [] { Race.Sex[2].NonComp.Header.RaceName = "Spring Cup"; }, SaveKind::WhenChanged, true,
         [] { return Race.Sex[2].NonComp.Header.RaceName == u"Spring Cup"; }},
        {"a timing log line", [] { AddToLog(QStringLiteral("10:00:01.123 Start bib 7"), false); },
         SaveKind::WhenChanged, true, [] { return TimingLogLines().join(u'|').contains(u"Start bib 7"); }},
        {"the file removed", [this] { QFile::remove(path("MyRace.Pistora")); }, SaveKind::WhenChanged, true, always},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openSavedRace();
        // Starts each row from a race just loaded, which its file therefore holds in full. Changes
        // left in memory by the row before have gone to the file by then, and so count as
        // unchanged.
        ClearRace(Race);
        ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
        row.change();
        view.statusTexts.clear();

        // True means that the file holds the race, whether or not it had to be written: the first
        // row writes nothing and still succeeds.
        EXPECT_TRUE(SaveRace(row.kind));

        EXPECT_EQ(saved(), row.expectWrite);
        // Without this, readsBack would find the change in memory even if the file lacked it.
        ClearRace(Race);
        ASSERT_TRUE(OpenRaceFile(ProgramDefaults.CurrentRace).Complete);
        EXPECT_TRUE(row.readsBack());
        // The next save for the program finds the file holding the race.
        ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
        view.statusTexts.clear();
        EXPECT_TRUE(SaveRace());
        EXPECT_FALSE(saved());
    }
}

// While a hold exists, a timed pass does nothing and leaves LastBackupTime alone, so the backup is
// put off and not skipped.
TEST_F(RaceSessionTest, TimedPassWaitsWhileTheRaceIsHeld)
{
    ProgramDefaults.Options.MinutesPerSave = 0;
    openSavedRace();
    change();
    // A value that the clock cannot give, so any touch by the held pass would show.
    LastBackupTime = 0;
    {
        // The hold lasts until the closing brace, where the object is destroyed.
        AutosaveHold hold;
        AutoSaveRace();
        EXPECT_DOUBLE_EQ(LastBackupTime, 0);
        EXPECT_FALSE(QFileInfo::exists(backups()));
    }
    // The change made before the hold is still pending, so this first free pass backs it up.
    AutoSaveRace();
    EXPECT_EQ(backupNames(), Numbered({1}));
}

// A backup needs a saved file to copy, so when the save fails the pass stops there and leaves the
// backup stamp behind the change stamp.
TEST_F(RaceSessionTest, FailedSaveMeansNoBackupAndARetry)
{
    ProgramDefaults.Options.MinutesPerSave = 0;
    // A folder where the race file should be: the save cannot replace it.
    ProgramDefaults.CurrentRace = path("Blocked.Pistora");
    QDir().mkpath(ProgramDefaults.CurrentRace);
    // Without a change the pass would have nothing to do and would never reach the failing save.
    change();

    AutoSaveRace();

    EXPECT_FALSE(QFileInfo::exists(backups()));
    EXPECT_NE(LastBackupChangeStamp, LastChangeStamp.load()); // the next pass tries again
    EXPECT_TRUE(ErrorTrace().contains("USSALib 709"));
    EXPECT_EQ(view.StatusText(0), "Backup of the race file failed");
    // Checked with ASSERT because back() must not be called on an empty list.
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_TRUE(prompts.texts.back().startsWith("Unable to Save Race File"));
}

// Shows which defaults a new race takes over and which it replaces. The defaults are set to values
// unlike the fixed ones, so that the two cases can be told apart.
TEST_F(RaceSessionTest, NewRaceTakesTheDefaults)
{
    ProgramDefaults.Header.RaceName = "Club Cup";
    ProgramDefaults.Header.NumInTopSeed = 15;
    ProgramDefaults.Header.NumToReverse = 0;
    ProgramDefaults.Officials.TD.Name = "Keller, Hans";
    ProgramDefaults.RunData[2].NumGates = 44;
    ProgramDefaults.RunData[1].StartTime = 0.4;
    ProgramDefaults.FFactors.FNumber[2] = 730;
    ProgramDefaults.ReportGraphics[3].ImageName = "club.png";
    Race.Sex[2].Comp[1].Bib = "9";
    Race.Sex[2].NumberComps = 1;

    InitRaceFromDefaults(Race);

    for (int h = 1; h <= 2; ++h) {
        SCOPED_TRACE(h);
        const NonCompType &s = Race.Sex[h].NonComp;
        EXPECT_EQ(s.Header.RaceName, "Club Cup");
        // The day after the fixture clock's 14 January, not a date from the defaults.
        EXPECT_DOUBLE_EQ(s.Header.RaceDate, ToDateValue(QDate(2023, 1, 15)));
        // Fixed at 30 here and in the next check, although the defaults say 15 and 0.
        EXPECT_EQ(s.Header.NumInTopSeed, 30);
        EXPECT_EQ(s.Header.NumToReverse, 30);
        EXPECT_EQ(s.Officials.TD.Name, "Keller, Hans");
        EXPECT_EQ(s.RunData[2].NumGates, 44);
        // Both runs start at five twenty-fourths, about 0.208, and the 0.4 set in the defaults for
        // run 1 is not used.
        EXPECT_DOUBLE_EQ(s.RunData[1].StartTime, 5.0 / 24.0);
        EXPECT_DOUBLE_EQ(s.RunData[2].StartTime, 5.0 / 24.0);
        EXPECT_EQ(s.FFactors.FNumber[2], 730);
    }
    // The report graphics belong to the race as a whole and not to a half, so they are checked
    // outside the loop.
    EXPECT_EQ(Race.ReportGraphics[3].ImageName, "club.png");
    EXPECT_EQ(Race.Sex[2].Comp[1].Bib, "9"); // competitors are the caller's to clear
}

TEST_F(RaceSessionTest, TheLoadSetsTheLoadingFlagItIsGivenForItsOwnTime)
{
    // The flag stands while the window is shaped for the race, and only the one given is set.
    struct Watching : test::RecordingMainView {
        // Has to point at the caller's flag before the load begins, since ShowPageControl reads
        // through it.
        const bool *loading = nullptr;
        QList<bool> seen;
        void ShowPageControl(bool visible) override
        {
            seen << *loading;
            RecordingMainView::ShowPageControl(visible);
        }
    } watching;
    bool loading = false;
    watching.loading = &loading;
    InstallMainView(&watching);
    EXPECT_TRUE(LoadRace(Race, loading));
    // The usual view goes back before watching goes out of scope.
    InstallMainView(&view);
    // One entry, and it is true: the tabs were set once, while the flag was up.
    EXPECT_EQ(watching.seen, QList<bool>{true});
    EXPECT_FALSE(loading);
    EXPECT_FALSE(WindowState().RaceLoading);
}

// Having no race file is an ordinary start and not a failure: the load returns true and makes just
// these two calls.
TEST_F(RaceSessionTest, LoadWithoutARaceFileHidesTheTabs)
{
    EXPECT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    EXPECT_EQ(view.calls, QStringList({"ShowPageControl(false)", "EnableRaceCommands(false)"}));
    EXPECT_FALSE(WindowState().RaceLoading);
}

// Both cases end the same way: one message, an empty race built from the defaults, and no current
// file name. The load counts as successful because there is a usable race afterwards.
TEST_F(RaceSessionTest, MissingOrLockedRaceFileGivesANewUnsavedRace)
{
    // The message breaks its lines with a bare carriage return, so the expected text has to do the
    // same.
    const QString tail = "\r\rA new race has been created. It won't be saved until you use the 'Save'\r"
                         "or 'Save As' option.\rOr, you may choose to load an existing race";
    struct Row {
        const char *name;
        bool lock;
        const char *reason;
    };
    const Row rows[] = {{"missing", false, "Unable to find the last race used!"},
                        {"locked", true, "Last race used is locked by another application!"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openSavedRace();
        const QString file = ProgramDefaults.CurrentRace;
        const QByteArray bytes = test::ReadBytes(file);
        int holder = -1;
        if (row.lock) {
            // A flock lock belongs to the open file, not to the process. A lock taken through this
            // separate descriptor therefore stands in the way of the load just as one held by
            // another program would.
            holder = ::open(QFile::encodeName(file).constData(), O_RDWR);
            ASSERT_GE(holder, 0);
            ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        } else {
            QFile::remove(file);
        }
        ProgramDefaults.Header.RaceName = "From defaults";
        // Set to half 2 so that the check for 1 below proves a reset.
        Race.CurrentSex = 2;
        prompts.texts.clear();
        view.calls.clear();

        EXPECT_TRUE(LoadRace(Race, WindowState().RaceLoading));

        EXPECT_EQ(prompts.texts, QStringList({file + "\r\r" + row.reason + tail}));
        // Forgetting the name is what keeps a later save away from a file that another program is
        // using.
        EXPECT_EQ(ProgramDefaults.CurrentRace, "");
        EXPECT_EQ(Race.Sex[1].NumberComps, 0);
        EXPECT_EQ(Race.CurrentSex, 1);
        EXPECT_EQ(Race.Sex[1].NonComp.Header.RaceName, "From defaults");
        // Only the first two calls are compared in order; further calls follow as the window is
        // filled.
        EXPECT_EQ(view.calls.mid(0, 2), QStringList({"ShowPageControl(true)", "EnableRaceCommands(true)"}));
        EXPECT_TRUE(view.calls.contains("ConfigureMainFormForRace"));
        EXPECT_FALSE(WindowState().RaceLoading);
        EXPECT_FALSE(SaveRace()); // unsaved until Save As
        if (holder >= 0) {
            // The lock is advisory, so the bytes can be read here while it is still held. It is
            // released after the check so that the descriptor does not outlive the row.
            EXPECT_EQ(test::ReadBytes(file), bytes);
            ::flock(holder, LOCK_UN);
            ::close(holder);
        }
    }
}

TEST_F(RaceSessionTest, LoadReadsTheRaceAndLeavesAnUnchangedRaceAlone)
{
    openSavedRace();
    Race.Sex[2].Comp[1].Bib = "21";
    Race.Sex[2].NumberComps = 1;
    // The current half is stored with the race, so the load below has to bring back 2 and not the
    // 1 of a new race.
    Race.CurrentSex = 2;
    ASSERT_TRUE(SaveRace());
    ClearRace(Race);
    view.calls.clear();
    view.statusTexts.clear();

    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));

    EXPECT_EQ(Race.CurrentSex, 2);
    EXPECT_EQ(Race.Sex[2].Comp[1].Bib, "21");
    EXPECT_EQ(view.calls.mid(0, 2), QStringList({"ShowPageControl(true)", "EnableRaceCommands(true)"}));
    for (const char *call : {"LoadPointsLists", "RefreshRaceView", "ConfigureMainFormForRace"})
        EXPECT_TRUE(view.calls.contains(call)) << call;
    EXPECT_EQ(view.statusTexts.first(), "0:Loading Race");
    EXPECT_EQ(view.StatusText(0), "");
    EXPECT_FALSE(WindowState().RaceLoading);
    EXPECT_TRUE(prompts.texts.isEmpty());

    // Reading stamped every competitor, but nothing changed: the timed pass has nothing to do.
    view.statusTexts.clear();
    AutoSaveRace();
    EXPECT_FALSE(saved());
    EXPECT_FALSE(QFileInfo::exists(backups()));
    // Shows that the quiet pass above was due to the race being unchanged: one real change, and
    // the same call makes a backup.
    change();
    AutoSaveRace();
    EXPECT_EQ(backupNames(), Numbered({1}));
}

// Unlike a missing file, a file that cannot be read as a race makes the load return false. Memory
// and the file name stay as they were, so the saves below are aimed at the broken file and must be
// refused.
TEST_F(RaceSessionTest, UnreadableRaceFileIsReportedAndNeverSavedOver)
{
    const QString file = path("Broken.Pistora");
    const QByteArray garbage = "this is no race\r\n";
    ASSERT_TRUE(test::WriteBytes(file, garbage));
    Race.Sex[1].Comp[1].Bib = "earlier race";
    Race.Sex[1].NumberComps = 1;
    ProgramDefaults.CurrentRace = file;
    ProgramDefaults.Options.MinutesPerSave = 0;

    EXPECT_FALSE(LoadRace(Race, WindowState().RaceLoading));

    EXPECT_FALSE(WindowState().RaceLoading);
    EXPECT_EQ(Race.Sex[1].Comp[1].Bib, "earlier race"); // the race in memory is untouched
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(file));
    // Gives both the save and the timed pass something to write; otherwise they could leave the
    // file alone merely for want of a change.
    change();
    EXPECT_FALSE(SaveRace());
    AutoSaveRace();
    EXPECT_EQ(test::ReadBytes(file), garbage);
    EXPECT_FALSE(QFileInfo::exists(backups()));

    // Another race file is saved as usual.
    ProgramDefaults.CurrentRace = path("Other.Pistora");
    // The refusal goes with the file that could not be read, not with the race in memory, so a new
    // name is enough to lift it.
    EXPECT_TRUE(SaveRace());
}

// The name means a file of which only a part could be read, not a write-protected one. Such a load
// succeeds, keeps a copy of the file as found and asks whether later saves may replace it.
TEST_F(RaceSessionTest, RaceFileReadOnlyInPartIsKeptAsFound)
{
    // A full half, saved, then one competitor more than fits.
    SexType &half = Race.Sex[1];
    // Slots run from 1 up to and including MaxCompetitors, so no free one is left.
    for (int p = 1; p <= MaxCompetitors; ++p)
        half.Comp[p].Bib = QString::number(p);
    half.NumberComps = MaxCompetitors;
    ProgramDefaults.CurrentRace = path("Full.Pistora");
    ASSERT_TRUE(SaveRace());
    // Adds one more record just before the men's section closes, which gives a well-formed file
    // with MaxCompetitors + 1 men. The program could not write such a file itself.
    QByteArray overfull = test::ReadBytes(ProgramDefaults.CurrentRace);
    overfull.replace("  </Men>", "    <Comp>\r\n      <Bib>501</Bib>\r\n      <Name>Extra, One</Name>\r\n"
                                 "    </Comp>\r\n  </Men>");
    ClearRace(Race);

    struct Row {
        const char *name;
        QByteArray bytes;
        // The extra lines expected in the message. The year of birth, 99999999999, is beyond a
        // 32-bit integer but costs no competitor his place, so that row adds none.
        QString notPlaced;
    };
    const Row rows[] = {
        {"a value out of range",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVL_USSA_FIS_Race>\r\n  <Men>\r\n    <Comp>\r\n"
         "      <Bib>5</Bib>\r\n      <YearOfBirth>99999999999</YearOfBirth>\r\n    </Comp>\r\n  </Men>\r\n"
         "</QVL_USSA_FIS_Race>\r\n",
         ""},
        {"a competitor without a slot", overfull,
         "\rThese competitors found no free place in the race:\rMen: 501 Extra, One"},
    };
    // Counts across all rows, because the copies stay in the folder and each load adds one under
    // the next free number, even when the bytes are the same as before.
    int copies = 0;
    for (const Row &row : rows) {
        for (const bool saveOver : {true, false}) {
            SCOPED_TRACE(std::string(row.name) + (saveOver ? ", saved over" : ", left as found"));
            ProgramDefaults.CurrentRace = path("MyRace.Pistora");
            ASSERT_TRUE(test::WriteBytes(ProgramDefaults.CurrentRace, row.bytes));
            prompts.texts.clear();
            // The answer holds for the load it is given in. The same path is loaded again and
            // again here, and a No after a Yes stops the saves, as a Yes after a No allows them.
            prompts.answer(saveOver ? PromptButton::Yes : PromptButton::No);

            ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));

            const QString kept = QDir(backups()).filePath(QStringLiteral("MyRace as found %1.Pistora").arg(++copies));
            EXPECT_EQ(test::ReadBytes(kept), row.bytes);
            EXPECT_EQ(prompts.texts,
                      QStringList({ProgramDefaults.CurrentRace + "\r\rNot all of this race file could be read." +
                                   row.notPlaced + "\r\rThe file as it was found has been kept as:\r\r" + kept +
                                   "\r\rSave the race over this file from now on?\r(No: the file stays as it was "
                                   "found; use 'Save As' to save the race under another name.)"}));
            // The day's work goes on being saved over the file only when the user chose so.
            change();
            // After a No the save returns false, so the caller learns that the change is not on
            // disk.
            EXPECT_EQ(SaveRace(), saveOver);
            // The file must still hold the bytes as found after a No, and must differ from them
            // after a Yes.
            EXPECT_EQ(test::ReadBytes(ProgramDefaults.CurrentRace) == row.bytes, !saveOver);
        }
    }
    // Pruning never takes the copies.
    prompts.answer(PromptButton::Yes);
    ASSERT_TRUE(test::WriteBytes(ProgramDefaults.CurrentRace, rows[0].bytes));
    // The fifth copy, after two rows with two answers each.
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));
    ASSERT_TRUE(SaveRace());
    // With 0 to keep, every older numbered backup may go, which is the hardest case for the
    // copies.
    ProgramDefaults.Options.BackupsToKeep = 0;
    ASSERT_TRUE(BackupRace());
    // A space sorts before a full stop, so the copies come ahead of the numbered backup.
    EXPECT_EQ(backupNames(), QStringList({"MyRace as found 1.Pistora", "MyRace as found 2.Pistora",
                                          "MyRace as found 3.Pistora", "MyRace as found 4.Pistora",
                                          "MyRace as found 5.Pistora", "MyRace.Pis00001.Pistora"}));
}

// Loading an .xml race changes CurrentRace to a free .Pistora name and tells the user. The old
// file is left as it is, and the new one appears with the next save.
TEST_F(RaceSessionTest, OlderXmlFileIsReadAndRenamed)
{
    struct Row {
        const char *name;
        // The extension is matched without regard to case, and only it is replaced: OLD2.XML
        // becomes OLD2.Pistora.
        const char *file;
        bool pistoraExists;
        const char *expected;
    };
    const Row rows[] = {{"plain", "Old.xml", false, "Old.Pistora"},
                        {"upper case", "OLD2.XML", false, "OLD2.Pistora"},
                        {"the new name is taken", "Taken.xml", true, "Copy2_Taken.Pistora"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openSavedRace(row.file);
        const QString oldFile = ProgramDefaults.CurrentRace;
        const QByteArray oldBytes = test::ReadBytes(oldFile);
        // Drops the four characters of ".xml", so Old.xml gives Old.Pistora. In the last row a
        // file already has that name, so the load has to choose Copy2_Taken.Pistora.
        const QString taken = oldFile.left(oldFile.size() - 4) + ".Pistora";
        if (row.pistoraExists) {
            ASSERT_TRUE(test::WriteBytes(taken, "another race"));
        }
        ClearRace(Race);
        prompts.texts.clear();

        ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading));

        const QString expected = path(row.expected);
        EXPECT_EQ(ProgramDefaults.CurrentRace, expected);
        EXPECT_EQ(Race.Sex[1].Comp[1].Name, "Moser, Anna");
        EXPECT_EQ(prompts.texts,
                  QStringList({oldFile + "\r\rThe file being loaded is in the .xml format used by older versions of "
                                         "this software.\rThe race will be saved in the new .Pistora format with "
                                         "the name:\r\r" +
                               expected}));
        // The load itself writes the new name to the defaults file, before any save has been made.
        EXPECT_TRUE(test::ReadBytes(DefaultsFileName()).contains(QFile::encodeName(expected)));
        // The race has not changed since it was loaded, but no file exists yet under the new name,
        // so this save writes one.
        ASSERT_TRUE(SaveRace());
        EXPECT_TRUE(QFileInfo::exists(expected));
        EXPECT_EQ(test::ReadBytes(oldFile), oldBytes);
        if (row.pistoraExists) {
            EXPECT_EQ(test::ReadBytes(taken), "another race");
        }
    }
}

TEST_F(RaceSessionTest, GenderNames)
{
    struct Row {
        int current;
        bool masters;
        const char *name;
        int other;
    };
    const Row rows[] = {{1, false, "MEN", 2}, {2, false, "WOMEN", 1}, {1, true, "MASTERS", 2}, {2, true, "MASTERS", 1}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Race.CurrentSex = row.current;
        // Set on the current half only, so the name MASTERS has to come from that half's header.
        Race.Sex[row.current].NonComp.Header.Masters = row.masters;
        EXPECT_EQ(GenderName(Race), row.name);
        EXPECT_EQ(OtherGender(Race), row.other);
        // Cleared so that the next row cannot take its answer from a flag left on the other half.
        Race.Sex[row.current].NonComp.Header.Masters = false;
    }
}

TEST_F(RaceSessionTest, ChangeGenderIsRefusedWhileAnyTimingScreenShows)
{
    struct Row {
        const char *name;
        // A pointer to a member, so that each row can raise a different flag of the same window
        // state.
        bool WindowStateType::*screen;
        TimingScreen front;
    };
    const Row rows[] = {{"single course", &WindowStateType::SingleCourseShowing, TimingScreen::SingleCourse},
                        {"dual course", &WindowStateType::DualCourseShowing, TimingScreen::DualCourse},
                        {"cross country", &WindowStateType::XCTimingShowing, TimingScreen::XCTiming},
                        {"cross country two starts", &WindowStateType::XCTiming2StartShowing,
                         TimingScreen::XCTiming2Start}};
    // ChangeGender returns false without a race file in any case; with a name set, the refusals
    // below are due to the timing screen.
    ProgramDefaults.CurrentRace = path("MyRace.Pistora");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Lowers the flag of the row before, so that exactly one screen shows.
        WindowState() = WindowStateType();
        WindowState().*row.screen = true;
        prompts.texts.clear();
        view.calls.clear();

        EXPECT_FALSE(ChangeGender(Race));

        EXPECT_EQ(Race.CurrentSex, 1);
        EXPECT_EQ(prompts.texts, QStringList({"Sorry, Can't change sex while timing screen is enabled"}));
        // The screen that stands in the way is brought forward, and nothing else in the window is
        // touched.
        EXPECT_EQ(view.calls, QStringList({QStringLiteral("BringTimingScreenToFront(%1)").arg(int(row.front))}));
    }
}

TEST_F(RaceSessionTest, ChangeGenderSwitchesTheHalfAndTheWindow)
{
    EXPECT_FALSE(ChangeGender(Race)); // no race file: nothing happens
    EXPECT_EQ(Race.CurrentSex, 1);
    EXPECT_TRUE(view.calls.isEmpty());

    ProgramDefaults.CurrentRace = path("MyRace.Pistora");
    // The race starts in half 1, so the first switch leads to 2 and the second back to 1.
    for (int expected : {2, 1}) {
        SCOPED_TRACE(expected);
        view.calls.clear();
        ASSERT_TRUE(ChangeGender(Race));
        EXPECT_EQ(Race.CurrentSex, expected);
        const QList<ChangeQueueItem> items = ChangeQueueItems();
        // Checked with ASSERT because back() below needs at least one item.
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(items.back().Description, "CurrentSex");
        // The switch is queued as a change of its own; going to half 2 queues
        // CurrentSex|<CurrentSex>2</CurrentSex>.
        EXPECT_EQ(items.back().Data, QStringLiteral("CurrentSex|<CurrentSex>%1</CurrentSex>").arg(expected));
        // The order is part of the check. The panel goes up and the window repaints before the
        // lists and grid are filled, so the user sees the notice during the work; it comes down
        // after a second repaint.
        EXPECT_EQ(view.calls,
                  QStringList({"SelectFirstCompetitorRow", "ShowChangingSexPanel(true)", "LetWindowRepaint",
                               "LoadPointsLists", "RefreshRaceView", "SetMainTitle", "ShowCompetitorCounts",
                               "SetStatusText", "FillCompetitorGrid", "ConfigureMainFormForRace", "LetWindowRepaint",
                               "ShowChangingSexPanel(false)", "CloseFISLiveSocket"}));
    }
    EXPECT_FALSE(QFileInfo::exists(ProgramDefaults.CurrentRace)); // the switch writes no file
}

// The number is cut from the file name by position. A stem shorter than three characters, such as
// ab, gives an empty text, as does an empty file name.
TEST_F(RaceSessionTest, VolaEventNumberIsTheThreeCharactersBeforeTheExtension)
{
    const std::pair<const char *, const char *> rows[] = {
        {"C:\\Vola\\Event007.Pistora", "007"}, {"/vola/Event123.Pistora", "123"}, {"ab.Pistora", ""}, {"", ""}};
    for (const auto &[file, number] : rows) {
        SCOPED_TRACE(file);
        ProgramDefaults.CurrentRace = file;
        EXPECT_EQ(VolaEventNumber(), number);
    }
}

// A race file cut short (its root, or a record in it, never closed) is read in part: the user is
// told, the file as found is kept in the backups folder, and the race in memory is not saved over
// it, by the timed pass or by any save, unless the user chooses so.
TEST_F(RaceSessionTest, ARaceFileCutShortIsReadInPartAndNeverSavedOverUnasked)
{
    // Gives every competitor a bib and a name of his own: bibs 11 to 13 in half 1 and 21 to 23 in
    // half 2. That lets the cuts below be placed by searching for a name.
    for (int half = 1; half <= 2; ++half) {
        for (int p = 1; p <= 3; ++p) {
            Race.Sex[half].Comp[p].Bib = QString::number(10 * half + p);
            Race.Sex[half].Comp[p].Name = QStringLiteral("Racer %1-%2").arg(half).arg(p);
            Race.Sex[half].Comp[p].Time[1].Status = 1;
        }
        Race.Sex[half].NumberComps = 3;
        Race.Sex[half].NonComp.Header.RaceName = QStringLiteral("Cup");
    }
    ProgramDefaults.CurrentRace = path("Whole.Pistora");
    ProgramDefaults.Options.MinutesPerSave = 0;
    ASSERT_TRUE(SaveRace());
    const QByteArray whole = test::ReadBytes(ProgramDefaults.CurrentRace);
    // Start of the women's section, used to find the end of a competitor in the second half and
    // not in the first.
    const qsizetype women = whole.indexOf("  <Women>");
    ASSERT_GT(women, 0);

    struct Row {
        const char *name;
        // The number of bytes kept. Each is the place where a piece of text starts plus the part
        // of it that stays: "<Name>Racer 1-2" plus 9 ends the file after "<Name>Rac", while the
        // others add the full length of a line and its break.
        qsizetype cut;
        // A competitor whose record is cut in the middle still counts: the first row expects 2
        // men, one whole and one in part. A cut after the header leaves none, since the
        // competitors come later in the half.
        int men;   // competitors read into each half
        int women;
    };
    const Row rows[] = {
        {"inside a competitor", whole.indexOf("<Name>Racer 1-2") + 9, 2, 0}, // the second read in part
        {"between two sections of a half", whole.indexOf("    </Header>\r\n") + 15, 0, 0},
        {"between the halves", whole.indexOf("  </Men>\r\n") + 10, 3, 0},
        {"inside the second half", whole.indexOf("    </Comp>\r\n", women) + 13, 3, 1},
        {"inside the closing root tag", whole.size() - 3, 3, 3},
    };
    // The folder is not emptied between rows, so the number of the kept copy rises with each one.
    int copies = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_GT(row.cut, 0);
        const QByteArray cut = whole.left(row.cut);
        const QString file = path("Cut.Pistora");
        ASSERT_TRUE(test::WriteBytes(file, cut));

        // Reads the file directly first, to check what came out of it before LoadRace deals with
        // the user and the copy.
        const OpenRaceResult read = OpenRaceFile(file);
        // A file cut short still counts as read, but not as complete; a caller that looks at
        // RaceRead alone would miss the loss.
        EXPECT_TRUE(read.RaceRead);
        EXPECT_TRUE(read.CutShort);
        EXPECT_FALSE(read.Complete);
        EXPECT_EQ(Race.Sex[1].NumberComps, row.men);
        EXPECT_EQ(Race.Sex[2].NumberComps, row.women);

        ProgramDefaults.CurrentRace = file;
        prompts.texts.clear();
        ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading)); // no answer: the default, No
        const QString kept = QDir(backups()).filePath(QStringLiteral("Cut as found %1.Pistora").arg(++copies));
        EXPECT_EQ(test::ReadBytes(kept), cut);
        ASSERT_EQ(prompts.texts.size(), 1);
        // Only the start is compared, because the reason and the name of the kept copy follow in
        // the same message.
        EXPECT_TRUE(prompts.texts[0].startsWith(file + "\r\rNot all of this race file could be read.\rThe file ends "
                                                       "before the race does"));
        EXPECT_TRUE(prompts.texts[0].contains("Save the race over this file from now on?"));
        change();
        // The change is refused by a direct save and by the timed pass alike, and the file keeps
        // the bytes it was found with.
        EXPECT_FALSE(SaveRace());
        AutoSaveRace();
        EXPECT_EQ(test::ReadBytes(file), cut);
        // Save As to another name is the way on.
        ProgramDefaults.CurrentRace = path("Saved elsewhere.Pistora");
        EXPECT_TRUE(SaveRace());
    }

    // A whole file, with or without the line break after its root, is read whole.
    for (const QByteArray &bytes : {whole, whole.left(whole.size() - 2)}) {
        // The second variant lacks the final carriage return and line feed. The closing root tag
        // is still there, so nothing of the race is missing and the file must not be taken for one
        // cut short.
        ASSERT_TRUE(test::WriteBytes(path("Whole.Pistora"), bytes));
        const OpenRaceResult read = OpenRaceFile(path("Whole.Pistora"));
        EXPECT_TRUE(read.Complete);
        EXPECT_FALSE(read.CutShort);
        EXPECT_EQ(Race.Sex[2].NumberComps, 3);
    }
}
