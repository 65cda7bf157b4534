#pragma once

// The export of competitors to a delimited file: the fields that can be exported, the text each
// gives, and the lines of the file. The header line and the competitor lines are built from one
// list of columns, so the header always names the column below it.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

namespace pistora {

struct CompetitorType;

// The formats of every time the export writes (run times, intermediate times and times of day):
// "h:mm:ss.hh", "h:mm:ss.t", "h:mm:ss" and "sss.hh"; the digits beyond the format are dropped.
inline constexpr int ExportTimeFormats = 4;

// What the export dialog sets up.
struct ExportLayout {
    QChar Separator = u',';
    bool Quoted = false;
    bool Header = false;
    int TimeFormat = 0;
    // The fields to export, in order; entries that name no field are left out of every line.
    QStringList Columns;
    // List positions of the current half to export; race points are computed over this range.
    int Start = 1;
    int Fini = 0;
    // "Rankings by heat": judged round ranks count only competitors of the same heat.
    bool RankingsByHeat = false;
};

// The separator of a delimiter choice: 1 the tab, anything else the comma.
QChar ExportSeparator(int delimiter);

// The 150 field names, in the order the dialog offers them.
const QStringList &ExportFieldNames();
bool IsExportFieldName(const QString &name);
// The entries of a list that name a field, in order.
QStringList KnownExportColumns(const QStringList &columns);

// A text field as written: a lone character of code 0 (an unset one-character field) is empty;
// with quoting the text is enclosed in double quotes and a quote inside it is doubled.
QString QuoteExportText(const QString &text, bool quoted);
// Appends the separator and a field. What would split the field (a comma with the comma
// separator, a tab with the tab, any line break) becomes a blank.
void AppendExportField(QString &line, const QString &text, QChar separator);

// A time in milliseconds in a time format, trimmed (a run time or a time of day).
QString ExportTimeText(qint64 ms, int timeFormat);
// A time of day in microseconds in a time format; empty when none is stored.
QString ExportTimeOfDayText(qint64 microseconds, int timeFormat);
// A run (code 1, 2) or the combined time (3) in a time format, trimmed; the result text (DNF and
// the like, or empty) when there is no time.
QString ExportRunTimeText(const CompetitorType &competitor, int code, int timeFormat);
// A speed-trap speed with its unit; "?" when the trap has an impulse but no speed can be given,
// empty when it has none.
QString ExportSpeedText(const CompetitorType &competitor, int run, int trap);

// The text of one field for the competitor at a list position of the current half, quoted where
// the field is a text field; false for a name that is no field.
bool ExportFieldText(const CompetitorType &competitor, int position, const QString &name,
                     const ExportLayout &layout, QString &text);

// The line of the competitor at a list position of the current half.
QString ExportCompetitorLine(const ExportLayout &layout, int position);
// The header line; empty when the layout has no header.
QString BuildExportHeaderLine(const ExportLayout &layout);

// What the preview shows: the header when there is one, then the first competitors of the range,
// six lines in all, at least one competitor line when the range holds one.
QStringList ExportPreviewLines(const ExportLayout &layout);

// The whole file: the header line when there is one (empty when no field is chosen), then a line
// per competitor Start..Fini, each ended by CR LF; UTF-8 with a byte-order mark, or the code page.
// False when the lines could not be built.
bool ExportFileBytes(const ExportLayout &layout, bool utf8, QByteArray &bytes);

} // namespace pistora
