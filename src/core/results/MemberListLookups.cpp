/*
 * Searches the member list for one competitor and hands back what the matching entry holds. Each
 * search walks entries 1 to Count in order, stops at the first match and returns whether there was
 * one, so with duplicate entries the earlier one decides. The searches run inside Guarded, each
 * with its own trace number and false as its fallback value.
 */
#include "core/results/MemberListLookups.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"

namespace pistora {

namespace {

// The look-ups kept the member list's trace numbers when they moved to the core.
constexpr const char *Module = "USCSALib";

bool IsAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

QString MemberNationalNumber(const QString &number)
{
    // The empty test must come first, since at(0) needs a character to read. A single letter goes:
    // "E123" gives "123", while "EE123" gives "E123".
    return !number.isEmpty() && IsAsciiLetter(number.at(0)) ? number.mid(1) : number;
}

bool FindUSCSAByUSSAID(const QString &number, QString &uscsaNumber, QString &school, const USCSAListType &list)
{
    return Guarded(Module, 107, false, [&] {
        const QString n = MemberNationalNumber(number);
        // An empty number would find the empty entry of a blank line.
        if (n.isEmpty())
            return false;
        for (int i = 1; i <= list.Count; ++i) {
            const USCSACompType &e = list.Entry[i];
            if (e.USSAID == n) {
                // Both outputs are written on a match alone, so after false they still hold what
                // the caller put there.
                uscsaNumber = e.ID;
                school = e.SchoolAbbreviation;
                return true;
            }
        }
        return false;
    });
}

bool FindUSCSASchoolByID(const QString &uscsaNumber, QString &school, const USCSAListType &list)
{
    return Guarded(Module, 108, false, [&] {
        // Cleared ahead of the empty-number test, so an early false leaves no school from a
        // previous search.
        school.clear();
        const QString id = TrimBlanks(uscsaNumber);
        if (id.isEmpty())
            return false;
        for (int i = 1; i <= list.Count; ++i) {
            if (list.Entry[i].ID == id) {
                school = list.Entry[i].SchoolAbbreviation;
                return true;
            }
        }
        return false;
    });
}

bool FindUSCSAIDByNameAndSchool(const QString &name, const QString &school, QString &uscsaNumber,
                                const USCSAListType &list)
{
    return Guarded(Module, 109, false, [&] {
        if (name.isEmpty() || school.isEmpty())
            return false;
        const QString n = name.toUpper();
        const QString s = school.toUpper();
        for (int i = 1; i <= list.Count; ++i) {
            const USCSACompType &e = list.Entry[i];
            if (e.Name.toUpper() == n && e.SchoolAbbreviation == s) {
                uscsaNumber = e.ID;
                return true;
            }
        }
        return false;
    });
}

} // namespace pistora
