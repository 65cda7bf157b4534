/*
 * Copies the calculated EET view into the worksheet's record without computing anything. One row
 * copier serves both blocks; its flag decides what the electronic and difference columns receive.
 */
#include "frame/rules/EETWorksheet.h"

namespace pistora {

namespace {

EETWorksheetRowType WorksheetRow(const EETRowView &row, bool missed)
{
    EETWorksheetRowType out;
    out.BibVisible = row.BibShown;
    out.Bib = row.Bib;
    out.StartNumber = row.StartNumber;
    out.StartTODVisible = row.StartTODShown;
    out.StartTOD = row.StartTOD;
    out.FinishTODVisible = row.FinishTODShown;
    out.FinishTOD = row.FinishTOD;
    out.ElapsedVisible = row.ElapsedShown;
    out.Elapsed = row.Elapsed;
    // A missed row has its equivalent time here and a blank difference.
    out.Electronic = missed ? row.EET : row.Electronic;
    out.Difference = missed ? QString() : row.Difference;
    return out;
}

} // namespace

EETWorksheetViewType EETWorksheetOf(const EETView &view)
{
    EETWorksheetViewType sheet;
    for (int i = 1; i < EETFirstMissedRow; ++i)
        sheet.Before[i] = WorksheetRow(view.Rows[i], false);
    // Missed counts from 1 again: with ten reference rows, view row 11 becomes Missed[1].
    for (int i = EETFirstMissedRow; i <= EETRowCount; ++i)
        sheet.Missed[i - EETFirstMissedRow + 1] = WorksheetRow(view.Rows[i], true);
    sheet.Total = view.TotalText;
    sheet.Average = view.AverageText;
    return sheet;
}

} // namespace pistora
