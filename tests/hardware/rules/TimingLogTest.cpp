/*
 * Follows timing lines from AddToLog, or from a race file through ReadTimingLogXml, into one
 * shared log, and checks what is read back from it: pages, search results and the text file.
 * TimingLogOutput passes new lines on to a view, asks it to print pages as they fill, and echoes
 * lines to a serial port. Replayed lines are shown but neither printed nor echoed. The later tests
 * cover choosing the echo port, refusing one already in use, and opening it again after its device
 * was gone.
 */
#include "hardware/rules/TimingLog.h"

#include "core/base/Cp1252.h"
#include "core/files/RaceFile.h"
#include "core/model/Defaults.h"
#include "core/order/VideoFeed.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"

#include <QSerialPort>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Takes the place of the screen and the printer: it keeps the lines and page numbers in the order
// they came, so a test can check both what was asked for and what was not.
class RecordingLogView : public TimingLogView {
public:
    void ShowNewLine(const QString &line) override { shown << line; }
    void ShowCleared() override { ++cleared; }
    void PrintLogPage(int page) override { printed << page; }

    QStringList shown;
    int cleared = 0;
    QList<int> printed;
};

class TimingLogTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // A short quiet time lets the reopening test finish quickly; TearDown puts 500 back
        // because the value is shared by all ports.
        SerialPort::SetReopenQuietMs(50);
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        // With an empty device list and no device behind any number, a port exists only if a test
        // sets one, whatever the machine has plugged in.
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        output = std::make_unique<TimingLogOutput>();
        output->SetView(&view);
    }
    void TearDown() override
    {
        // The output goes first, while the port numbers and the program state it was made with are
        // still as the test left them.
        output.reset();
        SerialPort::SetReopenQuietMs(500);
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    static void Log(int lines, bool okToPrint = true)
    {
        for (int n = 1; n <= lines; ++n)
            AddToLog(QStringLiteral("line %1").arg(TimingLogCount() + 1), okToPrint);
    }
    // The lines of a race file's timing log section, read back as a race file is.
    static void ReplayFromFile(const QStringList &values)
    {
        // Just the entries and the closing tag are built, since the reader is called as if the
        // section's opening tag had already been taken.
        QStringList lines;
        for (const QString &v : values)
            lines << QStringLiteral("<Log>") + v + QStringLiteral("</Log>");
        lines << QStringLiteral("</TimingLog>");
        XmlReader in = XmlReader::FromLines(lines);
        ReadTimingLogXml(in);
    }

    RecordingLogView view;
    std::unique_ptr<TimingLogOutput> output;
};

TEST_F(TimingLogTest, PagesHoldFiftyFiveLines)
{
    // The edges of a page: 55 lines fill page 1, the 56th starts page 2, and a page past the end
    // is empty.
    const struct {
        int lines, page;
        int shownLines;
        const char *first;
    } rows[] = {{0, 1, 0, ""}, {55, 1, 55, "line 1"}, {56, 1, 55, "line 1"}, {56, 2, 1, "line 56"},
                {110, 2, 55, "line 56"}, {111, 3, 1, "line 111"}, {56, 3, 0, ""}};
    for (const auto &row : rows) {
        // The log is shared, so each row starts by emptying it; otherwise the counts would add up
        // from row to row.
        ClearLog();
        Log(row.lines);
        const QStringList page = TimingLogPage(row.page);
        EXPECT_EQ(page.size(), row.shownLines) << row.lines << " lines, page " << row.page;
        // value(0) gives an empty string for an empty page, where operator[] would be out of
        // range.
        EXPECT_EQ(page.value(0), QString::fromLatin1(row.first)) << row.lines << " lines, page " << row.page;
    }
    EXPECT_EQ(TimingLogPageLabel(1, 2), "Page 1 of 2");
}

