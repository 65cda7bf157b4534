#pragma once

// Start numbers typed bib by bib, without the window: the bib is looked up in the current half as
// it is typed, and the start number is stored straight into the race when its box is left.

#include "core/results/Lookup.h"

#include <QString>

namespace pistora {

struct StartNumberBib {
    bool Found = false;
    int Position = 0;      // list position in the current half
    QString StartNumber;   // the competitor's start number as stored
};

// The competitor of a bib in the current half (ASCII case ignored), forerunner bibs in the forms
// in force.
StartNumberBib FindStartNumberBib(const QString &bib, ForerunnerForms forms);

// Entering the start-number box: false when the focus must go back to the bib box. A bib that no
// competitor has beeps and warns with the bib and "Unable to find bib"; an empty bib only sends
// the focus back.
bool EnterStartNumber(const QString &bib, ForerunnerForms forms);

// Leaving the start-number box: the competitor of the bib gets the trimmed text as start number
// (duplicates are not looked for), is marked changed and the grid is refilled. False when no
// competitor has the bib.
bool StoreStartNumber(const QString &bib, const QString &startNumber, int &position, ForerunnerForms forms);

} // namespace pistora
