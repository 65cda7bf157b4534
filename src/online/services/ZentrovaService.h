#pragma once

// The Zentrova live-results service as the program relies on it: its pages, how their addresses
// are made, and what the callers read in the replies. The service itself runs outside the
// program; its base address is a setting.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

inline const QString RTPageExtension = QStringLiteral("php");

inline const QString RTRegisterPage = QStringLiteral("rtregister");
inline const QString RTDeletePage = QStringLiteral("rtdelete");
inline const QString RTCompPage = QStringLiteral("rtcomp");
inline const QString RTAckPage = QStringLiteral("rtack");
inline const QString RTAttachedReportsPage = QStringLiteral("rtattachedreports");
inline const QString RTLogosPage = QStringLiteral("rtlogos");
inline const QString RTGraphicsUploadPage = QStringLiteral("graphicsFileUpload");
inline const QString RTListingPage = QStringLiteral("race2");

// The service's base address from the settings ("https://" when it has no scheme); empty when
// none is set, and then nothing is sent.
QString RTServerURL();

// base + "/" + page + ".php"; empty when the base is.
QString RTPageAddress(const QString &serverUrl, const QString &page);

// The public listing of a race: base + "/race2.php?r=" + id.
QString RTListingAddress(const QString &serverUrl, qint32 raceId);

// The number before the first "*" of a reply; false when the reply holds no "*" (number 0).
bool RTReplyNumber(const QString &reply, qint64 &number);

// An upload or keep-alive is taken when the number before the first "*" is twice X.
bool RTAcknowledges(const QString &reply, qint32 x);

// A registration reply: the new race id before the first "*". False when the reply holds no
// "*" (it is then a message for the user) or the id is no positive 32-bit number.
bool RTRegisteredID(const QString &reply, qint32 &raceId);

enum class RTDeleteOutcome {
    Deleted, // "*" and "deleted": the listing is gone
    Refused, // "*" without "deleted"
    Message, // no "*": the reply is a message for the user
};
RTDeleteOutcome RTDeleteReply(const QString &reply);

// The attached reports of a listing: the "n,name" lines after the "**" marker line.
struct RTAttachedReportType {
    int Number = 0;
    QString Name;
    bool operator==(const RTAttachedReportType &) const = default;
};
QList<RTAttachedReportType> RTAttachedReportList(const QString &reply);

// One attached report fetched back: its lines, each ended by "^^^" in the reply.
QStringList RTReportLines(const QString &reply);

// A report deletion is done when the reply holds "**".
bool RTReportDeleted(const QString &reply);

// The logo names of the service: a comma-separated list.
QStringList RTLogoNames(const QString &reply);

} // namespace pistora
