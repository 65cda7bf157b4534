/*
 * Finds list files in a folder without regard to case and turns their bytes into lines.
 * FindFileInFolder returns a path, DecodeListText makes text of the bytes, and ListLines splits
 * that text.
 */
#include "online/services/PointsListFiles.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace pistora {

namespace {

// The layouts code passes the same text; its numbers start at 201, so the pairs stay distinct.
constexpr const char *Module = "PointsLists";

bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

} // namespace

QString FindFileInFolder(const QString &folder, const QString &name)
{
    return Guarded(Module, 101, QString(), [&] {
        if (folder.isEmpty() || !IsPlainFileName(name))
            return QString();
        const QString exact = JoinPath(folder, name);
        if (QFileInfo(exact).isFile())
            return exact;
        // Sorted by name, so the choice is repeatable when several names differ only in case.
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &found : names)
            if (found.compare(name, Qt::CaseInsensitive) == 0)
                return JoinPath(folder, found);
        return QString();
    });
}

QString DecodeListText(const QByteArray &bytes, ListEncoding encoding)
{
    return Guarded(Module, 102, QString(), [&] {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
        if (encoding == ListEncoding::PreferUtf8) {
            // Stateless makes a sequence cut off at the end count as an error, so such text falls
            // back to Windows-1252.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8.decode(bytes);
            if (!utf8.hasError())
                return text;
        }
        return FromCp1252(bytes);
    });
}

QStringList ListLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines << text.mid(start, i - start);
        // Steps over the LF of a CR LF, which would otherwise add an empty line. "a\r\n\r\nb"
        // gives "a", "" and "b".
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace pistora
