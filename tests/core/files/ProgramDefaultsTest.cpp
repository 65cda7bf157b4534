/*
 * Checks the program's defaults and the points list choices built from the data folder. Defaults
 * start from built-in values, are read from the defaults file at start, and are written back when
 * the file is missing, unreadable or without masters classes. The points list tests set sport
 * flags in the current half's header, which select a folder, and then check how the file names
 * found there are spread over the choice boxes. The tests share program globals, so the fixture
 * resets them before and after and points the data folder at a temporary one.
 */
#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/base/Secrets.h"
#include "core/ports/SettingsWindows.h"

#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace pistora;

namespace {

// Gives each test its own data folder and key file, so that neither the user's defaults file nor
// another test's files can influence the result.
class ProgramDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes before the folder is set; the other way round it could undo the
        // assignments that follow.
        test::ResetProgramGlobals();
        DataFolder = dir.path();
        SetSecretKeyFile(dir.filePath(QStringLiteral("keys/secret.key")));
    }
    void TearDown() override
    {
        // Resets again after the test and drops the paths into the temporary folder, which is
        // deleted together with the fixture object.
        test::ResetProgramGlobals();
        DataFolder.clear();
        SetSecretKeyFile(QString());
    }

    // Creates one-byte files, because these tests look at the names of the lists and not at their
    // content. A failed ASSERT leaves just this helper, and the calling test goes on.
    void Touch(const QString &folder, const QStringList &names)
    {
        QDir().mkpath(folder);
        for (const QString &name : names)
            ASSERT_TRUE(test::WriteBytes(QDir(folder).filePath(name), "x"));
    }

    QTemporaryDir dir;
    test::ScriptedPrompts prompts;
};

// Stands in for the settings windows and counts the requests to show new choices. It installs
// itself on construction and uninstalls on destruction, so it has to outlive the calls under test.
class CountingWindows : public SettingsWindows {
public:
    CountingWindows() { InstallSettingsWindows(this); }
    ~CountingWindows() override { InstallSettingsWindows(nullptr); }
    void ShowPointsListChoices() override { ++shown; }
    int shown = 0;
};

// Builds the expected content of a choice box: the entry none comes first, followed by the given
// names in their order.
QStringList None(QStringList names = {})
{
    return QStringList{QStringLiteral("none")} + names;
}

} // namespace

TEST_F(ProgramDefaultsTest, BuiltInValues)
{
    // A value from before must be wiped, so InitDefaults has to reset the whole record and not
    // just fill in its own fields.
    ProgramDefaults.CurrentRace = QStringLiteral("left over");
    InitDefaults();
    const DefaultsType &d = ProgramDefaults;
    EXPECT_EQ(d.CurrentRace, QString());
    EXPECT_EQ(d.Header.Country, QStringLiteral("USA"));
    EXPECT_EQ(d.Header.GoverningBody, QStringLiteral("U.S. SKI & SNOWBOARD"));
    EXPECT_EQ(d.Header.LGB, QStringLiteral("NAT"));
    EXPECT_EQ(d.Header.RaceType, 2);
    EXPECT_EQ(d.Header.RaceLevel, QLatin1Char('U'));
    EXPECT_EQ(d.Header.NumRuns, 2);
    EXPECT_TRUE(d.Header.ScoredRace);
    EXPECT_EQ(d.Header.NumInTopSeed, 30);
    EXPECT_EQ(d.Header.NumToReverse, 30);
    // Times are fractions of a day: 5.0 / 24.0 is five o'clock in the morning.
    EXPECT_DOUBLE_EQ(d.RunData[1].StartTime, 5.0 / 24.0);
    EXPECT_DOUBLE_EQ(d.RunData[2].StartTime, 5.0 / 24.0);
    const qint32 fNumber[] = {1250, 730, 1010, 1190, 1360, 850};
    const qint32 ussaMaxSeed[] = {820, 360, 530, 660, 660, 660};
    const qint32 fisMaxSeed[] = {330, 165, 220, 270, 270, 250};
    // The factor tables count from 1 while the arrays here count from 0, hence the i - 1. Entry 7
    // lies past the six filled events and must stay 0.
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.FFactors.FNumber[i], fNumber[i - 1]);
        EXPECT_EQ(d.FFactors.USSAMaxSeed[i], ussaMaxSeed[i - 1]);
        EXPECT_EQ(d.FFactors.FISMaxSeed[i], fisMaxSeed[i - 1]);
    }
    EXPECT_EQ(d.FFactors.FNumber[7], 0);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(d.FFactors.SeedListUsed[n], QStringLiteral("none"));
        EXPECT_EQ(d.FFactors.XCSeedListUsed[n], QStringLiteral("none"));
        EXPECT_EQ(d.FFactors.SBSeedListUsed[n], QStringLiteral("none"));
        EXPECT_EQ(d.FFactors.MastersSeedListUsed[n], QStringLiteral("none"));
        // The freeski and para choices start out empty, unlike the other sports, which start with
        // the word none.
        EXPECT_EQ(d.FFactors.FreeskiSeedListUsed[n], QString());
    }
    EXPECT_EQ(d.FFactors.ParaListUsed, QString());
    EXPECT_TRUE(d.Options.AutoSort);
    EXPECT_TRUE(d.Options.AutoCapitalize);
    EXPECT_EQ(d.Options.MinutesPerSave, 5);
    EXPECT_EQ(d.Options.MinutesPerBackup, 5);
    EXPECT_EQ(d.Options.BackupsToKeep, 10);
    const struct {
        qint32 age;
        const char *description;
    } classes[] = {{7, "U8"},  {9, "U10"}, {11, "U12"}, {13, "U14"}, {15, "U16"},
                   {17, "U18"}, {20, "U21"}, {98, "SR"},  {99, ""}};
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(d.ClassData.ClassItem[i], (ClassItemType{classes[i - 1].age, QString::fromLatin1(classes[i - 1].description)}));
    // The nine built-in classes leave entries 10 to 15 at their empty value. The masters table is
    // empty too at this point, since InitDefaults does not fill it; loading the defaults does.
    for (int i = 10; i <= 15; ++i)
        EXPECT_EQ(d.ClassData.ClassItem[i], ClassItemType());
    EXPECT_EQ(d.MastersClassData, ClassDataType());
}

