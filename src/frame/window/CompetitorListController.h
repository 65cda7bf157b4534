#pragma once

#include "frame/window/CompetitorListView.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QPoint;

namespace pistora {

class TMainForm;
class TMasters2ndRunOptionsSortOnlyForm;
class TMoveForm;
struct EditCompOutcome;

// The competitor list of the Competitors tab: the grid (its fill, block range, alternate points
// column and events), the Sort pop-up, the Move window and the competitor commands (insert,
// edit, delete, find, bibs, start numbers, hiding, classes).
class TCompetitorListController : public QObject, public CompetitorListView {
    Q_OBJECT

public:
    // Connects the grid's events, the alternate-column choices and the Sort pop-up.
    explicit TCompetitorListController(TMainForm &shell);
    // The Move window outlives this area (the window's children go last): it calls back no more.
    ~TCompetitorListController() override;
    // Builds the items of the grid's pop-up and of the Other Options pop-up that the competitor,
    // start-order, import and reload commands run, installs the competitor commands and the Move
    // window; run by the window before the areas that add to those pop-ups.
    void InstallCompetitorCommands();

    void FillCompetitorGrid() override;
    void RefreshRaceView() override;
    void ShowCompetitorCounts() override;
    void SelectFirstCompetitorRow() override;
    int GridSelectionStart() override;
    int GridSelectionEnd() override;
    QAction *SortMenuItem(const QString &name) const override;

    // The alternate points column: ticks the choice (0..6) and refills the grid.
    void SetRacePtsColumnUse(int code);
    int RacePtsColumnUse() const;
    QString RacePtsColumnTitle() const;
    QString RacePtsColumnText(int position) const;
    // Grid events (title column -1 when the pointer is over a competitor row).
    void CompGridMouseMove(int titleColumn);
    void CompGridMouseUp(const QPoint &viewportPos, const QPoint &globalPos);
    void CompGridClick();
    void CompGridClickCell(int col, int row);
    void CompGridKeyDown(int key);
    void CompGridKeyPress(const QString &key);
    void PageControl1Change(int index);
    // The "Other Options" pop-up under its button.
    void OtherOptionsButtonMouseUp();
    // The grid's column widths before the resize spread (21 columns).
    QList<int> CompGridColWidths;

    // Sort pop-up (SortMenu.cpp).
    void SortButtonMouseUp();
    void SortMenuClick(const QString &name);
    void Masters2ndRunSortOptions1Click();
    void Bibboon1st1Click();
    QHash<QString, QAction *> SortMenuItems;
    TMasters2ndRunOptionsSortOnlyForm *Masters2ndRunOptionsSortOnlyForm = nullptr;

    // Competitor commands (CompetitorCommands.cpp).
    // Insert: the editor on an empty competitor, stored below the current row.
    void InsertCompetitor();
    // Edit: the editor for the current row; the block editor for a selected block.
    void EditCompetitor();
    // Follows the editor's requests (insert next, next, previous, time of day) until it closes
    // without one; the outcome names the position the editor last stored.
    void ContinueCompetitorEditing(const EditCompOutcome &outcome);
    void DeleteClick();
    void FindClick();
    void ReassignBibs2Click();
    void ClearBibs1Click();
    void ReassignStartNumbers2Click();
    void ClearStartNumbers1Click();
    void ClearTimes1Click();
    void HideButtonClick();
    void ExposeButtonClick();
    void HideHelpButtonClick();
    void CanHideButtonClick();
    void CanHideHelpButtonClick();
    void Classes1Click();
    // The last text Find looked for, offered again.
    QString FindText;
    // The Move window: the selected block moves before the grid row clicked next.
    void MoveButtonClick();
    TMoveForm *MoveForm = nullptr; // created with the commands, kept

private:
    // Builds the Sort pop-up from the sort command table and installs the Sort button.
    void installSortMenu();

    TMainForm &shell_;
};

} // namespace pistora
