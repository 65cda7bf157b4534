#pragma once

// "Masters - 2nd Run Start List - Options": how the masters second-run start list is sorted and
// where the first-run non-finishers go. Its controls are shared with the sort-only window of the
// Sort menu, which asks the same two questions without the report's boxes.

#include "reports/rules/MastersReports.h"

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace pistora {

// The explanation above both windows' choices.
QLabel *MastersSecondRunExplanation(QWidget *parent);
// " First Run DNF && DSQ Competitors " (a group box title shows the doubled ampersand as one).
extern const QString MastersDNFCaption;
// " Within each class competitors should be sorted  by " and its three items.
extern const QString MastersTimeOrderCaption;
extern const QStringList MastersTimeOrderItems;

class TMasters2ndRunOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TMasters2ndRunOptionsForm(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QCheckBox *SortCheckBox = nullptr;
    // 0 at the end of their class, 1 after all competitors with times, 2 no second run.
    QGroupBox *DNFRadio = nullptr;
    QCheckBox *FullHeaderCheckBox = nullptr;
    // 0 Bibbo reversing the top 5, 1 fastest to slowest, 2 slowest to fastest.
    QGroupBox *TimeOrderRadio = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The choices as the window shows them.
    MastersSecondRunChoices Choices() const;
    void SetChoices(const MastersSecondRunChoices &choices);
    // Shows the window modally: its choices on OK, none on Cancel.
    std::optional<MastersSecondRunChoices> Ask();

private:
    QButtonGroup *dnf_ = nullptr;
    QButtonGroup *timeOrder_ = nullptr;
};

} // namespace pistora