TEST_F(ProgramDefaultsTest, DefaultFactorsFollowTheListBody)
{
    InitDefaults();
    // With ACA as the list body the national maximum seeds become 500 for all six events, while
    // InitDefaults gave 820, 360 and so on for NAT.
    ProgramDefaults.Header.LGB = QStringLiteral("ACA");
    // Two values are spoilt on purpose: SetDefaultFactors must restore the factor to 730 and also
    // clear the category adder, so it overwrites what a user has entered.
    ProgramDefaults.FFactors.FNumber[2] = 1;
    ProgramDefaults.FFactors.CategoryAdder[2] = 15;
    SetDefaultFactors();
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(ProgramDefaults.FFactors.USSAMaxSeed[i], 500);
    EXPECT_EQ(ProgramDefaults.FFactors.FNumber[2], 730);
    EXPECT_EQ(ProgramDefaults.FFactors.CategoryAdder[2], 0);
}

TEST_F(ProgramDefaultsTest, FirstStartCreatesTheFileAndAddsTheMastersClasses)
{
    ASSERT_FALSE(DefaultsFileExists());
    LoadDefaults();
    ASSERT_TRUE(DefaultsFileExists());
    EXPECT_EQ(DefaultsFileName(), dir.filePath(QStringLiteral("Pistora Defaults.Pistora")));
    EXPECT_EQ(OldDefaultsFileName(), dir.filePath(QStringLiteral("Pistora Defaults.xml")));
    // The ages run from 29 to 89 in steps of five and then jump to 99. The class name is simply
    // the position, so age 29 belongs to class 1 and 99 to class 14.
    const qint32 ages[] = {29, 34, 39, 44, 49, 54, 59, 64, 69, 74, 79, 84, 89, 99};
    for (int i = 1; i <= 14; ++i)
        EXPECT_EQ(ProgramDefaults.MastersClassData.ClassItem[i], (ClassItemType{ages[i - 1], QString::number(i)}));
    // The fifteenth entry has a single blank as its name. That blank must survive saving and
    // loading; if it were trimmed, the record read back would differ from the one in memory.
    EXPECT_EQ(ProgramDefaults.MastersClassData.ClassItem[15], (ClassItemType{0, QStringLiteral(" ")}));
    EXPECT_EQ(ProgramDefaults.MastersClassData.MastersMinAge, 0);
    EXPECT_TRUE(prompts.texts.isEmpty());

    // The table was saved: the next start reads it from the file as it stands.
    const DefaultsType loaded = ProgramDefaults;
    const QByteArray file = test::ReadBytes(DefaultsFileName());
    EXPECT_TRUE(file.contains("<ClassDescription> </ClassDescription>"));
    LoadDefaults();
    EXPECT_TRUE(ProgramDefaults == loaded);
    // The second start must find nothing to add, so the file keeps its bytes.
    EXPECT_EQ(test::ReadBytes(DefaultsFileName()), file);
}

