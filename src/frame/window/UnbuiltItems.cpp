// The items and buttons of the commands that are not built say so in their tip.

#include "frame/window/WindowOpenersController.h"
#include "frame/window/MainForm.h"

#include "frame/rules/UnbuiltCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace pistora {

void TWindowOpenersController::ShowUnbuiltCommands()
{
    const QString tip = NotAvailableTip();
    for (const UnbuiltCommandType &command : UnbuiltCommands()) {
        if (QAction *item = shell_.CommandItem(command.Name)) {
            item->setToolTip(tip);
            // A menu shows no tips unless told to.
            for (QObject *holder : item->associatedObjects())
                if (auto *menu = qobject_cast<QMenu *>(holder))
                    menu->setToolTipsVisible(true);
        }
        for (QAbstractButton *button : shell_.Commands().CommandButtons(command.Name))
            button->setToolTip(tip);
    }
}

} // namespace pistora
