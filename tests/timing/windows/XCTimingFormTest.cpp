// The cross-country screens' windows: what they show of the rules, the bib edits (labels, Tab,
// the computer's clock keys of the two-start screen) and the load options they offer.

#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "timing/SingleCourseFixture.h"
#include "timing/windows/XCTiming2StartLoadStartOptionsForm.h"
#include "timing/windows/XCTimingForm.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace pistora;
using namespace pistora::test;

namespace {

// Race data shared by these tests: six bibs in one half of the race and a fixed clock, so that
// each expected name and time can be worked out by hand.
class XCTimingFormTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        // Half a minute and a quarter past nine would be easy to misread: the clock stands at
        // 9:30:15, which is 34,215,000 ms since midnight, the time a clock key is expected to
        // record.
        clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(9, 30, 15)));
        Race.CurrentSex = 1;
        // The same index as CurrentSex above, so the competitors are entered in the half that the
        // screens work on.
        SexType &half = Race.Sex[1];
        half.NonComp.Header.XC = true;
        // Entries count from 1 and each bib equals its index, so bib 3 must bring up "Skier3".
        for (int p = 1; p <= 6; ++p) {
            half.Comp[p].Bib = QString::number(p);
            half.Comp[p].Name = QStringLiteral("Skier%1").arg(p);
        }
        half.NumberComps = 6;
    }
    void TearDown() override
    {
        // The flags outlive the forms, so they are cleared here too, in case a test stopped before
        // its own close().
        WindowState().XCTimingShowing = false;
        WindowState().XCTiming2StartShowing = false;
        CleanProgramTest::TearDown();
    }
};

TEST_F(XCTimingFormTest, TheButtonsFollowTheQueuesAndTheDoneGrids)
{
    TXCTimingForm form;
    form.show();
    EXPECT_TRUE(WindowState().XCTimingShowing);
    const TXCTimingScreen::PointControls &start = form.Points[XCTiming::Start];
    for (QPushButton *b : {start.InsertBottom, start.DupButton, start.DupPlusButton, start.RemoveTop,
                           start.RemoveBottom, start.UndoButton})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // 36,000,000 ms is 10:00:00. A waiting time can be duplicated or removed, but there is no bib
    // to insert under.
    form.Timing.StartTimeReceived(0, 36000000);
    EXPECT_TRUE(start.DupButton->isEnabled());
    EXPECT_TRUE(start.RemoveTop->isEnabled());
    EXPECT_FALSE(start.InsertBottom->isEnabled()) << "a time waits, not a bib";
    EXPECT_EQ(start.QueueGrid->model()->headerData(0, Qt::Horizontal).toString(), "1 Time");
    // Taking off the only time empties the queue, so the bib typed next waits there itself instead
    // of meeting a time.
    start.RemoveBottom->click();
    EXPECT_EQ(start.QueueGrid->model()->headerData(0, Qt::Horizontal).toString(), "empty");
    QTest::keyClicks(start.BibEdit, QStringLiteral("3"));
    QTest::keyClick(start.BibEdit, Qt::Key_Return);
    EXPECT_TRUE(start.BibEdit->text().isEmpty());
    EXPECT_TRUE(start.InsertBottom->isEnabled());
    EXPECT_EQ(start.QueueGrid->model()->data(start.QueueGrid->model()->index(0, 2)).toString(), "Skier3");
    // Duplicating sends bib 3 to the done grid, which gives Undo something to take back; one undo
    // uses it up.
    start.DupButton->click();
    EXPECT_TRUE(start.UndoButton->isEnabled());
    EXPECT_EQ(form.StartDoneGrid->model()->data(form.StartDoneGrid->model()->index(0, 0)).toString(), "3");
    start.UndoButton->click();
    EXPECT_FALSE(start.UndoButton->isEnabled());
    // The queue is emptied by hand so that the form closes with nothing waiting.
    form.Timing.Queues[XCTiming::Start].Clear();
    form.close();
    EXPECT_FALSE(WindowState().XCTimingShowing);
}