TEST_F(ProgramDefaultsTest, FileWithoutMastersClassesGetsThemAndIsSavedAgain)
{
    // A readable file that has one setting and no masters table.
    ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                     "<QVL_USSA_FIS_Defaults>\r\n"
                                                     "    <VolaPath>/vola</VolaPath>\r\n"
                                                     "</QVL_USSA_FIS_Defaults>\r\n"));
    LoadDefaults();
    EXPECT_EQ(ProgramDefaults.VolaPath, QStringLiteral("/vola"));
    EXPECT_EQ(ProgramDefaults.MastersClassData.ClassItem[1].ClassAge, 29);
    const QByteArray saved = test::ReadBytes(DefaultsFileName());
    EXPECT_TRUE(saved.contains("<MastersClassData>"));
    // Saving after the table was added must carry over the setting read from the file, not replace
    // it with built-in values.
    EXPECT_TRUE(saved.contains("<VolaPath>/vola</VolaPath>"));
}

TEST_F(ProgramDefaultsTest, UnreadableFileAtStartLeavesBuiltInsAndAFreshFile)
{
    // An empty file exists but holds nothing to parse, which takes the failure path and not the
    // first-start path.
    ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), QByteArray()));
    LoadDefaults();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("Unable to Read Defaults File\r\r")));
    EXPECT_EQ(ProgramDefaults.Options.MinutesPerSave, 5);
    EXPECT_TRUE(DefaultsFileExists());
    // The unreadable file is not overwritten: it is kept under a changed name beside the fresh
    // one, so its content can still be looked at.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Pistora Defaults (unreadable*")}, QDir::Files).size(), 1);
}

TEST_F(ProgramDefaultsTest, PointsListFolderBySport)
{
    struct Case {
        const char *name;
        std::function<void(HeaderDataType &)> set;
        const char *folder;
    };
    // Several flags can be set at once, so their order of precedence matters: para wins over
    // cross-country, and cross-country wins over snowboard. No flag at all means alpine, which
    // uses the main folder.
    const Case cases[] = {
        {"alpine", [](HeaderDataType &) {}, "Points Lists"},
        {"para that is also cross-country", [](HeaderDataType &h) { h.ParaEvent = h.XC = true; }, "Points Lists/Para"},
        {"cross-country", [](HeaderDataType &h) { h.XC = true; }, "Points Lists/XC"},
        {"snowboard", [](HeaderDataType &h) { h.Snowboard = true; }, "Points Lists/Snowboard"},
        {"masters", [](HeaderDataType &h) { h.Masters = true; }, "Points Lists/Masters"},
        {"freeski", [](HeaderDataType &h) { h.Freestyle = true; }, "Points Lists/Freeski"},
        {"cross-country snowboard", [](HeaderDataType &h) { h.XC = h.Snowboard = true; }, "Points Lists/XC"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HeaderDataType header;
        c.set(header);
        EXPECT_EQ(PointsListsFolderFor(header), dir.filePath(QString::fromLatin1(c.folder)));
    }
    // PointsListsFolder follows the header of the current half, here the second.
    Race.CurrentSex = 2;
    Race.Sex[2].NonComp.Header.Masters = true;
    EXPECT_EQ(PointsListsFolder(), dir.filePath(QStringLiteral("Points Lists/Masters")));
    // Half 0 is neither men nor women, and the folder must then fall back to the alpine one.
    Race.CurrentSex = 0;
    EXPECT_EQ(PointsListsFolder(), dir.filePath(QStringLiteral("Points Lists")));
    EXPECT_EQ(SkiDataFilesFolder(), dir.filePath(QStringLiteral("SkiData Files")));
}

TEST_F(ProgramDefaultsTest, MissingPointsListFolderIsCreatedAndOffersOnlyNone)
{
    CountingWindows windows;
    Race.Sex[1].NonComp.Header.XC = true;
    FillPointsListChoices();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("Points Lists/XC"))).isDir());
    // All six boxes offer none even without a single list, and the window is told once.
    const PointsListChoicesType expected{None(), None(), None(), None(), None(), None()};
    EXPECT_EQ(PointsListChoices, expected);
    EXPECT_EQ(windows.shown, 1);
}

