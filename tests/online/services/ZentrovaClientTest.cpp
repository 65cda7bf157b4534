/*
 * Tests the client that passes race changes on to the Zentrova service, from single text functions
 * up to whole exchanges with a fake server inside the test. QueueRTTask puts an item into the
 * global ring RTQueue, a timer tick sends items from its front, and an item that goes
 * unacknowledged stays there for a later tick. The client's fail count, retry tick and retry gap
 * decide whether a tick sends at all and what the view shows. Race, the ring and the settings are
 * shared global state, so the fixture prepares them for each test and drives the ticks by hand.
 */
#include "online/services/ZentrovaClient.h"

#include "core/base/ErrorTrace.h"
#include "core/model/ChangeStamps.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/records/OnlineSettings.h"
#include "core/records/ServiceSettings.h"
#include "core/results/RunStatus.h"
#include "online/net/Diagnostics.h"
#include "online/net/HttpClient.h"
#include "online/services/ZentrovaService.h"

#include "support/CleanProgram.h"
#include "support/HandTimed.h"
#include "support/ZentrovaFake.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace pistora;
using Fault = test::ZentrovaFake::Fault;

TEST(RTFix, FreeTextBecomesWhatTheServiceReads)
{
    // An apostrophe becomes a backquote, "&" the word "and", a blank a plus, and "#" disappears.
    // Other characters the service cannot take are written as their decimal code in braces: ":" is
    // 58 and gives {58}. The fourth row lists signs that pass unchanged.
    const struct {
        const char *in, *out;
    } rows[] = {
        {"O'Neil & Sons #1 Club", "O`Neil+and+Sons+1+Club"},
        {"a:b_c", "a{58}b{95}c"},
        {"Letters42@x.org", "Letters42@x.org"},
        {"100% (a/b) = c, d-e!*~^[\\]$", "100%+(a/b)+=+c,+d-e!*~^[\\]$"},
        {"<i>?;\"|{}", "{60}i{62}{63}{59}{34}{124}{123}{125}"},
        {"", ""},
    };
    for (const auto &r : rows)
        EXPECT_EQ(RTFix(QString::fromLatin1(r.in)), QString::fromLatin1(r.out)) << r.in;
    // The code in braces is the character's Unicode number, 233 for "é", and not its UTF-8 bytes.
    EXPECT_EQ(RTFix(QStringLiteral("Ren\u00e9")), QStringLiteral("Ren{233}"));
}

TEST(RTResultSortValue, StatusWordsSortAfterTimes)
{
    // The status rows pass 5 ms along to show that the text wins over the time. The values lie
    // just below the 32-bit limit, in the order DNS, DNF, then DNQ together with DQg12, so any
    // real time sorts before them. "DNF2" is not taken as a status, and its time is used.
    const struct {
        const char *text;
        qint32 ms, value;
    } rows[] = {
        {"", 5, 2147483607},        {"  DNS ", 5, 2147483607}, {"DNF", 5, 2147483617},
        {" DQg12 ", 5, 2147483627}, {"DNQ", 5, 2147483627},    {"DNF2", 61230, 61230},
        {"1:01.23", 61230, 61230},
    };
    for (const auto &r : rows)
        EXPECT_EQ(RTResultSortValue(QString::fromLatin1(r.text), r.ms), r.value) << r.text;
    EXPECT_EQ(RTResultOrDNS(QString()), QStringLiteral("DNS"));
    EXPECT_EQ(RTResultOrDNS(QStringLiteral("DNF")), QStringLiteral("DNF"));
}

TEST(RTConnectionStatus, ExcellentOnlyWhileTheLastExchangeWasAcknowledged)
{
    const QString excellent = QStringLiteral("Connection Status : Excellent ");
    const QString unable = QStringLiteral("Connection Status : Unable to connect");
    const QString notSetUp = QStringLiteral("Connection Status : not set up (no Zentrova server address is set)");
    // A missing address outranks everything else, then a fail count above 40, then the state of
    // the link. While the link is answered, each failure adds a dot: 3 gives three dots, 40 still
    // counts as excellent, and 41 does not.
    const struct {
        bool serverSet;
        RTLinkState link;
        qint32 failCount;
        QString shown;
    } cases[] = {
        {true, RTLinkState::Answered, 0, excellent},
        {true, RTLinkState::Answered, 3, excellent + QStringLiteral("...")},
        {true, RTLinkState::Answered, 40, excellent + QString(40, u'.')},
        {true, RTLinkState::Answered, 41, unable},
        {true, RTLinkState::Failed, 1, unable},
        {true, RTLinkState::NotTried, 19, QStringLiteral("Connection Status : no answer from Zentrova yet")},
        {true, RTLinkState::NotTried, 41, unable},
        {false, RTLinkState::NotTried, 0, notSetUp},
        {false, RTLinkState::Answered, 0, notSetUp},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RTConnectionStatusText(c.serverSet, c.link, c.failCount), c.shown)
            << c.serverSet << " " << int(c.link) << " " << c.failCount;
}

