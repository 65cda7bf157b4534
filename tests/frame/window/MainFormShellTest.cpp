/*
 * Tests the main window's shell without running its start-up: the menu commands, the status bar
 * and the adapter through which the core calls it. Commands are looked up by object name, become
 * enabled when a handler is installed and are run through their QAction, as a menu click would do.
 * Status text and race display are then set through the core's view interface and read back from
 * the window. The error trace and the installed main view are global, so the tests that touch them
 * put them back before ending.
 */
#include "frame/window/MainForm.h"

#include "frame/rules/UnbuiltCommands.h"
#include "frame/rules/FileCommandRules.h"
#include "core/ports/MainView.h"
#include "widgets/QtPrompts.h"
#include "core/base/ErrorTrace.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistora;

// Installing a handler does two things: it stores the work and enables the entry. An entry that
// nobody has connected therefore stays visible but cannot be chosen.
TEST(MainFormShell, CommandsStayDisabledUntilTheirHandlerIsInstalled)
{
    TMainForm form;
    static const MenuEntryType extra[] = {{"&Edit/Test", "TestItem1", "&Test Item", "Ctrl+Alt+T"}};
    form.Commands().AddMenuEntries(extra, 1);
    QAction *item = form.Commands().Action(QStringLiteral("TestItem1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("&Test Item"));
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+T")));
    EXPECT_FALSE(item->isEnabled());
    int runs = 0;
    form.Commands().SetCommand(QStringLiteral("TestItem1"), [&] { ++runs; });
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(runs, 1);
    // An unknown name gives a null pointer, so callers have to check before using the result.
    EXPECT_EQ(form.Commands().Action(QStringLiteral("NoSuchItem")), nullptr);
    // A command whose work is not built stays disabled.
    for (const UnbuiltCommandType &unbuilt : UnbuiltCommands())
        if (QAction *command = form.Commands().Action(unbuilt.Name))
            EXPECT_FALSE(command->isEnabled()) << unbuilt.Name.toStdString();
}

// The exception must be caught before it leaves the command's slot, because Qt does not support
// exceptions passing through its signal delivery.
TEST(MainFormShell, AFailingCommandIsLoggedAndTheWindowCarriesOn)
{
    SetErrorTraceOn(true);
    ClearErrorTrace();
    TMainForm form;
    // Takes the place of the command's normal work for this test, so triggering it throws instead
    // of closing the window.
    form.Commands().SetCommand(QStringLiteral("Exit1"), [] { throw EConvertError("boom"); });
    form.Commands().Action(QStringLiteral("Exit1"))->trigger();
    // Just the start of the entry is compared; whatever follows the exception's class name is left
    // open.
    EXPECT_TRUE(ErrorTrace().startsWith(QStringLiteral("Main 1401  Global Exception!!! EConvertError ")));
    SetErrorTraceOn(false);
    ClearErrorTrace();
}

TEST(MainFormShell, StatusBarClickIsReportedOnceAndPanelsTakeText)
{
    TMainForm form;
    form.show();
    QSignalSpy spy(&form, &TMainForm::statusBarClicked);
    form.SetStatusText(1, QStringLiteral("Loading"));
    EXPECT_EQ(form.StatusPanelText(1), QStringLiteral("Loading"));
    // The click lands on the panel, a child widget, and must still arrive as one signal of the
    // window, not as none or two.
    QTest::mouseClick(form.StatusPanel(1), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
}

// The input is pairs of label and pattern separated by bars. The pattern part is dropped, since Qt
// reads the pattern from the brackets in the label, and the labels are joined by two semicolons.
TEST(MainFormShell, FileDialogFiltersBecomeQtFilters)
{
    EXPECT_EQ(QtPrompts::QtFilter(QStringLiteral("Race File (*.Pistora)|*.Pistora")),
              QStringLiteral("Race File (*.Pistora)"));
    EXPECT_EQ(QtPrompts::QtFilter(QStringLiteral("A (*.a)|*.a|B (*.b)|*.b")), QStringLiteral("A (*.a);;B (*.b)"));
}

// Object names cannot be worked out from the captions, as "3rd Run" is N3rdRun1, so the table pins
// both. Code that looks a command up breaks if its name changes, even when the caption stays.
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
        QAction *a = form.Commands().Action(QString::fromLatin1(r.name));
        ASSERT_NE(a, nullptr) << r.name;
        EXPECT_EQ(a->text(), QString::fromLatin1(r.caption)) << r.name;
    }
    // The File menu's designed part: 15 items, then the recent files.
    QMenu *file = form.Commands().Menu(QStringLiteral("&File"));
    ASSERT_NE(file, nullptr);
    // A minimum and not an exact count, because the number of recent files varies. First and last
    // entries are checked by position instead.
    ASSERT_GE(file->actions().size(), 15);
    EXPECT_EQ(file->actions()[0]->objectName(), QStringLiteral("New1"));
    EXPECT_EQ(file->actions().last()->objectName(), QStringLiteral("Exit1"));
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("HalfPipeKeyPadDivider"))->isSeparator());
}

// The window is no MainView: the core's calls go through its adapter to the shell and to the
// controller of each area.
TEST(MainFormShell, TheCoresCallsReachTheWindowThroughItsAdapter)
{
    TMainForm form;
    // TheMainView refers to this window's adapter from here on, so the calls below take the same
    // way as the core's own.
    InstallMainView(&form.View());
    TheMainView().SetStatusText(1, QStringLiteral("Loading"));
    EXPECT_EQ(form.StatusPanelText(1), QStringLiteral("Loading"));
    EXPECT_EQ(TheMainView().StatusText(1), QStringLiteral("Loading"));

    TheMainView().ShowPageControl(true);
    EXPECT_TRUE(form.RaceShown());
    // Showing the race and enabling its commands are separate calls, and each is checked by its
    // own effect.
    TheMainView().EnableRaceCommands(true);
    EXPECT_TRUE(form.Commands().Action(QStringLiteral("Save1"))->isEnabled());

    TheMainView().ShowPageControl(false);
    EXPECT_FALSE(form.RaceShown());
    EXPECT_EQ(form.windowTitle(), ProgramName);
    TheMainView().EnableRaceCommands(false);
    EXPECT_FALSE(form.Commands().Action(QStringLiteral("Save1"))->isEnabled());
    // The form is local to this test, so its view is taken out before it is destroyed.
    InstallMainView(nullptr);
}
