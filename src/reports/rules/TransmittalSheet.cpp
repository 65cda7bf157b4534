/*
 * Writes three fixed-layout texts into a report writer: the form that accompanies the results,
 * cards for label stock, and a list of one run's times. Each entry point takes its half from the
 * report context, clears the writer and adds lines in print order, so nothing written earlier
 * survives. The form and the cards end with a page marker; the list of times runs through a
 * paginator and ends with a footer. Column positions come from padding each part to a fixed width,
 * so a changed width in one line has to be matched in the lines above and below it.
 */
#include "reports/rules/TransmittalSheet.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/model/RaceKinds.h"
#include "core/order/Sort.h"
#include "core/order/StartOrder.h"
#include "core/results/PlacePoints.h"
#include "core/results/Points.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunTimes.h"
#include "reports/rules/EventListParts.h"
#include "reports/rules/JudgedResults.h"
#include "reports/rules/ReportContext.h"
#include "reports/rules/ReportHeaders.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportPaginator.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

namespace {

// Goes with a number of its own into each GuardedVoid call below, so the pair identifies the
// report that was running.
constexpr const char *Module = "Print";

// The tests run from the special events to the general case: a snowboard or freestyle header is
// checked for its judged events first, then come the two cross events, and the race type decides
// only when none of them matched.
QString SheetDiscipline(const HeaderDataType &h)
{
    if (h.Snowboard || h.Freestyle) {
        if (IsHalfpipe(h))
            return QStringLiteral("Half Pipe");
        if (IsSlopestyle(h))
            return QStringLiteral("Slopestyle");
        if (IsBigAir(h))
            return QStringLiteral("Big Air");
    }
    if (IsFreeskiSX(h))
        return QStringLiteral("Ski Cross");
    if (IsSnowboardBX(h))
        return QStringLiteral("Boarder X");
    return DisciplineTitle(h.RaceType);
}

// The label brings its own trailing blanks, so the name column lines up only while the labels,
// translated ones included, keep the same length.
void OfficialLine(const ReportContext &context, TReportWriter &report, const char *label, const OfficialType &official)
{
    report.AddLine(Language(context, QString::fromLatin1(label)) + PadRight(official.Name, 36) + official.USSANum);
}

// ---- Seed cards ----

QString ClubText(const CompetitorType &c, const SeedCardOptionsType &options)
{
    // Five blanks stand in for a club that is not wanted, so the points after it stay in the same
    // column.
    return options.IncludeClubQuota ? PadRight(c.ClubQuota, 5) : Blanks(5);
}

// With an 11-column lead the part is 11 + 2 + 3 + 7 = 23 columns wide; CardRow counts on that
// width to place the right-hand label.
QString PointsPart(const QString &lead, const QString &code, int points)
{
    return lead + PadLeft(code, 2) + QStringLiteral("   ") + ScaledToText(points, 7, 2);
}

// A card is three lines high whatever the options: name, codes, blank. Options and race level only
// lengthen the first two lines.
void WideCard(TReportWriter &report, const HeaderDataType &h, const CompetitorType &c, const SeedCardOptionsType &options)
{
    const bool fis = IsFISLevel(h.RaceLevel);
    const QString code = DisciplineCode(h);
    QString first = PadRight(c.Name, 20);
    if (fis)
        first += PointsPart(QStringLiteral("   FIS  "), code, CompetitorFISPoints(c));
    report.AddLine(first);
    QString second = PadRight(CompetitorListCode(c), 10) + PadRight(c.Team, 5) + ClubText(c, options);
    // Outside FIS races the national points are the only points on the card, so they print
    // whatever IncludeUSSA says; in a FIS race they are an extra that the option switches.
    if (!fis || options.IncludeUSSA)
        second += PointsPart(QStringLiteral("   ") + PadRight(h.LGB, 5), code, CompetitorNationalPoints(c));
    report.AddLine(second);
    report.AddBlankLines(1);
}

// Writes one row of two labels side by side. The row must have the same height for every
// competitor and option, or the following rows drift off their labels: 1 + 2 + 1 + 2 + 2 = 8 lines
// on the big stock, 4 on the other. Five big rows and ten small ones therefore both fill 40 lines.
void CardRow(TReportWriter &report, const HeaderDataType &h, const CompetitorType &left, const CompetitorType *right,
             const SeedCardOptionsType &options)
{
    const bool big = options.Stock == SeedCardStock::Avery5163;
    const bool fis = IsFISLevel(h.RaceLevel);
    const QString code = DisciplineCode(h);
    if (big)
        report.AddBlankLines(1);
    report.AddLine(PadRight(left.Name, 31) + (right ? right->Name : QString()));
    // 10 + 21 columns equal the 31 of the name line above, so the right label starts at the same
    // column in both.
    QString second = PadRight(CompetitorListCode(left), 10) + PadRight(left.Team + QStringLiteral("  ") + ClubText(left, options), 21);
    // Nothing follows the right label, so its team and club are not padded.
    if (right)
        second += PadRight(CompetitorListCode(*right), 10) + right->Team +
                  (options.IncludeClubQuota ? QStringLiteral(" ") + right->ClubQuota : QString());
    report.AddLine(second);
    if (big)
        report.AddBlankLines(1);
    if (fis) {
        const QString lead = QStringLiteral("      FIS  ");
        // The 23 columns of the left part and 8 blanks again make 31, the start of the right
        // label.
        report.AddLine(PointsPart(lead, code, CompetitorFISPoints(left)) + Blanks(8) +
                       (right ? PointsPart(lead, code, CompetitorFISPoints(*right)) : QString()));
    } else {
        // The blank line takes the place of the FIS points and keeps the row height.
        report.AddBlankLines(1);
    }
    if (options.IncludeUSSA) {
        const QString lead = QStringLiteral("      ") + PadRight(h.LGB, 5);
        report.AddLine(PointsPart(lead, code, CompetitorNationalPoints(left)) + Blanks(8) +
                       (right ? PointsPart(lead, code, CompetitorNationalPoints(*right)) : QString()));
    } else {
        // An empty line holds the place of the national points for the same reason.
        report.AddLine(QString());
    }
    if (big)
        report.AddBlankLines(2);
}

// ---- Times for proofing ----

void ProofingHeadings(const ReportContext &context, TReportWriter &report, const QString &runWord)
{
    report.AddBlankLines(1);
    report.AddLine(Language(context, QStringLiteral("      ST   BIB  COMPETITOR-----------------  ")) + runWord);
    report.AddBlankLines(1);
}

} // namespace

