/*
 * Saves and reads the program's defaults file and checks what comes back: settings held in globals
 * are written out, the globals are put back to their built-in values, and the file is read in over
 * them. The fixture points the data folder and the secret key file into a temporary folder, sets
 * the clock and captures the prompts, so that file names, kept copies and messages can be compared
 * exactly. Since the settings are globals, they are reset around each test, and InitDefaults has
 * to run before a read whose result rests on built-in values. Some tests skip the defaults file on
 * disk and feed lines straight to the reading functions, or look at the text the writer makes.
 */
#include "core/files/DataFolder.h"
#include "core/files/FileUtils.h"
#include "core/files/DefaultsFile.h"
#include "core/base/ErrorTrace.h"
#include "core/records/ImportExportSettings.h"
#include "core/records/OnlineSettings.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/ProxySettings.h"
#include "core/model/ReportPictures.h"
#include "core/records/ReportSettings.h"
#include "core/records/ScoreboardSettings.h"
#include "core/base/Secrets.h"
#include "core/ports/SettingsWindows.h"
#include "core/records/TimingWindowSettings.h"

#include "support/FakeClock.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// Records what reading the defaults asks of the windows.
class RecordingSettingsWindows : public SettingsWindows {
public:
    // Installs itself for its own lifetime: a test only has to declare one before it reads, and
    // the destructor withdraws it so that no pointer to a dead object stays installed.
    RecordingSettingsWindows() { InstallSettingsWindows(this); }
    ~RecordingSettingsWindows() override { InstallSettingsWindows(nullptr); }
    // Answers from the list the test fills in. With an empty list no port is offered, and reading
    // a log port other than 0 then sets it to none.
    bool LogSerialPortOffered(int port) const override { return offered.contains(port); }
    // This and the two callbacks below add to one list, so a test can check the order between
    // different kinds of call as well as their number.
    void OpenLogSerialPort(int port) override { calls << QStringLiteral("OpenLogSerialPort %1").arg(port); }
    void SetReportLanguage(int language) override { calls << QStringLiteral("SetReportLanguage %1").arg(language); }
    // The caption is stored without a method name in front, so it turns up in the list as plain
    // text such as "Port : 7600".
    void ShowSkeynaPort(const QString &caption) override { calls << caption; }
    // Has to be filled before the read, because the port is looked up while the file is being
    // read.
    QList<int> offered;
    QStringList calls;
};

// Gives default-constructed settings, which are not yet the built-in ones: InitDefaults has to
// follow where a test needs those.
void ResetSettings()
{
    ProgramDefaults = DefaultsType();
    ImportSettings = ImportType();
    ExportSettings = ExportType();
    ScoreboardSettings = ScoreboardSettingsType();
    ReportSettings = ReportSettingsType();
    OnlineSettings = OnlineSettingsType();
    TimingWindowSettings = TimingWindowSettingsType();
    // The listener is global too; an empty one keeps a callback set elsewhere from running during
    // the next test.
    SetProxySettingsListener({});
}

// Shared set-up for the tests below. GoogleTest builds a new object for each test, so each one
// starts with its own empty folder, clock and prompts.
class DefaultsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSettings();
        // DefaultsFileName() and the backups folder resolve against this, so nothing outside the
        // temporary folder is written.
        DataFolder = dir.path();
        // The keys subfolder is not made here; the key file has to be creatable from nothing when
        // a password is first protected.
        SetSecretKeyFile(dir.filePath(QStringLiteral("keys/secret.key")));
        // Cleared before tracing is switched on, so that what a test finds in the trace comes from
        // that test.
        ClearErrorTrace();
        SetErrorTraceOn(true);
        // This time is visible in results: a file kept aside now carries "2023-01-14 093005" in
        // its name.
        clock.setNow(QDateTime(QDate(2023, 1, 14), QTime(9, 30, 5)));
    }
    // The globals still name paths in the temporary folder, which is deleted with the fixture
    // object right after this, so they are emptied first.
    void TearDown() override
    {
        ResetSettings();
        DataFolder.clear();
        SetSecretKeyFile(QString());
        SetErrorTraceOn(false);
        ClearErrorTrace();
    }

    // Copies a stored sample file to the place where ReadDefaultsFile looks. A failed ASSERT here
    // leaves only this helper; the calling test carries on.
    void InstallFixture(const QString &name)
    {
        ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), test::ReadFixture(QStringLiteral("core/fixtures/defaults/") + name)));
    }

    // Reads the defaults file the way start-up does: built-in values first.
    DefaultsReadResult ReadOverBuiltIns()
    {
        // Wiping first matters after a save: otherwise a value the file lost would still be in the
        // globals and look as if it had been read.
        ResetSettings();
        InitDefaults();
        return ReadDefaultsFile();
    }

    QTemporaryDir dir;
    test::FakeClock clock;
    // Collects the text of each prompt and gives the answers queued for it. The texts add up over
    // a test, so loops over cases clear them.
    test::ScriptedPrompts prompts;
};

