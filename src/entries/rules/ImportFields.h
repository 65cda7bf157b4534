#pragma once

// What each column of a delimited competitor file can be used for, and how one field of a line
// changes the competitor it is applied to.

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace pistora {

struct CompetitorType;

// The use that ignores a column.
inline const QString IgnoredColumnUse = QStringLiteral("--");

// Every use a column can be given, in the order the column table offers them: "--" first, the
// competitor's fields, then the judges' scores from "HP/SS Finals, Run 1, Judge 1" to
// "HP/SS Quarter-Finals, Run 3, Judge 6".
const QStringList &ImportColumnUses();

// A time text read as microseconds (a time of day or a run time, "h:mm:ss.ffffff" and the short
// forms a result may be typed in); 0 for an empty text, a status word or anything that is no time.
qint64 ImportTimeToMicroseconds(const QString &text);

// What applying the fields of an import keeps between competitors.
struct ImportApplyContext {
    // Whether the question on classes from the year of birth has been answered (or must never be
    // asked: Canadian races), and the answer.
    bool ClassQuestionAnswered = false;
    bool ClassFromYearOfBirth = false;
    // Run-2 results left alone because the run was DNQ.
    int DNQKept = 0;
    // Whether the USCSA member list holds a number; without a list no number is taken.
    std::function<bool(const QString &)> KnownUSCSANumber;
};

// Applies one field to the competitor by the column's use (trimmed). A text field takes the field
// as it stands, so an empty field empties it. Unknown uses and "--" change nothing; "Bib" is read
// by the import itself. Throws EConvertError when the value does not fit its field: a whole number
// beyond 32 bits for the year of birth or the distance, a judge's score below 0 or above 655.35.
void ApplyImportField(CompetitorType &competitor, const QString &use, const QString &field,
                      ImportApplyContext &context);

// The name after a "Full Name" field: when the text holds no comma but a blank inside it, its first
// double blank (else its first blank) becomes ", " ("Smith John" gives "Smith, John").
QString FullNameFromImport(const QString &text);
// The name after a "First" or "Last" field: that part of "Last, First" replaced, the other kept.
QString NameWithFirstPart(const QString &name, const QString &first);
QString NameWithLastPart(const QString &name, const QString &last);

} // namespace pistora
