/*
 * Builds the character lines for boards that take text in fixed columns. Small helpers pad
 * numbers, cut running times to whole seconds and look up competitors in the current half; the
 * public functions join these pieces into result, running and blank lines. Each field is padded to
 * its width even when it has no value, because the board finds a field by its column alone. The
 * text output packets are put together in two stages: first a block or leader part, then the
 * packet around it.
 */
#include "hardware/rules/ScoreboardTextFormats.h"

#include "core/base/TextUtils.h"
#include "core/model/NameParts.h"
#include "core/model/RaceData.h"
#include "core/results/Lookup.h"
#include "core/results/RunStatus.h"
#include "core/results/RunTimes.h"
#include "hardware/rules/ScoreboardFormats.h"
#include "hardware/rules/ScoreboardTypes.h"

namespace pistora {

namespace {

const QString CR = QStringLiteral("\r");
const QString LF = QStringLiteral("\n");
const QString STX = QString(QChar(2));

QString W(qint64 v, int w)
{
    return PadLeft(QString::number(v), w);
}

// Zero stands for "no rank" or "no place" and becomes blanks of the same width, so the fields
// after it do not move.
QString WB(qint64 v, int w)
{
    return v == 0 ? Blanks(w) : W(v, w);
}

QString Z(qint64 v, int w)
{
    return BoardZeroPad(v, w);
}

// Drops the part below a second, so 83,456 ms becomes 83,000 ms and the running clock changes only
// on full seconds.
BoardTime RunningTime(qint64 elapsedMs)
{
    return SplitBoardTime(elapsedMs - elapsedMs % 1000);
}

// The first Infomaster line without its CR: minutes and seconds, then the decimals or a blank.
QString InfomasterTime(const BoardTime &t)
{
    return t.Minutes > 0 ? W(t.Minutes, 2) + QLatin1Char(':') + Z(t.Seconds, 2) : Blanks(3) + W(t.Seconds, 2);
}

// Returns a pointer into the current half, not a copy, and sets `position` for later rank and
// leader lookups. A position below 1 counts as not found, so callers need only test the pointer.
const CompetitorType *FindByBib(const QString &bib, int &position)
{
    SexType &half = CurrentHalf();
    if (!FindCompetitorByBib(half, bib, position, ForerunnerForms::Plain) || position < 1)
        return nullptr;
    return &half.Comp[position];
}

int CurrentPrecision()
{
    return TimePrecisionOf(CurrentHalf().NonComp.Header);
}

// The blanks are removed so that the packet functions can align the time again in their own field
// widths.
QString TrimmedTime(qint64 ms, int width)
{
    return TrimBlanks(FormatTimeMs(ms, width, CurrentPrecision()));
}

// The leader part of text output 1's result: the fastest other competitor by the code, when the
// competitor has a time of its own to compare.
QString ResultLeaderPart(const CompetitorType &c, int position, int code, bool compare)
{
    // Position 0 means there is nobody to compare with. The 49 blanks returned then are exactly
    // the length of a filled leader part, which keeps the rank behind it in its column.
    const int leader = FindFastestCompetitor(position, code, CompetitorParaCategory(c));
    if (!compare || leader == 0)
        return Blanks(49);
    const CompetitorType &l = CurrentHalf().Comp[leader];
    const qint64 leaderTime = RunTimeMs(l, code);
    // Leader minus competitor, so a negative value means this competitor is slower and gets a plus
    // sign. With 60,000 ms for the leader and 61,500 ms here, d is -1,500 and is shown as plus 1.5
    // seconds. The sign is written separately and the amount is formatted as a positive number.
    const qint64 d = leaderTime - RunTimeMs(c, code);
    QString difference;
    if (d == 0)
        difference = QStringLiteral("0.00");
    else if (d < 0)
        difference = QLatin1Char('+') + TrimmedTime(-d, 9);
    else
        difference = QLatin1Char('-') + TrimmedTime(d, 9);
    return TextOutput1LeaderPart(difference, l.Name, TrimmedTime(leaderTime, 11));
}

// The running time of the text outputs: whole seconds, right-aligned in `width`, then ".  ".
QString RunningSeconds(qint64 ms, int width)
{
    // The result is `width` plus three characters; the point and two blanks take the place of the
    // decimals, so the seconds line up with those of a finished time in hundredths.
    return PadLeft(TrimBlanks(FormatSeconds(ms / 1000, 8)), width) + QStringLiteral(".  ");
}

} // namespace

QChar Tag980Brightness(int intensityItem)
{
    // An item outside 0 to 2 is treated as 0, the brightest, so the digit sent is always '3', '2'
    // or '1'.
    const int item = intensityItem >= 0 && intensityItem <= 2 ? intensityItem : 0;
    return QChar(u'0' + (3 - item));
}

QString Tag980ResultLine(int type, const QString &bib, int place, qint64 ms, int intensityItem, int precision)
{
    const QChar i = Tag980Brightness(intensityItem);
    // Each message is STX, the line number, the brightness digit, eight characters and LF. The
    // double type adds a second message of the same shape, with the bib and the place taking four
    // characters each.
    QString line = STX + QLatin1Char('1') + i + BoardTimeField(ms, 8, precision) + LF;
    if (type == BoardKind::TwoTagHl980)
        line += STX + QLatin1Char('2') + i + PadRight(bib, 4) + WB(place, 4) + LF;
    return line;
}

QString Tag980RunningLine(int type, const QString &runningBib, qint64 elapsedMs, int intensityItem)
{
    const QChar i = Tag980Brightness(intensityItem);
    // Five characters of time and three blanks fill the eight of the line, so the decimals of an
    // earlier result are overwritten.
    QString line = STX + QLatin1Char('1') + i + FormatSeconds(elapsedMs / 1000, 5) + Blanks(3) + LF;
    if (type == BoardKind::TwoTagHl980)
        line += STX + QLatin1Char('2') + i + PadRight(StripLeadingNonDigits(runningBib), 4) + Blanks(4) + LF;
    return line;
}

QString Tag980BlankLine()
{
    QString line;
    // Clears all nine line numbers whatever the type, so lines left by a test pattern go too. The
    // brightness is fixed at '1', as only blanks are shown.
    for (int n = 1; n <= 9; ++n)
        line += STX + QString::number(n) + QLatin1Char('1') + Blanks(8) + LF;
    return line;
}

QString InfomasterResultLine(int type, const QString &bib, int place, qint64 ms)
{
    const BoardTime t = SplitBoardTime(ms);
    QString line = InfomasterTime(t) + QLatin1Char('.') + Z(t.Hundredths, 2);
    if (type == BoardKind::Infomaster3) {
        int position = 0;
        const CompetitorType *c = FindByBib(bib, position);
        // The second and third lines follow directly in the same string, so each must be exactly
        // eight characters. Bib 12 in place 3 gives "B 12 R 3". An unknown bib still gets its
        // line, with blanks for the name.
        line += QLatin1Char('B') + PadLeft(bib, 3) + QStringLiteral(" R") + W(place, 2) +
                (c ? PadRight(CompetitorLastName(*c), 8) : Blanks(8));
    }
    return line + CR;
}

QString InfomasterRunningLine(int type, const QString &runningBib, qint64 elapsedMs)
{
    QString line = InfomasterTime(RunningTime(elapsedMs)) + QStringLiteral(".  ");
    if (type == BoardKind::Infomaster3) {
        int position = 0;
        const CompetitorType *c = FindByBib(runningBib, position);
        // Four blanks replace the " R" and place of the result line, since a competitor on course
        // has no place yet; the name stays in the same columns.
        line += QLatin1Char('B') + PadLeft(runningBib, 3) + Blanks(4) +
                (c ? PadRight(CompetitorLastName(*c), 8) : Blanks(8));
    }
    return line + CR;
}

QString InfomasterBlankLine(int type)
{
    return Blanks(type == BoardKind::Infomaster3 ? 24 : 8) + CR;
}

QString TextOutput1Packet(const QString &bib, const QString &name, const QString &team, const QString &time,
                          const QString &leaderPart, int rank, const QString &club, bool withClub)
{
    // The fields add up to 91 characters, or 96 with the club, before the CR. The club comes last,
    // so leaving it out moves nothing else.
    QString line = PadLeft(bib, 4) + PadRight(name, 20) + PadRight(team, 3) + PadLeft(time, 11) +
                   PadRight(leaderPart, 49) + WB(rank, 4);
    if (withClub)
        line += PadRight(club, 5);
    return line + CR;
}

QString TextOutput1LeaderPart(const QString &difference, const QString &leaderName, const QString &leaderTime)
{
    // 8 + 10 + 20 + 11 makes the 49 characters the packet reserves. An empty difference becomes
    // eight blanks, which is how the running line uses it.
    return PadLeft(difference, 8) + Blanks(10) + PadRight(leaderName, 20) + PadLeft(leaderTime, 11);
}

QString TextOutput2Packet(const QString &bib, const QString &name, const QString &team, const QString &compClass,
                          const QString &run1, const QString &run2, const QString &combined)
{
    return PadLeft(bib, 4) + PadRight(name, 20) + PadRight(team, 5) + PadRight(compClass, 5) + PadRight(run1, 15) +
           PadRight(run2, 15) + PadRight(combined, 15) + CR;
}

QString TextOutput2Block(const QString &time, int rank)
{
    // 10 + 5 gives the 15 characters of one block; the callers use Blanks(15) for a block without
    // a time.
    return PadLeft(time, 10) + WB(rank, 5);
}

QString TextOutputResultLine(int type, const QString &bib, int crs)
{
    int position = 0;
    const CompetitorType *found = FindByBib(bib, position);
    if (!found)
        return QString();
    const CompetitorType &c = *found;
    if (type == BoardKind::TextOutput2) {
        auto block = [&](int code) {
            return TextOutput2Block(TrimBlanks(RunResultText(c, code)), RunRank(c, position, code));
        };
        // Run 1 is always written, but run 2 and the combined block stay blank until they have a
        // time of at least 1 ms. `crs` plays no part for this type.
        const QString run2 = RunTimeMs(c, CodeRun2) >= 1 ? block(CodeRun2) : Blanks(15);
        const QString combined = RunTimeMs(c, CodeCombined) >= 1 ? block(CodeCombined) : Blanks(15);
        return TextOutput2Packet(c.Bib, c.Name, c.Team, c.CompClass, block(CodeRun1), run2, combined);
    }
    if (crs == 1) {
        return TextOutput1Packet(c.Bib, c.Name, c.Team, TrimBlanks(RunResultText(c, CodeRun1)),
                                 ResultLeaderPart(c, position, CodeRun1, RunTimeMs(c, CodeRun1) > 0),
                                 RunRank(c, position, CodeRun1), c.ClubQuota, true);
    }
    // Reached for every `crs` other than 1. With a second-run time the combined result is shown
    // and compared with the leader; without one, the second run's own result text is shown and the
    // leader part is blank. The rank is the combined one in both cases.
    const bool secondRun = RunTimeMs(c, CodeRun2) > 0;
    const QString time = TrimBlanks(RunResultText(c, secondRun ? CodeCombined : CodeRun2));
    return TextOutput1Packet(c.Bib, c.Name, c.Team, time, ResultLeaderPart(c, position, CodeCombined, secondRun),
                             RunRank(c, position, CodeCombined), QString(), false);
}

QString TextOutputRunningLine(int type, const QString &runningBib, int run, qint64 elapsedMs,
                              bool elapsedIncludesRun1)
{
    int position = 0;
    const CompetitorType *found = FindByBib(runningBib, position);
    if (!found)
        return QString();
    const CompetitorType &c = *found;
    if (type == BoardKind::TextOutput2) {
        // 7 + 3 + 5 characters make a full block with an empty rank. It goes into the block of the
        // run being timed, and the combined block stays blank until there is a result.
        const QString running = RunningSeconds(elapsedMs, 7) + Blanks(5);
        const QString run1 = run == 1 ? running
                                      : TextOutput2Block(TrimBlanks(RunResultText(c, CodeRun1)),
                                                         RunRank(c, position, CodeRun1));
        return TextOutput2Packet(c.Bib, c.Name, c.Team, c.CompClass, run1, run == 2 ? running : Blanks(15),
                                 Blanks(15));
    }
    // On the second run the board shows the combined running time.
    const qint64 shown = run == 1 || elapsedIncludesRun1 ? elapsedMs : RunTimeMs(c, CodeRun1) + elapsedMs;
    // The leader comes from the first run even while the second is being timed. The difference is
    // left empty and the rank is 0, so both fields are blank.
    const int leader = FindFastestCompetitor(position, CodeRun1, CompetitorParaCategory(c));
    QString leaderPart = Blanks(49);
    if (leader != 0) {
        const CompetitorType &l = CurrentHalf().Comp[leader];
        leaderPart = TextOutput1LeaderPart(QString(), l.Name, TrimmedTime(RunTimeMs(l, CodeRun1), 11));
    }
    return TextOutput1Packet(c.Bib, c.Name, c.Team, RunningSeconds(shown, 8), leaderPart, 0, c.ClubQuota, true);
}

QString TextOutputBlankLine()
{
    // Longer than either packet (96 and 79 characters), so one line blanks both kinds of text
    // output.
    return Blanks(98) + CR;
}

} // namespace pistora
