/*
 * Turns a PDF file into a single form post and gives the outcome as a flag and a text.
 * UploadGraphicPdf finds the address, reads the file as hexadecimal text, has GraphicUploadParams
 * build the body and posts it; an empty address or empty file text ends it early with its own
 * reason. GraphicUploadFailedText wraps such a reason for the user.
 */
#include "reports/windows/GraphicReportUpload.h"

#include "core/base/ErrorTrace.h"
#include "online/net/HttpClient.h"
#include "online/services/ZentrovaClient.h"
#include "online/services/ZentrovaService.h"
#include "reports/rules/GraphicReportFiles.h"

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

} // namespace

QString GraphicUploadParams(qint32 raceId, const QString &title, const QByteArray &hex)
{
    // The filter leaves "+" for a blank; the encoding keeps it so.
    return QStringLiteral("&RTID=") + QString::number(raceId) + QStringLiteral("&RName=") +
           FormEncode(RTFix(title.trimmed()), QByteArrayLiteral("+")) + QStringLiteral("&greport=") +
           QString::fromLatin1(hex);
}

GraphicUploadResultType UploadGraphicPdf(qint32 raceId, const QString &title, const QString &pdfPath, int timeoutMs)
{
    GraphicUploadResultType result;
    // Set before the guarded block, so a block that ends without a result still leaves a failure
    // with a reason.
    result.Failure = QStringLiteral("The upload could not be made.");
    GuardedVoid(Module, 1101, [&] {
        // Checked first, so the PDF is not read when there is nowhere to send it.
        const QString url = RTPageAddress(RTServerURL(), RTGraphicsUploadPage);
        if (url.isEmpty()) {
            result.Failure = QStringLiteral("No Zentrova server is set up.");
            return;
        }
        const QByteArray hex = ConvertToHex(pdfPath);
        if (hex.isEmpty()) {
            result.Failure = QStringLiteral("The PDF file could not be read.");
            return;
        }
        const HttpResultType post = PostFormAndWait(url, GraphicUploadParams(raceId, title, hex), timeoutMs);
        result.Uploaded = post.Ok();
        result.Failure = post.FailureText();
    });
    return result;
}

QString GraphicUploadFailedText(const QString &failure, const QString &pdfPath)
{
    return QStringLiteral("The report was not uploaded to Zentrova.\r\r") + failure +
           (pdfPath.isEmpty() ? QString() : QStringLiteral("\r\rThe PDF of the report is kept as:\r") + pdfPath);
}

} // namespace pistora
