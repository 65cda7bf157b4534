#pragma once

#include "reports/rules/TeamScoring.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace pistora {

class TRadioGroup;

// "Team Scoring": the options of the team scoring report (how many members count, which field
// is the team, the format). It has no logic of its own; the report gets its choices as a value.
// Made once by the main window, so the choices last while the program runs.
class TTeamScoringForm : public QDialog {
    Q_OBJECT

public:
    explicit TTeamScoringForm(QWidget *parent = nullptr);

    TRadioGroup *BasedOnRadioGroup = nullptr;   // "Based on": 3, 4 or 5 competitors
    TRadioGroup *TeamFieldRadioGroup = nullptr; // "Column to use as "Team"": Team or Club/Quota
    TRadioGroup *FormatRadioGroup = nullptr;    // "Format": participation or performance
    QLabel *ExplanationLabel = nullptr;
    QPushButton *ContinueButton = nullptr;
    QPushButton *CancelButton = nullptr;

    TeamScoringChoice Choice() const;
    // Shown modally; the choices on "Continue", nothing on Cancel.
    bool Ask(TeamScoringChoice &choice);
};

} // namespace pistora
