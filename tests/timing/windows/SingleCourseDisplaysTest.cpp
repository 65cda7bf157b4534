/*
 * Checks what the single-course screen passes on to other displays: a companion program over TCP,
 * a scoreboard, separate display windows and a Dak board. Where output is sent, the tests hand the
 * timing a recorder and compare the strings it collected. Some output follows later from the event
 * loop, so those tests wait for a number of calls instead of reading at once. The window and Dak
 * tests call ShowState() after changing what is connected, since that is what updates the
 * controls.
 */
#include "timing/windows/SingleCourseForm.h"

#include "core/base/Prompts.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/RTNMCustomForm.h"
#include "support/PtyPair.h"
#include "timing/SingleCourseFixture.h"
#include "timing/rules/SingleCourseFeeds.h"
#include "widgets/TabControls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTest>

using namespace pistora;
using namespace pistora::test;

namespace {

class SingleCourseDisplaysTest : public CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        clock.setNow(QDateTime(QDate(2024, 1, 20), QTime(10, 0, 0)));
        Race.CurrentSex = 1;
        Race.Sex[1].NonComp.Header.NumRuns = 1;
        for (int p = 1; p <= 3; ++p) {
            CompetitorType &c = Race.Sex[1].Comp[p];
            c.Bib = QString::number(p);
            c.Name = QStringLiteral("Racer%1, First").arg(p);
        }
        Race.Sex[1].NumberComps = 3;
    }
};

TEST_F(SingleCourseDisplaysTest, TheCompanionProgramReadsTheLiveFrameWhileTheScreenTimes)
{
    TimingStation station;
    // Port 0 lets the system choose a free port, so parallel runs do not collide; the client asks
    // for the number afterwards.
    ASSERT_TRUE(station.Companion.Listen(0));
    TSingleCourseForm form(&station);
    form.show();
    ASSERT_TRUE(form.Timing.IsOpen());
    QTcpSocket companion;
    companion.connectToHost(QHostAddress::LocalHost, station.Companion.ListeningPort());
    ASSERT_TRUE(WaitFor([&] { return companion.state() == QAbstractSocket::ConnectedState; }));
    // Sends change stamp 0 and gathers the reply until its line end, because TCP may deliver it in
    // pieces. WaitFor keeps the event loop going, which the server in this same process needs in
    // order to answer.
    auto ask = [&] {
        companion.write("0\r\n");
        QByteArray line;
        WaitFor([&] {
            line += companion.readAll();
            return line.contains("\r\n");
        });
        return QString::fromLatin1(line.left(line.indexOf("\r\n")));
    };
    // Nothing changed since stamp 0: the short reply carries the frame.
    EXPECT_EQ(ask(), QStringLiteral("0|SCourse") + form.Timing.SkeynaData());
    EXPECT_TRUE(form.Timing.SkeynaData().startsWith(QStringLiteral("|<S>1,"))) << "the gate's competitor";
    form.close();
    ASSERT_FALSE(form.Timing.IsOpen());
    // With the screen closed the reply is the bare stamp, without the SCourse frame.
    EXPECT_EQ(ask(), QStringLiteral("0"));
}

TEST_F(SingleCourseDisplaysTest, AScreenChoiceIsSentTwiceAHundredMillisecondsApart)
{
    TSingleCourseForm form;
    RecordingOutputs outputs;
    form.Timing.SetOutputs(&outputs);
    form.RTNMComboChange(5);
    EXPECT_EQ(outputs.calls, (QStringList{"Scoreboard 937\r"}));
    // Half of the 100 ms gap: events are processed meanwhile, so a repeat sent too early would be
    // counted.
    QTest::qWait(50);
    EXPECT_EQ(outputs.calls.size(), 1) << "the window waits without blocking";
    ASSERT_TRUE(WaitFor([&] { return outputs.calls.size() == 2; }));
    EXPECT_EQ(outputs.calls[1], "Scoreboard 937\r");

    // The custom-text screen asks for its lines first, then sends them after the command.
    outputs.calls.clear();
    // Takes the place of running the dialog: it fills in the two lines and returns, so nothing
    // blocks waiting for a user.
    form.ExecCustomText = [](TRTNMCustomForm &text) {
        text.Line1Edit->setText(QStringLiteral("FINAL RUN"));
        text.Line2Edit->setText(QStringLiteral("GS"));
    };
    form.RTNMComboChange(TextOutputCustomScreen);
    ASSERT_TRUE(WaitFor([&] { return outputs.calls.size() == 3; }));
    // Each text line is padded with blanks to 16 characters: "FINAL RUN" gets 7 and "GS" gets 14.
    EXPECT_EQ(outputs.calls, (QStringList{"Scoreboard 934\r", "Scoreboard FINAL RUN       \r", "Scoreboard GS              \r"}));
}

