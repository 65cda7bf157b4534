/*
 * Shows a prepared report one page at a time as a rendered image and sends the same pages to a
 * printer or a PDF file. The constructor builds the widgets, installs the two system dialogs as
 * replaceable callbacks, connects the buttons and shows page 1. Page and zoom buttons both end in
 * ShowPage, which works from the shared page_ and zoom_ and refreshes image, label and button
 * states together. Printing and exporting use the held report, so neither the zoom nor the current
 * page affects them.
 */
#include "reports/windows/GraphicReportPreviewForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "reports/rules/GraphicReportEngine.h"
#include "reports/rules/ReportFiles.h"
#include "widgets/WindowRoom.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "PrintGraphicsNew";

// ZoomBy clamps to exactly these values, and ShowPage relies on that when it compares zoom_ with
// them to disable a zoom button at its limit.
constexpr double MinZoom = 0.25;
constexpr double MaxZoom = 4.0;

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

} // namespace

TGraphicReportPreviewForm::TGraphicReportPreviewForm(const PreparedReportType &report, const ReportPdfInfoType &pdfInfo,
                                                     const QString &exportName, QWidget *parent)
    : QDialog(parent), report_(report), pdfInfo_(pdfInfo), exportName_(exportName)
{
    setObjectName(QStringLiteral("GraphicReportPreviewForm"));
    setWindowTitle(QStringLiteral("Preview"));

    auto *bar = new QWidget(this);
    PrintButton = button(QStringLiteral("Print"), QStringLiteral("PrintButton"), bar);
    ExportButton = button(QStringLiteral("Export PDF"), QStringLiteral("ExportButton"), bar);
    ZoomInButton = button(QStringLiteral("Zoom In"), QStringLiteral("ZoomInButton"), bar);
    ZoomOutButton = button(QStringLiteral("Zoom Out"), QStringLiteral("ZoomOutButton"), bar);
    FirstButton = button(QStringLiteral("|<"), QStringLiteral("FirstButton"), bar);
    PreviousButton = button(QStringLiteral("<"), QStringLiteral("PreviousButton"), bar);
    PageLabel = new QLabel(bar);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageLabel->setAlignment(Qt::AlignCenter);
    PageLabel->setMinimumWidth(100);
    NextButton = button(QStringLiteral(">"), QStringLiteral("NextButton"), bar);
    LastButton = button(QStringLiteral(">|"), QStringLiteral("LastButton"), bar);
    CloseButton = button(QStringLiteral("Close"), QStringLiteral("CloseButton"), bar);
    for (QPushButton *b : {FirstButton, PreviousButton, NextButton, LastButton})
        b->setFixedWidth(36);
    auto *tools = new QHBoxLayout(bar);
    tools->addWidget(PrintButton);
    tools->addWidget(ExportButton);
    tools->addSpacing(12);
    tools->addWidget(ZoomInButton);
    tools->addWidget(ZoomOutButton);
    tools->addStretch();
    tools->addWidget(FirstButton);
    tools->addWidget(PreviousButton);
    tools->addWidget(PageLabel);
    tools->addWidget(NextButton);
    tools->addWidget(LastButton);
    tools->addStretch();
    tools->addWidget(CloseButton);

    PageArea = new QScrollArea(this);
    PageArea->setObjectName(QStringLiteral("PageArea"));
    PageArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PageArea->setBackgroundRole(QPalette::Dark);
    PageImage = new QLabel;
    PageImage->setObjectName(QStringLiteral("PageImage"));
    // The label is made without a parent because setWidget hands it to the scroll area, which then
    // owns and deletes it.
    PageArea->setWidget(PageImage);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(PageArea, 1);
    // A page's width, and as much of its height as a small screen leaves.
    FitWindowToRoom(this, QSize(900, 1000));

    // The system dialogs are only the defaults: both callbacks are public and can be replaced once
    // the window exists. They capture this, so a copy must not be called after the window is gone.
    AskPrintDialog = [this](QPrinter &printer, int maxPage, PageRangeType &range) {
        return askSystemPrintDialog(printer, maxPage, range);
    };
    AskExportFile = [this](QString &path) { return askSystemExportFile(path); };

    connect(PrintButton, &QPushButton::clicked, this, &TGraphicReportPreviewForm::PrintButtonClick);
    connect(ExportButton, &QPushButton::clicked, this, &TGraphicReportPreviewForm::ExportButtonClick);
    connect(ZoomInButton, &QPushButton::clicked, this, [this] { ZoomBy(1.25); });
    // The inverse of the zoom-in factor, so a step in and a step out cancel (1.0, 1.25, 1.0)
    // unless a limit cut one of them: 3.81 goes to 4.0 instead of 4.77, and the next step out
    // gives 3.2.
    connect(ZoomOutButton, &QPushButton::clicked, this, [this] { ZoomBy(1 / 1.25); });
    connect(FirstButton, &QPushButton::clicked, this, [this] { ShowPage(1); });
    // No range check is needed here or for the next page, since ShowPage clamps whatever number it
    // gets.
    connect(PreviousButton, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(LastButton, &QPushButton::clicked, this, [this] { ShowPage(report_.PageCount()); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    ShowPage(1);
}

// Defined here because the header only forward-declares QPrinter, and the unique_ptr needs the
// complete type to delete it.
TGraphicReportPreviewForm::~TGraphicReportPreviewForm() = default;

// Makes the printer on first use and keeps it, so later prints from this window start with the
// settings of the earlier one.
QPrinter &TGraphicReportPreviewForm::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TGraphicReportPreviewForm::ShowPage(int page)
{
    GuardedVoid(Module, 1001, [&] {
        // An empty report counts as one page here, because clamp needs an upper bound that is not
        // below the lower one. With a page count of 0, page_ becomes 1 and all four page buttons
        // are disabled.
        const int count = std::max(1, report_.PageCount());
        page_ = std::clamp(page, 1, count);
        // Rendering in device pixels and then tagging the image with the ratio keeps the page
        // sharp without changing its size: zoom 1.5 on a screen of ratio 2 is rendered at 3.0 and
        // shown at half of that.
        const double ratio = devicePixelRatioF();
        QImage image = RenderPreparedPage(report_, page_, zoom_ * ratio);
        image.setDevicePixelRatio(ratio);
        PageImage->setPixmap(QPixmap::fromImage(image));
        // The scroll area leaves its widget's size alone, so the label must follow each new image.
        // The size is the logical one; the pixel size would make the label twice as wide at ratio
        // 2.
        PageImage->resize(PageImage->pixmap().deviceIndependentSize().toSize());
        PageLabel->setText(QStringLiteral("Page ") + QString::number(page_) + QStringLiteral(" of ") +
                           QString::number(report_.PageCount()));
        FirstButton->setEnabled(page_ > 1);
        PreviousButton->setEnabled(page_ > 1);
        NextButton->setEnabled(page_ < report_.PageCount());
        LastButton->setEnabled(page_ < report_.PageCount());
        ZoomInButton->setEnabled(zoom_ < MaxZoom);
        ZoomOutButton->setEnabled(zoom_ > MinZoom);
    });
}

void TGraphicReportPreviewForm::ZoomBy(double factor)
{
    GuardedVoid(Module, 1002, [&] {
        zoom_ = std::clamp(zoom_ * factor, MinZoom, MaxZoom);
        ShowPage(page_);
    });
}

void TGraphicReportPreviewForm::PrintButtonClick()
{
    GuardedVoid(Module, 1003, [&] {
        QPrinter &printer = Printer();
        // The printer is kept between prints, so a file name chosen last time would otherwise
        // catch these pages too.
        printer.setOutputFileName(QString());
        PageRangeType range;
        // A callback that is not set counts as a cancelled dialog. The count is raised to at least
        // 1 so that the dialog's range 1..maxPage is valid.
        if (!AskPrintDialog || !AskPrintDialog(printer, std::max(1, report_.PageCount()), range))
            return;
        // The dialog's page numbers count only when a range was chosen; otherwise the bounds come
        // from the report itself.
        const int from = range.AllPages ? 1 : range.FromPage;
        const int to = range.AllPages ? report_.PageCount() : range.ToPage;
        if (!PaintPreparedReport(printer, report_, from, to))
            ThePrompts().error(QStringLiteral("The report could not be printed on ") + printer.printerName() +
                               QStringLiteral("."));
    });
}

bool TGraphicReportPreviewForm::askSystemPrintDialog(QPrinter &printer, int maxPage, PageRangeType &range)
{
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile);
    dialog.setMinMax(1, maxPage);
    dialog.setFromTo(1, maxPage);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Anything but an explicit page range is taken as all pages.
    range.AllPages = printer.printRange() != QPrinter::PageRange;
    range.FromPage = printer.fromPage();
    range.ToPage = printer.toPage();
    return true;
}

void TGraphicReportPreviewForm::ExportButtonClick()
{
    GuardedVoid(Module, 1004, [&] {
        // Works on a copy, so a cancelled or failed export leaves the proposed name as it was.
        QString path = exportName_;
        if (!AskExportFile || !AskExportFile(path) || path.isEmpty())
            return;
        // The extension is added, not exchanged: "list.txt" becomes "list.txt.pdf", while
        // "LIST.PDF" stays as it is.
        if (FileNameExtension(path).compare(QStringLiteral(".pdf"), Qt::CaseInsensitive) != 0)
            path += QStringLiteral(".pdf");
        QString error;
        if (!WriteGraphicReportPdf(path, report_, pdfInfo_, &error)) {
            ThePrompts().error(QStringLiteral("File Error. Unable to Save to File") + QStringLiteral("\r\r") + path +
                               QStringLiteral("\r\r") + error);
            return;
        }
        // Reached only after the file was written, so the next export proposes the name that
        // worked.
        exportName_ = path;
    });
}

bool TGraphicReportPreviewForm::askSystemExportFile(QString &path)
{
    // The folder of the proposed name may not exist yet; it is made first so that the dialog can
    // open there.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Export PDF"), path,
                                                        QStringLiteral("PDF file (*.pdf)"));
    if (chosen.isEmpty())
        return false;
    path = chosen;
    return true;
}

} // namespace pistora
