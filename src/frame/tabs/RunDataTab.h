#pragma once

#include "core/base/Array1.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace pistora {

// The "Run Data" tab of the main window: weather, snow and temperatures, and per run the start
// time, gates, direction changes and forerunners.
class TRunDataTab : public QWidget {
    Q_OBJECT

public:
    explicit TRunDataTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Run Data"); }

    // Weather.
    QGroupBox *weatherGroup = nullptr;
    QComboBox *weatherBox = nullptr; // "Weather"
    QLabel *snowLabel = nullptr;     // "Snow"
    QComboBox *snowBox = nullptr;
    QLabel *startTempLabel = nullptr; // "Temp. Start" / "Snow Temp"
    QLineEdit *startTempEdit = nullptr;
    QLabel *finishTempLabel = nullptr; // "Temp. Finish" / "  Air Temp"
    QLineEdit *finishTempEdit = nullptr;

    // First run.
    QGroupBox *firstRunGroup = nullptr;       // "1st Run" / "Run"
    QTimeEdit *firstRunStartPicker = nullptr; // "Start Time"
    QLabel *firstRunGatesLabel = nullptr;     // "Number of Gates" / "Number of Features"
    QLineEdit *firstRunGatesEdit = nullptr;
    QLabel *firstRunDirectionChangesLabel = nullptr; // "Number of Direction Changes"
    QLineEdit *firstRunDirectionChangesEdit = nullptr;
    QLabel *forerunnersLabel = nullptr; // "Forerunners"
    // Forerunners A..J of the first run: ComboBox39..ComboBox48, captioned by Label93..Label102.
    Array1<QComboBox *, 10> firstRunForerunnerBoxes{};
    Array1<QLabel *, 10> firstRunForerunnerLabels{};

    // Second run.
    QGroupBox *secondRunGroup = nullptr; // "2nd Run"
    QTimeEdit *secondRunStartPicker = nullptr;
    QLabel *secondRunGatesLabel = nullptr;
    QLineEdit *secondRunGatesEdit = nullptr;
    QLabel *secondRunDirectionChangesLabel = nullptr;
    QLineEdit *secondRunDirectionChangesEdit = nullptr;
    // Forerunners A..E of the second run: ComboBox29..ComboBox33.
    Array1<QComboBox *, 5> secondRunForerunnerBoxes{};

    QPushButton *copyRunDataButton = nullptr;

    // The forerunner boxes of both runs, first run first.
    QList<QComboBox *> ForerunnerBoxes() const;
};

} // namespace pistora
