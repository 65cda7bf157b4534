#pragma once

// The collegiate association's results file of a half (root "USCSAResults"): one start tag, end
// tag or element per line, two blanks of indent per level, CR LF, in UTF-8 (the encoding an XML
// reader assumes when the declaration names none), and the name the file takes on the server.

#include "core/model/RaceData.h"

#include <QByteArray>
#include <QString>

namespace pistora {

// What the send window holds: the race code and type, and the person submitting the results.
struct USCSASubmissionType {
    QString RaceCode;
    QString RaceType; // the race type box's text ("SL", "CL  (Classic - XC)")
    QString Name;
    QString Email;
    QString Phone;
};

// The file's lines for the competitors of `half`, in list order; `sex` is the half's number (1 men,
// 2 women) and `webHost` the association's web host that names the schema.
QString USCSAResultsText(const SexType &half, int sex, const USCSASubmissionType &submission,
                         const QString &webHost);
// The same as the file's bytes.
QByteArray USCSAResultsFile(const SexType &half, int sex, const USCSASubmissionType &submission,
                            const QString &webHost);

// The file name of a race code on the server and for saving: the code trimmed + ".xml". The code
// names a file in an account that other races share, so it may hold only letters, digits, "-" and
// "_"; empty, with the reason in `why`, when it holds anything else.
QString USCSAFileName(const QString &raceCode, QString *why = nullptr);

} // namespace pistora
