#pragma once

// Opening the competitor editor and storing what it returns, for every caller: the main window's
// Insert and Edit, and the timing screens, which open it for the competitor of a bib. The editor
// works on a copy; on OK the copy is stored with StoreEditedCompetitor (merged when the race
// changed the competitor meanwhile, and the user told so) and the competitor is marked changed.

#include "core/model/RaceData.h"

#include <functional>

class QWidget;

namespace pistora {

// What a caller lets the editor offer.
struct EditCompOptions {
    // The caller acts on Insert Next, page up and page down (another competitor after this one).
    bool CanContinueEditing = false;
    // The caller opens its time-of-day editor on request.
    bool CanEditTimeOfDay = false;
    // Opens the audit trail of a run on a copy of the competitor.
    std::function<void(const CompetitorType &competitor, int run)> ShowAuditTrail;
};

// What the editor ended with.
struct EditCompOutcome {
    bool Accepted = false; // OK, and the competitor was stored
    int Position = 0;      // where it is in the current half
    bool WantNext = false;
    bool WantPrevious = false;
    bool WantInsertNext = false;
    bool WantTODEdit = false;
};

// Edits the competitor at list position `position` of the current half (a forerunner slot too).
EditCompOutcome EditCompetitorAt(int position, const EditCompOptions &options, QWidget *parent);
// Creates a competitor: refused with "Cannot have more than 500 competitors" when the half is
// full; otherwise the editor opens on a cleared copy and, on OK, the competitor is inserted after
// grid row `row` (at the top for row 0).
EditCompOutcome InsertCompetitorAfter(int row, const EditCompOptions &options, QWidget *parent);

} // namespace pistora
