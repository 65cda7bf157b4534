// The race file, the defaults file and the companion packets of a richly filled race and of rich
// defaults, as the writers produced them before the sections were described by tables. The files
// under core/fixtures/golden are those bytes: the same sample must still save to them, and each
// golden file must read back to the sample and save to itself.
//
// A deliberate change of the format rewrites them: run this test binary once with
// PISTORA_WRITE_GOLDEN=1 (the fixtures are then written, not compared) and review the difference.

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Secrets.h"
#include "core/files/DataFolder.h"
#include "core/files/DefaultsFile.h"
#include "core/files/OpenRace.h"
#include "core/files/ProgramDefaults.h"
#include "core/files/RaceFile.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/ProxySettings.h"
#include "core/model/TimingLogData.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/DefaultsSamples.h"
#include "support/RaceSamples.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pistora;

namespace {

const QString GoldenRace = QStringLiteral("core/fixtures/golden/rich-race.Pistora");
const QString GoldenPackets = QStringLiteral("core/fixtures/golden/rich-race-packets.txt");
const QString GoldenDefaults = QStringLiteral("core/fixtures/golden/rich-defaults.Pistora");

bool WritingGolden()
{
    return qEnvironmentVariableIntValue("PISTORA_WRITE_GOLDEN") == 1;
}

// Sealing draws a fresh nonce, so a sealed value is compared by its presence only.
QByteArray WithoutSealedValues(QByteArray bytes)
{
    static const QRegularExpression sealed(QStringLiteral("PSX1:[A-Za-z0-9+/=_-]*"));
    return QString::fromLatin1(bytes).replace(sealed, QStringLiteral("PSX1:(sealed)")).toLatin1();
}

// Compares `bytes` with a golden fixture, or writes the fixture when asked to.
void ExpectGolden(const QString &fixture, const QByteArray &bytes, bool maskSealed)
{
    ASSERT_FALSE(bytes.isEmpty());
    if (WritingGolden()) {
        const QString path = test::FixturePath(fixture);
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(test::WriteBytes(path, bytes)) << path.toStdString();
        return;
    }
    const QByteArray golden = test::ReadFixture(fixture);
    ASSERT_FALSE(golden.isEmpty()) << fixture.toStdString();
    if (maskSealed)
        EXPECT_TRUE(WithoutSealedValues(bytes) == WithoutSealedValues(golden)) << fixture.toStdString() << " differs";
    else
        EXPECT_TRUE(bytes == golden) << fixture.toStdString() << " differs";
    if (bytes != golden && !maskSealed) {
        // The first line that differs, to show where.
        const QList<QByteArray> a = bytes.split('\n');
        const QList<QByteArray> b = golden.split('\n');
        for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a[i] != b[i]) {
                ADD_FAILURE() << "line " << i + 1 << ": " << a[i].toStdString() << " | golden: " << b[i].toStdString();
                break;
            }
    }
}

// A key of its own for the golden files, so that their sealed passwords open in every run.
void UseGoldenKey(const QTemporaryDir &dir)
{
    QByteArray key(32, '\0');
    for (int i = 0; i < key.size(); ++i)
        key[i] = char(0x41 + i);
    const QString path = dir.filePath(QStringLiteral("golden.key"));
    ASSERT_TRUE(test::WriteBytes(path, key));
    SetSecretKeyFile(path);
}

// Every section of both halves filled, the logs too, and the window state the header stores.
void FillRichRace()
{
    ClearRace(Race);
    test::FillSampleRace(Race, 3, 1, 4);
    for (int half = 1; half <= 2; ++half) {
        Race.Sex[half].NonComp.RTData.RTPassword = QStringLiteral("pw") + QString::number(half);
        // A password of its own: the sealed form of a password is remembered for the process,
        // and the golden one is sealed under the golden key.
        Race.Sex[half].NonComp.FISLiveData.FISLivePassword = QStringLiteral("golden-fis-") + QString::number(half);
    }
    Race.USCSAVideoOutput = true;
}

