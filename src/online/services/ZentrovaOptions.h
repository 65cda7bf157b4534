#pragma once

// The smaller Zentrova functions around the live-results client: the listing's message (also sent
// to FIS live timing), the reports attached to the listing, the logos of the listing and the name
// a PDF gets on it. The requests are GETs on the HTTP client's worker, with a time-out; the
// window keeps running while they are out.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

struct HttpResultType;

// The four choices of the message window.
enum class RTMessageChoice { Clear = 1, Send = 2, SendThenErase = 3, SendEraseWhenTimingResumes = 4 };

// What "Send" queues: the listing's message ("M" with who = minutes until it is erased, 0 for
// never) and, when asked and FIS live is active, a FIS live free-text message (only for "Clear"
// and "Send").
struct RTMessageSendType {
    QString ZentrovaText;
    qint32 Who = 0;
    bool ToFISLive = false;
    QString FISLiveText;
};
RTMessageSendType RTMessageToSend(RTMessageChoice choice, const QString &text, const QString &minutes,
                                  bool fisLiveBox, bool fisLiveActive);
// The FIS live box may be ticked only while FIS live is active and, after a click, for "Clear"
// and "Send".
bool RTMessageFISLiveBoxEnabled(RTMessageChoice choice, bool fisLiveActive, bool afterClick);

// The logo names of the service's reply: comma-separated, in reply order, at most 5000.
inline constexpr int RTMaxLogos = 5000;
QStringList LoadLogoList(const QString &reply);

// The name a PDF is proposed under on the listing: the file name without its last four
// characters (".pdf"), cut to 20.
QString RTProposedPDFName(const QString &fileName);

// One GET of a page of the service with a query ("?R=..."); the reply text on success, the
// failure in `result`. Waits while the caller's events keep running.
QString RTGetPage(const QString &page, const QString &query, HttpResultType &result, int timeoutMs = 15000);

// The first confirmation of "Manage Attached Reports".
QString RTAttachmentsQuestion(const QString &site);

} // namespace pistora