TEST(RTConnectionStatus, TheQueueStateSaysWhatWaitsAndWhyItIsNotSent)
{
    EXPECT_EQ(RTQueueState(0, false).Label, QStringLiteral("no data waiting to be sent"));
    EXPECT_TRUE(RTQueueState(0, false).Panel.isEmpty());
    // A reason for not sending is of no interest while nothing waits, so the panel stays empty.
    EXPECT_TRUE(RTQueueState(0, false, QStringLiteral("no Zentrova server address is set")).Panel.isEmpty());
    EXPECT_EQ(RTQueueState(12, false).Label, QStringLiteral("12 items left to send"));
    EXPECT_EQ(RTQueueState(12, false).Panel, QStringLiteral("Zentrova: 12 items to send"));
    EXPECT_TRUE(RTQueueState(1999, true).Label.startsWith(QStringLiteral("1999 items left to send - queue full")));
    const RTQueueStateType blocked = RTQueueState(41, false, QStringLiteral("no Zentrova server address is set"));
    EXPECT_EQ(blocked.Label, QStringLiteral("41 items left to send - not sent: no Zentrova server address is set"));
    EXPECT_EQ(blocked.Panel, QStringLiteral("Zentrova: 41 items not sent (no Zentrova server address is set)"));

    // The reasons are reported one at a time, in the order address, registration, Send Data. Each
    // step below removes the reason before it, so the next one comes to light.
    RTDataType rt;
    EXPECT_EQ(RTWhyNothingIsSent(QString(), rt), QStringLiteral("no Zentrova server address is set"));
    EXPECT_EQ(RTWhyNothingIsSent(QStringLiteral("https://zentrova.example"), rt),
              QStringLiteral("the race is not registered with Zentrova"));
    rt.RTRaceID = 4321;
    EXPECT_TRUE(RTWhyNothingIsSent(QStringLiteral("https://zentrova.example"), rt).isEmpty());
    rt.RTDontSend = true;
    EXPECT_EQ(RTWhyNothingIsSent(QStringLiteral("https://zentrova.example"), rt),
              QStringLiteral("'Send Data' is not checked on the Zentrova tab"));
}

TEST(RTPassword, LettersAndDigitsOnly)
{
    EXPECT_TRUE(RTPasswordAllowed(QStringLiteral("abc123XYZ")));
    // An empty password is allowed; a race can be registered without one.
    EXPECT_TRUE(RTPasswordAllowed(QString()));
    // The last entry ends in "é", which is refused although it is a letter.
    for (const char *bad : {"ab c", "a&b", "p=1", "caf\xe9"})
        EXPECT_FALSE(RTPasswordAllowed(QString::fromLatin1(bad))) << bad;
}

namespace {

// A two-run national slalom in the men's half with three competitors, registered with the
// service in the test's own server.
class ZentrovaClientTest : public test::CleanProgramTest {
protected:
    // Stands in for the window and records what the client tells it. Status and queue state keep
    // just the latest value, while the others count or list the calls.
    struct View : ZentrovaView {
        QString status;
        RTQueueStateType queue;
        int readHeaders = 0;
        int setRTs = 0;
        // A list and not a flag, so a test can see that the button was disabled first and enabled
        // again afterwards.
        QList<bool> registerButton;
        bool passwordCleared = false;
        void ShowConnectionStatus(const QString &text) override { status = text; }
        void ShowQueueState(const RTQueueStateType &state) override { queue = state; }
        void ReadHeader() override { ++readHeaders; }
        void SetRT() override { ++setRTs; }
        void EnableRegisterButton(bool enabled) override { registerButton << enabled; }
        void ClearPassword() override { passwordCleared = true; }
    };

    void SetUp() override
    {
        test::CleanProgramTest::SetUp();
        ServiceSettingsType services;
        services.ZentrovaServer = zentrova.baseUrl();
        services.ZentrovaProductCode = QStringLiteral("P");
        SetServiceSettings(services);
        Race.CurrentSex = 1;
        // Both halves get the same header, so a test can switch to the other half without
        // preparing it.
        for (int h = 1; h <= 2; ++h) {
            HeaderDataType &header = Race.Sex[h].NonComp.Header;
            header.NumRuns = 2;
            header.RaceLevel = u'U';
            // This number is also the index into the F-factor and maximum-seed tables: the tests
            // that set FNumber[2] rely on it being 2.
            header.RaceType = 2;
        }
        // One racer with a first-run time of 61.23 seconds, one who did not finish, and one
        // without any result. The expected queries below depend on these three and their order.
        test::Finished(test::AddCompetitor(), 1, 61230);
        test::AddCompetitor().Time[1].Status = StatusDNF;
        test::AddCompetitor();
        Race.Sex[1].Comp[1].Name = QStringLiteral("Smith, Jo");
        // Any number other than 0 means registered, and it is sent along as R.
        Race.Sex[1].NonComp.RTData.RTRaceID = 4321;
        client = std::make_unique<TZentrovaClient>(view);
        // Short enough for a test, long enough for a loaded machine.
        client->ItemTimeoutMs = 800;
        client->RegisterTimeoutMs = 1500;
    }
    void TearDown() override
    {
        // The client goes first, while the settings and the race it works with are still in place.
        client.reset();
        SetServiceSettings(ServiceSettingsType());
        test::CleanProgramTest::TearDown();
    }

