#include "vendor-interfaces/Srt1000Library.h"

#include "core/base/Cp1252.h"

#include <algorithm>
#include <cstring>

namespace pistora {

namespace {

AbsentSrt1000Library absentLibrary;
Srt1000Library *libraryInForce = nullptr;

} // namespace

Srt1000Library::~Srt1000Library() = default;

Srt1000Library &TheSrt1000Library()
{
    return libraryInForce ? *libraryInForce : absentLibrary;
}

void InstallSrt1000Library(Srt1000Library *library)
{
    libraryInForce = library;
}

QString Srt1000TextOf(const Srt1000Text &text)
{
    const char *begin = text.data();
    // A text that fills all 22 bytes has no 0 byte; the search then stops at the end and all 22
    // are taken.
    const char *end = std::find(begin, begin + Srt1000TextBytes, '\0');
    return FromCp1252(QByteArray(begin, int(end - begin)));
}

Srt1000SyncText Srt1000SyncTextOf(const QString &text)
{
    Srt1000SyncText buffer{};
    // Without the - 1 a long text would overwrite the last zero.
    const QByteArray bytes = ToCp1252(text).left(Srt1000SyncBytes - 1);
    std::memcpy(buffer.data(), bytes.constData(), size_t(bytes.size()));
    return buffer;
}

QString Srt1000LibraryMissingText()
{
    return QStringLiteral("The Summit Systems SRT1000 timer library is not installed on this computer,\r"
                          "so the SRT1000 timers and keypads cannot be used here.");
}

} // namespace pistora
