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
    QGroupBox *GroupBox1 = nullptr;
    QComboBox *ComboBox28 = nullptr; // "Weather"
    QLabel *Label71 = nullptr;       // "Snow"
    QComboBox *ComboBox27 = nullptr;
    QLabel *Label72 = nullptr; // "Temp. Start" / "Snow Temp"
    QLineEdit *Edit47 = nullptr;
    QLabel *Label73 = nullptr; // "Temp. Finish" / "  Air Temp"
    QLineEdit *Edit46 = nullptr;

    // First run.
    QGroupBox *GroupBox3 = nullptr;       // "1st Run" / "Run"
    QTimeEdit *DateTimePicker3 = nullptr; // "Start Time"
    QLabel *Label80 = nullptr;            // "Number of Gates" / "Number of Features"
    QLineEdit *Edit13 = nullptr;
    QLabel *Label76 = nullptr; // "Number of Direction Changes"
    QLineEdit *Edit50 = nullptr;
    QLabel *Label92 = nullptr; // "Forerunners"
    // Forerunners A..J of the first run: ComboBox39..ComboBox48, captioned by Label93..Label102.
    Array1<QComboBox *, 10> FirstRunForerunners{};
    Array1<QLabel *, 10> FirstRunForerunnerLabels{};
    QComboBox *ComboBox39 = nullptr, *ComboBox40 = nullptr, *ComboBox41 = nullptr, *ComboBox42 = nullptr,
              *ComboBox43 = nullptr, *ComboBox44 = nullptr, *ComboBox45 = nullptr, *ComboBox46 = nullptr,
              *ComboBox47 = nullptr, *ComboBox48 = nullptr;

    // Second run.
    QGroupBox *GroupBox2 = nullptr; // "2nd Run"
    QTimeEdit *DateTimePicker2 = nullptr;
    QLabel *Label82 = nullptr;
    QLineEdit *Edit48 = nullptr;
    QLabel *Label103 = nullptr;
    QLineEdit *Edit52 = nullptr;
    // Forerunners A..E of the second run: ComboBox29..ComboBox33.
    Array1<QComboBox *, 5> SecondRunForerunners{};
    QComboBox *ComboBox29 = nullptr, *ComboBox30 = nullptr, *ComboBox31 = nullptr, *ComboBox32 = nullptr,
              *ComboBox33 = nullptr;

    QPushButton *CopyRunDataButton = nullptr;
};

} // namespace pistora
