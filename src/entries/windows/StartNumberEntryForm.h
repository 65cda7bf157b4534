#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace pistora {

// "Assign Start Numbers": start numbers typed bib by bib into the current half while the
// competitor grid follows. It lives for the whole run beside the main window and writes straight
// into the race.
class TManualStartNumberEntryForm : public QWidget {
    Q_OBJECT

public:
    explicit TManualStartNumberEntryForm(QWidget *mainWindow = nullptr);

    // Selects a row (list position) of the main window's competitor grid; nothing while not set.
    std::function<void(int position)> SelectGridRow;

    void BibChange();
    // Entering the start-number box; false when the focus went back to the bib box.
    bool EnterStartNumber();
    void LeaveStartNumber();

    QLineEdit *bibEdit = nullptr;         // BibEdit
    QLineEdit *startNumberEdit = nullptr; // StartNumberEdit

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
