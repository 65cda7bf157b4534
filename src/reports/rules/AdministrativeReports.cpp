/*
 * Writes three page-based reports about the entries of the current half: competitor lists, the
 * entry fee summary and the notes. Each one clears the writer, may reorder the range, writes its
 * title and headings, and then passes rows through a paginator. The paginator needs its EndPage
 * and StartPage callbacks before Begin, a NextRow before each row so that a page can turn there, a
 * Count for lines added outside NextRow, and Finish at the end. Sorting has to come before the
 * rows are read, because they are taken by position from the half's list.
 */
#include "reports/rules/AdministrativeReports.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/order/Sort.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"
#include "reports/rules/SecretaryReportParts.h"
#include "reports/rules/TextStartListParts.h"

#include <vector>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

// National means any race level that is not a FIS level; the choice decides between the two sets
// of points, codes and column layouts.
bool NationalRace(const HeaderDataType &h)
{
    return !IsFISLevel(h.RaceLevel);
}

// ---- Competitor lists ----

void CompetitorListHeadings(const ReportContext &context, const HeaderDataType &h, CompetitorListKind kind, bool clubYear,
                            int extra, TReportWriter &report)
{
    // Indexed by the option window's extra field number, 1 to 5, in the same order as the cases of
    // ExtraField; the two have to change together. With extra 2, the heading is CUSTOM1 and the
    // rows print Custom[1].
    static const char *const extraHeadings[] = {"", "    PAID", "    CUSTOM1", "    CUSTOM2", "    XREF1", "    XREF2"};
    const bool national = NationalRace(h);
    QString first, second;
    // The spacing in these texts matches the field widths in CompetitorListLine, so a column moved
    // here has to move there too. The points columns, for example, are 8 characters apart, as each
    // value is printed 8 wide.
    if (kind == CompetitorListKind::AllPoints) {
        first = QStringLiteral("    CODE COMPETITOR-----------------------------    DH      SL      GS      SG");
        second = national && clubYear
                     ? QStringLiteral("         SURNAME+NAME                CLS CLUB/YR  POINTS  POINTS  POINTS  POINTS")
                     : QStringLiteral("         SURNAME+NAME                CLS  NAT/YR  POINTS  POINTS  POINTS  POINTS");
    } else if (national) {
        first = Blanks(5) + QStringLiteral("ST  BIB  ") + h.LGB + QStringLiteral("      COMPETITOR-----------------------------    NAT");
        second = Blanks(5) + (clubYear ? QStringLiteral("NO  NO   NO        SURNAME+NAME                CLS CLUB/YR  POINTS")
                                       : QStringLiteral("NO  NO   NO        SURNAME+NAME                CLS  NAT/YR  POINTS"));
    } else {
        first = Blanks(5) + QStringLiteral("ST   BIB      CODE   COMPETITOR-----------------------     FIS");
        second = Blanks(5) + QStringLiteral("NO   NO              SURNAME+NAME                  NAT   POINTS");
    }
    report.AddLine(Language(context, first));
    QString secondLine = Language(context, second);
    // The all-points list has no extra column, and the range test keeps a number outside 1 to 5
    // from reading past the array.
    if (kind != CompetitorListKind::AllPoints && extra >= 1 && extra <= 5)
        secondLine += Language(context, QString::fromLatin1(extraHeadings[extra]));
    report.AddLine(secondLine);
    report.AddBlankLines(1);
}

QString ExtraField(const CompetitorType &c, int extra)
{
    switch (extra) {
    case 1:
        // A complimentary entry is marked by a special value in AmountPaid, which must not be
        // printed as money; the word is padded to the same 8 characters as an amount.
        return c.AmountPaid == ComplimentaryEntry ? QStringLiteral("    Comp") : ScaledToText(c.AmountPaid, 8, 2);
    case 2:
        return QStringLiteral("  ") + c.Custom[1];
    case 3:
        return QStringLiteral("  ") + c.Custom[2];
    case 4:
        return QStringLiteral("  ") + c.XRef[1];
    case 5:
        return QStringLiteral("  ") + c.XRef[2];
    default:
        return QString();
    }
}

