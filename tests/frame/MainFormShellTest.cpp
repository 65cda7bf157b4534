/*
 * Checks the main window's frame apart from any real command: actions looked up by name, handlers
 * installed on them, the status bar, the menus and the conversion of file filters. An action is
 * created disabled, SetCommand gives it a handler and enables it, and a trigger then runs that
 * handler with its exceptions caught and logged.
 */
#include "frame/MainForm.h"
#include "frame/QtPrompts.h"
#include "core/ErrorTrace.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

TEST(MainFormShell, CommandsStayDisabledUntilTheirHandlerIsInstalled)
{
    TMainForm form;
    QAction *save = form.Action(QStringLiteral("Save1"));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->text(), QStringLiteral("Sa&ve"));
    EXPECT_EQ(save->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
    EXPECT_FALSE(save->isEnabled());
    // The handler counts its runs through a reference, which holds because trigger() calls it
    // before returning and the form does not outlive the test body.
    int runs = 0;
    form.SetCommand(QStringLiteral("Save1"), [&] { ++runs; });
    EXPECT_TRUE(save->isEnabled());
    save->trigger();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(form.Action(QStringLiteral("NoSuchItem")), nullptr);
}

TEST(MainFormShell, AFailingCommandIsLoggedAndTheWindowCarriesOn)
{
    // The error trace is shared by the whole program. It is emptied first so that startsWith sees
    // this test's entry, then switched off and emptied again for the tests that follow.
    SetErrorTraceOn(true);
    ClearErrorTrace();
    TMainForm form;
    form.SetCommand(QStringLiteral("Exit1"), [] { throw EConvertError("boom"); });
    form.Action(QStringLiteral("Exit1"))->trigger();
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("Main 3471  Global Exception!!! EConvertError ")));
    SetErrorTraceOn(false);
    ClearErrorTrace();
}

TEST(MainFormShell, StatusBarClickIsReportedOnceAndPanelsTakeText)
{
    TMainForm form;
    form.show();
    // The spy has to be connected before the click. It must see one signal although the panel that
    // is clicked sits within the status bar.
    QSignalSpy spy(&form, &TMainForm::statusBarClicked);
    form.SetStatusText(1, QStringLiteral("Loading"));
    EXPECT_EQ(form.StatusPanelText(1), QStringLiteral("Loading"));
    QTest::mouseClick(form.StatusPanel(1), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

TEST(MainFormShell, FileDialogFiltersBecomeQtFilters)
{
    // The input alternates description and pattern, separated by bars. Only the descriptions are
    // kept, since they already carry the pattern in brackets, and several are joined with two
    // semicolons.
    EXPECT_EQ(QtPrompts::QtFilter(QStringLiteral("Race File (*.Pistora)|*.Pistora")),
              QStringLiteral("Race File (*.Pistora)"));
    EXPECT_EQ(QtPrompts::QtFilter(QStringLiteral("A (*.a)|*.a|B (*.b)|*.b")), QStringLiteral("A (*.a);;B (*.b)"));
}

TEST(MainFormShell, MainMenuHoldsTheDesignedItemsAndNamedSubmenus)
{
    TMainForm form;
    struct Row {
        const char *name, *caption;
    } rows[] = {{"New1", "&New Race"},
                {"Tospecify1", "To... (specify)"},
                {"Import1", "&Import"},
                {"ImportCustom", "&Import from any Comma or Tab separated file"},
                {"HalfPipewithKeyPads1", "HP / SS with KeyPads"},
                {"N3rdRun1", "3rd Run"},
                {"imeofDaywithoptionaltext1", "Time of Day (with optional text)"},
                {"About1", "&About Pistora Software"}};
    for (const Row &r : rows) {
        QAction *a = form.Action(QString::fromLatin1(r.name));
        // ASSERT ends the test here, because the next line uses the pointer. The name is printed
        // to tell which row failed.
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(r.caption)) << r.name;
    }
    // The File menu's designed part: 15 items before the recent files.
    QMenu *file = form.Menu(QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    // actions() returns separators as well, so they count towards the 15.
    EXPECT_EQ(file->actions().size(), 15);
    EXPECT_TRUE(form.Action(QStringLiteral("HalfPipeKeyPadDivider"))->isSeparator());
}
