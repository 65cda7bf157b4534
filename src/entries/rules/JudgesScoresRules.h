#pragma once

// Entering judges' scores: the status words of a judged run, reading the judges' boxes back into a
// run, which judges a race has, and storing one run of a competitor found by bib. The scores
// themselves are the core's arithmetic; nothing here computes a result.

#include "core/base/Array1.h"
#include "core/model/RaceData.h"
#include "core/results/Lookup.h"

#include <QString>
#include <QStringList>

namespace pistora {

// The status box items, in their order.
const QStringList &JudgedStatusItems();
// "DNS", "OK", "DNF", "DSQ" for 0, 1, 2, 4; "DNS" for any other status.
QString JudgedStatusText(quint8 status);
// The status of a text: "DNS" 0, "OK" 1, "DNF" 2, "DSQ" 4, any other text 1.
quint8 JudgedStatusOfText(const QString &text);
// The status a box shows stored back: a box still showing the stored status's text keeps it, so
// a status without an item of its own survives a look at the run.
quint8 JudgedStatusFromBox(const QString &text, quint8 stored);

// Whether judge j (1..6) takes part with this many judges: D from 4 judges, E from 5, F with 6.
bool JudgeShown(int judge, int numJudges);
// Whether run r (1..3) of a round is judged with this "best of".
bool JudgedRunShown(int run, int bestOf);

// A judge's score as shown: two decimals.
QString JudgeScoreText(quint16 score);

// Reads judges 1..`judges` of a run from their boxes (hundredths of the decimal text; an empty box
// is 0). A score below 0 or above 655.35 stops the reading at that box: the judges before it keep
// their new scores, and false is returned after an error-trace entry under `module`, `line`.
bool ReadJudgeScores(JudgedRunType &run, const Array1<QString, MaxJudges> &boxes, int judges,
                     const char *module, int line);

// The scores window by bib: what it shows for a competitor and what it stores.
struct BibScores {
    bool Found = false;
    int Position = 0;
    Array1<QString, MaxJudges> Judge;
    QString Status = QStringLiteral("DNS");
    QString Result; // "Result:  " and the run's text
};
// The judges that can be typed in the scores window: exactly those the race has.
int BulkJudges(const HeaderDataType &header);
// What the scores window shows for a bib: run `runNumber` of the current round of that competitor
// of the current half; nothing found leaves the boxes empty.
BibScores ShowBibScores(const QString &bib, int runNumber, ForerunnerForms forms);
// Stores the boxes into run `runNumber` of the current round of the competitor with that bib and
// marks it changed. False (nothing stored) for a bib nobody has or a round or run outside 1..3.
// A refused score stops the reading there (the judges before it keep their new scores, the status
// is not read); the competitor is marked changed whenever anything may have been stored.
bool StoreBibScores(const QString &bib, int runNumber, const Array1<QString, MaxJudges> &judges,
                    const QString &status, ForerunnerForms forms);

} // namespace pistora
