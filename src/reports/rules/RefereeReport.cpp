/*
 * Lays out a one-band Letter form for the disqualifications, non-starters and non-finishers of one
 * run, and writes the current race into it. The two halves meet only through object names: the
 * template creates memos called H1 to H10, Q plus row and column, and Memo plus number, and the
 * fill step looks them up by those names, so both must change together. The template has to exist
 * before it is filled. Race data comes from the shared current half, not from a parameter. Entries
 * that don't fit on the form are reported back as messages.
 */
#include "reports/rules/RefereeReport.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/results/RaceCodes.h"
#include "core/results/RunStatus.h"
#include "reports/rules/ReportLanguage.h"
#include "reports/rules/ReportObjects.h"

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

// The headings and bib grids scale with this width, but the header fields and disqualification
// columns use fixed positions chosen for 740: the last column starts at 490 and is 250 wide.
// Changing the width means changing those numbers too.
constexpr double FormWidth = 740;
constexpr double RowHeight = 24;

ReportObjectType heading(const QString &name, double top, const QString &value)
{
    return BarObject(name, 0, top, FormWidth, 18, value);
}

// Row 3, column B gives "Q3B". Rows count from 1.
QString q(int row, char column)
{
    return QStringLiteral("Q") + QString::number(row) + QLatin1Char(column);
}

QString memoName(int n)
{
    return QStringLiteral("Memo") + QString::number(n);
}

// A labelled field of the header block: the label, the value memo Hn and a line under it.
void field(ReportBandType &form, int n, const QString &label, double left, double top, double labelWidth,
           double valueWidth)
{
    // The value starts where the label ends: field 2 has its label at 380, its value from 380 + 84
    // = 464 to 734. The line lies at top + 19, inside the 20-high memo, so rows 22 apart don't
    // touch.
    form.Objects << MemoObject(QStringLiteral("HLabel") + QString::number(n), left, top, labelWidth, 20, label, 12, true)
                 << MemoObject(QStringLiteral("H") + QString::number(n), left + labelWidth, top, valueWidth, 20)
                 << LineObject(QStringLiteral("HLine") + QString::number(n), left + labelWidth, top + 19, valueWidth);
}

// A grid of bib places: memos first..first + count - 1, `columns` to a row.
void bibGrid(ReportBandType &form, int first, int count, int columns, double top)
{
    // This is a floating-point width, so 12 columns of about 61.67 still fill the whole form.
    const double width = FormWidth / columns;
    for (int i = 0; i < count; ++i) {
        // The remainder picks the column and the integer division picks the row. With 12 columns,
        // i = 13 lands in column 1 of row 1, both counted from 0.
        ReportObjectType m = MemoObject(memoName(first + i), (i % columns) * width, top + (i / columns) * RowHeight, width,
                                  RowHeight, QString(), 12, true, ReportHAlign::Center);
        m.Framed = true;
        m.PenWidth = 0.5;
        form.Objects << m;
    }
}

// Month, day and year without leading zeros, so 5 March 2024 becomes "3/5/2024". A zero value
// means no date and gives an empty text.
QString dateText(DateTimeValue value)
{
    if (value == 0)
        return QString();
    const QDate d = FromDateValue(value);
    return QStringLiteral("%1/%2/%3").arg(d.month()).arg(d.day()).arg(d.year());
}

// Writes through a reference into the form's own object, so the name must be one the template
// created.
void set(TBandedReport &form, const QString &name, const QString &value)
{
    ReportObjectType &m = form.Object(name);
    m.Text = value;
}

} // namespace

// The items named here are the ones the fill step leaves blank: it writes no details, publishing
// time, deadline or signature.
const QString RefereeReportQuestion = QStringLiteral(
    "Referee Report:\r\rThe information on the report must be verified and\radditional information filled in, "
    "including:\r - Details for DQs\r - Time Published\r - Deadline\r - Referee Signature\r\rContinue?");

const QString RefereeNoDSQsText = QStringLiteral("  --  NO DSQs  --");

