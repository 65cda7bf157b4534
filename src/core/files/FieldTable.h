#pragma once

// A section of the race file or the defaults file described once, as a table of rows, and run by
// both the writer and the reader: a field cannot be written without being read, because both
// come from the same row. A row names one element, or one family of indexed elements, of its
// section:
//
//   - the tag (followed by an index for the elements of an array);
//   - the field it stands for: a path of members (Field<Codec, &Record::A, &A::B>), or an accessor
//     lambda (FieldOf, IndexedOf), or a getter and setter pair (PairOf);
//   - the codec that turns the field into the element's value and back (FieldCodecs.h has the
//     common ones: integers, "Y"/"N" and "T"/"F" flags, text, dates as whole days, times of day as
//     whole seconds, nested sections);
//   - when it is written (Written, WrittenIn, or a condition of its own), and at which level.
//
// Elements that are not plain fields (repeated records, competitors, logs) are rows too, with a
// codec or row functions of their own, so the table still says where they stand. A row that is
// only ever written (for the companion program, or values the reader derives itself) or only ever
// read (forms of older files) says so with WrittenOnly or ReadOnly.
//
// Reading follows the section pattern of XmlFormat.h (ReadXmlSection): a value that does not fit
// its field costs only that element; tags the table does not know are skipped.

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "core/files/XmlFormat.h"

#include <QLatin1String>
#include <QStringView>

#include <cstddef>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace pistora {

// How a row's tag carries an index.
enum class FieldIndex : quint8 {
    None,   // the tag alone; an element read with an index is taken all the same
    Range,  // the tag followed by n, for n = First..Last
    List,   // the tag followed by each of the given indexes in turn (0: the tag alone)
    Course, // the tag followed by 100 * course + n, for course 1..Courses and n 1..Last
};

// When a row's element is written.
enum class Written : quint8 {
    Always,       // also when the value is empty, 0 or false
    WhenSet,      // only when the value is not the codec's empty one (empty text, 0, false)
    WhenNotBlank, // text only when it is not blank after trimming (the text is written as it is)
    If,           // only when the row's own condition holds
};

// Which documents a row is written to. Reading takes the element from any of them.
enum class WrittenIn : quint8 { FileAndPacket, FileOnly, PacketOnly };

template <typename Record>
struct FieldRow {
    using WriteFn = void (*)(XmlWriter &out, int level, const FieldRow &row, int index, const Record &record);
    using ReadFn = void (*)(XmlReader &in, const XmlElement &element, Record &record);
    using ReadInlineFn = bool (*)(XmlReader &in, const XmlElement &element, Record &record);

    const char *Tag = nullptr;
    int TagSize = 0;
    FieldIndex Index = FieldIndex::None;
    qint16 First = 0;
    qint16 Last = 0;
    qint16 Courses = 0;
    const qint16 *Indexes = nullptr; // FieldIndex::List: the indexes
    int IndexCount = 0;
    Written When = Written::WhenSet;
    WrittenIn In = WrittenIn::FileAndPacket;
    qint8 Level = -1;             // -1: the level of the section's elements
    bool SkipOutOfRange = false;  // a nested section whose index is out of bounds is skipped whole
    WriteFn Write = nullptr;      // one element of the row (index 0 when it has none); null: read only
    ReadFn Read = nullptr;        // an element of the row's tag within its bounds; null: written only
    // Interleaved rows: the members are written index by index (the first index of every member,
    // then the second, ...), with the group's index and level.
    const FieldRow *Members = nullptr;
    int MemberCount = 0;
    // The rows of another record's table, written in this row's place; its elements are taken
    // wherever they stand in the section.
    ReadInlineFn ReadInline = nullptr;

    QLatin1String TagText() const { return QLatin1String(Tag, TagSize); }

    // Whether an element with this index belongs to the row.
    bool Takes(qint32 index) const
    {
        switch (Index) {
        case FieldIndex::None:
            return true;
        case FieldIndex::Range:
            return index >= First && index <= Last;
        case FieldIndex::List:
            for (int k = 0; k < IndexCount; ++k)
                if (Indexes[k] == index)
                    return true;
            return false;
        case FieldIndex::Course: {
            const int course = index / 100;
            const int n = index % 100;
            return course >= 1 && course <= Courses && n >= 1 && n <= Last;
        }
        }
        return false;
    }

