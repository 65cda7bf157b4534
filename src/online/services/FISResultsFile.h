#pragma once

// The FIS results file of a half in XML (root "Fisresults"), the SkiData file that goes to FIS
// and to the national federation: its name, its document and writing it into the SkiData folder.

#include "online/services/FISResultsCommon.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace pistora {

// Text in 7 bits, as the federation's readers take it: accented letters become their base letters
// ("é" "e", "ß" "ss", "Æ" "AE"), and every other character outside printable ASCII a blank.
QString FoldToSevenBit(const QString &text);

// The document's lines: one element per line, four blanks of indent per depth, each line folded
// to 7 bits. Every value and every attribute is escaped, whatever field it comes from, so no typed
// or imported text can end an element or add one.
class TSkiDataXmlWriter {
public:
    using Attributes = QList<QPair<QString, QString>>;

    void SkiDataLine(int level, const QString &text);
    void SkiDataOpen(int level, const QString &tag, const Attributes &attributes = {});
    void SkiDataClose(int level, const QString &tag);
    void SkiDataElement(int level, const QString &tag, const QString &value);
    // An element without content: <Tag a="v"/>.
    void SkiDataEmpty(int level, const QString &tag, const Attributes &attributes);

    const QStringList &Lines() const { return lines_; }

private:
    QStringList lines_;
};

// The document for the work copy as it stands: cross and judged events are sorted into their final
// order first (in the copy). `toFIS` is the destination's answer (US alpine and masters races on a
// FIS level); every other race goes to FIS by default.
QStringList SkiDataXmlLines(SkiDataWorkCopy &work, const SkiDataWindowType &window, const SkiDataPenaltiesType &penalties,
                            bool toFIS = true);

// Writes the XML results file of the current half into the SkiData folder. Asks where the file
// goes when that matters, checks the name (a refused name is shown and nothing is written), runs
// the penalty pass on a copy of the half (the half itself is only read) and writes the file
// through the safe writer. True with
// the file's name (without folder) once the file is written; false after the user was told why
// not (the refused name, a file that cannot be replaced, a write that failed, which leaves any
// older file as it was).
bool SaveSkiDataXml(const SkiDataWindowType &window, QString &fileName);

} // namespace pistora
