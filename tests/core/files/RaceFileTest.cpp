/*
 * Checks saving and opening of race files, mostly by writing the global Race, reading it back and
 * comparing. Saving turns Race into XML text with fixed order and encodings; opening clears Race,
 * fills it from the file and returns what was read, what failed and what found no place. Further
 * tests feed hand-written text to the reader to check older forms, values out of range and files
 * that hold no race. The rest cover failed and relocated saves, leftover temporary copies, the
 * sealed password and the Vola link, with prompts and main window calls recorded for inspection.
 */
#include "core/files/RaceFile.h"
#include "core/files/FileUtils.h"

#include "support/RaceSamples.h"
#include "core/model/AuditLine.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/base/Cp1252.h"
#include "core/files/DataFolder.h"
#include "core/base/ErrorTrace.h"
#include "core/files/OpenRace.h"
#include "core/base/Secrets.h"
#include "core/model/TimingLogData.h"
#include "core/ports/VolaLink.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/RecordingMainView.h"
#include "support/ScriptedPrompts.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>


#include <unistd.h>

using namespace pistora;

namespace {

class RaceFileTest : public test::CleanProgramTest {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // Saves Race to a file and returns its bytes.
    QByteArray saveTo(const QString &file)
    {
        // SaveRaceFile takes its name by reference and changes it when it has to save elsewhere,
        // so it gets a copy here. The bytes are then read from the name that was asked for.
        QString name = file;
        const SaveRaceResult saved = SaveRaceFile(name);
        // These are EXPECT checks because ASSERT cannot be used in a function that returns a
        // value. After a failed save the test therefore runs on.
        EXPECT_TRUE(saved.Saved);
        EXPECT_FALSE(saved.Relocated);
        return test::ReadBytes(file);
    }

    // Opens a file whose content is given.
    OpenRaceResult openText(const QByteArray &bytes, const QString &name = "fixture.Pistora")
    {
        const QString file = path(name);
        EXPECT_TRUE(test::WriteBytes(file, bytes));
        return OpenRaceFile(file);
    }

};

// What a saved competitor keeps: everything but the change stamps, which are not stored.
CompetitorType Stored(CompetitorType c)
{
    // The parameter is a copy, so clearing the stamps here does not touch the race being compared.
    c.CompID = 0;
    c.ChangeStamp = 0;
    return c;
}

// Compares one half of two races part by part, so that a failure names the part that differs. The
// counts are asserted before the lists: if they differ, the helper returns and the competitors are
// not compared.
void ExpectSameHalf(const SexType &expected, const SexType &actual)
{
    EXPECT_EQ(expected.NonComp.Header, actual.NonComp.Header);
    EXPECT_EQ(expected.NonComp.Officials, actual.NonComp.Officials);
    EXPECT_EQ(expected.NonComp.RunData, actual.NonComp.RunData);
    EXPECT_EQ(expected.NonComp.FFactors, actual.NonComp.FFactors);
    EXPECT_EQ(expected.NonComp.RTData, actual.NonComp.RTData);
    EXPECT_EQ(expected.NonComp.FISLiveData, actual.NonComp.FISLiveData);
    EXPECT_EQ(expected.NonComp.EETData, actual.NonComp.EETData);
    EXPECT_EQ(expected.NonComp.Notes, actual.NonComp.Notes);
    ASSERT_EQ(expected.NumberComps, actual.NumberComps);
    ASSERT_EQ(expected.NumberHidden, actual.NumberHidden);
    for (int p = 1; p <= expected.NumberComps; ++p)
        EXPECT_EQ(Stored(expected.Comp[p]), Stored(actual.Comp[p])) << "competitor " << p;
    for (int h = 1; h <= expected.NumberHidden; ++h)
        EXPECT_EQ(Stored(expected.Hidden[h]), Stored(actual.Hidden[h])) << "hidden " << h;
}

// Stands in for the link. It changes the race name when called, which lets a test see whether
// something was copied from Race before or after the event was taken over.
class RecordingVolaLink : public VolaLink {
public:
    void OpenVolaEvent() override
    {
        ++opened;
        Race.Sex[1].NonComp.Header.RaceName = "from the event database";
    }
    int opened = 0;
};

} // namespace

TEST_F(RaceFileTest, TheDerivedEventFlagsOfEachHalfComeFromItsOwnHeader)
{
    // Men snowboard halfpipe, women snowboard slopestyle; the window shows the men's half.
    Race.Sex[1].NonComp.Header.Snowboard = true;
    // Both halves are snowboard and differ only in the race type: 4 must give HalfP and 7 must
    // give SlopeS.
    Race.Sex[1].NonComp.Header.RaceType = 4;
    Race.Sex[2].NonComp.Header.Snowboard = true;
    Race.Sex[2].NonComp.Header.RaceType = 7;
    Race.CurrentSex = 1;
    // The window's choice fits the men alone. Were it used for both halves, the women's part would
    // wrongly carry HalfP.
    WindowState().SelectedEvent = 3; // HalfPipe, as the Event group shows the men's event
    const QByteArray bytes = saveTo(path("kinds.Pistora"));
    // Splits the text at the women's element, so each flag can be looked for in its own half.
    const qsizetype women = bytes.indexOf("<Women>");
    ASSERT_GT(women, 0);
    const QByteArray menPart = bytes.left(women);
    const QByteArray womenPart = bytes.mid(women);
    EXPECT_TRUE(menPart.contains("<HalfP>Y</HalfP>"));
    EXPECT_FALSE(menPart.contains("<SlopeS>"));
    EXPECT_TRUE(womenPart.contains("<SlopeS>Y</SlopeS>"));
    EXPECT_FALSE(womenPart.contains("<HalfP>"));
}

