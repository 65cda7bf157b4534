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

    QComboBox *NumIntervalsCombo = nullptr; // "Number of Intermediates": "none", "1".."6"
    QComboBox *NumSTCombo = nullptr;        // "Number of Speed Traps": "none", "1".."3"
    QLabel *Label147 = nullptr;             // "Speed Trap"
    QLabel *Label148 = nullptr;             // "Length"
    QLabel *Label150 = nullptr;             // "Units"
    QLabel *Label151 = nullptr;             // "Description"
    QLabel *Label152 = nullptr;             // "Speeds Reported In"
    QLabel *STLabel1 = nullptr, *STLabel2 = nullptr, *STLabel3 = nullptr;
    QLineEdit *STLength1Edit = nullptr, *STLength2Edit = nullptr, *STLength3Edit = nullptr;
    QLineEdit *STDescription1Edit = nullptr, *STDescription2Edit = nullptr, *STDescription3Edit = nullptr;
    Array1<QLineEdit *, 3> STLengthEdits{};
    Array1<QLineEdit *, 3> STDescriptionEdits{};
    QComboBox *STDistanceUnitsCombo = nullptr; // "Feet", "Meters"
    QComboBox *STSpeedUnitsCombo = nullptr;    // "Miles per hour", "KM per hour"
    // The ditto marks of traps 2 and 3 under the units of trap 1.
    QLabel *STDitto21 = nullptr, *STDitto22 = nullptr, *STDitto31 = nullptr, *STDitto32 = nullptr;

    QPushButton *MappingButton = nullptr; // "&Input Mapping"
    QLabel *Label146 = nullptr;
    QLabel *Label196 = nullptr; // "'Timer | Setup and Test'"
    QPushButton *CopyIntervalSpeedDataButton = nullptr;

    // The number the speed-trap box shows ("none" = 0).
    int SpeedTrapCount() const;
};

} // namespace pistora
