#include "vendor-interfaces/PtbLibrary.h"

#include "core/base/Cp1252.h"
#include "core/base/TextUtils.h"

#include <algorithm>
#include <cstring>

namespace pistora {

namespace {

AbsentPtbLibrary absentLibrary;
PtbLibrary *libraryInForce = nullptr;

} // namespace

PtbLibrary::~PtbLibrary() = default;

PtbLibrary &ThePtbLibrary()
{
    return libraryInForce ? *libraryInForce : absentLibrary;
}

void InstallPtbLibrary(PtbLibrary *library)
{
    libraryInForce = library;
}

QString PtbMessageText(const PtbMessageBuffer &buffer)
{
    const char *begin = buffer.data();
    // With no 0 byte among the first 32 characters the search ends at 32, so the text still has an
    // end.
    const char *end = std::find(begin, begin + PtbMessageChars, '\0');
    return FromCp1252(QByteArray(begin, int(end - begin)));
}

PtbLineBuffer PtbLine(const QString &text)
{
    PtbLineBuffer line{};
    // Cut after the conversion, so the limit counts bytes; the zeroed 25th byte stays as the
    // terminator.
    const QByteArray bytes = ToCp1252(text).left(PtbLineChars);
    std::memcpy(line.data(), bytes.constData(), size_t(bytes.size()));
    return line;
}

QString PtbDisplayLine(const QString &text)
{
    // The line feed takes one of the 24 places, which leaves 23 for the text.
    return QStringLiteral("\n") + PadRight(text, PtbLineChars - 1);
}

PtbClockRecord PtbClockOf(const QDateTime &when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    PtbClockRecord clock;
    // 2024 becomes 24 and 2000 becomes 0.
    clock.Year = quint8(d.year() % 100);
    clock.Month = quint8(d.month());
    clock.Day = quint8(d.day());
    clock.Hour = quint8(t.hour());
    clock.Minute = quint8(t.minute());
    return clock;
}

QString PtbLibraryMissingText()
{
    return QStringLiteral("The TAG Heuer PTB605 timer library is not installed on this computer,\r"
                          "so the \"TAG Heuer PTB605 ver 13\" timer cannot be used here.");
}

} // namespace pistora