// Lays the form out from top to bottom: race identification, check boxes, instructions, blanks for
// changes, officials, and the signature part. Header values and officials are copied as they
// stand; an empty one leaves its label with blanks behind it.
void TransmittalSheet(const ReportContext &context, TReportWriter &report)
{
    GuardedVoid(Module, 6301, [&] {
        const SexType &half = ReportHalf(context);
        const HeaderDataType &h = half.NonComp.Header;
        const OfficialsDataType &o = half.NonComp.Officials;
        // Shortens the many lookups of fixed Latin-1 texts. Texts that come from the race data do
        // not pass through it.
        const auto L = [&](const char *text) { return Language(context, QString::fromLatin1(text)); };
        report.Clear();
        report.AddLine(CenterText(L("RACE RESULT TRANSMITTAL SHEET"), 78));
        report.AddBlankLines(1);
        report.AddLine(h.RaceName);
        report.AddLine(PadRight(h.SkiAreaName, 27) + h.State);
        report.AddLine(PadRight(RaceCategoryName(h), 27) + h.Division);
        // A masters race covers both sexes on one sheet: this line carries the men's code, and a
        // second line below adds the women's code. Other races print the sex currently selected.
        const QString sex = h.Masters ? QStringLiteral("Men") : GenderWordUpper(Race.CurrentSex);
        // A race date of 0 means none is set; it is passed on as 0 instead of being converted to a
        // calendar day.
        const qint32 ymd = h.RaceDate == 0 ? 0 : DateToYmd(FromDateValue(h.RaceDate));
        report.AddLine(PadRight(h.USSARaceCode, 12) + PadRight(sex, 15) + PadRight(SheetDiscipline(h), 19) +
                       FormatYmdDate(ymd, 1, ReportInFrench()));
        if (h.Masters)
            report.AddLine(PadRight(h.USSARaceCodeF, 12) + PadRight(QStringLiteral("Women"), 15));
        if (IsFISLevel(h.RaceLevel))
            report.AddLine(SkiDataTextFileName(half));
        report.AddBlankLines(1);
        report.AddLine(L("Please Check One Of The Following:   Race Run         Race            Race"));
        report.AddLine(L("                                   As Scheduled  Postponed/Canceled  Changed"));
        report.AddBlankLines(1);
        report.AddLine(QStringLiteral("                                      ______         ______          ______"));
        report.AddBlankLines(1);
        // The sentence is joined before the lookup, so Language receives it whole, in one wording
        // with "alpine" and one without. Both wordings need an entry if they are to be translated.
        report.AddLine(Language(context, QStringLiteral("The data shown above is based on the") +
                                             (IsAlpineRace(h) ? QStringLiteral(" alpine") : QString()) +
                                             QStringLiteral(" schedule agreement for this race.")));
        // Each line is looked up by itself, so a translation has to keep the same line division.
        for (const char *line : {"The race name, sanction type and race code number can only be changed by USSA",
                                 "upon submission of a new schedule agreement. Changes of the organizer also",
                                 "require a new schedule agreement. Please contact the alpine technical office",
                                 "in Park City.",
                                 "Make any appropriate changes in date held, race location, sex and discipline",
                                 "held by crossing out the information shown and writing in the correct",
                                 "information in the changed race information below.",
                                 "All race results must be forwarded promptly with this form. Be sure that all",
                                 "changes from the original schedule agreement are shown below. This form must",
                                 "be returned for this race if this race is cancelled. Retain for later use",
                                 "only if this race has been postponed to a definite future date."})
            report.AddLine(L(line));
        report.AddBlankLines(1);
        report.AddLine(L("Changed Race Info.:  Date Event Held      _____________"));
        report.AddBlankLines(1);
        report.AddLine(L("                     Location Event Held  __________________________________"));
        report.AddBlankLines(1);
        report.AddLine(L("                     Sex Run In This Race ___   Discipline Of Race _________"));
        report.AddBlankLines(1);
        report.AddLine(L("                     Other _________________________________________________"));
        report.AddLine(L("                     (please use reverse if further explanation needed)"));
        report.AddBlankLines(1);
        report.AddLine(L("This race was supervised by the following USSA member Officials and Coaches:"));
        report.AddLine(L("                           Name                                USSA #"));
        report.AddBlankLines(1);
        OfficialLine(context, report, "Referee                   ", o.Ref);
        // Downhill and super-G have an assistant referee; other sports' events 1 and 4 do not.
        if (!h.Snowboard && !h.Freestyle && !h.XC && (h.RaceType == 1 || h.RaceType == 4))
            OfficialLine(context, report, "Assistant Referee         ", o.AsstRef);
        // Judged events list a head judge and the chief of competition; the officials for course,
        // start and finish are left out there.
        const bool judged = IsJudgedSnowEvent(h);
        if (!judged) {
            OfficialLine(context, report,
                         h.Snowboard || h.Freestyle ? "Chief of Event            " : "Chief of Race             ", o.ChiefOfRace);
            OfficialLine(context, report, "Chief of Course           ", o.ChiefOfCrs);
            OfficialLine(context, report, "Start Referee             ", o.StartRef);
            OfficialLine(context, report, "Finish Referee            ", o.FinishRef);
            // Any number of runs other than 1 prints exactly two setter lines, as the header data
            // is read for runs 1 and 2 only.
            if (h.NumRuns == 1) {
                OfficialLine(context, report, "Course Setter             ", o.CrsSetter1);
            } else {
                OfficialLine(context, report, "Course Setter Run 1       ", o.CrsSetter1);
                OfficialLine(context, report, "Course Setter Run 2       ", o.CrsSetter2);
            }
            OfficialLine(context, report, "Race Administrator        ", o.RaceAdmin);
            OfficialLine(context, report, "Chief of T & C            ", o.ChiefOfTC);
            report.AddBlankLines(1);
        } else {
            OfficialLine(context, report, "Head Judge                ", h.HalfPHeadJudge);
            OfficialLine(context, report, "Chief of Competition      ", o.ChiefOfRace);
            report.AddBlankLines(1);
        }
        report.AddLine(L("This race shall be valid for ussa points scoring as reported   Y    N"));
        report.AddLine(L("(if No, please submit TD report)"));
        report.AddBlankLines(1);
        // The TD's number is placed on the signature line itself, above the NAT# caption of the
        // next line.
        report.AddLine(QStringLiteral("________________________________         ") + PadRight(o.TD.USSANum, 20) +
                       QStringLiteral("___________"));
        report.AddLine(L("TD - ") + PadRight(o.TD.Name, 37) + L("NAT#                Date"));
        report.AddBlankLines(1);
        report.AddLine(L("Person assembling results packet: ") + PadRight(o.PacketAssembler.Name, 25) + L("Ph#: ") +
                       o.PacketAssemblerPhone);
        report.AddPageMarker();
    });
}

