/*
 * Reads competitors from comma separated lines and appends them to the current half. Two formats
 * carry the full data in fixed columns; a layout table says which column holds what, and the line
 * is split, turned into a competitor and appended. The registration format holds little more than
 * numbers: after a confirmed header line, name, year, team, club and points are looked up in the
 * FIS and national points lists, and records without a name go to a report. Both ways end in
 * Append, which guards the size of the half, and stop at the first competitor that does not fit.
 */
#include "frame/rules/CompetitorFileImport.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/ChangeStamps.h"
#include "core/results/RaceCodes.h"
#include "core/results/PointsListLookups.h"
#include "reports/rules/ReportWriter.h"

namespace pistora {

namespace {

constexpr const char *Module = "Main";

const QString MaximumExceededText = QStringLiteral("Maximum competitors exceeded!");

// The fields of the two Comp Import formats, counted from 1.
struct CompImportLayout {
    // NationalPoints and FISPoints are the first of four columns in a row. A column number of 0
    // means the format has no such field.
    int Bib, StartNumber, USSANumber, FISNumber, Name, FirstName, YearOfBirth, Team, Club, Class, NationalPoints,
        FISPoints;
};
// National points are in columns 10 to 13 and FIS points in 14 to 17. In the separated layout the
// extra first name moves everything from the year of birth on by one.
constexpr CompImportLayout OneNameLayout{1, 2, 3, 4, 5, 0, 6, 7, 8, 9, 10, 14};
constexpr CompImportLayout SeparatedLayout{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15};

// The field text to store: the files are typed by people, often with a blank after each comma.
QString Field(const QStringList &fields, int number)
{
    // A missing column, be it number 0 or one past the end of the line, gives an empty text
    // instead of an index error.
    return number >= 1 && number <= fields.size() ? TrimBlanks(fields[number - 1]) : QString();
}

QString CollapseDoubleBlanks(QString text)
{
    // Repeats because one pass is not enough for longer gaps: four blanks become two, then one.
    while (text.contains(QStringLiteral("  ")))
        text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

// Appends a competitor to the current half and marks it changed; false when the half is full.
bool Append(const CompetitorType &competitor, int &position)
{
    SexType &half = CurrentHalf();
    // Must come before the look at the next slot, which would otherwise lie past the last allowed
    // position.
    if (half.NumberComps >= MaxCompetitors)
        return false;
    const int next = half.NumberComps + 1;
    // The slots above the list may hold forerunners, which are never overwritten.
    if (!half.Comp[next].Bib.isEmpty())
        return false;
    half.Comp[next] = competitor;
    half.NumberComps = next;
    // Marks the stored record, not the caller's copy. `position` is set on success only; after a
    // false it keeps its old value.
    MarkCompetitorChanged(half.Comp[next]);
    position = next;
    return true;
}

bool HasText(const QString &line)
{
    return !TrimWhiteSpace(line).isEmpty();
}

} // namespace

QStringList SplitCompImportLine(const QString &line)
{
    return Guarded(Module, 6701, QStringList(CompImportFieldCount), [&] {
        // The result has its full length from the start, so a short line leaves its last fields
        // empty and callers may index up to CompImportFieldCount.
        QStringList fields(CompImportFieldCount);
        QString rest = line;
        int taken = 0;
        while (taken < CompImportFieldCount && !TrimBlanks(rest).isEmpty()) {
            // Gives the last field an end too. Without a comma, indexOf returns -1 and mid(0)
            // would hand back the same text until the fields were used up.
            if (!rest.contains(u','))
                rest += u',';
            const qsizetype comma = rest.indexOf(u',');
            // Quotes are simply removed and do not protect a comma between them. Empty fields keep
            // their place: "12,5,,A" gives "12", "5", "" and "A".
            fields[taken++] = rest.left(comma).remove(u'"');
            rest = rest.mid(comma + 1);
        }
        return fields;
    });
}

QStringList SplitCompImport2Line(const QString &line)
{
    return SplitCompImportLine(line);
}

qint32 ImportYearOfBirth(const QString &field, int currentYear)
{
    return Guarded(Module, 6702, qint32(0), [&]() -> qint32 {
        const QString text = TrimBlanks(field);
        // A lone "0" is how many files write an unknown year.
        if (text.isEmpty() || text == QLatin1String("0") || text.size() > 4 || !IsAllDigits(text))
            return 0;
        const qint64 value = StrToInt64Safe(text);
        if (value > 1900)
            return qint32(value);
        // Three digits, and four digits up to 1900, are no usable year and give 0.
        if (text.size() > 2)
            return 0;
        // Two digits: this century up to this year, the last one after it.
        const int thisCentury = currentYear - currentYear % 100;
        const qint64 year = thisCentury + value;
        // With 2024 as the current year, "24" gives 2024, while "25" would be 2025 and so becomes
        // 1925.
        return qint32(year <= currentYear ? year : year - 100);
    });
}

CompetitorType CompImportCompetitor(const QStringList &fields, CompImportFormat format, int currentYear)
{
    return Guarded(Module, 6703, CompetitorType(), [&] {
        const CompImportLayout &at = format == CompImportFormat::OneNameField ? OneNameLayout : SeparatedLayout;
        CompetitorType c;
        c.Bib = Field(fields, at.Bib);
        c.StartNumber = Field(fields, at.StartNumber);
        c.USSANumber = Field(fields, at.USSANumber);
        c.FISNumber = Field(fields, at.FISNumber);
        if (format == CompImportFormat::NameSeparated) {
            // Both formats store the name as "Last, First"; here the comma comes from joining the
            // two fields.
            c.Name = Field(fields, at.Name) + QStringLiteral(", ") + Field(fields, at.FirstName);
        } else {
            QString name = Field(fields, at.Name);
            // The first word is the last name.
            if (const qsizetype blank = name.indexOf(u' '); blank >= 0)
                name.insert(blank, u',');
            c.Name = CollapseDoubleBlanks(name);
        }
        c.YearOfBirth = ImportYearOfBirth(Field(fields, at.YearOfBirth), currentYear);
        c.Team = Field(fields, at.Team);
        c.ClubQuota = Field(fields, at.Club);
        c.CompClass = Field(fields, at.Class);
        // DH, SL, GS, SG are disciplines 1 to 4.
        for (int d = 1; d <= 4; ++d) {
            // For GS (d = 3) in the one-name layout this reads column 10 + 3 - 1 = 12, and column
            // 16 for FIS. Discipline 5 is not part of these formats and keeps its default.
            c.UssaPoints[d] = DecimalToHundredths(Field(fields, at.NationalPoints + d - 1));
            c.FisPoints[d] = DecimalToHundredths(Field(fields, at.FISPoints + d - 1));
        }
        return c;
    });
}

QString CompImportExplanation(CompImportFormat format)
{
    // The order of fields told to the user has to agree with the layout tables above; change them
    // together.
    return QStringLiteral("Import Competitor Data\r\rThis expects a comma separated text file with 1 line per "
                          "person.\rFields as follows:\r\rBib, Start#, USSA#, FIS#, ") +
           (format == CompImportFormat::OneNameField ? QStringLiteral("Name(without a comma), ")
                                                     : QStringLiteral("Last Name, First Name, ")) +
           QStringLiteral("Year of Birth (YY or YYYY),\rTeam, Club, Class, USSA DH pts, SL, GS, SG, FIS DH, SL, GS, SG");
}

CompImportResult ImportCompLines(const QStringList &lines, CompImportFormat format, int currentYear)
{
    CompImportResult result;
    // The result lives outside the guarded body, so the count reached so far is returned even when
    // the import stops early.
    GuardedVoid(Module, 6704, [&] {
        for (const QString &line : lines) {
            // A blank line (the last line of many files) is no competitor.
            if (!HasText(line))
                continue;
            const QStringList fields = SplitCompImportLine(line);
            int position = 0;
            if (!Append(CompImportCompetitor(fields, format, currentYear), position)) {
                // Also shown when the next slot is taken by a forerunner, before the maximum is
                // reached. Competitors already appended stay in the list.
                ThePrompts().error(MaximumExceededText);
                result.Full = true;
                return;
            }
            ++result.Imported;
        }
    });
    return result;
}

QStringList SplitRegistrationLine(const QString &line)
{
    return Guarded(Module, 6705, QStringList(), [&] {
        QStringList fields;
        QString rest = TrimBlanks(line);
        // Unlike the other splitter, this returns only as many fields as the line has and keeps
        // quotes. "A,,B" gives three fields, "A,B," just two. Text past the last allowed field is
        // ignored.
        while (fields.size() < RegistrationFieldCount && !rest.isEmpty()) {
            const qsizetype comma = rest.indexOf(u',');
            if (comma < 0) {
                fields << rest;
                rest.clear();
            } else {
                fields << TrimBlanks(rest.left(comma));
                rest = TrimBlanks(rest.mid(comma + 1));
            }
        }
        return fields;
    });
}

QString RegistrationConfirmationText(const QStringList &f)
{
    // Counts from 1 and gives an empty text for a field the header lacks, so a short header still
    // makes a readable question.
    const auto at = [&f](int n) { return n <= f.size() ? f[n - 1] : QString(); };
    return QStringLiteral("This list contains ") + at(1) + QStringLiteral(" Competitors where:") + QStringLiteral("\r") +
           QStringLiteral("Sex = ") + at(2) + QStringLiteral("\r") + QStringLiteral("USSA Code = ") + at(3) +
           QStringLiteral("\r") + QStringLiteral("FIS Code = ") + at(4) + QStringLiteral("\r\r") +
           QStringLiteral("Also, the points list you need to use for this race must ") + QStringLiteral("\r") +
           QStringLiteral("be loaded and selected for this race") + QStringLiteral("\r\r") + QStringLiteral("Continue ?");
}

RegistrationImportResult ImportRegistrationLines(const QStringList &lines, const QString &fileName,
                                                 TReportWriter &report)
{
    RegistrationImportResult result;
    GuardedVoid(Module, 6706, [&] {
        // The headings are written before anything is read or asked, so an empty file or a Cancel
        // leaves a report of headings only.
        report.Clear();
        report.AddLine(QStringLiteral("Registration file from USSA : ") + fileName);
        report.AddLine(QString());
        report.AddLine(QStringLiteral("The following records could not be found:"));
        report.AddLine(QString());
        report.AddLine(QStringLiteral("Last Name      First Name     YOB    USSA #    FIS #"));
        report.AddLine(QString());

        qsizetype i = 0;
        while (i < lines.size() && !HasText(lines[i]))
            ++i;
        // A file without text ends here, before the question and before Confirmed is set.
        if (i == lines.size())
            return;
        const QStringList header = SplitRegistrationLine(lines[i++]);
        if (!ThePrompts().confirmOkCancel(RegistrationConfirmationText(header)))
            return;
        result.Confirmed = true;
        HeaderDataType &h = CurrentHeader();
        // The third and fourth header fields, as value() counts from 0. A short header gives empty
        // texts, which replace the codes held before. Number and sex are only shown in the
        // question, not compared with the records.
        h.USSARaceCode = header.value(2);
        h.FisRaceCode = header.value(3);

        for (; i < lines.size(); ++i) {
            if (!HasText(lines[i]))
                continue;
            const QStringList f = SplitRegistrationLine(lines[i]);
            const auto at = [&f](int n) { return f.value(n - 1); };
            CompetitorType c;
            // Set before the look-up, so the number is kept when the list does not know it.
            c.FISNumber = at(3);
            FISCompType fis;
            if (FindFISByNumber(FISList, at(3), fis)) {
                c.Name = fis.Name;
                if (fis.YearOfBirth > 0) {
                    c.YearOfBirth = fis.YearOfBirth;
                    ClassFromBirthYear(c.YearOfBirth, c.CompClass);
                }
                c.Team = fis.Nation;
                for (int d = 1; d <= 5; ++d)
                    c.FisPoints[d] = fis.Points[d];
            }
            USSACompType national;
            if (FindUSSAByNumber(USSAList, at(2), national)) {
                // The FIS entry goes first: the national one fills name and year of birth only
                // where they are still missing. The class is worked out again when the year comes
                // from here.
                if (c.Name.isEmpty())
                    c.Name = national.Name;
                if (c.YearOfBirth == 0 && national.YearOfBirth > 0) {
                    c.YearOfBirth = national.YearOfBirth;
                    ClassFromBirthYear(c.YearOfBirth, c.CompClass);
                }
                // A null prefix has to be left out explicitly; turned into a string it would put a
                // zero character in front of the number.
                c.USSANumber = (national.NumberPrefix.isNull() ? QString() : QString(national.NumberPrefix)) + at(2);
                c.ClubQuota = national.Club;
                for (int d = 1; d <= 5; ++d)
                    c.UssaPoints[d] = national.Points[d];
            } else {
                c.USSANumber = at(2);
            }
            int position = 0;
            // A record found in neither list is appended as well, with its numbers but no name, so
            // it can be completed by hand.
            if (!Append(c, position)) {
                ThePrompts().error(MaximumExceededText);
                result.Full = true;
                // Leaves the loop instead of returning, so the summary of the records not found is
                // still written.
                break;
            }
            ++result.Imported;
            if (c.Name.isEmpty()) {
                ++result.NotFound;
                // The widths 15, 15, 7 and 10 match the column heading written at the top;
                // changing one means changing the other. Names and year come from the file, since
                // the look-ups gave none.
                report.AddLine(PadRight(at(4), 15) + PadRight(at(5), 15) + PadRight(at(6), 7) + PadRight(at(2), 10) +
                               at(3));
            }
        }
        if (result.NotFound > 0) {
            report.AddLine(QString());
            // Imported includes the records not found: 40 records with 2 unknown read "2 records
            // not found, 40 competitors imported".
            report.AddLine(QString::number(result.NotFound) + QStringLiteral(" records not found, ") +
                           QString::number(result.Imported) + QStringLiteral(" competitors imported"));
            report.AddPageMarker();
        }
    });
    return result;
}

} // namespace pistora
