#pragma once

// The files of the graphic reports: the logos in the data folder's "Report Graphics" folder, the
// PDF files in its "Reports" folder, and the PDF's bytes as the upload carries them.
//
// Logo names come from race files and the defaults; file names of PDFs are built from the report
// title the user types and the race name. Neither may lead outside its folder: a logo name is used
// only when it is a plain file name (no folder separator, no "..", no drive), and the titles are
// made into plain file names before they become part of a path.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace pistora {

inline const QString ReportGraphicsFolderName = QStringLiteral("Report Graphics");
inline const QString ReportsFolderName = QStringLiteral("Reports");

// The data folder's "Report Graphics" and "Reports" folders.
QString ReportGraphicsDirectory();
QString ReportsDirectory();

// Whether a name is a plain file name: not empty, no "/" or "\", no ":", no "..", no control
// character, not only dots and blanks.
bool IsPlainFileName(const QString &name);
// The path of a logo in the Report Graphics folder; empty when the name is not a plain file name.
QString ReportGraphicPath(const QString &name);
// Whether the logo of that name is a file in the Report Graphics folder.
bool ReportGraphicExists(const QString &name);

// A text made fit to be part of a file name: folder separators, the characters Windows refuses
// (< > : " | ? *), control characters and ".." become "_"; blanks and dots at either end go.
QString FileNamePart(const QString &text);

// The PDF the upload sends: Reports folder, race id, a blank, the title, ".pdf".
QString GraphicUploadPdfPath(qint32 raceId, const QString &title);
// The name the preview's export proposes: Reports folder, race name, " M " (men's half) or " L "
// (women's half), the title, ".pdf".
QString GraphicExportPdfPath(const QString &raceName, int half, const QString &title);

// Bytes as the upload carries them: each byte as two upper-case hexadecimal digits and ".";
// "%PDF" gives "25.50.44.46.".
QByteArray HexOfBytes(const QByteArray &bytes);
// The bytes of a file that way. A file that cannot be read gives what was read of it (possibly
// nothing) and an error-trace entry.
QByteArray ConvertToHex(const QString &fname);

} // namespace pistora
