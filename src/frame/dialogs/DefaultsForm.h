#pragma once

#include "core/model/Defaults.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDialogButtonBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace pistora {

struct PointsListChoicesType;

// "Defaults": what a new race starts with (header texts, F-values, maximum seed points, category
// adders, points lists, officials). Fields show a defaults record and give it back on OK; Cancel
// stores nothing but the officials list, which takes effect as soon as it is chosen.
class TDefaultsForm : public QDialog {
    Q_OBJECT

public:
    explicit TDefaultsForm(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;

    // "Header" page.
    QLineEdit *Edit42 = nullptr; // Governing Body
    QLineEdit *Edit43 = nullptr; // Gov Body Abrev.
    QLineEdit *Edit44 = nullptr; // Country (3 chars)
    QLineEdit *Edit45 = nullptr; // State
    QLineEdit *Edit46 = nullptr; // Division
    QLineEdit *Edit47 = nullptr; // Club Name
    QLineEdit *Edit48 = nullptr; // Ski Area Name
    QComboBox *ComboBox6 = nullptr; // Timing
    QPushButton *USSettingsButton = nullptr;
    QPushButton *CanadianSettingsButton = nullptr;

    // "Factors/Lists..." page: by discipline DH, SL, GS, SG, AC, KK.
    QLineEdit *Edit27 = nullptr, *Edit28 = nullptr, *Edit29 = nullptr, *Edit30 = nullptr, *Edit49 = nullptr,
              *Edit52 = nullptr; // F-values
    QLineEdit *Edit31 = nullptr, *Edit32 = nullptr, *Edit33 = nullptr, *Edit34 = nullptr, *Edit50 = nullptr,
              *Edit53 = nullptr; // national maximum seed points
    QLineEdit *Edit35 = nullptr, *Edit36 = nullptr, *Edit37 = nullptr, *Edit38 = nullptr, *Edit51 = nullptr,
              *Edit54 = nullptr; // FIS maximum seed points
    QLineEdit *Edit39 = nullptr, *Edit40 = nullptr, *Edit41 = nullptr; // category adders
    QLabel *Label20 = nullptr; // national maximum seed row
    QLabel *Label41 = nullptr; // national list column
    QComboBox *DefaultsPointsUSSAMenCombo = nullptr;
    QComboBox *ComboBox2 = nullptr; // national women
    QComboBox *ComboBox3 = nullptr; // FIS men
    QComboBox *ComboBox4 = nullptr; // FIS women
    QComboBox *ComboBox5 = nullptr; // officials
    QComboBox *ParaPointsListDropDown = nullptr;
    QPushButton *LoadPointsListsButton = nullptr;
    QPushButton *ParaPointsListInfoButton = nullptr;
    QPushButton *CanPointsHelpButton = nullptr;

    // "Officials" page: name and number boxes; the packet assembler's second box is the phone.
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
              *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr,
              *Edit11 = nullptr, *Edit13 = nullptr;
    QLineEdit *Edit14 = nullptr, *Edit15 = nullptr, *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr,
              *Edit19 = nullptr, *Edit20 = nullptr, *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr,
              *Edit24 = nullptr, *Edit26 = nullptr;
    QLabel *Label15 = nullptr;
    QFrame *OfficialLookupPanel = nullptr;
    QListWidget *DefOfficialsListBox = nullptr;

    QDialogButtonBox *Buttons = nullptr;

    // Fills the fields from a defaults record; gives every field back into it (numbers that do not
    // read give 0) and saves the defaults file. The officials and para list boxes are not read.
    void WriteDefaultsForm(const DefaultsType &defaults);
    void ReadDefaultsForm(DefaultsType &defaults);

    // The items of the six list boxes.
    void ShowPointsListChoiceItems(const PointsListChoicesType &choices);

    void SetToUSSettingsClick();
    void SetToCanadianSettingsClick();
    // The officials list chosen: into the program defaults at once, then the lists reloaded.
    void ComboBox5Change();

    // The look-up in the officials list (target name box, its number box).
    QLineEdit *LookupTarget = nullptr;
    QLineEdit *LookupNumber = nullptr;
    void NameBoxEnter(QLineEdit *nameBox);
    void NameBoxChange();
    void NameBoxExit(QLineEdit *nameBox);
    bool NameBoxKeyPress(QKeyEvent *event); // true when the key is dropped
    void AcceptLookup();

    // What the dialog asks of the main window: save the defaults file (SaveDefaults unless set),
    // reload the lists after the officials choice, open the points-list download window.
    std::function<bool()> SaveDefaultsFile;
    std::function<void()> ReloadLists;
    std::function<void()> OpenLoadPointsLists;

    // The officials' name and number boxes in page order.
    struct PersonRow {
        QLineEdit *NameBox;
        QLineEdit *NumberBox;
    };
    QList<PersonRow> OfficialRows() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showNationalMaxSeed(const QString &listBody);
    void lgbChanged(const QString &text);
};

// "Alpine Points Lists for Canadian Resort and Clubs": how Canadian clubs get and choose their lists.
class TCanPointsHelpForm : public QDialog {
    Q_OBJECT

public:
    explicit TCanPointsHelpForm(QWidget *parent = nullptr);
};

} // namespace pistora