void SeedCards(const ReportContext &context, TReportWriter &report, int start, int fini, const SeedCardOptionsType &options)
{
    GuardedVoid(Module, 6302, [&] {
        const SexType &half = ReportHalf(context);
        const HeaderDataType &h = half.NonComp.Header;
        report.Clear();
        report.SeedCardLabels = options.Stock;
        report.AddBlankLines(1);
        if (options.Stock == SeedCardStock::BigWide) {
            // k counts cards from 0, so a range with fini below start prints none and leaves just
            // the opening blank line and the closing marker.
            for (int k = 0; k <= fini - start; ++k) {
                // The page is changed before the tenth card (k = 9), not after the ninth. A list
                // of exactly nine cards thus gets only the closing marker and no empty page.
                if (k > 0 && k % 9 == 0) {
                    report.AddPageMarker();
                    report.AddBlankLines(1);
                }
                WideCard(report, h, half.Comp[start + k], options);
            }
        } else if (fini >= start) {
            const int rowsPerPage = options.Stock == SeedCardStock::Avery5163 ? 5 : 10;
            // k counts rows of two. Positions 1 to 5 give (5 - 1) / 2 = 2, so rows 0 to 2 start at
            // 1, 3 and 5. The test for an empty range is needed because -1 / 2 is 0 in C++, and
            // the loop would otherwise run once.
            for (int k = 0; k <= (fini - start) / 2; ++k) {
                if (k > 0 && k % rowsPerPage == 0) {
                    report.AddPageMarker();
                    report.AddBlankLines(1);
                }
                const int left = start + 2 * k;
                // An odd count leaves the last row without a right-hand competitor; CardRow takes
                // the null pointer as an empty label.
                const CompetitorType *right = left + 1 <= fini ? &half.Comp[left + 1] : nullptr;
                CardRow(report, h, half.Comp[left], right, options);
            }
        }
        report.AddPageMarker();
    });
}