// A set of settings in which every kind of value differs from its built-in one, the user's 0,
// empty and false included.
void MakeUserSettings()
{
    // Fields not set below keep their built-in values, so they are part of the round trip as well.
    InitDefaults();
    DefaultsType &d = ProgramDefaults;
    d.Header.Country = QStringLiteral("SUI");
    d.Header.ScoredRace = false;
    // A reader that took 0 for "not there" would bring the built-in value back; this and the other
    // zeros below catch that.
    d.Header.NumToReverse = 0;
    d.Header.RaceLevel = QLatin1Char('F');
    d.Officials.TD.Name = QStringLiteral("Brun, Anna (SUI)");
    d.RunData[1].StartTime = 0;
    // Times of day are fractions of a day: 10:30 is 37800 seconds, and 37800 / 86400 = 0.4375.
    d.RunData[2].StartTime = (10 * 3600 + 30 * 60) / 86400.0;
    d.FFactors.FNumber[2] = 0;
    d.FFactors.SeedListUsed[1] = QStringLiteral("NAM1234.TXT");
    d.FFactors.CategoryAdder[2] = 12;
    d.FFactors.ParaListUsed = QStringLiteral("PARA21.TXT");
    d.Options.AutoSort = false;
    d.Options.MinutesPerSave = 0;
    d.Options.MinutesPerBackup = 0;
    d.Options.BackupsToKeep = 999;
    d.Options.AutoPrintLog = true;
    d.Options.ProxyServer = QStringLiteral("proxy.local");
    d.Options.ProxyPort = 3128;
    d.Options.ProxyUserName = QStringLiteral("crew");
    // The characters <, & and > need escaping in XML, while "S3cret" does not and so can be
    // searched for in the raw file.
    d.Options.ProxyPassword = QStringLiteral("S3cret<&>pw");
    d.CurrentRace = QStringLiteral("/races/Cup & Co.Pistora");
    d.RecentRace[1] = QStringLiteral("/races/Cup & Co.Pistora");
    d.RecentRace[2] = QStringLiteral("/races/Second.Pistora");
    d.RecentRace[3] = QStringLiteral("/races/Third.Pistora");
    // The emptied entry has to be recorded in the file, or the built-in class would be back after
    // InitDefaults and the read.
    d.ClassData.ClassItem[1] = ClassItemType();
    d.ClassData.ClassItem[12] = {77, QStringLiteral("Old boys")};
    d.UseUsersSMTPServer = true;
    d.UsersSMTPServer = QStringLiteral("smtp.local");
    d.UsersSMTPPort = 587;
    d.FTPProxyPort = 21;
    TimingDataType &t = d.TimingData;
    t.TimerSerialPort = 3;
    t.TimerIndex = 17;
    t.TimerMapping[1][1] = 1;
    // A negative number with a two-digit second index, next to the plain one above.
    t.TimerMapping[2][16] = -2;
    t.TimerMappingTwo[2][3] = 5;
    t.DualSimultaneousStart = true;
    t.SBSerialPort = 4;
    t.SBIndex = 9;
    t.SBWorldCupFormat = true;
    t.InputDelay[1][2] = 800;
    t.InputDelay[2][8] = 50;
    t.SBBaud = 9600;
    t.SBDisplayTime = 65535;
    t.STStart[3] = 7;
    t.STEnd[3] = 8;
    t.SBAlgeFormat = 1;
    t.LANTimerIP = QStringLiteral("192.168.0.9");
    t.LANTimerPort = 7000;
    t.CustomSBParity = QStringLiteral("N");
    t.CustomSBWorldCupFormat = true;
    t.CustomSBTime = QStringLiteral("<T>");
    // Text that looks like a character reference. It has to come back as these four characters and
    // not as the control character it would stand for in XML.
    t.CustomSBLStart = QStringLiteral("&#2;");
    t.CustomSBLNum = 8;
    t.CustomSBUDPIP = QStringLiteral("10.1.1.1");
    t.CustomSBUDPPort = QStringLiteral("4000");
    t.CustomSBUDPChecked = true;
    d.MastersClassData.ClassItem[1] = {34, QStringLiteral("A")};
    // A name of one space must survive as it is; trimming it on reading would make the comparison
    // fail.
    d.MastersClassData.ClassItem[15] = {0, QStringLiteral(" ")};
    d.MastersClassData.MastersMinAge = 25;
    d.HousekeepingSeason = 2022;
    d.DakPortNum = 2;
    d.CodiFreezeIntervalTime = 6;
    d.CodiTextColor = 3;
    // An empty text is a value of its own and has to replace the built-in one.
    d.RTNM[1] = QString();
    d.RTNM[30] = QStringLiteral("Last board");
    d.ReportLanguage = 1;
    d.USCSAPhone = QStringLiteral("555-0100");
    d.VolaPath = QStringLiteral("/vola");
    d.DSTOD2Text = QStringLiteral("Welcome");

    ImportSettings.Delimiter = 1;
    // The blank in the middle holds a place: if it were dropped, "Name" would move from the third
    // column to the second.
    ImportSettings.ColumnUse = {QStringLiteral("Bib"), QString(), QStringLiteral("Name")};
    ImportSettings.UTF8 = true;
    ExportSettings.QuotedTextFields = true;
    ExportSettings.TimeFormat = 2;
    ExportSettings.ExportColumn = {QStringLiteral("Bib"), QStringLiteral("Run 1")};
    ScoreboardSettings.UDPBoard[1] = {QStringLiteral("10.0.0.5"), QStringLiteral("3000"), true};
    // Address and port are kept although the board is switched off, so the flag alone does not
    // decide what is stored.
    ScoreboardSettings.UDPBoard[2] = {QStringLiteral("10.0.0.6"), QStringLiteral("3001"), false};
    ScoreboardSettings.DSReplacementGraphic = QStringLiteral("logo.png");
    ScoreboardSettings.MicrotabNumericOnly = true;
    ScoreboardSettings.MicrotabScrollSpeed = QStringLiteral("Fast");
    ScoreboardSettings.MicrotabBoardsWide = QStringLiteral("2");
    ReportSettings.ReportCRS[2] = QStringLiteral("Landscape");
    ReportSettings.CondensedYOB = true;
    OnlineSettings.ZVConnectionMethod = 2;
    OnlineSettings.CaptureDiagnostics = true;
    TimingWindowSettings.TimerPrinting = false;
    TimingWindowSettings.SRTNumDevices = QStringLiteral("3");
    // Reading keeps this port only if the windows offer it, so a test that reads these settings
    // back has to put 5 in the offered list.
    TimingWindowSettings.LogSerialPort = 5;
    TimingWindowSettings.SkeynaPort = 7600;
    TimingWindowSettings.DualLeftColor = QStringLiteral("Red");
    TimingWindowSettings.DualRightColor = QStringLiteral("Blue");
}

} // namespace

