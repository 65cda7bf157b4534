/*
 * Builds the paths of logos and PDFs below the data folder and turns a file's bytes into the text
 * form of the upload. Names are handled in two ways: a logo name that is not plain is refused and
 * gives an empty path, while a title is rewritten until it can be part of a file name.
 */
#include "reports/rules/GraphicReportFiles.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/files/DataFolder.h"

#include <QFile>
#include <QFileInfo>

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

QString dataFolder()
{
    return DataFolder.isEmpty() ? DefaultDataFolder() : DataFolder;
}

} // namespace

QString ReportGraphicsDirectory()
{
    return JoinPath(dataFolder(), ReportGraphicsFolderName);
}

QString ReportsDirectory()
{
    return JoinPath(dataFolder(), ReportsFolderName);
}

bool IsPlainFileName(const QString &name)
{
    if (name.isEmpty() || name.contains(QStringLiteral("..")))
        return false;
    // A name such as "." passes the other tests but means the folder itself, so at least one other
    // character is required.
    bool onlyDotsAndBlanks = true;
    for (QChar c : name) {
        if (c.unicode() < 32 || c.unicode() == 127 || c == u'/' || c == u'\\' || c == u':')
            return false;
        if (c != u'.' && c != u' ')
            onlyDotsAndBlanks = false;
    }
    return !onlyDotsAndBlanks;
}

QString ReportGraphicPath(const QString &name)
{
    if (!IsPlainFileName(name))
        return QString();
    return JoinPath(ReportGraphicsDirectory(), name);
}

bool ReportGraphicExists(const QString &name)
{
    const QString path = ReportGraphicPath(name);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QString FileNamePart(const QString &text)
{
    QString out = ReplaceRefusedFileNameCharacters(text);
    // "a...b" becomes "a_.b".
    while (out.contains(QStringLiteral("..")))
        out.replace(QStringLiteral(".."), QStringLiteral("_"));
    // Trimming comes after the replacement, so ".. Final ." ends as "_ Final": the leading dots
    // have become an underscore and stay.
    qsizetype first = 0;
    qsizetype last = out.size();
    while (first < last && (out[first] == u' ' || out[first] == u'.'))
        ++first;
    while (last > first && (out[last - 1] == u' ' || out[last - 1] == u'.'))
        --last;
    return out.mid(first, last - first);
}

QString GraphicUploadPdfPath(qint32 raceId, const QString &title)
{
    return JoinPath(ReportsDirectory(), FileNamePart(QString::number(raceId) + u' ' + title) + QStringLiteral(".pdf"));
}

QString GraphicExportPdfPath(const QString &raceName, int half, const QString &title)
{
    // Any half other than 2 counts as the men's.
    const QString name = raceName + (half == 2 ? QStringLiteral(" L ") : QStringLiteral(" M ")) + title;
    QString part = FileNamePart(name);
    if (part.isEmpty())
        part = QStringLiteral("Report");
    return JoinPath(ReportsDirectory(), part + QStringLiteral(".pdf"));
}

QByteArray HexOfBytes(const QByteArray &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    // Left uninitialized because the loop writes exactly three characters for each byte and so
    // fills it completely.
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    char *to = out.data();
    for (const char b : bytes) {
        // A plain char may be signed, and a byte from 0x80 up would then give a negative index. As
        // unsigned, 0xE9 gives "E9.".
        const unsigned char u = static_cast<unsigned char>(b);
        *to++ = digits[u >> 4];
        *to++ = digits[u & 0x0F];
        *to++ = '.';
    }
    return out;
}

QByteArray ConvertToHex(const QString &fname)
{
    // Declared outside the guard so that the bytes read before an error are still converted.
    QByteArray read;
    GuardedVoid(Module, 401, [&] {
        QFile file(fname);
        if (!file.open(QIODevice::ReadOnly))
            throw EInOutError("cannot open " + fname.toStdString());
        while (!file.atEnd()) {
            const QByteArray chunk = file.read(64 * 1024);
            // An empty chunk before the end of the file means a failed read; without the throw the
            // loop would never finish.
            if (chunk.isEmpty())
                throw EInOutError("cannot read " + fname.toStdString());
            read += chunk;
        }
    });
    return HexOfBytes(read);
}

} // namespace pistora
