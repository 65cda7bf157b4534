/*
 * Checks the server that tells companion programs about changes in the race, mostly through real
 * TCP connections on the loopback. A change is stamped with the reading of the test's hand-set
 * clock. A companion sends the last stamp it saw and gets the next newer change, headed by its own
 * stamp, or its request back when nothing is newer. The tests therefore set the clock, make a
 * change and then ask, either over a socket or by calling the reply functions directly. The rest
 * covers the log and the limits on addresses, connections and request length.
 */
#include "hardware/rules/CompanionServer.h"

#include "core/base/ErrorTrace.h"
#include "core/model/ChangeStamps.h"
#include "core/model/CompanionQueue.h"
#include "core/model/Hiding.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/HandTimed.h"
#include "support/PtyPair.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

using namespace pistora;
using test::WaitFor;

namespace {

// A companion: a real TCP client on the loopback, one request line and its reply at a time.
class Companion {
public:
    explicit Companion(quint16 port) { socket.connectToHost(QHostAddress::LocalHost, port); }
    bool Connected() { return WaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }); }
    // The write is just queued here; the bytes travel while a later wait runs the event loop.
    void Send(const QByteArray &bytes) { socket.write(bytes); }
    // The next reply line without its CR LF; empty when none came.
    QString Reply(int timeoutMs = 10000)
    {
        // Bytes are added to the buffer until a full line is there, because one read may bring
        // part of a line or several.
        WaitFor(
            [&] {
                buffer += socket.readAll();
                return buffer.contains("\r\n");
            },
            timeoutMs);
        const qsizetype end = buffer.indexOf("\r\n");
        if (end < 0)
            return QString();
        const QByteArray line = buffer.left(end);
        // Takes off this line and its two end characters; what follows stays for the next call.
        buffer.remove(0, end + 2);
        return QString::fromLatin1(line);
    }
    QString Ask(const QByteArray &request)
    {
        Send(request + "\n");
        return Reply();
    }
    // Also true if the connection never came about, so the tests of a refusal check the server's
    // log or count as well.
    bool Dropped() { return WaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }); }

    QTcpSocket socket;
    QByteArray buffer;
};

class CompanionServerTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // The wall clock stands still at 15:05:09, which is why every logged line in these tests
        // begins with 3:05:09pm.
        clock.setNow(QDateTime(QDate(2024, 1, 14), QTime(15, 5, 9)));
        clock.setCounter(1000);
        Race.CurrentSex = 1;
        server = std::make_unique<CompanionServer>();
        // Port 0 lets the system pick a free port, so the real number has to be asked for
        // afterwards.
        ASSERT_TRUE(server->Listen(0));
        port = server->ListeningPort();
    }
    void TearDown() override
    {
        // The server goes first, while what the base fixture has set up still stands.
        server.reset();
        CleanProgramTest::TearDown();
    }
    // A change at counter reading `at`.
    CompetitorType &changed(int half, const QString &bib, qint64 at)
    {
        // Finds the competitor by bib, or adds one at the end of the half when the bib is new, so
        // a second call with the same bib changes the same competitor again.
        SexType &sex = Race.Sex[half];
        int position = 0;
        for (int p = 1; p <= sex.NumberComps; ++p)
            if (sex.Comp[p].Bib == bib)
                position = p;
        if (position == 0) {
            position = ++sex.NumberComps;
            ClearCompetitor(sex.Comp[position]);
            sex.Comp[position].Bib = bib;
            sex.Comp[position].Name = QStringLiteral("Racer ") + bib;
        }
        // The clock must be set before the mark, which takes its stamp from the counter.
        clock.setCounter(at);
        MarkCompetitorChanged(sex.Comp[position]);
        return sex.Comp[position];
    }
    void notice(const QString &description, const QString &data, qint64 at)
    {
        clock.setCounter(at);
        UpdateChangeQueue(description, data);
    }
    // A reply without a bar comes back whole, so an echoed stamp can be used like any other.
    static QString stampOf(const QString &reply) { return reply.section(QLatin1Char('|'), 0, 0); }

    std::unique_ptr<CompanionServer> server;
    quint16 port = 0;
};