TEST_F(TimingLogTest, APrintedPageHasItsHeaderFiftyFiveRowsAndTheFooter)
{
    Log(57);
    TimingLogPrintInfo info;
    info.Version = "Version 8.04";
    info.RaceFile = "/races/Giant Slalom.Pistora";
    info.Date = "1/14/24";
    info.Time = "3:05:09 PM";
    info.WebAddress = "www.quorvel.example";
    const QStringList page = TimingLogPrintedPage(2, 2, info);
    // Two heading lines, a blank, 55 rows, two blanks and the footer make 61. The rows are
    // therefore at indexes 3 to 57, and a short page is filled up so that the footer stays at
    // index 60.
    ASSERT_EQ(page.size(), 2 + 1 + 55 + 2 + 1);
    // The heading takes the file name with its extension, without the folder.
    EXPECT_EQ(page[0], "Timing Log for Alpine/Snowboard/Cross Country Version 8.04 - Giant Slalom.Pistora");
    EXPECT_EQ(page[1], "Printed 1/14/24, 3:05:09 PM - Page 2 of 2");
    EXPECT_EQ(page[2], "");
    EXPECT_EQ(page[3], "line 56");
    EXPECT_EQ(page[4], "line 57");
    EXPECT_EQ(page[5], ""); // no such line: an empty row
    EXPECT_EQ(page[57], "");
    EXPECT_EQ(page[58], "");
    EXPECT_EQ(page[59], "");
    EXPECT_EQ(page[60], "Timing and Scoring Software by Quorvel, Inc.   www.quorvel.example");

    // A page printed as it fills names no total; without a web address the footer ends at "Inc.".
    info.WebAddress.clear();
    // A total of 0 stands for "not known yet" and drops the "of" part.
    const QStringList filled = TimingLogPrintedPage(1, 0, info);
    EXPECT_EQ(filled[1], "Printed 1/14/24, 3:05:09 PM - Page 1");
    EXPECT_EQ(filled.last(), "Timing and Scoring Software by Quorvel, Inc.");
}

TEST_F(TimingLogTest, EveryFullPageFromATimingScreenPrintsButReplayedLinesNever)
{
    const struct {
        int count;
        bool ok, option;
        int page;
    } rows[] = {{55, true, true, 1},   {110, true, true, 2}, {54, true, true, 0}, {56, true, true, 0},
                {55, false, true, 0},  {55, true, false, 0}, {0, true, true, 0}};
    // A page number comes back only when the count is a multiple of 55 above zero and both flags
    // are set: 110 / 55 gives page 2, while 54, 56 and 0 give 0.
    for (const auto &row : rows)
        EXPECT_EQ(TimingLogPageToAutoPrint(row.count, row.ok, row.option), row.page) << row.count;

    ProgramDefaults.Options.AutoPrintLog = true;
    // The line that completes a page decides whether it prints. Here 54 stored lines are completed
    // by a live one, so page 1 prints although most of it was replayed.
    ReplayFromFile(QStringList(54, QStringLiteral("stored")));
    Log(1); // line 55, from a timing screen
    Log(54, false);
    // The log now holds 109 lines, and the 110th is a replayed one, so page 2 fills without being
    // printed.
    ReplayFromFile({QStringLiteral("stored 110")});
    EXPECT_EQ(view.printed, QList<int>{1});
    Log(55);
    EXPECT_EQ(view.printed, (QList<int>{1, 3}));
    EXPECT_EQ(view.shown.size(), 165); // every line is shown, replayed ones too
    ClearLog();
    EXPECT_EQ(view.cleared, 1);
}

TEST_F(TimingLogTest, FindMatchesTheBibFollowedByABlank)
{
    const QStringList lines = {"10:00:01.12 Start bib 12 ", "  10:00:05.00 Finish Bib 12 run 1  ", "Start bib 123 ",
                               "DNF bib 12", "Start bib 4 "};
    for (const QString &line : lines)
        AddToLog(line, true);
    // Two of the five lines match. "bib 123" has a digit where the blank must be, and "DNF bib 12"
    // ends right after the number. Matches come back in log order with their outer blanks trimmed,
    // separated by carriage returns.
    EXPECT_EQ(FindBibInLog("12"),
              "Results of Find for bib 12\r\r\r10:00:01.12 Start bib 12\r10:00:05.00 Finish Bib 12 run 1");
    EXPECT_EQ(FindBibInLog("7"), "7\rSorry, bib not found");
    // Either "bib" or "Bib" is accepted but not "BIB", and the bib is compared as text, so "FA"
    // can be found as well.
    const struct {
        const char *line, *bib;
        bool found;
    } rows[] = {{"bib 12 x", "12", true}, {"Bib 12 x", "12", true}, {"bib 123 x", "12", false},
                {"ends with bib 12", "12", false}, {"BIB 12 x", "12", false}, {"bib FA x", "FA", true}};
    for (const auto &row : rows)
        EXPECT_EQ(TimingLogLineHasBib(row.line, row.bib), row.found) << row.line;
}

