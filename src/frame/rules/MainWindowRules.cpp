/*
 * Works out what the main window asks, shows and reports, from start-up checks to the error post
 * at close. The checks on disk space, F-values and class ages only answer whether to ask; the
 * change itself is a separate step, as with ApplyClassAgeUpdate. The statistics and the status
 * panel read the global Race and its current half, so their result follows whichever half is
 * selected at the time of the call. StatsText builds on CountRunStatus, and ShowCompetitorCounts
 * on SportCaptionPrefix.
 */
#include "frame/rules/MainWindowRules.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/TextUtils.h"
#include "core/base/VersionInfo.h"
#include "core/model/EventTables.h"
#include "core/model/RaceData.h"
#include "core/model/StatusWords.h"
#include "core/ports/MainView.h"
#include "core/results/RunStatus.h"

#include <QUrl>

namespace pistora {

QString LowDiskSpaceQuestion(const QString &folder, qint64 freeBytes)
{
    // Exactly LowDiskSpaceBytes still counts as enough, so 10485760 asks nothing and 10485759
    // asks. A negative value also leads to the question and is printed as it stands.
    if (freeBytes >= LowDiskSpaceBytes)
        return {};
    return QStringLiteral("The data folder ") + folder + QStringLiteral(" is low on available disk space (") +
           QString::number(freeBytes) + QStringLiteral(" bytes)") + QStringLiteral("\r\r") +
           QStringLiteral("Ideally, please close the software and free up space before continuing") +
           QStringLiteral("\r\r") + QStringLiteral("Close Now?");
}

QDate RaceDateLimit(const QString &seasonLabel)
{
    // Only the first four characters are read: "2023-24" gives 30 November 2024. If they are not a
    // number, toInt() returns 0 and the limit falls in year 1.
    return QDate(seasonLabel.left(4).toInt() + 1, 11, 30);
}

bool DefaultFNumbersNeedUpdate(const FFactorsDataType &factors)
{
    // In the order DH, SL, GS, SG, AC. FNumber counts from 1 and this array from 0, hence the i -
    // 1 below. FNumberUpdateQuestion repeats the same values as text, so both must be changed
    // together.
    const int expected[] = {1250, 730, 1010, 1190, 1360};
    for (int i = 1; i <= 5; ++i)
        if (factors.FNumber[i] != expected[i - 1])
            return true;
    return false;
}

QString FNumberUpdateQuestion()
{
    return QStringLiteral("The Default FNumbers, which are used when a new race is\rcreated, need to be updated.\r\r"
                          "They should be:\r     DH  1250\r     SL     730\r     GS   1010\r     SG   1190\r"
                          "     AC   1360\r\rUpdate now?\r\r(Note: this changes the Defaults, not the Current Race)");
}

bool ClassAgesNeedUpdate(const ClassDataType &classes)
{
    // An exact, case-sensitive match on one description is enough; items after the eighth are not
    // looked at.
    for (int i = 1; i <= 8; ++i)
        if (classes.ClassItem[i].ClassDescription == QLatin1String("J-3"))
            return true;
    return false;
}

void ApplyClassAgeUpdate(ClassDataType &classes)
{
    // Nine rows for class items 1 to 9, in this order. The row count is repeated as the bound of
    // the filling loop below.
    const struct {
        int age;
        const char *description;
    } items[] = {{7, "U8"}, {9, "U10"}, {11, "U12"}, {13, "U14"}, {15, "U16"}, {17, "U18"}, {20, "U21"}, {98, "SR"}, {99, ""}};
    // All 15 items are emptied first, because the table fills only nine and items 10 to 15 would
    // otherwise keep their former ages and names.
    for (int i = 1; i <= 15; ++i) {
        classes.ClassItem[i].ClassAge = 0;
        classes.ClassItem[i].ClassDescription.clear();
    }
    for (int i = 0; i < 9; ++i) {
        classes.ClassItem[i + 1].ClassAge = items[i].age;
        classes.ClassItem[i + 1].ClassDescription = QString::fromLatin1(items[i].description);
    }
}

QList<int> SpreadColumnWidths(const QList<int> &storedWidths, int columnCount, int windowWidth)
{
    QList<int> widths = storedWidths;
    if (columnCount <= 0)
        return widths;
    // Missing widths are added as 0 so that every index below columnCount exists when pixels are
    // handed out. Surplus stored widths stay at the end and receive nothing.
    while (widths.size() < columnCount)
        widths << 0;
    int column = 0;
    // A window 805 wide with 3 columns has 5 pixels to give: columns 0 and 1 get two each and
    // column 2 gets one. At 800 or less the loop does not run and the stored widths are kept.
    for (int n = windowWidth - 800; n > 0; --n) {
        ++widths[column];
        column = (column + 1) % columnCount;
    }
    return widths;
}

RunStatusCountsType CountRunStatus(int run)
{
    return Guarded("Main", 401, RunStatusCountsType(), [run] {
        RunStatusCountsType counts;
        const SexType &half = Race.Sex[Race.CurrentSex];
        for (int i = 1; i <= half.NumberComps; ++i) {
            // Competitors with any other status are skipped, so the five counters can add up to
            // less than NumberComps.
            switch (GetRunStatus(half.Comp[i], run)) {
            case StatusTime: ++counts.WithTime; break;
            case StatusDNS: ++counts.DNS; break;
            case StatusDNF: ++counts.DNF; break;
            case StatusDSQ: ++counts.DSQ; break;
            case StatusDNQ: ++counts.DNQ; break;
            default: break;
            }
        }
        return counts;
    });
}

namespace {

// "12 DSQ" and the like.
QString CountOf(int count, qint32 status)
{
    return QString::number(count) + u' ' + StatusWord(status);
}

QString runBlock(const RunStatusCountsType &c)
{
    return QString::number(c.WithTime) + QStringLiteral(" with a time") + QStringLiteral("\r") +
           CountOf(c.DSQ, StatusDSQ) + QStringLiteral("\r") + CountOf(c.DNF, StatusDNF) + QStringLiteral("\r") +
           CountOf(c.DNS, StatusDNS);
}

} // namespace

QString StatsText()
{
    return Guarded("Main", 402, QString(), [] {
        const SexType &half = Race.Sex[Race.CurrentSex];
        const QString head = QString::number(half.NumberComps) + QStringLiteral(" Competitors") + QStringLiteral("\r\r");
        const RunStatusCountsType run1 = CountRunStatus(1);
        // A one-run race leaves out the run headings, and run 2 is not counted at all.
        if (half.NonComp.Header.NumRuns == 1)
            return head + runBlock(run1);
        const RunStatusCountsType run2 = CountRunStatus(2);
        QString text = QStringLiteral("1st Run:\r\r") + runBlock(run1) + QStringLiteral("\r\r") +
                       QStringLiteral("2nd Run:") + QStringLiteral("\r\r") + runBlock(run2);
        // The other lines are shown even with a count of zero; this one appears only when there is
        // something to report.
        if (run2.DNQ != 0)
            text += QStringLiteral("\r") + CountOf(run2.DNQ, StatusDNQ);
        return head + text;
    });
}

QString SportCaptionPrefix(int selectedSport)
{
    return Guarded("USSALib", 2601, QString(), [&] {
        const QStringList &sports = SportItems();
        // Covers both -1 for no selection and an index past the end of the list, so the lookup
        // below stays within bounds.
        if (selectedSport < 0 || selectedSport >= sports.size())
            return QString();
        return sports[selectedSport] + QStringLiteral(", ");
    });
}

void ShowCompetitorCounts(MainView &view, int selectedSport, const QString &selectedEventText, bool raceOpen)
{
    GuardedVoid("USSALib", 2602, [&] {
        constexpr int CountsPanel = 1;
        if (!raceOpen) {
            // Reading the panel first avoids writing a text it already shows, here and again at
            // the end of the function.
            if (!view.StatusText(CountsPanel).isEmpty())
                view.SetStatusText(CountsPanel, QString());
            return;
        }
        const SexType &half = CurrentHalf();
        QString text = SportCaptionPrefix(selectedSport) + selectedEventText;
        // Both sexes of a masters race share one half, so naming a gender would be wrong there.
        if (!half.NonComp.Header.Masters)
            text += QStringLiteral(", ") + GenderWord(Race.CurrentSex);
        text += QStringLiteral(" - ") + QString::number(half.NumberComps) + QStringLiteral(" Comps");
        if (half.NumberHidden > 0)
            text += QStringLiteral(" + ") + QString::number(half.NumberHidden) + QStringLiteral(" Hidden");
        if (view.StatusText(CountsPanel) != text)
            view.SetStatusText(CountsPanel, text);
    });
}

QString GetWindowsUserName()
{
    return Guarded("Main", 403, QStringLiteral("Unknown"), [] {
        // A user name that comes back empty is reported the same way as one that cannot be read.
        const QString name = UserName();
        return name.isEmpty() ? QStringLiteral("Unknown") : name;
    });
}

QString ErrorLogBody(const QString &computerName, const QString &userName, const QString &trace,
                     const QString &closingTime)
{
    // Percent-encoding leaves only ASCII characters, so fromLatin1 loses nothing. A value "a&b"
    // becomes "a%26b" and cannot start a new field.
    auto enc = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    return QStringLiteral("&software=Pistora&ver=") + enc(VersionNumber) + QStringLiteral("&rev=") +
           enc(RevisionNumber) + QStringLiteral("&subRev=") + enc(SubRevision) + QStringLiteral("&cname=") +
           enc(computerName.trimmed()) + QStringLiteral("&cuser=") + enc(userName.trimmed()) +
           QStringLiteral("&log=") + enc(trace + QStringLiteral("\r") + QStringLiteral("Closing software at ") + closingTime);
}

} // namespace pistora
