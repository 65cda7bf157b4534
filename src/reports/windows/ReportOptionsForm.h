#pragma once

#include "reports/rules/ReportOptions.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pistora {

// "Report Options": the shared options of the text reports, in groups that each report shows or
// hides (SetChoices). It lives for the whole run and keeps its last choices (ReportOptions), also
// those of the groups a report hides.
class TReportOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TReportOptionsForm(QWidget *parent = nullptr);

    // The groups, top to bottom, above the button bar.
    QWidget *Panel6 = nullptr; // official or unofficial
    QRadioButton *UnofficialResults = nullptr;
    QRadioButton *OfficialResults = nullptr;
    QWidget *Panel5 = nullptr; // start or bib number
    QRadioButton *StartNumberOnResults = nullptr;
    QRadioButton *BibNumberOnResults = nullptr;
    QWidget *ClubPanel = nullptr; // nation or club column
    QRadioButton *NatYearOnResults = nullptr;
    QRadioButton *ClubYearOnResults = nullptr;
    QWidget *Panel4 = nullptr; // which lists
    QCheckBox *IncludeUSSAResults = nullptr;
    QCheckBox *IncludeFISResults = nullptr;
    QWidget *Panel3 = nullptr;
    QCheckBox *IncludePenaltyReport = nullptr;
    QWidget *ClubFISPanel = nullptr;
    QCheckBox *ClubOnFIS = nullptr;
    QWidget *Panel1 = nullptr; // the button bar
    QLabel *noteLabel = nullptr;
    QPushButton *okButton = nullptr;     // BitBtn1
    QPushButton *cancelButton = nullptr; // BitBtn2

    // Shows only the groups wanted; the window's height is 390 pixels less the hidden groups'
    // (DesignHeight), or what its controls need when that is more.
    void SetChoices(bool wantOfficials, bool wantNumber, bool wantInclude, bool wantPenalty, bool wantClub,
                    bool wantClubFIS);
    void SetChoices(const ReportChoicesType &choices);
    int DesignHeight() const { return designHeight_; }

    // Shown: the national list box takes the current half's list body as caption, and every
    // control the choices in force.
    void FormShow();
    // The controls as choices.
    ReportOptionsType ChosenOptions() const;

    // SetChoices, shown modally; on OK the choices go into ReportOptions. False on Cancel.
    bool Ask(const ReportChoicesType &choices);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int designHeight_ = ReportOptionsFullHeight;
};

} // namespace pistora
