/*
 * Tests the live timing sender in two layers: first the queue by itself, then the client over real
 * sockets against two fake servers, one for each half. A message is queued, sent with a sequence
 * number and kept until a reply with that number removes it, so a time-out, a reset or a server
 * that is down causes a repeat and not a loss. The client works from a timer, so the tests run the
 * event loop until the queue is empty and then compare what the fakes received. Order is checked
 * as strictly as content.
 */
#include "online/services/FISLiveClient.h"

#include "core/files/DataFolder.h"
#include "core/records/ServiceSettings.h"
#include "online/services/FISLiveMessages.h"

#include "support/CleanProgram.h"
#include "support/FISLiveFake.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pistora;
using test::FISLiveFake;
using test::SpinUntil;

namespace {

// Stands in for the window: the client reads its options through the overrides, so a test changes
// them by setting fields between steps. Awaiting and Log hold only what was shown last, since each
// call replaces them.
struct TestView : FISLiveView {
    bool Sending = true;
    int Half = 1;
    QString Code = QStringLiteral("1234");
    QString Pass = QStringLiteral("pw");
    bool ToFile = false;
    QString Awaiting;
    QStringList Log;
    bool SendingChecked() const override { return Sending; }
    int CurrentHalf() const override { return Half; }
    QString RaceCode() const override { return Code; }
    QString Password() const override { return Pass; }
    bool LogToFile() const override { return ToFile; }
    void ShowAwaiting(const QString &text) override { Awaiting = text; }
    void ShowLog(const QStringList &memo) override { Log = memo; }
};

// The number makes each body different, so lists of bodies can be compared for order, gaps and
// repeats.
QString Body(int n)
{
    return FISLiveStartMessage(QString::number(n));
}

QStringList Bodies(int from, int to)
{
    QStringList out;
    for (int n = from; n <= to; ++n)
        out << Body(n);
    return out;
}

} // namespace

TEST(FISLiveQueue, ReplyRemovesOnlyItsMessageAndTheOthersKeepTheirOrder)
{
    FISLiveQueue q;
    for (int n = 1; n <= 4; ++n)
        ASSERT_TRUE(q.Enqueue(Body(n), 1));
    // The arguments are the position in the queue, counted from 1, the sequence number and the
    // time of sending. Message 4 is left unsent.
    q.MarkSent(1, 6, 0);
    q.MarkSent(2, 7, 0);
    q.MarkSent(3, 8, 0);
    // An unsent message has sequence 0, so a reply numbered 0 must match nothing, or it would
    // remove message 4 before it was ever sent.
    EXPECT_FALSE(q.Acknowledge(0));
    EXPECT_FALSE(q.Acknowledge(9));
    EXPECT_EQ(q.Count(), 4);
    EXPECT_TRUE(q.Acknowledge(7));
    ASSERT_EQ(q.Count(), 3);
    // Number 7 was the second message, so the third and fourth move up one place and the first
    // stays.
    EXPECT_EQ(q.At(1).FLToSend, Body(1));
    EXPECT_EQ(q.At(2).FLToSend, Body(3));
    EXPECT_EQ(q.At(3).FLToSend, Body(4));
    EXPECT_EQ(q.At(3).FLSequence, 0);
    // A position past the end gives an empty entry, so callers need no range check of their own.
    EXPECT_EQ(q.At(4), FISLiveQueueType{});
}

TEST(FISLiveQueue, FullQueueRefusesAndAnEmptyBodyIsNotQueued)
{
    FISLiveQueue q;
    EXPECT_FALSE(q.Enqueue(QString(), 1));
    for (int n = 1; n <= FISLiveQueueSize; ++n)
        ASSERT_TRUE(q.Enqueue(Body(n), 1));
    // The queue holds 500. The newest message is the one refused, so those already waiting keep
    // their places.
    EXPECT_FALSE(q.Enqueue(Body(501), 1));
    EXPECT_EQ(q.Count(), FISLiveQueueSize);
    EXPECT_EQ(q.At(FISLiveQueueSize).FLToSend, Body(500));
}

TEST(FISLiveQueue, SequenceWrapsToOneSkippingNumbersStillAwaitingAReply)
{
    FISLiveQueue q;
    q.Enqueue(Body(1), 1);
    q.Enqueue(Body(2), 1);
    q.MarkSent(1, 1, 0);
    q.MarkSent(2, 2, 0);
    EXPECT_EQ(q.NextSequence(6), 7);
    EXPECT_EQ(q.NextSequence(99998), 99999);
    // After 99999 the count goes back to 1, but 1 and 2 still await replies, so 3 is the first
    // number free. Using 1 again would let one reply stand for two messages.
    EXPECT_EQ(q.NextSequence(99999), 3);
    // A message sent again keeps its earlier number, which a late reply may still carry.
    q.SendAgain();
    EXPECT_EQ(q.NextSequence(99999), 3);
    q.MarkSent(1, 3, 0);
    // The first message has now been sent as 1 and again as 3. The late reply to 1 must remove it,
    // and must not touch the second message.
    EXPECT_TRUE(q.Acknowledge(1));
    EXPECT_EQ(q.Count(), 1);
    EXPECT_EQ(q.At(1).FLToSend, Body(2));
}

