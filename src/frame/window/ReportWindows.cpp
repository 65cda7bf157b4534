/*
 * Creates the report windows once, with the main window behind them, and ties them to the areas
 * they depend on. The preview gets its upload timer through a callback, and the option windows are
 * reached through one installed link.
 */
#include "frame/window/ReportMenuController.h"

#include "frame/window/MainForm.h"

#include "frame/window/LiveResultsView.h"

#include "core/base/ErrorTrace.h"

#include "reports/rules/ReportWriter.h"
#include "reports/windows/CondensedReportOptionsForm.h"
#include "reports/windows/Masters2ndRunOptionsForm.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/ReportGraphicsEditorForm.h"
#include "reports/windows/ReportOptionWindowsLink.h"
#include "reports/windows/ReportOptionsForm.h"

#include <QTimer>

namespace pistora {

void TReportMenuController::installReportWindows()
{
    PrintForm = new TPrintForm(TheReport(), &shell_);
    // The upload timer belongs to the live-results client; the preview pauses whichever there is.
    PrintForm->UploadTimer = [this] { return live_.UploadTimer(); };
    ReportOptionsForm = new TReportOptionsForm(&shell_);
    CondensedReportOptionsForm = new TCondensedReportOptionsForm(&shell_);
    Masters2ndRunOptionsForm = new TMasters2ndRunOptionsForm(&shell_);
    // The link takes references to both option forms, so they have to be created before it.
    InstallReportOptionWindows(new ReportOptionWindowsLink(*ReportOptionsForm, *CondensedReportOptionsForm, &shell_));
    shell_.Commands().SetCommand(QStringLiteral("DefineHeaderandFooterGraphics1"), [this] {
        GuardedVoid("Main", 4901, [this] {
            // A fresh form for each call; exec() holds the command here until it is closed.
            TReportHeadersForm form(&shell_);
            form.exec();
        });
    });
}

} // namespace pistora
