#pragma once

// The upload of a graphic report's PDF to the race's Zentrova listing ("graphicsFileUpload"):
// one post through the program's posting worker, whose outcome is what the user is told. A post
// that could not start (another transfer is out), was not answered, or was answered with an error
// status is a failure, never an upload.

#include <QString>
#include <QtGlobal>

namespace pistora {

// The form body: "&RTID=" id "&RName=" the title (filtered and encoded for the service)
// "&greport=" the file's bytes as hexadecimal text.
QString GraphicUploadParams(qint32 raceId, const QString &title, const QByteArray &hex);

struct GraphicUploadResultType {
    bool Uploaded = false;
    QString Failure; // why not, in words for the user; empty when uploaded
};

// Posts the PDF at `pdfPath` for the listing `raceId` under `title`, waiting while the window
// keeps running.
GraphicUploadResultType UploadGraphicPdf(qint32 raceId, const QString &title, const QString &pdfPath,
                                         int timeoutMs = 30000);

// What the user is told when the upload failed.
QString GraphicUploadFailedText(const QString &failure, const QString &pdfPath);

} // namespace pistora