TEST_F(TimingLogTest, TheTimeOfDayUnderTheCaretIsTheWholeWord)
{
    const QString text = QStringLiteral("Start bib 5 10:15:02.123456 ok\nFinish 10:16:00.5\n9:05 one colon 1:2:3");
    const int time = int(text.indexOf("10:15"));
    // A span is a start and a length: 10:15:02.123456 has 15 characters. A word counts as a time
    // of day when it has two colons and a point; anything else, or a caret outside the text, gives
    // the empty span.
    const struct {
        int caret;
        TextSpan span;
    } rows[] = {
        {time, {time, 15}},                                  // on its first character
        {time + 7, {time, 15}},                              // inside
        {time + 15, {time, 15}},                             // just after it
        {time - 1, {}},                                      // on the blank before: the previous word
        {int(text.indexOf("10:16")) + 3, {int(text.indexOf("10:16")), 10}}, // at a line end, alone
        {int(text.indexOf("9:05")) + 1, {}},                 // one colon
        {int(text.indexOf("1:2:3")) + 1, {}},                // no point
        {-1, {}},
        {int(text.size()) + 1, {}},
    };
    for (const auto &row : rows)
        EXPECT_EQ(TimeOfDayWordAt(text, row.caret), row.span) << row.caret;
    EXPECT_EQ(TODCopiedText("10:15:02.1"), QString(20, ' ') + "10:15:02.1 Copied to ClipBoard");
}

TEST_F(TimingLogTest, TheTextFileHoldsTheCaptionTheTimeAndEveryLineInTheCodePage)
{
    // The last letter is two bytes in UTF-8 but the single byte EB in code page 1252, which shows
    // that the file is not written as UTF-8.
    AddToLog(QString::fromUtf8("Start bib 3 Zo\xc3\xab"), true);
    AddToLog("Finish bib 3", true);
    EXPECT_EQ(TimingLogFileBytes("race.Pistora - Pistora", "1/14/24, 3:05:09 PM"),
              QByteArray("Timing Log for race.Pistora - Pistora\r\nCreated 1/14/24, 3:05:09 PM\r\n\r\n"
                         "Start bib 3 Zo\xeb\r\nFinish bib 3\r\n"));
    EXPECT_EQ(TimingLogFilePath("/home/crew/Documents"), "/home/crew/Documents/QuorvelTimingLog.txt");
}

TEST_F(TimingLogTest, EachNewLineIsEchoedButALoadedLogIsNotSentAgain)
{
    PISTORA_NEED_SOCAT();
    test::PtyPair pty;
    ASSERT_TRUE(pty.Start());
    ThePortNumbers().SetDevice(5, pty.ProgramEnd());
    QSerialPort peer;
    peer.setPortName(pty.TestEnd());
    ASSERT_TRUE(peer.open(QIODevice::ReadWrite));

    // The port is opened directly, without ChooseLogSerialPort, so the setting and its conflict
    // check play no part here.
    ASSERT_TRUE(output->OpenLogSerialPort(5));
    EXPECT_EQ(output->EchoPort->Settings(), (SerialSettings{9600, QLatin1Char('N'), 8, 1, true}));
    EXPECT_EQ(output->EchoPort->TxCapacity(), 4096);
    // The video event feed writes to the same port.
    EXPECT_EQ(TheLogSerialPort(), output.get());
    EXPECT_TRUE(TheLogSerialPort()->Active());

    // Replayed before the live lines, so that if these were sent, their bytes would come first and
    // the comparison below would fail.
    ReplayFromFile({QStringLiteral("stored start bib 1"), QStringLiteral("stored finish bib 1")});
    AddToLog(QString::fromUtf8("10:00:01.000 Start bib 2 M\xc3\xbcller"), true);
    // The false flag holds back printing only; the line is still echoed.
    AddToLog("10:00:59.000 Finish bib 2", false);
    const QByteArray expected("10:00:01.000 Start bib 2 M\xfcller\r\n10:00:59.000 Finish bib 2\r\n");
    QByteArray received;
    // Serial bytes may arrive in several pieces, so each pass adds to what came before until the
    // full length is there.
    ASSERT_TRUE(WaitFor([&] {
        peer.waitForReadyRead(10); // what the event loop took in already counts too
        received += peer.readAll();
        return received.size() >= expected.size();
    }));
    EXPECT_EQ(received, expected);

    // With 200 bytes or less free the line is not echoed.
    output->EchoPort->SetTxCapacity(200);
    AddToLog("not echoed", true);
    // The room is given back before the next line, which shows that a skipped line is dropped, not
    // held for later, and that the port goes on working.
    output->EchoPort->SetTxCapacity(4096);
    AddToLog("echoed", true);
    received.clear();
    ASSERT_TRUE(WaitFor([&] {
        peer.waitForReadyRead(10); // what the event loop took in already counts too
        received += peer.readAll();
        // "echoed" with its carriage return and line feed is 8 bytes. Had the skipped line been
        // sent, it would stand in front and the comparison would fail.
        return received.size() >= 8;
    }));
    EXPECT_EQ(received, "echoed\r\n");
}

