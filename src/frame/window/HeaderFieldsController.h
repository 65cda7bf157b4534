#pragma once

// The shared handlers of the main window's settings tabs: the read-back on leaving a field, the
// fields that tidy their text or keep a history, the captions and live-results fields that follow
// the header, Enter moving to the next field, the US and Canadian presets, and the copies of the
// header and the factors from the other half.

#include <QObject>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace pistora {

class TMainForm;
class SettingsTabsView;

// What the other handlers of the settings tabs share.
class SettingsFieldsView {
public:
    // The read-back of every plain field.
    virtual void storeSettingsTabs() = 0;
    // The read-back, then the tabs written again (for fields that change the shape of the tab).
    virtual void storeAndReshowSettingsTabs() = 0;
    // Enter moves to the next field among the container's direct children; returns the field
    // that took the focus, nullptr when none did.
    virtual QWidget *MoveToNextField(QWidget *container, QWidget *sender, int key) = 0;

protected:
    ~SettingsFieldsView() = default;
};

class THeaderFieldsController : public QObject, public SettingsFieldsView {
    Q_OBJECT

public:
    // Connects the handlers to the controls of the tabs and sets the history loading of start-up.
    THeaderFieldsController(TMainForm &shell, SettingsTabsView &settingsTabs);

    void storeSettingsTabs() override;
    void storeAndReshowSettingsTabs() override;
    QWidget *MoveToNextField(QWidget *container, QWidget *sender, int key) override;
    void capitalizeAndStore(QLineEdit *sender); // race name, FIS code, course names, second race code
    void leaveRaceCode();
    void saveHistoryAndStore(QComboBox *sender); // the boxes with a history list
    void storeFirstRunStart();
    void followRaceNameInZentrova();
    void followSkiAreaInZentrova();
    void showCanadianCodeNote();
    void captionListBody();
    void showSSAAdderForCountry();
    void showSSAAdderInfo();
    void applyUSSettings();
    void applyCanadianSettings();
    void copyHeaderFromOtherHalf();
    void copyFactorsFromOtherHalf();
    void chooseCombinedEvent();
    // True when the key is to be discarded ("&" in a Canadian race, Enter always).
    bool refusesKey(QKeyEvent *event);
    void openZentrovaSite();
    // Moves the "Additional Options" box by that many pixels.
    void moveJudgingOptions(int dx, int dy);
    // Reads every history list into its box (start-up).
    void LoadHistoryDropDowns();

private:
    TMainForm &shell_;
    SettingsTabsView &tabs_;
};

} // namespace pistora
