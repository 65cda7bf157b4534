#pragma once

// "Report to PTB - Preview": a 24-column report for the timer's printer (start list, second-run
// start list, results), which the user may edit before it prints in copies. The main window makes
// one for each report command, fills it with one of the three reports, shows it modally and
// frees it.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace pistora {

class TimerPrinter;

class TPTBReportForm : public QDialog {
    Q_OBJECT

public:
    // The report prints on the printer of the station's primary timer.
    explicit TPTBReportForm(TimerPrinter &printer, QWidget *parent = nullptr);

    QPlainTextEdit *PTBMemo = nullptr;
    QSpinBox *CopiesEdit = nullptr;
    QLabel *LinesLabel = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // Each fills the preview with its report of list positions Start..Fini of the current half.
    void PTBStartList(int Start, int Fini, bool SortFirst);
    void PTB2ndRunStartList(int Start, int Fini, bool SortFirst);
    void PTBFinalResults(int Start, int Fini, bool SortFirst);

    // The preview's lines as they print.
    QStringList MemoLines() const;
    // OK: prints the preview in the copies chosen, then closes.
    void OKButtonClick();

private:
    TimerPrinter &printer_;
    void showReport(const QStringList &lines);
};

} // namespace pistora
