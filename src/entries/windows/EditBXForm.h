#pragma once

#include "core/model/RaceData.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

// The heat and rank of one competitor in one cross round ("Edit BoarderX, Round n" or "Edit Ski
// Cross, Round n"). The caller sets BXScore and BXRoundNum and copies BXScore back on OK.
class TEditBXForm : public QDialog {
    Q_OBJECT

public:
    explicit TEditBXForm(QWidget *parent = nullptr);

    BXScoresType BXScore;
    int BXRoundNum = 1;

    void LeaveHeat();
    void LeaveRank();
    void OKButtonClick();

    QLineEdit *heatEdit = nullptr; // Edit1
    QLineEdit *rankEdit = nullptr; // Edit2
    QLabel *heatRangeLabel = nullptr;
    QLabel *rankRangeLabel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
