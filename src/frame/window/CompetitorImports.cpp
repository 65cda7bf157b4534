// The fixed-format imports of the File > Import menu: the two comma-separated competitor files and
// the national federation's registration file. Each appends to the current half and shows the
// race again.

#include "frame/window/ImportController.h"

#include "frame/window/CompetitorListView.h"
#include "frame/window/ReportWindowsView.h"

#include "frame/rules/CompetitorFileImport.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "entries/rules/DelimitedText.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/PrintForm.h"

#include <QDir>
#include <QFileInfo>

namespace pistora {

namespace {

const char *const Module = "Main";

// The lines of a chosen file, in the code page; false after the message that says why not.
bool ReadImportFile(const QString &path, const QString &readError, QStringList &lines)
{
    // isFile is false for a folder as well as for a missing path, so both end with the same
    // message.
    if (!QFileInfo(path).isFile()) {
        ThePrompts().error(path + QStringLiteral("\r\r") + QStringLiteral("file not found"));
        return false;
    }
    if (!ReadTextFileLines(path, false, lines)) {
        ThePrompts().error(readError + QStringLiteral("\r\r") + path);
        return false;
    }
    return true;
}

// Shared by both comma-separated imports, which differ only in the format passed in. Cancelling
// the explanation ends the import before a file is asked for.
void CompImport(CompetitorListView &list, CompImportFormat format)
{
    if (!ThePrompts().confirmOkCancel(CompImportExplanation(format)))
        return;
    const QString path = ThePrompts().chooseOpenFile(
        QStringLiteral("Comp Import . . ."), QDir::homePath(),
        QStringLiteral("Text File (*.txt)|*.txt|CSV File (*.csv)|*.csv|All files (*.*)|*.*"));
    // An empty path means no file was chosen, so the import ends without a message.
    if (path.trimmed().isEmpty())
        return;
    QStringList lines;
    if (!ReadImportFile(path, QStringLiteral("Unable to read Import File"), lines))
        return;
    // The current year is passed in from TheClock, so the import's result depends on the clock as
    // well as on the file.
    const CompImportResult result = ImportCompLines(lines, format, TheClock().now().date().year());
    // The view is refreshed before the count is shown, so the grid is already up to date behind
    // the message.
    list.RefreshRaceView();
    ThePrompts().information(QString::number(result.Imported) + QStringLiteral(" Competitors imported"));
}

} // namespace

void TImportController::CompImportclickfordetails1Click()
{
    GuardedVoid(Module, 6301, [this] { CompImport(list_, CompImportFormat::OneNameField); });
}

void TImportController::CompImport2Click()
{
    GuardedVoid(Module, 6302, [this] { CompImport(list_, CompImportFormat::NameSeparated); });
}

// Follows the same path as CompImport up to reading the file, but without an explanation first.
// The import is also given the report, and its result decides what the user sees.
void TImportController::RegistrationfilefromUSSA1Click()
{
    GuardedVoid(Module, 6303, [this] {
        const QString path = ThePrompts().chooseOpenFile(QStringLiteral("Import from USSA . . ."), QString(),
                                                         QStringLiteral("USSA Registration (*.usr)|*.usr|All files (*.*)|*.*"));
        if (path.trimmed().isEmpty())
            return;
        QStringList lines;
        if (!ReadImportFile(path, QStringLiteral("File Error reading USSA Registration File"), lines))
            return;
        const RegistrationImportResult result = ImportRegistrationLines(lines, path, TheReport());
        // An unconfirmed import ends here, with neither a message nor a refresh.
        if (!result.Confirmed)
            return;
        // The plain count appears only when nothing was left unfound. Otherwise the preview opens
        // as a modal window, and exec returns once it is closed.
        if (result.NotFound == 0)
            ThePrompts().information(QString::number(result.Imported) +
                                     QStringLiteral(" Competitors successfully imported"));
        else
            reports_.Preview()->exec();
        // Both branches reach this line, so the list is refreshed only after the message or
        // preview has been closed.
        list_.RefreshRaceView();
    });
}

} // namespace pistora