    // One tick, waited for while the events run; the longest gap between two beats of a 10 ms
    // timer meanwhile goes to `longestGap`.
    void tick()
    {
        QEventLoop loop;
        QTimer beat;
        QElapsedTimer sinceBeat;
        sinceBeat.start();
        QObject::connect(&beat, &QTimer::timeout, [&] {
            // The restart returns the milliseconds since the last beat. A client that blocked the
            // event loop would hold up the beats and show as a long gap. The maximum carries over
            // from tick to tick until a test resets it.
            longestGap = qMax(longestGap, sinceBeat.restart());
        });
        // Connected before the tick starts, so that an early finish is not missed.
        const auto finished = QObject::connect(client.get(), &TZentrovaClient::tickFinished, &loop, &QEventLoop::quit);
        beat.start(10);
        client->RTTimerTimer();
        // A tick with nothing to send is over on return. Entering the loop then would wait for a
        // signal that has already passed.
        if (client->RTTimerBusy) {
            // Ends the wait after ten seconds if the client does not report back; the busy check
            // after the loop then fails the test.
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
        }
        QObject::disconnect(finished);
        EXPECT_FALSE(client->RTTimerBusy);
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }
    // Waits for the registration answer.
    void waitForRegistration()
    {
        // The answer may be in already, or the request was refused before it was sent, and then no
        // signal would come.
        if (!client->Registering())
            return;
        QEventLoop loop;
        QObject::connect(client.get(), &TZentrovaClient::registrationFinished, &loop, &QEventLoop::quit);
        // Running into this limit is not reported here; it shows in the caller's checks of the ID
        // and the prompts.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    static QString field(const test::ZentrovaFake::Request &r, const char *key)
    {
        return test::ZentrovaFake::Field(r.Fields, QString::fromLatin1(key));
    }
    // A request without a bib, such as the start of an upload or a message, gives an empty entry,
    // so the list stays in step with what was taken.
    QStringList takenBibs() const
    {
        QStringList bibs;
        for (const auto &r : zentrova.taken)
            bibs << field(r, "b");
        return bibs;
    }

    test::ZentrovaFake zentrova;
    View view;
    // Declared after the view it refers to, so it would be destroyed before it even without
    // TearDown.
    std::unique_ptr<TZentrovaClient> client;
    qint64 longestGap = 0;
};

} // namespace

TEST_F(ZentrovaClientTest, ItemQueriesByKind)
{
    RTQueueType item;
    item.RTTask = u'C';
    // The position in the half's list, counted from 1.
    item.RTWho = 1;
    item.RTToSend = QStringLiteral("A");
    item.RTX = 617;
    const QString common = QStringLiteral("?sw=P8.04.7&R=4321&X=617&T=");
    // "A" sends the whole racer with both runs. Each run goes as a text and a number to sort by:
    // 1:01.23 with 61230 for the first, DNS with 2147483607 for the second, which has no result.
    EXPECT_EQ(RTItemQuery(item, 4321, QStringLiteral("P")),
              common + QStringLiteral("C&b=1&m=Smith%2C+Jo&t=&c=&s=&up=0&r1=1%3A01.23&i1=61230&r2=DNS&i2=2147483607"
                                      "&r3="));
    // "R1" and "R2" send one run with the bib alone. "A1" and "A2" put that run on course even
    // where a time exists, send it after the other run, and give it 2147483500, which sorts behind
    // the times and before DNS. "I1" adds nothing here, as the race has no intervals.
    const struct {
        int who;
        const char *what, *rest;
    } rows[] = {
        {2, "R1", "C&b=2&r1=DNF&i1=2147483617&r3="},
        {2, "R2", "C&b=2&r2=DNS&i2=2147483607&r3="},
        {1, "A1", "C&b=1&m=Smith%2C+Jo&t=&c=&s=&up=0&r2=DNS&i2=2147483607&r1=On+Course&i1=2147483500&r3="},
        {1, "A2", "C&b=1&m=Smith%2C+Jo&t=&c=&s=&up=0&r1=1%3A01.23&i1=61230&r2=On+Course&i2=2147483500&r3="},
        {3, "I1", "C&b=3"},
        // A position beyond the list: the common keys only.
        {4, "A", "C"},
    };
    for (const auto &r : rows) {
        item.RTWho = r.who;
        item.RTToSend = QString::fromLatin1(r.what);
        EXPECT_EQ(RTItemQuery(item, 4321, QStringLiteral("P")), common + QString::fromLatin1(r.rest)) << r.what;
    }

    RTQueueType message;
    message.RTTask = u'M';
    message.RTWho = 5;
    message.RTToSend = QStringLiteral(" Course hold: wind ");
    message.RTX = 617;
    // Message text goes through the same filter as RTFix, so its colon becomes {58}, and the
    // braces are then percent-encoded. The colon in a result is merely percent-encoded, as in
    // 1%3A01.23 above. For a message RTWho carries the minutes field.
    EXPECT_EQ(RTItemQuery(message, 4321, QStringLiteral("P")),
              common + QStringLiteral("M&min=5&mess=Course+hold%7B58%7D+wind"));
    RTQueueType report;
    report.RTTask = u'R';
    report.RTWho = 2;
    report.RTReport = {QStringLiteral("Results"), QStringLiteral("  1  Smith & Co   ")};
    report.RTX = 617;
    // The first line of the report is its heading and the next one its text. Leading blanks are
    // kept, since they hold the columns in place, while trailing ones are cut.
    EXPECT_EQ(RTItemQuery(report, 4321, QStringLiteral("P")),
              common + QStringLiteral("R&w=2&h=Results&l=++1++Smith+and+Co"));
    report.RTWho = 3; // no text in this kind
    EXPECT_EQ(RTItemQuery(report, 4321, QStringLiteral("P")), common + QStringLiteral("R&w=3&h=Results"));
    RTQueueType start;
    start.RTTask = u'D';
    start.RTX = 617;
    EXPECT_EQ(RTItemQuery(start, 4321, QStringLiteral("P")), common + QStringLiteral("D"));
}

TEST_F(ZentrovaClientTest, TypedTextCannotAddOrChangeFields)
{
    CompetitorType &c = Race.Sex[1].Comp[1];
    c.Name = QStringLiteral("A&R=1&m=Evil");
    c.Bib = QStringLiteral("7&X=2");
    c.Team = QStringLiteral("50%");
    RTQueueType item;
    item.RTTask = u'C';
    item.RTWho = 1;
    item.RTToSend = QStringLiteral("A");
    item.RTX = 11;
    // QUrlQuery expects the text without the question mark, so that is cut off first.
    const QUrlQuery fields(RTItemQuery(item, 4321, QString()).mid(1));
    EXPECT_EQ(fields.allQueryItemValues(QStringLiteral("R")).size(), 1);
    EXPECT_EQ(fields.allQueryItemValues(QStringLiteral("X")).size(), 1);
    EXPECT_EQ(fields.allQueryItemValues(QStringLiteral("m")).size(), 1);
    // The bib comes back exactly as typed: it is encoded but not filtered, unlike the name below,
    // whose "&" turns into "and".
    EXPECT_EQ(test::ZentrovaFake::Field(fields, QStringLiteral("b")), QStringLiteral("7&X=2"));
    // What the service reads is the filtered text, exactly.
    EXPECT_EQ(test::ZentrovaFake::Field(fields, QStringLiteral("m")), QStringLiteral("AandR=1andm=Evil"));
    EXPECT_EQ(test::ZentrovaFake::Field(fields, QStringLiteral("t")), QStringLiteral("50%"));
}

TEST_F(ZentrovaClientTest, ACompetitorItemFollowsItsCompetitorThroughASort)
{
    ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("R1")));
    // The racer now stands at position 3, while the item was queued for position 1. The query
    // still has to give bib 1 with its time, so an item must not be looked up by its stored
    // position alone.
    std::swap(Race.Sex[1].Comp[1], Race.Sex[1].Comp[3]);
    RTQueueType item = RTQueue[RTQueueOut];
    // The number is set by hand because no tick has handled the item.
    item.RTX = 5;
    EXPECT_TRUE(RTItemQuery(item, 4321, QString()).contains(QStringLiteral("&b=1&r1=1%3A01.23&i1=61230")));
}

