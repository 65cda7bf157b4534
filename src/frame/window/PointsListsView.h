#pragma once

// What the other areas of the main window ask of the points lists (the federation lists of the
// current half, the boxes that choose them and the USCSA member list).

namespace pistora {

class PointsListsView {
public:
    // Reloads the national and FIS lists of the current half from their files.
    virtual void LoadPointsLists() = 0;
    // Reloads the officials list of the current half from its file.
    virtual void ReloadOfficialsList() = 0;
    // The current half's chosen lists into the Factors / Lists boxes.
    virtual void ShowPointsListChoices() = 0;
    // The items of every points-list box (the Defaults dialog's and the Factors / Lists tab's).
    virtual void ShowPointsListChoiceItems() = 0;
    // The USCSA list on ticking "USCSA Event": its folder made, its date shown and the list read
    // when the file changed since it was last read.
    virtual void ShowUSCSAListState() = 0;

protected:
    ~PointsListsView() = default;
};

} // namespace pistora
