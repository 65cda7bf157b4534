#pragma once

// The results of a half in the federations' older text format ("FIS SKI DATA FORMAT"): numbered
// sections of lines whose fields are separated by semicolons. The send command writes it before
// the XML file, and the results dialog names its printable hard copy after it.

#include "online/services/FISResultsCommon.h"

#include <QString>
#include <QStringList>

namespace pistora {

// A field as the format takes it: a semicolon would start a field of its own and a line break a
// record of its own, so the one becomes a comma and the other a blank; then cut to `length`
// characters (0 = whole).
QString OldFormatField(const QString &text, int length = 0);

// The lines for the work copy as it stands (already sorted by the penalty pass): sorted into
// final-result order first (not parallel races), a cross-country race counted as one run. The
// [99] section counts every line, itself included.
QStringList SkiDataTextLines(SkiDataWorkCopy &work, const SkiDataPenaltiesType &penalties);

// Writes the older results file of the current half into the SkiData folder: the name checked (a
// refused name is shown and nothing is written), the penalty pass and the sort on a copy of the
// half, the file through the safe writer. True with the file's name once it is written; false
// after the user was told why not.
bool SaveSkiDataText(const SkiDataWindowType &window, QString &fileName);

// The results file the send command writes first: the older text format, since the results
// dialog never asks for XML there (the XML file follows through SaveSkiDataXml).
bool SaveSkiData(const SkiDataWindowType &window, QString &fileName, bool wantAsXML = false);

} // namespace pistora
