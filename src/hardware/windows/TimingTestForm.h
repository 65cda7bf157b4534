#pragma once

// "Setup and Test Timing": the timer set-up window. It shows and edits the timing station's
// devices (TimingStation.h), which keep working while the window is hidden; it owns none of them.
// The window forwards what the user chooses; the rules are TimerSetup's.

#include "hardware/rules/TimingStation.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTableView;

namespace pistora {

class TRadioGroup;
class TSRT1000OptionsForm;
class TSummitSRT1000Form;
class TTIMY3GuideForm;
class TUSBTimyForm;

class TTimingTestForm : public QDialog, public TimerSetupView {
    Q_OBJECT

public:
    explicit TTimingTestForm(TimingStation &station, QWidget *parent = nullptr);
    ~TTimingTestForm() override;

    // The station shown, and the parts of it the pages show.
    TimingStation &Station;
    TimerSetup &Setup;
    TimerLink &Link;
    Scoreboard &Board;
    ScoreboardTest &SBTest;

    // What the set-up asks of the window.
    bool Showing() const override;
    void ShowSetup() override;
    void AddRawDataLine(int timer, const QString &line) override;
    void AppendRawData(int timer, const QString &text) override;
    void ShowSrt1000Initialisation() override;

    // The SRT1000's windows, kept for the whole run.
    TSummitSRT1000Form *SummitSRT1000Form = nullptr;
    TSRT1000OptionsForm *SRT1000OptionsForm = nullptr;

    QTabWidget *PageControl1 = nullptr;

    // The "Timer" tab.
    QRadioButton *TimerSerialRadio = nullptr;
    QRadioButton *TimerLANRadio = nullptr;
    QRadioButton *TimerUSBRadio = nullptr;
    QWidget *TimerSerialPanel = nullptr;
    QWidget *TimerLANPanel = nullptr;
    QWidget *TimerUSBPanel = nullptr;
    QComboBox *TimerPort = nullptr;
    QComboBox *TimerType = nullptr;
    QLabel *TimerBaudLabel = nullptr;
    QLabel *TimerParityLabel = nullptr;
    QLabel *TimerBitsLabel = nullptr;
    QLabel *TimerStopBitsLabel = nullptr;
    QPushButton *PTBOptionsButton = nullptr;
    QPushButton *MappingButton = nullptr;
    QLineEdit *StartDelay = nullptr;
    QLineEdit *FinishDelay = nullptr;
    QLabel *TimerPrinterLabel = nullptr;
    QCheckBox *TimerPrinterCheckBox = nullptr;
    QPushButton *TimerPrinterButton = nullptr;
    QPushButton *TIMY3GuideButton = nullptr;
    QPlainTextEdit *RawData = nullptr;
    TRadioGroup *ViewSelectRadio = nullptr;

    // The LAN panel (TimerLinkForm.cpp).
    QComboBox *LANTimerType = nullptr;
    QLabel *LANTimerIPLabel = nullptr;
    QLabel *LANTimerStatusLabel = nullptr;
    QPushButton *LANConnectButton = nullptr;
    QPushButton *ChangeIPButton = nullptr;
    QPushButton *LANInfoButton = nullptr;
    void LANTimerTypeChange(int index);
    void LANConnectButtonClick();
    void ChangeIPButtonClick();
    void LANInfoButtonClick();

    // The USB panel and the USB Timy's windows.
    QComboBox *USBTimerType = nullptr;
    QLabel *USBTimyStatusLabel = nullptr;
    QPushButton *USBTimyControl = nullptr;
    QLabel *Label39 = nullptr; // "Click Here"
    TUSBTimyForm *USBTimyForm = nullptr;
    void USBTimerTypeChange(int index);
    void SetUSBTimerStuff();
    void USBTimyControlClick();
    void Label39Click();
    void TIMY3GuideButtonClick();

    // The input mapping of timer 1 and of the 2nd timer; OK stores the defaults.
    void MappingButtonClick();
    void MappingButton2Click();
    QStackedWidget *GridStack = nullptr;
    QTableView *TimesGrid = nullptr;
    QTableView *SpeedGrid = nullptr;
    QTableView *DualGrid = nullptr;

    // The "2nd Timer" tab.
    QComboBox *TimerPort2 = nullptr;
    QComboBox *TimerType2 = nullptr;
    QLabel *Timer2BaudLabel = nullptr;
    QLabel *Timer2ParityLabel = nullptr;
    QLabel *Timer2BitsLabel = nullptr;
    QLabel *Timer2StopBitsLabel = nullptr;
    QList<QLabel *> Timer2CaptionLabels;
    QPushButton *PTBOptionsButton2 = nullptr;
    QPushButton *MappingButton2 = nullptr;
    QPlainTextEdit *RawData2 = nullptr;

