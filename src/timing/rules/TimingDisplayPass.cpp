#include "timing/rules/TimingDisplayPass.h"

#include "core/base/TextUtils.h"
#include "core/results/Lookup.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"

#include <algorithm>

namespace pistora {

namespace {

QString Key(const QString &bib)
{
    for (const QChar c : bib)
        if (c >= u'a' && c <= u'z')
            return UpperCaseAscii(bib);
    return bib;
}

} // namespace

TimingDisplayPass::TimingDisplayPass(const SexType &half, ForerunnerForms forms) : half_(half), forms_(forms)
{
    const HeaderDataType &header = half.NonComp.Header;
    byTimeAlone_ = !(header.ParaEvent && IsFISLevel(header.RaceLevel));
    twoRuns_ = header.NumRuns == 2;
}

bool TimingDisplayPass::Find(const QString &bib, int &position)
{
    position = 0;
    if (bib.isEmpty())
        return false;
    if (!indexed_) {
        const int count = qMin(half_.NumberComps, MaxCompetitors);
        listed_.reserve(count);
        // The first of a bib wins, as the core's look-up finds it.
        for (int p = 1; p <= count; ++p)
            if (const QString key = Key(half_.Comp[p].Bib); !listed_.contains(key))
                listed_.insert(key, p);
        for (int slot = MaxCompetitors; slot >= LowestForerunnerSlot && slot > count; --slot) {
            if (half_.Comp[slot].Bib.isEmpty())
                break;
            if (const QString key = Key(half_.Comp[slot].Bib); !forerunners_.contains(key))
                forerunners_.insert(key, slot);
        }
        indexed_ = true;
    }
    const QString wanted = Key(bib);
    if (const auto it = listed_.constFind(wanted); it != listed_.constEnd()) {
        position = it.value();
        return true;
    }
    if (!IsForerunnerBib(wanted))
        return false;
    if (const auto it = forerunners_.constFind(ForerunnerBibToStore(wanted, forms_)); it != forerunners_.constEnd()) {
        position = it.value();
        return true;
    }
    return false;
}

int TimingDisplayPass::Rank(const CompetitorType &competitor, int position, int code)
{
    // The combined result of a one-run race is the first run's, which only the core's count
    // handles.
    if (!byTimeAlone_ || (code == CodeCombined && !twoRuns_))
        return RunRank(competitor, position, code);
    const qint32 own = ResultTimeMs(competitor, code);
    if (own <= 0)
        return 0;
    auto [it, made] = times_.try_emplace(code);
    std::vector<qint32> &times = it->second;
    if (made) {
        for (int p = 1; p <= half_.NumberComps; ++p)
            if (const qint32 t = ResultTimeMs(half_.Comp[p], code); t > 0)
                times.push_back(t);
        std::sort(times.begin(), times.end());
    }
    // One more than the others with a smaller valid time; equal times share the rank.
    return 1 + int(std::lower_bound(times.begin(), times.end(), own) - times.begin());
}

QString TimingDisplayPass::ResultWithRank(const CompetitorType &competitor, int code)
{
    // The combined result of a one-run race is the first run's, which only the core's count
    // handles.
    if (!byTimeAlone_ || (code == CodeCombined && !twoRuns_))
        return RunResultTextWithRank(competitor, code);
    const QString text = RunResultText(competitor, code);
    if (code <= CodeCombined && GetRunStatus(competitor, code) != StatusTime)
        return text;
    const int r = Rank(competitor, 0, code);
    return r > 0 ? text + QStringLiteral(" (") + QString::number(r) + QLatin1Char(')') : text;
}

} // namespace pistora
