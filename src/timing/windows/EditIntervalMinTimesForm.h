#pragma once

// "Intermediate / Speed Trap Timing Setting": the dialog of the single-course screen's "Int / Sp
// Trp Settings". Its edits take up to three digits; the screen fills them and reads them back.

#include "core/base/Array1.h"
#include "timing/rules/SingleCourseTiming.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace pistora {

class TEditIntervalMinTimesForm : public QDialog {
    Q_OBJECT

public:
    explicit TEditIntervalMinTimesForm(QWidget *parent = nullptr);

    // The values into the edits, with the rows of intermediates and traps the race lacks
    // disabled, and the unit of the half's speeds.
    void Fill(const IntervalMinTimesValues &values, int numIntervals, int numTraps, bool kmPerHour);
    // The edits read back; an empty edit reads 0.
    IntervalMinTimesValues Values() const;

    QTabWidget *PageControl = nullptr;
    Array1<QLineEdit *, 6> Edit{};
    Array1<QLabel *, 6> EditLabel{};
    // EditS[x][1..3]: trap x's seconds (hidden), minimum and maximum speed.
    Array1<Array1<QLineEdit *, 3>, 3> EditS{};
    Array1<QLabel *, 3> LabelS{};
    QLabel *Label12 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
};

} // namespace pistora