TEST_F(SingleCourseDisplaysTest, TheDisplayMenuFollowsTheWindowsAndTheirOpeners)
{
    TSingleCourseForm form;
    form.AnnouncerDisplay = {}; // the screen's own announcer mirror taken away
    form.ShowState();
    EXPECT_FALSE(form.DisplaysButton->isEnabled()) << "no window to open";
    bool showing = false;
    int toggles = 0;
    // The first function tells whether the window is showing, the second switches it. Menu entries
    // are enabled from the first, so it must reflect what the second did.
    form.DigitalScoreboard = {[&] { return showing; }, [&] { ++toggles, showing = !showing; }};
    form.ShowState();
    EXPECT_TRUE(form.DisplaysButton->isEnabled());
    auto action = [&](const char *name) {
        return form.DigitalScoreboardPopup->findChild<QAction *>(QString::fromLatin1(name));
    };
    form.DigitalSBButtonMouseUp();
    EXPECT_TRUE(action("DigitalScoreboardDisplay")->isEnabled());
    EXPECT_FALSE(action("DigitalScoreboardHide")->isEnabled());
    EXPECT_FALSE(form.DigitalScoreboardPopup->findChild<QMenu *>(QStringLiteral("AnnouncerDisplay"))->isEnabled())
        << "the announcer window has no opener";
    form.DigitalScoreboardPopup->hide();
    action("DigitalScoreboardDisplay")->trigger();
    EXPECT_EQ(toggles, 1);
    // Opening the menu again makes it ask anew whether the window shows; now Hide is offered and
    // Display is not.
    form.DigitalSBButtonMouseUp();
    EXPECT_FALSE(action("DigitalScoreboardDisplay")->isEnabled());
    EXPECT_TRUE(action("DigitalScoreboardHide")->isEnabled());
    form.DigitalScoreboardPopup->hide();

    // "Club instead of Class" is kept as a setting the posting board reads through the screen.
    action("ClubInsteadOfClass")->trigger();
    EXPECT_TRUE(form.Timing.ClubInsteadOfClass);
    EXPECT_TRUE(ClubInsteadOfClassSetting());
    // A screen created afterwards starts with the choice, which shows that it is read from the
    // setting and not only held by the first window.
    TSingleCourseForm later;
    EXPECT_TRUE(later.Timing.ClubInsteadOfClass);
}

TEST_F(SingleCourseDisplaysTest, TheDakGroupSetsTheScreenAndLeadersStartTheSeries)
{
    // Bib 2 gets the only finished run, one minute long, so it must head the leaders' page.
    Race.Sex[1].Comp[2].Time[1] = {};
    Race.Sex[1].Comp[2].Time[1].Status = StatusTime;
    Race.Sex[1].Comp[2].Time[1].Start = At(10, 0, 0);
    Race.Sex[1].Comp[2].Time[1].Finish = At(10, 1, 0);
    TimingStation station;
    TSingleCourseForm form(&station);
    RecordingOutputs outputs;
    // Set before ShowState(), which shows the Dak group only when the outputs report such a board.
    outputs.dak = true;
    form.Timing.SetOutputs(&outputs);
    form.ShowState();
    // The form is never shown here, so isVisible() would be false; isVisibleTo() asks whether the
    // box would show along with it.
    EXPECT_TRUE(form.DakControlBox->isVisibleTo(&form));
    EXPECT_TRUE(form.SecondsPerPageEdit->findChild<QLineEdit *>()->isReadOnly());
    form.SecondsPerPageEdit->setValue(12);
    form.IntHoldTimeEdit->setValue(4);
    form.DakAutoNextBib->setChecked(false);
    form.DakFirstLastCheckBox->setChecked(true);
    EXPECT_EQ(form.Timing.DakHoldSeconds, 12);
    EXPECT_EQ(form.Timing.DakIntHoldSeconds, 4);
    EXPECT_FALSE(form.Timing.DakAutoNextBib);
    EXPECT_TRUE(form.Timing.DakSwapFirstLast);
    form.DakSelectionRadio->Button(1)->click();
    EXPECT_TRUE(form.Timing.DakLeaders);
    ASSERT_EQ(outputs.only(QStringLiteral("DakSeries 5")).size(), 1);
    // mid(14) drops the "DakSeriesPage " prefix. The page then opens with the bib in a
    // ten-character column and the name turned round, "Racer2, First" becoming "First Racer2".
    EXPECT_TRUE(outputs.only(QStringLiteral("DakSeriesPage "))[0].mid(14).startsWith(QStringLiteral("2         First Racer2")));
}

} // namespace
