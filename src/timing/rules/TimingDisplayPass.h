#pragma once

// What one redraw of a timing screen's grids looks up many times: the list by bib and the ranks of
// each result code. Made after the handlers of a tick and dropped before the race changes again,
// so it never outlives a change; a redraw then costs one index and one sort per code instead of a
// scan of the list per cell.

#include "core/model/RaceData.h"
#include "core/results/Lookup.h"

#include <QHash>
#include <QString>

#include <map>
#include <vector>

namespace pistora {

class TimingDisplayPass {
public:
    // `forms`: how the screen's forerunner bibs are stored.
    TimingDisplayPass(const SexType &half, ForerunnerForms forms);

    // A bib as the screen shows it (ASCII case ignored): the list first, then the forerunner slots
    // by the bib's stored form.
    bool Find(const QString &bib, int &position);
    // RunRank, counted from the pass's sorted times.
    int Rank(const CompetitorType &competitor, int position, int code);
    // RunResultTextWithRank, with the rank counted from the pass's sorted times.
    QString ResultWithRank(const CompetitorType &competitor, int code);

private:
    const SexType &half_;
    ForerunnerForms forms_;
    bool indexed_ = false;
    QHash<QString, int> listed_;
    QHash<QString, int> forerunners_;
    std::map<int, std::vector<qint32>> times_; // code -> valid times, ascending
    // Para races on a FIS level rank within the para category, which only the core counts.
    bool byTimeAlone_ = true;
    bool twoRuns_ = true;
};

} // namespace pistora