TEST_F(DefaultsFileTest, RoundTripKeepsEverySettingAndGivesTheSameFile)
{
    RecordingSettingsWindows windows;
    // Matches the log port of MakeUserSettings. Without it the read would set the port to 0 and
    // show a message, and two of the checks below would fail.
    windows.offered = {5};
    MakeUserSettings();
    SetGraphicsToDefault(ProgramDefaults.ReportGraphics); // what reading sets before it reads
    // Copies are needed because ReadOverBuiltIns wipes the globals before it reads.
    const DefaultsType defaults = ProgramDefaults;
    const ImportType import = ImportSettings;
    const ExportType exportSettings = ExportSettings;
    const ScoreboardSettingsType scoreboards = ScoreboardSettings;
    const ReportSettingsType reports = ReportSettings;
    const OnlineSettingsType online = OnlineSettings;
    const TimingWindowSettingsType timingWindows = TimingWindowSettings;

    ASSERT_TRUE(SaveDefaultsFile());
    const QByteArray first = test::ReadBytes(DefaultsFileName());
    // The part searched for holds no character that XML escapes, so it would be found whether the
    // password had been written escaped or not.
    EXPECT_FALSE(first.contains("S3cret")) << "the proxy password is never written plain";
    // The protected form has an element name of its own, which lets the reader tell it from a
    // plain password in an older file.
    EXPECT_TRUE(first.contains("<ProxyPasswordX>PSX1:"));
    EXPECT_FALSE(first.contains("<ProxyPassword>"));

    const DefaultsReadResult read = ReadOverBuiltIns();
    EXPECT_TRUE(read.Read);
    EXPECT_EQ(read.FailedElements, 0);
    // The whole is compared first; the sections follow one by one so that a failure shows where
    // the difference lies.
    EXPECT_TRUE(ProgramDefaults == defaults);
    EXPECT_EQ(ProgramDefaults.Options, defaults.Options);
    EXPECT_EQ(ProgramDefaults.Header, defaults.Header);
    EXPECT_EQ(ProgramDefaults.RunData, defaults.RunData);
    EXPECT_EQ(ProgramDefaults.ClassData, defaults.ClassData);
    EXPECT_EQ(ProgramDefaults.TimingData, defaults.TimingData);
    EXPECT_EQ(ProgramDefaults.RecentRace, defaults.RecentRace);
    EXPECT_EQ(ProgramDefaults.Officials, defaults.Officials);
    EXPECT_EQ(ProgramDefaults.FFactors, defaults.FFactors);
    EXPECT_EQ(ProgramDefaults.MastersClassData, defaults.MastersClassData);
    EXPECT_EQ(ProgramDefaults.RTNM, defaults.RTNM);
    EXPECT_EQ(ProgramDefaults.ReportGraphics, defaults.ReportGraphics);
    EXPECT_EQ(ImportSettings, import);
    EXPECT_EQ(ExportSettings, exportSettings);
    EXPECT_EQ(ScoreboardSettings, scoreboards);
    EXPECT_EQ(ReportSettings, reports);
    EXPECT_EQ(OnlineSettings, online);
    EXPECT_EQ(TimingWindowSettings, timingWindows);
    // No message may appear for a sound file. If one does, its text is printed with the failure.
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(QLatin1Char('|')).toStdString();
    // Comparing the whole list also proves that each call is made once and in this order.
    EXPECT_EQ(windows.calls, QStringList({QStringLiteral("SetReportLanguage 1"), QStringLiteral("OpenLogSerialPort 5"),
                                          QStringLiteral("Port : 7600")}));
    // Reading does more than fill ProgramDefaults: it also passes the proxy settings on, with the
    // password already unprotected.
    EXPECT_EQ(AppliedProxySettings().Clients.Password, QStringLiteral("S3cret<&>pw"));

    // A second save from the values just read must give the same bytes, which also catches
    // differences in layout that comparing the structures cannot show.
    ASSERT_TRUE(SaveDefaultsFile());
    const QByteArray second = test::ReadBytes(DefaultsFileName());
    // The protected password differs with every save (fresh nonce); everything else is identical.
    const auto withoutPassword = [](QByteArray bytes) {
        const qsizetype from = bytes.indexOf("<ProxyPasswordX>");
        const qsizetype to = bytes.indexOf("</ProxyPasswordX>");
        return from < 0 || to < 0 ? bytes : bytes.remove(from, to - from);
    };
    EXPECT_EQ(withoutPassword(second), withoutPassword(first));
    // The trace covers both saves and the read between them, so an error that was recorded but not
    // reported would show here.
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(DefaultsFileTest, OlderFileReadsOverTheBuiltInValues)
{
    InstallFixture(QStringLiteral("older-defaults.Pistora"));
    const DefaultsReadResult read = ReadOverBuiltIns();
    ASSERT_TRUE(read.Read);
    const DefaultsType &d = ProgramDefaults;

    // What the file holds replaces the built-in value; what it leaves out keeps it.
    EXPECT_EQ(d.Header.Country, QStringLiteral("CAN"));
    EXPECT_EQ(d.Header.GoverningBody, QStringLiteral("U.S. SKI & SNOWBOARD"));
    EXPECT_EQ(d.Header.RaceType, 3);
    EXPECT_TRUE(d.Header.ScoredRace);
    // 10:00 as a fraction of a day; the second run's 5.0 / 24.0 is 05:00.
    EXPECT_DOUBLE_EQ(d.RunData[1].StartTime, 10.0 / 24.0);
    EXPECT_DOUBLE_EQ(d.RunData[2].StartTime, 5.0 / 24.0);
    EXPECT_EQ(d.FFactors.FNumber[2], 740);
    EXPECT_EQ(d.FFactors.FNumber[1], 1250);
    // Reading an FFactors section puts the season back to 0, so the value stands only because its
    // key comes after that section.
    EXPECT_EQ(d.HousekeepingSeason, 2022) << "a later FactorsUpdated2223x sets it again";

    EXPECT_FALSE(d.Options.AutoSort);
    EXPECT_EQ(d.Options.MinutesPerSave, 5);
    EXPECT_EQ(d.Options.MinutesPerBackup, 15);
    EXPECT_EQ(d.Options.BackupsToKeep, 999);
    EXPECT_EQ(d.Options.ProxyServer, QStringLiteral("proxy.example.org"));
    EXPECT_EQ(d.Options.ProxyPort, 8080);
    EXPECT_EQ(d.Options.ProxyUserName, QStringLiteral("timer"));
    // A plain password is taken as it stands; the save at the end of this test turns it into the
    // protected form.
    EXPECT_EQ(d.Options.ProxyPassword, QStringLiteral("plain&simple"));
    EXPECT_EQ(AppliedProxySettings().Clients.Server, QStringLiteral("proxy.example.org"));

    EXPECT_EQ(d.CurrentRace, QStringLiteral("/races/Old Race.XML")) << "capital .XML keeps its path";
    EXPECT_EQ(d.ClassData.ClassItem[1], (ClassItemType{6, QStringLiteral("U7")}));
    EXPECT_EQ(d.ClassData.ClassItem[2], (ClassItemType{9, QStringLiteral("U10")}));
    EXPECT_EQ(d.MastersClassData.ClassItem[1], (ClassItemType{30, QStringLiteral("M1")}));
    // The value is refused, not cut down to 99, so the built-in 0 stays.
    EXPECT_EQ(d.MastersClassData.MastersMinAge, 0) << "100 is no minimum age";

    const TimingDataType &t = d.TimingData;
    EXPECT_EQ(t.TimerSerialPort, 3);
    EXPECT_EQ(t.TimerIndex, 2);
    EXPECT_EQ(t.TimerMapping[1][1], 1);
    EXPECT_EQ(t.TimerMapping[2][16], 4);
    EXPECT_EQ(t.TimerMapping[1][16], 0);
    EXPECT_EQ(t.SBSerialPort, 4);
    EXPECT_EQ(t.InputDelay[1][2], 900);
    EXPECT_EQ(t.InputDelay[1][8], 0);
    EXPECT_EQ(t.SBDisplayTime, 12) << "older NumIntervals";
    EXPECT_EQ(t.STStart[2], 5);
    EXPECT_TRUE(t.CustomSBWorldCupFormat);
    EXPECT_EQ(t.CustomSBUDPIP, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(t.CustomSBUDPPort, QStringLiteral("5001"));
    EXPECT_TRUE(t.CustomSBUDPChecked);
    EXPECT_FALSE(TimingWindowSettings.TimerPrinting) << "TimerPrintingOff switches it off whatever its value";

    EXPECT_EQ(ImportSettings.Delimiter, 2);
    // The blank column keeps its place here as well.
    EXPECT_EQ(ImportSettings.ColumnUse, QStringList({QStringLiteral("Bib"), QString(), QStringLiteral("Name")}));
    EXPECT_FALSE(ImportSettings.UTF8);
    EXPECT_TRUE(ExportSettings.QuotedTextFields);
    EXPECT_FALSE(ExportSettings.IncludeHeaderLine);
    EXPECT_TRUE(ExportSettings.ExportUTF8);
    EXPECT_EQ(ExportSettings.ExportColumn, QStringList({QStringLiteral("Bib")}));

    EXPECT_EQ(d.RTNM[1], QStringLiteral("Race 1"));
    EXPECT_EQ(d.RTNM[2], QStringLiteral("Race 2"));
    EXPECT_EQ(d.RTNM[3], QStringLiteral("Custom Text"));
    EXPECT_EQ(d.RTNM[4], QStringLiteral("Finish Line"));
    EXPECT_EQ(TimingWindowSettings.SkeynaPort, 7600);
    EXPECT_TRUE(ReportSettings.CondensedTeam) << "any value switches the box on";
    EXPECT_FALSE(ReportSettings.CondensedClass);
    EXPECT_EQ(d.ReportGraphics[2].ImageName, QStringLiteral("club.png"));
    EXPECT_EQ(d.ReportGraphics[2].Size, 40);
    EXPECT_EQ(d.ReportGraphics[1].ImageName, QStringLiteral("default"));
    EXPECT_EQ(d.ReportGraphics[8].ImageName, QStringLiteral("default"));

    EXPECT_EQ(ScoreboardSettings.UDPBoard[1], (UDPBoardType{QStringLiteral("10.0.0.5"), QStringLiteral("3000"), true}));
    EXPECT_EQ(ScoreboardSettings.UDPBoard[2], (UDPBoardType{QStringLiteral("10.0.0.6"), QStringLiteral("3001"), false}));
    EXPECT_EQ(ReportSettings.ReportCRS[2], QStringLiteral("Landscape"));
    EXPECT_EQ(TimingWindowSettings.DualLeftColor, QStringLiteral("Red"));
    EXPECT_EQ(TimingWindowSettings.DualRightColor, QStringLiteral("Blue"));
    EXPECT_EQ(d.RecentRace[1], QStringLiteral("/races/A.Pistora"));
    EXPECT_EQ(d.RecentRace[2], QStringLiteral("/races/B.Pistora"));
    EXPECT_EQ(d.RecentRace[3], QStringLiteral("/races/C.Pistora"));
    EXPECT_EQ(d.RecentRace[4], QString());
    EXPECT_EQ(ScoreboardSettings.DSReplacementGraphic, QStringLiteral("logo.png"));

    // Saved again, the password goes out protected and the older forms are gone.
    ASSERT_TRUE(SaveDefaultsFile());
    const QByteArray saved = test::ReadBytes(DefaultsFileName());
    EXPECT_FALSE(saved.contains("plain&amp;simple"));
    EXPECT_FALSE(saved.contains("<Proxy>"));
    EXPECT_TRUE(saved.contains("<ProxyServer>proxy.example.org</ProxyServer>"));
    // That the plain text is missing from the saved file would also be true of a lost password;
    // reading it back proves it was kept.
    ReadOverBuiltIns();
    EXPECT_EQ(ProgramDefaults.Options.ProxyPassword, QStringLiteral("plain&simple"));
}

// A password that cannot be unprotected costs only itself: the read still succeeds and the other
// settings arrive.
TEST_F(DefaultsFileTest, ScrambledOlderPasswordIsDroppedAndTheRestRead)
{
    InstallFixture(QStringLiteral("scrambled-password.Pistora"));
    ASSERT_TRUE(ReadOverBuiltIns().Read);
    EXPECT_EQ(ProgramDefaults.Options.ProxyPassword, QString());
    EXPECT_EQ(ProgramDefaults.Options.ProxyServer, QStringLiteral("proxy.example.org"));
    EXPECT_EQ(ProgramDefaults.Options.MinutesPerSave, 10);

    // A protected value of another key (another user, a lost key) also reads as empty.
    ProgramDefaults.Options.ProxyPassword = QStringLiteral("mine");
    ASSERT_TRUE(SaveDefaultsFile());
    // Only the path of the key changes, not the file, so the value just saved now meets a key that
    // did not write it. The result has to be empty, not garbled text.
    SetSecretKeyFile(dir.filePath(QStringLiteral("other/secret.key")));
    ASSERT_TRUE(ReadOverBuiltIns().Read);
    EXPECT_EQ(ProgramDefaults.Options.ProxyPassword, QString());
}

TEST_F(DefaultsFileTest, UnreadableFileIsKeptAsideNeverDeleted)
{
    struct Case {
        const char *name;
        // Not used for the folder case, which has no content to compare.
        QByteArray bytes;
        bool isFolder;
    };
    const Case cases[] = {
        {"empty file", QByteArray(), false},
        {"no defaults root", test::ReadFixture(QStringLiteral("core/fixtures/defaults/not-defaults.Pistora")), false},
        {"truncated before the root", QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"), false},
        {"a folder of that name", QByteArray(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The clock stands still, so a file kept by an earlier case would already hold the
        // expected name and push this one to another. Emptying the folder makes the name
        // predictable.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        prompts.texts.clear();
        if (c.isFolder)
            ASSERT_TRUE(QDir().mkpath(DefaultsFileName()));
        else
            ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), c.bytes));

        const DefaultsReadResult read = ReadOverBuiltIns();
        EXPECT_FALSE(read.Read);
        // An assertion that stops the test, since the checks below use this path.
        ASSERT_FALSE(read.KeptAs.isEmpty());
        EXPECT_EQ(QFileInfo(read.KeptAs).absolutePath(), QFileInfo(DefaultsFileName()).absolutePath());
        // The time is taken from the clock set in SetUp: 09:30:05 becomes 093005, without colons.
        EXPECT_EQ(read.KeptAs, dir.filePath(QStringLiteral("Pistora Defaults (unreadable 2023-01-14 093005).Pistora")));
        if (!c.isFolder) {
            EXPECT_EQ(test::ReadBytes(read.KeptAs), c.bytes);
        }
        // The file is moved, not copied, which leaves its name free for the next save.
        EXPECT_FALSE(QFileInfo::exists(DefaultsFileName()));
        ASSERT_EQ(prompts.texts.size(), 1);
        // The full text is compared, with \r as the line break, because it tells the user where
        // the old file went.
        EXPECT_EQ(prompts.texts[0], QStringLiteral("Unable to Read Defaults File\r\rThe file was kept as\r") + read.KeptAs +
                                        QStringLiteral("\rA new defaults file will be created."));
        // The built-in values stay in force and the next save writes a fresh file.
        EXPECT_EQ(ProgramDefaults.Options.MinutesPerSave, 5);
        // For the folder case this works only because the folder was moved out of the way; with it
        // still there a save fails, as FailedSaveSaysSoAndLeavesTheOldFile shows.
        EXPECT_TRUE(SaveDefaultsFile());
        EXPECT_TRUE(ReadOverBuiltIns().Read);
    }
}

TEST_F(DefaultsFileTest, SecondUnreadableFileDoesNotReplaceTheFirstKeptOne)
{
    // Not a defaults document, so the read keeps it aside and returns its new path.
    ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), "first"));
    const QString firstKept = ReadOverBuiltIns().KeptAs;
    ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), "second"));
    const QString secondKept = ReadOverBuiltIns().KeptAs;
    // Both reads happen at the same second of the set clock, so the time stamp alone would give
    // one name twice; a name already taken must lead to another.
    EXPECT_NE(firstKept, secondKept);
    // Checks the content too, as two different names would not prove that the first file was left
    // alone.
    EXPECT_EQ(test::ReadBytes(firstKept), QByteArray("first"));
    EXPECT_EQ(test::ReadBytes(secondKept), QByteArray("second"));
}

