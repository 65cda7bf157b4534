#pragma once

#include "online/net/HttpClient.h"

#include <QString>

#include <functional>

class QObject;

namespace pistora {

// The GET helper of the live-results client: one page fetched with a time-out of the caller's,
// the reply kept only when one arrived. Never shown; it has no window of its own. The reply is
// held in memory, never in a file.
class TOverbyteHTTPForm {
public:
    // Fetches URL, waiting at most MaxWait ms while the caller's events keep running. Reply
    // receives the reply text only when a successful, non-empty answer arrived; otherwise it
    // keeps the value it had (callers that need an empty reply on failure pass an empty one).
    void ObHttpGet(const QString &URL, int MaxWait, QString &Reply);

    // The same without waiting: `done` gets the exchange and its text (empty unless the answer
    // was a successful, non-empty one) on the thread of `context`, unless `context` has gone.
    void ObHttpGetAsync(const QString &URL, int MaxWait, QObject *context,
                        std::function<void(const HttpResultType &result, const QString &reply)> done);

    // The reply text of an exchange by the rules above; empty when there is none to keep.
    static QString ReplyOf(const HttpResultType &result);
};

// The program's one GET helper.
TOverbyteHTTPForm &OverbyteHTTPForm();

} // namespace pistora
