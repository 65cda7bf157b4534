#pragma once

#include "core/base/Array1.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pistora {

// The "Intermediates / Speed Traps" tab of the main window: the number of intermediates and the
// speed traps with their lengths, units and descriptions.
class TIntervalsTab : public QWidget {
    Q_OBJECT

public:
    explicit TIntervalsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Intermediates / Speed Traps"); }

    QComboBox *intermediatesBox = nullptr;    // "Number of Intermediates": "none", "1".."6"
    QComboBox *speedTrapsBox = nullptr;       // "Number of Speed Traps": "none", "1".."3"
    QLabel *speedTrapColumnLabel = nullptr;   // "Speed Trap"
    QLabel *lengthColumnLabel = nullptr;      // "Length"
    QLabel *unitsColumnLabel = nullptr;       // "Units"
    QLabel *descriptionColumnLabel = nullptr; // "Description"
    QLabel *speedUnitsLabel = nullptr;        // "Speeds Reported In"
    // Speed traps 1..3: the row caption, the length and the description.
    Array1<QLabel *, 3> speedTrapLabels{};
    Array1<QLineEdit *, 3> speedTrapLengthEdits{};
    Array1<QLineEdit *, 3> speedTrapDescriptionEdits{};
    QComboBox *distanceUnitsBox = nullptr; // "Feet", "Meters"
    QComboBox *speedUnitsBox = nullptr;    // "Miles per hour", "KM per hour"
    // The ditto marks of traps 2 and 3 under the units of trap 1.
    QLabel *trapTwoUnitsDitto = nullptr, *trapTwoSpeedDitto = nullptr, *trapThreeUnitsDitto = nullptr,
           *trapThreeSpeedDitto = nullptr;

    QPushButton *inputMappingButton = nullptr; // "&Input Mapping"
    QLabel *noTimerNote = nullptr;    // the note's words before the link
    QLabel *noTimerNoteEnd = nullptr; // and after it
    QLabel *timerSetupLink = nullptr; // "'Timer | Setup and Test'"
    QPushButton *copyIntervalsButton = nullptr;

    // The number the speed-trap box shows ("none" = 0).
    int SpeedTrapCount() const;
};

} // namespace pistora
