#pragma once

// What the penalty reports share: the output switch of a calculation that may write its report,
// the points texts, the signature and the values the other reports read. The values themselves
// are the core's (core/results/Penalty.h).

#include "core/results/Penalty.h"

#include <QString>
#include <QtGlobal>

namespace pistora {

struct OfficialsDataType;
class TReportWriter;

// Sets the report's CreateRept for its lifetime and sets it back on (true) on every exit.
class CreateReptScope {
public:
    CreateReptScope(TReportWriter &report, bool createTheReport);
    ~CreateReptScope();
    CreateReptScope(const CreateReptScope &) = delete;
    CreateReptScope &operator=(const CreateReptScope &) = delete;

private:
    TReportWriter &report_;
};

// What both calculations and their reports share.

// Points in hundredths as the calculation reports print them.
QString PenaltyPointsText(qint64 value, int width);
// The technical delegate's signature line and name (with his FIS number, when he has one).
void WritePenaltySignature(TReportWriter &report, const OfficialsDataType &officials);
// Keeps the penalty before its applied value in the report writer, as the FIS or the national one.
void HoldPenaltyBeforeApplied(TReportWriter &report, const PenaltyResultType &result);

} // namespace pistora
