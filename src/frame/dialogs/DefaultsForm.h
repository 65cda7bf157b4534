#pragma once

#include "core/base/Array1.h"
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

    QTabWidget *pages = nullptr;

    // "Header" page.
    QLineEdit *governingBodyEdit = nullptr;  // Governing Body
    QLineEdit *listBodyEdit = nullptr;       // Gov Body Abrev.
    QLineEdit *countryEdit = nullptr;        // Country (3 chars)
    QLineEdit *stateEdit = nullptr;          // State
    QLineEdit *divisionEdit = nullptr;       // Division
    QLineEdit *clubEdit = nullptr;           // Club Name
    QLineEdit *skiAreaEdit = nullptr;        // Ski Area Name
    QComboBox *timingEquipmentBox = nullptr; // Timing
    QPushButton *usSettingsButton = nullptr;
    QPushButton *canadianSettingsButton = nullptr;

    // "Factors/Lists..." page: by discipline DH, SL, GS, SG, AC, KK.
    // By discipline code (1 DH, 2 SL, 3 GS, 4 SG, 5 AC, 6 KK): F-values, national and FIS maximum
    // seed points.
    Array1<QLineEdit *, 6> fValueEdits{};
    Array1<QLineEdit *, 6> nationalMaxSeedEdits{};
    Array1<QLineEdit *, 6> fisMaxSeedEdits{};
    QLineEdit *norAmAdderEdit = nullptr, *nationalChampsAdderEdit = nullptr,
              *otherFISAdderEdit = nullptr; // category adders
    QLabel *nationalMaxSeedLabel = nullptr; // national maximum seed row
    QLabel *nationalListLabel = nullptr;    // national list column
    QComboBox *nationalMenListBox = nullptr;
    QComboBox *nationalWomenListBox = nullptr; // national women
    QComboBox *fisMenListBox = nullptr;        // FIS men
    QComboBox *fisWomenListBox = nullptr;      // FIS women
    QComboBox *officialsListBox = nullptr;     // officials
    QComboBox *paraListBox = nullptr;
    QPushButton *loadListsButton = nullptr;
    QPushButton *paraListInfoButton = nullptr;
    QPushButton *canadianListsHelpButton = nullptr;

    // "Officials" page: name and number boxes; the packet assembler's second box is the phone.
    QLineEdit *tdNameEdit = nullptr, *refereeNameEdit = nullptr, *assistantRefNameEdit = nullptr,
              *chiefOfRaceNameEdit = nullptr, *chiefOfCourseNameEdit = nullptr, *startRefereeNameEdit = nullptr,
              *finishRefereeNameEdit = nullptr, *courseSetterOneNameEdit = nullptr, *courseSetterTwoNameEdit = nullptr,
              *raceAdminNameEdit = nullptr, *chiefOfTCNameEdit = nullptr, *packetAssemblerNameEdit = nullptr;
    QLineEdit *tdNumberEdit = nullptr, *refereeNumberEdit = nullptr, *assistantRefNumberEdit = nullptr,
              *chiefOfRaceNumberEdit = nullptr, *chiefOfCourseNumberEdit = nullptr, *startRefereeNumberEdit = nullptr,
              *finishRefereeNumberEdit = nullptr, *courseSetterOneNumberEdit = nullptr,
              *courseSetterTwoNumberEdit = nullptr, *raceAdminNumberEdit = nullptr, *chiefOfTCNumberEdit = nullptr,
              *packetAssemblerPhoneEdit = nullptr;
    QLabel *numberColumnLabel = nullptr;
    QFrame *lookupPanel = nullptr;
    QListWidget *lookupList = nullptr;

    QDialogButtonBox *buttons = nullptr;

    // Fills the fields from a defaults record; gives every field back into it (numbers that do not
    // read give 0) and saves the defaults file. The officials and para list boxes are not read.
    void WriteDefaultsForm(const DefaultsType &defaults);
    void ReadDefaultsForm(DefaultsType &defaults);

    // The items of the six list boxes.
    void ShowPointsListChoiceItems(const PointsListChoicesType &choices);

    void applyUSSettings();
    void applyCanadianSettings();
    // The officials list chosen: into the program defaults at once, then the lists reloaded.
    void chooseOfficialsList();

    // The look-up in the officials list (target name box, its number box).
    QLineEdit *lookupTarget = nullptr;
    QLineEdit *lookupNumber = nullptr;
    void beginLookup(QLineEdit *nameBox);
    void showLookupMatches();
    void finishNameEntry(QLineEdit *nameBox);
    bool lookupKeyPress(QKeyEvent *event); // true when the key is dropped
    void acceptLookup();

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