TEST_F(ProgramDefaultsTest, PointsListNamesGoToTheirBoxes)
{
    const QString alpine = dir.filePath(QStringLiteral("Points Lists"));
    // Mixed case is deliberate, since names are matched regardless of case. NAT and XCFIS lists
    // serve both men and women, while ABC, readme.md and the ZIP file belong to no box.
    Touch(alpine, {QStringLiteral("NAM1234.TXT"), QStringLiteral("faM1234.txt"), QStringLiteral("NAW1234.TXT"),
                   QStringLiteral("FAW99.TXT"), QStringLiteral("nao55.txt"), QStringLiteral("NAT2023.TXT"),
                   QStringLiteral("Mas123.txt"), QStringLiteral("MASF123"), QStringLiteral("MAS123.ZIP"),
                   QStringLiteral("XCFIS10.TXT"), QStringLiteral("ABC"), QStringLiteral("readme.md")});
    // Folders (the sports' own list folders among them) are no lists.
    QDir().mkpath(QDir(alpine).filePath(QStringLiteral("NBMfolder")));
    // NAO1.TXT gives this folder an officials list of its own, which must follow the one taken
    // from the alpine folder.
    Touch(dir.filePath(QStringLiteral("Points Lists/Masters")),
          {QStringLiteral("masf2023.csv"), QStringLiteral("MAS77.TXT"), QStringLiteral("NAO1.TXT")});
    // SFX1 exists as csv and as ZIP, of which only the csv may be offered. NSO1.TXT must not
    // appear among the officials.
    Touch(dir.filePath(QStringLiteral("Points Lists/Snowboard")),
          {QStringLiteral("nsm1.txt"), QStringLiteral("NSW1.TXT"), QStringLiteral("SFX1.csv"), QStringLiteral("SFX1.ZIP"),
           QStringLiteral("NSO1.TXT")});
    // Of these three just the csv is a freeski list; the same name with TXT and an alpine name are
    // passed over.
    Touch(dir.filePath(QStringLiteral("Points Lists/Freeski")),
          {QStringLiteral("fsfis1.csv"), QStringLiteral("FSFIS1.TXT"), QStringLiteral("NAM1.TXT")});
    Touch(dir.filePath(QStringLiteral("Points Lists/Para")), {QStringLiteral("anything.txt")});

    struct Case {
        const char *name;
        std::function<void(HeaderDataType &)> set;
        PointsListChoicesType expected;
    };
    // Alpine and masters names come out in capitals, whereas the csv names of snowboard and
    // freeski and the para names keep their spelling. A list that fits both sexes stands in both
    // boxes, such as SFX1.csv in FISMen and FISWomen.
    const Case cases[] = {
        {"alpine",
         [](HeaderDataType &) {},
         {None({"MAS123.TXT", "NAM1234.TXT", "NAT2023.TXT"}),
          None({"NAT2023.TXT", "NAW1234.TXT"}),
          None({"FAM1234.TXT", "MASF123", "XCFIS10.TXT"}),
          None({"FAW99.TXT", "XCFIS10.TXT"}),
          None({"NAO55.TXT"}),
          None()}},
        {"masters: officials of the alpine folder stay",
         [](HeaderDataType &h) { h.Masters = true; },
         {None({"MAS77.TXT"}), None(), None({"MASF2023.CSV"}), None(), None({"NAO55.TXT", "NAO1.TXT"}), None()}},
        {"snowboard",
         [](HeaderDataType &h) { h.Snowboard = true; },
         {None({"NSM1.TXT"}), None({"NSW1.TXT"}), None({"SFX1.csv"}), None({"SFX1.csv"}), None({"NAO55.TXT"}), None()}},
        {"freeski",
         [](HeaderDataType &h) { h.Freestyle = true; },
         {None(), None(), None({"fsfis1.csv"}), None({"fsfis1.csv"}), None(), None()}},
        {"para",
         [](HeaderDataType &h) { h.ParaEvent = true; },
         {None(), None(), None(), None(), None(), None({"anything.txt"})}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the boxes and the half, so that neither choices nor sport flags of the previous
        // case can make this one pass.
        PointsListChoices = PointsListChoicesType();
        ClearSexHalf(Race.Sex[1]);
        c.set(Race.Sex[1].NonComp.Header);
        // Remembers the header after the flags are set, to prove that filling the choices leaves
        // them as they were.
        const HeaderDataType before = Race.Sex[1].NonComp.Header;
        FillPointsListChoices();
        EXPECT_EQ(PointsListChoices.NationalMen, c.expected.NationalMen);
        EXPECT_EQ(PointsListChoices.NationalWomen, c.expected.NationalWomen);
        EXPECT_EQ(PointsListChoices.FISMen, c.expected.FISMen);
        EXPECT_EQ(PointsListChoices.FISWomen, c.expected.FISWomen);
        EXPECT_EQ(PointsListChoices.Officials, c.expected.Officials);
        EXPECT_EQ(PointsListChoices.Para, c.expected.Para);
        EXPECT_EQ(Race.Sex[1].NonComp.Header, before) << "the race's sport flags never change";
    }
}
