#pragma once

// The equivalent electronic time worksheet for the technical delegate: what the EET screen shows
// for one EET record (the ten reference competitors with their times and differences, the total
// and the average difference, the missed competitors with their equivalent times), on one page
// with the footer of code 1. It computes nothing: the screen hands over its texts and which of
// its fields show, as a plain record.

#include "core/base/Array1.h"

#include <QString>

namespace pistora {

struct ReportContext;
class TReportWriter;

// One row of the EET screen: its texts and whether each field shows.
struct EETWorksheetRowType {
    bool BibVisible = true;
    QString Bib;
    QString StartNumber;
    bool StartTODVisible = true;
    QString StartTOD;
    bool FinishTODVisible = true;
    QString FinishTOD;
    bool ElapsedVisible = true;
    QString Elapsed;
    QString Electronic;
    QString Difference;
};

// What the EET screen shows of one record.
struct EETWorksheetViewType {
    Array1<EETWorksheetRowType, 10> Before; // the reference competitors
    Array1<EETWorksheetRowType, 3> Missed;
    QString Total;
    QString Average;
};

// One row of the worksheet; the empty line for a row whose bib is hidden or empty.
QString EETReportRow(const EETWorksheetRowType &row);

// The worksheet of the context's half's EET record eetNum (1..10) as `view` shows it. The missed
// rows the record does not use are blank lines, so the page keeps its length.
void EETreport(const ReportContext &context, TReportWriter &report, int eetNum, const EETWorksheetViewType &view);

} // namespace pistora
