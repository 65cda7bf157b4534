// The texts the single-course screen feeds to the Daktronics board, the companion program and the
// text-output boards: plain functions of the race and the grids.

#include "timing/rules/SingleCourseFeeds.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/RaceKinds.h"
#include "core/results/Lookup.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/CodiOverlay.h"
#include "timing/rules/TimingGrid.h"

#include <QSettings>

#include <algorithm>

namespace pistora {

namespace {

// Turns race data and grid rows into display texts without changing either. For leader pages,
// LeadersResultCode picks the result, LeaderPositions orders the half by it, DakLeaderLine formats
// each position and DakLeaderPages joins the lines. For the live frame, SkeynaData wraps the rows
// made by FrameRowText in tagged fields. The club setting is the one thing kept between calls, in
// the user's QSettings.
const char *const Module = "SingleCourse";

// Stands for "no time" when sorting. Real keys are 32-bit milliseconds times 1000, so none can be
// larger; the product needs 64 bits.
constexpr qint64 NoTimeKey = 2147483647LL * 1000;

// Commas separate the fields of a frame row, so one inside a cell would shift the fields after it:
// "Smith, Ann" becomes "Smith Ann".
QString Clean(const QString &cell)
{
    QString s = TrimBlanks(cell);
    s.remove(QLatin1Char(','));
    return s;
}

} // namespace

QString DakNameText(const CompetitorType &competitor, bool swapFirstLast)
{
    if (swapFirstLast)
        return CompetitorFirstName(competitor) + QLatin1Char(' ') + CompetitorLastName(competitor);
    return competitor.Name;
}

int LeadersResultCode(const HeaderDataType &header, int run)
{
    if (run != 2)
        return CodeRun1;
    // The best run counts only when all three conditions hold; otherwise run 2 ranks by the
    // combined result.
    return header.Snowboard && IsCrossEvent(header) && header.BXBest ? CodeBestRun : CodeCombined;
}

QVector<int> LeaderPositions(const SexType &half, int code)
{
    return Guarded(Module, 3001, QVector<int>(), [&] {
        QVector<int> order;
        // Positions start at 1, so the array has one element more and keys[0] is unused.
        QVector<qint64> keys(half.NumberComps + 1);
        for (int p = 1; p <= half.NumberComps; ++p) {
            const qint32 t = RunTimeMs(half.Comp[p], code);
            keys[p] = t == 0 ? NoTimeKey : qint64(t) * 1000;
            order << p;
        }
        // Missing times sort to the end, where they can be cut off in one piece. Times 61200, 0
        // and 60500 give the order 3, 1, 2, and position 2 is then erased.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        const auto firstWithout = std::find_if(order.begin(), order.end(), [&](int p) { return keys[p] == NoTimeKey; });
        order.erase(firstWithout, order.end());
        return order;
    });
}

QString DakLeaderLine(const SexType &half, int position, int code, bool swapFirstLast)
{
    return Guarded(Module, 3002, QString(), [&] {
        const CompetitorType &c = half.Comp[position];
        const int rank = RunRank(half, c, position, code);
        // The widths 4, 6, 20, 7 and 3 add up to DakLeaderLineLength. A rank of 0 is shown as
        // blanks, so the line keeps its columns.
        return PadRight(c.Bib, 4) + PadRight(c.CompClass, 6) + PadRight(DakNameText(c, swapFirstLast), 20) +
               PadLeft(TrimBlanks(RunResultText(c, code)), 7) + PadRight(rank == 0 ? QString() : QString::number(rank), 3);
    });
}

QStringList DakLeaderPages(const QStringList &lines)
{
    QStringList pages;
    // Seven lines make two pages: five lines, then two lines and three blank ones. An empty list
    // makes no page at all.
    for (int i = 0; i < lines.size(); i += DakLeadersPerPage) {
        QString page;
        for (int j = i; j < i + DakLeadersPerPage; ++j)
            page += j < lines.size() ? lines[j] : Blanks(DakLeaderLineLength);
        pages << page;
    }
    return pages;
}

QString DifferenceFromLeaderText(const SexType &half, int whoIAm, int runNumber, int resultWanted)
{
    return Guarded(Module, 3003, QString(), [&] {
        if (whoIAm <= 0 || whoIAm > half.NumberComps)
            return QString();
        const qint32 c = RunTimeMs(half.Comp[whoIAm], resultWanted);
        const qint32 best = CodiToBeat(half, whoIAm, runNumber, resultWanted);
        // Zero means no time on either side, so no gap can be formed.
        if (c == 0 || best == 0)
            return QString();
        const int precision = TimePrecisionOf(half.NonComp.Header);
        // The smaller time is subtracted from the larger and the sign added as text: 61250 against
        // 60500 gives "+" and a margin of 750 ms.
        if (c < best)
            return QStringLiteral("-") + TrimBlanks(FormatTimeMs(qint64(best) - c, 8, precision));
        if (c > best)
            return QStringLiteral("+") + TrimBlanks(FormatTimeMs(qint64(c) - best, 8, precision));
        return QStringLiteral("0.00");
    });
}

QString FrameRowText(const TTimingGrid &grid, int row)
{
    const QString bib = Clean(grid.Cell(row, 1));
    if (bib.isEmpty())
        return QString();
    QString s = bib + QLatin1Char(',') + Clean(grid.Cell(row, 6)) + QLatin1Char(',') + Clean(grid.Cell(row, 7)) +
                QLatin1Char(',') + Clean(grid.Cell(row, 8));
    // A forerunner's row has five fields instead of four, with the name last.
    if (IsForerunnerBib(bib))
        s += QLatin1Char(',') + Clean(grid.Cell(row, 2));
    return s;
}

QString SkeynaData(const TTimingGrid &start, const TTimingGrid &onCourse, const TTimingGrid &finished,
                   const QString &newDNFBib, bool showDNF)
{
    return Guarded(Module, 3004, QString(), [&] {
        auto field = [](const char *tag, const QString &text) {
            const QString t = QString::fromLatin1(tag);
            return QStringLiteral("|<") + t + QLatin1Char('>') + text + QStringLiteral("</") + t + QLatin1Char('>');
        };
        // Fields are written even when their row is empty, so the frame has eight in a fixed
        // order, and a ninth for the DNF only with showDNF. Gate and course rows count from 1,
        // finished rows from 0.
        QString s = field("S", FrameRowText(start, 1));
        s += field("C1", FrameRowText(onCourse, 1)) + field("C3", FrameRowText(onCourse, 3)) +
             field("C5", FrameRowText(onCourse, 5)) + field("C7", FrameRowText(onCourse, 7));
        s += field("F1", FrameRowText(finished, 0)) + field("F2", FrameRowText(finished, 1)) +
             field("F3", FrameRowText(finished, 2));
        if (showDNF)
            s += field("DNF", Clean(newDNFBib));
        return s;
    });
}

QString TextOutputScreenCommand(int index)
{
    // Index 0 sends 932, and TextOutputCustomScreen, index 2, sends 934. The carriage return ends
    // the command.
    return QString::number(index + 932) + QLatin1Char('\r');
}

QStringList TextOutputCustomLines(const QString &line1, const QString &line2)
{
    return {PadRight(line1, 16) + QLatin1Char('\r'), PadRight(line2, 16) + QLatin1Char('\r')};
}

bool ClubInsteadOfClassSetting()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                             QStringLiteral("Pistora"));
    // Reads as off until the setting has been stored once.
    return settings.value(QStringLiteral("Displays/Club instead of Class"), false).toBool();
}

// Format, scope, names and key must stay the same as in ClubInsteadOfClassSetting, or the stored
// value would not be found again.
void SetClubInsteadOfClassSetting(bool on)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Quorvel"),
                       QStringLiteral("Pistora"));
    settings.setValue(QStringLiteral("Displays/Club instead of Class"), on);
}

} // namespace pistora
