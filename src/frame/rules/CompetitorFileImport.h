#pragma once

// The fixed-format competitor files of the File > Import menu: the two comma-separated competitor
// formats ("Comp Import", one name field or last and first name apart) and the national
// federation's registration file, whose competitors are looked up in the loaded national and FIS
// points lists. Competitors are appended to the current half; each is marked changed, so it has
// its change sequence number at once. The window chooses the file and refreshes the view.

#include "core/model/RaceData.h"

#include <QString>
#include <QStringList>

namespace pistora {

class TReportWriter;

inline constexpr int CompImportFieldCount = 20;
inline constexpr int RegistrationFieldCount = 10;

// "Comp Import" (name in one field, last name first) and "Comp Import 2" (last and first name).
enum class CompImportFormat { OneNameField, NameSeparated };

// The 20 fields of a line (the missing ones empty). A field is the text up to the next comma with
// its double quotes removed, so quotes do not protect a comma; a line ending in a comma has no
// empty last field. Both formats split alike.
QStringList SplitCompImportLine(const QString &line);
QStringList SplitCompImport2Line(const QString &line);

// The year of birth of an imported field: a year after 1900 as it is; two digits (or one) in the
// century that makes the competitor no younger than `currentYear` allows ("07" 2007, "95" 1995
// in 2024); 0 (unknown) for an empty field and anything else.
qint32 ImportYearOfBirth(const QString &field, int currentYear);

// The competitor a split line stands for, from an empty record.
CompetitorType CompImportCompetitor(const QStringList &fields, CompImportFormat format, int currentYear);

// The explanation asked before the file is chosen (OK and Cancel).
QString CompImportExplanation(CompImportFormat format);

struct CompImportResult {
    int Imported = 0;
    bool Full = false; // stopped at the capacity of the half, after "Maximum competitors exceeded!"
};

// Appends a competitor for every line that holds any text; stops with the error "Maximum
// competitors exceeded!" when the half is full.
CompImportResult ImportCompLines(const QStringList &lines, CompImportFormat format, int currentYear);

// The fields of a registration line: at most 10, split at commas, each without surrounding blanks
// (double quotes are kept).
QStringList SplitRegistrationLine(const QString &line);

// The confirmation asked for the header line of a registration file.
QString RegistrationConfirmationText(const QStringList &headerFields);

struct RegistrationImportResult {
    bool Confirmed = false; // false: no header line, or the header was not confirmed; nothing changed
    int Imported = 0;
    int NotFound = 0;
    bool Full = false; // stopped at the capacity of the half
};

// Reads a registration file's lines: the header line is confirmed and gives the half's national
// and FIS race codes; every later line that holds any text appends a competitor found by its FIS
// number in the FIS list and by its national number in the national list. The report receives the
// heading and a line for every competitor found in neither (who stays in the list without a name),
// and, when any were missing, the closing line and the page break.
RegistrationImportResult ImportRegistrationLines(const QStringList &lines, const QString &fileName,
                                                 TReportWriter &report);

} // namespace pistora
