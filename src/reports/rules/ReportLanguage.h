#pragma once

// Reports print in English or in French (the program default ReportLanguage: 0 English, 1 French;
// any other value is English). Every report passes its fixed texts (titles, labels, column
// headings, section headings, day names) through Language, which gives the French text when French
// is chosen and the text unchanged otherwise. Data (names, clubs, times, codes) is never passed.
//
// Keys are compared whole, exactly and case-sensitively, blanks included: a column heading line
// is translated only when the whole padded line is passed, so pass the key texts of the tables
// below exactly (LanguageTextTable, LanguageGraphicTable; a test of a report can check its keys
// with IsLanguageKey). A text that is not a key comes back unchanged.
//
// Graphic reports have a second table of their own shorter, mixed-case labels, looked up first
// while the report's form is graphic (its ReportContext). Two of its keys, "1" and "2", are fragments of the graphic
// title block only; they are looked up only through LanguageGraphicsTitle, so that a run number
// or a count passed elsewhere is never turned into a title.

#include <QList>
#include <QString>

namespace pistora {

struct ReportContext;

struct LanguageRowType {
    QString English;
    QString French;
    bool TitleOnly = false; // graphic table: a key of the title block only
};

// The tables in their order (the first matching row wins).
const QList<LanguageRowType> &LanguageTextTable();
const QList<LanguageRowType> &LanguageGraphicTable();

// Whether reports are printed in French now.
bool ReportInFrench();

// The text in the report language: the graphic table's text first while the context's form is
// graphic, else the text table's, else the text itself.
QString Language(const ReportContext &context, const QString &text);
// The same for the reports that are not handed a context yet: the graphic table first while
// GraphicReportMode is set.
QString Language(const QString &text);
// French only: when the text is a key of the graphic table (not a title fragment), replaces it by
// its French text and returns true; otherwise leaves it and returns false.
bool LanguageGraphics(QString &text);
// The same for the graphic title block, whose fragments "1" and "2" are keys here as well.
bool LanguageGraphicsTitle(QString &text);

// Whether the text is a key of the text table or of the graphic table.
bool IsLanguageKey(const QString &text);
bool IsGraphicLanguageKey(const QString &text);

} // namespace pistora
