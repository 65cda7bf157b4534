#pragma once

#include "reports/rules/BandedReport.h"
#include "reports/rules/ReportPages.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace pistora {

// The preview of a laid-out graphic report: its pages one at a time, with zoom and page
// navigation; "Print" sends the chosen pages to a printer, "Export PDF" writes the report as PDF
// under a name it proposes (in the Reports folder). Made for one report and shown modally.
class TGraphicReportPreviewForm : public QDialog {
    Q_OBJECT

public:
    TGraphicReportPreviewForm(const PreparedReportType &report, const ReportPdfInfoType &pdfInfo,
                              const QString &exportName, QWidget *parent = nullptr);
    ~TGraphicReportPreviewForm() override;

    const PreparedReportType &Report() const { return report_; }
    int CurrentPage() const { return page_; }
    double Zoom() const { return zoom_; }
    QString ExportName() const { return exportName_; }

    QPushButton *PrintButton = nullptr;
    QPushButton *ExportButton = nullptr;
    QPushButton *ZoomInButton = nullptr;
    QPushButton *ZoomOutButton = nullptr;
    QPushButton *FirstButton = nullptr;
    QPushButton *PreviousButton = nullptr;
    QPushButton *NextButton = nullptr;
    QPushButton *LastButton = nullptr;
    QPushButton *CloseButton = nullptr;
    QLabel *PageLabel = nullptr;
    QScrollArea *PageArea = nullptr;
    QLabel *PageImage = nullptr;

    // --- What the window asks of others (tests set their own) ---

    // The print dialog on the printer for pages 1..maxPage: false when cancelled.
    std::function<bool(QPrinter &printer, int maxPage, PageRangeType &range)> AskPrintDialog;
    // The file to export to, `path` holding the proposed name: false when cancelled.
    std::function<bool(QString &path)> AskExportFile;

    void ShowPage(int page);
    void ZoomBy(double factor);
    void PrintButtonClick();
    void ExportButtonClick();
    QPrinter &Printer();

private:
    bool askSystemPrintDialog(QPrinter &printer, int maxPage, PageRangeType &range);
    bool askSystemExportFile(QString &path);

    PreparedReportType report_;
    ReportPdfInfoType pdfInfo_;
    QString exportName_;
    int page_ = 1;
    double zoom_ = 1.0;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace pistora
