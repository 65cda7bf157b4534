/*
 * Turns one confirmed judged run and the round's standings into XML text and saves it.
 * ActionSportsLines reads the current half and returns the elements in document order. The caller
 * hands those lines, with a path such as the one from ActionSportsFilePath, to
 * WriteActionSportsLines, which encodes and writes them. Building and writing are separate, so the
 * lines can be examined without touching the disk.
 */
#include "hardware/rules/ActionSportsFile.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/SafeFile.h"
#include "core/base/TextUtils.h"
#include "core/files/DataFolder.h"
#include "core/model/RaceData.h"
#include "core/results/Judged.h"
#include "hardware/rules/JudgedLeaders.h"

namespace pistora {

namespace {

const char *const Module = "KeyPad";
const QString PathSetting = QStringLiteral("Keypads/Action Sports File");

QString Escaped(const QString &value)
{
    // Qt replaces the double quote as well as the angle brackets and ampersand, which the quoted
    // name attribute of the event needs.
    return value.toHtmlEscaped();
}

QString Element(const QString &name, const QString &value)
{
    // Both arguments go into one arg call, so a "%1" inside a value stays as it is instead of
    // being replaced by the name.
    return QStringLiteral("<%1>%2</%1>").arg(name, Escaped(value));
}

} // namespace

QString ActionSportsFilePath()
{
    return Guarded(Module, 301, QString(), [] {
        const QString set = UserSetting(PathSetting).toString();
        return set.isEmpty() ? JoinPath(DataFolder, QStringLiteral("ActionSports2.xml")) : set;
    });
}

void SetActionSportsFilePath(const QString &path)
{
    // Storing an empty path brings back the default, since ActionSportsFilePath treats an empty
    // setting as unset.
    GuardedVoid(Module, 302, [&] { SetUserSetting(PathSetting, path); });
}

QStringList ActionSportsLines(int position, int runNumber, const QString &raceName, const LeaderOrderType &order,
                              bool rankingsByHeat, const QTime &now)
{
    return Guarded(Module, 303, QStringList(), [&] {
        // position, runNumber and the current round index the race arrays directly, so the caller
        // must pass a listed competitor and a valid run.
        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        const int round = header.SnowboardCurrentRound;
        const CompetitorType &c = half.Comp[position];
        const HalfPipeScoresType &scores = c.HalfPRound[round];
        const JudgedRunType &run = scores.Run[runNumber];
        QStringList lines;
        lines << QStringLiteral("<eventupdate name=\"%1\">").arg(Escaped(raceName))
              << Element(QStringLiteral("updatetime"), now.toString(QStringLiteral("H:mm:ss")))
              << QStringLiteral("<lastrider>") << Element(QStringLiteral("ridername"), c.Name)
              << Element(QStringLiteral("bib"), c.Bib)
              << Element(QStringLiteral("rank"),
                         QString::number(RoundRank(scores, position, round, rankingsByHeat)))
              << Element(QStringLiteral("run"), QString::number(round))
              << Element(QStringLiteral("country"), c.Team);
        // The judge count is capped at MaxJudges because it indexes Score. Integer division cuts
        // hundredths to tenths: 785 reaches the formatter as 78.
        for (int j = 1; j <= qMin(header.SnowboardNumJudges, MaxJudges); ++j)
            lines << Element(QStringLiteral("judge_%1").arg(j), ScaledToTextOrBlank(run.Score[j] / 10, 0, 1));
        lines << Element(QStringLiteral("total"), JudgedRunText(run)) << QStringLiteral("</lastrider>")
              << QStringLiteral("<standings>");
        // LeaderOrder counts from 0 but holds list positions for half.Comp. The rank comes from
        // RoundRank, not from i, so the order of the list does not set it.
        for (int i = 0; i < order.LeaderCount(); ++i) {
            const int p = order.LeaderOrder[i];
            const CompetitorType &leader = half.Comp[p];
            const HalfPipeScoresType &theirs = leader.HalfPRound[round];
            lines << QStringLiteral("<result>") << Element(QStringLiteral("ridername"), leader.Name)
                  << Element(QStringLiteral("bib"), leader.Bib)
                  << Element(QStringLiteral("rank"), QString::number(RoundRank(theirs, p, round, rankingsByHeat)))
                  << Element(QStringLiteral("country"), leader.Team);
            // Every run up to MaxJudgedRuns gets an element, so all results have the same shape
            // however many runs were held.
            for (int r = 1; r <= MaxJudgedRuns; ++r)
                lines << Element(QStringLiteral("run_%1").arg(r), JudgedRunText(theirs.Run[r]));
            lines << Element(QStringLiteral("best_run"), RoundScoreText(theirs))
                  << QStringLiteral("<eim_id>0</eim_id>") << QStringLiteral("</result>");
        }
        lines << QStringLiteral("</standings>") << QStringLiteral("</eventupdate>");
        return lines;
    });
}

bool WriteActionSportsLines(const QString &path, const QStringList &lines, QString *error)
{
    return Guarded(Module, 304, false, [&] {
        // The whole text is gathered first and handed over in one call. The last line gets its CR
        // LF too.
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += ToCp1252(line) + "\r\n";
        return WriteFileSafely(path, bytes, error);
    });
}

} // namespace pistora
