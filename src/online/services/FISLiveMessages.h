#pragma once

// The messages FIS live timing takes: the steps that build them, the envelope each goes out in,
// the catalogue of message bodies and the reader of the server's replies. Every body is one or
// more XML elements, one a line, each line ended by a carriage return; every value and attribute
// is escaped.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace pistora {

struct SexType;

// "<" tag ">", "</" tag ">" and "<" tag ">" value "</" tag ">", each followed by a carriage
// return. A tag may carry attributes (FISAttribute); one ending in "/" is an empty element. (The
// third is not XmlElement: that is the element type of the race file's reader.)
void XmlOpenTag(QString &text, const QString &tag);
void XmlCloseTag(QString &text, const QString &tag);
void XmlTextElement(QString &text, const QString &tag, const QString &value);
// ` name="value"`, the value escaped.
QString FISAttribute(const QString &name, const QString &value);

// The envelope of one message: the XML declaration, the `livetiming` start tag with codex,
// password, the sequence as five digits and the time stamp "hh:nn:ss", then the body and the end
// tag; sent as UTF-8.
QString FISLiveEnvelope(const QString &codex, const QString &password, qint32 sequence, const QString &timestamp,
                        const QString &body);

// What the header tab shows, as typed, for the race information.
struct FISLiveRaceValuesType {
    QString RaceName;
    QString CourseName;
    QString SkiAreaName;
    QString StartElevation;
    QString FinishElevation;
    QString VerticalDrop;
    QString CourseLength;
    QString DisciplineCode;
    int Intermediates = 0; // "none" counts as 0
    int SpeedTraps = 0;
    int Gates = 0;         // of the run
    int TurningGates = 0;  // of the run
};

// The catalogue. `half` is 1 (men, gender "M") or 2 (women, "F").
QString FISLiveRaceInformation(const FISLiveRaceValuesType &values, int half, int run);
// Run 1: the start numbers as order; run 2: the list positions 1, 2, 3 ... (the list is in the
// second run's start order).
QString FISLiveStartList(const SexType &half, int run);
QString FISLiveNextStartMessage(const QString &bib);
QString FISLiveStartMessage(const QString &bib);
QString FISLiveIntermediateMessage(const QString &bib, const QString &time, int number, const QString &diff,
                                   const QString &rank);
QString FISLiveSpeedMessage(const QString &bib, const QString &number, const QString &speed);
QString FISLiveFinishMessage(const QString &bib, const QString &time, const QString &diff, const QString &rank);
QString FISLiveDNFMessage(const QString &bib);
QString FISLiveClearCommand();
QString FISLiveActiveRunCommand(int run);
// The text trimmed; an empty text clears the message FIS shows.
QString FISLiveTextMessage(const QString &text);

// The result of the competitor at `position` for a run: a finish with the run time (run 1) or the
// combined time (run 2), its rank and `diff`; a did-not-finish for DNF; empty for any other status.
QString FISLiveCompetitorResult(const SexType &half, int position, int run, const QString &diff);

// The "Send Results for Specific Bib(s)" text: the list positions of the bibs found, in the
// order typed; unknown bibs are left out.
QList<int> FISLiveBibPositions(const SexType &half, const QString &bibs);

// Reads the reply stream: a reply may come in pieces and several may come together. Each call
// takes what arrived and returns every sequence number completed by it, in order.
class FISLiveReplyReader {
public:
    QList<qint32> Take(const QByteArray &received);
    void Clear() { pending_.clear(); }

private:
    QByteArray pending_;
};

} // namespace pistora
