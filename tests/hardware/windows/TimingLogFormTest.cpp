/*
 * Checks the timing log window: paging, printing, finding a bib, export to a text file and copying
 * a time, and also the window that picks the serial port for the log. The fixture builds the form
 * on the LogOutput of a station of its own, with no serial devices and a fixed clock and race
 * name. Lambdas in the form's hooks collect printed pages in jobs and opened paths in opened, so
 * nothing reaches a printer or the desktop. Log lines go in through program-wide functions such as
 * AddToLog, and the results are read from widgets, those two lists, the recorded prompts, the
 * clipboard or the written file.
 */
#include "hardware/windows/TimingLogForm.h"

#include "core/base/Cp1252.h"
#include "core/files/DataFolder.h"
#include "core/files/RaceFile.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPortNumbers.h"
#include "hardware/rules/TimerSetup.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/LogSerialOutputForm.h"
#include "support/CleanProgram.h"
#include "support/PtyPair.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// One call of the PrintJob hook, so two copies of a page make two entries, kept in print order.
struct PrintedJob {
    QString title;
    PrintedPageType page;
};

class TimingLogFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // With an empty lister and an empty device for each port number, the results do not depend
        // on the serial ports of the machine that runs the tests.
        ThePortNumbers().SetDeviceLister([] { return QStringList(); });
        for (int n = 1; n <= MaxSerialPortNumber; ++n)
            ThePortNumbers().SetDevice(n, QString());
        clock.setNow(QDateTime(QDate(2024, 1, 14), QTime(15, 5, 9)));
        // The last part of this path, Slalom.Pistora, is what the page heading and the first line
        // of the text file are expected to show.
        ProgramDefaults.CurrentRace = dataFolder() + "/Slalom.Pistora";
        // The form is built on the station's LogOutput, so the station has to exist first.
        station = std::make_unique<TimingStation>();
        form = std::make_unique<TTimingLogForm>(station->LogOutput);
        // Returns true for each job, so these tests cover only printing that succeeds.
        form->PrintJob = [this](const QString &title, const PrintedPageType &page) {
            jobs.push_back({title, page});
            return true;
        };
        form->OpenFile = [this](const QString &path) {
            opened << path;
            return true;
        };
    }
    void TearDown() override
    {
        // The form goes before the station whose LogOutput it was built on. The order of the
        // members gives the same order if they are destroyed without this call.
        form.reset();
        station.reset();
        // The lister belongs to the program-wide port table and would otherwise outlive this test.
        ThePortNumbers().SetDeviceLister(nullptr);
        CleanProgramTest::TearDown();
    }
    // Adds lines that all differ: the bib is the log's count plus one, so Log(55) followed by
    // Log(1) on an empty log ends with bib 56. The seconds are n modulo 60, so the time repeats
    // after 60 lines of one call.
    static void Log(int lines, bool okToPrint = true)
    {
        for (int n = 1; n <= lines; ++n)
            AddToLog(QStringLiteral("10:00:%1.123456 Start bib %2 ")
                         .arg(n % 60, 2, 10, QLatin1Char('0'))
                         .arg(TimingLogCount() + 1),
                     okToPrint);
    }
    int shownLines() const
    {
        // The last line has no break after it, hence the plus one: 55 lines hold 54 breaks. Empty
        // text needs its own case, as the sum would give 1 for it.
        const QString text = form->PageMemo->toPlainText();
        return text.isEmpty() ? 0 : int(text.count(QLatin1Char('\n'))) + 1;
    }

    std::unique_ptr<TimingStation> station; // its log outputs are what the window shows
    std::unique_ptr<TTimingLogForm> form;
    std::vector<PrintedJob> jobs;
    QStringList opened;
};

