/*
 * Looks up entries of the national and FIS points lists by linear scans over positions 1 to Count.
 * National numbers lose their letter prefix on the searched side only, while FIS codes are just
 * trimmed. A search without a match returns false and leaves the output argument as it was.
 */
#include "core/results/PointsListLookups.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"

namespace pistora {

namespace {

constexpr const char *Module = "PointsLists";

} // namespace

QString NationalNumberForLookup(const QString &number)
{
    QString n = TrimBlanks(number);
    // The length test keeps a lone letter from becoming empty. Only one character goes: XY123
    // becomes Y123.
    if (n.size() > 1 && !n.at(0).isDigit())
        n.remove(0, 1);
    return n;
}

bool FindUSSAByNumber(const USSAListType &list, const QString &number, USSACompType &entry)
{
    return Guarded(Module, 301, false, [&] {
        if (TrimBlanks(number).size() <= 1)
            return false;
        const QString n = NationalNumberForLookup(number);
        for (int i = 1; i <= list.Count; ++i) {
            // The stored number is compared as it stands, untrimmed.
            if (list.Entry[i].USSANumber == n) {
                entry = list.Entry[i];
                return true;
            }
        }
        return false;
    });
}

bool FindFISIndexByNumber(const FISListType &list, const QString &number, int &index)
{
    return Guarded(Module, 302, false, [&] {
        const QString n = TrimBlanks(number);
        // Without this test an empty number would match the first entry whose code is blank.
        if (n.size() <= 1)
            return false;
        for (int i = 1; i <= list.Count; ++i) {
            if (TrimBlanks(list.Entry[i].FISCode) == n) {
                index = i;
                return true;
            }
        }
        return false;
    });
}

bool FindFISByNumber(const FISListType &list, const QString &number, FISCompType &entry)
{
    return Guarded(Module, 303, false, [&] {
        int index = 0;
        if (!FindFISIndexByNumber(list, number, index))
            return false;
        entry = list.Entry[index];
        return true;
    });
}

bool FindFISByUSSANumber(const FISListType &list, const QString &number, FISCompType &entry)
{
    return Guarded(Module, 304, false, [&] {
        if (TrimBlanks(number).size() <= 1)
            return false;
        const QString n = NationalNumberForLookup(number);
        for (int i = 1; i <= list.Count; ++i) {
            // Blanks around the stored number are ignored, but a prefix in it would prevent a
            // match.
            if (TrimBlanks(list.Entry[i].USSANumber) == n) {
                entry = list.Entry[i];
                return true;
            }
        }
        return false;
    });
}

} // namespace pistora
