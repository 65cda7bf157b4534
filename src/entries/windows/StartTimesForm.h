#pragma once

#include "entries/rules/StartTimesRules.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

class TRadioGroup;

// "Set Published Start Times": the published start (run 1) of the block FirstComp..LastComp of the
// current half, one at a time or in small groups at a fixed interval. The caller sets the block
// before showing it modally.
class TAssignedStartForm : public QDialog {
    Q_OBJECT

public:
    explicit TAssignedStartForm(QWidget *parent = nullptr);

    // The block; set by the caller before showing (the number of competitors follows from it).
    int FirstComp = 1;
    int LastComp = 0;

    StartTimeSeries Series;

    void FormShow();
    void LeaveFirstStart();
    void LeaveCustom();
    void LeaveNumPerInterval();
    void IntervalClick();
    // OK: checks the boxes, asks for confirmation and gives the times; the dialog stays open when
    // a box is missing or the confirmation is cancelled.
    void BitBtn1Click();

    QLineEdit *firstStartTimeEdit = nullptr; // FirstStartTimeEdit
    QLineEdit *numPerIntervalEdit = nullptr; // NumPerInterval
    TRadioGroup *intervalRadio = nullptr;
    QLineEdit *customTimeEdit = nullptr;     // CustomTimeEdit
    QLabel *noteLabel = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ReadBoxes();
    void ShowBoxes();
};

} // namespace pistora