TEST_F(TimingLogFormTest, AnEmptyLogIsOnePageThatPrintsFiftyFiveEmptyRows)
{
    EXPECT_EQ(form->windowTitle(), "Timing Log");
    form->show();
    EXPECT_EQ(form->PageLabel->text(), "Page 1 of 1");
    EXPECT_FALSE(form->PrevButton->isEnabled());
    EXPECT_FALSE(form->NextButton->isEnabled());

    // Takes the place of the print dialog. Returning true accepts the choice filled in here, and
    // returning false cancels.
    form->AskPrintDialog = [](QPrinter &, int maxPage, TimingLogPrintChoice &choice) {
        EXPECT_EQ(maxPage, 1);
        choice.Range.AllPages = true;
        return true;
    };
    form->PrintButtonClick();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Alpine/Snowboard/Cross Country Page 1");
    const QStringList &lines = jobs[0].page.Lines;
    // A page has 61 lines however little the log holds. Indexes 0 and 1 are headings and 3 to 57
    // are the log rows, which makes 57 - 3 + 1 = 55.
    ASSERT_EQ(lines.size(), 61);
    EXPECT_EQ(lines[0], "Timing Log for Alpine/Snowboard/Cross Country Version 8.04 - Slalom.Pistora");
    EXPECT_TRUE(lines[1].startsWith("Printed ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(" - Page 1 of 1")) << lines[1].toStdString();
    for (int row = 3; row < 58; ++row)
        EXPECT_EQ(lines[row], "") << row;
    // The window was shown above, so a panel left up after printing would report itself visible
    // here.
    EXPECT_FALSE(form->PleaseWaitPanel->isVisible());
}

TEST_F(TimingLogFormTest, TheViewStaysOnItsPageWhenANewPageOpens)
{
    form->show();
    Log(55);
    EXPECT_EQ(shownLines(), 55);
    EXPECT_EQ(form->PageLabel->text(), "Page 1 of 1");
    Log(1);
    EXPECT_EQ(form->CurrentPage, 1);
    EXPECT_EQ(shownLines(), 55);
    EXPECT_EQ(form->PageLabel->text(), "Page 1 of 2");
    EXPECT_TRUE(form->NextButton->isEnabled());
    form->NextButton->click();
    // Index 55 is the 56th line, the first one of page 2.
    EXPECT_EQ(form->PageMemo->toPlainText(), TimingLogLines().at(55));
    EXPECT_EQ(form->PageLabel->text(), "Page 2 of 2");
    EXPECT_TRUE(form->PrevButton->isEnabled());
    EXPECT_FALSE(form->NextButton->isEnabled());
    Log(1); // the view shows the last page: the line joins it
    EXPECT_EQ(shownLines(), 2);

    // Shown again, the window shows the last page; cleared, page 1 of 1.
    form->hide();
    // The log now has 57 + 60 = 117 lines. Two pages take 110 of them and the last 7 open page 3.
    Log(60);
    form->show();
    EXPECT_EQ(form->PageLabel->text(), "Page 3 of 3");
    ClearLog();
    EXPECT_EQ(form->PageMemo->toPlainText(), "");
    EXPECT_EQ(form->PageLabel->text(), "Page 1 of 1");
}

TEST_F(TimingLogFormTest, FullPagesPrintAsTheyFillWithoutTheWindowAndReplayedLinesNever)
{
    ProgramDefaults.Options.AutoPrintLog = true;
    Log(54);
    EXPECT_TRUE(jobs.empty());
    // The 55th line completes the page and prints it at once; the job does not wait for a 56th
    // line. The form was never shown in this test.
    Log(1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Alpine/Snowboard/Cross Country Page 1");
    // A page printed as it fills gives its number without a total, unlike the "Page 1 of 1" that
    // the print button produces.
    EXPECT_TRUE(jobs[0].page.Lines[1].endsWith(" - Page 1")) << jobs[0].page.Lines[1].toStdString();
    EXPECT_EQ(jobs[0].page.Lines[3], TimingLogLines().at(0));
    EXPECT_EQ(jobs[0].page.Lines[57], TimingLogLines().at(54));

    // A race file read back: its lines never print.
    ClearLog();
    QStringList stored;
    // 110 lines are exactly two full pages, so if stored lines counted as new ones, two more jobs
    // would appear.
    for (int n = 1; n <= 110; ++n)
        stored << QStringLiteral("<Log>stored %1</Log>").arg(n);
    // The list has a closing tag but no opening one: ReadTimingLogXml is called with the reader
    // already at the entries.
    stored << QStringLiteral("</TimingLog>");
    XmlReader in = XmlReader::FromLines(stored);
    ReadTimingLogXml(in);
    EXPECT_EQ(TimingLogCount(), 110);
    // The one job is the page printed before ClearLog, since jobs is not emptied in between.
    EXPECT_EQ(jobs.size(), 1u);
}

TEST_F(TimingLogFormTest, PrintingSendsEachChosenPageAsAJobForEachCopy)
{
    // 120 lines make three pages of 55, 55 and 10 lines.
    Log(120);
    form->AskPrintDialog = [](QPrinter &, int maxPage, TimingLogPrintChoice &choice) {
        EXPECT_EQ(maxPage, 3);
        choice.Range = PageRangeType{false, 2, 3};
        choice.Copies = 2;
        return true;
    };
    form->PrintButtonClick();
    ASSERT_EQ(jobs.size(), 4u);
    QStringList titles;
    for (const PrintedJob &job : jobs)
        titles << job.title;
    // Two pages times two copies give four jobs. The whole range is repeated for each copy, so the
    // order is 2, 3, 2, 3 and not 2, 2, 3, 3.
    EXPECT_EQ(titles, (QStringList{"Alpine/Snowboard/Cross Country Page 2", "Alpine/Snowboard/Cross Country Page 3",
                                   "Alpine/Snowboard/Cross Country Page 2", "Alpine/Snowboard/Cross Country Page 3"}));
    EXPECT_TRUE(jobs[1].page.Lines[1].endsWith(" - Page 3 of 3"));
    // Page 3 begins at log index 2 * 55 = 110. Its 10 lines take rows 3 to 12, so row 13 is the
    // first empty one.
    EXPECT_EQ(jobs[1].page.Lines[3], TimingLogLines().at(110));
    EXPECT_EQ(jobs[1].page.Lines[13], "");

    // Collation asks first; No prints nothing. A cancelled dialog prints nothing.
    jobs.clear();
    form->AskPrintDialog = [](QPrinter &, int, TimingLogPrintChoice &choice) {
        choice.Collate = true;
        return true;
    };
    // The answer has to be set before the click, because the question comes up inside
    // PrintButtonClick.
    prompts.answer(PromptButton::No);
    form->PrintButtonClick();
    EXPECT_EQ(prompts.texts.last(), "Collate not available here!\r\rContinue ?");
    EXPECT_TRUE(jobs.empty());
    EXPECT_FALSE(form->PleaseWaitPanel->isVisible());
    form->AskPrintDialog = [](QPrinter &, int, TimingLogPrintChoice &) { return false; };
    form->PrintButtonClick();
    EXPECT_TRUE(jobs.empty());
}

TEST_F(TimingLogFormTest, FindShowsTheLinesOfTheBib)
{
    // The blanks at both ends are missing from the expected result, so the find trims the line it
    // lists.
    AddToLog("  10:00:01.12 Start bib 12 ", true);
    // Bib 123 begins with 12 and must not turn up in the search for 12: the whole number has to
    // match.
    AddToLog("10:00:02.00 Start bib 123 ", true);
    prompts.input("12");
    form->FindButtonClick();
    EXPECT_EQ(prompts.texts.last(), "Results of Find for bib 12\r\r\r10:00:01.12 Start bib 12");
    prompts.input("99");
    form->FindButtonClick();
    EXPECT_EQ(prompts.texts.last(), "99\rSorry, bib not found");
    const qsizetype shown = prompts.texts.size();
    prompts.input(QString()); // cancelled: the question, and nothing after it
    form->FindButtonClick();
    EXPECT_EQ(prompts.texts.size(), shown + 1);
    EXPECT_EQ(prompts.texts.last(), "Bib to find :");
}

TEST_F(TimingLogFormTest, TheLogGoesToATextFileInTheDocumentsFolder)
{
    // The last letter is the two bytes C3 AB in UTF-8 and is expected as the single byte EB in the
    // file, which is therefore written in the one-byte code page.
    AddToLog(QString::fromUtf8("Start bib 3 Zo\xc3\xab"), true);
    // Sends the export to the test's own folder instead of the user's documents.
    MyDocumentsFolder = dataFolder();
    form->NotepadButtonClick();
    const QString path = dataFolder() + "/QuorvelTimingLog.txt";
    EXPECT_EQ(opened, QStringList{path});
    QFile file(path);
    // Opened without the Text flag, so the CR LF line ends checked below reach the test
    // untranslated.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("Timing Log for Slalom.Pistora - Pistora Scoring Software ")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\nCreated "));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\nStart bib 3 Zo\xeb\r\n"));

    MyDocumentsFolder.clear();
    // Forgets the path of the first export, so that the list can show that nothing was opened this
    // time.
    opened.clear();
    form->NotepadButtonClick();
    EXPECT_EQ(prompts.texts.last(), "Unable to determine 'My Documents' path");
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(TimingLogFormTest, WithoutADesktopOpenerTheUserIsToldWhereTheLogIs)
{
    AddToLog("Start bib 3", true);
    MyDocumentsFolder = dataFolder();
    form->OpenFile = [](const QString &) { return false; };
    form->NotepadButtonClick();
    const QString path = dataFolder() + "/QuorvelTimingLog.txt";
    // The file is written before the desktop is asked to open it, so it is there for the user even
    // when opening fails.
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("The desktop could not open\r\r") + path + "\r\r"))
        << prompts.texts[0].toStdString();
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("text editor")));
}