// Makes one row in one of three layouts: all points, national or FIS. The FIS row carries neither
// class nor year of birth and shows the team after the name, as its headings do. Only the two
// single-points layouts append the extra field.
QString CompetitorListLine(const CompetitorType &c, const HeaderDataType &h, CompetitorListKind kind, bool clubYear, int extra)
{
    const bool national = NationalRace(h);
    if (kind == CompetitorListKind::AllPoints) {
        QString line = PadLeft(CompetitorListCode(c), 8) + QLatin1Char(' ') + PadRight(c.Name, 28) +
                       PadRight(ClassWithSex(c), 3) + PadLeft(national && clubYear ? c.ClubQuota : c.Team, 5) +
                       SlashYearOfBirth(c);
        // Points are stored from index 1, and 1 to 4 land under the headings DH, SL, GS and SG in
        // that order.
        for (int d = 1; d <= 4; ++d)
            line += FormatPointsOrBlank(national ? c.UssaPoints[d] : c.FisPoints[d], 8, 2);
        return line;
    }
    if (national)
        return Blanks(4) + PadLeft(c.StartNumber, 3) + PadLeft(c.Bib, 5) + PadLeft(c.USSANumber, 10) + Blanks(2) +
               PadRight(c.Name, 28) + PadRight(ClassWithSex(c), 3) + PadLeft(clubYear ? c.ClubQuota : c.Team, 5) +
               SlashYearOfBirth(c) + FormatPointsOrBlank(CompetitorNationalPoints(c), 8, 2) + ExtraField(c, extra);
    return Blanks(4) + PadLeft(c.StartNumber, 3) + PadLeft(c.Bib, 6) + PadLeft(c.FISNumber, 10) + Blanks(3) +
           PadRight(c.Name, 28) + Blanks(2) + PadRight(c.Team, 3) + FormatPointsOrBlank(CompetitorFISPoints(c), 9, 2) +
           ExtraField(c, extra);
}

// The text whose change starts a new group: team, class or club.
QString GroupKey(const CompetitorType &c, CompetitorListKind kind)
{
    // Kinds without groups give an empty key for everyone, so no change of group would ever be
    // seen for them.
    switch (kind) {
    case CompetitorListKind::ByTeam:
        return c.Team;
    case CompetitorListKind::ByClass:
        return ClassWithSex(c);
    case CompetitorListKind::ByClub:
        return c.ClubQuota;
    default:
        return QString();
    }
}

// ---- Financial report ----

struct FeeGroupsType {
    // Complimentary and correct entries need no sum: the first pay nothing towards the total, and
    // the second come to the fee times their count. The sums hold what was paid, not the
    // difference from the fee.
    int Comp = 0, Correct = 0, Under = 0, Over = 0;
    qint64 UnderSum = 0, OverSum = 0;
};

enum class FeeGroup { Comp, Correct, Under, Over };

FeeGroup FeeGroupOf(const CompetitorType &c, qint32 fee)
{
    // The complimentary mark has to be tested first, or its special value would be compared with
    // the fee as if it were a payment. After that, with a fee of 2500, paying 2500 is Correct,
    // 2000 is Under and 3000 is Over.
    if (c.AmountPaid == ComplimentaryEntry)
        return FeeGroup::Comp;
    if (c.AmountPaid == fee)
        return FeeGroup::Correct;
    return c.AmountPaid < fee ? FeeGroup::Under : FeeGroup::Over;
}

QString Amount(qint64 value)
{
    // The width of 18 makes the three money columns of the summary line up under their headings.
    return ScaledToText(value, 18, 2);
}

} // namespace