TEST_F(RaceFileTest, AWholeRaceComesBackAndSavesToTheSameBytes)
{
    test::FillSampleRace(Race, 4, 3);
    Race.USCSAVideoOutput = true;
    // The race and both logs are copied before the clear, because saving and opening work on the
    // same globals and nothing else would be left to compare with.
    const RaceType expected = Race;
    const QStringList expectedLog = TimingLogLines();
    const KeyPadLogType expectedKeys = KeyPadLog();

    const QString file = path("race.Pistora");
    const QByteArray first = saveTo(file);
    ASSERT_FALSE(first.isEmpty());
    // Nothing readable of the FIS live password is in the file.
    EXPECT_FALSE(first.contains("fis-secret"));

    // Turned off by hand, so the true expected further down can only come from the file.
    Race.USCSAVideoOutput = false;
    ClearRace(Race);
    const OpenRaceResult opened = OpenRaceFile(file);
    ASSERT_TRUE(opened.RaceRead);
    EXPECT_TRUE(opened.Complete);
    EXPECT_EQ(opened.FailedElements, 0);
    EXPECT_TRUE(opened.NotPlaced.isEmpty());
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
    EXPECT_TRUE(prompts.texts.isEmpty());

    // The sample's current half is the second one, which differs from the 1 that a cleared race
    // has, so it too must have been read.
    EXPECT_EQ(Race.CurrentSex, 2);
    for (int half = 1; half <= 2; ++half) {
        SCOPED_TRACE(half);
        ExpectSameHalf(expected.Sex[half], Race.Sex[half]);
    }
    EXPECT_TRUE(Race.USCSAVideoOutput);
    EXPECT_EQ(TimingLogLines(), expectedLog);
    EXPECT_EQ(KeyPadLog().PosInGrid, expectedKeys.PosInGrid);
    EXPECT_EQ(KeyPadLog().Rows, expectedKeys.Rows);
    // Every competitor read is marked changed.
    EXPECT_NE(Race.Sex[1].Comp[1].CompID, 0);
    // The stamps are not stored in the file, so a value other than 0 here was given while reading.
    EXPECT_NE(Race.Sex[2].Hidden[3].ChangeStamp, 0);
    EXPECT_EQ(view.recentFiles, QStringList{file});

    // Saving the reopened race must give the same bytes. This also catches what the comparison of
    // fields above would miss, such as a changed order or formatting of the elements.
    const QByteArray second = saveTo(file);
    EXPECT_TRUE(first == second) << "the second save differs from the first";
}

TEST_F(RaceFileTest, AnEmptyRaceWritesOnlyItsAlwaysWrittenElements)
{
    const QString file = path("empty.Pistora");
    const QByteArray bytes = saveTo(file);
    // The text is the same for men and women. Most containers are written even when empty, while
    // fields inside them are left out at their empty value; the count, the four RTData elements
    // and CurrentPage are the exceptions.
    const QByteArray expectedHalf =
        "    <NumberComps>0</NumberComps>\r\n"
        "    <Header>\r\n"
        "    </Header>\r\n"
        "    <Officials>\r\n"
        "    </Officials>\r\n"
        "    <RunData1>\r\n"
        "    </RunData1>\r\n"
        "    <RunData2>\r\n"
        "    </RunData2>\r\n"
        "    <FFactors>\r\n"
        "    </FFactors>\r\n"
        "    <RTData>\r\n"
        "      <RTResort></RTResort>\r\n"
        "      <RTSex></RTSex>\r\n"
        "      <RTDate>0</RTDate>\r\n"
        "      <RTTime>0</RTTime>\r\n"
        "    </RTData>\r\n"
        "    <FISLiveData>\r\n"
        "    </FISLiveData>\r\n"
        "    <Notes>\r\n"
        "      <CurrentPage>0</CurrentPage>\r\n"
        "    </Notes>\r\n";
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<QVL_USSA_FIS_Race>\r\n"
                                "  <CurrentSex>Men</CurrentSex>\r\n"
                                "  <Men>\r\n" +
                                expectedHalf +
                                "  </Men>\r\n"
                                "  <Women>\r\n" +
                                expectedHalf +
                                "  </Women>\r\n"
                                "    <TimingLog>\r\n"
                                "    </TimingLog>\r\n"
                                "</QVL_USSA_FIS_Race>\r\n";
    EXPECT_EQ(bytes, expected);

    const OpenRaceResult opened = OpenRaceFile(file);
    EXPECT_TRUE(opened.RaceRead);
    EXPECT_TRUE(opened.Complete);
    // The reopened race differs from an empty one in a single respect, the fifth entry of the
    // factor tables, which opening fills in. The factors are checked alone and then reset, so that
    // the remainder can be compared with an empty record.
    for (int half = 1; half <= 2; ++half) {
        EXPECT_EQ(Race.Sex[half].NumberComps, 0);
        FFactorsDataType factors; // the combined event's defaults are filled in
        factors.FNumber[5] = 1000;
        factors.USSAMaxSeed[5] = 990;
        factors.FISMaxSeed[5] = 990;
        EXPECT_EQ(Race.Sex[half].NonComp.FFactors, factors);
        NonCompType rest = Race.Sex[half].NonComp;
        rest.FFactors = FFactorsDataType();
        EXPECT_EQ(rest, NonCompType());
    }
}

