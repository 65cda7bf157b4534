#pragma once

// "Dak Control": shows the station's Daktronics output and forwards the user's choices (the
// serial port, the two UDP targets, the display type, the custom page, the series rows). It is
// also the board the judges' keypad window sends to.

#include "hardware/rules/DaktronicsBoard.h"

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

class TDakForm : public QWidget, public DaktronicsBoard {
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

    // The keypad window's calls, on the station's output; a display type the program sets is
    // taken whatever the user may choose by hand.
    void SetDisplayType(int choice) override;
    void SendToDak(int frame, const QString &text) override;
    void ClearSeries() override;
    void AddToSeries(const QString &page) override;
    void StartSeries(int frame) override;
    void ShowControl() override;

private:
    void showMonitor();
    void showSeries();
    void showDisplay();
    DakOutput &dak_;
};

} // namespace pistora