// Runs in a fixed order: ask for the options, ask about new pages, sort, then write. Both
// questions come before the sort, so a cancelled report leaves the competitors in their old order.
// The writer has been cleared by then, however, so the previous report text is gone.
bool CompetitorLists(const ReportContext &context, TReportWriter &report, CompetitorListKind kind, int start, int fini,
                     const AskCompetitorListsOptions &ask)
{
    bool result = true;
    GuardedVoid(Module, 6201, [&] {
        const SexType &half = ReportHalf(context);
        const HeaderDataType &h = half.NonComp.Header;
        const bool national = NationalRace(h);
        report.Clear();
        // An empty ask function counts the same as Cancel, so the list is not written without a
        // set of options.
        const std::optional<CompetitorListsOptionsType> chosen = ask ? ask(national) : std::nullopt;
        if (!chosen) {
            result = false;
            // This leaves only the guarded lambda; the caller learns of the cancel through result,
            // which the lambda captures by reference.
            return;
        }
        const CompetitorListsOptionsType options = *chosen;
        bool newPage = false;
        if (kind == CompetitorListKind::ByTeam || kind == CompetitorListKind::ByClub) {
            const PromptButton answer = ThePrompts().ask(
                kind == CompetitorListKind::ByTeam ? QStringLiteral("Each Team on a new page ?") : QStringLiteral("Each Club on a new page ?"),
                PromptKind::Confirmation, {PromptButton::Yes, PromptButton::No, PromptButton::Cancel}, PromptButton::Yes);
            // Any answer other than Yes or No counts as a cancel, including Cancel itself.
            if (answer != PromptButton::Yes && answer != PromptButton::No) {
                result = false;
                return;
            }
            newPage = answer == PromptButton::Yes;
        }
        // The sorts are given positions only, so they work on the race data itself and the new
        // order remains after the report. The current order and all points reach the default case
        // and print the list as it stands.
        switch (kind) {
        case CompetitorListKind::ByName:
            SortByName(start, fini, true);
            break;
        case CompetitorListKind::ByTeam:
            SortByTeam(start, fini, true);
            break;
        case CompetitorListKind::ByClass:
            SortByClass(start, fini, true);
            break;
        case CompetitorListKind::ByPoints:
            SortBySeedPoints(start, fini, !h.Snowboard);
            break;
        case CompetitorListKind::ByClub:
            SortByClubQuota(start, fini, true);
            break;
        default:
            break;
        }
        // The options are remembered from run to run, so a Club/Year choice made for a national
        // race may still be set when a FIS race is listed; it is ignored there.
        const bool clubYear = national && options.Options == 1;
        const int extra = options.Extra;
        QString title = Language(context, QStringLiteral("LIST OF COMPETITORS"));
        if (kind == CompetitorListKind::AllPoints)
            title = national ? Language(context, QStringLiteral("LIST OF COMPETITORS - ")) + PadRight(h.LGB, 4) +
                                   Language(context, QStringLiteral(" POINTS"))
                             : Language(context, QStringLiteral("LIST OF COMPETITORS - FIS POINTS"));
        WriteSportTitleBlock(context, report, title);
        report.AddBlankLines(1);
        CompetitorListHeadings(context, h, kind, clubYear, extra, report);

        TReportPaginator pages(report, {.Limit = 40, .FooterCode = 0});
        // The callbacks hold references to local values of this body, which is sound because the
        // paginator is a local declared after them and goes away first.
        pages.EndPage = [&](TReportPaginator &p) { PaddedPageEnd(context, p, true); };
        // Later pages repeat the title and column headings, with the same kind, club/year and
        // extra choices as the first page.
        pages.StartPage = [&](TReportPaginator &p) {
            WriteReportTitle(context, p.Writer());
            p.Writer().AddBlankLines(1);
            CompetitorListHeadings(context, h, kind, clubYear, extra, p.Writer());
        };
        pages.Begin(3);
        const bool grouped = kind == CompetitorListKind::ByTeam || kind == CompetitorListKind::ByClass ||
                             kind == CompetitorListKind::ByClub;
        for (int i = start; i <= fini; ++i) {
            const CompetitorType &c = half.Comp[i];
            // The test for i > start comes before the look at the previous competitor, so the
            // first row never reads outside the range and never opens with a gap. Groups are found
            // by comparing neighbours, so they rely on the sort above having brought equal keys
            // together.
            if (grouped && i > start && GroupKey(c, kind) != GroupKey(half.Comp[i - 1], kind)) {
                report.AddBlankLines(1);
                pages.Count(1);
                // The page is filled with blank lines until the counter passes the limit, and the
                // NextRow below then meets a full page. With a limit of 40 and a counter of 12,
                // that takes 29 lines and ends at 41. Lists by class were never asked about new
                // pages.
                if (newPage && kind != CompetitorListKind::ByClass)
                    while (pages.Counter() <= pages.Limit()) {
                        report.AddBlankLines(1);
                        pages.Count(1);
                    }
            }
            pages.NextRow();
            report.AddLine(CompetitorListLine(c, h, kind, clubYear, extra));
        }
        pages.Finish();
    });
    return result;
}

