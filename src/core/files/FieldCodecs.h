#pragma once

// The value encodings that the race file's and the defaults file's tables share. A codec says
// what the empty value is (IsSet, for rows written "when set"), how a value becomes an element
// (Put) and how an element's value becomes the field again (Take). Encodings of one section only
// live beside that section's table.

#include "core/base/Clock.h"
#include "core/base/TextUtils.h"
#include "core/files/FieldTable.h"
#include "core/files/XmlFormat.h"

#include <QStringList>

#include <cmath>
#include <type_traits>

namespace pistora {

// A number read into a field of type T; one that does not fit throws ERangeError, so only that
// element is lost.
template <typename T>
T XmlNarrow(qint64 number)
{
    if constexpr (std::is_same_v<T, qint64>)
        return number;
    else if constexpr (std::is_same_v<T, qint32>)
        return XmlInt32(number);
    else if constexpr (std::is_same_v<T, qint16>)
        return XmlInt16(number);
    else if constexpr (std::is_same_v<T, qint8>)
        return XmlInt8(number);
    else if constexpr (std::is_same_v<T, quint16>)
        return XmlUInt16(number);
    else if constexpr (std::is_same_v<T, quint8>)
        return XmlUInt8(number);
    else
        static_assert(std::is_same_v<T, void>, "no width check for this field type");
}

// Text as it is.
struct XmlText {
    static bool IsSet(const QString &value) { return !value.isEmpty(); }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const QString &value)
    {
        out.Element(level, tag, index, value);
    }
    static void Take(const XmlElement &e, QString &value) { value = e.Value; }
};

// An integer in decimal, read within the width of its field.
struct XmlInteger {
    template <typename T>
    static bool IsSet(T value) { return value != 0; }
    template <typename T>
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, T value)
    {
        out.NumberElement(level, tag, index, qint64(value));
    }
    template <typename T>
    static void Take(const XmlElement &e, T &value) { value = XmlNarrow<T>(e.Number); }
};

// An integer that must also fit type As when read (a field kept wider than the file's values).
template <typename As>
struct XmlIntegerAs : XmlInteger {
    template <typename T>
    static void Take(const XmlElement &e, T &value) { value = XmlNarrow<T>(XmlNarrow<As>(e.Number)); }
};

// A flag as "Y" or "N"; only "Y" reads as true.
struct XmlFlagYN {
    static bool IsSet(bool value) { return value; }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, bool value)
    {
        out.Element(level, tag, index, value ? u"Y" : u"N");
    }
    static void Take(const XmlElement &e, bool &value) { value = e.Value == u"Y"; }
};

// A flag as "T" or "F"; only "T" reads as true.
struct XmlFlagTF {
    static bool IsSet(bool value) { return value; }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, bool value)
    {
        out.Element(level, tag, index, value ? u"T" : u"F");
    }
    static void Take(const XmlElement &e, bool &value) { value = e.Value == u"T"; }
};

// A flag written "Y" when on and true by the element's presence, whatever its value.
struct XmlPresence {
    static bool IsSet(bool value) { return value; }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, bool)
    {
        out.Element(level, tag, index, u"Y");
    }
    static void Take(const XmlElement &, bool &value) { value = true; }
};

// One character; an empty value leaves the field as it was.
struct XmlLetter {
    static bool IsSet(QChar value) { return !value.isNull(); }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, QChar value)
    {
        out.Element(level, tag, index, QStringView(&value, 1));
    }
    static void Take(const XmlElement &e, QChar &value)
    {
        if (!e.Value.isEmpty())
            value = e.Value[0];
    }
};

// The time of day of a date-time in whole seconds: the day fraction times 86400, halves to even.
inline qint64 XmlWholeSeconds(DateTimeValue value)
{
    const double seconds = (value - std::trunc(value)) * 86400.0;
    const double lower = std::floor(seconds);
    const double rest = seconds - lower;
    qint64 result = qint64(lower);
    if (rest > 0.5 || (rest == 0.5 && (result % 2) != 0))
        ++result;
    return result;
}

// The day counts of 1 January 1 and of 31 December 9999.
inline constexpr qint64 XmlEarliestDay = -693593;
inline constexpr qint64 XmlLatestDay = 2958465;

// Whether a value is a whole number too wide to read (more than 18 digits): the element
// then reads as the number 0.
inline bool XmlWideWholeNumber(const QString &value)
{
    const QString digits = TrimWhiteSpace(value);
    const qsizetype from = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool nonZero = false;
    for (qsizetype i = from; i < digits.size(); ++i) {
        const char16_t c = digits[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        nonZero = nonZero || digits[i] != QLatin1Char('0');
    }
    return nonZero;
}

// A date as its whole days.
struct XmlWholeDays {
    static bool IsSet(DateTimeValue value) { return value != 0; }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, DateTimeValue value)
    {
        out.NumberElement(level, tag, index, qint64(std::trunc(value)));
    }
    // A count beyond the days a date can have (1 January 1 to 31 December 9999) is no date: it
    // would not come back as written, so it costs its element and the race reads in part.
    static void Take(const XmlElement &e, DateTimeValue &value)
    {
        if (e.Number < XmlEarliestDay || e.Number > XmlLatestDay || (e.Number == 0 && XmlWideWholeNumber(e.Value)))
            throw ERangeError(e.Value.toStdString() + " is not a day count");
        value = DateTimeValue(e.Number);
    }
};

// A time of day as whole seconds; read back as that many seconds of a day.
struct XmlTimeOfDay {
    static bool IsSet(DateTimeValue value) { return value != 0; }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, DateTimeValue value)
    {
        out.NumberElement(level, tag, index, XmlWholeSeconds(value));
    }
    static void Take(const XmlElement &e, DateTimeValue &value) { value = double(e.Number) / 86400.0; }
};

// A list of texts, one element of the same tag for each entry (empty ones too); read back each
// value trimmed, appended to the list.
struct XmlTextEntries {
    static bool IsSet(const QStringList &value) { return !value.isEmpty(); }
    static void Put(XmlWriter &out, int level, QLatin1String tag, int, const QStringList &value)
    {
        for (const QString &entry : value)
            out.Element(level, tag, 0, entry);
    }
    static void Take(const XmlElement &e, QStringList &value) { value << TrimBlanks(e.Value); }
};

// A nested section, described by the table that `TableOf()` gives; written "when set" only when
// the table says the record holds something.
template <auto TableOf>
struct XmlSection {
    template <typename Sub>
    static bool IsSet(const Sub &value, const XmlWriter &out)
    {
        const auto holds = TableOf().Rules().Holds;
        return !holds || holds(value, out);
    }
    template <typename Sub>
    static void Put(XmlWriter &out, int level, QLatin1String tag, int index, const Sub &value)
    {
        WriteSection(out, TableOf(), value, tag, index, level);
    }
    template <typename Sub>
    static void Take(XmlReader &in, const XmlElement &e, Sub &value)
    {
        ReadSection(in, TableOf(), value, e.Tag);
    }
};

} // namespace pistora
