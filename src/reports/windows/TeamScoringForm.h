#pragma once

#include "reports/rules/TeamScoring.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace pistora {

// "Team Scoring": the options of the team scoring report (how many members count, which field
// is the team, the format). It has no logic of its own; the report gets its choices as a value.
// Made once by the main window, so the choices last while the program runs.
class TTeamScoringForm : public QDialog {
    Q_OBJECT

public:
    explicit TTeamScoringForm(QWidget *parent = nullptr);

    QGroupBox *BasedOnRadioGroup = nullptr;   // "Based on": 3, 4 or 5 competitors
    QGroupBox *TeamFieldRadioGroup = nullptr; // "Column to use as "Team"": Team or Club/Quota
    QGroupBox *FormatRadioGroup = nullptr;    // "Format": participation or performance
    QLabel *ExplanationLabel = nullptr;
    QPushButton *ContinueButton = nullptr;
    QPushButton *CancelButton = nullptr;

    TeamScoringChoice Choice() const;
    // Shown modally; the choices on "Continue", nothing on Cancel.
    bool Ask(TeamScoringChoice &choice);

private:
    QButtonGroup *basedOn_ = nullptr;
    QButtonGroup *teamField_ = nullptr;
    QButtonGroup *format_ = nullptr;
};

} // namespace pistora
