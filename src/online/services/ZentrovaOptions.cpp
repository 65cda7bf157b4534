/*
 * Works out what a chosen listing message sends, splits a logo reply into names, shortens a PDF
 * name and runs one GET that waits for its answer. The GET takes the base address from the
 * settings and hands its failures back through the caller's result object; the other functions
 * work from their arguments alone and share no state.
 */
#include "online/services/ZentrovaOptions.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "online/net/HttpClient.h"
#include "online/services/ZentrovaService.h"

#include <QFileInfo>

namespace pistora {

namespace {

constexpr const char *Module = "ZentrovaOptions";

} // namespace

RTMessageSendType RTMessageToSend(RTMessageChoice choice, const QString &text, const QString &minutes,
                                  bool fisLiveBox, bool fisLiveActive)
{
    RTMessageSendType out;
    // "Clear" sends an empty text, which clears the listing's message.
    out.ZentrovaText = choice == RTMessageChoice::Clear ? QString() : text;
    out.Who = choice == RTMessageChoice::SendThenErase ? qint32(StrToInt64Safe(minutes)) : 0;
    if (fisLiveBox && fisLiveActive && (choice == RTMessageChoice::Clear || choice == RTMessageChoice::Send)) {
        out.ToFISLive = true;
        out.FISLiveText = out.ZentrovaText;
    }
    return out;
}

bool RTMessageFISLiveBoxEnabled(RTMessageChoice choice, bool fisLiveActive, bool afterClick)
{
    return fisLiveActive && (!afterClick || choice == RTMessageChoice::Clear || choice == RTMessageChoice::Send);
}

QStringList LoadLogoList(const QString &reply)
{
    return Guarded(Module, 101, QStringList(), [&] {
        QStringList names;
        QString rest = reply;
        while (names.size() < RTMaxLogos && !rest.trimmed().isEmpty()) {
            // The comma is added only when the last name lacks one, so "a,b" gives "a", then "b"
            // becomes "b," and gives "b". Names keep their blanks, and "a,,b" keeps an empty name
            // in the middle.
            if (!rest.contains(u','))
                rest += u',';
            const qsizetype comma = rest.indexOf(u',');
            names << rest.left(comma);
            rest = rest.mid(comma + 1);
        }
        return names;
    });
}

QString RTProposedPDFName(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    // left() with a negative count returns the whole string, so qMax makes names shorter than four
    // characters come out empty.
    return name.left(qMax<qsizetype>(0, name.size() - 4)).left(20);
}

QString RTGetPage(const QString &page, const QString &query, HttpResultType &result, int timeoutMs)
{
    return Guarded(Module, 102, QString(), [&] {
        // Cleared first, so that a reused object does not carry an earlier request's outcome past
        // the early return.
        result = HttpResultType{};
        const QString url = RTPageAddress(RTServerURL(), page);
        if (url.isEmpty()) {
            result.Error = QStringLiteral("No Zentrova server is set up.");
            return QString();
        }
        HttpRequestType request;
        request.Url = url + query;
        request.TimeoutMs = timeoutMs;
        result = PerformHttpAndWait(request);
        // An empty text can also be a successful empty reply; only the result tells the two apart.
        return result.Ok() ? ReplyText(result.Body) : QString();
    });
}

QString RTAttachmentsQuestion(const QString &site)
{
    return QStringLiteral("This will first get the names of any/all Attached Reports\rfrom ") + site +
           QStringLiteral(" (this may take a few seconds)\r\rContinue?");
}

} // namespace pistora
