#pragma once

#include "reports/rules/ReportOptions.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;

namespace pistora {

// "Seed Card": the label stock the seed cards print on and what each card holds. Made for one
// seed-card run; its choices start from the form's defaults each time.
class TSeedCardForm : public QDialog {
    Q_OBJECT

public:
    explicit TSeedCardForm(QWidget *parent = nullptr);

    QRadioButton *Avery5161 = nullptr;
    QRadioButton *Avery5163 = nullptr;
    QRadioButton *BigWide = nullptr;
    QFrame *Panel3 = nullptr; // the separator above the points box
    QCheckBox *IncludeUSSA = nullptr;
    QCheckBox *IncludeClubQuota = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

    // Shown: a FIS-level race offers "Include <list body> Points"; any other race hides the box
    // and prints the points.
    void FormShow();
    SeedCardOptionsType ChosenOptions() const;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
