#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pistora {

// "Masters - 2nd Run Sort Options": where first-run DNF and DSQ competitors go and how each class
// is ordered. Created once and reused, so the choices stay as last set until the program ends.
class TMasters2ndRunOptionsSortOnlyForm : public QDialog {
    Q_OBJECT

public:
    explicit TMasters2ndRunOptionsSortOnlyForm(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    // " First Run DNF && DSQ Competitors ": 0 at the end of their class, 1 after everybody with a
    // time.
    QGroupBox *DNFRadio = nullptr;
    // " Within each class competitors should be sorted  by ": 0 Bibbo reversing the top 5,
    // 1 fastest to slowest, 2 slowest to fastest.
    QGroupBox *TimeOrderRadio = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    int DNFIndex() const;
    int TimeOrderIndex() const;
    void SetDNFIndex(int index);
    void SetTimeOrderIndex(int index);

private:
    QButtonGroup *dnf_ = nullptr;
    QButtonGroup *timeOrder_ = nullptr;
};

} // namespace pistora
