/*
 * Tests the registry that ties named commands to buttons and menu actions, using a bare
 * QMainWindow. A button or action first becomes known under a name, stays disabled while it has no
 * handler, and is enabled when one is set.
 */
#include "frame/window/WindowCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

// The registry works on any window: the controllers' commands need no main window to be tried.
TEST(WindowCommands, AButtonRunsItsCommandOnlyWhileItHasAHandlerAndTheWindowWantsIt)
{
    QMainWindow window;
    TWindowCommands commands(&window);
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    commands.BindButton(button, QStringLiteral("GoButton"));
    EXPECT_FALSE(button->isEnabled());

    int runs = 0;
    commands.SetButtonCommand(button, [&] { ++runs; });
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(runs, 1);

    // The window can switch a button off although it has a handler, and switching it on again
    // needs no new handler.
    commands.SetButtonEnabled(button, false);
    EXPECT_FALSE(button->isEnabled());
    commands.SetButtonEnabled(button, true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(commands.ButtonCommand(button), QStringLiteral("GoButton"));
    EXPECT_EQ(commands.CommandButtons(QStringLiteral("GoButton")), QList<QAbstractButton *>{button});
}

TEST(WindowCommands, PopUpPlacesAreMenusOfTheirOwnAndSlashesStayInCaptions)
{
    QMainWindow window;
    TWindowCommands commands(&window);
    static const MenuEntryType entries[] = {
        {"&File", "Open1", "&Open..."},
        {"SortPopUp/Boarder X \\/ Ski Cross", "BXSort1", "By Heat"},
    };
    commands.AddMenuEntries(entries, 2);
    // Only File lands in the menu bar. The entry under SortPopUp makes a menu that stands outside
    // it, so one action is found there.
    EXPECT_EQ(window.menuBar()->actions().size(), 1);
    // A plain slash separates menu levels, and one with a backslash before it belongs to the
    // caption. The path therefore has two levels, and the second reads "Boarder X / Ski Cross".
    QMenu *sub = commands.Menu(QStringLiteral("SortPopUp/Boarder X \\/ Ski Cross"));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->title(), QStringLiteral("Boarder X / Ski Cross"));
    EXPECT_EQ(commands.Action(QStringLiteral("BXSort1"))->parent(), sub);

    // An item of a menu made elsewhere joins as a command.
    QMenu own;
    QAction *item = own.addAction(QStringLiteral("Tab item"));
    // The object name becomes the command's name, so it must be set before the action is
    // registered.
    item->setObjectName(QStringLiteral("TabItem1"));
    commands.RegisterAction(item);
    EXPECT_FALSE(item->isEnabled());
    bool ran = false;
    commands.SetCommand(QStringLiteral("TabItem1"), [&] { ran = true; });
    // Qt ignores a trigger on a disabled action, so the handler running also shows that SetCommand
    // enabled the item.
    item->trigger();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(commands.HasCommand(QStringLiteral("TabItem1")));
    EXPECT_TRUE(commands.CommandNames().contains(QStringLiteral("TabItem1")));
}

} // namespace
