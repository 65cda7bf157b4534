/*
 * Turns a race event into one line of "|"-separated key=value fields and hands it to the installed
 * serial port. SendVideoEvent has VideoEventLine build the text from the current half, then drops
 * it unless the port is open and has room. Ranking lines borrow the shared SortKeys array and give
 * it back, and no competitor record moves. VideoEventsEnabled is a separate question about event,
 * switch and port; sending checks only the port.
 */
#include "core/order/VideoFeed.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "core/order/Sort.h"
#include "core/base/TextUtils.h"

#include <utility>
#include <vector>

namespace pistora {

LogSerialPort::~LogSerialPort() = default;

namespace {

const char *const Module = "USSALib";

// Not owned. It is used on each event, so the port has to stay alive until another one or nullptr
// is installed.
LogSerialPort *installedPort = nullptr;

// The video system splits a line at "|" and a field at the first "=", and reads one line per
// event: a name or team holding one of these would shift or break the fields, so they are
// replaced in values.
QString FieldValue(const QString &value)
{
    QString v = value;
    // Each character is replaced by exactly one other, so the length stays the same: "A|B=C"
    // becomes "A/B-C".
    for (QChar &c : v) {
        if (c == u'|')
            c = u'/';
        else if (c == u'=')
            c = u'-';
        else if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return v;
}

QString Field(const char *key, const QString &value)
{
    return QStringLiteral("|") + QLatin1String(key) + QLatin1Char('=') + FieldValue(value);
}

QString ResultField(const CompetitorType &c, int code)
{
    // Already cleaned for the line, so callers append it behind a literal key instead of going
    // through Field.
    return FieldValue(TrimBlanks(ShortResultText(c, code)));
}

QString RankingLine(int run)
{
    // Run numbers 1 and 2 double as result codes; any other run, such as 0 or 3, gives the
    // combined ranking.
    const int code = run == 1 || run == 2 ? run : CodeCombined;
    QString line = code == CodeCombined ? QStringLiteral("EVENT=RanksCombined")
                                        : QStringLiteral("EVENT=RanksRun") + QString::number(run);
    const SexType &half = CurrentHalf();

    // The result keys go into the shared key array; put back what was there, since the feed
    // runs in the middle of a timing screen's work.
    const auto savedKeys = SortKeys;
    // A destructor does the restoring so that the keys also come back when building the line
    // throws.
    struct RestoreKeys {
        const decltype(SortKeys) &saved;
        ~RestoreKeys() { SortKeys = saved; }
    } restore{savedKeys};
    BuildResultKeys(code);

    // Pairs are sorted instead of the competitors, because the list order on the timing screen
    // must not change.
    std::vector<std::pair<qint32, int>> order; // (key, position)
    order.reserve(static_cast<std::size_t>(half.NumberComps));
    for (int p = 1; p <= half.NumberComps; ++p)
        order.emplace_back(SortKeys[p], p);
    // Stable exchange sort by ascending key: equal keys stay in list order.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = 0; j + 1 < order.size() - i; ++j)
            if (order[j].first > order[j + 1].first)
                std::swap(order[j], order[j + 1]);

    // A place whose competitor has no time is left out but still uses up its number. With three
    // competitors and two times the line reads like "EVENT=RanksRun1|R1=12|R2=7". An empty list
    // still gives the bare EVENT part.
    for (int place = 1; place <= 10 && place <= static_cast<int>(order.size()); ++place) {
        const CompetitorType &c = half.Comp[order[static_cast<std::size_t>(place - 1)].second];
        if (RunTimeMs(c, code) != 0)
            line += QStringLiteral("|R%1=").arg(place) + FieldValue(c.Bib);
    }
    return line;
}

// The line, without CR LF; empty for position 0 or an unknown event word.
QString VideoEventLine(int position, int run, const QString &eventWord)
{
    // Applies before the word is looked at, so "Ranks" also needs a nonzero position although its
    // line doesn't use it.
    if (position == 0)
        return QString();
    const CompetitorType &c = CurrentHalf().Comp[position];
    const QString runText = QString::number(run);
    if (eventWord == QLatin1String("StartGate"))
        return QStringLiteral("EVENT=StartGate") + Field("Bib", c.Bib) + Field("USCSAID", c.USCSANumber)
               + Field("USSAID", c.USSANumber) + Field("Name", c.Name) + Field("Team", c.Team)
               + QStringLiteral("|Result1=") + ResultField(c, CodeRun1) + QStringLiteral("|Rank1=")
               + QString::number(RunRank(c, position, CodeRun1));
    if (eventWord == QLatin1String("Start"))
        return QStringLiteral("EVENT=StartRun") + runText + Field("Bib", c.Bib);
    if (eventWord == QLatin1String("Finish")) {
        if (run == 1)
            return QStringLiteral("EVENT=FinishRun1") + Field("Bib", c.Bib) + QStringLiteral("|Result1=")
                   + ResultField(c, CodeRun1) + QStringLiteral("|Rank1=")
                   + QString::number(RunRank(c, position, CodeRun1));
        if (run == 2)
            return QStringLiteral("EVENT=FinishRun2") + Field("Bib", c.Bib) + QStringLiteral("|Result2=")
                   + ResultField(c, CodeRun2) + QStringLiteral("|Rank2=")
                   + QString::number(RunRank(c, position, CodeRun2)) + QStringLiteral("|Combined=")
                   + ResultField(c, CodeCombined) + QStringLiteral("|RankCombined=")
                   + QString::number(RunRank(c, position, CodeCombined));
        // A finish exists only for runs 1 and 2, while "Start" and "DNF" put whatever run number
        // they get into the event name.
        return QString();
    }
    if (eventWord == QLatin1String("DNF"))
        return QStringLiteral("EVENT=DNFRun") + runText + Field("Bib", c.Bib);
    if (eventWord == QLatin1String("Ranks"))
        return RankingLine(run);
    return QString();
}

} // namespace

void InstallLogSerialPort(LogSerialPort *port)
{
    installedPort = port;
}

LogSerialPort *TheLogSerialPort()
{
    return installedPort;
}

bool VideoEventsEnabled()
{
    // The pointer is tested before Active() is called on it; with no port installed the answer is
    // false.
    return Guarded(Module, 1501, false, [&] {
        return CurrentHeader().USCSAEvent && Race.USCSAVideoOutput && installedPort && installedPort->Active();
    });
}

void SendVideoEvent(int position, int run, const QString &eventWord)
{
    GuardedVoid(Module, 1502, [&] {
        const QString line = VideoEventLine(position, run, eventWord);
        // Tested before CR LF is added, otherwise an unknown word would go out as a blank line.
        if (line.isEmpty() || !installedPort || !installedPort->Active())
            return;
        // Exactly 200 free bytes is still too few; 201 lets the line through.
        if (installedPort->WriteBufFree() <= VideoFeedMinFreeBytes)
            return;
        installedPort->WriteText(ToCp1252(line + QStringLiteral("\r\n")));
    });
}

} // namespace pistora
