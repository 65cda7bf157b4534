#pragma once

// The rows that move a half's non-competitor part between the race and the settings tabs of the
// main window. One list serves both directions: WriteHeaderToMainForm shows every row, in list
// order, and ReadHeaderFromMainForm takes every row back in the same order.

#include "frame/window/ShownFills.h"
#include "widgets/TabControls.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pistora {

class TMainForm;
struct NonCompType;

// The typed numbers one read-back refused, shown together once the read is over.
struct RefusedNumbersType {
    QStringList Lines;
    void Add(const QString &what, const QString &typed) { Lines << what + QStringLiteral(": ") + typed; }
};

// What a row works on: the window's tabs, the half, (reading back) the refused numbers, what
// the controls showed (none: every row is taken back), and the fills they show (none: no row
// waits for its tab).
struct TransferContext {
    TMainForm &Form;
    NonCompType &Half;
    RefusedNumbersType *Refused = nullptr;
    ShownStatesType *Shown = nullptr;
    ShownFillsType *Fills = nullptr;
};

// One row: a field of the half and the control that shows it. Show writes the field into the
// control, Take reads it back; a row with only one of the two moves one way only (the repairs and
// captions the write makes, fields the window configuration shows). Controls names every control
// the row's Take reads (the sport and event groups too, where the field depends on them): the row
// is taken back only when one of them changed since it was shown. A row without them is always
// taken back (its Take itself compares, as the pickers of a stored 0 do).
struct TransferRowType {
    QString Name;
    std::function<void(const TransferContext &)> Show;
    std::function<void(const TransferContext &)> Take;
    std::function<QList<const QObject *>(const TMainForm &)> Controls = {};
};

// The rows of the Header, Factors / Lists, Officials, Run Data, Intermediates / Speed Traps,
// Zentrova and FIS live tabs and the notes window.
const QList<TransferRowType> &SettingsTransferRows();

enum class TransferDirection { Show, Take };

// Runs each row's step of that direction on its own, so that a tab is never left half written or
// half read: a row that fails is an error-trace entry that names it ("USSALib.RaceName" with the
// number of WriteHeaderToMainForm or ReadHeaderFromMainForm), and the rows after it still run.
// Showing never changes the half: what a row fills in or repairs is shown, and the half keeps what
// it held. With the context's shown states, showing records what each row's controls show, and
// reading back takes only the rows whose controls changed, then records them again. With its
// fills, showing notes the rows whose controls show what the half does not hold, and reading back
// also takes those of every tab that the user changed.
void RunTransferRows(const QList<TransferRowType> &rows, TransferDirection direction, const TransferContext &context);

} // namespace pistora
