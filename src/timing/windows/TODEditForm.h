#pragma once

// "Time of Day / Intermediate / Speed Trap Edit": corrects every stored time point of one
// competitor's two runs to the microsecond. The window works on a working copy (TODComp); the
// opener (EditTimeOfDayAt) stores it at OK through the core's merge, so a time that a timing
// screen stored while the window was open is kept, and the user is told. The rules are in
// timing/rules/TODEditRules.h.

#include "core/model/RaceData.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

class TRadioGroup;

// Opens the audit trail of a run on a copy of a competitor (the main window's viewer).
using AuditTrailViewer = std::function<void(const CompetitorType &competitor, int run)>;

class TTODEditForm : public QDialog {
    Q_OBJECT

public:
    explicit TTODEditForm(QWidget *parent = nullptr);

    CompetitorType TODComp;
    QString OriginalTimeForAudit[2];
    bool FinishedShow = false;
    AuditTrailViewer ShowAuditTrail;

    void ShowTODFields();
    void ReadTODFields();
    // The edit of field i of TODFields().
    QLineEdit *TimeEdit(int field) const { return edits_.value(field); }
    TRadioGroup *StatusRadio(int run) const { return run == 1 ? Run1StatusRadio : Run2StatusRadio; }

    QLabel *CompLabel = nullptr;
    TRadioGroup *Run1StatusRadio = nullptr;
    TRadioGroup *Run2StatusRadio = nullptr;
    QCheckBox *Run1EET = nullptr;
    QCheckBox *Run2EET = nullptr;
    QLabel *IntLabel[2][6] = {};
    QLabel *FinishLabel[2] = {};
    QLabel *SpeedLabel[2][3] = {};
    QPushButton *HowToButton = nullptr;
    QPushButton *Audit1Button = nullptr;
    QPushButton *Audit2Button = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void OKButtonClick();
    void StatusRadioClick(int run);
    void PasteClick(int field);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<QLineEdit *> edits_;
};

// Edits the times of the competitor at list position `position` of the current half (a forerunner
// slot too); true when the user confirmed and the competitor was stored.
bool EditTimeOfDayAt(int position, const AuditTrailViewer &showAudit, QWidget *parent);

} // namespace pistora
