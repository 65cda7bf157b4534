#pragma once

// The import of competitors from a delimited file into the current half: the key columns, the
// handling of duplicates, the 500-competitor limit and the summary.

#include "core/results/Lookup.h"
#include "entries/rules/ImportFields.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <functional>

namespace pistora {

// The handling of a line whose competitor is already in the list.
enum ImportOverwrite : int { DontOverwrite = 0, UpdateDuplicates = 1, ReplaceDuplicates = 2 };

// What the import dialog hands the import.
struct ImportRunOptions {
    QString FileName;
    bool UTF8 = false;
    QChar Separator = u',';
    qint64 LinesToIgnore = 0;
    // Duplicates are found by national or FIS number instead of by bib.
    bool ByNumber = false;
    int Overwrite = DontOverwrite;
    // The use of each column, in column order; the import reads as many columns as it holds.
    QStringList ColumnUse;
    // The forerunner bib forms in force, for the look-up by bib.
    ForerunnerForms Forms = ForerunnerForms::Plain;
    std::function<bool(const QString &)> KnownUSCSANumber;
};

// The warning before an import that replaces duplicates; true to go on.
bool ConfirmReplaceImport();

// The key columns of a list of uses: the 0-based index of the last column with that use, -1
// when there is none.
struct ImportKeyColumns {
    int Bib = -1;
    int National = -1;
    int FIS = -1;
};
ImportKeyColumns FindImportKeyColumns(const QStringList &columnUse);

// The list position of the competitor a line duplicates in the half, 0 when it is new. By
// number the FIS match wins over the national one.
int FindImportDuplicate(const SexType &half, const QStringList &fields, const ImportKeyColumns &keys,
                        bool byNumber, ForerunnerForms forms);

// Runs the import into the current half of Race and tells the user how it went. False only when
// the user cancels at the question on a missing key column (nothing is imported then); true in
// every other case, also after an error message (what was imported before it stays).
bool RunCompetitorImport(const ImportRunOptions &options);

} // namespace pistora
