#pragma once

#include <QChar>
#include <QList>

namespace pistora {

// One entry of the main window's menus: its place ("&File" or "&File/Copy Race"), the component
// name that identifies it, its caption and shortcut. An empty name and caption make a separator.
struct MenuEntryType {
    const char *Path;
    const char *Name;
    const char *Caption;
    const char *Shortcut = nullptr;
};

// A key of the competitor grid and the button whose command it runs: a key (Insert, Delete) or
// a letter typed without Ctrl or Alt (I, E, D, F, M).
struct GridKeyBindingType {
    int Key;
    QChar Letter;
    const char *Button;
};
// The grid's keys, as the window binds them (ControlCommands.cpp).
QList<GridKeyBindingType> GridKeyBindings();

} // namespace pistora
