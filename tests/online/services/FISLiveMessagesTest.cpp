/*
 * Checks the exact text of the live timing messages, and how the start list, the results and the
 * bib positions are drawn from a race. The first tests call the message builders with plain values
 * and compare every character, carriage returns included. The FISLiveResultsTest cases then fill
 * Race.Sex[1] with competitors and times and compare the result with text or with the output of
 * those same builders, so a wrong builder shows up in the catalogue test first. The last test
 * feeds a reply reader in pieces, since it carries unfinished input from one call to the next.
 */
#include "online/services/FISLiveMessages.h"

#include "core/model/RaceData.h"

#include "support/HandTimed.h"

#include <gtest/gtest.h>

using namespace pistora;
using test::AddCompetitor;
using test::Finished;
using test::HandTimedRaceTest;

TEST(FISLiveMessages, TheCatalogueWritesEachMessageExactly)
{
    // Attribute order is part of the text: inter and speed write their own number before the bib,
    // while the other messages that carry a bib have it as their only attribute. The last rows
    // cover trimming of free text, a null string that still gives an empty text element, and
    // escaping of quotes and angle brackets inside an attribute.
    const struct {
        QString built;
        const char *text;
    } rows[] = {
        {FISLiveNextStartMessage(QStringLiteral("7")),
         "<raceevent>\r<nextstart bib=\"7\">\r<startsin>\r<time>30</time>\r</startsin>\r</nextstart>\r</raceevent>\r"},
        {FISLiveStartMessage(QStringLiteral("7")), "<raceevent>\r<start bib=\"7\"/>\r</raceevent>\r"},
        {FISLiveIntermediateMessage(QStringLiteral("7"), QStringLiteral("31.20"), 2, QStringLiteral("+0.40"),
                                    QStringLiteral("3")),
         "<raceevent>\r<inter i=\"2\" bib=\"7\">\r<time>31.20</time>\r<diff>+0.40</diff>\r<rank>3</rank>\r</inter>\r"
         "</raceevent>\r"},
        {FISLiveSpeedMessage(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("98.25")),
         "<raceevent>\r<speed s=\"1\" bib=\"7\">\r<speed>98.25</speed>\r</speed>\r</raceevent>\r"},
        {FISLiveFinishMessage(QStringLiteral("7"), QStringLiteral("1:01.23"), QStringLiteral("0.50"),
                              QStringLiteral("2")),
         "<raceevent>\r<finish bib=\"7\">\r<time>1:01.23</time>\r<diff>0.50</diff>\r<rank>2</rank>\r</finish>\r"
         "</raceevent>\r"},
        {FISLiveDNFMessage(QStringLiteral("7")), "<raceevent>\r<dnf bib=\"7\"/>\r</raceevent>\r"},
        {FISLiveClearCommand(), "<command>\r<clear/>\r</command>\r"},
        {FISLiveActiveRunCommand(2), "<command>\r<activerun no=\"2\"/>\r</command>\r"},
        {FISLiveTextMessage(QStringLiteral("  Course hold  ")), "<message>\r<text>Course hold</text>\r</message>\r"},
        {FISLiveTextMessage(QString()), "<message>\r<text></text>\r</message>\r"},
        {FISLiveStartMessage(QStringLiteral("A\"<1>")), "<raceevent>\r<start bib=\"A&quot;&lt;1&gt;\"/>\r</raceevent>\r"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(r.built, QString::fromLatin1(r.text)) << r.text;
}

TEST(FISLiveMessages, TheEnvelopeWrapsTheBody)
{
    // The codex is trimmed, the password is escaped, and sequence 7 is padded to the five digits
    // 00007. The body goes in unescaped with its own closing carriage return, and nothing follows
    // the closing livetiming tag.
    EXPECT_EQ(FISLiveEnvelope(QStringLiteral(" 1234 "), QStringLiteral("a&b"), 7, QStringLiteral("10:11:12"),
                              FISLiveClearCommand()),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<livetiming codex=\"1234\" passwd=\"a&amp;b\" "
                             "sequence=\"00007\" timestamp=\"10:11:12\">\r<command>\r<clear/>\r</command>\r"
                             "</livetiming>"));
}

TEST(FISLiveMessages, RaceInformationWithoutIntermediatesHoldsOnlyTheFinish)
{
    FISLiveRaceValuesType v;
    v.RaceName = QStringLiteral("Cup & Trophy");
    v.CourseName = QStringLiteral("Nose");
    v.SkiAreaName = QStringLiteral("Hill");
    v.StartElevation = QStringLiteral("2100");
    v.FinishElevation = QStringLiteral("1800");
    v.VerticalDrop = QStringLiteral("300");
    v.CourseLength = QStringLiteral("900");
    v.DisciplineCode = QStringLiteral("GS");
    v.Gates = 45;
    v.TurningGates = 43;
    // The discipline element inside the run stays empty although the code GS is set; the code
    // appears only in the outer one.
    const QString head = QStringLiteral(
        "<raceinfo>\r<event>Cup &amp; Trophy</event>\r<slope>Nose</slope>\r<discipline>GS</discipline>\r"
        "<gender>F</gender>\r<category>NAC</category>\r<place>Hill</place>\r<tempunit>c</tempunit>\r"
        "<longunit>m</longunit>\r<speedunit>kmh</speedunit>\r<run no=\"2\">\r<discipline />\r<start>2100</start>\r"
        "<finish>1800</finish>\r<height>300</height>\r<length>900</length>\r<gates>45</gates>\r"
        "<turninggates>43</turninggates>\r<racedef>\r");
    // The finish comes after any intermediates and speed traps, so both cases share this tail.
    const QString tail = QStringLiteral("<finish />\r</racedef>\r</run>\r</raceinfo>\r");
    EXPECT_EQ(FISLiveRaceInformation(v, 2, 2), head + tail);
    // The two counts alone add the elements, and each kind is numbered from 1.
    v.Intermediates = 2;
    v.SpeedTraps = 1;
    EXPECT_EQ(FISLiveRaceInformation(v, 2, 2),
              head + QStringLiteral("<inter i=\"1\"/>\r<inter i=\"2\"/>\r<speed s=\"1\"/>\r") + tail);
}

// Adds nothing to its base; it only gives these tests a suite name of their own.
class FISLiveResultsTest : public HandTimedRaceTest {};

TEST_F(FISLiveResultsTest, StartListOrderIsTheStartNumberInRunOneAndThePositionInRunTwo)
{
    CompetitorType &a = AddCompetitor(QStringLiteral("12"));
    a.Name = QStringLiteral("Smith, John");
    a.StartNumber = QStringLiteral("5");
    a.Team = QStringLiteral("USA");
    a.FISNumber = QStringLiteral("6530001");
    CompetitorType &b = AddCompetitor(QStringLiteral("7"));
    b.Name = QStringLiteral("Doe, Jane");
    b.StartNumber = QStringLiteral("9");
    // Holds everything after the first racer's order number, so one text serves both runs; %1
    // takes the second racer's order. The name is split at its comma, and a missing team or FIS
    // number still writes an empty element.
    const QString racers = QStringLiteral(
        "\">\r<bib>12</bib>\r<lastname>Smith</lastname>\r<firstname>John</firstname>\r<nat>USA</nat>\r"
        "<fiscode>6530001</fiscode>\r</racer>\r<racer order=\"%1\">\r<bib>7</bib>\r<lastname>Doe</lastname>\r"
        "<firstname>Jane</firstname>\r<nat></nat>\r<fiscode></fiscode>\r</racer>\r</startlist>\r");
    // Run 1 sends the start numbers 5 and 9; run 2 sends the positions 1 and 2 for the same two
    // racers.
    EXPECT_EQ(FISLiveStartList(Race.Sex[1], 1),
              QStringLiteral("<startlist runno=\"1\">\r<racer order=\"5") + racers.arg(9));
    EXPECT_EQ(FISLiveStartList(Race.Sex[1], 2),
              QStringLiteral("<startlist runno=\"2\">\r<racer order=\"1") + racers.arg(2));
}

TEST_F(FISLiveResultsTest, ACompetitorsResultFollowsTheStatusOfTheRunSent)
{
    // This reference is used again after the second competitor is added, so AddCompetitor must not
    // move the ones already there.
    CompetitorType &a = AddCompetitor(QStringLiteral("12"));
    Finished(a, 1, 61230);
    CompetitorType &b = AddCompetitor(QStringLiteral("7"));
    Finished(b, 1, 60000);
    b.Time[2].Status = StatusDNF;
    // Run 2 not yet run: nothing, whatever run 1 holds.
    EXPECT_EQ(FISLiveCompetitorResult(Race.Sex[1], 1, 2, QString()), QString());
    EXPECT_EQ(FISLiveCompetitorResult(Race.Sex[1], 2, 2, QString()), FISLiveDNFMessage(QStringLiteral("7")));
    // 61230 is 1:01.23 in thousandths of a second. It ranks second behind the 60000 of bib 7, and
    // the difference is sent just as the caller passed it.
    EXPECT_EQ(FISLiveCompetitorResult(Race.Sex[1], 1, 1, QStringLiteral("1.23")),
              FISLiveFinishMessage(QStringLiteral("12"), QStringLiteral("1:01.23"), QStringLiteral("1.23"),
                                   QStringLiteral("2")));
    // The totals are 61230 + 30000 = 91230, or 1:31.23, against 60000 + 32000 = 92000, so bib 12
    // moves from second to first.
    Finished(a, 2, 30000);
    Finished(b, 2, 32000);
    b.Time[2].Status = StatusTime;
    // Run 2 goes with the combined time.
    EXPECT_EQ(FISLiveCompetitorResult(Race.Sex[1], 1, 2, QString()),
              FISLiveFinishMessage(QStringLiteral("12"), QStringLiteral("1:31.23"), QString(), QStringLiteral("1")));
}

TEST_F(FISLiveResultsTest, SpecificBibsSkipTheUnknown)
{
    AddCompetitor(QStringLiteral("7"));
    AddCompetitor(QStringLiteral("12"));
    // Positions count from 1 and follow the order of the request, not of the list: bib 12 was
    // added second and so gives 2 first.
    EXPECT_EQ(FISLiveBibPositions(Race.Sex[1], QStringLiteral("12, 7, X9")), (QList<int>{2, 1}));
    EXPECT_TRUE(FISLiveBibPositions(Race.Sex[1], QString()).isEmpty());
}

TEST(FISLiveReplyReader, TakesEveryNumberAndWaitsForTheRestOfASplitReply)
{
    FISLiveReplyReader r;
    EXPECT_EQ(r.Take("<livetiming sequence=\"00007\"/><livetiming sequence=\"00008\"/>"), (QList<qint32>{7, 8}));
    // These three pieces make up one reply. The cuts fall inside the attribute name and inside the
    // digits, so a number may be reported only once its closing quote has arrived.
    EXPECT_TRUE(r.Take("<livetiming seq").isEmpty());
    EXPECT_TRUE(r.Take("uence=\"000").isEmpty());
    EXPECT_EQ(r.Take("09\"/>"), (QList<qint32>{9}));
    EXPECT_TRUE(r.Take("<reply>no number</reply>").isEmpty());
    // A long run of other bytes ahead of a reply must not hide the number behind it.
    EXPECT_EQ(r.Take(QByteArray(5000, 'x') + "<a sequence=\"00010\"/>"), (QList<qint32>{10}));
}
