#pragma once

// Storing what the competitor editor returns. The editor works on a copy while timing screens,
// imports and the companion link may go on changing the race; the copy must never undo what they
// stored meanwhile. So an edited competitor whose record changed since the editor opened (its
// change stamp moved) is merged: only what the user changed is taken, and where both changed the
// same thing the race's newer value stays.

#include "core/model/RaceData.h"

#include <QString>
#include <QStringList>

namespace pistora {

struct EditStoreResult {
    bool Stored = false; // false: the competitor was not found any more; nothing was stored
    int Position = 0;    // where it was stored
    bool Merged = false; // the record had changed meanwhile and was merged
    // What the user changed that was changed meanwhile as well, and so kept its newer value.
    QStringList KeptNewer;
};

// Whether a list position holds a competitor: one of the list, or a forerunner slot in use.
bool CompetitorSlotInUse(const SexType &half, int position);

// Stores the edited copy of the competitor at position `editWho` of the half. `original` is the
// copy as the editor got it. The competitor is found again by its change sequence number when the
// list moved meanwhile. The stored competitor is marked changed.
EditStoreResult StoreEditedCompetitor(SexType &half, int editWho, const CompetitorType &original,
                                      const CompetitorType &edited);

// The merge itself: `current` takes what differs between `original` and `edited`, except where
// `current` differs from `original` too; those parts are named in the result.
QStringList MergeCompetitorEdit(CompetitorType &current, const CompetitorType &original,
                                const CompetitorType &edited);

// The message that tells the user a merge happened (empty when none did).
QString MergeMessage(const EditStoreResult &result);

// Inserts a new competitor after grid row `row` (at the top for row 0 or less, at the end after
// the last), moving the competitors from there down one place, and marks it changed. False, with
// the error "Cannot have more than 500 competitors" shown, when the half is full.
bool StoreNewCompetitor(SexType &half, int row, const CompetitorType &competitor, int &position);

} // namespace pistora
