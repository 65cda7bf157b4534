/*
 * Checks the text lines that SendVideoEvent writes to the installed log port. Tests fill
 * Race.Sex[1] through add and setRun, send an event by list position, run and word, and compare
 * the bytes that FakeLogPort gathered with the expected lines. The last test sends through a
 * pseudo-terminal pair and reads the bytes back at the far end. The installed port, the race and
 * the error trace are program-wide, so the fixture resets the program around each test.
 */
#include "core/order/VideoFeed.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "support/CleanProgram.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <vector>

using namespace pistora;

namespace {

// Gathers the text in memory. It registers itself on construction and clears the registration on
// destruction, so it must outlive the sends meant for it. A test may change the fields between
// sends to close the port or shrink its free space.
class FakeLogPort : public LogSerialPort {
public:
    FakeLogPort() { InstallLogSerialPort(this); }
    ~FakeLogPort() override { InstallLogSerialPort(nullptr); }
    bool Active() const override { return active; }
    int WriteBufFree() const override { return freeBytes; }
    void WriteText(const QByteArray &text) override { written += text; }

    bool active = true;
    int freeBytes = 4096;
    QByteArray written;
};

constexpr qint64 TenOClock = 36000000000; // microseconds of the day

// Times are given in milliseconds and stored in microseconds from a 10:00:00 start: 46500 puts
// Finish 46,500,000 after Start. With ms at 0 only status and gate are written, so start and
// finish keep what they held.
void setRun(CompetitorType &c, int run, int status, qint64 ms = 0, int gate = 0)
{
    TimeType &t = c.Time[run];
    t.Status = status;
    t.GateNumber = gate;
    if (ms != 0) {
        t.Start = TenOClock;
        t.Finish = TenOClock + ms * 1000;
    }
}

class VideoFeed : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }

    static void reset()
    {
        test::ResetProgramGlobals();
        HeaderDataType &h = Race.Sex[1].NonComp.Header;
        h.RaceType = 2; // slalom
        h.NumRuns = 2;
        h.RaceLevel = u'U';
        Race.USCSAVideoOutput = true;
    }

    // The list counts from 1, so NumberComps is raised first and then serves as the index of the
    // new entry.
    static CompetitorType &add(const QString &bib)
    {
        SexType &half = Race.Sex[1];
        ++half.NumberComps;
        CompetitorType &c = half.Comp[half.NumberComps];
        c.Bib = bib;
        return c;
    }

    // Splitting at each line end leaves an empty piece after the last one, which is dropped. A
    // missing final line end is reported as a failure.
    static QStringList lines(const QByteArray &bytes)
    {
        EXPECT_TRUE(bytes.endsWith("\r\n")) << bytes.toStdString();
        QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        out.removeLast();
        return out;
    }

    FakeLogPort port;
};

} // namespace

// Combined times are 91.00 for bib 10, 90.50 for 11, 90.60 for 12 and 92.10 for 13. Bib 12 sits at
// position 3, so its finish shows 1:30.60 and combined rank 2.
TEST_F(VideoFeed, RunTwoFinishGivesResultRanksAndRankings)
{
    // Run 2: 10, 13, 12, 11; combined: 11, 12, 10, 13. Bib 14 did not finish run 1.
    setRun(add("10"), 1, StatusTime, 45000);
    setRun(Race.Sex[1].Comp[1], 2, StatusTime, 46000);
    CompetitorType &b11 = add("11");
    setRun(b11, 1, StatusTime, 44000);
    setRun(b11, 2, StatusTime, 46500);
    CompetitorType &b12 = add("12");
    setRun(b12, 1, StatusTime, 44400);
    setRun(b12, 2, StatusTime, 46200);
    CompetitorType &b13 = add("13");
    setRun(b13, 1, StatusTime, 46000);
    setRun(b13, 2, StatusTime, 46100);
    setRun(add("14"), 1, StatusDNF);
    const auto keysBefore = SortKeys;

    SendVideoEvent(3, 2, QStringLiteral("Finish"));
    SendVideoEvent(3, 2, QStringLiteral("Ranks"));
    // Run 3 of a two-run race asks for the combined ranking, one past NumRuns.
    SendVideoEvent(3, 3, QStringLiteral("Ranks"));
    SendVideoEvent(3, 1, QStringLiteral("Ranks"));
    SendVideoEvent(3, 1, QStringLiteral("Finish"));

    const QStringList expected = {
        "EVENT=FinishRun2|Bib=12|Result2=46.20|Rank2=3|Combined=1:30.60|RankCombined=2",
        "EVENT=RanksRun2|R1=10|R2=13|R3=12|R4=11",
        "EVENT=RanksCombined|R1=11|R2=12|R3=10|R4=13",
        "EVENT=RanksRun1|R1=11|R2=12|R3=10|R4=13",
        "EVENT=FinishRun1|Bib=12|Result1=44.40|Rank1=2",
    };
    EXPECT_EQ(lines(port.written), expected);
    // The list is not reordered, and the shared keys are as they were.
    EXPECT_EQ(Race.Sex[1].Comp[3].Bib, QStringLiteral("12"));
    EXPECT_EQ(SortKeys, keysBefore);
    EXPECT_TRUE(ErrorTrace().isEmpty()) << ErrorTrace().toStdString();
}

