#pragma once

// The competitor editor opened from a timing screen. The screen goes on timing while the editor is
// open (it is modal to the user, not to the timers): the editor works on a copy, and when the
// competitor changed meanwhile (a finish came in, its change stamp moved) only what the user
// edited is written back, and the user is told so. Afterwards the whole competitor goes to the
// live results again.

#include "core/results/Lookup.h"
#include "entries/windows/EditCompHandOver.h"

#include <QString>

class QWidget;

namespace pistora {

// Edits the competitor of a bib (as the screen shows it) of the current half; nothing when the bib
// is not in the list.
EditCompOutcome EditCompetitorOnScreen(const QString &shownBib, ForerunnerForms forms, QWidget *parent,
                                       const EditCompOptions &options = EditCompOptions());

} // namespace pistora
