#include "frame/window/MainForm.h"

#include "reports/windows/GraphicsReportProgressForm.h"
#include "reports/windows/PrintGraphicsNewForm.h"
#include "reports/windows/PrintGraphicsPreviewForm.h"

namespace pistora {

void TMainForm::InstallGraphicReportWindows()
{
    GraphicsReportProgressForm = new TGraphicsReportProgressForm(this);
    PrintGraphicsNewForm = new TPrintGraphicsNewForm(*GraphicsReportProgressForm, this);
    PrintGraphicsPreviewForm = new TPrintGraphicsPreviewForm(this);
}

} // namespace pistora