TEST_F(CompanionServerTest, ACompanionThatSendsBackEachStampGetsEveryChangeOnceInOrder)
{
    changed(1, "12", 100);
    notice("Software", "Software|<Software>PS</Software>", 200);
    CompetitorType &woman = changed(2, "3", 300);
    changed(1, "5", 400);

    Companion companion(port);
    ASSERT_TRUE(companion.Connected());
    QStringList replies;
    // Starting from 0, the stamp of each reply is the next request. Four changes and six polls
    // leave two polls with nothing new.
    QString stamp = "0";
    for (int n = 0; n < 6; ++n) {
        const QString reply = companion.Ask(stamp.toLatin1());
        replies << reply;
        stamp = stampOf(reply);
    }
    ASSERT_EQ(replies.size(), 6);
    EXPECT_TRUE(replies[0].startsWith("100|<Comp>|<CompID>1</CompID>|<Sex>M</Sex>|<Bib>12</Bib>|"))
        << replies[0].toStdString();
    EXPECT_TRUE(replies[0].endsWith("|</Comp>"));
    EXPECT_EQ(replies[1], "200|Software|<Software>PS</Software>");
    EXPECT_TRUE(replies[2].startsWith(QStringLiteral("300|<Comp>|<CompID>%1</CompID>|<Sex>F</Sex>|<Bib>3</Bib>|")
                                          .arg(woman.CompID)))
        << replies[2].toStdString();
    EXPECT_TRUE(replies[3].startsWith("400|<Comp>|"));
    // Up to date: its own stamp back, again and again.
    EXPECT_EQ(replies[4], "400");
    EXPECT_EQ(replies[5], "400");

    // A competitor changed twice between two polls comes once, in its newer state.
    CompetitorType &c = changed(1, "12", 500);
    // The name changes between the two marks, and a companion still at 400 gets one reply, stamped
    // 600, that already has the new name.
    c.Name = "Renamed, Now";
    changed(1, "12", 600);
    const QString reply = companion.Ask("400");
    EXPECT_TRUE(reply.startsWith("600|<Comp>|")) << reply.toStdString();
    EXPECT_TRUE(reply.contains("<Name>Renamed, Now</Name>"));
    EXPECT_EQ(companion.Ask("600"), "600");
}

// A stamp above the newest one, here 200, cannot belong to this run of the program, so the replies
// begin again at the first change.
TEST_F(CompanionServerTest, AStampFromBeforeARestartGetsEverythingAgain)
{
    changed(1, "12", 100);
    notice("CurrentSex", CurrentSexNoticeData(1), 200);
    Companion companion(port);
    ASSERT_TRUE(companion.Connected());
    // The companion last saw stamp 987654321 before this program (or the computer) started again.
    EXPECT_TRUE(companion.Ask("987654321").startsWith("100|<Comp>|"));
    EXPECT_EQ(companion.Ask("100"), "200|CurrentSex|<CurrentSex>1</CurrentSex>");
    EXPECT_EQ(companion.Ask("200"), "200");
}

TEST_F(CompanionServerTest, RequestsThatAreNotStampsAreEchoedAndTheLiveFrameJoinsShortReplies)
{
    changed(1, "12", 100);
    // 100 is the newest stamp, so it comes back as an echo. A null reply marks the row where a
    // change is expected and just its beginning is compared.
    const struct {
        const char *request;
        bool showing;
        const char *reply;
    } rows[] = {
        {"100", false, "100"},
        {"100", true, "100|SCourse|frame"},
        {"hello", true, "hello|SCourse|frame"},
        {"a|b", true, "a|b"},                           // a request with a bar is echoed alone
        {"abcdefghijklmnop", true, "abcdefghijklmnop"}, // 16 characters: no frame
        {"", true, "|SCourse|frame"},
        {"-5", false, nullptr},                         // a negative stamp: the first change
    };
    // The frame text brings its own leading bar; the reply puts the SCourse field in front of it.
    struct : CompanionLiveFrame {
        QString LiveFrame() const override { return QStringLiteral("|frame"); }
    } frame;
    for (const auto &row : rows) {
        // A screen hands its frame only while it shows.
        const QString reply = CompanionReply(QString::fromLatin1(row.request), row.showing ? &frame : nullptr);
        if (row.reply)
            EXPECT_EQ(reply, row.reply) << row.request;
        else
            EXPECT_TRUE(reply.startsWith("100|<Comp>|")) << row.request;
    }
    // A reply that carries a change has no frame.
    EXPECT_FALSE(CompanionReply("0", &frame).contains("SCourse"));

    // Over the wire the same, with the line end: CR LF removed from the request, CR LF added; the
    // server sends the frame of the screen that installed it, and none once it is removed.
    server->SetLiveFrame(&frame);
    Companion companion(port);
    ASSERT_TRUE(companion.Connected());
    // If the CR stayed on, the request would no longer match the stamp 100 and the echo would
    // carry it.
    companion.Send("100\r\n");
    EXPECT_EQ(companion.Reply(), "100|SCourse|frame");
    // The frame is a local of this test while the server lives until TearDown, so the server must
    // let go of it here.
    server->SetLiveFrame(nullptr);
    companion.Send("100\r\n");
    EXPECT_EQ(companion.Reply(), "100");
}

