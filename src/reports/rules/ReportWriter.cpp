/*
 * Collects the lines of a report in order. The blank line and marker methods go through AddLine,
 * so clearing CreateRept silences them too, while Clear empties the list either way.
 */
#include "reports/rules/ReportWriter.h"

#include "core/base/ErrorTrace.h"

namespace pistora {

namespace {
constexpr const char *Module = "Print";
} // namespace

const QString PageMarker = QString(35, QLatin1Char('~')) + QStringLiteral(" NEW PAGE ") + QString(35, QLatin1Char('~'));
const QString LeftOffMarker = QStringLiteral("$LeftOff");
const QString LeftOnMarker = QStringLiteral("$LeftOn");

bool IsPageMarker(const QString &line)
{
    return line == PageMarker;
}

void TReportWriter::Clear()
{
    lines_.clear();
}

void TReportWriter::AddLine(const QString &line)
{
    GuardedVoid(Module, 101, [&] {
        if (CreateRept)
            lines_.append(line);
    });
}

void TReportWriter::AddBlankLines(int n)
{
    GuardedVoid(Module, 102, [&] {
        for (int i = 0; i < n; ++i)
            AddLine(QString());
    });
}

void TReportWriter::AddPageMarker()
{
    AddLine(PageMarker);
}

void TReportWriter::AddIndentMarker(bool narrow)
{
    AddLine(narrow ? LeftOffMarker : LeftOnMarker);
}

// The writer is built on the first call and stays until the program ends, so its lines and
// settings carry over from one report to the next.
TReportWriter &TheReport()
{
    static TReportWriter report;
    return report;
}

} // namespace pistora
