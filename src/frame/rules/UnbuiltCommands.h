#pragma once

// The commands of the main window whose work this version does not have: their items are in the
// menus, disabled, and say so in their tip. The README's list of what the program does not do
// uses the same texts, so the two never tell different stories.

#include <QList>
#include <QString>
#include <QStringList>

namespace pistora {

struct UnbuiltCommandType {
    QString Name; // component name of the menu item or button ("SeedCards1")
    QString What; // what is missing, in the README's words ("seed cards")
};

// Every command that is not built, in menu order.
const QList<UnbuiltCommandType> &UnbuiltCommands();

bool IsUnbuiltCommand(const QString &name);

// The distinct texts of the table, in order of first use.
QStringList UnbuiltFeatures();

// The tip of every item and button of a command that is not built.
QString NotAvailableTip();

} // namespace pistora
