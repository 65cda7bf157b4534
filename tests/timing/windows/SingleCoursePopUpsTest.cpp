/*
 * Drives the pop-ups and settings dialogs of the single-course screen, first alone and then
 * through the screen's own buttons. The windows are modal, so a test registers its step with
 * WhenOpen before the call or click that opens the window, and that call returns only after the
 * step has closed it. RunPopUp hands back the code of the chosen item, with 0 for no choice, and
 * can run an action on the chosen pop-up before it returns. The button tests work on a shown form
 * and check what the choice leaves in Race and on the form's labels.
 */
#include "timing/windows/SingleCoursePopUps.h"

#include "core/base/Prompts.h"
#include "entries/ModalSteps.h"
#include "support/CleanProgram.h"
#include "timing/SingleCourseFixture.h"
#include "timing/rules/TimingScreenKit.h"
#include "timing/windows/EditIntervalMinTimesForm.h"
#include "timing/windows/SetMinimumTimeForm.h"
#include "timing/windows/SingleCourseForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace pistora;
using namespace pistora::test;

namespace {

// Clicks an item of the pop-up that is open.
void ChooseWhenOpen(const QString &item)
{
    // The step runs after this function has returned, so it holds its own copy of the item name;
    // the callers pass temporaries.
    WhenOpen<TSingleCoursePopUp>([item](TSingleCoursePopUp &popUp) {
        TPopUpItem *label = popUp.Item(item);
        // A fatal assertion leaves only this step, not the test that registered it. It is here to
        // keep the click off a null label.
        ASSERT_NE(label, nullptr) << item.toStdString();
        QTest::mouseClick(label, Qt::LeftButton);
    });
}

// Each axis is limited by itself, and the reach is uneven: 400 to the left, right and below, but
// only 200 above. From (300, 300) x stays within -100 to 700 and y within 100 to 700, so (-200,
// 450) has its x pulled back to -100 while y stays 450.
TEST(PopUpPositionTest, AMovedPopUpIsPutBackNearWhereItOpened)
{
    const QPoint opened(300, 300);
    const struct {
        QPoint moved;
        QPoint kept;
    } cases[] = {
        {{900, 300}, {700, 300}}, // 600 right: back to 400 right
        {{300, 0}, {300, 100}},   // 300 up: 200 up
        {{300, 800}, {300, 700}}, // 500 down: 400 down
        {{-200, 450}, {-100, 450}},
        {{550, 150}, {550, 150}}, // within reach: left alone
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClampPopUpPosition(opened, c.moved), c.kept) << c.moved.x() << "," << c.moved.y();
}

class PopUpsTest : public CleanProgramTest {};

// A code has a meaning only together with its pop-up: 1 is DNFLabel in the timing pop-up but
// UndoDNFLabel in the DNF one. The items both pop-ups have share their codes: 2, 9, 10 and 0.
TEST_F(PopUpsTest, EachItemGivesItsCodeAndCancelOrTheCloseBoxGiveNone)
{
    const struct {
        const char *item;
        int code;
    } cases[] = {{"DNFLabel", 1},         {"EditLabel", 2},          {"PassedBibLabel", 3},
                 {"PassedByLabel", 4},    {"SwapWithStartLabel", 5}, {"SwapWithFinisherLabel", 6},
                 {"TODEditLabel", 9},     {"TODFixLabel", 10},       {"CancelLabel", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        TTimingPopUpForm popUp;
        ChooseWhenOpen(QString::fromLatin1(c.item));
        // Null stands for no poll to stop, and the empty braces for no action to run; only the
        // returned code matters here.
        EXPECT_EQ(RunPopUp(nullptr, popUp, {}), c.code);
    }
    const struct {
        const char *item;
        int code;
    } dnfCases[] = {{"UndoDNFLabel", 1}, {"EditLabel", 2}, {"TODEditLabel", 9}, {"TODFixLabel", 10}, {"CancelLabel", 0}};
    for (const auto &c : dnfCases) {
        SCOPED_TRACE(c.item);
        TDNFPopUpForm popUp;
        ChooseWhenOpen(QString::fromLatin1(c.item));
        EXPECT_EQ(RunPopUp(nullptr, popUp, {}), c.code);
    }
    TTimingPopUpForm closed;
    WhenOpen<TSingleCoursePopUp>([](TSingleCoursePopUp &popUp) { popUp.close(); });
    EXPECT_EQ(RunPopUp(nullptr, closed, {}), 0);
}

// The code tells the kind of item (1 false split, 2 missed split, 3 false speed) and the number
// goes to puInt or puSpeed. One pop-up serves all three runs to show that a choice writes only its
// own number: after FalseSpeed2Label puInt still holds the 5 of the run before. A caller must
// therefore look at the code before it reads either field.
TEST_F(PopUpsTest, TheIntermediatePopUpTellsWhichSplitOrTrap)
{
    TIntervalPopUpForm popUp;
    ChooseWhenOpen(QStringLiteral("Int5MissedLabel"));
    EXPECT_EQ(RunPopUp(nullptr, popUp, {}), 2);
    EXPECT_EQ(popUp.puInt, 5);
    ChooseWhenOpen(QStringLiteral("FalseSpeed2Label"));
    EXPECT_EQ(RunPopUp(nullptr, popUp, {}), 3);
    EXPECT_EQ(popUp.puSpeed, 2);
    EXPECT_EQ(popUp.puInt, 5) << "left as it was";
    ChooseWhenOpen(QStringLiteral("FalseInt3Label"));
    EXPECT_EQ(RunPopUp(nullptr, popUp, {}), 1);
    EXPECT_EQ(popUp.puInt, 3);
}

TEST_F(PopUpsTest, ThePollWaitsUntilTheChosenActionIsDone)
{
    QTimer poll;
    poll.setInterval(100);
    poll.start();
    TTimingPopUpForm popUp;
    // Starts as true so that the test also fails when the action never runs.
    bool pollDuringAction = true;
    WhenOpen<TSingleCoursePopUp>([&poll](TSingleCoursePopUp &open) {
        EXPECT_FALSE(poll.isActive()) << "impulses wait while the pop-up shows";
        QTest::mouseClick(open.Item(QStringLiteral("TODEditLabel")), Qt::LeftButton);
    });
    // The poll is stopped before the pop-up shows, stays stopped through this action and starts
    // again before RunPopUp returns. puAction is already set when the action is called, so the
    // action can choose its work by it.
    const int code = RunPopUp(&poll, popUp, [&](TSingleCoursePopUp &chosen) {
        EXPECT_EQ(chosen.puAction, 9);
        pollDuringAction = poll.isActive();
    });
    EXPECT_EQ(code, 9);
    EXPECT_FALSE(pollDuringAction) << "the editor works on a race that stands still";
    EXPECT_TRUE(poll.isActive());

    // A poll that was off stays off.
    poll.stop();
    WhenOpen<TSingleCoursePopUp>([](TSingleCoursePopUp &open) { open.reject(); });
    RunPopUp(&poll, popUp, {});
    EXPECT_FALSE(poll.isActive());
}

TEST_F(PopUpsTest, WithoutTheDaktronicsBoxItsItemsAreHiddenAndTheirNeighboursWide)
{
    TTimingPopUpForm popUp;
    popUp.show();
    // isVisible() is true only when the window itself is shown, so without this wait the two
    // hidden-item checks could pass for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popUp));
    EXPECT_FALSE(popUp.ToDakLabel->isVisible());
    EXPECT_FALSE(popUp.ToCodiLabel->isVisible());
    // TODEditLabel serves as the measure of a full-width item.
    EXPECT_EQ(popUp.DNFLabel->width(), popUp.TODEditLabel->width());
    EXPECT_EQ(popUp.EditLabel->width(), popUp.TODEditLabel->width());
    popUp.SetDakControlsShown(true);
    // The new widths come from a layout pass that is still pending here; the checks below need it
    // done.
    QApplication::processEvents();
    EXPECT_TRUE(popUp.ToDakLabel->isVisible());
    EXPECT_LT(popUp.DNFLabel->width(), popUp.TODEditLabel->width());
}

TEST_F(PopUpsTest, ItemsTurnBoldUnderTheMouseExceptInTheDNFList)
{
    // The events are sent straight to the item, so the result does not hang on where the real
    // mouse pointer is and the pop-ups need not be shown.
    auto hover = [](QWidget *item, QEvent::Type type) {
        if (type == QEvent::Enter) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(item, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(item, &leave);
        }
    };
    TTimingPopUpForm timing;
    TIntervalPopUpForm intervals;
    TDNFPopUpForm dnf;
    const struct {
        TSingleCoursePopUp *popUp;
        const char *item;
        bool bold;
    } cases[] = {{&timing, "EditLabel", true},
                 {&timing, "CancelLabel", true},
                 {&intervals, "FalseSpeed1Label", true},
                 {&dnf, "UndoDNFLabel", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        TPopUpItem *item = c.popUp->Item(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        hover(item, QEvent::Enter);
        EXPECT_EQ(item->font().bold(), c.bold);
        hover(item, QEvent::Leave);
        EXPECT_FALSE(item->font().bold());
    }
}

TEST_F(PopUpsTest, TheSettingsEditsTakeThreeDigitsOnly)
{
    TEditIntervalMinTimesForm dialog;
    IntervalMinTimesValues values;
    values.IntervalMinTime[1] = 20;
    values.STMaxSpeed[2] = 120;
    // Two intermediates and one speed trap: Edit[2] is the last one open, and Edit[3] and the
    // second trap's edits are disabled. The last argument picks kilometres or miles for the label.
    dialog.Fill(values, 2, 1, true);
    EXPECT_EQ(dialog.Label12->text(), "KM per hour");
    EXPECT_TRUE(dialog.Edit[2]->isEnabled());
    EXPECT_FALSE(dialog.Edit[3]->isEnabled());
    EXPECT_FALSE(dialog.EditS[2][3]->isEnabled());
    EXPECT_EQ(dialog.PageControl->tabText(dialog.PageControl->currentIndex()), "Intermediates");
    for (QLineEdit *edit : {dialog.Edit[1], dialog.EditS[1][2]}) {
        // Digits already in the edit would count towards the three, so it is emptied before
        // typing.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("a-1.2345"));
        EXPECT_EQ(edit->text(), "123") << "letters, signs and a fourth digit are refused";
    }
    dialog.Edit[2]->clear();
    const IntervalMinTimesValues read = dialog.Values();
    EXPECT_EQ(read.IntervalMinTime[1], 123);
    EXPECT_EQ(read.IntervalMinTime[2], 0) << "an empty edit reads 0";
    EXPECT_EQ(read.STMinSpeed[1], 123);
    // The second trap lies beyond the one trap given to Fill, yet its value comes back as it went
    // in, so reading the dialog does not wipe settings that are disabled.
    EXPECT_EQ(read.STMaxSpeed[2], 120);
    dialog.Fill(values, 2, 1, false);
    EXPECT_EQ(dialog.Label12->text(), "Miles per hour");
}

// The screen's buttons of the corrections and settings.
class SingleCourseButtonsTest : public CleanProgramTest {
protected:
    // The race and the timer setup are in place before the form is shown, because the screen takes
    // its mode from them as it opens: a serial port of 0 would start practice mode. The three
    // intermediates are what the minimum-times test at the end relies on.
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SexType &half = Race.Sex[1];
        half.NonComp.Header.NumRuns = 1;
        half.NonComp.Header.NumIntervals = 3;
        for (int p = 1; p <= 3; ++p) {
            half.Comp[p].Bib = QString::number(p);
            half.Comp[p].Name = QStringLiteral("Racer%1, First").arg(p);
        }
        half.NumberComps = 3;
        setup.TimingData.TimerSerialPort = 3;
        setup.TimingData.TimerIndex = TimerKind::AlgeS4At4800;
        setup.TimingData.TimerMapping = ExternalTimer(TimerKind::AlgeS4At4800).Mapping;
        form.Timing.SetTimerSetup(&setup);
        form.show();
    }
    void TearDown() override
    {
        if (form.Timing.IsOpen()) {
            // Closing asks first when somebody is still on course, as after the false-start test,
            // so the answer is laid ready.
            prompts.answer(PromptButton::Yes);
            form.close();
        }
        CleanProgramTest::TearDown();
    }
    void impulse(qint64 code, qint64 micro)
    {
        // The impulse is queued and the screen's tick is then called by hand, so it has been taken
        // by the time this returns. Code 1 is a start.
        setup.Impulses->AddTimerInput(code, 0, micro, code);
        form.Timing.Timer1Timer();
    }

    // Declared before the form, which keeps a pointer to it: members are destroyed in reverse
    // order, so the setup outlives the form.
    TimerSetup setup;
    TSingleCourseForm form;
};

TEST_F(SingleCourseButtonsTest, FalseImpulseUndoAndBlockButtonsFollowTheScreen)
{
    EXPECT_FALSE(form.FalseStartButton->isEnabled()) << "nobody on course";
    EXPECT_FALSE(form.UndoFSButton->isVisibleTo(&form));
    impulse(1, At(10, 0, 0));
    EXPECT_TRUE(form.FalseStartButton->isEnabled());
    QTest::mouseClick(form.FalseStartButton, Qt::LeftButton);
    // The first starter stands in slot 7 and the next would go to slot 5, which is why the blocked
    // start below is looked for there.
    EXPECT_EQ(form.Timing.SlotBib(7), "");
    EXPECT_TRUE(form.UndoFSButton->isVisibleTo(&form));
    QTest::mouseClick(form.UndoFSButton, Qt::LeftButton);
    EXPECT_EQ(form.Timing.SlotBib(7), "1");
    EXPECT_FALSE(form.UndoFSButton->isVisibleTo(&form));

    EXPECT_EQ(form.BlockStartButton->text(), "block");
    EXPECT_EQ(form.BlockStartButton->toolTip(), "block all start impulses");
    QTest::mouseClick(form.BlockStartButton, Qt::LeftButton);
    EXPECT_TRUE(form.Timing.StartBlocked);
    EXPECT_EQ(form.BlockStartButton->text(), "START is BLOCKED - click here to unblock");
    EXPECT_TRUE(form.BlockStartButton->font().bold());
    // The button's new width is set by the layout, so pending events must run before it is
    // measured.
    QApplication::processEvents();
    EXPECT_GT(form.BlockStartButton->width(), 200);
    impulse(1, At(10, 0, 30));
    EXPECT_EQ(form.Timing.SlotBib(5), "") << "a blocked start is not taken";
    QTest::mouseClick(form.BlockStartButton, Qt::LeftButton);
    EXPECT_FALSE(form.Timing.StartBlocked);
    QApplication::processEvents();
    EXPECT_EQ(form.BlockStartButton->width(), 32);
    EXPECT_EQ(form.BlockStartButton->toolTip(), "block all start impulses");
}

TEST_F(SingleCourseButtonsTest, MinTimeKeepsItsMinimumOnAnEntryItCannotRead)
{
    // The rows build on each other and cannot be reordered. 1:30 is stored as 90000 ms, and the
    // next two rows expect that same value to survive. The second entry ends in a capital letter
    // O, not a zero. An empty entry is refused with a warning, while 0 is accepted and removes the
    // minimum. The warnings are a running total, because the prompt texts pile up over the loop.
    const struct {
        const char *entry;
        qint32 stored;
        QString label;
        int warnings;
    } cases[] = {{"1:30", 90000, "Minimum Time:  1:30", 0},
                 {"1:3O", 90000, "Minimum Time:  1:30", 1},
                 {"", 90000, "Minimum Time:  1:30", 2},
                 {"0", 0, "Minimum Time: none", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        WhenOpen<TSetMinimumTimeForm>([&c](TSetMinimumTimeForm &dialog) {
            EXPECT_EQ(dialog.MinimumTimeEdit->text(), "") << "the edit starts empty";
            QTest::keyClicks(dialog.MinimumTimeEdit, QString::fromLatin1(c.entry));
            QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(form.MinimumTimeButton, Qt::LeftButton);
        EXPECT_EQ(Race.Sex[1].NonComp.RunData[1].MinimumTime, c.stored);
        EXPECT_EQ(form.MinimumTimeLabel->text(), c.label);
        EXPECT_EQ(prompts.texts.size(), c.warnings);
    }
    // The last row left 0 stored, so a 75 that slipped through Cancel would show.
    WhenOpen<TSetMinimumTimeForm>([](TSetMinimumTimeForm &dialog) {
        QTest::keyClicks(dialog.MinimumTimeEdit, QStringLiteral("75"));
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    QTest::mouseClick(form.MinimumTimeButton, Qt::LeftButton);
    EXPECT_EQ(Race.Sex[1].NonComp.RunData[1].MinimumTime, 0) << "Cancel changes nothing";

    WhenOpen<TEditIntervalMinTimesForm>([](TEditIntervalMinTimesForm &dialog) {
        dialog.Edit[2]->setText(QStringLiteral("12"));
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
    });
    QTest::mouseClick(form.IntervalMinTimesButton, Qt::LeftButton);
    EXPECT_EQ(Race.Sex[1].NonComp.RunData[1].IntervalMinTime[2], 12);
    // One entry for each of the race's three intermediates, with a stored 0 shown as none.
    EXPECT_EQ(form.IntervalMinTimesLabel->text(), "Int: none,12,none");
}

} // namespace