TEST(FISLiveQueue, NextToSendTakesOnlyTheHalfsOwnMessages)
{
    FISLiveQueue q;
    q.Enqueue(Body(1), 1);
    q.Enqueue(Body(2), 2);
    q.Enqueue(Body(3), 1);
    // The result is a position in the whole queue, not a count within the half: message 2 is the
    // only one queued for half 2.
    EXPECT_EQ(q.NextToSend(2), 2);
    q.MarkSent(1, 1, 0);
    EXPECT_EQ(q.NextToSend(1), 3);
    // The result is the number of messages put back to unsent. Half 2 has sent nothing, so it is
    // 0, while half 1 has sent one.
    EXPECT_EQ(q.SendAgain(2), 0);
    EXPECT_EQ(q.SendAgain(1), 1);
    // The message put back goes before message 3, which was queued later, so a repeat does not
    // change the order.
    EXPECT_EQ(q.NextToSend(1), 1);
}

TEST(FISLiveLogFile, TheRaceCodeCannotLeaveTheDataFolder)
{
    DataFolder = QStringLiteral("/data");
    // The slashes of both kinds become "_", while the dots may stay, since without a separator
    // they are only part of a file name.
    EXPECT_EQ(FISLiveLogFileName(QStringLiteral("1234")), QStringLiteral("/data/FIS Live Log 1234.txt"));
    EXPECT_EQ(FISLiveLogFileName(QStringLiteral("../x/y\\z")), QStringLiteral("/data/FIS Live Log .._x_y_z.txt"));
}

class FISLiveClientTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ServiceSettingsType s = ServiceSettings();
        s.FISLiveServer = QStringLiteral("127.0.0.1");
        SetServiceSettings(s);
        // Each half has its own port and so its own fake, which shows where a message went. The
        // intervals and the reply time-out are shortened to keep the tests quick, and all of it is
        // set before Start().
        client.MenPort = server.Port();
        client.WomenPort = women.Port();
        client.ConnectedIntervalMs = 5;
        client.ClosedIntervalMs = 20;
        client.ReplyTimeoutMs = 400;
        // Every tick is timed: none may keep the window waiting.
        QObject::connect(client.Timer(), &QTimer::timeout, [this] { tickStart.start(); });
        QObject::connect(&client, &TFISLiveClient::tickFinished,
                         [this] { longestTickMs = qMax(longestTickMs, tickStart.elapsed()); });
        client.Start();
    }

    // A failed ASSERT here returns from this helper only; the test that called it goes on.
    void queue(int from, int to)
    {
        for (int n = from; n <= to; ++n)
            ASSERT_TRUE(client.FISLiveEnqueue(Body(n)));
    }
    // Messages leave the queue when they are acknowledged, so an empty queue means that each was
    // answered, not merely sent.
    bool drained(int ms = 8000)
    {
        return SpinUntil([this] { return client.Queue().Count() == 0; }, ms);
    }

    TestView view;
    FISLiveFake server;
    FISLiveFake women;
    // Declared after the view and the fakes, so it is destroyed before them and never outlives the
    // view it was given.
    TFISLiveClient client{view};
    QElapsedTimer tickStart;
    qint64 longestTickMs = 0;
};

TEST_F(FISLiveClientTest, EveryReplyPlayAcknowledgesEachMessageOnceInOrder)
{
    const struct {
        FISLiveFake::Play play;
        const char *name;
    } plays[] = {{FISLiveFake::Play::Answer, "answer"},
                 {FISLiveFake::Play::TwoInOne, "two replies in one segment"},
                 {FISLiveFake::Play::Split, "one reply split"}};
    int from = 1;
    for (const auto &p : plays) {
        SCOPED_TRACE(p.name);
        // Bodies() is built from what the fake has gathered, so the list is emptied to leave this
        // play's ten messages alone.
        server.Envelopes.clear();
        server.Mode = p.play;
        queue(from, from + 9);
        ASSERT_TRUE(drained());
        EXPECT_EQ(server.Bodies(), Bodies(from, from + 9));
        from += 10;
    }
    // Thirty messages passed in three reply styles without a reconnect, and the sequence numbers
    // ran on to 30.
    EXPECT_EQ(server.Connections, 1);
    EXPECT_EQ(view.Awaiting, QStringLiteral("Records awaiting reply: 0"));
    EXPECT_TRUE(view.Log.contains(QStringLiteral("Reply Received for #30")));
    EXPECT_LT(longestTickMs, 100);
}

