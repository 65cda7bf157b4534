#pragma once

// Bib assignment without its window: the list of bibs for a block of competitors, each line a bib
// that is checked when it will be given out. Bibs worn by competitors outside the block are marked
// " *" and never checked; bibs the user unchecks are missing. The list grows until it holds as many
// checked bibs as the block has competitors.

#include "core/model/RaceData.h"

#include <QList>
#include <QSet>
#include <QString>

namespace pistora {

inline const QString BibInUseMark = QStringLiteral(" *");

struct BibLine {
    QString Bib;
    bool InUse = false; // worn outside the block: shown with the mark, never checked
    bool Checked = false;

    // The line's text: the bib, with the mark when in use.
    QString Text() const { return InUse ? Bib + BibInUseMark : Bib; }
    bool operator==(const BibLine &) const = default;
};

class BibAssignList {
public:
    // The block, 1-based positions of the current half (Start..Fini).
    int Start = 1;
    int Fini = 0;
    // The first-bib box.
    QString FirstBib = QStringLiteral("1");

    QList<BibLine> Lines;
    // A bib was found in use outside the block (Label5 shows).
    bool InUseFound = false;

    // The number of bibs needed: Fini - Start + 1.
    int Needed() const;

    // Empties the list and fills it again from the first bib (on showing and whenever the first bib
    // changes). A first bib that is not a number of 1 or more leaves the list empty.
    void Build(const SexType &half);
    // Fills the list up to the bibs needed: a checked line in use is unchecked with the warning,
    // lines beyond the bibs needed are deleted.
    void Fill(const SexType &half);
    // The user checks or unchecks line `row` (0-based); the list is filled again.
    void SetChecked(const SexType &half, int row, bool checked);

    // "Last Bib   " and the last line's text.
    QString LastBibText() const;

    // Leaving the first-bib box: a value below 1 (or no number) warns "Invalid numeric value, must
    // be 1 or higher" and puts "1" back; false then (the focus goes back to the box).
    bool LeaveFirstBib();

    // Gives the checked bibs, from the top, to the competitors from Start on, stopping at the end of
    // the half's list; each competitor given a bib is marked changed. Returns how many were given.
    int AssignBibs(SexType &half) const;

private:
    QSet<QString> BibsOutsideBlock(const SexType &half) const;
    int CountChecked(const QSet<QString> &outside);
};

} // namespace pistora