TEST_F(DefaultsFileTest, FailedSaveSaysSoAndLeavesTheOldFile)
{
    // The defaults file's place is taken by a folder: nothing can be written there.
    ASSERT_TRUE(QDir().mkpath(DefaultsFileName()));
    // The built-in values are set directly: ReadDefaultsFile would move the folder aside and the
    // save would then succeed.
    InitDefaults();
    EXPECT_FALSE(SaveDefaultsFile());
    // Exactly one message, so the failure is neither silent nor reported twice.
    EXPECT_EQ(prompts.texts, QStringList({QStringLiteral("Unable to Save Defaults File")}));
    EXPECT_TRUE(QFileInfo(DefaultsFileName()).isDir());
}

TEST_F(DefaultsFileTest, OlderXmlRaceNameIsRenamedOnlyWhenItIsThatRaceFile)
{
    struct Case {
        const char *name;
        const char *stored;      // CurrentRace in the file, relative to the data folder
        bool oldExists;          // the stored file exists
        bool oldIsFolder;
        bool newExists;          // a ".Pistora" of the same name exists already
        const char *expected;    // CurrentRace after reading
        // Whether the file on disk moves, which is separate from the stored name: in the "file
        // gone" case the name changes but there is nothing to move.
        bool renamed;
    };
    // The file is renamed only if the ending is lower-case .xml, the old name is a plain file and
    // the new name is free. With no file at the old name just the text changes, and a bare ".xml"
    // has no name in front of the ending and stays.
    const Case cases[] = {
        {"lower-case .xml file", "Race.xml", true, false, false, "Race.Pistora", true},
        {"capital .XML", "Race.XML", true, false, false, "Race.XML", false},
        {"both names exist", "Race.xml", true, false, true, "Race.xml", false},
        {"a folder of that name", "Race.xml", true, true, false, "Race.xml", false},
        {"file gone", "Race.xml", false, false, false, "Race.Pistora", false},
        {"just .xml", ".xml", false, false, false, ".xml", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, because the cases use the same file names.
        QTemporaryDir races;
        const QString stored = races.filePath(QString::fromLatin1(c.stored));
        const QString pistora = races.filePath(QStringLiteral("Race.Pistora"));
        if (c.oldExists) {
            if (c.oldIsFolder)
                ASSERT_TRUE(QDir().mkpath(stored));
            else
                ASSERT_TRUE(test::WriteBytes(stored, "race"));
        }
        if (c.newExists) {
            ASSERT_TRUE(test::WriteBytes(pistora, "other race"));
        }
        // The bare ".xml" has to reach the reader as just that; joined to the folder it would be a
        // different path. The expected value below is built the same way.
        const QString storedText = QString::fromLatin1(c.stored) == QLatin1String(".xml") ? QStringLiteral(".xml") : stored;
        // The document is made in memory. The path is escaped because the name of a temporary
        // folder is not under the test's control.
        XmlReader in = XmlReader::FromLines({QStringLiteral("<QVL_USSA_FIS_Defaults>"),
                                             QStringLiteral("<CurrentRace>") + EscapeXml(storedText) +
                                                 QStringLiteral("</CurrentRace>"),
                                             QStringLiteral("</QVL_USSA_FIS_Defaults>")});
        InitDefaults();
        // The text comes from memory, but this call still looks at the disk and renames the race
        // file there.
        ASSERT_TRUE(ReadDefaultsDocument(in));
        const QString expected = QString::fromLatin1(c.expected) == QLatin1String(".xml")
                                     ? QStringLiteral(".xml")
                                     : races.filePath(QString::fromLatin1(c.expected));
        EXPECT_EQ(ProgramDefaults.CurrentRace, expected);
        if (c.renamed) {
            EXPECT_FALSE(QFileInfo::exists(stored));
            // The old content under the new name shows that the file was moved and not made anew.
            EXPECT_EQ(test::ReadBytes(pistora), QByteArray("race"));
        } else if (c.oldExists) {
            EXPECT_TRUE(QFileInfo::exists(stored));
        }
        if (c.newExists) {
            // The content differs from the stored race's "race", so an overwritten file would be
            // noticed.
            EXPECT_EQ(test::ReadBytes(pistora), QByteArray("other race"));
        }
    }
}

TEST_F(DefaultsFileTest, LogSerialPortNotOfferedIsSetToNone)
{
    struct Case {
        const char *name;
        const char *value;
        QList<int> offered;
        qint32 expected;
        QStringList calls;
        QStringList messages;
    };
    // 0 stands for none: it is accepted without a message and without opening anything. Any other
    // port has to be offered, or it becomes 0 and the user is told which one was missing.
    const Case cases[] = {
        {"offered port is opened", "3", {3}, 3, {QStringLiteral("OpenLogSerialPort 3")}, {}},
        {"missing port becomes none", "5", {3}, 0, {},
         {QStringLiteral("Serial Port 5\r\rPort for Serial Log Output not found. It will be set to 'none'.")}},
        {"none stays none", "0", {}, 0, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so its list of calls starts empty.
        RecordingSettingsWindows windows;
        windows.offered = c.offered;
        prompts.texts.clear();
        // 9 occurs in no case, so an expected 0 must have been set by the read and cannot be left
        // over from before.
        TimingWindowSettings.LogSerialPort = 9;
        XmlReader in = XmlReader::FromLines({QStringLiteral("<QVL_USSA_FIS_Defaults>"),
                                             QStringLiteral("<SerialPortForLog>%1</SerialPortForLog>").arg(QLatin1String(c.value))});
        ASSERT_TRUE(ReadDefaultsDocument(in));
        EXPECT_EQ(TimingWindowSettings.LogSerialPort, c.expected);
        EXPECT_EQ(windows.calls, c.calls);
        EXPECT_EQ(prompts.texts, c.messages);
    }
}

TEST_F(DefaultsFileTest, ValuesOutOfRangeAreLeftOutAndReadingGoesOn)
{
    struct Case {
        const char *name;
        QStringList lines;
        std::function<bool()> check;
    };
    // In each case a good value follows the bad one, which proves that reading goes on. The
    // refused value leaves the field as it was: 0 for the timing numbers, DefaultSkeynaPort for
    // the companion port.
    const Case cases[] = {
        {"int8 port too wide",
         {QStringLiteral("<TimingData>"), QStringLiteral("<TimerSerialPort>200</TimerSerialPort>"),
          QStringLiteral("<TimerIndex>2</TimerIndex>"), QStringLiteral("</TimingData>"),
          QStringLiteral("<VolaPath>/v</VolaPath>")},
         [] {
             // 200 is above 127, the highest value of a signed 8-bit number. The timer index in
             // the same section and the path after it are still read.
             return ProgramDefaults.TimingData.TimerSerialPort == 0 && ProgramDefaults.TimingData.TimerIndex == 2 &&
                    ProgramDefaults.VolaPath == u"/v";
         }},
        {"negative scoreboard port",
         {QStringLiteral("<TimingData>"), QStringLiteral("<SBSerialPort>-1</SBSerialPort>"),
          QStringLiteral("<SBBaud>70000</SBBaud>"), QStringLiteral("<SBIndex>3</SBIndex>"), QStringLiteral("</TimingData>")},
         [] {
             // Two values are refused here: -1 is below zero and 70000 is above 65535, the highest
             // unsigned 16-bit number.
             return ProgramDefaults.TimingData.SBSerialPort == 0 && ProgramDefaults.TimingData.SBBaud == 0 &&
                    ProgramDefaults.TimingData.SBIndex == 3;
         }},
        {"companion port too wide",
         {QStringLiteral("<SkeynaPort>70000</SkeynaPort>"), QStringLiteral("<ZVConnectionMethod>1</ZVConnectionMethod>")},
         [] { return TimingWindowSettings.SkeynaPort == DefaultSkeynaPort && OnlineSettings.ZVConnectionMethod == 1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ResetSettings();
        InitDefaults();
        // Cleared for each case, so that the range error looked for below belongs to this one.
        ClearErrorTrace();
        // The closing root tag is left out, yet ReadDefaultsDocument still returns true; neither
        // that nor a refused value makes the read fail as a whole.
        XmlReader in = XmlReader::FromLines(QStringList{QStringLiteral("<QVL_USSA_FIS_Defaults>")} + c.lines);
        ASSERT_TRUE(ReadDefaultsDocument(in));
        EXPECT_TRUE(c.check());
        // At least one and not exactly one, as the scoreboard case has two bad values.
        EXPECT_GE(in.Failures(), 1);
        EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("ERangeError")));
    }
}

TEST_F(DefaultsFileTest, MastersMinimumAgeTakenOnlyFrom1To99)
{
    const struct {
        const char *value;
        qint32 expected;
    } cases[] = {{"0", 7}, {"100", 7}, {"1", 1}, {"99", 99}, {"-5", 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        ClassDataType table;
        // 7 is a valid age that no case uses, so a refused value shows as 7 and cannot be mistaken
        // for a reset to 0.
        table.MastersMinAge = 7;
        // The lines begin inside the section: the caller names it in the second argument, and the
        // text needs only its closing tag.
        XmlReader in = XmlReader::FromLines({QStringLiteral("<MastersMinAge>%1</MastersMinAge>").arg(QLatin1String(c.value)),
                                             QStringLiteral("</MastersClassData>")});
        ReadClassDataXml(in, QStringLiteral("MastersClassData"), table);
        EXPECT_EQ(table.MastersMinAge, c.expected);
    }
}

TEST_F(DefaultsFileTest, SettingsOfOtherWindowsWrittenAsTheFileExpects)
{
    InitDefaults();
    ReportSettings.CondensedClub = true;
    // The empty port gets no line of its own, so the address and the flag are expected one right
    // after the other.
    ScoreboardSettings.UDPBoard[2] = {QStringLiteral("10.0.0.6"), QString(), true};
    // Entries 1 and 3 are filled and 2 is blank. The expected text has 3 before 1 with nothing in
    // between: the list is written from the highest number down and blanks are skipped.
    ProgramDefaults.RecentRace[1] = QStringLiteral("/r/A & B.Pistora");
    ProgramDefaults.RecentRace[3] = QStringLiteral("/r/C.Pistora");
    // Both indices run together in the element name: [2][16] becomes TimerMappingTwo216.
    ProgramDefaults.TimingData.TimerMappingTwo[2][16] = 3;
    XmlWriter out;
    WriteDefaultsDocument(out);
    const QString text = out.Text();
    // The pieces include their indentation and line ends, so they also check how deep each element
    // sits: six spaces inside a section, four for most single settings and two for the last group.
    const QStringList expectedInOrder = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVL_USSA_FIS_Defaults>\r\n"),
        QStringLiteral("    <DefaultsForm>2</DefaultsForm>\r\n    <Header>\r\n"),
        QStringLiteral("      <TimerMappingTwo216>3</TimerMappingTwo216>\r\n"),
        QStringLiteral("      <CustomSBWorldCupFormat>F</CustomSBWorldCupFormat>\r\n"),
        QStringLiteral("    <SerialPortForLog>0</SerialPortForLog>\r\n"),
        QStringLiteral("    <SkeynaPort>7511</SkeynaPort>\r\n"),
        QStringLiteral("    <DSTOD1Text></DSTOD1Text>\r\n"),
        QStringLiteral("    <ZVConnectionMethod>0</ZVConnectionMethod>\r\n"),
        QStringLiteral("    <CondensedClub>Y</CondensedClub>\r\n"),
        QStringLiteral("  <UDPID2>10.0.0.6</UDPID2>\r\n  <UDP2>Y</UDP2>\r\n"),
        QStringLiteral("  <DualLeftColor></DualLeftColor>\r\n"),
        QStringLiteral("  <RecentRace>/r/C.Pistora</RecentRace>\r\n  <RecentRace>/r/A &amp; B.Pistora</RecentRace>\r\n"),
        QStringLiteral("  <DSReplacementGraphic></DSReplacementGraphic>\r\n</QVL_USSA_FIS_Defaults>\r\n"),
    };
    qsizetype from = 0;
    for (const QString &piece : expectedInOrder) {
        // Searching starts after the previous piece, which is what checks the order. A missing
        // piece is reported but does not move the start, so the later ones are still tested.
        const qsizetype at = text.indexOf(piece, from);
        EXPECT_GE(at, 0) << piece.toStdString();
        if (at >= 0)
            from = at + piece.size();
    }
    // A condensed box that is off has to be left out altogether: the reader takes any value as on,
    // so even an N would switch it on.
    EXPECT_FALSE(text.contains(QStringLiteral("CondensedClass")));
    // The brackets are needed, since a bare UDPID would also match the UDPID2 that is in the text.
    EXPECT_FALSE(text.contains(QStringLiteral("<UDPID>")));
    EXPECT_FALSE(text.contains(QStringLiteral("UDPPort2")));
    EXPECT_FALSE(text.contains(QStringLiteral("CaptureDiagnostics")));
}

// The new-season housekeeping is kept under its season's own key: done in December 2026, it is
// the key of 2026 / 27 that the file holds; a file of 2022 / 23 reads as done for that season
// only, so the window comes back in a later one.
TEST_F(DefaultsFileTest, HousekeepingIsKeptUnderTheKeyOfItsSeason)
{
    clock.setNow(QDateTime(QDate(2026, 12, 26), QTime(9, 0)));
    InitDefaults();
    // The season is named by its first year. The key joins the last two digits of that year and
    // the next: 2026 gives 26 and 27, so FactorsUpdated2627x.
    ProgramDefaults.HousekeepingSeason = 2026;
    ASSERT_TRUE(SaveDefaultsFile());
    const QByteArray saved = test::ReadBytes(DefaultsFileName());
    EXPECT_TRUE(saved.contains("\r\n    <FactorsUpdated2627x>Y</FactorsUpdated2627x>\r\n"));
    EXPECT_FALSE(saved.contains("FactorsUpdated2223x"));
    // A key the reader did not know would leave the season at 0; this also shows that the key is
    // written after the factors, which would otherwise undo it.
    EXPECT_EQ(ReadOverBuiltIns().FailedElements, 0);
    EXPECT_EQ(ProgramDefaults.HousekeepingSeason, 2026);

    // The highest season wins, not the last one read: 2627 followed by 2223 stays 2026. Only Y
    // counts, and a factors section after the key puts the season back to 0 even if it is empty.
    const struct {
        const char *name;
        QStringList lines;
        int season;
    } rows[] = {
        {"the 2022 / 23 key", {"<FactorsUpdated2223x>Y</FactorsUpdated2223x>"}, 2022},
        {"two seasons: the later counts", {"<FactorsUpdated2627x>Y</FactorsUpdated2627x>", "<FactorsUpdated2223x>Y</FactorsUpdated2223x>"}, 2026},
        {"not done", {"<FactorsUpdated2627x>N</FactorsUpdated2627x>"}, 0},
        {"factors read after it undo it", {"<FactorsUpdated2627x>Y</FactorsUpdated2627x>", "<FFactors>", "</FFactors>"}, 0},
        {"no key", {"<VolaPath>/v</VolaPath>"}, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ResetSettings();
        InitDefaults();
        XmlReader in = XmlReader::FromLines(QStringList{QStringLiteral("<QVL_USSA_FIS_Defaults>")} + row.lines +
                                            QStringList{QStringLiteral("</QVL_USSA_FIS_Defaults>")});
        ASSERT_TRUE(ReadDefaultsDocument(in));
        // None of these forms is an error, not even a key of an earlier season or one that says N.
        EXPECT_EQ(in.Failures(), 0);
        EXPECT_EQ(ProgramDefaults.HousekeepingSeason, row.season);
    }
}

// A defaults file cut short is read as far as it goes: the user is told, the file as found is kept
// in the backups folder, and the settings are saved over it only when the user chooses so.
TEST_F(DefaultsFileTest, ADefaultsFileCutShortIsReadInPartAndKeptAsFound)
{
    RecordingSettingsWindows windows;
    // The port of MakeUserSettings has to be offered, or reading the whole file at the end would
    // show a message where none is expected.
    windows.offered = {5};
    MakeUserSettings();
    ASSERT_TRUE(SaveDefaultsFile());
    // Kept in memory because each case writes over the file and the last one saves over it.
    const QByteArray whole = test::ReadBytes(DefaultsFileName());
    struct Row {
        const char *name;
        // The number of bytes that stay, counted from the start.
        qsizetype cut;
        bool saveOver;
    };
    // The cuts are found from the tags, so they follow the content. The last one drops the final
    // four bytes, "s>" and the line end: each setting is still there, yet the file counts as cut
    // short.
    const Row rows[] = {
        {"inside the timing set-up", whole.indexOf("<TimingData>") + 40, false},
        {"between two sections", whole.indexOf("    <Options>"), false},
        {"inside the closing root tag", whole.size() - 4, true},
    };
    // The folder is not emptied between the cases, so the copies add up and are numbered 1, 2 and
    // 3.
    int copies = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray cut = whole.left(row.cut);
        ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), cut));
        prompts.texts.clear();
        // Queued before the read, because the question is asked while ReadDefaultsFile runs.
        prompts.answer(row.saveOver ? PromptButton::Yes : PromptButton::No);

        const DefaultsReadResult read = ReadOverBuiltIns();
        // Unlike an unreadable file, this one counts as read and stays where it is; KeptAs names a
        // copy in the backups folder.
        EXPECT_TRUE(read.Read);
        EXPECT_TRUE(read.CutShort);
        EXPECT_EQ(ProgramDefaults.Header.Country, QStringLiteral("SUI")) << "what comes before the cut is read";
        const QString kept = dir.filePath(QStringLiteral("Backups/Pistora Defaults as found %1.Pistora").arg(++copies));
        EXPECT_EQ(read.KeptAs, kept);
        // The copy holds the cut bytes exactly as found, whatever the user answers.
        EXPECT_EQ(test::ReadBytes(kept), cut);
        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_TRUE(prompts.texts[0].startsWith(DefaultsFileName() + "\r\rNot all of the defaults file could be read"));
        EXPECT_TRUE(prompts.texts[0].contains("Save the settings over this file from now on?"));
        EXPECT_EQ(read.KeptAsFound, !row.saveOver);
        // After No, saving is refused and returns false. The last case saves although the two
        // before it were refused, so an answer holds for the file just read and not for later
        // ones.
        EXPECT_EQ(SaveDefaultsFile(), row.saveOver);
        // Equal bytes mean the file was not touched, which must be the case exactly when the user
        // said No.
        EXPECT_EQ(test::ReadBytes(DefaultsFileName()) == cut, !row.saveOver);
    }
    // A whole file is read whole.
    ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), whole));
    // Drops the question of the last case, so the check below sees only what this read asks.
    prompts.texts.clear();
    const DefaultsReadResult read = ReadOverBuiltIns();
    EXPECT_FALSE(read.CutShort);
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_TRUE(SaveDefaultsFile());
}

// The defaults file's own leftovers go to the backups folder at its next save, like a race file's.
TEST_F(DefaultsFileTest, TheNextSaveMovesTheCopyThatAKilledSaveLeftToTheBackups)
{
    InitDefaults();
    ASSERT_TRUE(SaveDefaultsFile());
    const QByteArray earlier = test::ReadBytes(DefaultsFileName());
    // Both names have the same shape, six letters after a dot, so that shape cannot tell them
    // apart. This one holds the bytes of a real defaults file, the other only a note.
    const QString leftover = DefaultsFileName() + QStringLiteral(".QwErTy");
    const QString notOurs = DefaultsFileName() + QStringLiteral(".Mynote");
    ASSERT_TRUE(test::WriteBytes(leftover, earlier));
    ASSERT_TRUE(test::WriteBytes(notOurs, "a note"));
    ASSERT_TRUE(SaveDefaultsFile());
    EXPECT_FALSE(QFileInfo::exists(leftover));
    // It arrives under its own name with its content unchanged: the leftover is moved, not
    // deleted.
    EXPECT_EQ(test::ReadBytes(QDir(BackupsFolder()).filePath(QFileInfo(leftover).fileName())), earlier);
    EXPECT_TRUE(QFileInfo::exists(notOurs));
}
