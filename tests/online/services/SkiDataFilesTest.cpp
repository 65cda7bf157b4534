/*
 * Exercises the export of race results to two file formats, an XML document and an older text form
 * made of numbered sections and semicolon-separated records. The first tests call the naming,
 * folding and splitting helpers directly. The others fill the global Race, set the answer to the
 * destination question where one is needed, call a save routine with the window, and read the
 * result back from the ski data folder. What comes back is compared whole with a golden file or
 * picked apart by token, section and field. Race and the prompt answer have to be in place before
 * the save. Several tests then look at Race again, because an export must leave it as it was.
 */
#include "online/services/FISResultsCommon.h"
#include "online/services/FISResultsFile.h"
#include "online/services/OldResultsFormat.h"

#include "core/base/Cp1252.h"
#include "core/base/VersionInfo.h"
#include "core/files/ProgramDefaults.h"
#include "core/files/RaceFile.h"
#include "core/files/XmlFormat.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/results/Penalty.h"
#include "core/results/Points.h"
#include "core/results/RunTimes.h"

#include "online/services/SkiDataRaces.h"
#include "support/CleanProgram.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace pistora {
namespace {

// The fixture adds to the clean program state the readers for written XML and the window handed to
// the save routines. The helpers work on a flat token list in which an opening tag is one string
// with its attributes, such as "<AL_ranked Status=QLF>", and the text of an element is the token
// after it.
class SkiDataTest : public test::CleanProgramTest {
protected:
    // The base class runs first, so the choice of half 1 made here is the state in which the test
    // body starts.
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
    }

    static QString skiDataPath(const QString &name) { return SkiDataFilesFolder() + u'/' + name; }

