#pragma once

// Finding a control by its component name. The window's own code holds its controls as members;
// this is for the tables that must go by name (the window configuration by race type, the history
// lists, what later windows ask of the main window).

#include <QObject>
#include <QString>

namespace pistora {

// Records a look-up that found no control: an error-trace entry that names it.
void ReportMissingControl(const QString &name);

// The control of that component name among the children of `parent` (the first Qt's search
// meets), or nullptr after an error-trace entry that names it, so that a misspelt name in a table
// shows in the trace instead of silently skipping what the table says.
template <typename T>
T *FindControl(const QObject *parent, const QString &name)
{
    T *control = parent ? parent->findChild<T *>(name) : nullptr;
    if (!control)
        ReportMissingControl(name);
    return control;
}

template <typename T>
T *FindControl(const QObject *parent, const char *name)
{
    return FindControl<T>(parent, QString::fromLatin1(name));
}

} // namespace pistora