TEST_F(ZentrovaClientTest, IntermediatesAndSpeeds)
{
    HeaderDataType &header = Race.Sex[1].NonComp.Header;
    header.NumIntervals = 2;
    CompetitorType &c = Race.Sex[1].Comp[1];
    // Stamps count millionths of a second, so 20500000 after the start is 20.50 seconds. It is
    // sent once as text and once in hundredths, as 2050.
    c.Time[1].Interval[1] = test::TenOClock + 20500000;
    EXPECT_EQ(RTIntermediatesQuery(1, QStringLiteral("I1")), QStringLiteral("&int11=20.50&inti11=2050"));
    EXPECT_EQ(RTIntermediatesQuery(1, QStringLiteral("I2")), QString());
    // Position 9 is beyond the three racers and gives an empty text, just like a run without
    // stamps.
    EXPECT_EQ(RTIntermediatesQuery(9, QStringLiteral("I1")), QString());
}

TEST_F(ZentrovaClientTest, TheRaceParametersOfTheKeepAlive)
{
    FFactorsDataType &f = Race.Sex[1].NonComp.FFactors;
    // Index 2 is the race type set in SetUp.
    f.FNumber[2] = 730;
    f.USSAMaxSeed[2] = 360;
    f.FISMaxSeed[2] = 165;
    Race.Sex[1].NonComp.RTData.RTDisableChatter = true;
    // The FIS seed limit stays 0 in a national race although the table holds 165; it is sent once
    // the level becomes F.
    EXPECT_EQ(RTStateString(), QStringLiteral("&NR=2&F=730&Ms=360&Sc=N&Ch=Y&MS=0&A=0&Z=0"));
    Race.Sex[1].NonComp.Header.RaceLevel = u'F';
    // The value of A is left open here by checking just the beginning and the end.
    EXPECT_TRUE(RTStateString().startsWith(QStringLiteral("&NR=2&F=730&Ms=360&Sc=N&Ch=Y&MS=165&A=")));
    EXPECT_TRUE(RTStateString().endsWith(QStringLiteral("&Z=0")));
    Race.Sex[1].NonComp.Header.XC = true;
    // A cross-country race has no such parameters, so nothing is added to the keep-alive.
    EXPECT_EQ(RTStateString(), QString());
}