// Goes through the range once to count and add up the groups for the summary, then once more for
// each group that is listed by name. The sort therefore only affects the order within a group, not
// who belongs to it.
void FinancialReport(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 6202, [&] {
        const SexType &half = ReportHalf(context);
        const HeaderDataType &h = half.NonComp.Header;
        // Held in 64 bits so that the products of fee and count below are worked out in 64 bits
        // too.
        const qint64 fee = h.RaceFee;
        report.Clear();
        if (sortFirst)
            SortByAmountPaid(start, fini, true);
        FeeGroupsType n;
        for (int i = start; i <= fini; ++i) {
            const CompetitorType &c = half.Comp[i];
            switch (FeeGroupOf(c, h.RaceFee)) {
            case FeeGroup::Comp:
                ++n.Comp;
                break;
            case FeeGroup::Correct:
                ++n.Correct;
                break;
            case FeeGroup::Under:
                ++n.Under;
                n.UnderSum += c.AmountPaid;
                break;
            case FeeGroup::Over:
                ++n.Over;
                n.OverSum += c.AmountPaid;
                break;
            }
        }
        // An empty range, with fini below start, counts as 0 instead of a negative number.
        const int size = fini >= start ? fini - start + 1 : 0;
        WriteSportTitleBlock(context, report, Language(context, QStringLiteral("FINANCIAL REPORT")));
        report.AddBlankLines(2);
        report.AddLine(CenterText(Language(context, QStringLiteral("RACE FEE IS  $")) + ScaledToText(fee, 0, 2), ReportLineWidth));
        report.AddBlankLines(1);
        report.AddLine(Blanks(16) + Language(context, QStringLiteral(" NUMBER OF          ACTUAL             IDEAL")));
        report.AddLine(Blanks(16) + Language(context, QStringLiteral("COMPETITORS         AMOUNT            AMOUNT         DIFFERENCE")));
        report.AddBlankLines(1);
        // Those who paid correctly have the same actual and ideal amount by definition, so the
        // difference is a plain 0.
        report.AddLine(Language(context, QStringLiteral("PAID CORRECTLY")) + IntToTextWidth(n.Correct, 10) + Amount(fee * n.Correct) +
                       Amount(fee * n.Correct) + Amount(0));
        report.AddLine(Language(context, QStringLiteral("COMP          ")) + IntToTextWidth(n.Comp, 10));
        // Differences are actual minus ideal, so this line comes out negative and the over paid
        // line positive.
        report.AddLine(Language(context, QStringLiteral("UNDER PAID    ")) + IntToTextWidth(n.Under, 10) + Amount(n.UnderSum) +
                       Amount(fee * n.Under) + Amount(n.UnderSum - fee * n.Under));
        report.AddLine(Language(context, QStringLiteral("OVER PAID     ")) + IntToTextWidth(n.Over, 10) + Amount(n.OverSum) +
                       Amount(fee * n.Over) + Amount(n.OverSum - fee * n.Over));
        report.AddLine(Blanks(19) + QStringLiteral("_____") + Blanks(11) + QStringLiteral("_______") + Blanks(11) +
                       QStringLiteral("_______") + Blanks(11) + QStringLiteral("_______"));
        // With a fee of 2500, 10 correct, 2 complimentary, 3 under paid with 6000 in all and 1
        // over paid with 3000, actual is 6000 + 3000 + 25000 = 34000 and ideal is 2500 * (16 - 2)
        // = 35000. The difference of -1000 equals the two group differences, -1500 and +500.
        const qint64 actual = n.UnderSum + n.OverSum + fee * n.Correct;
        const qint64 ideal = fee * (size - n.Comp);
        report.AddLine(Language(context, QStringLiteral("TOTAL")) + IntToTextWidth(size, 19) + Amount(actual) + Amount(ideal) +
                       Amount(actual - ideal));
        report.AddBlankLines(2);

        TReportPaginator pages(report, {.Limit = 44, .FooterCode = 0, .CounterAfterHeadings = 1});
        pages.EndPage = [&](TReportPaginator &p) { PaddedPageEnd(context, p); };
        pages.StartPage = [&](TReportPaginator &p) { TitlePageStart(context, p); };
        // The start count is a fixed number, not one taken from the writer, so it has to be looked
        // at again when summary lines are added or removed.
        pages.Begin(18);
        const QString listName = IsFISLevel(h.RaceLevel) ? QStringLiteral(" FIS") : h.LGB;
        const struct {
            FeeGroup Group;
            int Count;
            // Those who paid correctly are left out of the named lists; the table order is also
            // the print order.
            const char *Name;
        } groups[] = {{FeeGroup::Comp, n.Comp, "COMP"}, {FeeGroup::Under, n.Under, "UNDER PAID"}, {FeeGroup::Over, n.Over, "OVER PAID"}};
        for (const auto &group : groups) {
            if (group.Count == 0)
                continue;
            report.AddBlankLines(2);
            report.AddLine(PadRight(Language(context, QString::fromLatin1(group.Name)), 16) + listName +
                           Language(context, QStringLiteral("     COMPETITOR-----------------------------  ")) + listName +
                           Language(context, QStringLiteral("    AMOUNT")));
            report.AddLine(Blanks(11) +
                           Language(context, QStringLiteral("BIB    NO     SURNAME+NAME                 CLS NAT/YR POINTS     PAID")));
            report.AddBlankLines(1);
            // Covers the two blank lines, the two heading lines and the blank line after them,
            // which were written without NextRow.
            pages.Count(5);
            for (int i = start; i <= fini; ++i) {
                const CompetitorType &c = half.Comp[i];
                if (FeeGroupOf(c, h.RaceFee) != group.Group)
                    continue;
                pages.NextRow();
                // Complimentary entries leave the paid column empty, since their AmountPaid is a
                // mark and not a sum.
                report.AddLine(Blanks(10) + PadLeft(c.Bib, 4) + QLatin1Char(' ') + PadLeft(CompetitorListCode(c), 8) + Blanks(2) +
                               PadRight(c.Name, 28) + QLatin1Char(' ') + PadRight(ClassWithSex(c), 3) + QLatin1Char(' ') +
                               PadRight(c.Team, 3) + SlashYearOfBirth(c) + ScaledToText(CompetitorPoints(c), 7, 2) +
                               (group.Group == FeeGroup::Comp ? QString() : ScaledToText(c.AmountPaid, 9, 2)));
            }
            // The next group's five heading lines would otherwise start near the foot of the page:
            // from 37 they end at 42, still within 44. The over paid group is the last, so Finish
            // closes its page instead.
            if (group.Group != FeeGroup::Over && pages.Counter() > 37)
                pages.BreakPage();
        }
        pages.Finish();
    });
}

