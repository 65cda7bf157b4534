/*
 * Drives one options form through its own controls and compares what it gives back. A single form
 * goes through the whole test: first the choices it opens with, then a changed set confirmed with
 * OK, then a cancelled Ask, and last a set put in with SetChoices.
 */
#include "reports/windows/Masters2ndRunOptionsForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

TEST(Masters2ndRunOptionsForm, ItsControlsGiveTheChoicesAndCancelGivesNone)
{
    TMasters2ndRunOptionsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Masters - 2nd Run Start List - Options"));
    // As it opens: sort, at the end of their class, full header, Bibbo.
    EXPECT_EQ(form.Choices().Sort, true);
    EXPECT_EQ(form.Choices().Placement, MastersNonFinisherPlacement::EndOfClass);
    EXPECT_EQ(form.Choices().FullHeader, true);
    EXPECT_EQ(form.Choices().TimeOrder, MastersTimeOrder::BibboTop5);

    form.SortCheckBox->setChecked(false);
    form.findChild<QRadioButton *>(QStringLiteral("DNFRadioItem2"))->setChecked(true);
    form.FullHeaderCheckBox->setChecked(false);
    form.findChild<QRadioButton *>(QStringLiteral("TimeOrderRadioItem1"))->setChecked(true);
    // Ask returns only when the dialog is closed, so the click has to be queued beforehand; it
    // runs once the dialog's event loop turns. Clicking after Ask would never be reached.
    QTimer::singleShot(0, [&] { form.OKButton->click(); });
    const std::optional<MastersSecondRunChoices> ok = form.Ask();
    ASSERT_TRUE(ok.has_value());
    EXPECT_FALSE(ok->Sort);
    EXPECT_EQ(ok->Placement, MastersNonFinisherPlacement::NoSecondRun);
    EXPECT_FALSE(ok->FullHeader);
    EXPECT_EQ(ok->TimeOrder, MastersTimeOrder::FastestFirst);

    QTimer::singleShot(0, [&] { form.CancelButton->click(); });
    EXPECT_FALSE(form.Ask().has_value());

    // Sort is not set here, so the true expected at the end is the struct's own default.
    MastersSecondRunChoices back;
    back.Placement = MastersNonFinisherPlacement::AfterAllTimes;
    back.TimeOrder = MastersTimeOrder::SlowestFirst;
    form.SetChoices(back);
    EXPECT_EQ(form.Choices().Placement, MastersNonFinisherPlacement::AfterAllTimes);
    EXPECT_EQ(form.Choices().TimeOrder, MastersTimeOrder::SlowestFirst);
    EXPECT_TRUE(form.Choices().Sort);
}
