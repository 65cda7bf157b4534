/*
 * Commands meet here under a shared name: actions, handlers and button bindings sit in hashes, and
 * a triggered item or pressed button looks its handler up in RunCommand at that moment, so a
 * handler can be installed or replaced after the item exists. Menu tables pass through menuFor,
 * which builds the chain of menus a place needs and remembers each under its path. SetCommand then
 * enables whatever already carries the name. AddMenuEntries does not look at handlers_, so a
 * table's entries have to be added before their handlers are installed.
 */
#include "frame/window/WindowCommands.h"

#include "widgets/ControlLookup.h"

#include "core/base/ErrorTrace.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace pistora {

namespace {

// The property that keeps whether the window wants a bound button enabled, whatever its command.
const char *const WantedEnabled = "pistoraWantedEnabled";

// Splits a menu place at each "/", while a backslash before a "/" keeps it as text: "&File/Copy
// Race" gives "&File" and "Copy Race", and "Split\/Run/Print" gives "Split/Run" and "Print". A
// backslash before anything else is kept, and an empty path gives one empty part.
QStringList pathParts(const QString &path)
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path[i] == u'\\' && i + 1 < path.size() && path[i + 1] == u'/') {
            current += u'/';
            ++i;
        } else if (path[i] == u'/') {
            parts << current;
            current.clear();
        } else {
            current += path[i];
        }
    }
    parts << current;
    return parts;
}

// Runs a command on the release of any mouse button, which the clicked signal does not do for the
// right or middle one. The button is its parent, so the filter is deleted with it.
class MouseUpTrigger : public QObject {
public:
    MouseUpTrigger(std::function<void()> run, QAbstractButton *button) : QObject(button), run_(std::move(run))
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *button = qobject_cast<QAbstractButton *>(watched);
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A filter sees the release before the widget handles it, so the enabled state is
            // tested here. A release outside the button's rectangle runs nothing, which lets the
            // user drag off to cancel.
            if (button && button->isEnabled() && button->rect().contains(mouse->position().toPoint()))
                run_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> run_;
};

} // namespace

TWindowCommands::TWindowCommands(QMainWindow *window) : QObject(window), window_(window) {}

// Returns the menu of a place, creating the levels that are missing. For "&File/Copy Race" it
// finds or makes "&File", then "Copy Race" inside it, and stores both.
QMenu *TWindowCommands::menuFor(const QString &path)
{
    if (QMenu *menu = menus_.value(path))
        return menu;
    const QStringList parts = pathParts(path);
    QMenu *parentMenu = nullptr;
    QString sofar;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            sofar += u'/';
        // The part's "/" is escaped again so that the key is spelled as callers write the path;
        // unescaped, a caption holding a "/" would share its key with a nested place.
        sofar += QString(parts[i]).replace(u'/', QStringLiteral("\\/"));
        QMenu *menu = menus_.value(sofar);
        if (!menu) {
            if (parentMenu)
                menu = parentMenu->addMenu(parts[i]);
            else if (IsPopUpPlace(parts[i]))
                menu = new QMenu(parts[i], window_);
            else
                menu = window_->menuBar()->addMenu(parts[i]);
            menus_.insert(sofar, menu);
        }
        parentMenu = menu;
    }
    return parentMenu;
}

// The submenu's own action joins actions_ under the name. The place must exist already; an unknown
// path changes nothing and creates no menu.
void TWindowCommands::NameSubmenu(const QString &path, const QString &name)
{
    if (QMenu *menu = menus_.value(path)) {
        menu->menuAction()->setObjectName(name);
        actions_.insert(name, menu->menuAction());
    }
}

void TWindowCommands::AddMenuEntries(const MenuEntryType *entries, int count)
{
    for (int i = 0; i < count; ++i) {
        const MenuEntryType &e = entries[i];
        QMenu *menu = menuFor(QString::fromUtf8(e.Path));
        const QString name = QString::fromUtf8(e.Name);
        const QString caption = QString::fromUtf8(e.Caption);
        // Either an empty name or the caption "-" makes a separator. A named one is still
        // recorded, so Action can find it to show or hide it.
        if (name.isEmpty() || caption == QLatin1String("-")) {
            QAction *separator = menu->addSeparator();
            if (!name.isEmpty()) {
                separator->setObjectName(name);
                actions_.insert(name, separator);
            }
            continue;
        }
        QAction *action = menu->addAction(QString::fromUtf8(e.Caption));
        action->setObjectName(name);
        if (e.Shortcut)
            action->setShortcut(QKeySequence(QString::fromUtf8(e.Shortcut)));
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
        actions_.insert(name, action);
    }
}