// Takes the singular, since the "s" is added here: "DSQ" with room 11 yields "Too many DSQs!" and
// "11 DSQs to be listed".
QString RefereeTooManyText(const QString &what, int room)
{
    return QStringLiteral("Too many ") + what + QStringLiteral("s!\r\rThere is only room on the form for\r") +
           QString::number(room) + u' ' + what +
           QStringLiteral("s to be listed. The remaining\rwill need to be written manually!");
}

TBandedReport MakeRefereeReportTemplate()
{
    TBandedReport report;
    report.Page.Size = QPageSize::Letter;
    report.Page.MarginMm = 10;

    ReportBandType form;
    form.Name = QStringLiteral("RefereeForm");
    form.Kind = ReportBandKind::PageHeader;
    form.Height = 960;

    form.Objects << MemoObject(QStringLiteral("FormTitle"), 0, 0, FormWidth, 28, QStringLiteral("REFEREE'S REPORT"), 20, true,
                         ReportHAlign::Center);
    ReportObjectType run = MemoObject(QStringLiteral("Run"), 600, 4, 140, 22, QStringLiteral("Run 1"), 14, true, ReportHAlign::Right);
    run.Font.Underline = true;
    form.Objects << run;

    form.Objects << FrameObject(QStringLiteral("HeaderFrame"), 0, 34, FormWidth, 98);
    field(form, 1, QStringLiteral("Ski Area:"), 6, 38, 84, 270);
    field(form, 2, QStringLiteral("Country:"), 380, 38, 84, 270);
    field(form, 3, QStringLiteral("Race Code:"), 6, 60, 84, 270);
    field(form, 4, QStringLiteral("Race Name:"), 380, 60, 84, 270);
    field(form, 5, QStringLiteral("Race Date:"), 6, 82, 84, 270);
    field(form, 6, QStringLiteral("Level:"), 380, 82, 84, 270);
    field(form, 7, QStringLiteral("Gender:"), 6, 104, 84, 270);
    field(form, 8, QStringLiteral("Discipline:"), 380, 104, 84, 270);

    // Disqualifications: a table of 11 rows.
    constexpr double dsqTop = 142;
    // The column headings take the first 20 units under the bar, and the rows start below them.
    constexpr double tableTop = dsqTop + 20;
    struct Column {
        char Id;
        double Left;
        double Width;
        const char *Heading;
    };
    // Each Left is the previous Left plus its Width, ending at 490 + 250 = 740. The letters become
    // part of the memo names.
    const Column columns[] = {{'A', 0, 50, "Bib"},      {'B', 50, 220, "Competitor"}, {'C', 270, 60, "Team"},
                              {'D', 330, 50, "Gate"},   {'E', 380, 110, "Rule"},      {'F', 490, 250, "Details / Reason"}};
    form.Objects << heading(QStringLiteral("DSQHeading"), dsqTop, QStringLiteral("DISQUALIFICATIONS"));
    for (const Column &c : columns) {
        form.Objects << MemoObject(QStringLiteral("DSQColumn") + QLatin1Char(c.Id), c.Left + 2, tableTop, c.Width - 4, 20,
                             QString::fromLatin1(c.Heading), 11, true);
        // Column A gets no rule because the frame already draws the left edge. The zero width
        // makes the line vertical.
        if (c.Left > 0)
            form.Objects << LineObject(QStringLiteral("DSQRule") + QLatin1Char(c.Id), c.Left, tableTop, 0,
                                 20 + RefereeDSQRows * RowHeight);
    }
    form.Objects << FrameObject(QStringLiteral("DSQFrame"), 0, tableTop, FormWidth, 20 + RefereeDSQRows * RowHeight);
    for (int k = 1; k <= RefereeDSQRows; ++k) {
        const double top = tableTop + 20 + (k - 1) * RowHeight;
        form.Objects << LineObject(QStringLiteral("DSQRow") + QString::number(k), 0, top, FormWidth);
        for (const Column &c : columns) {
            // No memo exists for this column, so a name such as Q1F can't be filled; the fill
            // loops stop at E.
            if (c.Id == 'F')
                continue; // written by hand
            form.Objects << MemoObject(q(k, c.Id), c.Left + 2, top, c.Width - 4, RowHeight, QString(), 11, c.Id == 'A',
                                 c.Id == 'A' || c.Id == 'D' ? ReportHAlign::Center : ReportHAlign::Left);
        }
    }

    // With 11 rows this is 162 + 20 + 264 + 14 = 460. Every later section is placed from it, so
    // more rows push the rest down towards the band height of 960.
    constexpr double dnsTop = tableTop + 20 + RefereeDSQRows * RowHeight + 14;
    form.Objects << heading(QStringLiteral("DNSHeading"), dnsTop, QStringLiteral("DID NOT START (bibs)"));
    bibGrid(form, 1, RefereeDNSPlaces, 12, dnsTop + 20);

    // Leaves room for two rows of 12, so more than 24 non-starter places would run into this
    // heading.
    constexpr double dnfTop = dnsTop + 20 + 2 * RowHeight + 14;
    form.Objects << heading(QStringLiteral("DNFHeading"), dnfTop, QStringLiteral("DID NOT FINISH (bibs)"));
    // Numbering continues after the non-starter places, which keeps the memo names of the two
    // grids distinct.
    bibGrid(form, RefereeDNSPlaces + 1, RefereeDNFPlaces, 15, dnfTop + 20);

    // Leaves room for five rows of 15, so up to 75 places fit above the signature block.
    constexpr double signTop = dnfTop + 20 + 5 * RowHeight + 22;
    form.Objects << MemoObject(QStringLiteral("PublishedLabel"), 0, signTop, 110, 20, QStringLiteral("Time Published:"), 12, true)
                 << LineObject(QStringLiteral("PublishedLine"), 110, signTop + 19, 250)
                 << MemoObject(QStringLiteral("DeadlineLabel"), 380, signTop, 80, 20, QStringLiteral("Deadline:"), 12, true)
                 << LineObject(QStringLiteral("DeadlineLine"), 460, signTop + 19, 280)
                 << MemoObject(QStringLiteral("SignatureLabel"), 0, signTop + 36, 130, 20, QStringLiteral("Referee Signature:"), 12, true)
                 << LineObject(QStringLiteral("SignatureLine"), 130, signTop + 55, 330)
                 << MemoObject(QStringLiteral("DateLabel"), 480, signTop + 36, 50, 20, QStringLiteral("Date:"), 12, true)
                 << MemoObject(QStringLiteral("H9"), 530, signTop + 36, 210, 20)
                 << LineObject(QStringLiteral("DateLine"), 530, signTop + 55, 210)
                 << MemoObject(QStringLiteral("RemarksLabel"), 0, signTop + 72, 300, 18, QStringLiteral("Remarks:"), 12, true)
                 << FrameObject(QStringLiteral("RemarksFrame"), 0, signTop + 90, FormWidth, 110)
                 << MemoObject(QStringLiteral("H10"), 0, signTop + 206, FormWidth, 14, QString(), 10, false, ReportHAlign::Right);
    report.AddBand(form);
    return report;
}

