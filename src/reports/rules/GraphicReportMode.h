#pragma once

// Set while the main window runs a report in graphic form, cleared again when it is done. Only the
// reports that are not handed a ReportContext yet follow it, through the one-argument Language
// (graphic labels first); the start lists, results and penalty reports follow their context.

namespace pistora {

inline bool GraphicReportMode = false;

} // namespace pistora