TEST_F(ZentrovaClientTest, TheRegistrationQueryKeepsItsOrder)
{
    RTDataType rt;
    rt.RTCountry = QStringLiteral("USA");
    rt.RTState = QStringLiteral("ID");
    rt.RTResort = QStringLiteral("Sun Valley");
    rt.RTRaceType = QStringLiteral("Slalom");
    rt.RTRaceName = QStringLiteral("Spring Cup");
    rt.RTDate = ToDateValue(QDate(2024, 1, 15));
    // 30 December 1899 is day zero of these date values, so this one holds nothing but the time of
    // day. The query joins it with RTDate to 2024-01-15 09:30, the colon again filtered to {58}.
    rt.RTTime = ToDateTimeValue(QDateTime(QDate(1899, 12, 30), QTime(9, 30)));
    rt.RTPassword = QStringLiteral("abc1");
    HeaderDataType header;
    header.FisRaceCode = QStringLiteral("1234");
    EXPECT_EQ(RTRegisterQuery(rt, header, QStringLiteral("Men")),
              QStringLiteral("?c=USA&s=ID&r=Sun+Valley&t1=Slalom&t2=Men&d=Spring+Cup&t=2024-01-15+09%7B58%7D30&S=U"
                             "&p=abc1&FC=1234"));
}

TEST_F(ZentrovaClientTest, RegisteringStoresTheIdAndSaysWhereTheListingIs)
{
    RTDataType &rt = Race.Sex[1].NonComp.RTData;
    // The same button registers and unregisters; an ID of 0 makes it register.
    rt.RTRaceID = 0;
    rt.RTRaceName = QStringLiteral("Spring Cup");
    // The blanks around the password are cut before it is checked and sent.
    rt.RTPassword = QStringLiteral(" abc1 ");
    zentrova.NextRaceId = 777;
    client->RTRegisterRaceButtonClick();
    // The button is disabled before the answer arrives, so a second click cannot start another
    // registration meanwhile.
    EXPECT_EQ(view.registerButton, QList<bool>{false});
    waitForRegistration();
    EXPECT_EQ(rt.RTRaceID, 777);
    EXPECT_EQ(view.readHeaders, 1);
    EXPECT_EQ(view.setRTs, 1);
    EXPECT_EQ(view.registerButton, (QList<bool>{false, true}));
    ASSERT_EQ(zentrova.To("rtregister").size(), 1);
    EXPECT_EQ(field(zentrova.To("rtregister")[0], "p"), QStringLiteral("abc1"));
    EXPECT_EQ(field(zentrova.To("rtregister")[0], "d"), QStringLiteral("Spring Cup"));
    ASSERT_FALSE(prompts.texts.isEmpty());
    // Just the beginning is compared, as the address that follows depends on the test server.
    EXPECT_TRUE(prompts.texts.last().startsWith(QStringLiteral("Your race has been registered.\r\rYou can see your "
                                                               "race listing at ")));
    // A password never reaches the error trace.
    EXPECT_FALSE(ErrorTrace().contains(QStringLiteral("abc1")));
}

TEST_F(ZentrovaClientTest, ARefusedOrFailedRegistrationLeavesTheHalfUnregistered)
{
    RTDataType &rt = Race.Sex[1].NonComp.RTData;
    rt.RTRaceID = 0;
    rt.RTRaceName = QString();
    client->RTRegisterRaceButtonClick();
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("Must have a Race Name or Description to register the race!"));

    rt.RTRaceName = QStringLiteral("Cup");
    rt.RTPassword = QStringLiteral("a b&c");
    client->RTRegisterRaceButtonClick();
    EXPECT_EQ(prompts.texts.value(1), QStringLiteral("Password may only include characters and digits!"));
    EXPECT_TRUE(view.passwordCleared);
    EXPECT_TRUE(rt.RTPassword.isEmpty());
    // Both refusals above happen before any request is made.
    EXPECT_TRUE(zentrova.received.isEmpty());

    // The bad password was emptied above, and an empty one is allowed, so these attempts do reach
    // the server. A reset has no fixed text to look for; for it the check is that one prompt
    // appeared and the ID stayed 0.
    const struct {
        Fault fault;
        const char *shown;
    } rows[] = {{Fault::NoStar, "Database busy, try later"}, {Fault::ErrorPage, "500"}, {Fault::Reset, ""}};
    for (const auto &r : rows) {
        zentrova.RegisterFault = r.fault;
        prompts.texts.clear();
        client->RTRegisterRaceButtonClick();
        waitForRegistration();
        EXPECT_EQ(rt.RTRaceID, 0);
        ASSERT_EQ(prompts.texts.size(), 1);
        EXPECT_TRUE(prompts.texts[0].contains(QString::fromLatin1(r.shown))) << prompts.texts[0].toStdString();
        EXPECT_EQ(view.registerButton.last(), true);
    }
}

