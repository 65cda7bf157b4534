/*
 * Creates the graphics report windows and passes the main window to each; the progress window
 * comes first because the next constructor takes a reference to it.
 */
#include "frame/window/ReportMenuController.h"

#include "frame/window/MainForm.h"

#include "reports/windows/GraphicsReportProgressForm.h"
#include "reports/windows/PrintGraphicsNewForm.h"
#include "reports/windows/PrintGraphicsPreviewForm.h"

namespace pistora {

void TReportMenuController::installGraphicReportWindows()
{
    GraphicsReportProgressForm = new TGraphicsReportProgressForm(&shell_);
    PrintGraphicsNewForm = new TPrintGraphicsNewForm(*GraphicsReportProgressForm, &shell_);
    PrintGraphicsPreviewForm = new TPrintGraphicsPreviewForm(&shell_);
}

} // namespace pistora
