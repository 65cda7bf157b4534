#pragma once

// "Load Start Options....": how Load Start puts the competitors without a start time into the
// start queues: which halves, in which order, and (two-start screen only) odd and even bibs.

#include <QDialog>

class QButtonGroup;
class QGroupBox;

namespace pistora {

class TXCTiming2StartLoadStartOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TXCTiming2StartLoadStartOptionsForm(QWidget *parent = nullptr);

    // 0 "Load Odd Bibs in Start and Even Bibs in Start2", 1 the other way round.
    QGroupBox *LoadOptionsRadio = nullptr;
    QButtonGroup *LoadOptions = nullptr;
    // 0 this sex then the other, 1 the other first, 2 this sex only.
    QGroupBox *LoadOrderRadio = nullptr;
    QButtonGroup *LoadOrder = nullptr;

    int LoadOptionIndex() const;
    int LoadOrderIndex() const;
};

} // namespace pistora