TEST_F(ZentrovaClientTest, UnregisteringByTheServicesAnswer)
{
    RTDataType &rt = Race.Sex[1].NonComp.RTData;
    rt.RTPassword = QStringLiteral("abc1");
    // With an ID present the button asks before it unregisters, and Cancel must not lead to a
    // request.
    prompts.answer(PromptButton::Cancel);
    client->RTRegisterRaceButtonClick();
    EXPECT_TRUE(zentrova.received.isEmpty());

    // The listing counts as gone only with both the star and the word "deleted"; otherwise the ID
    // is kept. The successful reply has to come last, because with the ID at 0 the next click
    // would register the race.
    const struct {
        const char *reply, *shown;
        qint32 id;
    } rows[] = {{"deleted", "deleted", 4321},
                {"*unknown race", "Unable to delete the race listing", 4321},
                {"*deleted", "Your race is no longer registered", 0}};
    for (const auto &r : rows) {
        zentrova.DeleteReply = r.reply;
        prompts.texts.clear();
        prompts.answer(PromptButton::Ok);
        client->RTRegisterRaceButtonClick();
        waitForRegistration();
        EXPECT_EQ(rt.RTRaceID, r.id) << r.reply;
        // The last prompt is checked, since the question answered with Ok comes first.
        EXPECT_EQ(prompts.texts.last(), QString::fromLatin1(r.shown));
    }
    EXPECT_TRUE(rt.RTPassword.isEmpty());
    EXPECT_EQ(field(zentrova.To("rtdelete")[0], "R"), QStringLiteral("4321"));
}

TEST_F(ZentrovaClientTest, AFullUploadGoesItemByItemEachAcknowledged)
{
    SetCapture(true);
    client->RTUploadButtonClick();
    // A start item, one for each of the three racers, and an end item.
    EXPECT_EQ(RTQueueCount(), 5);
    EXPECT_EQ(view.queue.Panel, QStringLiteral("Zentrova: 5 items to send"));
    // One tick empties the whole queue, sending the next item once the one before it was
    // acknowledged.
    tick();
    EXPECT_EQ(RTQueueCount(), 0);
    EXPECT_EQ(client->RTFailCount, 0);
    QStringList tasks;
    for (const auto &r : zentrova.taken)
        tasks << field(r, "T");
    EXPECT_EQ(tasks, (QStringList{"D", "C", "C", "C", "Z"}));
    EXPECT_EQ(takenBibs(), (QStringList{"", "1", "2", "3", ""}));
    EXPECT_EQ(field(zentrova.taken[1], "m"), QStringLiteral("Smith, Jo"));
    EXPECT_EQ(field(zentrova.taken[1], "R"), QStringLiteral("4321"));
    EXPECT_EQ(view.status, QStringLiteral("Connection Status : Excellent "));
    EXPECT_EQ(view.queue.Label, QStringLiteral("no data waiting to be sent"));
    EXPECT_TRUE(view.queue.Panel.isEmpty());
    EXPECT_EQ(DiagnosticsCapture().Diagnostics, QStringLiteral("ZV B 0\rZV E\r"));
    // The test's own 10 ms timer kept running, so the client waits for answers without blocking
    // the event loop.
    EXPECT_LT(longestGap, 100);

    // Nothing is sent again once it was taken.
    ticks(3);
    EXPECT_EQ(zentrova.To("rtcomp").size(), 5);
}

TEST_F(ZentrovaClientTest, TheRingKeepsItsItemsThroughEveryFaultOfTheLink)
{
    const struct {
        Fault fault;
        const char *name;
    } rows[] = {{Fault::WrongNumber, "wrong number"}, {Fault::NoStar, "no star"}, {Fault::Garbled, "garbled"},
                {Fault::ErrorPage, "error page"},     {Fault::Slow, "slow"},       {Fault::Reset, "reset"},
                {Fault::Silent, "silent"}};
    for (const auto &r : rows) {
        // Each fault starts with an empty ring and no failures. A retry gap left from the row
        // before could make the first tick skip its attempt.
        ClearRTQueue();
        zentrova.received.clear();
        zentrova.taken.clear();
        client->RTFailCount = 0;
        client->RTRetryTick = 0;
        client->RTRetryGap = 0;
        ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("R1")));
        ASSERT_TRUE(QueueRTTask(u'C', 2, QStringLiteral("R1")));
        zentrova.ItemFault = r.fault;
        longestGap = 0;
        tick();
        EXPECT_EQ(RTQueueCount(), 2) << r.name;
        // A refused item sets the count straight to this value and does not merely raise it by
        // one, so the view shows the broken link after a single failure.
        EXPECT_EQ(client->RTFailCount, RTFailRefused) << r.name;
        EXPECT_EQ(view.status, QStringLiteral("Connection Status : Unable to connect")) << r.name;
        // The same item was tried once, not again and again within the tick.
        EXPECT_EQ(zentrova.To("rtcomp").size(), 1) << r.name;
        EXPECT_LT(longestGap, 100) << r.name;
        // The item is still at the front of the ring, with the number it got at its first attempt.
        const qint32 x = RTQueue[RTQueueOut].RTX;

        zentrova.ItemFault = Fault::None;
        // After a first failure the very next tick tries again, and success lets the second item
        // follow within the same tick.
        tick();
        EXPECT_EQ(RTQueueCount(), 0) << r.name;
        EXPECT_EQ(client->RTFailCount, 0) << r.name;
        ASSERT_FALSE(zentrova.taken.isEmpty());
        // A retried item keeps its number, so the service can tell a repeat.
        EXPECT_EQ(field(zentrova.To("rtcomp")[1], "X"), QString::number(x)) << r.name;
        EXPECT_EQ(takenBibs().last(), QStringLiteral("2")) << r.name;
        EXPECT_EQ(view.status, QStringLiteral("Connection Status : Excellent ")) << r.name;
    }
}

