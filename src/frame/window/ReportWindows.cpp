#include "frame/window/MainForm.h"

#include "core/base/ErrorTrace.h"

#include "reports/rules/ReportWriter.h"
#include "reports/windows/CondensedReportOptionsForm.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/ReportGraphicsEditorForm.h"
#include "reports/windows/ReportOptionWindowsLink.h"
#include "reports/windows/ReportOptionsForm.h"

#include <QTimer>

namespace pistora {

void TMainForm::InstallReportWindows()
{
    PrintForm = new TPrintForm(TheReport(), this);
    // The upload timer belongs to the live-results client; the preview pauses whichever there is.
    PrintForm->UploadTimer = [this] { return RTTimer; };
    ReportOptionsForm = new TReportOptionsForm(this);
    CondensedReportOptionsForm = new TCondensedReportOptionsForm(this);
    InstallReportOptionWindows(new ReportOptionWindowsLink(*ReportOptionsForm, *CondensedReportOptionsForm, this));
    SetCommand(QStringLiteral("DefineHeaderandFooterGraphics1"), [this] {
        GuardedVoid("Main", 4901, [this] {
            TReportHeadersForm form(this);
            form.exec();
        });
    });
}

} // namespace pistora
