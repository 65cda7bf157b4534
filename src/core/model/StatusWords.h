#pragma once

// The words that stand for the run status codes in texts, typed results and reports: one table,
// so that every text and every reader spells them alike.

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace pistora {

// "DNS", "DNF", "DSQ", "DNQ", "NPS", "DNS2", "DNF2", "DSQ2", "NPS2" for the codes of
// RunStatusCode; empty for StatusTime and any other code.
QString StatusWord(qint32 status);

// The status code a word stands for (exact, upper case); false when it is none of the words.
bool StatusOfWord(QStringView word, qint32 &status);

} // namespace pistora
