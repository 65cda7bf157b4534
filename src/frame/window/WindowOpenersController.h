#pragma once

#include <QObject>

namespace pistora {

class TMainForm;

// The commands that only open a window: the judges' scores, cross ranks, notes and logo help
// (WindowOpeners.cpp), and the tips of the commands that are not built (UnbuiltItems.cpp).
class TWindowOpenersController : public QObject {
    Q_OBJECT

public:
    // Installs the openers; made by the shell after the competitor and online commands.
    explicit TWindowOpenersController(TMainForm &shell);
    // Every item and button of a command that is not built gets the tip that says so; run last.
    void ShowUnbuiltCommands();

private:
    TMainForm &shell_;
};

} // namespace pistora
