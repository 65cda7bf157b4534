#include "frame/window/UnbuiltItems.h"

#include "frame/rules/UnbuiltCommands.h"
#include "frame/window/MainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>

namespace pistora {

void ShowUnbuiltCommands(TMainForm &form)
{
    const QString tip = NotAvailableTip();
    for (const UnbuiltCommandType &command : UnbuiltCommands()) {
        if (QAction *item = form.CommandItem(command.Name)) {
            item->setToolTip(tip);
            // A menu shows no tips unless told to.
            for (QObject *holder : item->associatedObjects())
                if (auto *menu = qobject_cast<QMenu *>(holder))
                    menu->setToolTipsVisible(true);
        }
        for (QAbstractButton *button : form.CommandButtons(command.Name))
            button->setToolTip(tip);
    }
}

} // namespace pistora
