// The File menu's delimited import and the export of competitors.

#include "frame/window/MainForm.h"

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

void TMainForm::InstallImportExportCommands()
{
    SetCommand(QStringLiteral("ImportCustom"), [this] { ImportCustomClick(); });
    SetCommand(QStringLiteral("Export1"), [this] { Export1Click(); });
    // The Import submenu has no work of its own: it follows the open race once one of its items
    // can run.
    SetCommand(QStringLiteral("Import1"), {});
    // Until a race is open there is nothing to import into or export.
    for (const char *name : {"Import1", "Export1"})
        Action(QString::fromLatin1(name))->setEnabled(false);
}

void TMainForm::ImportCustomClick()
{
    GuardedVoid(Module, 3101, [this] {
        auto form = std::make_unique<TImportForm>(this);
        // A USCSA number is taken only when the member list knows it.
        form->KnownUSCSANumber = [](const QString &number) {
            QString school;
            return FindUSCSASchoolByID(number, school);
        };
        form->exec();
        form.reset();
        FillCompetitorGrid();
    });
}

void TMainForm::Export1Click()
{
    GuardedVoid(Module, 3102, [this] {
        auto form = std::make_unique<TExportForm>(this);
        form->Start = GridSelectionStart();
        form->Fini = GridSelectionEnd();
        form->exec();
    });
}

} // namespace pistora