// Bib i runs 40 s plus i tenths, 40.10 for bib 1 and 41.20 for bib 12, so ascending bibs are the
// expected ranking. With no finisher the line is the bare event name.
TEST_F(VideoFeed, RankingLinesCarryTheFirstTenFinishersOnly)
{
    struct Row {
        const char *name;
        int finishers;
        int others; // DNF in run 1
        QString expected;
    };
    const std::vector<Row> rows = {
        {"seven finishers", 7, 3, "EVENT=RanksRun1|R1=1|R2=2|R3=3|R4=4|R5=5|R6=6|R7=7"},
        {"twelve finishers", 12, 0, "EVENT=RanksRun1|R1=1|R2=2|R3=3|R4=4|R5=5|R6=6|R7=7|R8=8|R9=9|R10=10"},
        {"nobody finished", 0, 4, "EVENT=RanksRun1"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        reset();
        port.written.clear();
        for (int i = 0; i < row.others; ++i)
            setRun(add(QStringLiteral("9%1").arg(i)), 1, StatusDNF);
        // Added slowest first, so the ranking is not the list order.
        for (int i = row.finishers; i >= 1; --i)
            setRun(add(QString::number(i)), 1, StatusTime, 40000 + 100 * i);
        SendVideoEvent(1, 1, QStringLiteral("Ranks"));
        EXPECT_EQ(lines(port.written), QStringList{row.expected});
    }
}

// Bib 9 is fastest at 44.00 and bib 8 second at 45.12, while bib 7's disqualification at gate 12
// shows as DQg12 with rank 0. A bar or an equals sign inside a name or team would read as a field
// separator, so they come out as a slash and a hyphen.
TEST_F(VideoFeed, EventLines)
{
    CompetitorType &c = add("7");
    c.USCSANumber = QStringLiteral("U123");
    c.USSANumber = QStringLiteral("E456");
    c.Name = QStringLiteral("Smith, John");
    c.Team = QStringLiteral("USA");
    setRun(c, 1, StatusDSQ, 0, 12);
    CompetitorType &d = add("8");
    d.Name = QStringLiteral("Pipe|Name=X");
    d.Team = QStringLiteral("A=B|C");
    setRun(d, 1, StatusTime, 45120);
    setRun(add("9"), 1, StatusTime, 44000);

    struct Row {
        int position, run;
        const char *word;
        QString expected; // empty: nothing written
    };
    const std::vector<Row> rows = {
        {1, 1, "StartGate", "EVENT=StartGate|Bib=7|USCSAID=U123|USSAID=E456|Name=Smith, John|Team=USA|Result1=DQg12|Rank1=0"},
        {2, 2, "StartGate", "EVENT=StartGate|Bib=8|USCSAID=|USSAID=|Name=Pipe/Name-X|Team=A-B/C|Result1=45.12|Rank1=2"},
        {1, 1, "Start", "EVENT=StartRun1|Bib=7"},
        {2, 2, "Start", "EVENT=StartRun2|Bib=8"},
        {1, 2, "DNF", "EVENT=DNFRun2|Bib=7"},
        {3, 1, "Finish", "EVENT=FinishRun1|Bib=9|Result1=44.00|Rank1=1"},
        {3, 3, "Finish", ""},
        {0, 1, "Start", ""},
        {1, 1, "Intermediate", ""},
        {1, 1, "start", ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.word);
        SCOPED_TRACE(row.position);
        port.written.clear();
        SendVideoEvent(row.position, row.run, QString::fromLatin1(row.word));
        if (row.expected.isEmpty())
            EXPECT_TRUE(port.written.isEmpty()) << port.written.toStdString();
        else
            EXPECT_EQ(lines(port.written), QStringList{row.expected});
    }
    // A position outside the list is logged and writes nothing.
    port.written.clear();
    SendVideoEvent(501, 1, QStringLiteral("Start"));
    EXPECT_TRUE(port.written.isEmpty());
    EXPECT_TRUE(ErrorTrace().contains(QStringLiteral("ERangeError")));
}

TEST_F(VideoFeed, LinesAreWindows1252)
{
    CompetitorType &c = add("5");
    c.Name = QStringLiteral("Müller, José");
    c.Team = QStringLiteral("SUI");
    SendVideoEvent(1, 1, QStringLiteral("StartGate"));
    // Each accented letter must be one byte, FC and E9 here; UTF-8 would give two bytes for each.
    EXPECT_TRUE(port.written.contains("|Name=M\xFCller, Jos\xE9|Team=SUI|")) << port.written.toStdString();
}

// Free space must exceed 200 bytes: 201 sends the line and 200 does not, even though this line is
// far shorter.
TEST_F(VideoFeed, ABusyOrClosedPortLosesTheEvent)
{
    add("1");
    struct Row {
        const char *name;
        bool active;
        int freeBytes;
        bool written;
    };
    const std::vector<Row> rows = {
        {"open with room", true, 4096, true},
        {"201 bytes free", true, 201, true},
        {"200 bytes free", true, 200, false},
        {"full", true, 0, false},
        {"closed", false, 4096, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        port.written.clear();
        port.active = row.active;
        port.freeBytes = row.freeBytes;
        SendVideoEvent(1, 1, QStringLiteral("Start"));
        // The two checks together rule out a partial line: what was written is either the whole
        // line or nothing.
        EXPECT_EQ(port.written == QByteArray("EVENT=StartRun1|Bib=1\r\n"), row.written);
        EXPECT_EQ(port.written.isEmpty(), !row.written);
    }
    InstallLogSerialPort(nullptr);
    SendVideoEvent(1, 1, QStringLiteral("Start")); // no port at all: nothing happens
    CurrentHeader().USCSAEvent = true;
    EXPECT_FALSE(VideoEventsEnabled());
    EXPECT_TRUE(ErrorTrace().isEmpty());
}

TEST_F(VideoFeed, EnabledOnlyOnAUSCSAEventWithTheSwitchOnAndThePortOpen)
{
    struct Row {
        bool uscsaEvent, checked, open;
        bool enabled;
    };
    const std::vector<Row> rows = {
        {true, true, true, true},    {true, true, false, false}, {true, false, true, false},
        {false, true, true, false},  {false, false, false, false},
    };
    for (const Row &row : rows) {
        CurrentHeader().USCSAEvent = row.uscsaEvent;
        Race.USCSAVideoOutput = row.checked;
        port.active = row.open;
        EXPECT_EQ(VideoEventsEnabled(), row.enabled) << row.uscsaEvent << row.checked << row.open;
    }
}

namespace {

// The far end of a pseudo-terminal pair made by socat: what the feed writes to one end is read
// from the other, as a video system on a serial cable would see it.
class PtyPair {
public:
    // Starts socat and learns the device names from its messages, which the double -d makes it
    // print to standard error. Raw mode without echo keeps the terminal layer from changing the CR
    // LF bytes or sending them back. Returns false if socat cannot be started or does not name two
    // devices.
    bool open()
    {
        socat_.setReadChannel(QProcess::StandardError);
        socat_.start(QStringLiteral("socat"),
                     {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                      QStringLiteral("pty,raw,echo=0")});
        if (!socat_.waitForStarted(3000))
            return false;
        QString err;
        const QRegularExpression pty(QStringLiteral("PTY is (\\S+)"));
        while (names_.size() < 2 && socat_.waitForReadyRead(3000)) {
            err += QString::fromLocal8Bit(socat_.readAllStandardError());
            // The whole text so far is searched again after each read, so names found earlier are
            // dropped first or they would count twice.
            names_.clear();
            for (auto it = pty.globalMatch(err); it.hasNext();)
                names_ << it.next().captured(1);
        }
        if (names_.size() < 2)
            return false;
        // Wait until socat relays (it says so once both ends are up).
        while (!err.contains(QStringLiteral("starting data transfer loop")) && socat_.waitForReadyRead(3000))
            err += QString::fromLocal8Bit(socat_.readAllStandardError());
        return true;
    }
    // Asks socat to end, and kills it if it is still there after three seconds, so that the
    // QProcess is not destroyed with its process running.
    ~PtyPair()
    {
        if (socat_.state() != QProcess::NotRunning) {
            socat_.terminate();
            if (!socat_.waitForFinished(3000)) {
                socat_.kill();
                socat_.waitForFinished(3000);
            }
        }
    }
    QString end(int i) const { return names_.value(i); }

private:
    QProcess socat_;
    QStringList names_;
};

// A log port on a terminal device, written with plain POSIX calls.
class PtyLogPort : public LogSerialPort {
public:
    // O_NOCTTY keeps the device from becoming the controlling terminal of the test process. A
    // failed open leaves fd_ negative, which Active reports as a closed port.
    explicit PtyLogPort(const QString &device)
        : fd_(::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        InstallLogSerialPort(this);
    }
    ~PtyLogPort() override
    {
        InstallLogSerialPort(nullptr);
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Active() const override { return fd_ >= 0; }
    int WriteBufFree() const override { return 4096; }
    void WriteText(const QByteArray &text) override
    {
        qsizetype done = 0;
        // write may take fewer bytes than asked, so the rest is sent from where it stopped; an
        // error ends the loop and drops the remainder.
        while (done < text.size()) {
            const ssize_t n = ::write(fd_, text.constData() + done, static_cast<size_t>(text.size() - done));
            if (n <= 0)
                return;
            done += n;
        }
    }

private:
    int fd_;
};

// Reads until at least the expected number of bytes is in, or gives up after three seconds without
// data, on an error or at end of file. The caller gets whatever came.
QByteArray readFor(int fd, qsizetype expected)
{
    QByteArray got;
    while (got.size() < expected) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0)
            break;
        char buf[512];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        got.append(buf, n);
    }
    return got;
}

} // namespace

TEST_F(VideoFeed, BytesOnARealTerminalLine)
{
    InstallLogSerialPort(nullptr);
    PtyPair pair;
    if (!pair.open())
        GTEST_SKIP() << "socat could not make a pseudo-terminal pair";
    const int reader = ::open(pair.end(1).toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(reader, 0);
    {
        PtyLogPort ptyPort(pair.end(0));
        CurrentHeader().USCSAEvent = true;
        ASSERT_TRUE(VideoEventsEnabled());
        CompetitorType &c = add("21");
        c.Name = QStringLiteral("Gräf, Zoë");
        setRun(c, 1, StatusTime, 61234);
        SendVideoEvent(1, 1, QStringLiteral("Finish"));
        SendVideoEvent(1, 1, QStringLiteral("StartGate"));
    }
    // The lone finisher has rank 1, and 61234 ms prints as 1:01.23. Fields without a value keep
    // their name and equals sign. The literal is split after E4 because the f that follows is a
    // hex digit and would be read as part of the escape.
    const QByteArray expected = QByteArray("EVENT=FinishRun1|Bib=21|Result1=1:01.23|Rank1=1\r\n")
                                + "EVENT=StartGate|Bib=21|USCSAID=|USSAID=|Name=Gr\xE4" "f, Zo\xEB"
                                + "|Team=|Result1=1:01.23|Rank1=1\r\n";
    EXPECT_EQ(readFor(reader, expected.size()), expected);
    ::close(reader);
}