TEST_F(RaceFileTest, ACompetitorIsWrittenInTheFileOrderAndAsAPacket)
{
    CompetitorType c;
    c.Bib = "12";
    c.Name = "Smith, Ann";
    c.Team = "USA";
    c.YearOfBirth = 2001;
    c.FisPoints[2] = 1525;
    c.AmountPaid = ComplimentaryEntry;
    c.MastersSex = QLatin1Char('F');
    c.Time[1].Status = 1;
    // Times are microseconds since midnight: 36000123456 is 10:00:00.123456 and the finish
    // 36061234567 is 10:01:01.234567.
    c.Time[1].Start = 36000123456;
    c.Time[1].Finish = 36061234567;
    // A negative time is still a value and must be written; leaving out applies to 0.
    c.Time[1].Interval[2] = -1;
    // The blanks around an audit line are dropped before it is encoded, and the encoding takes the
    // line's number, here 1.
    c.Time[1].Audit[1] = "  Start 10:00:00.12  ";
    c.Time[2].Audit[3] = "   "; // blank: neither the line nor, alone, the run is written
    // One score in run 3 makes the whole round appear, with runs 1 and 2 as empty elements before
    // it. The rounds left empty do not appear.
    c.HalfPRound[2].Run[3].Score[4] = 875;
    // The heat alone is enough for the round to be written, and the rank then goes with it even
    // though it is 0.
    c.BXRound[5].Heat = 2;
    // A custom field of blanks only is dropped, but a leading blank before text is kept as typed.
    c.Custom[1] = "   ";
    c.Custom[2] = " x";
    c.XRef[1] = "a&b";
    // The file form has no place for this number; it shows up in the packet only.
    c.CompID = 37;

    XmlWriter file(XmlFileMode);
    // The true marks the competitor as hidden, which adds the Hidden element at the end. The last
    // argument is the half, which the file form does not show.
    WriteCompXml(file, c, true, 2);
    const QString expected = "    <Comp>\r\n"
                             "      <Bib>12</Bib>\r\n"
                             "      <Name>Smith, Ann</Name>\r\n"
                             "      <Team>USA</Team>\r\n"
                             "      <YearOfBirth>2001</YearOfBirth>\r\n"
                             "      <FisPoints2>1525</FisPoints2>\r\n"
                             "      <AmountPaid>Comp</AmountPaid>\r\n"
                             "      <MastersSex>F</MastersSex>\r\n"
                             "      <Time1>\r\n"
                             "        <Status>1</Status>\r\n"
                             "        <MicroStart>36000123456</MicroStart>\r\n"
                             "        <MicroFinish>36061234567</MicroFinish>\r\n"
                             "        <MicroInterval2>-1</MicroInterval2>\r\n"
                             "        <Audit1>" +
                             EncodeAuditLine(1, "Start 10:00:00.12") +
                             "</Audit1>\r\n"
                             "      </Time1>\r\n"
                             "      <HalfPRound2>\r\n"
                             "        <Run1>\r\n"
                             "        </Run1>\r\n"
                             "        <Run2>\r\n"
                             "        </Run2>\r\n"
                             "        <Run3>\r\n"
                             "          <Score4>875</Score4>\r\n"
                             "        </Run3>\r\n"
                             "      </HalfPRound2>\r\n"
                             "      <BXRound5>\r\n"
                             "        <Heat>2</Heat>\r\n"
                             "        <Rank>0</Rank>\r\n"
                             "      </BXRound5>\r\n"
                             "      <Custom2> x</Custom2>\r\n"
                             "      <XRef1>a&amp;b</XRef1>\r\n"
                             "      <Hidden>Y</Hidden>\r\n"
                             "    </Comp>\r\n";
    EXPECT_EQ(file.Text(), expected);

    // The companion's packet: CompID and half first, no audit lines.
    XmlWriter packet(XmlPacketMode);
    // The packet joins its elements with bars and not with line breaks, and its Sex element comes
    // from the half given as the last argument.
    WriteCompXml(packet, c, false, 2);
    EXPECT_TRUE(packet.Text().startsWith("<Comp>|<CompID>37</CompID>|<Sex>F</Sex>|<Bib>12</Bib>|<Name>Smith, Ann</Name>|"));
    EXPECT_FALSE(packet.Text().contains("Audit"));
    EXPECT_TRUE(packet.Text().endsWith("|<XRef1>a&amp;b</XRef1>|</Comp>"));
    XmlWriter men(XmlPacketMode);
    // In a packet CompID is written even when it is 0. The competitor still has F as MastersSex,
    // yet half 1 gives Sex M, so the two are independent.
    c.CompID = 0;
    WriteCompXml(men, c, false, 1);
    EXPECT_TRUE(men.Text().startsWith("<Comp>|<CompID>0</CompID>|<Sex>M</Sex>|"));
}

