// The printing-timer report preview, the set-up window's printer test and the companion server's
// window.

#include "hardware/windows/PTBReportForm.h"
#include "hardware/windows/SkeynaServerForm.h"
#include "hardware/windows/TimingTestForm.h"

#include "core/model/RaceData.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "support/CleanProgram.h"
#include "support/FakeTimerLibraries.h"
#include "support/HandTimed.h"
#include "support/PtyPair.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace pistora;
using test::WaitFor;

namespace {

// Sets up a station and a window that believe a printing timer is connected, while the calls go to
// a fake library that records them. Real serial ports are hidden in the same way as for the link
// tests.
class TimerWindowsTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        station = std::make_unique<TimingStation>();
        setupForm = std::make_unique<TTimingTestForm>(*station);
        // A PTB605 through its library.
        setupForm->Setup.PTBSelected = true;
        // Set directly, so no port has to be opened. The handle comes back as the 7 in each
        // recorded "WriteToPrinter 7" call.
        setupForm->Setup.PTBHandle = 7;
    }
    void TearDown() override
    {
        // The window refers to the station and so goes first.
        setupForm.reset();
        station.reset();
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Counts the recorded calls whose text contains the name. One call is made for each printed
    // line, so this is the number of lines.
    int printed() const { return int(library.Calls.filter("WriteToPrinter").size()); }

    test::FakePtbLibrary library;
    std::unique_ptr<TimingStation> station; // the program's devices, which the window shows
    std::unique_ptr<TTimingTestForm> setupForm;
};

TEST_F(TimerWindowsTest, ThePreviewPrintsWhatItShowsInTheCopiesChosen)
{
    Race.CurrentSex = 2;
    Race.Sex[2].NonComp.Header.RaceName = "Cup";
    // Start numbers run against the bibs: bib 1 starts third and bib 3 first. A list in the wrong
    // order would therefore show.
    for (int n = 1; n <= 3; ++n) {
        // The count is raised before it is used as the index, so competitors are stored from 1.
        CompetitorType &c = Race.Sex[2].Comp[++Race.Sex[2].NumberComps];
        c.Bib = QString::number(n);
        c.StartNumber = QString::number(4 - n);
        c.Name = QStringLiteral("Racer %1").arg(n);
    }
    TPTBReportForm preview(station->Printer);
    EXPECT_EQ(preview.windowTitle(), "Report to PTB - Preview");
    preview.PTBStartList(1, 3, true);
    const QStringList lines = preview.MemoLines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[2], "   Start List - WOMEN   ");
    // Start number 1 belongs to bib 3, since 4 - 3 = 1. The line is filled to 24 characters.
    EXPECT_EQ(lines[5], "1  3        Racer 3     ");
    EXPECT_EQ(preview.LinesLabel->text(), "10 lines per copy");
    EXPECT_EQ(preview.CopiesEdit->value(), 1);

    // The user edits a line before printing; two copies.
    QStringList edited = lines;
    edited[5] = "EDITED";
    preview.PTBMemo->setPlainText(edited.join('\n'));
    preview.CopiesEdit->setValue(2);
    preview.OKButton->click();
    // Ten lines in two copies make 20 calls. The edited line must be among them, padded to 24,
    // which shows that printing uses the memo's text and not the original list.
    EXPECT_EQ(printed(), 20);
    EXPECT_TRUE(library.Calls.contains("WriteToPrinter 7 " + QString("EDITED").leftJustified(24)));
    EXPECT_EQ(preview.result(), QDialog::Accepted);

    // No copies: nothing.
    library.Calls.clear();
    TPTBReportForm none(station->Printer);
    none.PTBFinalResults(1, 3, false);
    none.CopiesEdit->setValue(0);
    none.OKButton->click();
    EXPECT_EQ(printed(), 0);
}

TEST_F(TimerWindowsTest, TheSetUpWindowSendsATestMessageToThePrinter)
{
    TimingWindowSettings.TimerPrinting = false;
    // The setting is changed before ShowSetup, which is expected to carry it over to the check box
    // and the button.
    setupForm->ShowSetup();
    EXPECT_FALSE(setupForm->TimerPrinterButton->isEnabled());
    setupForm->TimerPrinterCheckBox->click();
    EXPECT_TRUE(TimingWindowSettings.TimerPrinting);
    EXPECT_TRUE(setupForm->TimerPrinterButton->isEnabled());

    setupForm->TimerPrinterButton->click(); // no answer scripted: cancelled
    EXPECT_EQ(printed(), 0);
    prompts.input("Hello printer");
    setupForm->TimerPrinterButton->click();
    // The 13 characters typed are filled up with 11 spaces to the printer's line of 24.
    EXPECT_EQ(library.Calls.last(), "WriteToPrinter 7 " + QString("Hello printer").leftJustified(24));
}

TEST_F(TimerWindowsTest, TheServerWindowShowsConnectionsAndRequests)
{
    // Both lists start each entry with the time, so the clock is fixed to make the text
    // predictable.
    clock.setNow(QDateTime(QDate(2024, 1, 14), QTime(9, 7, 0)));
    CompanionServer server;
    TSkeynaServerForm window(server);
    EXPECT_EQ(window.windowTitle(), "Skeyna Server");
    // Port 0 lets the system pick a free one, so the test cannot clash with a port in use. The
    // client asks ListeningPort for the number.
    ASSERT_TRUE(window.Server.Listen(0));
    window.show();
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, window.Server.ListeningPort());
    // Client and server share one thread, so the connection is taken in while the wait runs the
    // event loop, not during connectToHost.
    ASSERT_TRUE(WaitFor([&] { return window.ConnectionsList->count() == 1; }));
    EXPECT_EQ(window.ConnectionsList->item(0)->text(), "9:07:00am,  IP: 127.0.0.1 connected");
    // The newline ends the request and is not part of the text listed.
    client.write("0\n");
    ASSERT_TRUE(WaitFor([&] { return window.RequestsList->count() == 1; }));
    EXPECT_EQ(window.RequestsList->item(0)->text(), "9:07:00am,  IP: 127.0.0.1, request: 0");
}

} // namespace
