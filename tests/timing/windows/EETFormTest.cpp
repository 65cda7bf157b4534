/*
 * Drives the Electronic Equivalent Time window through its own edits and buttons, and checks both
 * what it shows and what it stores in the race. The fixture gives ten competitors an electronic
 * and a hand time and leaves the eleventh untimed. The first test types that bib, then the
 * references, then the two hand times, in this order because the reference rows stay hidden until
 * the missed bib is in. Applying writes the computed run to the eleventh competitor.
 */
#include "timing/windows/EETForm.h"

#include "core/model/RaceData.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"
#include "widgets/TabControls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

constexpr qint64 Second = 1000000;
// 10:00:00 in microseconds since midnight: 36,000,000,000, which needs 64 bits.
constexpr qint64 Ten = 10LL * 3600 * Second;

class EETFormTest : public test::CleanProgramTest {
protected:
    void SetUp() override
    {
        CleanProgramTest::SetUp();
        Race.CurrentSex = 1;
        SexType &half = Race.Sex[1];
        half.NonComp.Header.NumRuns = 1;
        for (int b = 1; b <= 11; ++b) {
            CompetitorType &c = half.Comp[++half.NumberComps];
            ClearCompetitor(c);
            c.Bib = QString::number(b);
            if (b == 11)
                continue;
            // Every electronic run lasts 65.41 s and its hand-timed twin 65.43 s, so the average
            // difference is exactly 0.02 s whichever references are taken.
            const qint64 start = Ten + b * 60 * Second;
            c.Time[1].Status = StatusTime;
            c.Time[1].Start = start;
            c.Time[1].Finish = start + 65410000;
            c.Time[1].Alt1Start = start;
            c.Time[1].Alt1Fini = start + 65430000;
        }
    }
    // Types into an edit and leaves it.
    void type(QLineEdit *edit, const QString &text)
    {
        // setText() does not emit editingFinished, so the signal is sent by hand; without it the
        // window would not see the user leave the field.
        edit->setText(text);
        Q_EMIT edit->editingFinished();
    }
};

TEST_F(EETFormTest, TheWindowFillsTheRecordAsTypedAndApplies)
{
    TEETForm form;
    form.EETnum = 3;
    form.show();
    EXPECT_EQ(form.windowTitle(), "EET (Electronic Equivalent Time)");
    EXPECT_FALSE(form.SpeedButton1->isEnabled()) << "the EET report is not there yet";
    EXPECT_FALSE(form.ApplyButton->isEnabled());
    EXPECT_TRUE(form.Message1Label->isVisible());
    EXPECT_FALSE(form.Rows[1].Bib->isVisible()) << "the references open after the missed bib";

    // The missed competitor goes in the middle row (Edit7), then the references (Edit1.., Edit9..).
    type(form.findChild<QLineEdit *>(QStringLiteral("Edit7")), QStringLiteral("11"));
    EXPECT_EQ(Race.Sex[1].NonComp.EETData[3].EETComp[2], "11");
    ASSERT_TRUE(form.Rows[1].Bib->isVisible());
    for (int j = 1; j <= 10; ++j)
        type(form.Rows[j].Bib, QString::number(j));
    EXPECT_EQ(form.findChild<QLineEdit *>(QStringLiteral("Edit13"))->text(), "10");
    EXPECT_EQ(form.Rows[1].Elapsed->text(), "1:05.43");
    EXPECT_FALSE(form.Rows[1].Elapsed->isEnabled()) << "computed from the times of day";
    QLineEdit *start = form.findChild<QLineEdit *>(QStringLiteral("Edit20"));
    QLineEdit *finish = form.findChild<QLineEdit *>(QStringLiteral("Edit33"));
    ASSERT_TRUE(start->isVisible());
    type(start, QStringLiteral("10:30:00"));
    type(finish, QStringLiteral("10:31:10"));
    // By hand the run took 10:31:10 - 10:30:00 = 70.00 s; less the 0.02 s correction that is 69.98
    // s, shown as 1:09.98.
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label40"))->text(), "1:09.98");
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label6"))->text(), "<--- EET Not Applied");
    EXPECT_EQ(form.Label24->text(), "+0.02");
    // click() does nothing on a disabled button, so the test stops here if the window is not ready
    // to apply.
    ASSERT_TRUE(form.ApplyButton->isEnabled());
    form.ApplyButton->click();
    const TimeType &run = Race.Sex[1].Comp[11].Time[1];
    EXPECT_EQ(run.Finish - run.Start, 69980000);
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Label6"))->text(), "<----- EET Applied");

    // A choice is stored at once.
    form.EETTypeRadio->Button(2)->click();
    EXPECT_EQ(Race.Sex[1].NonComp.EETData[3].EETType, 2);
    EXPECT_FALSE(form.InputDataRadio->isVisible());
    EXPECT_EQ(form.Label12->text(), "Electronic TOD");
}

TEST_F(EETFormTest, TheHelpExplainsTheQuickEntry)
{
    TEETForm form;
    form.show();
    form.SpeedButton22->click();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("152341.7729   is equivalent to 15:23:41.7729")));
    // Without a decimal point the digits after the sixth are the fraction: 152341 and then 77.
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("15234177  is equivalent to 15:23:41.77")));
}

} // namespace
