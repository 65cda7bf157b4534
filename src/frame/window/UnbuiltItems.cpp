// The items and buttons of the commands that are not built say so in their tip.

#include "frame/window/MainForm.h"

#include "frame/rules/UnbuiltCommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace pistora {

void TMainForm::ShowUnbuiltCommands()
{
    const QString tip = NotAvailableTip();
    for (const UnbuiltCommandType &command : UnbuiltCommands()) {
        if (QAction *item = CommandItem(command.Name)) {
            item->setToolTip(tip);
            // A menu shows no tips unless told to.
            for (QObject *holder : item->associatedObjects())
                if (auto *menu = qobject_cast<QMenu *>(holder))
                    menu->setToolTipsVisible(true);
        }
        for (QAbstractButton *button : Commands().CommandButtons(command.Name))
            button->setToolTip(tip);
    }
}

} // namespace pistora