TEST_F(RaceFileTest, ARunIsKeptWheneverItHoldsSomething)
{
    struct Row {
        const char *name;
        // Plain function pointers are enough, since the lambdas capture nothing.
        void (*fill)(TimeType &);
        bool written;
    };
    // Each row sets at most one field of an otherwise empty run, so a field forgotten in the test
    // for emptiness shows up as a run that is lost on saving.
    const Row rows[] = {
        {"empty run", [](TimeType &) {}, false},
        {"blank audit line only", [](TimeType &r) { r.Audit[2] = "  "; }, false},
        {"audit line only", [](TimeType &r) { r.Audit[20] = "DNS given"; }, true},
        {"intermediate only", [](TimeType &r) { r.Interval[3] = 123; }, true},
        {"speed trap only", [](TimeType &r) { r.EndOfSpeed[1] = 5; }, true},
        {"impulse numbers only", [](TimeType &r) { r.StartSequence = 4; }, true},
        {"rule text only", [](TimeType &r) { r.DSQRule = "621.1"; }, true},
        {"published start only", [](TimeType &r) { r.AssStart = 36000000; }, true},
        {"hand time only", [](TimeType &r) { r.Alt1Elapsed = 61000000; }, true},
        {"Telemark penalty only", [](TimeType &r) { r.TeleJump = 1; }, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TimeType run;
        row.fill(run);
        XmlWriter out(XmlFileMode);
        WriteTimeXml(out, "Time2", run);
        EXPECT_EQ(!out.Text().isEmpty(), row.written);
        // An empty run leaves no text, so there is nothing to read back.
        if (!row.written)
            continue;
        XmlReader in = XmlReader::FromText(out.Text());
        // The reader gives the tag without its number: Time2 arrives as Time, and that is also the
        // name ReadTimeXml is called with.
        ASSERT_EQ(in.Next().Tag, "Time");
        TimeType read;
        ReadTimeXml(in, "Time", read);
        // Audit lines are stored trimmed, so the expected run is trimmed in the same way before
        // the comparison.
        TimeType expected = run;
        for (QString &line : expected.Audit)
            line = line.trimmed();
        EXPECT_EQ(read, expected);
        // ReadTimeXml must consume the closing element as well; otherwise a caller would go on
        // reading inside the run.
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(RaceFileTest, StoredValueEncodings)
{
    Race.Sex[1].NumberComps = 1;
    CompetitorType &c = Race.Sex[1].Comp[1];
    c.Bib = "1";
    c.Custom[1] = "   ";
    c.Custom[2] = " kept";
    c.AmountPaid = 0;
    NonCompType &nc = Race.Sex[1].NonComp;
    nc.RTData.RTPassword = "abc";
    // Holds both a typed bar and a line break. Both are bars in the file, so reading cannot tell
    // them apart and turns each into a line break.
    nc.Notes.Page[2] = "a|b\r\nc";
    nc.RunData[1].StartTime = (10 * 3600 + 0.5) / 86400.0; // half a second: to the even second
    // 36000.5 seconds becomes 36000 and 36001.5 becomes 36002. Rounding halves up would give 36001
    // for the first, and cutting off would give 36001 for the second.
    nc.RunData[2].StartTime = (10 * 3600 + 1.5) / 86400.0;
    // The time of day is dropped, not rounded: 45000.75 is written as 45000 and not as 45001.
    nc.Header.RaceDate = 45000.75;
    nc.FFactors.SeedListUsed[1] = "none";
    nc.FFactors.SeedListUsed[2] = "US.txt";
    nc.EETData[4].NumEETs = 3; // not in use: no bib of a missed competitor
    // A bib in any place makes the record count as used, although its NumEETs is still 0.
    nc.EETData[6].EETComp[2] = "17";
    ClearLog();
    // A line of 85 characters is longer than the 80 that short lines are padded to, and it must
    // not be cut.
    AddToLog(QString(85, QLatin1Char('x')), false);
    AddToLog("short", false);

    const QString text = FromCp1252(saveTo(path("values.Pistora")));
    struct Row {
        const char *name;
        const char *line;
        bool present;
    };
    // Most lines include their indentation and line ending, so a match means that the whole line
    // is right and not only a part of it.
    const Row rows[] = {
        {"blank custom field", "<Custom1>", false},
        {"custom field with a leading blank", "      <Custom2> kept</Custom2>\r\n", true},
        {"no amount paid", "<AmountPaid>", false},
        {"password as stars", "      <RTPassword>***</RTPassword>\r\n", true},
        {"note line breaks as bars", "      <Page2>a|b|c</Page2>\r\n", true},
        {"start time, half second to even", "      <StartTime>36000</StartTime>\r\n", true},
        {"start time, one and a half", "      <StartTime>36002</StartTime>\r\n", true},
        {"race date in whole days", "      <RaceDate>45000</RaceDate>\r\n", true},
        {"no list choice none", "<SeedListUsed1>", false},
        {"a list choice", "      <SeedListUsed2>US.txt</SeedListUsed2>\r\n", true},
        {"unused EET record", "<EETData4>", false},
        {"used EET record", "    <EETData6>\r\n      <NumEETs>0</NumEETs>\r\n", true},
        {"long log line kept whole", "      <Log>" "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx" "</Log>\r\n", true},
        {"short log line padded", "      <Log>short                                                                           </Log>\r\n", true},
        {"empty keypad log", "KeyPadLog", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(text.contains(QString::fromLatin1(row.line)), row.present) << row.name;

    ASSERT_TRUE(OpenRaceFile(path("values.Pistora")).Complete);
    EXPECT_EQ(Race.Sex[1].Comp[1].Custom[1], "");
    EXPECT_EQ(Race.Sex[1].Comp[1].Custom[2], " kept");
    // Reading returns the stars and not the password that was set, because the file contains
    // nothing else.
    EXPECT_EQ(Race.Sex[1].NonComp.RTData.RTPassword, "***");
    EXPECT_EQ(Race.Sex[1].NonComp.Notes.Page[2], "a\r\nb\r\nc"); // a typed bar comes back as a line break
    // The padding becomes part of the log line: "short" comes back with 75 blanks behind it.
    EXPECT_EQ(TimingLogLines(), (QStringList{QString(85, 'x'), QString("short").leftJustified(80)}));
}

TEST_F(RaceFileTest, ReadsTheOlderFormsOfAHandWrittenFile)
{
    const OpenRaceResult opened = OpenRaceFile(test::FixturePath("core/fixtures/legacy-race.Pistora"));
    ASSERT_TRUE(opened.RaceRead);
    EXPECT_TRUE(opened.Complete) << ErrorTrace().toStdString();
    EXPECT_EQ(Race.CurrentSex, 2);

    const SexType &men = Race.Sex[1];
    const HeaderDataType &h = men.NonComp.Header;
    EXPECT_EQ(h.GoverningBody, "U.S. SKI & SNOWBOARD");
    EXPECT_EQ(h.LGB, "NAT");
    EXPECT_EQ(h.RaceName, QString::fromUtf8("Coupe d'\xc3\xa9t\xc3\xa9 \xe2\x82\xac"));
    EXPECT_EQ(h.RaceLevel, QLatin1Char('U'));
    // Dates count days from 30 December 1899, so 44927 is 1 January 2023.
    EXPECT_EQ(h.RaceDate, 44927);
    EXPECT_EQ(h.ST.STLength[2], 45);
    EXPECT_EQ(h.HalfPJudge[2].Name, "SMITH, JOHN          (USA)");
    EXPECT_EQ(h.HalfPJudge[2].USSANum, "J222");
    EXPECT_TRUE(h.Snowboard);
    EXPECT_FALSE(h.ScoredRace); // "N" is not "Y"
    EXPECT_EQ(men.NonComp.Officials.TD.Name, "BROWN, ALICE         (CAN)");
    EXPECT_EQ(men.NonComp.Officials.CrsSetter2.Name, "Setter, Two");
    // 37800 seconds are 10:30. The value is compared exactly, so the reader has to make the same
    // single division by 86400.
    EXPECT_EQ(men.NonComp.RunData[2].StartTime, 37800 / 86400.0);
    EXPECT_EQ(men.NonComp.RunData[2].Forunner[3].Name, "Runner, Fore");
    EXPECT_EQ(men.NonComp.RunData[2].ForunnerTimes[3].Start, 36000000000);

    const FFactorsDataType &f = men.NonComp.FFactors;
    EXPECT_EQ(f.FNumber[1], 1010);
    EXPECT_EQ(f.FNumber[5], 1000);
    EXPECT_EQ(f.USSAMaxSeed[5], 990);
    EXPECT_EQ(f.FISMaxSeed[5], 990);
    EXPECT_EQ(f.CategoryAdder[1], 25);
    EXPECT_EQ(f.CategoryAdder[4], 40);
    const RTDataType &rt = men.NonComp.RTData;
    EXPECT_TRUE(rt.RTDontSend); // by its presence, whatever its value
    EXPECT_TRUE(rt.RTDisableChatter);
    // 36930 seconds after midnight are 10:15:30.
    EXPECT_EQ(rt.RTTime, 36930 / 86400.0);
    EXPECT_EQ(men.NonComp.FISLiveData.FISLivePassword, "plain-old");
    EXPECT_TRUE(men.NonComp.FISLiveData.FISLiveSending);
    EXPECT_EQ(men.NonComp.Notes.Page[1], "line one\r\nline two");

    ASSERT_EQ(men.NumberComps, 2);
    ASSERT_EQ(men.NumberHidden, 1);
    const CompetitorType &a = men.Comp[1];
    EXPECT_EQ(a.Bib, "7");
    EXPECT_EQ(a.Name, QString::fromUtf8("M\xc3\xbcller, J\xc3\xbcrgen"));
    EXPECT_EQ(a.AmountPaid, ComplimentaryEntry);
    EXPECT_EQ(a.Time[1].Status, 1);
    // 10:00:00.12 in microseconds; the finish below is 10:01:01.34, the same times that the log
    // lines further down show.
    EXPECT_EQ(a.Time[1].Start, 36000120000);
    EXPECT_EQ(a.Time[1].Finish, 36061340000);
    EXPECT_EQ(a.Time[1].Interval[2], 36030000000);
    EXPECT_EQ(a.Time[1].StartOfSpeed[1], 36010000000);
    EXPECT_EQ(a.Time[1].EndOfSpeed[1], 36011000000);
    // One microsecond past eleven o'clock, so the last digit must come through unrounded.
    EXPECT_EQ(a.Time[2].Start, 39600000001);
    EXPECT_EQ(a.HalfPRound[1].Run[2].Status, 1);
    EXPECT_EQ(a.HalfPRound[1].Run[2].Score[3], 850);
    EXPECT_EQ(a.BXRound[2].Heat, 3);
    EXPECT_EQ(a.BXRound[2].Rank, 1);
    EXPECT_EQ(a.XRef[2], "x&y");
    EXPECT_EQ(men.Comp[2].Bib, "9");
    // Hidden competitors have a list of their own that also counts from 1, so bib 8 is Hidden[1]
    // and leaves no gap between bibs 7 and 9.
    EXPECT_EQ(men.Hidden[1].Bib, "8");
    EXPECT_EQ(Race.Sex[2].NumberComps, 1);
    EXPECT_EQ(Race.Sex[2].Comp[1].Name, "Woman, One");

    // The pictures keep their names only, never the folders a foreign file names.
    EXPECT_EQ(Race.ReportGraphics[1].ImageName, "left.bmp");
    EXPECT_EQ(Race.ReportGraphics[1].Size, 40);
    EXPECT_EQ(Race.ReportGraphics[6].ImageName, "other.jpg");
    EXPECT_EQ(Race.ReportGraphics[6].YOffset, -3);
    EXPECT_EQ(Race.ReportGraphics[3].ImageName, "default"); // untouched: the cleared race's default

    EXPECT_EQ(TimingLogLines(), (QStringList{"10:00:00.12 Start bib 7", "10:01:01.34 Finish bib 7"}));
    const KeyPadLogType &keys = KeyPadLog();
    EXPECT_EQ(keys.PosInGrid, 1);
    ASSERT_EQ(keys.Rows.size(), 2);
    // The leading blanks belong to the value and must not be trimmed on reading.
    EXPECT_EQ(keys.Rows[0][KeyPadJudgeColumn], "   Head");
    EXPECT_EQ(keys.Rows[0][KeyPadBibColumn], "7");
    EXPECT_EQ(keys.Rows[1][KeyPadScoreColumn], "8.5");
    EXPECT_EQ(keys.Rows[1][KeyPadNotesColumn], "Bib not found");

    // Each half's header went to the companion; the race was cleared first.
    const QList<ChangeQueueItem> items = ChangeQueueItems();
    QStringList descriptions;
    for (const ChangeQueueItem &item : items)
        descriptions << item.Description;
    // The order matters to the receiver: a ClearRace arriving after the headers would wipe what
    // they had just set.
    EXPECT_EQ(descriptions, (QStringList{"ClearRace", "CurrentSex", "Header1", "Header2"}));
    // The packet of a header begins with its name and a bar, and the ampersand of the governing
    // body is escaped as in the file.
    EXPECT_TRUE(items[2].Data.startsWith("Header1|<Header>|<Country>USA</Country>|<GoverningBody>U.S. SKI &amp; SNOWBOARD</GoverningBody>|"));
    EXPECT_TRUE(items[2].Data.endsWith("|</Header>"));
}

TEST_F(RaceFileTest, ABadValueIsReportedAndCostsOnlyItsField)
{
    // YearOfBirth, GateNumber and Score1 hold numbers that their fields cannot take. They sit at
    // three depths, in the competitor, in a run and in a judged run, and each is followed by good
    // values that must still be read.
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<QVL_USSA_FIS_Race>\r\n"
                            "  <Men>\r\n"
                            "    <Comp>\r\n"
                            "      <Bib>5</Bib>\r\n"
                            "      <YearOfBirth>99999999999</YearOfBirth>\r\n"
                            "      <Name>Still, Read</Name>\r\n"
                            "      <Time1>\r\n"
                            "        <Status>1</Status>\r\n"
                            "        <GateNumber>-99999999999</GateNumber>\r\n"
                            "        <MicroFinish>36000000000</MicroFinish>\r\n"
                            "      </Time1>\r\n"
                            "      <HalfPRound1>\r\n"
                            "        <Run1>\r\n"
                            "          <Score1>70000</Score1>\r\n"
                            "          <Score2>700</Score2>\r\n"
                            "        </Run1>\r\n"
                            "      </HalfPRound1>\r\n"
                            "      <Team>USA</Team>\r\n"
                            "    </Comp>\r\n"
                            "  </Men>\r\n"
                            "</QVL_USSA_FIS_Race>\r\n";
    const OpenRaceResult opened = openText(file);
    EXPECT_TRUE(opened.RaceRead);
    // The race counts as read but not as complete, which lets a caller tell a partial reading from
    // a failed one.
    EXPECT_FALSE(opened.Complete);
    EXPECT_EQ(opened.FailedElements, 3);
    EXPECT_EQ(ErrorTrace().count("ERangeError"), 3);
    const CompetitorType &c = Race.Sex[1].Comp[1];
    // A field whose value was refused stays at 0; no clipped or wrapped number is put in its
    // place.
    EXPECT_EQ(c.YearOfBirth, 0);
    EXPECT_EQ(c.Name, "Still, Read");
    EXPECT_EQ(c.Time[1].Status, 1);
    EXPECT_EQ(c.Time[1].GateNumber, 0);
    EXPECT_EQ(c.Time[1].Finish, 36000000000);
    EXPECT_EQ(c.HalfPRound[1].Run[1].Score[1], 0);
    EXPECT_EQ(c.HalfPRound[1].Run[1].Score[2], 700);
    EXPECT_EQ(c.Team, "USA");
}

// A whole-day date is kept exactly as written while it is a day a date can be (1 January 1 to
// 31 December 9999); a day count beyond that, 18 digits or more than 64 bits hold, is no date: it
// costs its element, so the race reads in part instead of saving back another number or 0.
TEST_F(RaceFileTest, AWholeDayDateReadsExactlyOrAsARangeError)
{
    // Day 2958465 is 31 December 9999 and -693593 is 1 January of year 1, so the rows next to them
    // are one day too far. The number with 18 mixed digits is above 2 to the power 53, where a
    // double can no longer hold every whole number.
    const struct {
        const char *value;
        bool read;
    } cases[] = {
        {"45001", true},
        {"-693593", true},
        {"2958465", true},
        {"2958466", false},
        {"-693594", false},
        {"999999999999999999", false},
        {"123456789012345678", false},
        {"99999999999999999999", false},
    };
    for (const auto &c : cases) {
        for (const char *tag : {"RaceDate", "RTDate"}) {
            SCOPED_TRACE(std::string(tag) + " " + c.value);
            // The trace is counted further down, so messages of the previous round have to go
            // first.
            ClearErrorTrace();
            const bool header = QByteArray(tag) == "RaceDate";
            // Indented and ended as the writer does it, because the same bytes are searched for in
            // the saved file at the end.
            const QByteArray element = "      <" + QByteArray(tag) + ">" + c.value + "</" + tag + ">\r\n";
            const QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                    "<QVL_USSA_FIS_Race>\r\n"
                                    "  <Men>\r\n" +
                                    QByteArray(header ? "    <Header>\r\n" : "    <RTData>\r\n") + element +
                                    "      <" + (header ? "RaceName>Spring Cup</RaceName" : "RTResort>Big Sky</RTResort") +
                                    ">\r\n" + (header ? "    </Header>\r\n" : "    </RTData>\r\n") +
                                    "  </Men>\r\n"
                                    "</QVL_USSA_FIS_Race>\r\n";
            const OpenRaceResult opened = openText(file);
            ASSERT_TRUE(opened.RaceRead);
            EXPECT_EQ(opened.Complete, c.read);
            EXPECT_EQ(opened.FailedElements, c.read ? 0 : 1);
            const NonCompType &nc = Race.Sex[1].NonComp;
            const DateTimeValue day = header ? nc.Header.RaceDate : nc.RTData.RTDate;
            const QString rest = header ? nc.Header.RaceName : nc.RTData.RTResort;
            EXPECT_EQ(rest, header ? "Spring Cup" : "Big Sky") << "the next element is read";
            if (!c.read) {
                EXPECT_EQ(day, 0);
                EXPECT_EQ(ErrorTrace().count("ERangeError"), 1);
                // A refused date leaves nothing to write back, so the round ends here.
                continue;
            }
            EXPECT_EQ(day, QByteArray(c.value).toDouble());
            // Saved, it is written as it was read.
            EXPECT_TRUE(saveTo(path("dates.Pistora")).contains(element)) << "written back as read";
        }
    }
}

TEST_F(RaceFileTest, AFullHalfWithHiddenCompetitorsReadsBackWhole)
{
    // A reference into the global race: after an opening it shows what was read, not the values
    // entered here.
    SexType &men = Race.Sex[1];
    for (int p = 1; p <= MaxCompetitors; ++p)
        men.Comp[p].Bib = QString::number(p);
    // The list is filled to its last place, 500. The three hidden competitors are kept apart and
    // must not count against that limit.
    men.NumberComps = MaxCompetitors;
    for (int h = 1; h <= 3; ++h)
        men.Hidden[h].Bib = "H" + QString::number(h);
    men.NumberHidden = 3;
    const QString file = path("full.Pistora");
    saveTo(file);
    const OpenRaceResult opened = OpenRaceFile(file);
    EXPECT_TRUE(opened.Complete);
    EXPECT_EQ(men.NumberComps, MaxCompetitors);
    EXPECT_EQ(men.Comp[MaxCompetitors].Bib, "500");
    EXPECT_EQ(men.NumberHidden, 3);
    EXPECT_EQ(men.Hidden[3].Bib, "H3");

    // One more than fits is reported, not written past the list.
    QByteArray text = test::ReadBytes(file);
    // Adds a 501st competitor just before the men's closing element, where all other places are
    // already taken.
    text.replace("  </Men>", "    <Comp>\r\n      <Bib>501</Bib>\r\n      <Name>Extra, One</Name>\r\n    </Comp>\r\n  </Men>");
    const OpenRaceResult overfull = openText(text);
    EXPECT_TRUE(overfull.RaceRead);
    EXPECT_FALSE(overfull.Complete);
    // The report names the half, the bib and the name, so the user can tell who was left out.
    EXPECT_EQ(overfull.NotPlaced, QStringList{"Men: 501 Extra, One"});
    EXPECT_EQ(men.NumberComps, MaxCompetitors);
    EXPECT_EQ(men.NumberHidden, 3);
}

TEST_F(RaceFileTest, AHalfWithoutFactorsReadsAsItWillAfterItsSave)
{
    // The combined event's factors were left at 0 when the file lacked a half's factors, but
    // filled in once the race had been saved and opened again.
    const struct {
        const char *name;
        const char *text;
    } files[] = {
        {"no halves", "<QVL_USSA_FIS_Race>\r\n</QVL_USSA_FIS_Race>\r\n"},
        {"halves without factors",
         "<QVL_USSA_FIS_Race>\r\n<Men>\r\n</Men>\r\n<Women>\r\n<Header>\r\n</Header>\r\n</Women>\r\n"
         "</QVL_USSA_FIS_Race>\r\n"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        // Missing halves or factors are no error, so both texts must read as complete.
        ASSERT_TRUE(openText(f.text).Complete);
        for (int half = 1; half <= 2; ++half) {
            SCOPED_TRACE(half);
            const FFactorsDataType &factors = Race.Sex[half].NonComp.FFactors;
            EXPECT_EQ(factors.FNumber[5], 1000);
            EXPECT_EQ(factors.USSAMaxSeed[5], 990);
            EXPECT_EQ(factors.FISMaxSeed[5], 990);
        }
        const QString file = path("saved.Pistora");
        // Saving, opening and saving again must give equal bytes. Had the first opening left the
        // factors at 0, the second save would contain them and differ from the first.
        const QByteArray first = saveTo(file);
        ASSERT_TRUE(OpenRaceFile(file).Complete);
        EXPECT_TRUE(saveTo(file) == first) << "the race changed between its first opening and its save";
    }
}

TEST_F(RaceFileTest, AFileThatCannotBeReadOrHoldsNoRaceLeavesTheRaceAlone)
{
    // The name serves as a marker: a reader that cleared the race before knowing that the file is
    // good would lose it.
    Race.Sex[1].NonComp.Header.RaceName = "kept";
    const QString missing = path("missing.Pistora");
    OpenRaceResult opened = OpenRaceFile(missing);
    EXPECT_FALSE(opened.RaceRead);
    EXPECT_FALSE(opened.Complete);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], "Unable to Read Race File\r\r" + missing);

    const QString other = path("notes.txt");
    // Well-formed at its start, but with another root element. It even has a RaceName, which must
    // not reach the race.
    ASSERT_TRUE(test::WriteBytes(other, "<?xml version=\"1.0\"?>\r\n<Something>\r\n<RaceName>x</RaceName>\r\n"));
    opened = OpenRaceFile(other);
    EXPECT_FALSE(opened.RaceRead);
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_EQ(prompts.texts[1],
              other + "\r\rThis file does not contain a race or an error occured reading the file!");
    EXPECT_EQ(Race.Sex[1].NonComp.Header.RaceName, "kept");
    // A file that gave no race must not be offered among the recent files.
    EXPECT_TRUE(view.recentFiles.isEmpty());
}

TEST_F(RaceFileTest, AFailedSaveLeavesTheOldFileAndSaysSo)
{
    // Both ways of failing below must show this same text. The carriage returns separate its
    // lines.
    const QString saveError =
        "Unable to Save Race File\r\r- File may be open by another application\r- Media (such as Memory "
        "Stick) may have been removed\r\rOr, you may need to use 'Save As' and save under a different name.";
    Race.Sex[1].NonComp.Header.RaceName = "new";

    // A folder that takes no new file: the old race file stays as it was.
    if (geteuid() != 0) {
        // Skipped for the superuser, whom folder permissions do not stop.
        const QString folder = path("locked");
        QDir().mkpath(folder);
        QString file = folder + "/race.Pistora";
        ASSERT_TRUE(test::WriteBytes(file, "old race"));
        // The folder loses its write permission while the file in it stays writable. Writing
        // straight into the old file would therefore succeed and destroy it, so this shows that a
        // new file is made first.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const SaveRaceResult saved = SaveRaceFile(file);
        // Given back before the checks, so that an assertion which ends the test early cannot
        // leave a folder that resists being removed.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(saved.Saved);
        EXPECT_EQ(test::ReadBytes(file), QByteArray("old race"));
        // Asserted, because back() on an empty list is undefined.
        ASSERT_FALSE(prompts.texts.isEmpty());
        EXPECT_EQ(prompts.texts.back(), saveError);
    }

    // A name that cannot be replaced by a file (a folder of that name) fails for every user.
    prompts.texts.clear();
    QString blocked = path("blocked.Pistora");
    QDir().mkpath(blocked);
    // The file inside keeps the folder from being empty, so it can neither be replaced nor quietly
    // removed, and shows afterwards that nothing was touched.
    ASSERT_TRUE(test::WriteBytes(blocked + "/inside.txt", "kept"));
    const SaveRaceResult saved = SaveRaceFile(blocked);
    EXPECT_FALSE(saved.Saved);
    EXPECT_EQ(test::ReadBytes(blocked + "/inside.txt"), QByteArray("kept"));
    EXPECT_EQ(prompts.texts, QStringList{saveError});
}

TEST_F(RaceFileTest, ARaceWhoseFolderIsGoneIsSavedInTheDataFolder)
{
    struct Row {
        const char *name;
        int copiesPresent; // -1: no file of that name in the data folder
        QString savedAs;
    };
    // The first copy is numbered 2. With two copies present, Copy2 and Copy3 are taken and Copy4
    // is used. With 98 present the names up to Copy99 are taken, and the save gives up.
    const Row rows[] = {
        {"name free", -1, "Cup.Pistora"},
        {"name taken", 0, "Copy2_Cup.Pistora"},
        {"name and two copies taken", 2, "Copy4_Cup.Pistora"},
        {"every copy taken", 98, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs a data folder with exactly its own files, so the copies of the previous
        // row are removed first.
        QDir(DataFolder).removeRecursively();
        QDir().mkpath(DataFolder);
        if (row.copiesPresent >= 0)
            test::WriteBytes(DataFolder + "/Cup.Pistora", "other race");
        // Writes as many copies as the row says, starting at number 2; for 0 or -1 the loop does
        // not run.
        for (int n = 2; n < 2 + row.copiesPresent; ++n)
            test::WriteBytes(DataFolder + QString("/Copy%1_Cup.Pistora").arg(n), "copy");
        prompts.texts.clear();
        view.calls.clear();

        // The folder in this path does not exist. Only the part after the last backslash is
        // carried over to the data folder.
        QString file = "C:\\Races\\Gone\\Cup.Pistora";
        const SaveRaceResult saved = SaveRaceFile(file);
        if (row.savedAs.isEmpty()) {
            EXPECT_FALSE(saved.Saved);
            EXPECT_FALSE(saved.Relocated);
            // When every name is taken the caller's file name must stay as it was, since nothing
            // was written under another one.
            EXPECT_EQ(file, "C:\\Races\\Gone\\Cup.Pistora");
            EXPECT_EQ(prompts.texts, QStringList{"Unable to Save File!"});
            continue;
        }
        const QString target = DataFolder + "/" + row.savedAs;
        EXPECT_TRUE(saved.Saved);
        EXPECT_TRUE(saved.Relocated);
        // The name passed in now points to the new place, so later saves by the caller go there.
        EXPECT_EQ(file, target);
        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_EQ(prompts.texts[0], "File could not be saved under original name.\rFolder no longer exists!\r\r"
                                    "File will be saved as:\r\r" + target);
        // The name of the open race has changed, so the main window's title has to be set again.
        EXPECT_TRUE(view.calls.contains("SetMainTitle"));
        EXPECT_TRUE(test::ReadBytes(target).startsWith("<?xml"));
        if (row.copiesPresent >= 0) {
            // The file that already had this name belongs to another race and must keep its
            // content.
            EXPECT_EQ(test::ReadBytes(DataFolder + "/Cup.Pistora"), QByteArray("other race"));
        }
    }
}

TEST_F(RaceFileTest, AnEventFileOfTheVolaLinkTakesTheEventAndASnapshot)
{
    RecordingVolaLink link;
    // The link is a local object, so it has to be uninstalled before the test ends or the program
    // would keep a pointer to an object that is gone.
    InstallVolaLink(&link);
    const QString folder = path("vola");
    QDir().mkpath(folder);
    Race.Sex[1].NonComp.Header.RaceName = "event";
    saveTo(folder + "/Event007.Pistora");
    saveTo(folder + "/Cup007.Pistora");

    ASSERT_TRUE(OpenRaceFile(folder + "/Cup007.Pistora").RaceRead);
    // The folder is the same for both files; the name alone decides, and Cup007 is not an event
    // file.
    EXPECT_EQ(link.opened, 0);
    ASSERT_TRUE(OpenRaceFile(folder + "/Event007.Pistora").RaceRead);
    EXPECT_EQ(link.opened, 1);
    // The file itself says "event". The snapshot holds the name set by the link, so it was taken
    // after the event had been read from the database.
    EXPECT_EQ(RaceSnapshot.Sex[1].NonComp.Header.RaceName, "from the event database");
    InstallVolaLink(nullptr);
    ClearRace(RaceSnapshot);
}

TEST_F(RaceFileTest, TheFisLivePasswordIsSealedForThisUserOnly)
{
    Race.Sex[2].NonComp.FISLiveData.FISLivePassword = "s3cret";
    const QString file = path("sealed.Pistora");
    // The password must not stand readable in the file, and yet opening it with the same key gives
    // it back.
    const QByteArray bytes = saveTo(file);
    EXPECT_FALSE(bytes.contains("s3cret"));
    ASSERT_TRUE(OpenRaceFile(file).Complete);
    EXPECT_EQ(Race.Sex[2].NonComp.FISLiveData.FISLivePassword, "s3cret");

    // Another user's file (another key): the password has to be typed again.
    SetSecretKeyFile(path("other.key"));
    // With another key the race still opens and only the password comes back empty, never as
    // garbled text.
    ASSERT_TRUE(OpenRaceFile(file).RaceRead);
    EXPECT_TRUE(Race.Sex[2].NonComp.FISLiveData.FISLivePassword.isEmpty());
}


// A save killed at the wrong moment leaves its complete temporary copy beside the race file; the
// next save of that file moves it to the backups folder, and only it: another race's leftover, a file
// of another name and one of the same form that holds no race all stay.
TEST_F(RaceFileTest, TheNextSaveMovesTheCopyThatAKilledSaveLeftToTheBackups)
{
    Race.Sex[1].Comp[1].Bib = "7";
    Race.Sex[1].NumberComps = 1;
    // Kept as a real race file, so the leftovers made from it hold a race and only their names
    // decide what happens to them.
    const QByteArray earlier = saveTo(path("MyRace.Pistora"));
    const struct {
        const char *name;
        QByteArray bytes;
        bool removed;
    } files[] = {
        {"MyRace.Pistora.XyZabc", earlier, true},
        {"Other.Pistora.XyZabc", earlier, false},
        {"MyRace.Pistora.bak", earlier, false},
        {"MyRace.Pistora.Readme", "my own notes", false},
        {"MyRace.Pistora.Saved2", earlier, false},
    };
    for (const auto &f : files)
        ASSERT_TRUE(test::WriteBytes(path(f.name), f.bytes));

    // Changes the race before the second save, so the new file can be told from the leftover that
    // holds the earlier state.
    Race.Sex[1].Comp[1].Name = "Moser, Anna";
    saveTo(path("MyRace.Pistora"));
    for (const auto &f : files) {
        EXPECT_EQ(QFileInfo::exists(path(f.name)), !f.removed) << f.name;
        EXPECT_EQ(QFileInfo::exists(QDir(BackupsFolder()).filePath(QString::fromLatin1(f.name))), f.removed) << f.name;
    }
    // The copy is moved with its content whole, since it may be the only trace of what the
    // interrupted save was to store.
    EXPECT_EQ(test::ReadBytes(QDir(BackupsFolder()).filePath(QStringLiteral("MyRace.Pistora.XyZabc"))), earlier);
    EXPECT_NE(test::ReadBytes(path("MyRace.Pistora")), earlier);
}