    template <typename Each>
    void ForEachIndex(Each &&each) const
    {
        switch (Index) {
        case FieldIndex::None:
            each(0);
            break;
        case FieldIndex::Range:
            for (int n = First; n <= Last; ++n)
                each(n);
            break;
        case FieldIndex::List:
            for (int k = 0; k < IndexCount; ++k)
                each(int(Indexes[k]));
            break;
        case FieldIndex::Course:
            for (int course = 1; course <= Courses; ++course)
                for (int n = 1; n <= Last; ++n)
                    each(100 * course + n);
            break;
        }
    }

    bool WrittenTo(const XmlWriter &out) const
    {
        switch (In) {
        case WrittenIn::FileAndPacket:
            return true;
        case WrittenIn::FileOnly:
            return !out.IsPacket();
        case WrittenIn::PacketOnly:
            return out.IsPacket();
        }
        return true;
    }

    constexpr FieldRow AtLevel(int level) const
    {
        FieldRow row = *this;
        row.Level = qint8(level);
        return row;
    }
    constexpr FieldRow Only(WrittenIn in) const
    {
        FieldRow row = *this;
        row.In = in;
        return row;
    }
    constexpr FieldRow WrittenOnly() const
    {
        FieldRow row = *this;
        row.Read = nullptr;
        return row;
    }
    constexpr FieldRow ReadOnly() const
    {
        FieldRow row = *this;
        row.Write = nullptr;
        return row;
    }
    constexpr FieldRow SkippingOutOfRange() const
    {
        FieldRow row = *this;
        row.SkipOutOfRange = true;
        return row;
    }
};

// What a table says about its section as a whole.
template <typename Record>
struct FieldSectionRules {
    // Error-trace lines: the section's writer, its reader, and one element that failed. 0: the
    // section is guarded by its caller.
    int WriteLine = 0;
    int ReadLine = 0;
    int ElementLine = 0;
    // Whether the section is written at all (a nested section written "when set"); null: always.
    bool (*Holds)(const Record &record, const XmlWriter &out) = nullptr;
    // Run on the record before and after the section's elements are read.
    void (*BeforeReading)(Record &record) = nullptr;
    void (*AfterReading)(Record &record) = nullptr;
    // Whether an element ends the section; null: the closing tag of the opening tag read.
    bool (*IsClosing)(QStringView tag) = nullptr;
};

template <typename Record>
class FieldTable {
public:
    template <std::size_t N>
    FieldTable(const FieldRow<Record> (&rows)[N], FieldSectionRules<Record> rules = {})
        : rows_(rows, N), rules_(rules)
    {
        std::size_t tags = 0;
        for (const FieldRow<Record> &row : rows_)
            tags += row.Members ? std::size_t(row.MemberCount) : 1;
        std::size_t size = 16;
        while (size < 4 * tags)
            size *= 2;
        slots_.resize(size);
        texts_.resize(size);
        for (const FieldRow<Record> &row : rows_)
            Enter(row);
    }

    std::span<const FieldRow<Record>> Rows() const { return rows_; }
    const FieldSectionRules<Record> &Rules() const { return rules_; }

    // The row an element's tag belongs to, and the row whose index rules apply to it (the
    // group of an interleaved row, else the row itself).
    struct Match {
        const FieldRow<Record> *Row = nullptr;
        const FieldRow<Record> *Bounds = nullptr;
    };
    Match Find(QStringView tag) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Spread(tag) & mask; slots_[i].Row; i = (i + 1) & mask)
            if (tag.size() == slots_[i].Row->TagSize &&
                std::memcmp(tag.data(), texts_[i].data(), std::size_t(tag.size()) * sizeof(char16_t)) == 0)
                return slots_[i];
        return Match();
    }
    const std::vector<const FieldRow<Record> *> &InlineRows() const { return inline_; }