    // The "Scoreboard" tab (ScoreboardPage.cpp).
    QComboBox *SBPort = nullptr;
    QComboBox *SBType = nullptr;
    QComboBox *SBBaud = nullptr;
    QLabel *SBParityLabel = nullptr;
    QLabel *SBBitsLabel = nullptr;
    QLabel *SBStopBitsLabel = nullptr;
    QSpinBox *UpDown1 = nullptr;
    QLineEdit *SBDelayEdit = nullptr; // the text of UpDown1, read-only
    QCheckBox *WorldCupCheckBox = nullptr;
    QCheckBox *SBOnly2ndRunCheckBox = nullptr;
    TRadioGroup *ALGEradio = nullptr;
    QPushButton *TAG980Button = nullptr;
    QPushButton *TextOutputHelpButton = nullptr;
    QPushButton *DefineRTNMButton = nullptr;
    QPushButton *TestSB = nullptr;
    QPushButton *StopTestButton = nullptr;
    QGroupBox *SBDisplayingPanel = nullptr;
    QLabel *SB1Label = nullptr;
    QLabel *SB2Label = nullptr;
    QLabel *SB3Label = nullptr;
    QLabel *SB4Label = nullptr;
    QGroupBox *RTNMpanel = nullptr;
    QLabel *Text1to50Label = nullptr;
    QLabel *Text51to99Label = nullptr;
    QWidget *SBNotePanel = nullptr;
    QLabel *Label37 = nullptr;
    // The Microgate displays' settings and message (types 16 and 17 only).
    QGroupBox *MicrotabPanel = nullptr;
    QCheckBox *MicrotabSBNumericOnlyCheckBox = nullptr;
    QComboBox *MicrotabSBScrollSpeedCombo = nullptr;
    QComboBox *MicrotabSBBoardsWide = nullptr;
    QPushButton *MicrotabButton = nullptr;

    // The scoreboard tab's handlers.
    void SBTypeChange(int index);
    void SBDelayEditChange(int seconds);
    void TestSBClick();
    void StopTestButtonClick();
    void TAG980ButtonClick();
    void DefineRTNMButtonClick();
    // "Send Message to Microtab": asks for a text and scrolls it (empty clears the display).
    void MicrotabButtonClick();

    // The "Custom Scoreboard" tab (CustomScoreboardPage.cpp): the custom text board's port, UDP
    // target, templates and mode.
    CustomScoreboard &Custom;
    QComboBox *CustomSBPortCombo = nullptr;
    QComboBox *CustomSBBaudCombo = nullptr;
    QComboBox *CustomSBBitsCombo = nullptr;
    QComboBox *CustomSBStopBitsCombo = nullptr;
    QComboBox *CustomSBParityCombo = nullptr;
    QLineEdit *UDPIPEdit1 = nullptr;
    QLineEdit *UDPPortEdit1 = nullptr;
    QCheckBox *UDPCheckBox1 = nullptr;
    TRadioGroup *CustomSBRadio = nullptr;
    QLineEdit *CustomSBTimeEdit = nullptr;
    QLineEdit *CustomSBClearEdit = nullptr;
    QLineEdit *CustomSBLStartEdit = nullptr;
    QLineEdit *CustomSBLDataEdit = nullptr;
    QLineEdit *CustomSBLAltEdit = nullptr;
    QLineEdit *CustomSBLEndEdit = nullptr;
    QSpinBox *UpDown3 = nullptr; // "Number competitors per page"
    QSpinBox *UpDown4 = nullptr; // "Seconds to Freeze each page"
    QPushButton *CustomSBTestTimeButton = nullptr;
    QPushButton *CustomSBTestClearButton = nullptr;
    QPushButton *CustomSBHelpButton = nullptr;
    void CustomSBPortComboChange(int index);
    void CustomSBBaudComboChange(int index);
    void UDPCheckBox1Click(bool checked);
    void CustomSBRadioClick();
    void CustomSBHelpButtonClick();

    QPushButton *DeviceManagerButton = nullptr;

    // "Test Message To Printer": asks for a text and prints it on the timer's printer.
    void TimerPrinterButtonClick();

    // The port list text of a port number ("none", "3", "3 (missing)").
    static QString PortItemText(int number, bool missing);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildTimerTab(QWidget *page);
    void buildSecondTimerTab(QWidget *page);
    void buildScoreboardTab(QWidget *page);
    void connectScoreboardTab();
    void buildCustomScoreboardTab(QWidget *page);
    void showCustomScoreboardPage();
    void showScoreboardPage();
    void showTestStep(const ScoreboardTestStep &step);
    void testFinished();
    void fillPortBox(QComboBox *box, int stored);
    void leaveDelayEdit(QLineEdit *edit);
    void showPanels();
    void showView(int index);
    void optionsButtonClick();
    void timerSerialRadioClick(TimerLinkKind link);
    void buildLinkPanels(QWidget *page, QGridLayout *layout);
    void showLinkPanels();
    void openInputMapping(int timer);

    // A memo shows its text without the line break that ends it; the next character starts a
    // new line.
    bool rawBreakPending_[3] = {false, false, false};
    void editPortNumbers();
};

} // namespace pistora