TEST_F(TimingLogTest, AnEchoPortThatServesAnotherFunctionIsRefused)
{
    TimerSetup setup;
    output->SetTimerSetup(&setup); // as the station gives its own
    // Port 3 is claimed in one place per row: the timing data, the program defaults, or a port
    // object that already carries the number.
    const struct {
        const char *what;
        std::function<void()> take;
    } rows[] = {
        {"timer", [&] { setup.TimingData.TimerSerialPort = 3; }},
        {"2nd timer", [&] { setup.TimingData.TimerSerialPortTwo = 3; }},
        {"scoreboard", [&] { setup.TimingData.SBSerialPort = 3; }},
        {"custom scoreboard", [&] { setup.TimingData.CustomSBPort = 3; }},
        {"Daktronics", [&] { ProgramDefaults.DakPortNum = 3; }},
        {"CODI", [&] { ProgramDefaults.CodiPortNum = 3; }},
        {"a port of the program", [&] { setup.SBSerial->SetPortNumber(3); }},
    };
    for (const auto &row : rows) {
        // Every claim is taken back before the next is made, so a refusal can come only from the
        // row being tested.
        setup.TimingData = TimingDataType();
        setup.SBSerial->SetPortNumber(0);
        ProgramDefaults.DakPortNum = 0;
        ProgramDefaults.CodiPortNum = 0;
        row.take();
        prompts.texts.clear();
        output->ChooseLogSerialPort(3);
        EXPECT_EQ(prompts.texts, QStringList{"Sorry, that serial port is already\rassigned to another function"})
            << row.what;
        // The refusal comes before anything is stored or opened: both the setting and the port
        // keep 0.
        EXPECT_EQ(TimingWindowSettings.LogSerialPort, 0) << row.what;
        EXPECT_EQ(output->EchoPort->PortNumber(), 0) << row.what;
    }
    // After the last row only the scoreboard's port object still holds 3, so it is the one name
    // listed.
    EXPECT_EQ(output->PortConflicts(3), QStringList{"Scoreboard"});
    EXPECT_TRUE(output->PortConflicts(4).isEmpty());
}

TEST_F(TimingLogTest, APortThatCannotBeOpenedIsReportedAndKeepsTheSetting)
{
    // SetUp left number 7 without a device. Unlike a conflict, a failed opening still stores the
    // choice, so the port can be used once its device is there.
    output->ChooseLogSerialPort(7);
    EXPECT_EQ(prompts.texts, QStringList{"Serial Port 7 cannot be found"});
    EXPECT_EQ(TimingWindowSettings.LogSerialPort, 7);
    EXPECT_FALSE(output->Active());

    // "none" closes the echo without a word.
    prompts.texts.clear();
    output->ChooseLogSerialPort(0);
    EXPECT_TRUE(prompts.texts.isEmpty());
    EXPECT_EQ(TimingWindowSettings.LogSerialPort, 0);
}

TEST_F(TimingLogTest, AnEchoPortWhoseDeviceComesBackIsOpenedAgain)
{
    PISTORA_NEED_SOCAT();
    test::PtyPair pty;
    ASSERT_TRUE(pty.Start());
    ThePortNumbers().SetDevice(6, pty.ProgramEnd());
    output->ChooseLogSerialPort(6);
    ASSERT_TRUE(output->Active());
    // Stopping the pair takes the device away under the open port, which has to notice this by
    // itself before the second half begins.
    pty.Stop();
    ASSERT_TRUE(WaitFor([&] { return !output->Active(); }));
    ASSERT_TRUE(pty.Start());
    // The new device may take a moment to appear and the quiet time must pass, so PortsChanged is
    // repeated until the port opens.
    ASSERT_TRUE(WaitFor([&] {
        output->PortsChanged();
        return output->Active();
    }));
    EXPECT_EQ(TimingWindowSettings.LogSerialPort, 6);
}

} // namespace
