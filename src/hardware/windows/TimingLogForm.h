#pragma once

// "Timing Log": the timing log page by page. The window is created at start-up and lives for the
// whole run (closing it only hides it); it is the view of the log's outputs (TimingLogOutput, the
// timing station's: the echo port and printing each page as it fills, through this window's
// printer), which work whether or not the window was ever shown. It
// pages, finds a bib, prints chosen pages (one print job per page), writes the log to a text file
// and opens it in the desktop's text editor, and copies a clicked time of day to the clipboard.

#include "hardware/rules/TimingLog.h"
#include "reports/rules/ReportPages.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTimer;

namespace pistora {

// What the print dialog chose.
struct TimingLogPrintChoice {
    PageRangeType Range;
    int Copies = 1;
    bool Collate = false;
};

class TTimingLogForm : public QDialog, public TimingLogView {
    Q_OBJECT

public:
    explicit TTimingLogForm(TimingLogOutput &log, QWidget *parent = nullptr);
    ~TTimingLogForm() override;

    TimingLogOutput &Log;

    // The page shown; 0 until the window has been shown once.
    int CurrentPage = 0;

    QPlainTextEdit *PageMemo = nullptr;
    QLabel *PageLabel = nullptr;
    QPushButton *PrevButton = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *FindButton = nullptr;
    QPushButton *NotepadButton = nullptr;
    QLabel *TODLabel = nullptr;
    QLabel *PleaseWaitPanel = nullptr; // "Printing, please wait . ."
    QTimer *TODTimer = nullptr;        // puts the label's own text back 3 s after a copy

    void UpdatePageLabel();
    void NewDisplayPage(int PageNum);
    void PrintButtonClick();
    void FindButtonClick();
    void NotepadButtonClick();
    // The mouse was released in the page view at the caret, with nothing selected.
    void PageMemoMouseUp(int caret);

    // The outputs' view.
    void ShowNewLine(const QString &line) override;
    void ShowCleared() override;
    void PrintLogPage(int page) override;

    // The printed page, as it is sent (pageTotal 0 for a page printed as it fills).
    QStringList PrintedPageLines(int page, int pageTotal) const;

    // --- What the window asks of others (tests set their own) ---
    // The print dialog for pages 1..maxPage; false when cancelled. By default the system's.
    std::function<bool(QPrinter &printer, int maxPage, TimingLogPrintChoice &choice)> AskPrintDialog;
    // One print job; false when it could not be made. By default drawn on the printer.
    std::function<bool(const QString &jobTitle, const PrintedPageType &page)> PrintJob;
    // Opens the written text file. By default in the desktop's own editor.
    std::function<bool(const QString &path)> OpenFile;

    // The printer of every job (kept for the run: the one last chosen in the dialog, else the
    // system's default).
    QPrinter &Printer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool askSystemPrintDialog(QPrinter &printer, int maxPage, TimingLogPrintChoice &choice);
    bool printOnPrinter(const QString &jobTitle, const PrintedPageType &page);
    TimingLogPrintInfo printInfo() const;

    std::unique_ptr<QPrinter> printer_;
};

} // namespace pistora