TEST_F(TimingLogFormTest, ClickingATimeOfDayCopiesIt)
{
    AddToLog("Start bib 5 10:15:02.123456 run 1", true);
    AddToLog("9:05 one colon", true);
    form->show();
    const QString text = form->PageMemo->toPlainText();
    // Four characters into the time, so the text to copy has to be found on both sides of the
    // click, without "bib 5" before it or "run 1" after it.
    form->PageMemoMouseUp(int(text.indexOf("10:15")) + 4);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "10:15:02.123456");
    EXPECT_EQ(form->PageMemo->textCursor().selectedText(), "10:15:02.123456");
    EXPECT_EQ(form->TODLabel->text(), QString(20, ' ') + "10:15:02.123456 Copied to ClipBoard");
    EXPECT_TRUE(form->TODTimer->isActive());
    EXPECT_EQ(form->TODTimer->interval(), 3000);
    // Restarting the same timer with 1 ms runs the form's own handler without the long wait.
    form->TODTimer->start(1); // the 3 s, shortened
    EXPECT_TRUE(test::WaitFor(
        [&] { return form->TODLabel->text() == "Left Click any line with a Time-Of-Day to copy Time to Clipboard"; }));

    // Known text in the clipboard shows that a click on a time with a single colon copies nothing.
    QGuiApplication::clipboard()->setText("before");
    form->PageMemoMouseUp(int(text.indexOf("9:05")) + 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(form->TODLabel->text(), "Left Click any line with a Time-Of-Day to copy Time to Clipboard");
}

