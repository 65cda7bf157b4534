#pragma once

// "TAG HL 980 Options": the brightness of the TAG HL 980 board and its display option, stored in
// the set-up as soon as they are chosen.

#include <QDialog>

class QComboBox;
class QPushButton;

namespace pistora {

struct TimingDataType;

class TTAG980Form : public QDialog {
    Q_OBJECT

public:
    TTAG980Form(TimingDataType &timingData, QWidget *parent = nullptr);

    QComboBox *IntensityCombo = nullptr;     // "3 Brightest", "2 Medium", "1 Low"
    QComboBox *DisplayOptionCombo = nullptr; // "One Display - Times only"
    QPushButton *OKButton = nullptr;

private:
    TimingDataType &timingData_;
};

} // namespace pistora
