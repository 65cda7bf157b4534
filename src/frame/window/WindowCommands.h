#pragma once

// The main window's commands: every menu item, pop-up item and bound button runs a command by
// its component name, and a command stays disabled until its handler is installed, so a command
// whose work is not there never pretends to succeed. The window and its controllers install
// their handlers here; the items are made from tables of (place, name, caption, shortcut).

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QAction;
class QMainWindow;
class QMenu;

namespace pistora {

// One entry of the main window's menus: its place ("&File" or "&File/Copy Race"), the component
// name that identifies it, its caption and shortcut. An empty name and caption make a separator.
struct MenuEntryType {
    const char *Path;
    const char *Name;
    const char *Caption;
    const char *Shortcut = nullptr;
};

class TWindowCommands : public QObject {
    Q_OBJECT

public:
    // Menus go on the window's menu bar; pop-up places are menus of the window's own.
    explicit TWindowCommands(QMainWindow *window);

    // Menu commands by component name ("Save1"); nullptr when there is no such item.
    QAction *Action(const QString &name) const;
    QMenu *Menu(const QString &path) const;
    // Pop-up menus are places whose first part ends in "PopUp" or "PopUpMenu" ("PrintPopUp"); they
    // are not on the menu bar.
    static bool IsPopUpPlace(const QString &topLevel);
    // Installs the handler of a command and enables it.
    void SetCommand(const QString &name, std::function<void()> handler);
    bool HasCommand(const QString &name) const;
    // The names of the installed commands.
    QStringList CommandNames() const { return handlers_.keys(); }
    // Runs a command's handler, as its menu item or button does; an exception is logged, never
    // passed to the event loop.
    void RunCommand(const QString &name);
    // A button runs its command (on any mouse button's release with onMouseUp); it is enabled only
    // while its command has a handler and the window wants it enabled.
    void BindButton(QAbstractButton *button, const QString &command, bool onMouseUp = false);
    // Installs the handler of a button's command (SetCommand under the button's command name).
    void SetButtonCommand(QAbstractButton *button, std::function<void()> handler);
    // The command of a bound button; empty for a button that is not bound.
    QString ButtonCommand(const QAbstractButton *button) const;
    QList<QAbstractButton *> CommandButtons(const QString &command) const;
    // What the window wants of a button (a list command needs competitors); a bound button stays
    // disabled while its command has no handler.
    void SetButtonEnabled(QAbstractButton *button, bool enabled);
    // Makes an item of a menu built elsewhere (a tab's pop-up) a command like the others: found
    // by its object name, enabled exactly while it has a handler.
    void RegisterAction(QAction *action);
    // Adds menu entries; places are created as needed ("&File/Copy Race"; "\\/" keeps a "/" in a
    // caption). The items start disabled.
    void AddMenuEntries(const MenuEntryType *entries, int count);
    // Names a submenu, so that it is enabled, shown or hidden as a whole (Action finds it).
    void NameSubmenu(const QString &path, const QString &name);

private:
    QMenu *menuFor(const QString &path);
    void updateButton(QAbstractButton *button);
    void updateButtonsOf(const QString &command);

    QMainWindow *window_;
    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> menus_;
    QHash<QString, std::function<void()>> handlers_;
    QHash<const QAbstractButton *, QString> buttonCommands_;
};

} // namespace pistora
