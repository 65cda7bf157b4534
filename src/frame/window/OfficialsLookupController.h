#pragma once

// The Officials tab's handlers: the look-up in the officials list while a name is typed, the
// formatting and history of every name box of the main window on exit, the keys of the tab, and
// the buttons that copy people from the other half.

#include <QObject>
#include <QString>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QToolButton;
class QWidget;

namespace pistora {

class TMainForm;
class TOfficialsMatchForm;
class SettingsTabsView;
class SettingsFieldsView;

class TOfficialsLookupController : public QObject {
    Q_OBJECT

public:
    // Connects the handlers to the name and number boxes of the Officials tab and to the
    // forerunner boxes of the Run Data tab.
    TOfficialsLookupController(TMainForm &shell, SettingsTabsView &tabs, SettingsFieldsView &fields);

    // The name box being typed in, its number box (none for forerunners), and its text when it
    // was entered.
    QComboBox *OfficialNameControl = nullptr;
    QLineEdit *OfficialNumberControl = nullptr;
    QString OfficialNameHold;
    TOfficialsMatchForm *OfficialsMatchForm = nullptr; // created when first needed
    void beginOfficialEntry(QComboBox *sender);        // officials, jury and judges
    void beginForerunnerEntry(QComboBox *sender);
    void lookUpOfficial(QComboBox *sender);
    void finishNameEntry(QComboBox *sender);
    // True when the key is to be discarded.
    bool moveInLookupList(QKeyEvent *event);
    bool acceptLookupKey(QKeyEvent *event);
    void enterOnOfficialsTab(QWidget *sender, int key);
    void ShowOfficialMatches(const QString &text);
    void AcceptOfficialLookup();
    // One person from the other half: the officials', jury's and head judge's copy buttons.
    void copyPersonFromOtherHalf(QToolButton *sender);
    void copyOfficialsFromOtherHalf();

private:
    TMainForm &shell_;
    SettingsTabsView &tabs_;
    SettingsFieldsView &fields_;
};

} // namespace pistora
