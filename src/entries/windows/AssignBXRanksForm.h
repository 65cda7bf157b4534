#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace pistora {

// "Assign BX/SX Ranks": the competitors of one heat of one cross round, whose ranks are typed one
// key each, optionally moving the best into their heat of the next round. It stays open beside
// the main window and writes straight into the race.
class TAssignBXRanksForm : public QWidget {
    Q_OBJECT

public:
    explicit TAssignBXRanksForm(QWidget *mainWindow = nullptr);

    int CurrentHeat = 1;
    int RoundNumber = 1; // 1 final .. 5 pre-heat; set before showing

    // Fills the grid with the heat shown.
    void FillGrid();
    // One key typed in the rank cell of the current row.
    void RanksGridKeyPress(QChar key);
    void PreviousHeatClick();
    void NextHeatClick();
    void AddCompClick();

    QPushButton *previousHeatButton = nullptr;
    QPushButton *nextHeatButton = nullptr;
    QPushButton *addCompButton = nullptr;
    QCheckBox *AdvanceCheckBox = nullptr;
    QTableWidget *RanksGrid = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void AdvanceToggled(bool on);
    QWidget *mainWindow_;
};

} // namespace pistora