TEST_F(ZentrovaClientTest, AServiceThatIsDownKeepsTheItemsUntilItIsBack)
{
    {
        // The server lives just for this block. Its address stays in the settings after it has
        // closed, so nothing answers there any more.
        test::LocalHttpServer gone;
        ServiceSettingsType services = ServiceSettings();
        services.ZentrovaServer = gone.baseUrl();
        SetServiceSettings(services);
    }
    ASSERT_TRUE(QueueRTTask(u'M', 0, QStringLiteral("Hold")));
    tick();
    EXPECT_EQ(RTQueueCount(), 1);
    EXPECT_EQ(view.status, QStringLiteral("Connection Status : Unable to connect"));
    EXPECT_LT(longestGap, 100);

    ServiceSettingsType services = ServiceSettings();
    services.ZentrovaServer = zentrova.baseUrl();
    // The new address takes effect at the next tick, without a new client.
    SetServiceSettings(services);
    tick();
    EXPECT_EQ(RTQueueCount(), 0);
    ASSERT_EQ(zentrova.taken.size(), 1);
    EXPECT_EQ(field(zentrova.taken[0], "mess"), QStringLiteral("Hold"));
}

TEST_F(ZentrovaClientTest, WithoutAServerAddressTheLinkIsNotSetUpAndSaysWhatWaits)
{
    SetServiceSettings(ServiceSettingsType());
    ticks(3);
    EXPECT_EQ(view.status, QStringLiteral("Connection Status : not set up (no Zentrova server address is set)"));
    ASSERT_TRUE(QueueRTTask(u'M', 0, QStringLiteral("Hold")));
    tick();
    EXPECT_EQ(view.status, QStringLiteral("Connection Status : not set up (no Zentrova server address is set)"));
    EXPECT_EQ(view.queue.Panel, QStringLiteral("Zentrova: 1 items not sent (no Zentrova server address is set)"));
    // The item waits in the ring for an address to be set; it is not dropped.
    EXPECT_EQ(RTQueueCount(), 1);
    EXPECT_TRUE(zentrova.received.isEmpty());
}

TEST_F(ZentrovaClientTest, RetriesBackOffWhileTheFailuresGoOn)
{
    zentrova.ItemFault = Fault::NoStar;
    ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("A")));
    ticks(10);
    // Tried at ticks 1, 2, 4 and 8.
    EXPECT_EQ(zentrova.To("rtcomp").size(), 4);
    // The gap doubles with each failure: 1, 2, 4, then 8 ticks. The attempt at tick 8 therefore
    // puts the next one at 16, which the ten ticks do not reach.
    EXPECT_EQ(client->RTRetryTick, 16);
    EXPECT_EQ(RTQueueCount(), 1);
}

TEST_F(ZentrovaClientTest, TheKeepAliveEveryTwentyTicks)
{
    FFactorsDataType &f = Race.Sex[1].NonComp.FFactors;
    f.FNumber[2] = 730;
    // A tick without an exchange raises the fail count by one, so it also measures how long the
    // link has been quiet. At the twentieth tick the keep-alive goes out, and its answer sets the
    // count back to 0.
    ticks(19);
    EXPECT_EQ(client->RTFailCount, 19);
    // Nothing has been answered yet, so nothing is claimed.
    EXPECT_EQ(view.status, QStringLiteral("Connection Status : no answer from Zentrova yet"));
    EXPECT_TRUE(zentrova.received.isEmpty());
    tick();
    EXPECT_EQ(client->RTFailCount, 0);
    EXPECT_EQ(view.status, QStringLiteral("Connection Status : Excellent "));
    ASSERT_EQ(zentrova.To("rtack").size(), 1);
    const auto first = zentrova.To("rtack")[0];
    EXPECT_EQ(field(first, "R"), QStringLiteral("4321"));
    EXPECT_EQ(field(first, "NR"), QStringLiteral("2"));
    EXPECT_EQ(field(first, "F"), QStringLiteral("730"));
    // The client remembers the parameters the service has acknowledged and compares them with the
    // current ones, so that a change is sent again.
    EXPECT_EQ(client->RTExtraHeaderSent, RTStateString());
    ticks(20);
    ASSERT_EQ(zentrova.To("rtack").size(), 2);
    // The parameters the service already has are not sent again.
    EXPECT_FALSE(zentrova.To("rtack")[1].Fields.hasQueryItem(QStringLiteral("NR")));
    EXPECT_TRUE(zentrova.To("rtack")[1].Fields.hasQueryItem(QStringLiteral("X")));
}

TEST_F(ZentrovaClientTest, UnansweredKeepAlivesStopTheItemsAtForty)
{
    zentrova.KeepAliveFault = Fault::Silent;
    // Two keep-alives fall into this span, at ticks 20 and 40. Without an answer the count is not
    // set back and reaches 40.
    ticks(40);
    EXPECT_EQ(client->RTFailCount, 40);
    // The keep-alives went unanswered: the link is not called excellent meanwhile.
    EXPECT_EQ(view.status, QStringLiteral("Connection Status : Unable to connect"));
    ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("A")));
    // This tick takes the count to 41, past the limit of 40, so the item stays in the ring and is
    // not even tried.
    tick();
    EXPECT_EQ(client->RTFailCount, 41);
    EXPECT_EQ(view.status, QStringLiteral("Connection Status : Unable to connect"));
    EXPECT_TRUE(zentrova.To("rtcomp").isEmpty());
    EXPECT_EQ(RTQueueCount(), 1);
}

