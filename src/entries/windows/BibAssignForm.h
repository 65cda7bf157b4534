#pragma once

#include "entries/rules/BibAssignRules.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace pistora {

// "Assign Bibs": consecutive bibs for the block Start..Fini of the current half, skipping the bibs
// the user unchecks as missing and those worn outside the block. The caller shows it modally and,
// on OK, calls AssignBibs.
class TAssignBibsForm : public QDialog {
    Q_OBJECT

public:
    explicit TAssignBibsForm(QWidget *parent = nullptr);

    // The block; set by the caller before showing.
    int Start = 1;
    int Fini = 0;
    // Shows or hides the main window's "please wait" panel while the first list is built.
    std::function<void(bool showing)> ShowWaitPanel;

    BibAssignList Bibs;

    // Gives the checked bibs to the block (each competitor given one is marked changed) and refills
    // the grid. Returns how many were given.
    int AssignBibs();

    // Rebuilds the list from the first bib, and shows it.
    void BuildList();
    void ShowList();
    // Leaving the first-bib box; false when it was refused (and "1" put back).
    bool LeaveFirstBib();
    void OKButtonClick();

    QLineEdit *firstBibEdit = nullptr;    // FirstBibEdit
    QListWidget *availableBibs = nullptr; // AvailableBibs
    QLabel *lastBibLabel = nullptr;       // Label4
    QLabel *inUseLabel = nullptr;         // Label5
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ItemChanged(QListWidgetItem *item);
    bool showing_ = false;
};

} // namespace pistora