private:
    // Every element of a section is looked up by its tag, so the look-up is an open-addressed
    // table keyed by a few characters of the tag: cheaper than hashing the whole text.
    static std::size_t Spread(QStringView tag)
    {
        const std::size_t n = std::size_t(tag.size());
        if (n == 0)
            return 0;
        return n * 2654435761u ^ std::size_t(tag[0].unicode()) * 40503u ^ std::size_t(tag[n - 1].unicode()) * 65599u ^
               std::size_t(tag[qsizetype(n / 2)].unicode()) * 131u;
    }

    void Enter(const FieldRow<Record> &row)
    {
        if (row.ReadInline) {
            inline_.push_back(&row);
            return;
        }
        if (row.Members) {
            for (int k = 0; k < row.MemberCount; ++k)
                EnterTag(row.Members[k], row);
            return;
        }
        EnterTag(row, row);
    }
    void EnterTag(const FieldRow<Record> &row, const FieldRow<Record> &bounds)
    {
        if (!row.Tag)
            return;
        const QString tag = QString(row.TagText());
        // A tag described twice would be read by one row only.
        if (Find(tag).Row)
            throw std::logic_error(std::string("a section describes the tag ") + row.Tag + " twice");
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = Spread(tag) & mask;
        while (slots_[i].Row)
            i = (i + 1) & mask;
        slots_[i] = Match{&row, &bounds};
        texts_[i] = tag.toStdU16String();
    }

    std::span<const FieldRow<Record>> rows_;
    FieldSectionRules<Record> rules_;
    std::vector<Match> slots_; // a power of two, at most a quarter full
    std::vector<std::u16string> texts_; // the tag of each slot as text, compared as it stands
    std::vector<const FieldRow<Record> *> inline_;
};

// ---------------------------------------------------------------------------------------------
// Writing and reading by a table

inline constexpr const char *FieldTableModule = "XMLLib";

// Whether `tag` closes the section opened by `opening` (both without their index).
inline bool ClosesSection(QStringView tag, QStringView opening)
{
    return tag.size() == opening.size() + 1 && tag.startsWith(QLatin1Char('/')) && tag.mid(1) == opening;
}

// One row of a record: every index of it that is to be written, at `level` unless the row names
// its own.
template <typename Record>
void WriteRow(XmlWriter &out, const FieldRow<Record> &row, const Record &record, int level)
{
    if (!row.WrittenTo(out))
        return;
    const int at = row.Level >= 0 ? row.Level : level;
    if (row.Members) {
        row.ForEachIndex([&](int n) {
            for (int k = 0; k < row.MemberCount; ++k) {
                const FieldRow<Record> &member = row.Members[k];
                if (member.Write && member.WrittenTo(out))
                    member.Write(out, at, member, n, record);
            }
        });
        return;
    }
    if (!row.Write)
        return;
    row.ForEachIndex([&](int n) { row.Write(out, at, row, n, record); });
}

// The elements of a record in the order of its table, each at `level` unless its row names one.
template <typename Record>
void WriteFields(XmlWriter &out, const FieldTable<Record> &table, const Record &record, int level)
{
    for (const FieldRow<Record> &row : table.Rows())
        WriteRow(out, row, record, level);
}

// A record as a section: the opening tag (with `index` when above 0) at `level`, its elements one
// level deeper, the closing tag.
template <typename Record>
void WriteSection(XmlWriter &out, const FieldTable<Record> &table, const Record &record, QLatin1String tag, int index,
                  int level)
{
    const auto body = [&] {
        out.OpenTag(level, tag, index);
        WriteFields(out, table, record, level + 1);
        out.CloseTag(level, tag, index);
    };
    if (table.Rules().WriteLine != 0)
        GuardedVoid(FieldTableModule, table.Rules().WriteLine, body);
    else
        body();
}

// Takes one element of a section by the section's table. False when the table does not know the
// element's tag (an element within no row's bounds is known, and left alone).
template <typename Record>
bool ReadField(XmlReader &in, const FieldTable<Record> &table, Record &record, const XmlElement &element)
{
    const auto match = table.Find(element.Tag);
    if (!match.Row) {
        for (const FieldRow<Record> *row : table.InlineRows())
            if (row->ReadInline(in, element, record))
                return true;
        return false;
    }
    if (!match.Row->Read)
        return true;
    if (!match.Bounds->Takes(element.Index)) {
        if (match.Row->SkipOutOfRange) {
            const auto closing = [&](const QString &t) { return ClosesSection(t, element.Tag); };
            ReadXmlSectionUntil(in, closing, FieldTableModule, table.Rules().ElementLine, [](const XmlElement &) {});
        }
        return true;
    }
    match.Row->Read(in, element, record);
    return true;
}

