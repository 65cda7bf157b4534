/*
 * Checks the windows that ask for report options: which controls they show for a given race or
 * request, and what they hand back on OK or Cancel. Tests of visibility call SetChoices or
 * FormShow directly and never open the window. Tests of OK and Cancel run the window modally, with
 * the clicks queued beforehand through WhenShown. The fixture is only another name for
 * CleanProgramTest, so every case starts from reset globals and sets the header or settings values
 * it depends on.
 */
#include "reports/windows/BXPrintSelectionForm.h"
#include "reports/windows/CondensedReportOptionsForm.h"
#include "reports/windows/ReportOptionWindowsLink.h"
#include "reports/windows/ReportOptionsForm.h"
#include "reports/windows/SeedCardForm.h"
#include "support/CleanProgram.h"

#include "core/model/RaceData.h"
#include "core/records/ReportSettings.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

using ReportOptionForms = test::CleanProgramTest;

// Runs `step` once the modal window is up.
void WhenShown(std::function<void()> step)
{
    // A timer of 0 ms fires from the event loop, which here is the one the modal window runs. So
    // the step has to be queued before the blocking call, and it must click a button that closes
    // the window, or that call never returns.
    QTimer::singleShot(0, std::move(step));
}

} // namespace

TEST_F(ReportOptionForms, OnlyTheChosenGroupsShow)
{
    TReportOptionsForm form;
    form.SetChoices(false, false, false, false, true, false);
    // The form itself is never shown, so isVisible would be false for every panel; isVisibleTo
    // tells whether the panel would appear along with the form.
    EXPECT_TRUE(form.ClubPanel->isVisibleTo(&form));
    for (QWidget *hidden : {form.Panel3, form.Panel4, form.Panel5, form.Panel6, form.ClubFISPanel})
        EXPECT_FALSE(hidden->isVisibleTo(&form)) << hidden->objectName().toStdString();
    // Each hidden group takes its own height off the full 390, leaving 158 for the club group
    // alone.
    EXPECT_EQ(form.DesignHeight(), 390 - 56 - 56 - 56 - 32 - 32);
    form.SetChoices(true, true, true, true, true, true);
    EXPECT_TRUE(form.Panel6->isVisibleTo(&form));
    EXPECT_EQ(form.DesignHeight(), 390);
}

TEST_F(ReportOptionForms, OkKeepsTheChoicesForTheRunAndCancelLeavesThem)
{
    CurrentHeader().LGB = QStringLiteral("USSA");
    TReportOptionsForm form;
    // The condensed form gets the options form as its parent, which deletes it, so the bare new
    // does not leak.
    ReportOptionWindowsLink link(form, *new TCondensedReportOptionsForm(&form));
    InstallReportOptionWindows(&link);
    WhenShown([&] {
        EXPECT_EQ(form.IncludeUSSAResults->text(), QStringLiteral("USSA"));
        EXPECT_TRUE(form.UnofficialResults->isChecked());
        form.OfficialResults->setChecked(true);
        form.ClubOnFIS->setChecked(true);
        form.okButton->click();
    });
    EXPECT_TRUE(TheReportOptionWindows().ShowReportOptions({.WantOfficials = true}));
    EXPECT_TRUE(ReportOptions.OfficialResults);
    EXPECT_TRUE(ReportOptions.ClubOnFIS); // a hidden group keeps what its controls hold

    WhenShown([&] {
        // The second opening starts from the choice confirmed in the first. Cancel must then drop
        // the new tick, so ReportOptions still says official.
        EXPECT_TRUE(form.OfficialResults->isChecked());
        form.UnofficialResults->setChecked(true);
        form.cancelButton->click();
    });
    EXPECT_FALSE(form.Ask({.WantOfficials = true}));
    EXPECT_TRUE(ReportOptions.OfficialResults);
    // The link is a local object, so it is uninstalled before it goes out of scope and leaves a
    // dangling pointer behind.
    InstallReportOptionWindows(nullptr);
}

