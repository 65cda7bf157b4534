/*
 * Checks the command texts for a Codi overlay and how the overlay object sends them over a serial
 * port. The first tests compare the text functions with literal commands and need no port. The
 * CodiTest tests work on the race model, the defaults file or a pseudo-terminal pair, where the
 * program holds one end and the test reads the other. Bytes arrive on that pair in the order of
 * the calls, so a later read also shows that an earlier call wrote nothing.
 */
#include "hardware/rules/CodiOverlay.h"

#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Commands written with '/' for each backslash, to keep them readable.
QString C(const char *text)
{
    // Every slash is turned, so an expected command that really holds a slash cannot be written
    // this way.
    return QString::fromLatin1(text).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

TEST(CodiCommands, TimeTextIsHoursMinutesSecondsHundredths)
{
    // Two digits for each part, cut and not rounded: 83456 ms is 1 minute 23.456 seconds, which
    // gives 00, 01, 23 and 45.
    const struct {
        qint64 ms;
        const char *text;
    } rows[] = {{123400, "00020340"}, {83456, "00012345"}, {0, "00000000"}, {3723999, "01020399"}, {154560, "00023456"}};
    for (const auto &r : rows)
        EXPECT_EQ(CodiTimeText(r.ms), QString::fromLatin1(r.text)) << r.ms;
}

TEST(CodiCommands, TheResetDefinesTheThreeFieldsFromTheSettings)
{
    EXPECT_EQ(CodiResetCommand(), C("/SR//"));
    EXPECT_EQ(CodiFieldDefinitions(CodiSettings()),
              (QStringList{C("/ES/430/400/1/1/MM:SS.TS/0/1//"), C("/DT/2/1,542/360/1/1/R//"), C("/DT/3/450/320/1/1/L//")}));
    CodiSettings s;
    // The setting holds a number and a name, but just the 5 goes into the command.
    s.TextColor = QStringLiteral("5 Yellow");
    s.Font = QStringLiteral("3");
    s.PlaceX = QStringLiteral("12");
    EXPECT_EQ(CodiFieldDefinitions(s).at(2), C("/DT/3/12/320/5/3/L//"));
}

// The difference is the time less the time to beat: 154560 - 157850 = -3290 ms, sent as -3.29. A
// time to beat of 0 leaves the difference command out. The place is padded on the left to six
// characters.
TEST(CodiCommands, StopShowsTheFrozenTimeTheDifferenceAndThePlace)
{
    // The "Stop Count" test button's values.
    EXPECT_EQ(CodiStopAtCommands(154560, QStringLiteral("(89)"), 157850, 100),
              C("/ED/0/1///EB/0/1///TU/2/-3.29///ET/00023456///TU/3/  (89)///ED/1/1//"));
    // No place and nothing to beat: the stops, the time and the display only.
    EXPECT_EQ(CodiStopAtCommands(154560, QStringLiteral(" "), 0, 100), C("/ED/0/1///EB/0/1///ET/00023456///ED/1/1//"));
    // Seven characters of place are cut to the first six.
    EXPECT_EQ(CodiStopAtCommands(1000, QStringLiteral("1234567"), 0, 100), C("/ED/0/1///EB/0/1///ET/00000100///TU/3/123456///ED/1/1//"));
    // Minutes and hours appear when the value reaches them, zero has no sign, and precision 10
    // gives tenths: -65432 ms is -1:05.4.
    const struct {
        qint64 d;
        int precision;
        const char *text;
    } rows[] = {{3290, 100, "/TU/2/+3.29//"}, {-3290, 100, "/TU/2/-3.29//"}, {0, 100, "/TU/2/0.00//"},
                {-65432, 10, "/TU/2/-1:05.4//"}, {3723450, 100, "/TU/2/+1:02:03.45//"}};
    for (const auto &r : rows)
        EXPECT_EQ(CodiDifferenceCommand(r.d, r.precision), C(r.text)) << r.d;
    EXPECT_EQ(CodiSetCountFromCommands(83456), C("/EE///ET/00012345///ED/1/1//"));
    EXPECT_EQ(CodiShowSpeedCommands(QStringLiteral("88.5")), C("/ED/0/1///EB/0/1///ET/88.5///ED/1/1//"));
}

// Hides the machine's real ports: the lister finds none and every number loses its device, so a
// test reaches just the device it sets itself.
class CodiTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        SerialPort::SetReopenQuietMs(50);
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
    }
    void TearDown() override
    {
        // The quiet time and the lister are not part of the fixture object, so they are put back
        // for the tests that follow.
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    static void Finish(CompetitorType &c, int run, qint32 ms)
    {
        SetRunTimeMs(c, run, ms);
        c.Time[run].Status = StatusTime;
    }
};

