#pragma once

// Parts of stored names, the snow-seed mark of start lists, a text prompt with a maximum length
// and the time of day in milliseconds.

#include <QString>
#include <QtGlobal>

namespace pistora {

struct CompetitorType;
struct OfficialType;

// A competitor's Name is "Last, First".
// The text after the first comma without surrounding blanks; empty when there is no comma.
QString CompetitorFirstName(const CompetitorType &competitor);
// The text before the first comma, as it stands; the whole name when there is no comma.
QString CompetitorLastName(const CompetitorType &competitor);
// "*" for a snow-seeded competitor, else one blank.
QString SnowSeedMark(const CompetitorType &competitor);

// An official's name field is the name followed by the nation in parentheses.
// The text before the first "(" without surrounding blanks; the whole entry when there is none.
QString OfficialNamePart(const OfficialType &official);
// The three characters after the first "(" without surrounding blanks; empty when there is none.
QString OfficialNationPart(const OfficialType &official);

// A modal text prompt whose edit takes at most `maxLength` characters. True with the edited
// value when confirmed; on cancel `value` stays as it was.
bool InputQueryLimited(const QString &caption, const QString &prompt, QString &value, int maxLength);

// Milliseconds since local midnight; 0 after a failure.
qint32 NowMsOfDay();

} // namespace pistora