TEST_F(XCTimingFormTest, TheBibEditsAreTheTabStopsAndTheActiveOnesLabelIsBold)
{
    TXCTiming2StartForm form;
    form.show();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&form); // the offscreen platform activates only a test's first window
    QT_WARNING_POP
    const auto &points = form.Points;
    points[XCTiming::Start].BibEdit->setFocus();
    QApplication::processEvents();
    // Starting from Start, three Tabs must go to Start2, Finish and back to Start, which also
    // shows that no button or grid stops the Tab on its way round.
    for (XCTiming::Point expected : {XCTiming::Start2, XCTiming::Finish, XCTiming::Start}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), points[expected].BibEdit) << int(expected);
        // The points number 0 to 2, so the comparison with p also checks that the two inactive
        // labels are plain and greyed.
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(points[p].BibLabel->font().bold(), p == expected) << p;
            EXPECT_EQ(points[p].BibLabel->isEnabled(), p == expected) << p;
        }
    }
    form.close();
}

TEST_F(XCTimingFormTest, TheClockKeysOfTheTwoStartScreenAreNotTyped)
{
    TXCTiming2StartForm form;
    form.show();
    QLineEdit *finish = form.Points[XCTiming::Finish].BibEdit;
    // Every key is typed in the finish edit, yet each must record at its own point: the key
    // chooses the queue, not the edit that has the focus.
    struct Case {
        const char *key;
        XCTiming::Point point;
    } cases[] = {{"!", XCTiming::Start}, {"#", XCTiming::Start2}, {"@", XCTiming::Finish}};
    for (const Case &c : cases) {
        QTest::keyClicks(finish, QString::fromLatin1(c.key));
        EXPECT_TRUE(finish->text().isEmpty()) << c.key;
        // Each case uses a different queue, so the count is 1 every time although the queues are
        // not cleared between cases.
        EXPECT_EQ(form.Timing.Queues[c.point].Count(), 1) << c.key;
        EXPECT_EQ(form.Timing.Queues[c.point].Oldest().TimeMs, (9 * 3600 + 30 * 60 + 15) * 1000) << c.key;
    }
    // The single-start screen takes them as typed.
    TXCTimingForm single;
    single.show();
    QTest::keyClicks(single.Points[XCTiming::Finish].BibEdit, QStringLiteral("!"));
    EXPECT_EQ(single.Points[XCTiming::Finish].BibEdit->text(), "!");
    EXPECT_EQ(single.Timing.StartQueueKind(), QueueEmpty);
    // The two-start screen still holds the three recorded times; both screens are emptied before
    // they close.
    for (XCTiming *t : {&form.Timing, &single.Timing})
        for (XCQueue &q : t->Queues)
            q.Clear();
    single.Points[XCTiming::Finish].BibEdit->clear();
    single.close();
    form.close();
}

TEST_F(XCTimingFormTest, LoadStartOffersTheOddAndEvenSplitOnTheTwoStartScreenOnly)
{
    for (bool dualStart : {false, true}) {
        std::unique_ptr<TXCTimingScreen> screen;
        if (dualStart)
            screen = std::make_unique<TXCTiming2StartForm>();
        else
            screen = std::make_unique<TXCTimingForm>();
        screen->show();
        // Starts as the opposite of what is expected, so the check after the click fails if the
        // dialog never opened and the timer's code never set it.
        bool offered = !dualStart;
        // Queued before the click because the dialog is modal: click() returns only once it has
        // closed, so the look at it has to run from the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TXCTiming2StartLoadStartOptionsForm *>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda, not the test.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Load Start Options....");
            offered = dialog->LoadOptionsRadio->isVisibleTo(dialog);
            // Ends the modal loop, which lets the click below return.
            dialog->reject();
        });
        screen->LoadButton->click();
        EXPECT_EQ(offered, dualStart);
        EXPECT_EQ(screen->Timing.StartQueueKind(), QueueEmpty) << "Cancel loads nothing";
        screen->close();
    }
}

} // namespace