// Reads a section after its opening tag, whose tag (without index) is `tag`, up to its closing tag
// or the end of the input.
template <typename Record>
void ReadSection(XmlReader &in, const FieldTable<Record> &table, Record &record, QStringView tag)
{
    const FieldSectionRules<Record> &rules = table.Rules();
    const auto body = [&] {
        if (rules.BeforeReading)
            rules.BeforeReading(record);
        const auto closing = [&](const QString &t) { return rules.IsClosing ? rules.IsClosing(t) : ClosesSection(t, tag); };
        ReadXmlSectionUntil(in, closing, FieldTableModule, rules.ElementLine,
                            [&](const XmlElement &e) { ReadField(in, table, record, e); });
        if (rules.AfterReading)
            rules.AfterReading(record);
    };
    if (rules.ReadLine != 0)
        GuardedVoid(FieldTableModule, rules.ReadLine, body);
    else
        body();
}

// ---------------------------------------------------------------------------------------------
// Building rows

namespace field_detail {

template <typename M>
struct MemberTraits;
template <typename C, typename T>
struct MemberTraits<T C::*> {
    using Class = C;
    using Type = T;
};

template <auto First, auto... Rest>
struct PathTraits {
    using Record = typename MemberTraits<decltype(First)>::Class;
};
template <auto... Path>
using RecordOf = typename PathTraits<Path...>::Record;

template <auto Member, auto... Rest, typename R>
constexpr auto &Follow(R &record)
{
    if constexpr (sizeof...(Rest) == 0)
        return record.*Member;
    else
        return Follow<Rest...>(record.*Member);
}

template <typename A>
struct ArrayTraits {
    static constexpr bool IsArray = false;
};
template <typename T, int N>
struct ArrayTraits<Array1<T, N>> {
    static constexpr bool IsArray = true;
    using Element = T;
    static constexpr int Size = N;
};

// Accessors: Get gives the field's value (or a reference to it) for writing; Ref the field itself
// for reading, or, for a getter and setter pair, Get before and Set after the codec.
template <auto... Path>
struct MemberAccess {
    static constexpr bool ByReference = true;
    template <typename R>
    static auto &Ref(R &record, int) { return Follow<Path...>(record); }
};

template <auto... Path>
struct ElementAccess {
    static constexpr bool ByReference = true;
    template <typename R>
    static auto &Ref(R &record, int n) { return Follow<Path...>(record)[n]; }
};

template <auto... Path>
struct CourseAccess {
    static constexpr bool ByReference = true;
    template <typename R>
    static auto &Ref(R &record, int n) { return Follow<Path...>(record)[n / 100][n % 100]; }
};

template <typename F>
struct LambdaAccess {
    static constexpr bool ByReference = true;
    template <typename R>
    static auto &Ref(R &record, int n)
    {
        if constexpr (std::is_invocable_v<F, R &, int>)
            return F{}(record, n);
        else
            return F{}(record);
    }
};

template <typename Get, typename Set>
struct PairAccess {
    static constexpr bool ByReference = false;
    template <typename R>
    static auto Value(const R &record, int n)
    {
        if constexpr (std::is_invocable_v<Get, const R &, int>)
            return Get{}(record, n);
        else
            return Get{}(record);
    }
    template <typename R, typename V>
    static void Store(R &record, int n, V &&value)
    {
        if constexpr (std::is_invocable_v<Set, R &, int, V>)
            Set{}(record, n, std::forward<V>(value));
        else
            Set{}(record, std::forward<V>(value));
    }
};

struct NoCondition {
    template <typename V>
    bool operator()(const V &) const { return true; }
};

template <typename Access, typename R>
decltype(auto) ValueOf(const R &record, int n)
{
    if constexpr (Access::ByReference)
        return Access::Ref(record, n);
    else
        return Access::Value(record, n);
}

// A codec without an empty value (one only ever written "always") counts every value as set.
template <typename Codec, typename V>
bool IsSet(const V &value, const XmlWriter &out)
{
    if constexpr (requires { Codec::IsSet(value, out); })
        return Codec::IsSet(value, out);
    else if constexpr (requires { Codec::IsSet(value); })
        return Codec::IsSet(value);
    else
        return true;
}

template <typename Record, typename Codec, typename Access, typename Condition>
void WriteElement(XmlWriter &out, int level, const FieldRow<Record> &row, int index, const Record &record)
{
    decltype(auto) value = ValueOf<Access>(record, index);
    switch (row.When) {
    case Written::Always:
        break;
    case Written::WhenSet:
        if (!IsSet<Codec>(value, out))
            return;
        break;
    case Written::WhenNotBlank:
        if constexpr (std::is_convertible_v<decltype(value), const QString &>) {
            if (TrimBlanks(value).isEmpty())
                return;
        }
        break;
    case Written::If:
        if constexpr (std::is_invocable_v<Condition, decltype(value), const XmlWriter &>) {
            if (!Condition{}(value, out))
                return;
        } else if (!Condition{}(value)) {
            return;
        }
        break;
    }
    Codec::Put(out, level, row.TagText(), index, value);
}

template <typename Codec, typename V>
void Take(XmlReader &in, const XmlElement &element, V &value)
{
    if constexpr (requires { Codec::Take(in, element, value); })
        Codec::Take(in, element, value);
    else
        Codec::Take(element, value);
}

template <typename Record, typename Codec, typename Access>
void ReadElement(XmlReader &in, const XmlElement &element, Record &record)
{
    if constexpr (Access::ByReference) {
        Take<Codec>(in, element, Access::Ref(record, element.Index));
    } else {
        auto value = Access::Value(std::as_const(record), element.Index);
        Take<Codec>(in, element, value);
        Access::Store(record, element.Index, std::move(value));
    }
}

// A codec without Take gives rows that are written only; one without Put, rows read only.
template <typename Codec, typename V>
constexpr bool CanTake = requires(XmlReader &in, const XmlElement &e, V &v) { Codec::Take(in, e, v); } ||
                         requires(const XmlElement &e, V &v) { Codec::Take(e, v); };
template <typename Codec, typename V>
constexpr bool CanPut = requires(XmlWriter &out, QLatin1String tag, const V &v) { Codec::Put(out, 0, tag, 0, v); };

struct NoSet {
    template <typename... A>
    void operator()(A &&...) const {}
};

template <typename Record, typename Codec, typename Access, typename Condition, typename Value>
constexpr FieldRow<Record> MakeRow(const char *tag, Written when)
{
    FieldRow<Record> row;
    row.Tag = tag;
    row.TagSize = int(std::char_traits<char>::length(tag));
    row.When = when;
    if constexpr (CanPut<Codec, Value>)
        row.Write = &WriteElement<Record, Codec, Access, Condition>;
    if constexpr (CanTake<Codec, Value>)
        row.Read = &ReadElement<Record, Codec, Access>;
    return row;
}

template <typename A>
using ValueOfArray = typename ArrayTraits<A>::Element;

// The type of the field at the end of a path of members, and of the one an accessor reaches.
template <auto... Path>
using PathValue = std::remove_cvref_t<decltype(Follow<Path...>(std::declval<RecordOf<Path...> &>()))>;
template <typename Record, typename Access>
using AccessValue = std::remove_cvref_t<decltype(LambdaAccess<Access>::Ref(std::declval<Record &>(), 0))>;
template <typename Record, typename Get, typename Set>
using PairValue = std::remove_cvref_t<decltype(PairAccess<Get, Set>::Value(std::declval<const Record &>(), 0))>;

} // namespace field_detail

