#pragma once

// What every caller of the race penalty gets back, alpine or cross-country, and the output switch
// of the calculations that also write their report.

#include <QString>
#include <QtGlobal>

namespace pistora {

struct HeaderDataType;
struct OfficialsDataType;
class TReportWriter;

// The mark of no penalty (and, as race points, of no race points).
inline constexpr qint32 NoPenalty = 2147483647;

enum class PenaltyOutcome {
    Computed, // Penalty holds the penalty
    NoValue,  // the rule gives no penalty for the range (a range of one row; cross-country: fewer
              // than five finishers): it must be made by hand
    Failed,   // the calculation stopped on an error, recorded in the error trace
};

// What every caller of the race penalty gets, alpine or cross-country.
struct PenaltyResultType {
    PenaltyOutcome Outcome = PenaltyOutcome::Failed;
    // Hundredths of a point: the computed penalty with its adder, replaced by the applied penalty
    // of the header where one is set (national Canadian races capped at 500.00); NoPenalty unless
    // computed.
    qint32 Penalty = NoPenalty;
    // The computed penalty with its adder, before the applied value; NoPenalty unless computed.
    qint32 PenaltyBeforeApplied = NoPenalty;
    // Computed on the FIS list (a FIS level), else on the national list.
    bool FISLevel = false;
    // Rows of the range with race points (alpine races).
    int Finishers = 0;

    bool HasPenalty() const { return Outcome == PenaltyOutcome::Computed; }
};

// Sets the report's CreateRept for its lifetime and sets it back on (true) on every exit.
class CreateReptScope {
public:
    explicit CreateReptScope(bool createTheReport);
    ~CreateReptScope();
    CreateReptScope(const CreateReptScope &) = delete;
    CreateReptScope &operator=(const CreateReptScope &) = delete;
};

// What both calculations and their reports share.

// The list the penalty is computed on: "FIS" on a FIS level, else the national list body.
QString PenaltyListName(const HeaderDataType &header);
// The applied penalty of the header where one is set for the level of the race, else `computed`.
qint32 AppliedPenalty(const HeaderDataType &header, qint32 computed);
// Points in hundredths as the calculation reports print them.
QString PenaltyPointsText(qint64 value, int width);
// The technical delegate's signature line and name (with his FIS number, when he has one).
void WritePenaltySignature(TReportWriter &report, const OfficialsDataType &officials);
// Keeps the penalty before its applied value in the report writer, as the FIS or the national one.
void HoldPenaltyBeforeApplied(const PenaltyResultType &result);

} // namespace pistora