bool TWindowCommands::IsPopUpPlace(const QString &topLevel)
{
    return topLevel.endsWith(QLatin1String("PopUp")) || topLevel.endsWith(QLatin1String("PopUpMenu"));
}

void TWindowCommands::RunCommand(const QString &name)
{
    // value returns a copy, so a handler that replaces its own command while running does not
    // destroy the function being executed. An unknown name gives an empty function and nothing
    // runs.
    const auto handler = handlers_.value(name);
    if (!handler)
        return;
    // An event handler never lets an exception reach the event loop.
    try {
        handler();
    } catch (const std::exception &e) {
        LogGlobalException(QStringLiteral("Main"), 1401, ExceptionClassName(e));
    } catch (...) {
        LogGlobalException(QStringLiteral("Main"), 1402, QStringLiteral("Exception"));
    }
}

void TWindowCommands::RegisterAction(QAction *action)
{
    const QString name = action->objectName();
    // Registering the same action again stops here, otherwise a second connection would run the
    // command twice for each trigger.
    if (name.isEmpty() || actions_.value(name) == action)
        return;
    actions_.insert(name, action);
    // The handler may have been installed before the action was registered, so the enabled state
    // is taken from handlers_ rather than starting as false.
    action->setEnabled(handlers_.contains(name));
    connect(action, &QAction::triggered, this, [this, name] { RunCommand(name); });
}

QAction *TWindowCommands::Action(const QString &name) const
{
    return actions_.value(name);
}

QMenu *TWindowCommands::Menu(const QString &path) const
{
    return menus_.value(path);
}

// An earlier handler under the same name is replaced. The handler is stored before the buttons are
// updated because updateButton tests HasCommand.
void TWindowCommands::SetCommand(const QString &name, std::function<void()> handler)
{
    handlers_.insert(name, std::move(handler));
    if (QAction *a = actions_.value(name))
        a->setEnabled(true);
    updateButtonsOf(name);
}

bool TWindowCommands::HasCommand(const QString &name) const
{
    return handlers_.contains(name);
}

void TWindowCommands::BindButton(QAbstractButton *button, const QString &command, bool onMouseUp)
{
    buttonCommands_.insert(button, command);
    // The state the button has now becomes the window's wish. It must be saved before
    // updateButton, which may disable the button for lack of a handler.
    button->setProperty(WantedEnabled, button->isEnabled());
    const auto run = [this, command] { RunCommand(command); };
    if (onMouseUp)
        new MouseUpTrigger(run, button);
    else
        connect(button, &QAbstractButton::clicked, this, run);
    updateButton(button);
}

void TWindowCommands::SetButtonCommand(QAbstractButton *button, std::function<void()> handler)
{
    if (!buttonCommands_.contains(button)) {
        // A button missing from the table still works, and the trace names it.
        ReportMissingControl(QStringLiteral("command of ") + button->objectName());
        BindButton(button, button->objectName());
    }
    // The handler belongs to the command, not to this one button, so other buttons and the menu
    // item with the same command run it too.
    SetCommand(buttonCommands_.value(button), std::move(handler));
}

QString TWindowCommands::ButtonCommand(const QAbstractButton *button) const
{
    return buttonCommands_.value(button);
}

// Scans every binding, since the hash is keyed by button; the order of the result is unspecified.
QList<QAbstractButton *> TWindowCommands::CommandButtons(const QString &command) const
{
    QList<QAbstractButton *> buttons;
    for (auto it = buttonCommands_.cbegin(); it != buttonCommands_.cend(); ++it)
        if (it.value() == command)
            buttons << const_cast<QAbstractButton *>(it.key());
    return buttons;
}

void TWindowCommands::SetButtonEnabled(QAbstractButton *button, bool enabled)
{
    if (!buttonCommands_.contains(button)) {
        button->setEnabled(enabled);
        return;
    }
    // The wish is kept even when it cannot take effect yet: wanted true without a handler leaves
    // the button disabled, and a later SetCommand enables it.
    button->setProperty(WantedEnabled, enabled);
    updateButton(button);
}

void TWindowCommands::updateButton(QAbstractButton *button)
{
    const bool wanted = button->property(WantedEnabled).toBool();
    button->setEnabled(wanted && HasCommand(buttonCommands_.value(button)));
}

void TWindowCommands::updateButtonsOf(const QString &command)
{
    for (QAbstractButton *button : CommandButtons(command))
        updateButton(button);
}

} // namespace pistora
