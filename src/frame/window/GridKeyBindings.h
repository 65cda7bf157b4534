#pragma once

#include <QChar>
#include <QList>

namespace pistora {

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