TEST_F(FISLiveClientTest, TheEnvelopeCarriesTheHalfsCodePasswordAndFiveDigitSequenceInUtf8)
{
    // The spaces around the code must be trimmed, and the empty password below must still appear
    // as an attribute.
    view.Code = QStringLiteral(" 5678 ");
    view.Pass = QString();
    ASSERT_TRUE(client.FISLiveEnqueue(FISLiveTextMessage(QStringLiteral("Ren\u00e9 & Co"))));
    ASSERT_TRUE(drained());
    ASSERT_EQ(server.Envelopes.size(), 1);
    const QString e = server.Envelopes[0];
    EXPECT_TRUE(e.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r<livetiming codex=\"5678\" "
                                            "passwd=\"\" sequence=\"00001\" timestamp=\"")))
        << e.toStdString();
    EXPECT_TRUE(e.endsWith(QStringLiteral("<text>Ren\u00e9 &amp; Co</text>\r</message>\r</livetiming>")))
        << e.toStdString();
}

TEST_F(FISLiveClientTest, UnansweredMessagesGoAgainInOrderAfterTheReplyTimeOut)
{
    server.Mode = FISLiveFake::Play::Silent;
    queue(1, 3);
    ASSERT_TRUE(SpinUntil([this] { return server.Envelopes.size() == 3; }));
    // All three were sent without waiting for replies, and being sent does not take them off the
    // queue.
    EXPECT_EQ(client.Queue().Count(), 3);
    // Switched well within the 400 ms reply time-out, so the messages are repeated once and not
    // several times.
    server.Mode = FISLiveFake::Play::Answer;
    ASSERT_TRUE(drained());
    EXPECT_EQ(server.Bodies(), Bodies(1, 3) + Bodies(1, 3));
    EXPECT_TRUE(view.Log.contains(QStringLiteral("No reply for #1: sending again")));
}

TEST_F(FISLiveClientTest, AResetSendsTheUnacknowledgedAgainAndNothingAcknowledgedTwice)
{
    // The fourth envelope is taken but never answered: the connection is reset first.
    server.ResetAfter = 4;
    queue(1, 6);
    ASSERT_TRUE(drained());
    EXPECT_GE(server.Connections, 2);
    // Gives 1, 2, 3, 4, 4, 5, 6: the fourth goes again because its reply never came, and before
    // the fifth, so the order holds.
    QStringList expected = Bodies(1, 4);
    expected << Bodies(4, 6);
    EXPECT_EQ(server.Bodies().mid(0, 7), expected);
    // No body was sent again after its reply.
    const QStringList bodies = server.Bodies();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(bodies.count(Body(n)), 1) << n;
}

TEST_F(FISLiveClientTest, ServerDownKeepsTheQueueUntilItComesBack)
{
    server.Down();
    queue(1, 5);
    // Waits for a failed attempt to be logged; otherwise the checks below could pass before the
    // client had tried to connect.
    ASSERT_TRUE(SpinUntil([this] { return view.Log.join(u'\n').contains(QStringLiteral("Error")); }));
    EXPECT_FALSE(client.FISLiveActive());
    EXPECT_EQ(client.Queue().Count(), 5);
    ASSERT_TRUE(server.Listen());
    ASSERT_TRUE(drained());
    // Each body arrives once: a failed connection does not mark messages as sent.
    EXPECT_EQ(server.Bodies(), Bodies(1, 5));
    EXPECT_LT(longestTickMs, 100);
}

TEST_F(FISLiveClientTest, EachMessageGoesOnlyOnItsOwnHalfsConnection)
{
    queue(1, 2);
    ASSERT_TRUE(drained());
    view.Half = 2;
    // The open connection belongs to the first half. Closing it makes the client connect again,
    // this time to the port of the half now shown.
    client.CloseSocket();
    queue(3, 4);
    ASSERT_TRUE(drained());
    EXPECT_EQ(server.Bodies(), Bodies(1, 2));
    EXPECT_EQ(women.Bodies(), Bodies(3, 4));
    EXPECT_TRUE(client.FISLiveActive());
}

TEST_F(FISLiveClientTest, AFullQueueSaysItDropsAMessage)
{
    // With sending off nothing leaves the queue, so it can be filled to exactly 500.
    view.Sending = false;
    queue(1, FISLiveQueueSize);
    EXPECT_FALSE(client.FISLiveEnqueue(Body(501)));
    EXPECT_EQ(client.Queue().Count(), FISLiveQueueSize);
    EXPECT_EQ(view.Awaiting, QStringLiteral("Records awaiting reply: 500  (queue full: 1 not sent)"));
    EXPECT_EQ(view.Log.last(), QStringLiteral("Queue full (500 awaiting reply): message not sent"));
}

TEST_F(FISLiveClientTest, TheMemoKeeps41LinesAndTheFileLeavesOutTheSendingLines)
{
    view.ToFile = true;
    queue(1, 30);
    ASSERT_TRUE(drained());
    // Thirty messages log more lines than the memo keeps, so the oldest ones must have been
    // dropped.
    EXPECT_EQ(view.Log.size(), FISLiveMemoLines);
    QFile file(FISLiveLogFileName(view.Code));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    // The file gets the message itself and its reply, so the shorter "Sending" lines are left to
    // the memo.
    EXPECT_TRUE(log.contains(Body(30)));
    EXPECT_TRUE(log.contains(QStringLiteral("Reply Received for #30")));
    EXPECT_FALSE(log.contains(QStringLiteral("Sending #")));
}
