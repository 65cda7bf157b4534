#pragma once

#include "reports/rules/AdministrativeReports.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace pistora {

// "Competitor List Options": the nation or club column and the extra field of the competitor
// lists. Made at start-up and kept, so the choices stay as the user left them until the program
// ends.
class TCompetitorListsOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TCompetitorListsOptionsForm(QWidget *parent = nullptr);

    QGroupBox *OptionsGroup = nullptr; // "Options:", shown only on national races
    QGroupBox *ExtraGroup = nullptr;   // "Extra field on report:"
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

    CompetitorListsOptionsType ChosenOptions() const;
    // Shown modally, with or without the "Options:" group; the choices on OK, nothing on Cancel.
    std::optional<CompetitorListsOptionsType> Ask(bool showOptions);

private:
    QButtonGroup *options_ = nullptr;
    QButtonGroup *extra_ = nullptr;
};

} // namespace pistora
