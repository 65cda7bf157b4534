#pragma once

#include "reports/rules/ReportOptions.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace pistora {

// "Boarder X Rounds to Print": all rounds of a cross event, or the rounds ticked. Made for one
// heats report; shows a box for each round in play of the current half.
class TBXPrintSelectionForm : public QDialog {
    Q_OBJECT

public:
    explicit TBXPrintSelectionForm(QWidget *parent = nullptr);

    QRadioButton *AllRoundsButton = nullptr;
    QRadioButton *SelectedRoundsButton = nullptr;
    QCheckBox *RoundBox[BXRoundCount] = {}; // CheckBox1 finals .. CheckBox5 pre-qualifier
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

    // Shown: the boxes of the rounds in play, the last one captioned "Qualifier", the window's
    // height by the number of rounds (DesignHeight), then the enabling rule.
    void FormShow();
    // The round boxes can be ticked only while "Select Rounds :" is chosen; they keep their ticks.
    void AllRoundsButtonClick();
    BXRoundsChoiceType ChosenRounds() const;
    int DesignHeight() const { return designHeight_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int designHeight_ = 0;
};

} // namespace pistora
