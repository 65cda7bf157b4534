#pragma once

// "Dak Control": shows the station's Daktronics output and forwards the user's choices (the
// serial port, the two UDP targets, the display type, the custom page, the series rows).

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace pistora {

class DakOutput;

class TDakForm : public QWidget {
    Q_OBJECT

public:
    explicit TDakForm(DakOutput &dak, QWidget *parent = nullptr);

    QComboBox *DakPortBox = nullptr; // "none", "1" .. "10"
    QLineEdit *UDPIPEdit1 = nullptr, *UDPPortEdit1 = nullptr, *UDPIPEdit2 = nullptr, *UDPPortEdit2 = nullptr;
    QCheckBox *UDPCheckBox1 = nullptr, *UDPCheckBox2 = nullptr;
    QButtonGroup *DisplayRadioGroup = nullptr;
    QCheckBox *FastOutputCheckBox = nullptr;
    QSpinBox *SecondsPerPage = nullptr;
    QListWidget *SeriesGrid = nullptr;
    QLabel *SeriesFrameLabel = nullptr;
    QPlainTextEdit *Monitor = nullptr;
    QPushButton *SetCustomTextButton = nullptr, *SetCustomFrameButton = nullptr, *HideButton = nullptr;

    // The user picked a port, ticked a target, chose a display type.
    void DakPortBoxChange(int index);
    void UDPCheckBoxClick(int target);
    void DisplayRadioClick(int type);
    void SetCustomTextClick();
    void SetCustomFrameClick();
    // The stored port and targets, as at start-up; and back into the settings at close.
    void RestoreSettings();
    void StoreSettings() const;

private:
    void showMonitor();
    void showSeries();
    void showDisplay();
    DakOutput &dak_;
};

} // namespace pistora