TEST_F(TimingLogFormTest, TheEchoWindowRefusesAPortOfAnotherFunction)
{
    TimerSetup &setup = station->Setup;
    setup.TimingData.SBSerialPort = 2;
    TimingWindowSettings.LogSerialPort = 4; // stored, its device not here now
    TLogSerialOutputForm window(form->Log);
    EXPECT_EQ(window.windowTitle(), "Timing Log to Serial Port");
    window.SetAvailablePorts({1, 2, 3});
    // Called directly, as the window is never shown here. It fills the list, so the available
    // ports have to be set before it.
    window.FormShow();
    QStringList items;
    for (int i = 0; i < window.ComboBox1->count(); ++i)
        items << window.ComboBox1->itemText(i);
    // Port 4 is not among the available ports, yet it stays in the list with a mark, so the stored
    // choice is still visible.
    EXPECT_EQ(items, (QStringList{"none", "1", "2", "3", "4 (missing)"}));
    EXPECT_EQ(window.ComboBox1->currentText(), "4 (missing)");
    // isVisible() would be false for a child of a window that is not shown. isVisibleTo tells
    // whether the box would appear along with the window.
    EXPECT_FALSE(window.USCSAOutputForVideoCheckBox->isVisibleTo(&window));

    // Port 2 was given to SBSerialPort above. A refused choice leaves no port at all; the earlier
    // 4 does not come back.
    window.ComboBox1Change(window.ComboBox1->findText("2"));
    EXPECT_EQ(prompts.texts.last(), "Sorry, that serial port is already\rassigned to another function");
    EXPECT_EQ(TimingWindowSettings.LogSerialPort, 0);
    EXPECT_EQ(window.ComboBox1->currentText(), "none");

    // The video box shows for a USCSA race and keeps the race's choice.
    WindowState().USCSAOutputForVideoVisible = true;
    Race.USCSAVideoOutput = true;
    // The two flags were set after the first call, so FormShow has to run again to take them in.
    window.FormShow();
    EXPECT_TRUE(window.USCSAOutputForVideoCheckBox->isVisibleTo(&window));
    EXPECT_TRUE(window.USCSAOutputForVideoCheckBox->isChecked());
    // The click goes into Race at once, with no further step to store it.
    window.USCSAOutputForVideoCheckBox->click();
    EXPECT_FALSE(Race.USCSAVideoOutput);
}

} // namespace