// Lists only competitors whose notes hold more than blanks. Without sortFirst the rows follow the
// present order of the list.
void NotesReport(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 6203, [&] {
        const SexType &half = ReportHalf(context);
        report.Clear();
        if (sortFirst)
            SortByName(start, fini, true);
        WriteSportTitleBlock(context, report, Language(context, QStringLiteral("NOTES REPORT")));
        report.AddBlankLines(2);
        report.AddLine(Language(context, QStringLiteral("BIB  NAME                 NAT    NOTES")));
        report.AddBlankLines(1);
        TReportPaginator pages(report, {.Limit = 44, .FooterCode = 0, .CounterAfterHeadings = 1});
        pages.EndPage = [&](TReportPaginator &p) { PaddedPageEnd(context, p); };
        pages.StartPage = [&](TReportPaginator &p) { TitlePageStart(context, p); };
        pages.Begin(7);
        for (int i = start; i <= fini; ++i) {
            const CompetitorType &c = half.Comp[i];
            // Skipped before NextRow, so a competitor without notes takes no line from the page
            // and cannot cause a page break.
            if (TrimBlanks(c.Notes).isEmpty())
                continue;
            pages.NextRow();
            // Names get 20 characters here, not the 28 of the other lists, which leaves room for
            // the notes.
            report.AddLine(PadLeft(c.Bib, 4) + QLatin1Char(' ') + PadRight(c.Name, 20) + QLatin1Char(' ') + PadRight(c.Team, 3) +
                           QLatin1Char(' ') + PadRight(c.Notes, 50));
        }
        pages.Finish();
    });
}

} // namespace pistora
