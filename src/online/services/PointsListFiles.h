#pragma once

// What every list reader needs of the files themselves: finding a list file in its folder whatever
// the case of its name (the lists come from systems where case does not matter, and the choice
// boxes show some names upper-cased), and turning the bytes into lines of text.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pistora {

// The path of the file in `folder` whose name equals `name` ignoring case (an exact match wins);
// empty when there is none, when the name is empty or would lead out of the folder.
QString FindFileInFolder(const QString &folder, const QString &name);

// How a list file is written: the system code page (Windows-1252), or UTF-8 when the file says so
// with a byte-order mark. PreferUtf8 reads a file without a mark as UTF-8 too, unless its bytes
// are not valid UTF-8 (a list saved in the code page), which are then read as Windows-1252.
enum class ListEncoding { CodePage, PreferUtf8 };
QString DecodeListText(const QByteArray &bytes, ListEncoding encoding);

// The lines of a text, split at LF, CR LF or a lone CR; a last empty line is not returned.
QStringList ListLines(const QString &text);

} // namespace pistora
