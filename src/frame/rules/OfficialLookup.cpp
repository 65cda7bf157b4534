/*
 * Finds officials by the start of their name and turns the chosen line back into a name and
 * number. Two line layouts are in use: FindOfficialMatches writes the one AcceptOfficialLine
 * reads, and OfficialMatchItems writes the one NumberOfMatchItem reads. Each pair must keep the
 * same column positions, since the fields are cut out by position alone.
 */
#include "frame/rules/OfficialLookup.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/base/TextUtils.h"

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// Every list entry whose name begins with `key` (already upper-cased), in list order.
template <typename Fn>
void forEachPrefixMatch(const QString &key, const OfficialsListType &list, Fn fn)
{
    // Clamping the stored count keeps the loop inside the list, whose entries start at 1.
    const int count = std::clamp(list.Count, 0, MaxListEntries);
    for (int i = 1; i <= count; ++i) {
        const OfficialType &entry = list.Entry[i];
        // A name shorter than the key yields a shorter text and so cannot match.
        if (UpperCaseAscii(entry.Name.left(key.size())) == key)
            fn(entry);
    }
}

} // namespace

OfficialMatchesType FindOfficialMatches(const QString &text, const OfficialsListType &list)
{
    return Guarded(Module, 501, OfficialMatchesType{}, [&] {
        OfficialMatchesType result;
        if (text.contains(u'(') || text.contains(u' ')) {
            result.Unchanged = true;
            return result;
        }
        if (text.size() < 2 || list.Count <= 0)
            return result;
        forEachPrefixMatch(UpperCaseAscii(text), list, [&](const OfficialType &entry) {
            // The number starts at offset 60 and the nation at 80, the offsets AcceptOfficialLine
            // cuts at.
            result.Lines << PadRight(entry.Name, 60) + PadRight(entry.USSANum, 20) + PadRight(entry.ListCode, 5);
        });
        return result;
    });
}

AcceptedOfficialType AcceptOfficialLine(const QString &line, const QString &defaultCountry)
{
    return Guarded(Module, 502, AcceptedOfficialType{}, [&] {
        AcceptedOfficialType result;
        const QString name = TrimBlanks(line.left(30));
        QString nation = TrimBlanks(line.mid(80, 5));
        if (nation.isEmpty() || nation == u"*")
            nation = defaultCountry;
        result.Name = FormatOfficialWithNation(name, nation);
        result.Number = TrimBlanks(line.mid(60, 20));
        return result;
    });
}

bool IsCompleteOfficialName(const QString &text)
{
    return text.size() == 26 && text.at(25) == u')';
}

QString OfficialSearchName(const QString &text)
{
    // In a complete 26-character text the last five characters hold the nation, as in "(USA)", so
    // the first 21 are the name and its padding.
    return UpperCaseAscii(TrimBlanks(text.left(21)));
}

QStringList OfficialMatchItems(const QString &searchName, const OfficialsListType &list)
{
    return Guarded(Module, 503, QStringList(), [&] {
        QStringList items;
        if (searchName.size() < 2 || list.Count <= 0)
            return items;
        forEachPrefixMatch(UpperCaseAscii(searchName), list, [&](const OfficialType &entry) {
            // The name takes 30 characters here, not 60, which puts the number at offset 30 for
            // NumberOfMatchItem.
            items << PadRight(entry.Name, 30) + PadRight(entry.USSANum, 20) + PadRight(entry.ListCode, 5);
        });
        return items;
    });
}

QString NumberOfMatchItem(const QString &item)
{
    return TrimBlanks(item.mid(30, 20));
}

QString TooManyOfficialMatchesText(const QString &searchName)
{
    return QStringLiteral("More than 50 matches found with ") + searchName + QStringLiteral("\r\r") +
           QStringLiteral("A more complete name is required to match ") + QStringLiteral("\r") +
           QStringLiteral("to pull up their USSA number");
}

int OfficialsMatchFormHeight(int items)
{
    // 14 items give 525 and 15 give 330, because from 15 on each item adds 15 instead of 30.
    return items < 15 ? 105 + 30 * items : 105 + 15 * items;
}

} // namespace pistora