TEST_F(ReportOptionForms, SeedCardPointsBoxOnlyOnFISLevels)
{
    CurrentHeader().LGB = QStringLiteral("USSA");
    CurrentHeader().RaceLevel = QLatin1Char('U');
    TSeedCardForm national;
    // Unticked on purpose: the points are still included below, which shows that a box hidden at
    // this level does not switch them off.
    national.IncludeUSSA->setChecked(false);
    national.FormShow();
    EXPECT_FALSE(national.IncludeUSSA->isVisibleTo(&national));
    EXPECT_FALSE(national.Panel3->isVisibleTo(&national));
    EXPECT_TRUE(national.ChosenOptions().IncludeUSSA);
    EXPECT_EQ(national.ChosenOptions().Stock, SeedCardStock::Avery5163);

    CurrentHeader().RaceLevel = QLatin1Char('F');
    TSeedCardForm fis;
    fis.FormShow();
    EXPECT_TRUE(fis.IncludeUSSA->isVisibleTo(&fis));
    EXPECT_EQ(fis.IncludeUSSA->text(), QStringLiteral("Include USSA Points"));
    fis.IncludeUSSA->setChecked(false);
    fis.BigWide->setChecked(true);
    EXPECT_EQ(fis.ChosenOptions(), (SeedCardOptionsType{SeedCardStock::BigWide, false, false}));
}

TEST_F(ReportOptionForms, RoundBoxesFollowTheRoundsInPlay)
{
    CurrentHeader().SnowboardRounds = 3;
    TBXPrintSelectionForm form;
    form.FormShow();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Boarder X Rounds to Print"));
    for (int box = 1; box <= 5; ++box)
        EXPECT_EQ(form.RoundBox[box - 1]->isVisibleTo(&form), box <= 3) << box;
    EXPECT_EQ(form.RoundBox[0]->text(), QStringLiteral("Finals"));
    EXPECT_EQ(form.RoundBox[1]->text(), QStringLiteral("Semi Finals"));
    EXPECT_EQ(form.RoundBox[2]->text(), QStringLiteral("Qualifier"));
    EXPECT_EQ(form.DesignHeight(), 205);

    // All rounds: the boxes keep their ticks but cannot be changed.
    EXPECT_FALSE(form.RoundBox[1]->isEnabled());
    form.SelectedRoundsButton->click();
    EXPECT_TRUE(form.RoundBox[1]->isEnabled());
    form.RoundBox[1]->setChecked(true);
    // Prints counts rounds from 1, so RoundBox[1], the semi finals, answers to Prints(2). The
    // finals were not ticked and are left out until All is chosen again, which prints them
    // whatever their box says.
    EXPECT_FALSE(form.ChosenRounds().Prints(1));
    EXPECT_TRUE(form.ChosenRounds().Prints(2));
    form.AllRoundsButton->click();
    EXPECT_FALSE(form.RoundBox[1]->isEnabled());
    EXPECT_TRUE(form.RoundBox[1]->isChecked());
    EXPECT_TRUE(form.ChosenRounds().Prints(1));
}

TEST_F(ReportOptionForms, CondensedChoicesAreSavedOnlyOnOk)
{
    ReportSettings.CondensedTeam = true; // as the defaults file left it
    TCondensedReportOptionsForm form;
    int saves = 0;
    // Replaces the saving of the defaults with a counter, so the test can tell that Cancel saves
    // nothing and OK saves exactly once.
    form.SaveDefaults = [&] { ++saves; };
    WhenShown([&] {
        EXPECT_TRUE(form.TeamBox->isChecked());
        EXPECT_FALSE(form.FirstRunResultBox->isVisible());
        EXPECT_FALSE(form.NameBox->isEnabled());
        form.ClassBox->setChecked(true);
        form.cancelButton->click();
    });
    EXPECT_FALSE(form.Ask(false));
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(ReportSettings.CondensedClass);

    WhenShown([&] {
        // The tick made before Cancel is gone, since the boxes are filled from ReportSettings
        // again at each opening.
        EXPECT_FALSE(form.ClassBox->isChecked());
        form.ClassBox->setChecked(true);
        form.SeedPointsBox->setChecked(true);
        form.okButton->click();
    });
    EXPECT_TRUE(form.Ask(true));
    EXPECT_EQ(saves, 1);
    // The three true values are the class and seed points boxes ticked just now and the team box,
    // which was on from the start.
    EXPECT_EQ(CondensedOptions(), (CondensedOptionsType{true, false, true, false, true}));
}
