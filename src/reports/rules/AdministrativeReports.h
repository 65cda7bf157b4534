#pragma once

// The race secretary's lists that are not results: the list of competitors in seven orders and
// layouts, the financial report of the entry fees, and the notes report. Each writes its pages
// (40 or 44 lines, footer code 0) over list positions start..fini of the current half.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace pistora {

struct ReportContext;
class TReportWriter;

// The choices of the competitor list options window, kept for the whole run.
struct CompetitorListsOptionsType {
    int Options = 0; // "Options:" 0 Nation/Year, 1 Club/Year (national races only)
    int Extra = 0;   // "Extra field on report:" 0 not used, 1 amount paid, 2 custom 1, 3 custom 2,
                     // 4 cross reference 1, 5 cross reference 2
    bool operator==(const CompetitorListsOptionsType &) const = default;
};

inline const QString CompetitorListsOptionsCaption = QStringLiteral("Competitor List Options");
inline const QString CompetitorListsOptionsTitle = QStringLiteral("Options:");
inline const QStringList CompetitorListsOptionsItems{QStringLiteral("Nation/Year"), QStringLiteral("Club/Year")};
inline const QString CompetitorListsExtraTitle = QStringLiteral("Extra field on report:");
inline const QStringList CompetitorListsExtraItems{
    QStringLiteral("-- not used --"),    QStringLiteral("Amount Paid"),      QStringLiteral("Custom 1"),
    QStringLiteral("Custom 2"),          QStringLiteral("Cross Reference 1"), QStringLiteral("Cross Reference 2"),
};

// The orders and layouts of the competitor lists.
enum class CompetitorListKind { ByName = 1, ByTeam, ByClass, ByPoints, CurrentOrder, AllPoints, ByClub };

// Shows the options window (its "Options:" group only when showOptions, on national races) as the
// user left it; the choices on OK, nothing on Cancel.
using AskCompetitorListsOptions = std::function<std::optional<CompetitorListsOptionsType>(bool showOptions)>;

// The competitor list: the options window, by team and by club "Each Team/Club on a new page ?"
// (Yes / No / Cancel), the order (every kind but the current order and all points reorders the
// range), then the list. False when the window or the question is cancelled.
bool CompetitorLists(const ReportContext &context, TReportWriter &report, CompetitorListKind kind, int start, int fini,
                     const AskCompetitorListsOptions &ask);

// The fee counts and amounts (complimentary, paid correctly, under paid, over paid) and the
// competitors of every group but those who paid the fee; sortFirst orders by amount paid first.
void FinancialReport(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);

// The competitors with notes (cut to 50 characters); sortFirst orders by name first.
void NotesReport(const ReportContext &context, TReportWriter &report, int start, int fini, bool sortFirst);

} // namespace pistora
