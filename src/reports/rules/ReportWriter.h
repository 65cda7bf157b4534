#pragma once

// The report writer: every text report of the program is a list of lines laid out for 80 columns
// of a fixed-pitch font. A report clears the writer, writes its lines (usually through a
// TReportPaginator, which closes and opens the pages), and the print preview then shows, prints,
// saves and attaches exactly those lines.
//
// Three lines mean something when they stand alone on a line (compared whole, case-sensitive):
//   PageMarker     ends the page before it (the page footer writes it as its last line);
//   LeftOffMarker  from the next line on, printed lines get the narrow indent (2 blanks), for the
//                  few layouts wider than 80 columns;
//   LeftOnMarker   from the next line on, the usual indent (8 blanks) again.
// The markers stay in the line list and show in the preview as ordinary lines; printing and the
// live-results attachment interpret them, the plain-text file keeps them. The writer neither pads
// nor cuts: a report builds each line to its width itself (PadRight, CenterText, ...).

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace pistora {

// 35 tildes, " NEW PAGE ", 35 tildes: 80 characters.
extern const QString PageMarker;
extern const QString LeftOffMarker; // "$LeftOff"
extern const QString LeftOnMarker;  // "$LeftOn"

// The width every report line is built for.
inline constexpr int ReportLineWidth = 80;

bool IsPageMarker(const QString &line);

// Label stock of the seed cards; the stock decides the size the cards print at.
enum class SeedCardStock { Avery5161, Avery5163, BigWide };

class TReportWriter {
public:
    // --- The report being built, and what the reports hand to each other while it is built ---

    // Lines are collected only while this is set. The race penalty is computed by the same
    // routine that writes its report; it clears this to compute without writing, and sets it
    // back at its end.
    bool CreateRept = true;
    // The event title of the report being built (sport and discipline, then the sex word), from
    // which the spaced title line is made; set by the race header.
    QString DescriptionHold;
    // The report-type text in the title of a graphic report (set before its title block).
    QString GraphicsReportType;
    // The applied penalty handed from the penalty report to its graphic form, and the FIS and
    // national penalties as computed before the applied value (hundredths).
    qint32 penaltyAppliedForGraphicsReport = 0;
    qint32 FISPenaltyBeforeApplied = 0;
    qint32 USSAPenaltyBeforeApplied = 0;
    // The graphic intermediates report also shows the speed-trap speeds.
    bool IntermediatesGraphicsIncludeSpeeds = false;

    // --- How the lines print ---

    // Seed cards are printed as labels: every line with one leading blank, no top margin, the
    // markers printed as text, bold at the size of the label stock.
    bool DoingSeedCards = false;
    SeedCardStock SeedCardLabels = SeedCardStock::Avery5163;

    // --- The lines ---

    // Empties the line list: the start of a new report. The report state above is left as it is
    // (each report sets what it uses).
    void Clear();
    // Appends one line while CreateRept is set; otherwise does nothing.
    void AddLine(const QString &line);
    // AddLine with an empty line n times; nothing for n of 0 or less.
    void AddBlankLines(int n);
    // The page marker as a line of its own (the page footer's last line).
    void AddPageMarker();
    // "$LeftOff" (narrow = true) or "$LeftOn" as a line of its own.
    void AddIndentMarker(bool narrow);

    const QStringList &Lines() const { return lines_; }
    int LineCount() const { return int(lines_.size()); }
    bool IsEmpty() const { return lines_.isEmpty(); }
    // Replaces the lines, e.g. with what the user made of them in the preview.
    void SetLines(const QStringList &lines) { lines_ = lines; }

private:
    QStringList lines_;
};

// The report the print preview shows: the one writer every report of the program writes into.
TReportWriter &TheReport();

} // namespace pistora
