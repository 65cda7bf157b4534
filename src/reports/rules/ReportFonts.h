#pragma once

// The fonts the reports print in. The program carries them in its resources: Liberation Mono and
// Liberation Sans (SIL Open Font License, src/reports/fonts), made to the measure of Courier New
// and Arial, for which the report layouts were drawn. A report font is always one of these,
// chosen by its exact family among the fonts the program loaded itself, never through what the
// system would substitute for a name, so a report has the same pages and columns on every
// machine whatever fonts it has.

#include <QFont>
#include <QString>

namespace pistora {

// The carried families: the fixed-pitch one of the text reports and the one of the graphic reports.
QString ReportMonoFamily();
QString ReportSansFamily();

// Loads the carried fonts into the application's font database (the Qt Gui application must
// exist); later calls only answer. False when one of them could not be loaded, which is also
// recorded in the error trace.
bool LoadReportFonts();

// A font of the carried family that stands for `family`: the fixed-pitch one for Courier New and
// for itself, the sans-serif one for every other name. The carried fonts are loaded first when
// they were not yet.
QFont ReportFontFor(const QString &family);

} // namespace pistora