void ProofingReport(const ReportContext &context, TReportWriter &report, int run, int start, int fini, bool sortFirst)
{
    GuardedVoid(Module, 6303, [&] {
        const SexType &half = ReportHalf(context);
        const HeaderDataType &h = half.NonComp.Header;
        report.Clear();
        // Sorting comes before the rows are read, since the loop walks list positions. Without it
        // the competitors print in whatever order they have now.
        if (sortFirst) {
            if (run == 1) {
                SortByStartNumber(start, fini, true);
            } else {
                // BibboOrder reports a value back through this argument; the list has no use for
                // it.
                int used = 0;
                BibboOrder(start, fini, h.NumToReverse, used);
            }
        }
        const QString runWord = OrdinalSuffix(QString::number(run)) + QStringLiteral(" RUN");
        // A race of one run leaves the run out of the title, though the column heading still names
        // it.
        WriteRaceHeader(context,
                        h.NumRuns == 1 ? QStringLiteral("TIMES FOR PROOFING") : QStringLiteral("TIMES FOR PROOFING - ") + runWord,
                        report);
        report.AddBlankLines(1);
        report.AddLine(RepeatChar(QLatin1Char('-'), ReportLineWidth));
        ProofingHeadings(context, report, runWord);
        TReportPaginator pages(report, {.Limit = 42, .FooterCode = 99});
        // The hook refers to locals of this call, which is sound because the paginator lives and
        // ends in the same scope.
        SetTitledPageHooks(pages, context, [&] { ProofingHeadings(context, report, runWord); });
        // Counting from 27 leaves 42 - 27 = 15 rows under the taller header of the first page.
        pages.Begin(27);
        const bool fis = IsFISLevel(h.RaceLevel);
        for (int i = start; i <= fini; ++i) {
            const CompetitorType &c = half.Comp[i];
            const qint32 t = RunTimeMs(c, run);
            // Competitors without a time are passed over before NextRow, so they take up no line
            // of the page count.
            if (t == 0)
                continue;
            // NextRow has to precede the line: it is the step that can close a full page and open
            // the next one.
            pages.NextRow();
            report.AddLine(PadLeft(c.StartNumber, 8) + PadLeft(c.Bib, 6) + Blanks(2) + PadRight(c.Name, 28) +
                           (fis ? FormatTimeApostrophe(t) : FormatTimeMs(t, 8, context.TimePrecision)));
        }
        // The last page ends at the limit without the blank line of a full first page.
        pages.PadToLimit();
        // The closing footer is written directly, with the code and page number the paginator
        // holds.
        WritePageFooter(context, pages.FooterCode(), pages.Page(), report);
    });
}

} // namespace pistora
