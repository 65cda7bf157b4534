#pragma once

// Quick time entry ("Time Entry", "Time of Day Entry - ..."): a small always-on-top tool window in
// which an operator types bib, Enter, result, Enter, and the next bib. Each entry is written at
// once into the race (timing/rules/TimeEntryRules.h). The competitors grid of the main window is
// reached through the two callbacks.

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pistora {

class TTimeEntryForm : public QWidget {
    Q_OBJECT

public:
    explicit TTimeEntryForm(QWidget *parent = nullptr);

    // The mode: 1, 2 results of a run; 11, 21 start and 12, 22 finish times of day of run 1, 2.
    int RunNumber = 1;
    // Redraws the competitors grid; selects the grid row of a list position.
    std::function<void()> FillCompetitorGrid;
    std::function<void(int position)> SelectCompetitorRow;

    QLineEdit *BibEdit = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *ResultEdit = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "Jump to Competitor"
    QCheckBox *CheckBox2 = nullptr; // "Keep list sorted"
    QLabel *Label3 = nullptr;
    QLineEdit *GateEdit = nullptr;

    void BibEditChange();
    // Entering the result field: false when it sent the focus back to the bib.
    bool ResultEditEnter();
    void ResultEditExit();
    void GateEditExit();
    // Sorts for the entry when "Keep list sorted" is ticked (not while a timing screen shows).
    void KeepSorted();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int findBib() const;
    void showGate(bool shown);
    void afterEntry(int position);

    bool resultPending_ = false; // the result field was entered and its entry is not made yet
    bool noSortTold_ = false;
};

} // namespace pistora
