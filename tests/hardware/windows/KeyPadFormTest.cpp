/*
 * Feeds the judges' scoring window with made-up keypad records and operator clicks, then checks
 * its grids, the announcer screen, the key pad log and the runs of the race. A record travels from
 * the fake library through the poller into the log, and the window's tick takes it from there into
 * the scoring rows. Confirming a row writes the scores to the competitor's run. The log, the
 * current half and the race header are global, so the tests read results there as well as from the
 * widgets. Scores are stored as whole hundredths.
 */
#include "hardware/windows/KeyPadForm.h"

#include "core/files/RaceFile.h"
#include "core/model/TimingLogData.h"
#include "hardware/rules/KeyPadLog.h"
#include "hardware/windows/AnnouncerScreenForm.h"
#include "hardware/windows/KeyPadLogForm.h"
#include "support/KeyPadFixture.h"

#include "entries/QStringPrinter.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

class KeyPadFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // The fixture's windows are members and so already exist when this runs; the judged half
        // is made after them.
        test::MakeJudgedHalf();
        // Turned off so that confirming a run does not write a results file. The test of a failed
        // write turns it on again.
        form.ActionSportsCheckBox->setChecked(false);
    }
    // Rows count from 1 here, as in ScoresGridClick, while the table counts from 0. A cell without
    // an item reads as an empty string.
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = form.ScoresGrid->item(row - 1, column);
        return item ? item->text() : QString();
    }
    // A turn of the keypads' poll for each record, then one of the window's tick.
    void deliver(std::initializer_list<Srt1000Record> records)
    {
        for (const Srt1000Record &r : records) {
            library.Records << r;
            poller.KeyPadTimerTimer();
        }
        form.Timer1Timer();
    }

    test::FakeSrt1000Library library;
    KeyPadLogPoller poller;
    TKeyPadLogForm log;
    TAnnouncerScreenForm announcer;
    // Takes pointers to the log and announcer windows, so it is declared after them: members are
    // built from top to bottom and destroyed in reverse.
    TKeyPadForm form{&log, &announcer};
};

TEST_F(KeyPadFormTest, KeypadScoresAreConfirmedAndTheRunAndTheLogAreSavedWithTheRace)
{
    form.show();
    // Device 1 is the head judge and device 2 the first scoring judge, so the score of device n
    // lands in column FirstJudgeCol + n - 2: device 4 fills FirstJudgeCol + 2.
    deliver({test::KeyPadRecord(2, "12", "8.5"), test::KeyPadRecord(3, "12", "9.0"),
             test::KeyPadRecord(4, "12", "7.25")});
    EXPECT_EQ(cell(1, BibCol), QStringLiteral("12"));
    EXPECT_EQ(cell(1, NameCol), QStringLiteral("Lane, Amy"));
    // The grid shows one decimal, but the hundredths are kept: the total below is 24.75 and the
    // stored score 725.
    EXPECT_EQ(cell(1, FirstJudgeCol + 2), QStringLiteral("  7.2"));
    // Three scores alone do not confirm the row; that takes the head judge's record.
    EXPECT_NE(cell(1, StatusCol), QStringLiteral("OK"));
    // A confirmation that the head judge sends too early is only noted.
    deliver({test::KeyPadRecord(1, "20", ""), test::KeyPadRecord(2, "20", "6")});
    // Log rows count from 0. Bib 12's three scores are rows 0 to 2, so the early confirmation for
    // bib 20 is row 3.
    EXPECT_EQ(KeyPadLog().Rows[3][KeyPadNotesColumn], OkWithoutAllScoresNote);
    // Devices 0 and 8 and the score 100.01 are out of range. They still get log rows 5, 6 and 7
    // with a note, and the valid confirmation becomes row 8.
    deliver({test::KeyPadRecord(0, "12", "5"), test::KeyPadRecord(8, "12", "5"), test::KeyPadRecord(2, "12", "100.01"),
             test::KeyPadRecord(1, "12", "")});
    // Bib 20 came later and took row 1, which moved bib 12 down to row 2.
    EXPECT_EQ(cell(2, StatusCol), QStringLiteral("OK"));
    // 8.5 + 9.0 + 7.25 = 24.75.
    EXPECT_EQ(cell(2, ScoreCol), QStringLiteral("24.75"));
    EXPECT_EQ(cell(2, FirstJudgeCol), QStringLiteral("  8.5")); // the invalid 100.01 never reached it
    EXPECT_EQ(form.LeaderGrid->item(0, 0)->text(), QStringLiteral("12"));
    EXPECT_EQ(form.LeaderGrid->item(0, 5)->text(), QStringLiteral("24.75 (1)"));
    log.Refresh();
    // Three, two and four records were delivered, and the refused ones count as well: nine rows.
    EXPECT_EQ(log.KeyPadLogGrid->rowCount(), 9);
    EXPECT_EQ(log.KeyPadLogGrid->item(5, KeyPadNotesColumn)->text(), InvalidDeviceNote);

    QString file = dataFolder() + QStringLiteral("/judged.qvl");
    ASSERT_TRUE(SaveRaceFile(file).Saved);
    // The log and the run are wiped first, so that what is checked after opening can have come
    // from the file and not from memory.
    ClearKeyPadLog();
    CurrentHalf().Comp[1].HalfPRound[1].Run[1] = JudgedRunType();
    ASSERT_TRUE(OpenRaceFile(file).Complete);
    const JudgedRunType &run = CurrentHalf().Comp[1].HalfPRound[1].Run[1];
    EXPECT_EQ(run.Status, JudgedOK);
    EXPECT_EQ(run.Score[1], 850);
    EXPECT_EQ(run.Score[2], 900);
    EXPECT_EQ(run.Score[3], 725);
    const KeyPadLogType &read = KeyPadLog();
    ASSERT_EQ(read.Rows.size(), 9);
    EXPECT_EQ(read.Rows[3][KeyPadJudgeColumn], QStringLiteral("   Head"));
    EXPECT_EQ(read.Rows[3][KeyPadNotesColumn], OkWithoutAllScoresNote);
    EXPECT_EQ(read.Rows[5][KeyPadNotesColumn], InvalidDeviceNote);
    EXPECT_EQ(read.Rows[7][KeyPadNotesColumn], InvalidScoreNote);
    // The read position is restored along with the rows: nine, one past the last row index.
    EXPECT_EQ(read.PosInGrid, 9);
}