// What a saved competitor keeps: everything but the change stamps, which are not stored.
CompetitorType Stored(CompetitorType c)
{
    c.CompID = 0;
    c.ChangeStamp = 0;
    return c;
}

class GoldenFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        test::ResetProgramGlobals();
        UseGoldenKey(dir);
        DataFolder = dir.filePath(QStringLiteral("data"));
        QDir().mkpath(DataFolder);
    }
    void TearDown() override
    {
        test::ResetProgramGlobals();
        SetErrorTraceOn(false);
        DataFolder.clear();
        SetSecretKeyFile(QString());
    }

    QByteArray saveRace(const QString &name)
    {
        QString file = dir.filePath(name);
        EXPECT_TRUE(SaveRaceFile(file).Saved);
        return test::ReadBytes(file);
    }

    QTemporaryDir dir;
    test::ScriptedPrompts prompts;
};

} // namespace

TEST_F(GoldenFilesTest, ARichRaceSavesToTheGoldenBytes)
{
    FillRichRace();
    ExpectGolden(GoldenRace, saveRace(QStringLiteral("rich.Pistora")), true);
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GoldenFilesTest, TheGoldenRaceReadsBackWholeAndSavesToItself)
{
    if (WritingGolden())
        GTEST_SKIP() << "writing the fixtures";
    FillRichRace();
    const RaceType expected = Race;
    const QStringList expectedLog = TimingLogLines();
    const KeyPadLogType expectedKeys = KeyPadLog();
    ClearRace(Race);
    WindowState() = WindowStateType();

    const QString file = dir.filePath(QStringLiteral("golden.Pistora"));
    ASSERT_TRUE(test::WriteBytes(file, test::ReadFixture(GoldenRace)));
    const OpenRaceResult opened = OpenRaceFile(file);
    ASSERT_TRUE(opened.RaceRead);
    EXPECT_TRUE(opened.Complete);
    EXPECT_EQ(opened.FailedElements, 0);
    EXPECT_EQ(ErrorTrace(), QString());
    EXPECT_EQ(Race.CurrentSex, expected.CurrentSex);
    for (int half = 1; half <= 2; ++half) {
        SCOPED_TRACE(half);
        const SexType &want = expected.Sex[half];
        const SexType &got = Race.Sex[half];
        NonCompType nonComp = want.NonComp;
        // Never the password itself: one "*" per character comes back.
        nonComp.RTData.RTPassword = QString(want.NonComp.RTData.RTPassword.size(), QLatin1Char('*'));
        EXPECT_EQ(got.NonComp, nonComp);
        ASSERT_EQ(got.NumberComps, want.NumberComps);
        ASSERT_EQ(got.NumberHidden, want.NumberHidden);
        for (int p = 1; p <= want.NumberComps; ++p)
            EXPECT_EQ(Stored(got.Comp[p]), Stored(want.Comp[p])) << "competitor " << p;
        for (int h = 1; h <= want.NumberHidden; ++h)
            EXPECT_EQ(Stored(got.Hidden[h]), Stored(want.Hidden[h])) << "hidden " << h;
    }
    EXPECT_TRUE(Race.USCSAVideoOutput);
    EXPECT_EQ(TimingLogLines(), expectedLog);
    EXPECT_EQ(KeyPadLog().PosInGrid, expectedKeys.PosInGrid);
    EXPECT_EQ(KeyPadLog().Rows, expectedKeys.Rows);

    // The sealed FIS live password opened, so saving keeps its sealed form: the very same bytes.
    ExpectGolden(GoldenRace, saveRace(QStringLiteral("golden.Pistora")), false);
}

TEST_F(GoldenFilesTest, TheCompanionPacketsOfARichRaceAreTheGoldenOnes)
{
    FillRichRace();
    QByteArray packets;
    for (int half = 1; half <= 2; ++half) {
        SexType &sex = Race.Sex[half];
        sex.Comp[1].CompID = 4200 + half;
        sex.Hidden[1].CompID = 4300 + half;
        const auto add = [&](const QString &packet) { packets += ToCp1252(packet) + "\r\n"; };
        add(BuildXmlPacket([&](XmlWriter &p) { WriteHeaderXml(p, sex.NonComp.Header); }));
        add(BuildXmlPacket([&](XmlWriter &p) { WriteCompXml(p, sex.Comp[1], false, half); }));
        add(BuildXmlPacket([&](XmlWriter &p) { WriteCompXml(p, sex.Comp[2], false, half); }));
        add(BuildXmlPacket([&](XmlWriter &p) { WriteCompXml(p, sex.Hidden[1], true, half); }));
    }
    ExpectGolden(GoldenPackets, packets, false);
}

