#pragma once

#include "reports/rules/ReportFiles.h"
#include "reports/rules/ReportPages.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTimer;

namespace pistora {

class TReportWriter;

// "Print Preview": the one window that shows every text report, prints it one page per print
// job, saves it as text, RTF or PDF and attaches it to the Zentrova live-results listing. It
// lives for the whole run and shows the report writer it was given (TheReport()); the lines are
// those of the preview, which the user may edit: what the preview holds is what is printed,
// saved and attached, and it goes back into the writer when the window closes.
//
// The work is done by the report rules (ReportPages, ReportFiles, ReportAttachment); the window
// shows the lines, asks the print and save dialogs and forwards the buttons.
class TPrintForm : public QDialog {
    Q_OBJECT

public:
    explicit TPrintForm(TReportWriter &report, QWidget *parent = nullptr);
    ~TPrintForm() override;

    TReportWriter &Report() const { return report_; }

    QWidget *Panel2 = nullptr;
    QPlainTextEdit *PrintPreviewEdit = nullptr;
    QLabel *PleaseWaitPanel = nullptr; // "Printing, please wait . ."
    QWidget *Panel1 = nullptr;
    QPushButton *AttachRTButton = nullptr;
    QPushButton *PrintAttachHelpButton = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *SaveToFileButton = nullptr;
    QPushButton *cancelButton = nullptr; // BitBtn2

    // Whether the main window's upload timer ran when the preview was shown.
    bool RTTimerHold = false;

    // --- What the window asks of others (set by the main window; tests set their own) ---

    // The main window's Zentrova upload timer; it does not run while the preview is shown, so a
    // report attached here starts to go out once the preview is closed.
    std::function<QTimer *()> UploadTimer;
    // The print dialog on the printer, for pages 1..maxPage: false when cancelled; the range
    // chosen in `range`. A file name set on the printer means "print to file". By default the
    // system's print dialog.
    std::function<bool(QPrinter &printer, int maxPage, PageRangeType &range)> AskPrintDialog;
    // Called before each print job starts (tests give every job a file of its own).
    std::function<void(QPrinter &printer, int page)> BeforePrintJob;
    // The save dialog. By default the file dialog with the report's file types.
    ReportSaveDialog AskSaveFile;

    // --- Events ---

    // Shown: the preview holds the report's lines, the caret at the start; the upload timer is
    // paused; "Attach" is enabled only for a half registered with Zentrova.
    void FormShow();
    // Closed: the preview's lines go back into the report; the upload timer runs again if it ran.
    void FormClose();
    void PrintButtonClick();
    void SaveToFileButtonClick();
    void AttachRTButtonClick();
    void PrintAttachHelpButtonClick();

    // The report's lines as the preview holds them now.
    QStringList PreviewLines() const;
    // The printer the print command uses (kept for the run, so the choices made in the print
    // dialog stay).
    QPrinter &Printer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool askSystemPrintDialog(QPrinter &printer, int maxPage, PageRangeType &range);
    bool askSystemSaveDialog(ReportSaveChoiceType &choice);

    TReportWriter &report_;
    std::unique_ptr<QPrinter> printer_;
    QString saveFolder_;
};

} // namespace pistora