TEST_F(KeyPadFormTest, TheOperatorTypesScoresConfirmsAndRemovesRows)
{
    form.show();
    // An answer has to be queued before the click that asks for it.
    prompts.input(QStringLiteral("12"));
    form.SpeedButton1Click();
    ASSERT_EQ(cell(1, BibCol), QStringLiteral("12"));
    prompts.input(QStringLiteral("7.25"));
    form.ScoresGridClick(1, FirstJudgeCol);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Give score or blank it out to clear for Judge A"));
    EXPECT_EQ(cell(1, FirstJudgeCol), QStringLiteral("  7.2"));
    // One of three scores is in, so the confirmation is refused without a question.
    form.ScoresGridClick(1, StatusCol);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Don't have scores for all judges!"));
    // The half has three judges in columns FirstJudgeCol to FirstJudgeCol + 2; this click falls on
    // a fourth.
    form.ScoresGridClick(1, FirstJudgeCol + 3);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Not this many Judges!"));
    for (int j = 1; j <= 2; ++j) {
        prompts.input(QStringLiteral("8"));
        form.ScoresGridClick(1, FirstJudgeCol + j);
    }
    prompts.answer(PromptButton::Yes);
    form.ScoresGridClick(1, StatusCol);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Set status of Bib 12 to OK ?"));
    EXPECT_EQ(cell(1, StatusCol), QStringLiteral("OK"));
    EXPECT_EQ(CurrentHalf().Comp[1].HalfPRound[1].Run[1].Score[1], 725);

    form.ScoresGridClick(1, DakCol);
    EXPECT_EQ(cell(1, DakCol), QStringLiteral("<---"));
    prompts.input(QStringLiteral("20"));
    form.SpeedButton1Click();
    EXPECT_FALSE(form.FormCloseQuery()); // bib 20 is not confirmed; the default answer keeps it open
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Scores that are not OK'd will be lost!\r\rClose anyway?"));
    prompts.answer(PromptButton::Yes);
    // The newest bib is on top, so row 1 is now bib 20 and the confirmed bib 12 stays behind.
    form.ScoresGridClick(1, RemCol);
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Remove Bib 20?"));
    EXPECT_EQ(form.ScoresGrid->rowCount(), 1);
    // The default answer would refuse, so a true result here shows that a grid with just confirmed
    // rows closes without asking.
    EXPECT_TRUE(form.FormCloseQuery());
}

// Answers every input with what it offered.
class KeepingPrompts : public test::ScriptedPrompts {
public:
    // Returning true with the value untouched is an operator who presses OK without typing.
    bool inputQuery(const QString &, const QString &, QString &value) override
    {
        offered << value;
        return true;
    }
    QStringList offered;
};

TEST_F(KeyPadFormTest, AScoreOpenedAndLeftAsItIsKeepsItsHundredths)
{
    form.show();
    ASSERT_EQ(form.Scoring.AddCompetitor(QStringLiteral("12"), 0), QString());
    ASSERT_TRUE(form.Scoring.SetTypedScore(1, 1, QStringLiteral("7.25")));
    // Made after the rows are set up; from here on the input boxes go to this object and not to
    // the fixture's prompts.
    KeepingPrompts keeping;
    form.ScoresGridClick(1, FirstJudgeCol);
    form.ScoresGridClick(1, FirstJudgeCol + 1);
    // The box must offer the stored 7.25 and not the grid's "7.2": otherwise pressing OK on an
    // unchanged score would turn 725 into 720.
    EXPECT_EQ(keeping.offered, (QStringList{QStringLiteral("7.25"), QString()}));
    EXPECT_EQ(form.Scoring.Rows[0].Score[0], 725);
    // A judge without a score must stay that way when an empty box is accepted, and not become a
    // zero. Score counts from 0 here, but from 1 in the run.
    EXPECT_EQ(form.Scoring.Rows[0].Score[1], KeyPadScoreRow::NoScore);
}

