#pragma once

// Saving a text report: as plain text (every line as it stands, the marker lines included), as
// RTF under a ".doc" name (one paragraph per line in Courier New 8 point, a page break at each
// page marker), or as PDF (the pages as they print). Text and RTF are written in Windows-1252
// with CR LF line ends; every file is replaced whole or not at all.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace pistora {

struct ReportPrintStyleType;

// The save dialog's choice of type (its filter index, from 1).
enum class ReportFileType { Text = 1, Rtf = 2, Pdf = 3 };

// "Text files (*.txt)|*.txt|Word file (*.doc)|*.doc|PDF file (*.pdf)|*.pdf"
extern const QString ReportSaveFilter;
extern const QString ReportSaveCaption; // "Save as . . ."

// The extension of the file name (from its last "." on, the dot included); empty when the name
// has none. A "." in a folder name does not count.
QString FileNameExtension(const QString &fileName);
// ".txt", ".doc" or ".pdf".
QString ReportFileExtension(ReportFileType type);

// Every line, first to last, each ended by CR LF.
QByteArray ReportPlainText(const QStringList &lines);

// The RTF document: the font and colour tables, then the lines as paragraphs. A page marker
// becomes a page break when more than three lines follow it (a marker among the last four lines
// writes nothing); the indent markers are written like text. Backslashes and braces are escaped,
// characters above 127 are written as \'hh of their Windows-1252 byte, and a character the code
// page lacks as \uN? (its UTF-16 unit), so no name can break the document or be lost.
QByteArray ReportRtf(const QStringList &lines);
// One line as RTF text.
QString RtfEscaped(const QString &line);

// What the save dialog answers: the file name and the type chosen. The dialog shows the name it
// is given (the completed name again after a wrong extension).
struct ReportSaveChoiceType {
    QString FileName;
    ReportFileType Type = ReportFileType::Text;
};
// Shows the save dialog; false when it was cancelled.
using ReportSaveDialog = std::function<bool(ReportSaveChoiceType &choice)>;

// The save command of the print preview: asks for the name and type, completes a name without
// extension with the type's, refuses an extension that is not the type's (Retry asks again),
// asks before overwriting, checks that the file may be written and writes it. The lines are
// the preview's; `style` says how they print (for PDF). Returns true when the file was written.
// Every message goes through ThePrompts().
bool SaveReportToFile(const QStringList &lines, const ReportPrintStyleType &style, const ReportSaveDialog &dialog);

// Writes the report as `type` to `path`; false (with a reason) when the file was not replaced.
bool WriteReportFile(const QString &path, ReportFileType type, const QStringList &lines,
                     const ReportPrintStyleType &style, QString *error = nullptr);

} // namespace pistora
