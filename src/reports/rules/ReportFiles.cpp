/*
 * Converts a report's lines to the bytes of a text, RTF or PDF file and runs the save command
 * around that. SaveReportToFile repeats the dialog until name and type agree, asks before
 * overwriting and then calls WriteReportFile, which has the whole content in memory before it
 * touches the file. Text and RTF are made from the lines directly, while PDF goes through the page
 * layout first.
 */
#include "reports/rules/ReportFiles.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/files/FileUtils.h"
#include "reports/rules/ReportPages.h"

#include <QFileInfo>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

const QString CrLf = QStringLiteral("\r\n");

} // namespace

const QString ReportSaveFilter =
    QStringLiteral("Text files (*.txt)|*.txt|Word file (*.doc)|*.doc|PDF file (*.pdf)|*.pdf");
const QString ReportSaveCaption = QStringLiteral("Save as . . .");

// Both kinds of slash count as separators. "run.1/dsq" has its last dot before the last slash and
// gives an empty result, "dsq.v2.txt" gives ".txt", and a name that ends in a dot gives "." alone,
// which is not empty.
QString FileNameExtension(const QString &fileName)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash)
        return QString();
    return fileName.mid(dot);
}

QString ReportFileExtension(ReportFileType type)
{
    switch (type) {
    case ReportFileType::Text: return QStringLiteral(".txt");
    case ReportFileType::Rtf: return QStringLiteral(".doc");
    case ReportFileType::Pdf: return QStringLiteral(".pdf");
    }
    // Reached only by a value outside the enumeration, for example one cast from 0; it is treated
    // as text.
    return QStringLiteral(".txt");
}

QByteArray ReportPlainText(const QStringList &lines)
{
    return Guarded(Module, 301, QByteArray(), [&] {
        QString text;
        for (const QString &line : lines)
            text += line + CrLf;
        return ToCp1252(text);
    });
}

QString RtfEscaped(const QString &line)
{
    QString out;
    out.reserve(line.size() + 8);
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == u'\t') {
            // The blank ends the control word and is swallowed by the reader; without it a
            // following letter would be read as part of the word.
            out += QStringLiteral("\\tab ");
        } else if (u >= 0x20 && u < 0x80) {
            out += c;
        } else if (const int byte = Cp1252ByteOf(c); byte >= 0) {
            out += QStringLiteral("\\'") + QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
        } else {
            // RTF readers take \uN as a signed 16-bit unit; "?" stands in where they cannot.
            out += QStringLiteral("\\u") + QString::number(qint16(u)) + QLatin1Char('?');
        }
    }
    return out;
}

QByteArray ReportRtf(const QStringList &lines)
{
    return Guarded(Module, 302, QByteArray(), [&] {
        QString text;
        text += QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                               "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fmodern Courier New;}}") + CrLf;
        text += QStringLiteral("{\\colortbl\\red0\\green0\\blue0;}") + CrLf;
        // RTF counts font sizes in half points, so \fs16 is 8 points. \f2 selects the Courier New
        // entry of the font table above.
        text += QStringLiteral("\\deflang1033\\pard\\plain\\f2\\fs16");
        // The first line goes in without a \par, which would otherwise put a blank line at the
        // top. For this reason the loop below starts at 1.
        if (!lines.isEmpty()) {
            // The blank ends the control word, so a first line that starts with a digit or a
            // blank keeps it.
            text += QLatin1Char(' ') + RtfEscaped(lines.first());
        }
        text += CrLf;
        const qsizetype count = lines.size();
        for (qsizetype i = 1; i < count; ++i) {
            if (IsPageMarker(lines[i])) {
                // With 50 lines, a marker at index 45 has four lines after it and breaks the page,
                // while one at index 46 has three and writes nothing.
                if (count - 1 - i > 3)
                    text += QStringLiteral("\\page ") + CrLf;
                continue;
            }
            text += QStringLiteral("\\par ") + RtfEscaped(lines[i]) + CrLf;
        }
        // Ends the last paragraph and closes the group opened by the first brace of the document.
        text += QStringLiteral("\\par }") + CrLf;
        return ToCp1252(text);
    });
}

bool WriteReportFile(const QString &path, ReportFileType type, const QStringList &lines,
                     const ReportPrintStyleType &style, QString *error)
{
    return Guarded(Module, 303, false, [&] {
        QByteArray bytes;
        switch (type) {
        case ReportFileType::Text: bytes = ReportPlainText(lines); break;
        case ReportFileType::Rtf: bytes = ReportRtf(lines); break;
        case ReportFileType::Pdf:
            bytes = ReportPdf(LayOutPrintedPages(lines, style.DoingSeedCards), PageRangeType{}, style);
            // Empty bytes mean the drawing failed. Leaving here keeps an existing file from being
            // replaced by an empty one.
            if (bytes.isEmpty()) {
                if (error)
                    *error = QStringLiteral("the pages could not be drawn");
                return false;
            }
            break;
        }
        return WriteFileSafely(path, bytes, error);
    });
}

bool SaveReportToFile(const QStringList &lines, const ReportPrintStyleType &style, const ReportSaveDialog &dialog)
{
    return Guarded(Module, 304, false, [&] {
        ReportSaveChoiceType choice;
        QString name;
        // choice lives outside the loop, so after Retry the dialog gets the name and type of the
        // previous round. "dsq" with type Text becomes "dsq.txt" and passes at once; "dsq.pdf"
        // with type Text leads to the question.
        for (;;) {
            // An unset dialog, a cancelled one and an empty file name all end the command without
            // a message.
            if (!dialog || !dialog(choice) || choice.FileName.isEmpty())
                return false;
            name = choice.FileName;
            if (FileNameExtension(name).isEmpty()) {
                name += ReportFileExtension(choice.Type);
                choice.FileName = name;
            }
            // Compared without regard to case, so "DSQ.TXT" is accepted as text.
            if (FileNameExtension(name).toUpper() == ReportFileExtension(choice.Type).toUpper())
                break;
            const PromptButton answer =
                ThePrompts().ask(name + QStringLiteral("\r\r") + QStringLiteral("Invalid extension for type of file selected"),
                                 PromptKind::Error, {PromptButton::Retry, PromptButton::Cancel}, PromptButton::Cancel);
            if (answer != PromptButton::Retry)
                return false;
        }
        // Must wait until the extension is settled: the name tested here is the one that will be
        // written, which may differ from the one typed in the dialog.
        if (QFileInfo::exists(name)) {
            const PromptButton answer = ThePrompts().ask(
                name + QStringLiteral(" already exists") + QStringLiteral("\r\r") + QStringLiteral("Do you want to overwrite this file ?"),
                PromptKind::Confirmation, {PromptButton::Yes, PromptButton::No}, PromptButton::No);
            if (answer != PromptButton::Yes)
                return false;
        }
        if (!EnsureFileWritable(name))
            return false;
        if (!WriteReportFile(name, choice.Type, lines, style)) {
            ThePrompts().error(QStringLiteral("File Error. Unable to Save to File") + QStringLiteral("\r\r") + name);
            return false;
        }
        return true;
    });
}

} // namespace pistora