TEST_F(KeyPadFormTest, TheAnnouncerFollowsTheLatestLineAndTheConfirmedResults)
{
    CurrentHeader().SnowboardNumJudges = 6;
    form.show();
    announcer.show();
    EXPECT_FALSE(announcer.RecentGrid->isColumnHidden(7));
    // Device 7 is the sixth scoring judge, whose label has index 5.
    deliver({test::KeyPadRecord(2, "12", "5"), test::KeyPadRecord(7, "12", "6.5")});
    EXPECT_EQ(announcer.BibLabel->text(), QStringLiteral("12"));
    EXPECT_EQ(announcer.ScoreLabels[0]->text(), QStringLiteral("  5.0 (1)"));
    EXPECT_EQ(announcer.ScoreLabels[5]->text(), QStringLiteral("  6.5 (1)")); // judge F shows with six
    deliver({test::KeyPadRecord(3, "12", "5"), test::KeyPadRecord(4, "12", "5"), test::KeyPadRecord(5, "12", "5"),
             test::KeyPadRecord(6, "12", "5"), test::KeyPadRecord(1, "12", "")});
    EXPECT_EQ(announcer.StatusLabel->text(), QStringLiteral("OK"));
    EXPECT_EQ(announcer.RecentGrid->item(0, 0)->text(), QStringLiteral("12"));
    // Five scores of 5 and one of 6.5 give 31.50.
    EXPECT_EQ(announcer.RecentGrid->item(0, 8)->text(), QStringLiteral("31.50 (1)"));
    EXPECT_EQ(announcer.LeaderGrid->item(0, 0)->text(), QStringLiteral("12"));
}

TEST_F(KeyPadFormTest, AResultsFileThatCannotBeWrittenIsToldInTheStatusBar)
{
    form.show();
    form.ActionSportsCheckBox->setChecked(true);
    // An ordinary file sits where the results path needs a folder, so the write fails whatever
    // rights the user has.
    const QString inTheWay = dataFolder() + QStringLiteral("/feed");
    QFile file(inTheWay);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    form.Scoring.ActionSportsPath = inTheWay + QStringLiteral("/ActionSports2.xml");
    deliver({test::KeyPadRecord(2, "12", "5"), test::KeyPadRecord(3, "12", "5"), test::KeyPadRecord(4, "12", "5"),
             test::KeyPadRecord(1, "12", "")});
    // The failed write must not undo the confirmation; it is reported in the status bar.
    EXPECT_EQ(cell(1, StatusCol), QStringLiteral("OK"));
    EXPECT_TRUE(form.StatusPanel[0]->text().startsWith(QStringLiteral("Results to Action Sports not written")))
        << form.StatusPanel[0]->text().toStdString();
}

TEST_F(KeyPadFormTest, ThePrintedLogReadsBackFromItsPdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    deliver({test::KeyPadRecord(3, "12", "8.5"), test::KeyPadRecord(8, "31", "9")});
    log.MainCaption = [] { return QStringLiteral("Winter Cup"); };
    const QString pdf = dataFolder() + QStringLiteral("/log.pdf");
    // Printing to a PDF file means that the test needs no printer.
    log.Printer().setOutputFormat(QPrinter::PdfFormat);
    log.Printer().setOutputFileName(pdf);
    log.PrintButtonClick();
    EXPECT_EQ(prompts.texts.last(), QStringLiteral("Finished...."));
    QProcess tool;
    // The last argument sends the text to standard output, and -layout keeps the columns of the
    // page.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Winter Cup - Key Pad Log"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Date/Time"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("8.5"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Invalid device"))) << text.toStdString();
}

TEST_F(KeyPadFormTest, ClearingTheLogEmptiesItsGridAndItsReadPosition)
{
    deliver({test::KeyPadRecord(3, "12", "8.5")});
    ASSERT_EQ(KeyPadLog().PosInGrid, 1);
    log.Clear();
    EXPECT_TRUE(KeyPadLog().IsEmpty());
    EXPECT_EQ(KeyPadLog().PosInGrid, -1);
    // A cleared grid keeps one blank row, so a row count of 1 does not mean that there is a
    // record.
    EXPECT_EQ(log.KeyPadLogGrid->rowCount(), 1);
    EXPECT_EQ(log.KeyPadLogGrid->item(0, 0)->text(), QString());
}

} // namespace
