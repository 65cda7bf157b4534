#pragma once

#include "reports/rules/ReportOptions.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pistora {

// "Condensed Report Options": the columns of the condensed start lists. Start number, bib, name
// and the first-run result are always printed; class, year of birth, team and club are kept in
// the defaults file, the seed points for the run. Lives for the whole run.
class TCondensedReportOptionsForm : public QDialog {
    Q_OBJECT

public:
    explicit TCondensedReportOptionsForm(QWidget *parent = nullptr);

    QLabel *fieldsNote = nullptr;
    QLabel *standardNote = nullptr;
    QCheckBox *StartNumberBox = nullptr;   // CheckBox1 "Start #"
    QCheckBox *BibBox = nullptr;           // CheckBox2 "Bib #"
    QCheckBox *NameBox = nullptr;          // CheckBox7 "Name"
    QCheckBox *FirstRunResultBox = nullptr; // CheckBox8 "1st Run Result"
    QCheckBox *ClassBox = nullptr;         // CheckBox3 "Class"
    QCheckBox *YearOfBirthBox = nullptr;   // CheckBox4 "Year of Birth"
    QCheckBox *TeamBox = nullptr;          // CheckBox5 "Team/Area/Nation"
    QCheckBox *ClubBox = nullptr;          // CheckBox6 "Club/Quota"
    QCheckBox *SeedPointsBox = nullptr;    // CheckBox9 "Seed Points"
    QPushButton *okButton = nullptr;       // BitBtn1
    QPushButton *cancelButton = nullptr;

    // Writes the defaults file (set by whoever needs another; by default the program's).
    std::function<void()> SaveDefaults;

    // Shown: the boxes show the choices in force.
    void FormShow();
    // OK: the choices are taken and the defaults file is written at once, so the kept ones last.
    void BitBtn1Click();
    CondensedOptionsType ChosenOptions() const;

    // Shown modally, with or without the "1st Run Result" box; false on Cancel (nothing taken,
    // nothing saved).
    bool Ask(bool showFirstRunResult);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