// The run in the third argument picks the fastest other competitor, and the fourth names the run
// whose time is returned. For asker 1, competitors 2 and 3 tie at 48000 in run 1; 2 comes first in
// the list, so run 2 gives his 47000 and not the 40000 of 3.
TEST_F(CodiTest, ToBeatIsTheFastestOtherCompetitorsWantedResult)
{
    SexType &half = Race.Sex[1];
    half.NonComp.Header.NumRuns = 2;
    half.NumberComps = 4;
    Finish(half.Comp[1], 1, 50000);
    EXPECT_EQ(CodiToBeat(half, 1, 1, 1), 0); // only the asker has a time
    Finish(half.Comp[2], 1, 48000);
    Finish(half.Comp[2], 2, 47000);
    Finish(half.Comp[3], 1, 48000); // a tie: the first in list order
    Finish(half.Comp[3], 2, 40000);
    EXPECT_EQ(CodiToBeat(half, 1, 1, 1), 48000);
    EXPECT_EQ(CodiToBeat(half, 1, 1, 2), 47000);
    EXPECT_EQ(CodiToBeat(half, 2, 1, 2), 40000);
    EXPECT_EQ(CodiToBeat(half, 4, 2, 1), 48000); // run 2's fastest is 3
}

TEST_F(CodiTest, ResetWaitsOnATimerAndNothingGoesWithoutRoom)
{
    PISTORA_NEED_SOCAT();
    test::PtyPair pty;
    ASSERT_TRUE(pty.Start());
    ThePortNumbers().SetDevice(2, pty.ProgramEnd());
    QSerialPort peer;
    peer.setPortName(pty.TestEnd());
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite));
    CodiOverlay codi;
    ASSERT_TRUE(codi.ChoosePort(2));
    ASSERT_TRUE(codi.Port->IsOpen());
    EXPECT_EQ(codi.Port->Settings(), (SerialSettings{9600, QLatin1Char('N'), 8, 1, true}));
    // The bytes may come in pieces, so they are gathered until enough are there. After 3 seconds
    // whatever came is returned, and the comparison then shows what is lacking.
    auto read = [&](qsizetype size) {
        QByteArray received;
        WaitFor([&] {
            peer.waitForReadyRead(10);
            received += peer.readAll();
            return received.size() >= size;
        }, 3000);
        return received;
    };

    QElapsedTimer elapsed;
    elapsed.start();
    codi.ResetButtonClick();
    EXPECT_LT(elapsed.elapsed(), 100); // the window thread goes on at once
    EXPECT_EQ(QString::fromLatin1(read(5)), C("/SR//"));
    EXPECT_TRUE(codi.ResetTimer->isActive()); // the fields wait for their timer
    const QString definitions = CodiFieldDefinitions(CodiSettings()).join(QString());
    const QByteArray fields = read(int(definitions.size()));
    EXPECT_GE(elapsed.elapsed(), 300);
    EXPECT_EQ(QString::fromLatin1(fields), definitions);

    codi.CodiCountFrom(83456);
    EXPECT_EQ(QString::fromLatin1(read(36)), C("/EE///ET/00012345///ED/1/1///EB/1/1//"));
    // Had the zero written anything, it would stand at the front of the next read.
    codi.CodiDisplayTimeToBeat(0); // nothing
    codi.CodiDisplayTimeToBeat(61230);
    EXPECT_EQ(QString::fromLatin1(read(15)), C("/TU/2/1:01.23//"));

    // 100 bytes free are too few: not the reset, not its fields, not a count.
    codi.Port->SetTxCapacity(100);
    codi.ResetButtonClick();
    codi.CodiCountFrom(1000);
    codi.CodiClearPlace();
    // The fields' turn must have passed before silence proves anything.
    ASSERT_TRUE(WaitFor([&] { return !codi.ResetTimer->isActive(); }, 2000));
    EXPECT_FALSE(peer.waitForReadyRead(200));
    // With room again only the stop goes.
    codi.Port->SetTxCapacity(4096);
    codi.StopTestCount();
    // This also shows that the refused commands were dropped and not queued, since they would come
    // out first.
    EXPECT_EQ(QString::fromLatin1(read(C("/ED/0/1///EB/0/1///TU/2/-3.29///ET/00023456///TU/3/  (89)///ED/1/1//").size())),
              C("/ED/0/1///EB/0/1///TU/2/-3.29///ET/00023456///TU/3/  (89)///ED/1/1//"));
}

TEST_F(CodiTest, TheSettingsSurviveARestart)
{
    CodiSettings s;
    s.TextColor = QStringLiteral("5 Yellow");
    s.TimeX = QStringLiteral("100");
    s.FreezeInterval = 2;
    CodiSettingsToDefaults(s);
    ASSERT_TRUE(SaveDefaultsFile());
    // Emptying the defaults in memory leaves the saved file as the source of what is read back.
    ProgramDefaults = DefaultsType();
    ReadDefaultsFile();
    CodiSettings restored;
    CodiSettingsFromDefaults(restored);
    EXPECT_EQ(restored.TextColor, QStringLiteral("5 Yellow"));
    EXPECT_EQ(restored.TimeX, QStringLiteral("100"));
    // Not changed above, so the default must come through the file unharmed.
    EXPECT_EQ(restored.TimeY, QStringLiteral("400"));
    EXPECT_EQ(restored.FreezeInterval, 2);
    EXPECT_EQ(restored.FreezeTime, 5);
}

} // namespace
