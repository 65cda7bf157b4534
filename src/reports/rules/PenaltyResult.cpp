#include "reports/rules/PenaltyResult.h"

#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/results/RaceCodes.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

CreateReptScope::CreateReptScope(bool createTheReport)
{
    TheReport().CreateRept = createTheReport;
}

CreateReptScope::~CreateReptScope()
{
    TheReport().CreateRept = true;
}

QString PenaltyListName(const HeaderDataType &header)
{
    return IsFISLevel(header.RaceLevel) ? QStringLiteral("FIS") : header.LGB;
}

qint32 AppliedPenalty(const HeaderDataType &header, qint32 computed)
{
    if (IsFISLevel(header.RaceLevel) && header.FISAppPenalty != 0)
        return header.FISAppPenalty;
    if (header.RaceLevel == QLatin1Char('U') && header.USSAAppPenalty != 0)
        return header.USSAAppPenalty;
    return computed;
}

QString PenaltyPointsText(qint64 value, int width)
{
    return ScaledToText(value, width, 2);
}

void WritePenaltySignature(TReportWriter &report, const OfficialsDataType &officials)
{
    report.AddLine(Blanks(37) + RepeatChar(QLatin1Char('_'), 23));
    QString td = Blanks(37) + PadRight(officials.TD.Name, 26);
    if (!officials.TDFISNumber.isEmpty())
        td += QStringLiteral("#") + officials.TDFISNumber;
    report.AddLine(td);
}

void HoldPenaltyBeforeApplied(const PenaltyResultType &result)
{
    TReportWriter &report = TheReport();
    if (result.FISLevel)
        report.FISPenaltyBeforeApplied = result.PenaltyBeforeApplied;
    else
        report.USSAPenaltyBeforeApplied = result.PenaltyBeforeApplied;
}

} // namespace pistora
