#pragma once

// "CODI Control": the video overlay's port, layout and freeze settings, the reset and the test
// buttons; the station's CodiOverlay does the work.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pistora {

class CodiOverlay;

class TCodiForm : public QWidget {
    Q_OBJECT

public:
    explicit TCodiForm(CodiOverlay &codi, QWidget *parent = nullptr);

    QComboBox *CodiPortBox = nullptr; // "none", "1" .. "10"
    QComboBox *TextColorCombo = nullptr, *FontCombo = nullptr;
    QLineEdit *TimeXEdit = nullptr, *TimeYEdit = nullptr, *ToBeatXEdit = nullptr, *ToBeatYEdit = nullptr,
              *PlaceXEdit = nullptr, *PlaceYEdit = nullptr;
    QComboBox *FreezeTimeCombo = nullptr, *WinnerToBeatCombo = nullptr, *IntervalDisplayCombo = nullptr,
              *IntervalDisplay2Combo = nullptr, *SpeedDisplayCombo = nullptr, *IntervalDisplayTimeCombo = nullptr;
    QPushButton *ResetButton = nullptr, *StartCountButton = nullptr, *StopCountButton = nullptr, *HideButton = nullptr;

    void CodiPortBoxChange(int index);
    // Takes the controls into the overlay's settings, then resets it.
    void ResetButtonClick();
    // The controls from the overlay's settings, and back.
    void ShowSettings();
    void TakeSettings();
    // Start-up: the stored settings into the controls; a stored port is opened and reset.
    void RestoreSettings();
    // Close: the controls into the defaults.
    void StoreSettings();

private:
    CodiOverlay &codi_;
};

} // namespace pistora
