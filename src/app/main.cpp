#include "core/model/CompanionQueue.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "widgets/Application.h"
#include "frame/window/MainForm.h"
#include "widgets/QtPrompts.h"
#include "online/net/HttpClient.h"
#include "reports/rules/ReportFonts.h"

#include <QMessageBox>

using namespace pistora;

int main(int argc, char *argv[])
{
    // What the modules do before anything else: an empty companion queue and no error trace.
    ClearChangeQueue();
    SetErrorTraceOn(false);

    TApplication app(argc, argv);
    // The reports' own fonts, before any window or report draws with them.
    LoadReportFonts();

    // One running program per user; a second start is told so and ends.
    SingleInstanceLock instance;
    if (!instance.tryAcquire()) {
        AlreadyRunningMessage()->exec();
        return 0;
    }

    FollowProxySettings();
    TMainForm mainForm;
    QtPrompts prompts(&mainForm);
    InstallPrompts(&prompts);
    InstallMainView(&mainForm.View());
    mainForm.show();
    const int result = app.exec();
    InstallMainView(nullptr);
    InstallPrompts(nullptr);
    return result;
}
