#pragma once

// The handlers of the Run Data, judging and Intermediates / Speed Traps fields, the copies of
// those tabs from the other half, and the swaps of halves and of first and last names.

#include <QObject>

class QLineEdit;
class QToolButton;

namespace pistora {

class TMainForm;
class SettingsTabsView;
class SettingsFieldsView;

class TRunDataController : public QObject {
    Q_OBJECT

public:
    // Connects the handlers and installs the swap commands.
    TRunDataController(TMainForm &shell, SettingsTabsView &tabs, SettingsFieldsView &fields);

    // A temperature typed in Fahrenheit ("nnF") becomes whole degrees Celsius as it is typed.
    void convertFahrenheit(QLineEdit *edit);
    void tidyQualifyCount();
    void checkCurrentRound();
    void checkBestCount();
    // The read-back, the tabs written again and the window re-shaped.
    void storeReshowAndReshape();
    // The read-back and the window re-shaped.
    void storeAndReshape();
    void copyJudgeFromOtherHalf(QToolButton *sender);         // a judge's name and number
    void copyJudgeFunctionFromOtherHalf(QToolButton *sender); // a judge's function
    void copyRunDataFromOtherHalf();
    void copyIntervalsFromOtherHalf();
    void showInputMappingState();
    void swapHalves();
    void swapFirstLastNames();
    void showUSCSAInfo();
    void showZentrovaSendDataInfo();

private:
    TMainForm &shell_;
    SettingsTabsView &tabs_;
    SettingsFieldsView &fields_;
};

} // namespace pistora