TEST_F(CompanionServerTest, TheHeaderTimerStampsOnlyAChangedHeaderAndHiddenCompetitorsAreRemoved)
{
    Race.Sex[1].NonComp.Header.RaceName = "Cup";
    clock.setCounter(100);
    // The timer's handler is called directly, so no real time has to pass between the three
    // readings of the clock.
    server->ServerTimerTimer();
    const qint64 first = LastChangeStamp.load();
    EXPECT_EQ(first, 100);
    clock.setCounter(200);
    server->ServerTimerTimer();
    EXPECT_EQ(LastChangeStamp.load(), first); // unchanged: no traffic
    Race.Sex[1].NonComp.Header.RaceName = "Cup Final";
    clock.setCounter(300);
    server->ServerTimerTimer();
    EXPECT_EQ(LastChangeStamp.load(), 300);
    // The 1 after Header is the half. Asking from 200 finds the change at 300, as the unchanged
    // header at 200 left no stamp.
    EXPECT_TRUE(FindNextChange(200).startsWith("300|Header1|<Header>|"));
    EXPECT_TRUE(FindNextChange(200).contains("<RaceName>Cup Final</RaceName>"));

    CompetitorType &c = changed(1, "9", 400);
    c.CompID = 17;
    clock.setCounter(500);
    ASSERT_TRUE(HideCompetitor(Race.Sex[1], Race.Sex[1].NumberComps));
    // The change stamped 400 no longer comes once its competitor is hidden: asking from 300 leads
    // straight to the removal at 500, which names the CompID.
    EXPECT_EQ(FindNextChange(300), "500|DeleteComp17");
    EXPECT_EQ(FindNextChange(500), "500");
}

TEST_F(CompanionServerTest, TheConnectionLogNamesEachPeerAndKeepsTheLatestRequests)
{
    // Twelve-hour time without a leading zero on the hour: midnight and noon are both 12, told
    // apart by am and pm.
    const struct {
        QTime time;
        const char *text;
    } rows[] = {{QTime(15, 5, 9), "3:05:09pm,  "},
                {QTime(0, 0, 0), "12:00:00am,  "},
                {QTime(12, 30, 5), "12:30:05pm,  "},
                {QTime(9, 7, 0), "9:07:00am,  "}};
    for (const auto &row : rows)
        EXPECT_EQ(CompanionLogTime(row.time), row.text);

    {
        Companion companion(port);
        ASSERT_TRUE(companion.Connected());
        ASSERT_TRUE(WaitFor([&] { return server->Connections.size() == 1; }));
        EXPECT_EQ(server->Connections[0], "3:05:09pm,  IP: 127.0.0.1 connected");
        // Waiting for each echo keeps the requests in step. They are not stamps, so they come back
        // unchanged.
        for (int n = 1; n <= 60; ++n)
            ASSERT_EQ(companion.Ask("poll " + QByteArray::number(n)), QStringLiteral("poll %1").arg(n));
        // Of 60 requests the newest 51 are kept, 10 to 60.
        EXPECT_EQ(server->Requests.size(), 51);
        EXPECT_EQ(server->Requests.last(), "3:05:09pm,  IP: 127.0.0.1, request: poll 60");
        EXPECT_EQ(server->Requests.first(), "3:05:09pm,  IP: 127.0.0.1, request: poll 10");
        companion.socket.disconnectFromHost();
    }
    // The server learns of the hang-up through the event loop, so its second log line has to be
    // waited for.
    ASSERT_TRUE(WaitFor([&] { return server->Connections.size() == 2; }));
    EXPECT_EQ(server->Connections[1], "3:05:09pm,  IP: 127.0.0.1 disconnected");
    EXPECT_EQ(server->ConnectionCount(), 0);
}