// Returns at most one message per section, in the order DSQ, DNS, DNF; the list is empty when
// everything fitted.
QStringList FillRefereeReport(TBandedReport &form, int runNum)
{
    QStringList messages;
    GuardedVoid(Module, 601, [&] {
        // Everything is cleared first because the later steps write only the places they use; a
        // form filled before would otherwise keep old entries.
        for (int n = 1; n <= 10; ++n)
            set(form, QStringLiteral("H") + QString::number(n), QString());
        for (int k = 1; k <= RefereeDSQRows; ++k)
            for (char c : {'A', 'B', 'C', 'D', 'E'})
                set(form, q(k, c), QString());
        for (int n = 1; n <= RefereeDNSPlaces + RefereeDNFPlaces; ++n)
            set(form, memoName(n), QString());

        const SexType &half = CurrentHalf();
        const HeaderDataType &header = half.NonComp.Header;
        ReportObjectType &run = form.Object(QStringLiteral("Run"));
        // A race with a single run needs no run label, so it is hidden.
        run.Visible = header.NumRuns != 1;
        run.Text = QStringLiteral("Run ") + QString::number(runNum);

        set(form, QStringLiteral("H1"), header.SkiAreaName);
        set(form, QStringLiteral("H2"), header.Country);
        set(form, QStringLiteral("H3"), IsFISLevel(header.RaceLevel) ? header.FisRaceCode : header.USSARaceCode);
        set(form, QStringLiteral("H4"), header.RaceName);
        set(form, QStringLiteral("H5"), dateText(header.RaceDate));
        set(form, QStringLiteral("H6"), EventLevelName(header));
        set(form, QStringLiteral("H7"), Language(Race.CurrentSex == 2 ? QStringLiteral("WOMEN") : QStringLiteral("MEN")));
        set(form, QStringLiteral("H8"), DisciplineCode(header));
        set(form, QStringLiteral("H9"), dateText(header.RaceDate));
        // The clock is read once, so the date and time printed together can't fall on different
        // sides of midnight.
        const QDateTime now = TheClock().now();
        set(form, QStringLiteral("H10"),
            Language(QStringLiteral("Created")) + QStringLiteral(" %1/%2/%3 ").arg(now.date().month()).arg(now.date().day()).arg(now.date().year()) +
                Language(QStringLiteral("at")) + u' ' + now.time().toString(QStringLiteral("HH:mm:ss")));

        // In run 2 a competitor counts only with a time in run 1. Someone who did not finish run 1
        // is therefore not listed again among the run 2 non-starters or non-finishers.
        const auto inRun = [&](const CompetitorType &c, qint32 status) {
            if (runNum == 2)
                return GetRunStatus(c, 1) == StatusTime && GetRunStatus(c, 2) == status;
            return GetRunStatus(c, 1) == status;
        };

        int dsq = 0;
        // Competitors are indexed from 1 and appear in list order.
        for (int i = 1; i <= half.NumberComps; ++i) {
            const CompetitorType &c = half.Comp[i];
            if (GetRunStatus(c, runNum) != StatusDSQ)
                continue;
            // With 11 rows, the twelfth disqualification adds the message and ends the loop, so
            // the message appears once and no row past the last is written.
            if (++dsq > RefereeDSQRows) {
                messages << RefereeTooManyText(QStringLiteral("DSQ"), RefereeDSQRows);
                break;
            }
            // Run 2 reads its own gate and rule; any other run number reads those of run 1.
            const TimeType &t = c.Time[runNum == 2 ? 2 : 1];
            set(form, q(dsq, 'A'), c.Bib);
            set(form, q(dsq, 'B'), c.Name);
            set(form, q(dsq, 'C'), c.Team);
            set(form, q(dsq, 'D'), t.GateNumber == 0 ? QString() : QString::number(t.GateNumber));
            // A blank rule leaves the cell empty instead of printing "Rule: " alone.
            if (!t.DSQRule.trimmed().isEmpty())
                set(form, q(dsq, 'E'), QStringLiteral("Rule: ") + t.DSQRule);
        }
        // The note goes in the competitor column of the first row, which shows that the empty
        // table is intended.
        if (dsq == 0)
            set(form, q(1, 'B'), RefereeNoDSQsText);

        // Fills one bib grid from memo number `first`. The count rises before it is tested, so
        // entry room + 1 adds the message and stops, leaving the memos of the next grid untouched.
        const auto list = [&](qint32 status, int first, int room, const QString &what) {
            int placed = 0;
            for (int i = 1; i <= half.NumberComps; ++i) {
                const CompetitorType &c = half.Comp[i];
                if (!inRun(c, status))
                    continue;
                if (++placed > room) {
                    messages << RefereeTooManyText(what, room);
                    return;
                }
                set(form, memoName(first + placed - 1), c.Bib);
            }
        };
        list(StatusDNS, 1, RefereeDNSPlaces, QStringLiteral("DNS"));
        // The first bib goes to the memo right after the last non-starter place, matching the
        // numbering in the template.
        list(StatusDNF, RefereeDNSPlaces + 1, RefereeDNFPlaces, QStringLiteral("DNF"));
    });
    return messages;
}

} // namespace pistora