// One field: Field<Codec, &Record::Member, &Member::Inner ...>("Tag", when). The condition form
// writes the element only when `condition(value)` (or `condition(value, writer)`) holds.
template <typename Codec, auto... Path>
constexpr auto Field(const char *tag, Written when = Written::WhenSet)
{
    using namespace field_detail;
    return MakeRow<RecordOf<Path...>, Codec, MemberAccess<Path...>, NoCondition, PathValue<Path...>>(tag, when);
}
template <typename Codec, auto... Path, typename Condition>
constexpr auto Field(const char *tag, Condition)
{
    using namespace field_detail;
    return MakeRow<RecordOf<Path...>, Codec, MemberAccess<Path...>, Condition, PathValue<Path...>>(tag, Written::If);
}

// The elements of an array field, tag followed by 1..N.
template <typename Codec, auto... Path>
constexpr auto Indexed(const char *tag, Written when = Written::WhenSet)
{
    using namespace field_detail;
    using Array = PathValue<Path...>;
    static_assert(ArrayTraits<Array>::IsArray, "Indexed names an Array1 field");
    auto row = MakeRow<RecordOf<Path...>, Codec, ElementAccess<Path...>, NoCondition, ValueOfArray<Array>>(tag, when);
    row.Index = FieldIndex::Range;
    row.First = 1;
    row.Last = qint16(ArrayTraits<Array>::Size);
    return row;
}