TEST_F(GoldenFilesTest, RichDefaultsSaveToTheGoldenBytes)
{
    Race.USCSAVideoOutput = true;
    test::FillSampleDefaults();
    ASSERT_TRUE(SaveDefaultsFile());
    ExpectGolden(GoldenDefaults, test::ReadBytes(DefaultsFileName()), true);
    EXPECT_EQ(ErrorTrace(), QString());
}

TEST_F(GoldenFilesTest, TheGoldenDefaultsReadBackWholeAndSaveToThemselves)
{
    if (WritingGolden())
        GTEST_SKIP() << "writing the fixtures";
    Race.USCSAVideoOutput = true;
    test::FillSampleDefaults();
    const DefaultsType defaults = ProgramDefaults;
    const ImportType import = ImportSettings;
    const ExportType exportSettings = ExportSettings;
    const ScoreboardSettingsType scoreboards = ScoreboardSettings;
    const ReportSettingsType reports = ReportSettings;
    const OnlineSettingsType online = OnlineSettings;
    const TimingWindowSettingsType timingWindows = TimingWindowSettings;

    // Read the way start-up does: over the built-in values.
    WindowState() = WindowStateType();
    ProgramDefaults = DefaultsType();
    ImportSettings = ImportType();
    ExportSettings = ExportType();
    ScoreboardSettings = ScoreboardSettingsType();
    ReportSettings = ReportSettingsType();
    OnlineSettings = OnlineSettingsType();
    TimingWindowSettings = TimingWindowSettingsType();
    InitDefaults();
    ASSERT_TRUE(test::WriteBytes(DefaultsFileName(), test::ReadFixture(GoldenDefaults)));
    const DefaultsReadResult read = ReadDefaultsFile();
    ASSERT_TRUE(read.Read);
    EXPECT_EQ(read.FailedElements, 0);
    EXPECT_EQ(ErrorTrace(), QString());
    EXPECT_TRUE(prompts.texts.isEmpty()) << prompts.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ProgramDefaults.Header, defaults.Header);
    EXPECT_EQ(ProgramDefaults.Officials, defaults.Officials);
    EXPECT_EQ(ProgramDefaults.RunData, defaults.RunData);
    EXPECT_EQ(ProgramDefaults.FFactors, defaults.FFactors);
    EXPECT_EQ(ProgramDefaults.Options, defaults.Options);
    EXPECT_EQ(ProgramDefaults.ClassData, defaults.ClassData);
    EXPECT_EQ(ProgramDefaults.MastersClassData, defaults.MastersClassData);
    EXPECT_EQ(ProgramDefaults.TimingData, defaults.TimingData);
    EXPECT_EQ(ProgramDefaults.RecentRace, defaults.RecentRace);
    EXPECT_EQ(ProgramDefaults.RTNM, defaults.RTNM);
    EXPECT_TRUE(ProgramDefaults == defaults);
    EXPECT_EQ(ImportSettings, import);
    EXPECT_EQ(ExportSettings, exportSettings);
    EXPECT_EQ(ScoreboardSettings, scoreboards);
    EXPECT_EQ(ReportSettings, reports);
    EXPECT_EQ(OnlineSettings, online);
    EXPECT_EQ(TimingWindowSettings, timingWindows);
    EXPECT_TRUE(Race.USCSAVideoOutput);
    EXPECT_EQ(AppliedProxySettings().Clients.Password, defaults.Options.ProxyPassword);

    ASSERT_TRUE(SaveDefaultsFile());
    ExpectGolden(GoldenDefaults, test::ReadBytes(DefaultsFileName()), true);
}
