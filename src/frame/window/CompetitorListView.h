#pragma once

class QAction;
class QString;

namespace pistora {

// What the other areas of the main window ask of the competitor list (TCompetitorListController):
// the grid refilled or moved to its first row, the counts, and the rows a list command works on.
class CompetitorListView {
public:
    virtual ~CompetitorListView() = default;

    // Refills the grid from the current half (grid row n = list position n).
    virtual void FillCompetitorGrid() = 0;
    // The grid refilled and the settings tabs written again from the current half.
    virtual void RefreshRaceView() = 0;
    virtual void ShowCompetitorCounts() = 0;
    virtual void SelectFirstCompetitorRow() = 0;
    // The block commands' range: a selected block of two or more rows, or the whole list (rows 1
    // to the last) when a single row is selected.
    virtual int GridSelectionStart() = 0;
    virtual int GridSelectionEnd() = 0;
    // A Sort pop-up entry or submenu by component name; nullptr when there is none.
    virtual QAction *SortMenuItem(const QString &name) const = 0;
};

} // namespace pistora
