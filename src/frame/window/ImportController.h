#pragma once

#include <QObject>

namespace pistora {

class CompetitorListView;
class ReportWindowsView;
class TMainForm;

// The File menu's imports and the export of competitors: the delimited import and the export
// (ImportExportCommands.cpp), and the fixed-format competitor files and the national federation's
// registration file (CompetitorImports.cpp). Each import appends to the current half and shows
// the race again.
class TImportController : public QObject {
    Q_OBJECT

public:
    // Installs the import and export commands, disabled until a race is open; the registration
    // file's report of names not found shows in the report preview.
    TImportController(TMainForm &shell, CompetitorListView &list, const ReportWindowsView &reports);

    // The import dialog, then the grid refilled.
    void ImportCustomClick();
    // The export dialog for the grid's selected block (the whole list for a single row).
    void Export1Click();
    void CompImportclickfordetails1Click();
    void CompImport2Click();
    void RegistrationfilefromUSSA1Click();

private:
    TMainForm &shell_;
    CompetitorListView &list_;
    const ReportWindowsView &reports_;
};

} // namespace pistora
