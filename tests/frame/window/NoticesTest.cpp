// What the program tells the user beside the race: a second start, a link the desktop cannot open,
// and the title and status bar while no race is open.

#include "widgets/Application.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/HeaderFieldsController.h"
#include "frame/window/SettingsTabsController.h"

#include "core/files/RaceSession.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/ports/WindowState.h"
#include "core/records/ServiceSettings.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

TEST(Notices, TheSecondStartsMessageComesUpOverTheRunningWindow)
{
    TMainForm running;
    running.Life()->Started = true;
    running.show();
    // The running window has to be active first, or the message would have no focus to take from
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&running));

    QMessageBox *box = AlreadyRunningMessage();
    EXPECT_EQ(box->text(), QStringLiteral("Pistora Software\n\nProgram is already running. You can not start more "
                                          "than one instance"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    // show() returns at once, where exec() would hold the test until someone answers the box.
    box->show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box)) << "the message takes the focus from the running window";
    EXPECT_FALSE(running.isActiveWindow());
    // The caller owns the box: the test closes it and then deletes it while the running window
    // still exists.
    box->done(QMessageBox::Ok);
    delete box;
}

TEST(Notices, ALinkTheDesktopCannotOpenSaysSo)
{
    test::ScriptedPrompts prompts;
    // The settings are global to the process, so they are kept here and put back at the end of the
    // test.
    const ServiceSettingsType saved = ServiceSettings();
    ServiceSettingsType services;
    services.ZentrovaSite = QStringLiteral("https://live.example.org/");
    SetServiceSettings(services);
    TMainForm form;

    // No opener on this computer.
    const QByteArray path = qgetenv("PATH");
    // PATH is replaced just for this one call and restored straight after it, so that later code
    // in the same process finds its programs again.
    qputenv("PATH", QByteArray("/nonexistent"));
    form.HeaderFields()->openZentrovaSite();
    qputenv("PATH", path);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_TRUE(prompts.texts[0].contains(QStringLiteral("https://live.example.org/"))) << prompts.texts[0].toStdString();
    EXPECT_TRUE(prompts.texts[0].startsWith(QStringLiteral("The desktop could not open")));

    // A page whose address is not set says that too, rather than doing nothing.
    SetServiceSettings(ServiceSettingsType());
    // The first message is dropped so that index 0 below is the message of the second page.
    prompts.texts.clear();
    form.SettingsTabs()->openCombinedResultsPage();
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(prompts.texts[0], QStringLiteral("The address of this page is not set on this computer."));
    SetServiceSettings(saved);
}

TEST(Notices, WithNoRaceOpenTheTitleIsTheProgramsNameAndTheStatusBarIsEmpty)
{
    test::ScriptedPrompts prompts;
    // The reset leaves no race file name behind from an earlier test. LoadRace still returns true
    // then: having no race is a normal state, not a failed load.
    test::ResetProgramGlobals();
    TMainForm form;
    form.Life()->Started = true;
    InstallMainView(&form.View());
    ASSERT_TRUE(LoadRace(Race, WindowState().RaceLoading)); // no race file named: no race
    form.SettingsTabs()->ConfigureMainFormForRace();
    form.CompetitorList()->ShowCompetitorCounts();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pistora"));
    EXPECT_EQ(form.StatusPanelText(0), QString());
    EXPECT_EQ(form.StatusPanelText(1), QString());
    // isHidden() asks about the widget's own state. isVisible() would be false here in any case,
    // because the form itself is not shown.
    EXPECT_TRUE(form.PageControl1->isHidden());
    InstallMainView(nullptr);
    test::ResetProgramGlobals();
}
