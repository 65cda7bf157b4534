#pragma once

// Set while the main window runs a report in graphic form: every report routine then fills the
// graphic report table instead of (or besides) writing text lines, and the report language looks
// in the graphic labels first. Cleared again when the graphic report is done.

namespace pistora {

inline bool GraphicReportMode = false;

} // namespace pistora