TEST_F(ZentrovaClientTest, TheAlternateMethodPostsTheSameKeys)
{
    // Sends the items by POST in place of GET.
    OnlineSettings.ZVConnectionMethod = 1;
    ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("R1")));
    tick();
    ASSERT_EQ(zentrova.taken.size(), 1);
    EXPECT_TRUE(zentrova.taken[0].Post);
    EXPECT_EQ(field(zentrova.taken[0], "sw"), QStringLiteral("P8.04.7"));
    EXPECT_EQ(field(zentrova.taken[0], "r1"), QStringLiteral("1:01.23"));
    EXPECT_EQ(RTQueueCount(), 0);

    // While another post is out, the item fails without a request of its own.
    test::LocalHttpServer silent;
    silent.setSilent(true);
    QObject context;
    // The form sender takes one post at a time. This one goes to a server that does not answer and
    // stays out for up to two seconds, long enough for the tick below.
    ASSERT_TRUE(PostForm(silent.baseUrl(), QString(), &context, {}, 2000));
    ASSERT_TRUE(QueueRTTask(u'C', 2, QStringLiteral("R1")));
    tick();
    EXPECT_EQ(client->RTFailCount, RTFailRefused);
    // Still the one request from the first half of the test.
    EXPECT_EQ(zentrova.To("rtcomp").size(), 1);
    EXPECT_EQ(RTQueueCount(), 1);
}

TEST_F(ZentrovaClientTest, ItemsGoToTheListingOfTheirOwnHalf)
{
    SexType &women = Race.Sex[2];
    women.NumberComps = 1;
    women.Comp[1].Bib = QStringLiteral("W1");
    women.NonComp.RTData.RTRaceID = 999;
    // The half that is current while queueing is stored with the item. Both items have position 1,
    // yet they mean different racers.
    Race.CurrentSex = 2;
    ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("R1")));
    Race.CurrentSex = 1;
    ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("R1")));
    tick();
    ASSERT_EQ(zentrova.taken.size(), 2);
    EXPECT_EQ(field(zentrova.taken[0], "R"), QStringLiteral("999"));
    EXPECT_EQ(field(zentrova.taken[0], "b"), QStringLiteral("W1"));
    EXPECT_EQ(field(zentrova.taken[1], "R"), QStringLiteral("4321"));
    EXPECT_EQ(field(zentrova.taken[1], "b"), QStringLiteral("1"));
    // Sending the women's item must not leave the operator's view on the other half.
    EXPECT_EQ(Race.CurrentSex, 1);

    // A half without a listing: its items have nowhere to go.
    women.NonComp.RTData.RTRaceID = 0;
    Race.CurrentSex = 2;
    ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("R1")));
    Race.CurrentSex = 1;
    tick();
    // The item is dropped without a request. Keeping it would block the items behind it, as the
    // ring is sent from its front.
    EXPECT_EQ(RTQueueCount(), 0);
    EXPECT_EQ(zentrova.To("rtcomp").size(), 2);
}

TEST_F(ZentrovaClientTest, NothingIsSentWhileSendDataIsOff)
{
    ASSERT_TRUE(QueueRTTask(u'C', 1, QStringLiteral("A")));
    Race.Sex[1].NonComp.RTData.RTDontSend = true;
    ticks(2);
    // The tick returns before it counts, so the pause does not bring the keep-alive any closer.
    EXPECT_EQ(client->RTTickCount, 0);
    EXPECT_TRUE(zentrova.received.isEmpty());
    client->RTUploadButtonClick();
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("The 'Send Data' option is not checked (below right),\rZentrova "
                                                     "data is currently not being sent!"));
    // The upload was refused as a whole; just the item queued at the start is waiting.
    EXPECT_EQ(RTQueueCount(), 1);
    Race.Sex[1].NonComp.RTData.RTDontSend = false;
    tick();
    EXPECT_EQ(RTQueueCount(), 0);
}

TEST_F(ZentrovaClientTest, AFullUploadSaysWhatDidNotFit)
{
    Race.Sex[1].NumberComps = 0;
    client->RTUploadButtonClick();
    EXPECT_EQ(prompts.texts.value(0), QStringLiteral("No competitors yet!"));
    Race.Sex[1].NumberComps = 3;
    // The ring holds one item fewer than its size, so this leaves room for two. The upload needs
    // five places, for start, three racers and end, and three of them do not fit.
    for (int i = 0; i < RTQueueSize - 3; ++i)
        ASSERT_TRUE(QueueRTTask(u'M', i, QStringLiteral("m%1").arg(i)));
    client->RTUploadButtonClick();
    EXPECT_TRUE(RTQueueFull());
    // The first prompt is the one about missing competitors from above.
    ASSERT_EQ(prompts.texts.size(), 2);
    EXPECT_TRUE(prompts.texts[1].startsWith(QStringLiteral("The Zentrova send queue is full: 3 items could not be "
                                                           "queued.")));
    EXPECT_TRUE(view.queue.Label.contains(QStringLiteral("queue full")));
}
