// The File menu's delimited import and the export of competitors.

#include "frame/window/ImportController.h"

#include "frame/window/MainForm.h"

#include "frame/window/CompetitorListView.h"

#include "core/base/ErrorTrace.h"
#include "core/results/MemberListLookups.h"
#include "entries/windows/ExportForm.h"
#include "entries/windows/ImportForm.h"

#include <QAction>

#include <memory>

namespace pistora {

namespace {

const char *const Module = "Main";

} // namespace

TImportController::TImportController(TMainForm &shell, CompetitorListView &list, const ReportWindowsView &reports)
    : shell_(shell), list_(list), reports_(reports)
{
    shell_.Commands().SetCommand(QStringLiteral("ImportCustom"), [this] { ImportCustomClick(); });
    shell_.Commands().SetCommand(QStringLiteral("Export1"), [this] { Export1Click(); });
    // The Import submenu has no work of its own: it follows the open race once one of its items
    // can run.
    shell_.Commands().SetCommand(QStringLiteral("Import1"), {});
    // Until a race is open there is nothing to import into or export.
    for (const char *name : {"Import1", "Export1"})
        shell_.Commands().Action(QString::fromLatin1(name))->setEnabled(false);
    // The fixed-format imports (CompetitorImports.cpp).
    shell_.Commands().SetCommand(QStringLiteral("CompImportclickfordetails1"), [this] { CompImportclickfordetails1Click(); });
    shell_.Commands().SetCommand(QStringLiteral("CompImport2"), [this] { CompImport2Click(); });
    shell_.Commands().SetCommand(QStringLiteral("RegistrationfilefromUSSA1"), [this] { RegistrationfilefromUSSA1Click(); });
}

void TImportController::ImportCustomClick()
{
    GuardedVoid(Module, 3101, [this] {
        auto form = std::make_unique<TImportForm>(&shell_);
        // A USCSA number is taken only when the member list knows it.
        form->KnownUSCSANumber = [](const QString &number) {
            QString school;
            return FindUSCSASchoolByID(number, school);
        };
        form->exec();
        form.reset();
        list_.FillCompetitorGrid();
    });
}

void TImportController::Export1Click()
{
    GuardedVoid(Module, 3102, [this] {
        auto form = std::make_unique<TExportForm>(&shell_);
        form->Start = list_.GridSelectionStart();
        form->Fini = list_.GridSelectionEnd();
        form->exec();
    });
}

} // namespace pistora