// The elements of an array of courses, tag followed by 100 * course + n.
template <typename Codec, auto... Path>
constexpr auto CourseIndexed(const char *tag, Written when = Written::WhenSet)
{
    using namespace field_detail;
    using Courses = PathValue<Path...>;
    using PerCourse = ValueOfArray<Courses>;
    auto row = MakeRow<RecordOf<Path...>, Codec, CourseAccess<Path...>, NoCondition, ValueOfArray<PerCourse>>(tag, when);
    row.Index = FieldIndex::Course;
    row.Courses = qint16(ArrayTraits<Courses>::Size);
    row.Last = qint16(ArrayTraits<PerCourse>::Size);
    return row;
}

// A field reached by an accessor: access(record) or access(record, index) gives the field.
template <typename Record, typename Codec, typename Access>
constexpr auto FieldOf(const char *tag, Access, Written when = Written::WhenSet)
{
    using namespace field_detail;
    return MakeRow<Record, Codec, LambdaAccess<Access>, NoCondition, AccessValue<Record, Access>>(tag, when);
}
template <typename Record, typename Codec, typename Access, typename Condition>
constexpr auto FieldOf(const char *tag, Access, Condition)
{
    using namespace field_detail;
    return MakeRow<Record, Codec, LambdaAccess<Access>, Condition, AccessValue<Record, Access>>(tag, Written::If);
}

// The elements first..last of a field reached by access(record, index).
template <typename Record, typename Codec, typename Access>
constexpr auto IndexedOf(const char *tag, int first, int last, Access access, Written when = Written::WhenSet)
{
    auto row = FieldOf<Record, Codec>(tag, access, when);
    row.Index = FieldIndex::Range;
    row.First = qint16(first);
    row.Last = qint16(last);
    return row;
}

// A value that is not a field as it stands: get(record) gives it for writing, set(record, value)
// stores what was read.
template <typename Record, typename Codec, typename Get, typename Set>
constexpr auto PairOf(const char *tag, Get, Set, Written when = Written::WhenSet)
{
    using namespace field_detail;
    return MakeRow<Record, Codec, PairAccess<Get, Set>, NoCondition, PairValue<Record, Get, Set>>(tag, when);
}

// A value derived from the record for other programs: written only, never read back.
template <typename Record, typename Codec, typename Get>
constexpr auto Derived(const char *tag, Get get, Written when = Written::WhenSet)
{
    return PairOf<Record, Codec>(tag, get, field_detail::NoSet{}, when).WrittenOnly();
}

// A row with functions of its own, for an element that is not one field (a repeated record, a
// nested document). `write` is called once, with index 0, and decides itself what to write.
template <typename Record>
constexpr FieldRow<Record> CustomRow(const char *tag, typename FieldRow<Record>::WriteFn write,
                                     typename FieldRow<Record>::ReadFn read)
{
    FieldRow<Record> row;
    row.Tag = tag;
    row.TagSize = int(std::char_traits<char>::length(tag));
    row.When = Written::Always;
    row.Write = write;
    row.Read = read;
    return row;
}

// Rows written index by index: each member's first element, then each member's second, and so
// on. Every member is an indexed row of the same bounds.
template <typename Record, std::size_t N>
constexpr FieldRow<Record> Interleaved(const FieldRow<Record> (&members)[N])
{
    FieldRow<Record> row;
    row.Index = members[0].Index;
    row.First = members[0].First;
    row.Last = members[0].Last;
    row.Courses = members[0].Courses;
    row.Members = members;
    row.MemberCount = int(N);
    return row;
}

// The same over a list of indexes (0 standing for the tag alone).
template <typename Record, std::size_t N, std::size_t K>
constexpr FieldRow<Record> InterleavedOver(const qint16 (&indexes)[K], const FieldRow<Record> (&members)[N])
{
    FieldRow<Record> row;
    row.Index = FieldIndex::List;
    row.Indexes = indexes;
    row.IndexCount = int(K);
    row.Members = members;
    row.MemberCount = int(N);
    return row;
}

// The rows of another record's table, written in place: `access(record)` gives that record.
template <typename Record, auto TableOf, typename Access>
constexpr FieldRow<Record> Inline(Access)
{
    FieldRow<Record> row;
    row.Write = [](XmlWriter &out, int level, const FieldRow<Record> &, int, const Record &record) {
        WriteFields(out, TableOf(), field_detail::LambdaAccess<Access>::Ref(record, 0), level);
    };
    row.ReadInline = [](XmlReader &in, const XmlElement &element, Record &record) {
        return ReadField(in, TableOf(), field_detail::LambdaAccess<Access>::Ref(record, 0), element);
    };
    return row;
}

} // namespace pistora
