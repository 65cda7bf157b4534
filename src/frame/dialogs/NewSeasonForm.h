#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;

namespace pistora {

// "New Season & Housekeeping": once per season (the season the clock is in), moves old race files
// to a sub-folder named for the season and clears the FIS category adders.
class TNewSeasonForm : public QDialog {
    Q_OBJECT

public:
    explicit TNewSeasonForm(QWidget *parent = nullptr);

    QLabel *SeasonText = nullptr;             // what the season's housekeeping is for
    QCheckBox *MoveFilesCheckBox = nullptr;   // "Move All Race Files to a Sub-Folder"
    QCheckBox *ClearAddersCheckBox = nullptr; // "Clear FIS Category Adders"

    // The season the window is shown for (its first year): the season the clock is in when the
    // window shows, which OK marks as done.
    int Season = 0;

    void FormShow();
    void OKButtonClick();

    // Installed by the main window: shows "0" in the category-adder edits, saves the defaults.
    std::function<void()> ClearCategoryAdderEdits;
    std::function<void()> SaveDefaults;

    void setVisible(bool visible) override;
};

} // namespace pistora
