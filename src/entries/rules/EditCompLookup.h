#pragma once

// What the competitor editor asks of the loaded points lists and of the USCSA member list, and the
// name look-up that offers list entries while a name is typed.
//
// The list look-ups go through one small interface, so that a test can answer them; the default
// answers from the loaded national, FIS and USCSA lists.

#include "core/model/RaceData.h"

#include <QString>
#include <QStringList>

namespace pistora {

struct EditCompFacts;

class CompetitorListLookups {
public:
    virtual ~CompetitorListLookups();

    // The first national entry whose number equals the number, trimmed of blanks and without a
    // leading letter ("X6123456" finds 6123456); a number of one character or less finds nothing.
    virtual bool FindUSSAByNumber(const QString &number, USSACompType &entry) const;
    // The first FIS entry whose trimmed code equals the trimmed number (no prefix is dropped); a
    // number of one character or less finds nothing.
    virtual bool FindFISByNumber(const QString &number, FISCompType &entry) const;
    // The first FIS entry whose national number equals the number, prepared as FindUSSAByNumber does.
    virtual bool FindFISByUSSANumber(const QString &number, FISCompType &entry) const;

    // The USCSA member list.
    virtual int USCSACount() const;
    virtual bool FindUSCSAByUSSAID(const QString &nationalNumber, QString &uscsaNumber, QString &school) const;
    virtual bool FindUSCSASchoolByID(const QString &uscsaNumber, QString &school) const;
    virtual bool FindUSCSAIDByNameAndSchool(const QString &name, const QString &school, QString &uscsaNumber) const;
};

// The look-ups in force; installing nullptr restores the default. The caller keeps ownership.
const CompetitorListLookups &TheCompetitorListLookups();
void InstallCompetitorListLookups(const CompetitorListLookups *lookups);

// Folds the accented capitals of the national list's names (À Â Ä Ç È É Ê Ë Î Ï Ô Ù Û Ü) to their
// plain letters; every other character stays.
QString FoldAccents(const QString &text);

// The look-up offered for a name typed so far.
struct NameLookup {
    bool Shown = false;    // the panel shows (at least one line)
    bool National = false; // the national list, else the FIS list
    QString Header;        // the text over the lines
    QStringList Lines;     // one per matching entry, in list order
};
// The panel caption.
QString NameLookupCaption();
// Looks the text up in the national list on national races (level 'U'), else in the FIS list.
// Nothing is offered for a text holding "(" or ",", shorter than two characters, or when the list
// is empty.
NameLookup LookUpName(const QString &text, const HeaderDataType &header);
// The 1-based list position a look-up line names; 0 when it names none within the list capacity.
int LookupLinePosition(const QString &line);

} // namespace pistora
