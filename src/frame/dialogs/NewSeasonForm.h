#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;

namespace pistora {

// "New Season & Housekeeping": once per season, moves old race files to a sub-folder and clears
// the FIS category adders.
class TNewSeasonForm : public QDialog {
    Q_OBJECT

public:
    explicit TNewSeasonForm(QWidget *parent = nullptr);

    QCheckBox *MoveFilesCheckBox = nullptr;   // "Move All Race Files to a Sub-Folder"
    QCheckBox *ClearAddersCheckBox = nullptr; // "Clear FIS Category Adders"

    void FormShow();
    void OKButtonClick();

    // Installed by the main window: shows "0" in the category-adder edits, saves the defaults.
    std::function<void()> ClearCategoryAdderEdits;
    std::function<void()> SaveDefaults;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