    // The golden file's content, or, with PISTORA_UPDATE_GOLDEN set, the file written from `bytes`.
    static QByteArray golden(const QString &name, const QByteArray &bytes)
    {
        const QString relative = QStringLiteral("online/fixtures/skidata/") + name;
        // With the variable set, the comparison that follows compares the output with itself,
        // since the bytes just written are read straight back. Such a run proves nothing about the
        // format: the changed golden file has to be looked at by hand.
        if (qEnvironmentVariableIsSet("PISTORA_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(test::FixturePath(relative)).absolutePath());
            test::WriteBytes(test::FixturePath(relative), bytes);
        }
        return test::ReadFixture(relative);
    }

    // The file as the golden files hold it: the program's version left out.
    static QByteArray withoutVersion(QByteArray bytes)
    {
        // Works on its own copy of the bytes. The placeholder keeps a golden file valid when the
        // program's version changes, and update mode stores the same placeholder because the
        // callers pass bytes that went through here.
        return bytes.replace(SkiDataVersionText().toLatin1(), "Version x");
    }

    // Compares by token, so a difference shows up as a difference in content, and then checks the
    // layout on the raw bytes. A failed ASSERT leaves just this helper: the calling test goes on
    // with its next statement.
    static void expectXmlMatchesGolden(const QString &fileName, const QString &goldenName)
    {
        const QByteArray written = withoutVersion(test::ReadBytes(skiDataPath(fileName)));
        ASSERT_FALSE(written.isEmpty());
        const test::XmlTokens tokens = test::ReadXmlTokens(written);
        ASSERT_TRUE(tokens.Error.isEmpty()) << tokens.Error.toStdString();
        const test::XmlTokens expected = test::ReadXmlTokens(golden(goldenName, written));
        ASSERT_TRUE(expected.Error.isEmpty()) << expected.Error.toStdString();
        EXPECT_EQ(tokens.Tokens.join(u'\n').toStdString(), expected.Tokens.join(u'\n').toStdString());
        // One element per line, four blanks per depth.
        EXPECT_TRUE(written.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Fisresults>\r\n    <Raceheader "));
        // Seven bits are required of the whole file, so a letter that escaped the folding fails
        // here even if the golden file contains it too.
        for (char c : written)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "not 7-bit";
    }

    // The tokens from the element that opens with `open` to its end.
    static QStringList element(const QStringList &tokens, const QString &open)
    {
        // The opening tag must match completely, attributes included. With several matching
        // elements the first one is taken, which is why a search for a ranked entry yields the one
        // listed first.
        const qsizetype from = tokens.indexOf(open);
        if (from < 0)
            return {};
        // Cuts the bare element name out of the opening tag. In "<AL_ranked Status=QLF>" the blank
        // is at 10, so 9 characters from position 1 give "AL_ranked"; "<AL_raceinfo>" has no
        // blank, so its length less the two brackets is used.
        const QString name = open.mid(1, open.indexOf(u' ') > 0 ? open.indexOf(u' ') - 1 : open.size() - 2);
        const qsizetype to = tokens.indexOf(QStringLiteral("</") + name + u'>', from);
        return tokens.mid(from, to - from + 1);
    }

    // Finds a tag without attributes and returns the token after its first occurrence, whatever
    // that token is. A missing tag gives a null string, which compares equal to an empty one, so
    // an expectation of empty text cannot tell the two apart.
    static QString text(const QStringList &tokens, const QString &tag)
    {
        const qsizetype at = tokens.indexOf(u'<' + tag + u'>');
        return at >= 0 && at + 1 < tokens.size() ? tokens[at + 1] : QString();
    }

    // The race-information element of the results file written now (its name in `name`).
    QStringList savedRaceInfo(QString &name)
    {
        // A refused save yields an empty list, so callers assert that the list is not empty before
        // they look at values. The element name is the alpine one, which limits this helper to
        // alpine races.
        if (!SaveSkiDataXml(window, name))
            return {};
        return element(test::ReadXmlTokens(test::ReadBytes(skiDataPath(name))).Tokens, QStringLiteral("<AL_raceinfo>"));
    }

    // Carries the export options into the save routines. A test that wants penalty reports or
    // masters split by gender sets the members here before it saves.
    SkiDataWindowType window;
};

QStringList FileLines(const QString &path)
{
    // The last line break is removed before the split; otherwise a trailing empty string would be
    // counted as a line. The number of strings returned is therefore the number of lines in the
    // file, which the checks of section 99 rely on.
    QString text = FromCp1252(test::ReadBytes(path));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// The lines of a section, its brackets left out.
QStringList Section(const QStringList &lines, int n)
{
    const QString mark = QStringLiteral("[%1]").arg(n);
    const qsizetype from = lines.indexOf(mark);
    if (from < 0)
        return {};
    return lines.mid(from + 1, lines.indexOf(mark, from + 1) - from - 1);
}

// ---- Names, levels and text rules ---------------------------------------------------------------

TEST_F(SkiDataTest, FileNamesAreMadeAndCheckedByLevelAndCountry)
{
    // At level 'F' the name is built from country, FIS code and TD number; at level 'U' it is the
    // race code alone. The XML name joins the TD number with an underscore, while the text name
    // uses it as the extension. The last row shows that a Canadian race may have a code, "X", that
    // does not follow the letter and four digits of the accepted USA row.
    struct Case {
        const char *Country;
        char Level;
        const char *FisCode;
        const char *TD;
        const char *RaceCode;
        const char *Xml;  // expected name, or empty when refused
        const char *Text;
        const char *Refusal; // the start of the refusal
    } cases[] = {
        {"USA", 'F', "0123", "1234", "", "USA0123_1234.xml", "USA0123.1234", ""},
        // A refused FIS-level name names the one field at fault.
        {"USA", 'F', "012", "1234", "", "", "",
         "Invalid Ski Data File Name : USA012 .1234\r\rThe FIS Code on the Header tab is \"012\": it must be 4 "
         "characters without blanks."},
        {"USA", 'F', "0123", "", "", "", "",
         "Invalid Ski Data File Name : USA0123.\r\rThe TD FIS Number on the Officials tab is missing."},
        {"USA", 'F', "0123", "12", "", "", "",
         "Invalid Ski Data File Name : USA0123.12\r\rThe TD FIS Number on the Officials tab is \"12\": it must be 3 "
         "or 4 characters without blanks."},
        {"US", 'F', "0123", "123", "", "", "",
         "Invalid Ski Data File Name : US0123.123\r\rThe Country on the Header tab is \"US\": it must be 3 "
         "characters without blanks."},
        {"USA", 'U', "", "", "ABCD", "", "", "Invalid Ski Data File Name : ABCD.txt   Due to invalid USSA Race Code\r(race"},
        {"USA", 'U', "", "", "N1234", "N1234.xml", "N1234.txt", ""},
        {"CAN", 'U', "", "", "X", "X.xml", "X.txt", ""},
    };
    for (const Case &c : cases) {
        HeaderDataType &h = Race.Sex[1].NonComp.Header;
        // The header is reused from row to row, so all the fields that differ between rows are
        // assigned anew, the empty ones too. A code left from the row before could otherwise turn
        // a refusal into a valid name.
        h.Country = QString::fromLatin1(c.Country);
        h.LGB = QStringLiteral("USSA");
        h.RaceLevel = QLatin1Char(c.Level);
        h.FisRaceCode = QString::fromLatin1(c.FisCode);
        h.USSARaceCode = QString::fromLatin1(c.RaceCode);
        Race.Sex[1].NonComp.Officials.TDFISNumber = QString::fromLatin1(c.TD);
        const SkiDataFileNameType xml = SkiDataFileNameFor(true);
        const SkiDataFileNameType text = SkiDataFileNameFor(false);
        EXPECT_EQ(xml.Name, QString::fromLatin1(c.Xml)) << c.FisCode << c.RaceCode;
        EXPECT_EQ(text.Name, QString::fromLatin1(c.Text)) << c.FisCode << c.RaceCode;
        if (*c.Refusal)
            EXPECT_TRUE(xml.Refusal.startsWith(QString::fromLatin1(c.Refusal))) << c.FisCode << c.RaceCode;
        else
            EXPECT_TRUE(xml.Refusal.isEmpty());
        // The reason for a refusal does not depend on the format asked for: the XML request also
        // quotes the name in its text form, as in "USA0123.12".
        EXPECT_EQ(text.Refusal, xml.Refusal);
        EXPECT_EQ(xml.Ok(), *c.Xml != 0);
    }
}

TEST_F(SkiDataTest, LevelTextsFollowTheRaceLevel)
{
    // The two columns differ just for 'K', which has a text in the XML file and none in the older
    // format. 'Z' stands for a letter without a level and must give an empty text in both.
    const struct {
        char Level;
        const char *Xml;
        const char *Older;
    } cases[] = {{'A', "NAC", "NAC"}, {'C', "NC", "NC"},   {'E', "ENL", "ENL"},   {'F', "FIS", "FIS"},
                 {'J', "NJR", "NJR"}, {'K', "WJC", ""},    {'L', "NJC", "NJC"},   {'M', "ECOM", "ECOM"},
                 {'N', "UNI", "UNI"}, {'Q', "FQUA", "FQUA"}, {'S', "SAC", "SAC"}, {'T', "TRA", "TRA"},
                 {'U', "NAT", "NAT"}, {'W', "WC", "WC"},   {'Z', "", ""}};
    HeaderDataType h;
    for (const auto &c : cases) {
        h.RaceLevel = QLatin1Char(c.Level);
        EXPECT_EQ(SkiDataLevelText(h), QString::fromLatin1(c.Xml)) << c.Level;
        EXPECT_EQ(SkiDataLevelText(h, true), QString::fromLatin1(c.Older)) << c.Level;
    }
    // For snowboard at level 'U' the number of the snowboard level replaces the text. At level 'F'
    // the XML form keeps "FIS" and the older form still gives the number, so the second argument
    // matters here as well.
    h.Snowboard = true;
    h.SnowboardLevel = 3;
    h.RaceLevel = QLatin1Char('U');
    EXPECT_EQ(SkiDataLevelText(h), QStringLiteral("3"));
    h.RaceLevel = QLatin1Char('F');
    EXPECT_EQ(SkiDataLevelText(h), QStringLiteral("FIS"));
    EXPECT_EQ(SkiDataLevelText(h, true), QStringLiteral("3"));
}

TEST_F(SkiDataTest, TextIsFoldedToSevenBitsKeepingTheBaseLetters)
{
    // One character may become two, as with ß and Æ, so the result can be longer than the input. A
    // character without a base letter becomes one blank, and markup characters pass through, since
    // escaping is not part of the folding. The literal for ß is split in two because an "e"
    // directly after \x9f would be read as another hex digit.
    const struct {
        const char *In;
        const char *Out;
    } cases[] = {
        {"M\xc3\xbcller", "Muller"},         // ü
        {"J\xc3\xb6rg", "Jorg"},             // ö
        {"Dupr\xc3\xa9", "Dupre"},           // é
        {"Stra\xc3\x9f" "e", "Strasse"},     // ß
        {"\xc3\x86sir \xc3\x98ystein", "AEsir Oystein"},
        {"\xc3\x80 \xc3\xa7", "A c"},
        {"a\tb\xe2\x82\xac", "a b "},        // a tab and the euro sign have no letter
        {"plain <text> & 1.5", "plain <text> & 1.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FoldToSevenBit(QString::fromUtf8(c.In)), QString::fromLatin1(c.Out)) << c.In;
}

TEST_F(SkiDataTest, NamesSplitAtTheCommaWithTheNationTakenOut)
{
    // With a comma, what stands before it is the last name, however many words it has. Without one
    // the first blank divides the name, so "Lee Ann" gives Lee and Ann, and a single word is all
    // last name. Outer blanks are dropped, and the code in brackets goes to the nation in both
    // forms.
    const struct {
        const char *Name;
        const char *Last;
        const char *First;
        const char *Nation;
    } cases[] = {
        {"van der Berg, Hans (NED)", "van der Berg", "Hans", "NED"},
        {"Smith, John", "Smith", "John", ""},
        {"  Smith,John  ", "Smith", "John", ""},
        {"Madonna", "Madonna", "", ""},
        {"Lee Ann (CAN)", "Lee", "Ann", "CAN"},
        {"Garcia Lopez, Maria Jose (ESP)", "Garcia Lopez", "Maria Jose", "ESP"},
    };
    for (const auto &c : cases) {
        const SkiDataNameType n = SplitSkiDataName(QString::fromLatin1(c.Name));
        EXPECT_EQ(n.Last, QString::fromLatin1(c.Last)) << c.Name;
        EXPECT_EQ(n.First, QString::fromLatin1(c.First)) << c.Name;
        EXPECT_EQ(n.Nation, QString::fromLatin1(c.Nation)) << c.Name;
    }
    // A string that is nothing but a comma is kept, so stripping does not empty it.
    EXPECT_EQ(StripEdgeCommas(QStringLiteral(",a,")), QStringLiteral("a"));
    EXPECT_EQ(StripEdgeCommas(QStringLiteral(",")), QStringLiteral(","));
    EXPECT_EQ(StripTrailingNonDigits(QStringLiteral("E12345x ")), QStringLiteral("E12345"));
    // An empty number is replaced by a filler in the shape of a letter and seven digits. A number
    // that is present is trimmed at both ends: the leading blank and the trailing "x" go, the
    // leading letter stays.
    EXPECT_EQ(SkiDataNationalNumber(QString()), QStringLiteral("M0000000"));
    EXPECT_EQ(SkiDataNationalNumber(QStringLiteral(" E123456x")), QStringLiteral("E123456"));
}

TEST_F(SkiDataTest, TwoDigitYearsOfBirthPivotOnTheRaceYear)
{
    // A two-digit year up to that of the race belongs to the race's century, a later one to the
    // century before: for 2025, 25 gives 2025 and 26 gives 1926. A four-digit year is left alone,
    // and 0 stays 0 instead of becoming 2000.
    EXPECT_EQ(FullYearOfBirth(5, 2025), 2005);
    EXPECT_EQ(FullYearOfBirth(25, 2025), 2025);
    EXPECT_EQ(FullYearOfBirth(26, 2025), 1926);
    EXPECT_EQ(FullYearOfBirth(85, 2025), 1985);
    EXPECT_EQ(FullYearOfBirth(1998, 2025), 1998);
    EXPECT_EQ(FullYearOfBirth(0, 2025), 0);
}

// ---- The XML file -----------------------------------------------------------------------------------

TEST_F(SkiDataTest, AlpineFisRaceMatchesItsGoldenFile)
{
    test::MakeAlpineSkiDataRace();
    prompts.answer(PromptButton::Yes); // sent to FIS
    QString name;
    ASSERT_TRUE(SaveSkiDataXml(window, name));
    EXPECT_EQ(name, QStringLiteral("USA0123_1234.xml"));
    ASSERT_FALSE(prompts.texts.isEmpty());
    // The first text is the question that the answer above belongs to, so this also proves that it
    // was asked.
    EXPECT_TRUE(prompts.texts.first().startsWith(QStringLiteral("Some fields in the XML need to be set differently")));
    expectXmlMatchesGolden(name, QStringLiteral("alpine-fis.xml"));
}

TEST_F(SkiDataTest, AlpineEntriesCarryTheirStatusRunGateAndRule)
{
    test::MakeAlpineSkiDataRace();
    prompts.answer(PromptButton::Yes);
    QString name;
    ASSERT_TRUE(SaveSkiDataXml(window, name));
    const QStringList tokens = test::ReadXmlTokens(test::ReadBytes(skiDataPath(name))).Tokens;

    // The run is part of the status, DSQ2 for the second of two runs, and is repeated in the Run
    // element. The time of the first run is still written for a competitor disqualified in the
    // second.
    const QStringList dsq = element(tokens, QStringLiteral("<AL_notranked Status=DSQ2>"));
    ASSERT_FALSE(dsq.isEmpty());
    EXPECT_EQ(text(dsq, QStringLiteral("Run")), QStringLiteral("2"));
    EXPECT_EQ(text(dsq, QStringLiteral("Gate")), QStringLiteral("12"));
    EXPECT_EQ(text(dsq, QStringLiteral("Rule")), QStringLiteral("614.2"));
    EXPECT_EQ(text(dsq, QStringLiteral("Timerun1")), QStringLiteral("51.50"));

    // The winner is the one with the lower total, whatever the list order.
    const QStringList first = element(tokens, QStringLiteral("<AL_ranked Status=QLF>"));
    EXPECT_EQ(text(first, QStringLiteral("Rank")), QStringLiteral("1"));
    EXPECT_EQ(text(first, QStringLiteral("Lastname")), QStringLiteral("Quick"));
    EXPECT_EQ(text(first, QStringLiteral("Totaltime")), QStringLiteral("1:40.37"));
    EXPECT_EQ(text(first, QStringLiteral("Yearofbirth")), QStringLiteral("2005"));

    // The course setter: the last name of several words, the nation out of the first name.
    const QStringList setter = element(tokens, QStringLiteral("<Coursesetter>"));
    EXPECT_EQ(text(setter, QStringLiteral("Lastname")), QStringLiteral("van der Berg"));
    EXPECT_EQ(text(setter, QStringLiteral("Firstname")), QStringLiteral("Hans"));
    EXPECT_EQ(text(setter, QStringLiteral("Nation")), QStringLiteral("NED"));

    // This TD has no national number in the race, so the file gets the filler.
    const QStringList td = element(tokens, QStringLiteral("<TD Function=Delegate>"));
    EXPECT_EQ(text(td, QStringLiteral("NAT_tdnum")), QStringLiteral("M0000000"));
    EXPECT_EQ(text(td, QStringLiteral("Tdnation")), QStringLiteral("USA"));
    // The filler must reach the file without being stored in the officials of the race.
    EXPECT_TRUE(Race.Sex[1].NonComp.Officials.TD.USSANum.isEmpty());
}

TEST_F(SkiDataTest, BothPenaltiesComeFromTheRacePenaltyPasses)
{
    test::MakeAlpineSkiDataRace();
    HeaderDataType &h = Race.Sex[1].NonComp.Header;
    // Penalties are held in hundredths of a point, so 1550 is written as 15.50 and 2000 as 20.00.
    // Two different values show which pass filled which element; equal ones would hide a mix-up.
    h.FISAppPenalty = 1550;
    h.USSAAppPenalty = 2000;
    prompts.answer(PromptButton::Yes);
    QString name;
    const QStringList info = savedRaceInfo(name);
    ASSERT_FALSE(info.isEmpty());
    // The FIS pass applies the FIS penalty of the header, the national pass the national one;
    // both report what was calculated before.
    EXPECT_EQ(text(info, QStringLiteral("Appliedpenalty")), QStringLiteral("15.50"));
    EXPECT_EQ(text(info, QStringLiteral("NAT_appliedpenalty")), QStringLiteral("20.00"));
    EXPECT_EQ(text(info, QStringLiteral("Calculatedpenalty")), QStringLiteral("0.00"));
    EXPECT_EQ(text(info, QStringLiteral("NAT_calculatedpenalty")), QStringLiteral("0.00"));
    // The national pass put the level back.
    EXPECT_EQ(h.RaceLevel, QLatin1Char('F'));
    ASSERT_TRUE(SaveSkiDataText(window, name));
    // The record lists the calculated and applied FIS penalty first, then the calculated and
    // applied national one, and so has to agree with the four XML values above.
    EXPECT_TRUE(FileLines(skiDataPath(name)).contains(QStringLiteral("8;0.00;15.50;0.00;20.00")));
}

// A national GS of two finishers, the second so far behind that his race points stop at 999.99:
// the three missing of the best five count his 999.99 each in C and the rule gives -177.99, so the
// file carries a penalty of 0.00, never a negative one; the minimum-penalty warning is still given.
TEST_F(SkiDataTest, ANationalRaceOfTwoFinishersCarriesAPenaltyThatIsNotNegative)
{
    test::MakeAlpineSkiDataRace();
    SexType &half = Race.Sex[1];
    HeaderDataType &h = half.NonComp.Header;
    // At this level the file is named after the national race code, so a valid code is set along
    // with the level; without it the name would be refused and no race information could be read.
    h.RaceLevel = QLatin1Char('U');
    h.RaceType = 3; // giant slalom
    h.USSARaceCode = QStringLiteral("U0123");
    // Factors and points are kept by race type, so index 3 here and in the loop below has to agree
    // with the RaceType set above.
    half.NonComp.FFactors.FNumber[3] = 1010;
    half.NonComp.FFactors.USSAMaxSeed[3] = 500;
    // One value for each competitor, in the order of the list. The loop runs to NumberComps, so
    // the array must have at least as many entries as the prepared race has competitors.
    const qint32 seeds[] = {3000, 4000, 1000, 2000, 500};
    for (int i = 1; i <= half.NumberComps; ++i)
        half.Comp[i].UssaPoints[3] = seeds[i - 1];
    // 249.87 s against the winner's 101.12 s.
    test::Finished(half.Comp[2], 2, 200000);
    // A = 3000 + 4000 + 3 x 50000; B = 1000 + 2000 + 3000 + 4000 + 50000 (one starter short);
    // C = 0 + 50000 + 3 x 99999; (A + B - C) / 10 is below zero.
    QString name;
    const QStringList info = savedRaceInfo(name);
    ASSERT_FALSE(info.isEmpty());
    EXPECT_EQ(text(info, QStringLiteral("NAT_appliedpenalty")), QStringLiteral("0.00"));
    EXPECT_EQ(text(info, QStringLiteral("NAT_calculatedpenalty")), QStringLiteral("0.00"));
    // A count of one, not just a presence: the user must not see the same warning twice for a
    // single save.
    EXPECT_EQ(prompts.texts.filter(QStringLiteral("minimum penalty of 110 for GS")).size(), 1);
}

TEST_F(SkiDataTest, WritingTheFilesLeavesTheRaceAsItWas)
{
    test::MakeCrossCountrySkiDataRace();
    // A full copy taken before the saves. Holding a reference here would compare the race with
    // itself.
    const SexType before = Race.Sex[1];
    QString name;
    ASSERT_TRUE(SaveSkiData(window, name));
    ASSERT_TRUE(SaveSkiDataXml(window, name));
    // The sorts and the one-run count of the export were the copy's.
    EXPECT_EQ(Race.Sex[1].NumberComps, before.NumberComps);
    for (int i = 1; i <= before.NumberComps; ++i)
        EXPECT_EQ(Race.Sex[1].Comp[i].Bib, before.Comp[i].Bib) << i;
    EXPECT_EQ(Race.Sex[1].NonComp.Header.NumRuns, 2);
    EXPECT_TRUE(Race.Sex[1].NonComp == before.NonComp);
}

// The race as its file would hold it.
QByteArray SavedRaceBytes()
{
    // Serializing gives one value that covers both halves, so a single comparison finds a change
    // in whatever the race file stores. A field that is not written to that file would go
    // unnoticed.
    XmlWriter out(XmlFileMode);
    WriteRaceDocument(out, Race);
    return out.Bytes();
}

// Checks, at every penalty the files compute, that the race is still as it was; throws at the
// chosen one, so that the send fails half-way through its penalty pass.
class WatchingPenaltyReports : public SkiDataPenaltyReports {
public:
    // The snapshot that the race must still equal. Inside this class the name hides the global
    // Race, while SavedRaceBytes, being outside, still reads the global one.
    QByteArray Race;
    int ThrowAt = 0; // the n-th penalty throws; 0: none does
    int Calls = 0;
    QList<qint32> Penalties;

    void PenaltyComputed(const PenaltyRecordType &record, bool, const SexType &) override
    {
        // Counting and comparing come before the throw, so the call that fails is checked like the
        // others. The count runs on over both saves of a case: with ThrowAt at 1 the XML save
        // meets the exception, and the text save runs without one.
        ++Calls;
        EXPECT_EQ(SavedRaceBytes(), Race) << "the race changed during penalty " << Calls;
        Penalties << record.Result().Penalty;
        if (Calls == ThrowAt)
            throw std::runtime_error("report failed");
    }
};

TEST_F(SkiDataTest, WritingTheFilesNeverChangesEitherHalfOfTheRace)
{
    // Make is a plain function pointer, which the lambdas below convert to because they capture
    // nothing. A null MastersSex leaves the split by gender off, and Written is the result
    // expected of both saves.
    struct Case {
        const char *Name;
        void (*Make)();
        PromptButton Destination; // the answer to "sent to FIS?", when it is asked
        QChar MastersSex;
        int ThrowAt;
        bool Written;
    };
    const auto alpine = [] { test::MakeAlpineSkiDataRace(); };
    // Alternates the sexes along the list, odd positions M and even ones F, so the export has to
    // leave out entries between those it keeps. Both race codes are set, one for each gender.
    const auto mastersWomen = [] {
        test::MakeAlpineSkiDataRace();
        HeaderDataType &h = Race.Sex[1].NonComp.Header;
        h.Masters = true;
        h.RaceLevel = QLatin1Char('U');
        h.USSARaceCode = QStringLiteral("M1234");
        h.USSARaceCodeF = QStringLiteral("F1234");
        for (int i = 1; i <= Race.Sex[1].NumberComps; ++i)
            Race.Sex[1].Comp[i].MastersSex = i % 2 ? QLatin1Char('M') : QLatin1Char('F');
    };
    // The prepared race is built in half 1, so it is swapped into half 2 and CurrentSex is moved
    // with it.
    const auto womensHalf = [] {
        test::MakeAlpineSkiDataRace();
        std::swap(Race.Sex[1], Race.Sex[2]);
        Race.CurrentSex = 2;
    };
    const auto refusedName = [] {
        test::MakeAlpineSkiDataRace();
        Race.Sex[1].NonComp.Header.FisRaceCode = QStringLiteral("012");
    };
    const Case cases[] = {
        {"alpine, sent to FIS", alpine, PromptButton::Yes, QChar(), 0, true},
        {"alpine, sent to the nation", alpine, PromptButton::No, QChar(), 0, true},
        {"cross-country, one run for the federations", [] { test::MakeCrossCountrySkiDataRace(); },
         PromptButton::Yes, QChar(), 0, true},
        {"parallel", [] { test::MakeParallelSkiDataRace(); }, PromptButton::Yes, QChar(), 0, true},
        {"masters, the women alone", mastersWomen, PromptButton::Yes, QLatin1Char('F'), 0, true},
        {"the women's half", womensHalf, PromptButton::Yes, QChar(), 0, true},
        {"a refused name", refusedName, PromptButton::Yes, QChar(), 0, false},
        {"a penalty report that fails", alpine, PromptButton::Yes, QChar(), 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both halves are emptied and the selection is put back before Make, since one case leaves
        // CurrentSex at 2 and the makers here fill half 1.
        ClearSexHalf(Race.Sex[1]);
        ClearSexHalf(Race.Sex[2]);
        Race.CurrentSex = 1;
        c.Make();
        // The other half holds a race of its own, in an order of its own.
        const int other = Race.CurrentSex == 1 ? 2 : 1;
        // The other half starts as a copy, then gets two entries exchanged and one renamed. The
        // halves now differ, so an export that sorted the wrong one, or copied one over the other,
        // would change the saved bytes.
        Race.Sex[other] = Race.Sex[Race.CurrentSex];
        std::swap(Race.Sex[other].Comp[1], Race.Sex[other].Comp[2]);
        Race.Sex[other].Comp[1].Name = QStringLiteral("Other, Half");
        const int current = Race.CurrentSex;

        WatchingPenaltyReports reports;
        // The snapshot has to come after all changes to both halves; taken earlier, it would
        // report the preparation itself as a change.
        reports.Race = SavedRaceBytes();
        reports.ThrowAt = c.ThrowAt;
        // The window keeps a pointer to an object that lives for one round of this loop, so it is
        // set again before the saves of each case.
        window.PenaltyReports = &reports;
        window.MastersByGender = !c.MastersSex.isNull();
        window.MastersSex = c.MastersSex;
        QString name;
        prompts.answer(c.Destination);
        EXPECT_EQ(SaveSkiDataXml(window, name), c.Written);
        EXPECT_EQ(SaveSkiDataText(window, name), c.Written);

        EXPECT_EQ(SavedRaceBytes(), reports.Race);
        EXPECT_EQ(Race.CurrentSex, current);
        // The flag belongs to the national penalty pass and must be down again after the saves,
        // also when a report threw in the middle of a penalty.
        EXPECT_FALSE(USSAPenaltyPass);
        // The comparisons during the export take place in the report callback. Without a call they
        // would pass unseen, so a written file must have produced at least one.
        if (c.Written)
            EXPECT_GT(reports.Calls, 0);
    }
}

TEST_F(SkiDataTest, CrossCountryAndParallelRacesMatchTheirGoldenFiles)
{
    test::MakeCrossCountrySkiDataRace();
    QString name;
    ASSERT_TRUE(SaveSkiDataXml(window, name));
    EXPECT_EQ(name, QStringLiteral("CAN0123_1234.xml"));
    expectXmlMatchesGolden(name, QStringLiteral("cross-country.xml"));

    // The first race is cleared away before the second is built in the same half, so that no
    // cross-country entries or settings end up in the parallel file.
    ClearSexHalf(Race.Sex[1]);
    test::MakeParallelSkiDataRace();
    prompts.answer(PromptButton::Yes);
    ASSERT_TRUE(SaveSkiDataXml(window, name));
    expectXmlMatchesGolden(name, QStringLiteral("parallel.xml"));
    const QStringList tokens = test::ReadXmlTokens(test::ReadBytes(skiDataPath(name))).Tokens;
    // Positions 5 to 8 of an alpine bracket share rank 5.
    EXPECT_EQ(tokens.count(QStringLiteral("<Rank>")), 6);
    const qsizetype sixth = tokens.indexOf(QStringLiteral("Racer6"));
    // Guards the next line: a position of -1 would make lastIndexOf search from the end of the
    // list and compare unrelated tokens.
    ASSERT_GT(sixth, 0);
    // Shows that the rank written before Racer6 is 5. Searching back from the name, the nearest
    // "5" must stand directly after the nearest <Rank>; with a rank of 6 the nearest "5" would be
    // somewhere else.
    EXPECT_EQ(tokens.lastIndexOf(QStringLiteral("5"), sixth), tokens.lastIndexOf(QStringLiteral("<Rank>"), sixth) + 1);
    EXPECT_GE(tokens.indexOf(QStringLiteral("<AL_notranked Status=DSQ>")), 0);
}

TEST_F(SkiDataTest, SnowboardCrossListsTheFinalRanksAndTheStops)
{
    HeaderDataType &h = Race.Sex[1].NonComp.Header;
    test::FillSkiDataHeader(h);
    h.Snowboard = true;
    h.RaceType = 5; // snowboard cross
    h.NumRuns = 1;
    h.SnowboardRounds = 1;
    h.BXNumberInHeat = 4;
    test::FillSkiDataOfficials(Race.Sex[1]);
    // Stops the test if the header settings above do not add up to snowboard cross, since the
    // expectations below would then be about another kind of race.
    ASSERT_TRUE(IsSnowboardBX(h));
    // Ranks and times disagree on purpose. The times rise from Rider1 to Rider4, but the ranks are
    // 3, 1, 4, 2, so ordering by final rank gives Rider2, Rider4, Rider1, Rider3, and ordering by
    // time would fail.
    const int ranks[] = {3, 1, 4, 2};
    for (int i = 0; i < 4; ++i) {
        CompetitorType &c = test::SkiDataCompetitor(QStringLiteral("Rider%1, Kim").arg(i + 1),
                                                    QStringLiteral("900%1").arg(i + 1), 2002);
        test::Finished(c, 1, 40000 + 100 * i);
        c.BXRound[1].Heat = 1;
        c.BXRound[1].Rank = quint16(ranks[i]);
    }
    CompetitorType &out = test::SkiDataCompetitor(QStringLiteral("Off, Course"), QStringLiteral("9005"), 2002);
    out.Time[1].Status = StatusDSQ;
    QString name;
    ASSERT_TRUE(SaveSkiDataXml(window, name));
    const test::XmlTokens doc = test::ReadXmlTokens(test::ReadBytes(skiDataPath(name)));
    ASSERT_TRUE(doc.Error.isEmpty()) << doc.Error.toStdString();
    const QStringList &tokens = doc.Tokens;
    EXPECT_EQ(text(tokens, QStringLiteral("Discipline")), QStringLiteral("SBX"));
    // Token 0 is the root element, so the race header with its attributes is token 1.
    EXPECT_EQ(tokens.value(1), QStringLiteral("<Raceheader Sector=SB Gender=M>"));
    // Classified in the order of their final ranks.
    QStringList order;
    // Collects a last name when the nearest opening of a ranked entry before it comes later than
    // the nearest closing one, which means that the name lies inside such an entry. Names of
    // officials before the first entry find -1 for both and are passed over, as are names after a
    // closed entry.
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i] == u"<Lastname>" && i > 0 && tokens.lastIndexOf(QStringLiteral("<SB_ranked Status=QLF>"), i) >
                                                        tokens.lastIndexOf(QStringLiteral("</SB_ranked>"), i))
            order << tokens[i + 1];
    EXPECT_EQ(order, (QStringList{"Rider2", "Rider4", "Rider1", "Rider3"}));
    const QStringList stopped = element(tokens, QStringLiteral("<SB_notranked Status=DSQ>"));
    ASSERT_FALSE(stopped.isEmpty());
    // A rider who was stopped is listed by name and status, without a result element.
    EXPECT_FALSE(stopped.contains(QStringLiteral("<SB_result>")));
    EXPECT_EQ(text(stopped, QStringLiteral("Lastname")), QStringLiteral("Off"));
}

TEST_F(SkiDataTest, WomenOfACanadianNationalRaceAreF)
{
    const struct {
        const char *Country;
        const char *Gender;
    } cases[] = {{"CAN", "F"}, {"USA", "L"}};
    for (const auto &c : cases) {
        ClearSexHalf(Race.Sex[1]);
        ClearSexHalf(Race.Sex[2]);
        test::MakeAlpineSkiDataRace();
        // The maker fills half 1, so the race is copied to half 2 and the original is cleared. The
        // gender can then come from the selected half alone.
        Race.Sex[2] = Race.Sex[1];
        ClearSexHalf(Race.Sex[1]);
        Race.CurrentSex = 2;
        HeaderDataType &h = Race.Sex[2].NonComp.Header;
        h.Country = QString::fromLatin1(c.Country);
        h.RaceLevel = QLatin1Char('U');
        h.USSARaceCode = QStringLiteral("W1234");
        QString name;
        ASSERT_TRUE(SaveSkiDataXml(window, name)) << c.Country;
        const QStringList tokens = test::ReadXmlTokens(test::ReadBytes(skiDataPath(name))).Tokens;
        // The gender is written twice, as an attribute of the header and as an element of its own,
        // and the two must agree.
        EXPECT_EQ(tokens.value(1), QStringLiteral("<Raceheader Sector=AL Gender=%1>").arg(QString::fromLatin1(c.Gender)));
        EXPECT_EQ(text(tokens, QStringLiteral("Gender")), QString::fromLatin1(c.Gender));
    }
}

TEST_F(SkiDataTest, MastersCrossReferencesAreEscapedLikeEveryValue)
{
    test::MakeAlpineSkiDataRace();
    HeaderDataType &h = Race.Sex[1].NonComp.Header;
    h.Masters = true;
    h.RaceLevel = QLatin1Char('U');
    h.USSARaceCode = QStringLiteral("M1234");
    for (int i = 1; i <= Race.Sex[1].NumberComps; ++i)
        Race.Sex[1].Comp[i].MastersSex = QLatin1Char('M');
    // Contains a closing tag, a new element and text that already looks like an escape. Without
    // escaping, the value would end its own element early; if the ampersand alone were left as it
    // is, "&amp;" would be read back as "&".
    Race.Sex[1].Comp[1].XRef[1] = QStringLiteral("</XRef1><Evil>&amp;");
    Race.Sex[1].Comp[1].CompClass = QStringLiteral("M5");
    QString name;
    ASSERT_TRUE(SaveSkiDataXml(window, name));
    const QByteArray bytes = test::ReadBytes(skiDataPath(name));
    const test::XmlTokens tokens = test::ReadXmlTokens(bytes);
    ASSERT_TRUE(tokens.Error.isEmpty()) << tokens.Error.toStdString();
    // The value has to come back character for character, which catches escaping done twice as
    // well as escaping left out.
    EXPECT_EQ(test::FirstElementText(bytes, QStringLiteral("XRef1")), QStringLiteral("</XRef1><Evil>&amp;"));
    EXPECT_FALSE(tokens.Tokens.contains(QStringLiteral("<Evil>")));
    // Masters sent as one field: gender "A".
    EXPECT_EQ(tokens.Tokens.value(1), QStringLiteral("<Raceheader Sector=MA Gender=A>"));
}

TEST_F(SkiDataTest, ARefusedNameWritesNothing)
{
    test::MakeAlpineSkiDataRace();
    Race.Sex[1].NonComp.Header.FisRaceCode = QStringLiteral("012");
    prompts.answer(PromptButton::Yes);
    QString name;
    EXPECT_FALSE(SaveSkiDataXml(window, name));
    EXPECT_TRUE(name.isEmpty());
    ASSERT_FALSE(prompts.texts.isEmpty());
    // Looks at the last text, because the question about the destination may have come before the
    // refusal.
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Invalid Ski Data File Name : USA012 .1234")));
    // An empty listing also results when the folder does not exist, so this holds whether or not
    // the folder was made before the name was refused.
    EXPECT_TRUE(QDir(SkiDataFilesFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(SkiDataTest, AFailedWriteIsReportedAndNotTakenForAFile)
{
    test::MakeAlpineSkiDataRace();
    // A file where the folder should be: neither the folder nor the results file can be made.
    ASSERT_TRUE(test::WriteBytes(SkiDataFilesFolder(), "in the way"));
    QString name;
    prompts.answer(PromptButton::Yes);
    EXPECT_FALSE(SaveSkiDataXml(window, name));
    // The name is an output that callers use to find the file, so it must stay empty when nothing
    // was written.
    EXPECT_TRUE(name.isEmpty());
    ASSERT_FALSE(prompts.texts.isEmpty());
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Unable to Save SkiData File\r\r"))) << prompts.texts.last().toStdString();
    EXPECT_FALSE(SaveSkiDataText(window, name));
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Unable to Save Old Format SkiData File\r\r")));
    // What stood in the way must survive both attempts unchanged.
    EXPECT_EQ(test::ReadBytes(SkiDataFilesFolder()), QByteArray("in the way"));
}

// ---- The older text format ------------------------------------------------------------------------

TEST_F(SkiDataTest, OlderFormatOfAnAlpineRaceMatchesItsGoldenFile)
{
    test::MakeAlpineSkiDataRace();
    QString name;
    ASSERT_TRUE(SaveSkiData(window, name));
    EXPECT_EQ(name, QStringLiteral("USA0123.1234"));
    const QByteArray written = withoutVersion(test::ReadBytes(skiDataPath(name)));
    // The older format is compared byte for byte, so separators and line ends count here, unlike
    // in the token comparison of the XML files.
    EXPECT_EQ(written.toStdString(), golden(QStringLiteral("alpine-fis.txt"), written).toStdString());

    const QStringList lines = FileLines(skiDataPath(name));
    EXPECT_EQ(lines.value(1), QStringLiteral("1;FIS SKI DATA FORMAT"));
    EXPECT_EQ(lines.value(2), QStringLiteral("2;SKI;ALPINE;RESULTS;1"));
    // The first record of section 99 gives the number of lines in the whole file, section marks
    // included. A line added anywhere has to be counted there too.
    EXPECT_EQ(Section(lines, 99).value(0), QStringLiteral("1;%1").arg(lines.size()));
    // Two runs: no course length in the runs' lines.
    const QStringList runs = Section(lines, 3);
    ASSERT_EQ(runs.size(), 4);
    // value() gives a null string for a field that does not exist, so this accepts an empty field
    // and a record that ends earlier.
    EXPECT_EQ(runs[2].split(u';').value(7), QString());
    // Classified in result order, then the others; the run-2 disqualification with its gate.
    const QStringList classified = Section(lines, 6);
    ASSERT_EQ(classified.size(), 2);
    // The last name is in capitals in this format, while the first name keeps its case. The entry
    // with bib 2 comes first because it has the better total.
    EXPECT_TRUE(classified[0].startsWith(QStringLiteral("1;M;QLF;1;2;2;500002;QUICK;Sam;2005;USA;")));
    const QStringList others = Section(lines, 7);
    ASSERT_EQ(others.size(), 3);
    // Each start is escaped and anchored, so it must match from the beginning of a record, and
    // exactly one record may do so. The order of the three is left open. The gate is filled for
    // the disqualification and empty for the other two.
    for (const char *start : {"1;M;DSQ2;12;3;", "1;M;DNF1;;4;", "1;M;DNS1;;5;"})
        EXPECT_EQ(others.filter(QRegularExpression(u'^' + QRegularExpression::escape(QString::fromLatin1(start)))).size(), 1)
            << start;
}

TEST_F(SkiDataTest, OlderFormatOfACrossCountryRaceHasItsOwnSections)
{
    test::MakeCrossCountrySkiDataRace();
    QString name;
    ASSERT_TRUE(SaveSkiDataText(window, name));
    const QByteArray written = withoutVersion(test::ReadBytes(skiDataPath(name)));
    EXPECT_EQ(written.toStdString(), golden(QStringLiteral("cross-country.txt"), written).toStdString());
    const QStringList lines = FileLines(skiDataPath(name));
    QStringList marks;
    // Each mark appears twice, at the start and the end of its section, so repeats are skipped and
    // the list shows the order in which the sections begin. Section 3, which the alpine file uses
    // for its runs, must be absent.
    for (const QString &line : lines)
        if (line.startsWith(u'[') && !marks.contains(line))
            marks << line;
    EXPECT_EQ(marks, (QStringList{"[1]", "[2]", "[4]", "[6]", "[7]", "[50]", "[51]", "[99]"}));
    const QStringList race = Section(lines, 2);
    ASSERT_EQ(race.size(), 13);
    EXPECT_TRUE(race[11].startsWith(QStringLiteral("12;;3;;0;1;0")));
    EXPECT_EQ(Section(lines, 4).size(), 5);
    // A semicolon typed in a name does not split the record.
    const QStringList classified = Section(lines, 6);
    ASSERT_EQ(classified.size(), 2);
    // The semicolon typed in the name comes out as a comma, so field 7 still holds the whole last
    // name.
    EXPECT_EQ(classified[1].split(u';').value(7), QStringLiteral("LONG, WAY"));
    // The other record serves as the measure: equal field counts show that the typed separator did
    // not add a field and shift those after it.
    const int fields = int(classified[0].split(u';').size());
    EXPECT_EQ(classified[1].split(u';').size(), fields);
    EXPECT_EQ(Section(lines, 99).value(0), QStringLiteral("1;%1").arg(lines.size()));
}

TEST_F(SkiDataTest, OneRunRacesWriteTheCourseLength)
{
    test::MakeAlpineSkiDataRace();
    // The number of runs is the one change from the alpine race whose run records leave the length
    // empty, so the value in field 7 is due to this setting.
    Race.Sex[1].NonComp.Header.NumRuns = 1;
    QString name;
    ASSERT_TRUE(SaveSkiDataText(window, name));
    const QStringList runs = Section(FileLines(skiDataPath(name)), 3);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1].split(u';').value(7), QStringLiteral("560"));
}

} // namespace
} // namespace pistora
