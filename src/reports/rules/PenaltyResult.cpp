/*
 * Mutes the report writer while a penalty is calculated without its report, and supplies the
 * points text, the signature and the kept penalty values that the penalty reports share.
 */
#include "reports/rules/PenaltyResult.h"

#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

CreateReptScope::CreateReptScope(TReportWriter &report, bool createTheReport) : report_(report)
{
    report_.CreateRept = createTheReport;
}

CreateReptScope::~CreateReptScope()
{
    // Output goes back on whatever it was before, so a scope nested inside a muted one ends the
    // outer muting as well.
    report_.CreateRept = true;
}

QString PenaltyPointsText(qint64 value, int width)
{
    // Two decimals: a value of 1234 prints as 12.34.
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

void HoldPenaltyBeforeApplied(TReportWriter &report, const PenaltyResultType &result)
{
    if (result.FISLevel)
        report.FISPenaltyBeforeApplied = result.PenaltyBeforeApplied;
    else
        report.USSAPenaltyBeforeApplied = result.PenaltyBeforeApplied;
}

} // namespace pistora