TEST_F(CompanionServerTest, OnlyAllowedAddressesMayConnect)
{
    const struct {
        const char *peer;
        bool allowed;
    } rows[] = {{"127.0.0.1", true},      {"127.8.9.10", true},    {"::1", true},
                {"10.1.2.3", true},       {"172.16.0.1", true},    {"172.31.255.254", true},
                {"172.32.0.1", false},    {"192.168.1.20", true},  {"192.169.0.1", false},
                {"169.254.7.7", true},    {"8.8.8.8", false},      {"::ffff:192.168.1.20", true},
                {"::ffff:8.8.8.8", false}, {"fe80::1", true},      {"fd12:3456::1", true},
                {"2001:db8::1", false}};
    for (const auto &row : rows)
        EXPECT_EQ(CompanionPeerAllowed(QHostAddress(QString::fromLatin1(row.peer)), CompanionAllowList()), row.allowed)
            << row.peer;
    // A list of one's own replaces the default one, so even the loopback is refused. The entry
    // that is no address does not keep the others from working.
    const QStringList own = {"203.0.113.0/24", "198.51.100.7", "not an address"};
    EXPECT_TRUE(CompanionPeerAllowed(QHostAddress("203.0.113.99"), own));
    EXPECT_TRUE(CompanionPeerAllowed(QHostAddress("198.51.100.7"), own));
    EXPECT_FALSE(CompanionPeerAllowed(QHostAddress("198.51.100.8"), own));
    EXPECT_FALSE(CompanionPeerAllowed(QHostAddress("127.0.0.1"), own));

    // The setting in force: a loopback peer outside it is refused without an answer.
    SetCompanionAllowList({"10.0.0.0/8"});
    EXPECT_EQ(CompanionAllowList(), QStringList{"10.0.0.0/8"});
    Companion stranger(port);
    stranger.Send("0\n");
    EXPECT_TRUE(stranger.Dropped());
    // Dropped reads nothing, so an answer would still be waiting in the socket.
    EXPECT_TRUE(stranger.buffer.isEmpty() && stranger.socket.readAll().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return !server->Connections.isEmpty(); }));
    EXPECT_EQ(server->Connections.last(), "3:05:09pm,  IP: 127.0.0.1 refused: not an allowed address");
    EXPECT_TRUE(server->Requests.isEmpty());

    // An empty list brings the default back, which also clears the setting for later tests.
    SetCompanionAllowList({});
    EXPECT_EQ(CompanionAllowList(), DefaultCompanionAllowList());
}

TEST_F(CompanionServerTest, AnEleventhCompanionIsRefused)
{
    std::vector<std::unique_ptr<Companion>> companions;
    for (int n = 1; n <= CompanionMaxConnections; ++n) {
        companions.push_back(std::make_unique<Companion>(port));
        ASSERT_TRUE(companions.back()->Connected());
        // The answer proves that the server has taken this connection; the client's connected
        // state alone could come before that. With no changes made, 0 is the newest stamp and is
        // echoed.
        ASSERT_EQ(companions.back()->Ask("0"), "0") << n;
    }
    Companion eleventh(port);
    EXPECT_TRUE(eleventh.Dropped());
    EXPECT_EQ(server->ConnectionCount(), CompanionMaxConnections);
    // One leaves: the next is taken.
    companions.front()->socket.disconnectFromHost();
    // The place is free when the server has noticed the hang-up, not when the client asks for it.
    ASSERT_TRUE(WaitFor([&] { return server->ConnectionCount() == CompanionMaxConnections - 1; }));
    Companion next(port);
    ASSERT_TRUE(next.Connected());
    EXPECT_EQ(next.Ask("0"), "0");
}

TEST_F(CompanionServerTest, AnOverlongRequestIsNotAnsweredAndTheWireIsSevenBitAscii)
{
    CompetitorType &c = changed(1, "12", 100);
    // Each of the two accented letters is two bytes here but one character in the name, so each
    // becomes a single question mark on the wire.
    c.Name = QString::fromUtf8("M\xc3\xbcller, Zo\xc3\xab");
    MarkCompetitorChanged(c);
    Companion companion(port);
    ASSERT_TRUE(companion.Connected());
    // A line that grows past the limit is skipped to its end, unanswered.
    companion.Send(QByteArray(20000, '7'));
    // Waiting for this trace makes sure the server met the long line before its end arrived. The
    // next request is traced under another number, 112, as it comes together with its line end.
    ASSERT_TRUE(WaitFor([] { return ErrorTrace().contains("ServerMain 111 ERangeError"); }));
    companion.Send("\n");
    // One character over the limit, line end included in the same write: not answered either.
    companion.Send(QByteArray(CompanionMaxRequestChars + 1, '8') + "\n");
    companion.Send("caf\xe9\n");
    // Replies come in order, so getting this one first shows that neither long line was answered.
    EXPECT_EQ(companion.Reply(), "caf?");
    EXPECT_TRUE(ErrorTrace().contains("ServerMain 112 ERangeError"));
    const QString reply = companion.Ask("0");
    EXPECT_TRUE(reply.contains("<Name>M?ller, Zo?</Name>")) << reply.toStdString();
}

} // namespace
