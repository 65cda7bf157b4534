#pragma once

// The small windows of the start-order tools: the Move window, which stays beside the grid until
// the user picks the row to move the selected block in front of, and the run choice of the
// elapsed-time entry.

#include <QDialog>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace pistora {

class TRadioGroup;

// "Move": a tool window beside the grid that stays on top while the user clicks the grid row the
// block FirstComp..LastComp is to stand before; Escape, in the window or the grid, ends the mode.
class TMoveForm : public QWidget {
    Q_OBJECT

public:
    explicit TMoveForm(QWidget *parent = nullptr);

    int FirstComp = 0;
    int LastComp = 0;
    // Run whenever the window closes (a move, Cancel, a change of tab): the grid is refilled.
    std::function<void()> Closed;
    // Run when the window shows: the list commands are disabled meanwhile.
    std::function<void()> Shown;

    // The user clicked grid row `row`: the block moves before it (nothing for a row inside the
    // block) and the window closes.
    void MoveTo(int row);
    // Puts the window at the top of the right edge of the grid's shown part, outside the grid
    // where the screen has room, else just inside it; always on the grid's screen.
    void PlaceBeside(const QWidget *grid);

    QLabel *modeLabel = nullptr;
    QLabel *hintLabel = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Escape leaves move mode, as Cancel does.
    void keyPressEvent(QKeyEvent *event) override;
};

// "Which run ?": the run whose elapsed times are to be entered.
class TWhichRunForm : public QDialog {
    Q_OBJECT

public:
    explicit TWhichRunForm(QWidget *parent = nullptr);

    // "1st Run" (0, chosen at first) or "2nd Run" (1).
    TRadioGroup *RunRadioGroup = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
};

} // namespace pistora
