/*
 * Shows a text report in an editable preview and prints, saves or attaches it as it stands there.
 * Showing the window loads the lines from report_ and stops the timer that UploadTimer supplies;
 * closing writes edited lines back and restarts the timer if it was running. In between, the three
 * commands take their text from PreviewLines, so edits count without being stored first. The
 * document's modified flag decides whether the editor or report_ holds the current text.
 */
#include "reports/windows/PrintForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/model/RaceData.h"
#include "widgets/QtPrompts.h"
#include "reports/rules/ReportAttachment.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/ReportPrinting.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "Print";

} // namespace

TPrintForm::TPrintForm(TReportWriter &report, QWidget *parent)
    : QDialog(parent), report_(report)
{
    setObjectName(QStringLiteral("PrintForm"));
    setWindowTitle(QStringLiteral("Print Preview"));

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    PrintPreviewEdit = new QPlainTextEdit(Panel2);
    PrintPreviewEdit->setObjectName(QStringLiteral("PrintPreviewEdit"));
    PrintPreviewEdit->setFont(ReportPreviewFont());
    // A report line must stay one line on screen, or its columns would no longer stand under each
    // other; wide reports are scrolled instead.
    PrintPreviewEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    PrintPreviewEdit->setWordWrapMode(QTextOption::NoWrap);
    PrintPreviewEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PrintPreviewEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PleaseWaitPanel = new QLabel(QStringLiteral("Printing, please wait . ."), Panel2);
    PleaseWaitPanel->setObjectName(QStringLiteral("PleaseWaitPanel"));
    PleaseWaitPanel->setAlignment(Qt::AlignCenter);
    PleaseWaitPanel->setFrameShape(QFrame::Panel);
    PleaseWaitPanel->setAutoFillBackground(true);
    PleaseWaitPanel->hide();
    auto *previewLayout = new QVBoxLayout(Panel2);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(PrintPreviewEdit);
    // The panel shares the layout with the editor, so it takes room only while it is shown during
    // printing.
    previewLayout->addWidget(PleaseWaitPanel);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    AttachRTButton = new QPushButton(AttachButtonCaption(), Panel1);
    AttachRTButton->setObjectName(QStringLiteral("AttachRTButton"));
    PrintAttachHelpButton = new QPushButton(QStringLiteral("?"), Panel1);
    PrintAttachHelpButton->setObjectName(QStringLiteral("PrintAttachHelpButton"));
    PrintAttachHelpButton->setToolTip(AttachHelpHint());
    PrintAttachHelpButton->setFixedWidth(25);
    PrintButton = new QPushButton(QStringLiteral("Print"), Panel1);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    PrintButton->setDefault(true);
    SaveToFileButton = new QPushButton(QStringLiteral("Save to File"), Panel1);
    SaveToFileButton->setObjectName(QStringLiteral("SaveToFileButton"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), Panel1);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(6, 4, 6, 4);
    buttons->addWidget(AttachRTButton);
    buttons->addWidget(PrintAttachHelpButton);
    buttons->addStretch();
    buttons->addWidget(PrintButton);
    buttons->addWidget(SaveToFileButton);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2, 1);
    layout->addWidget(Panel1);
    resize(677, 468);

    // Defaults that can be replaced after construction. Both capture this and must not be called
    // once the window is gone.
    AskPrintDialog = [this](QPrinter &printer, int maxPage, PageRangeType &range) {
        return askSystemPrintDialog(printer, maxPage, range);
    };
    AskSaveFile = [this](ReportSaveChoiceType &choice) { return askSystemSaveDialog(choice); };

    connect(PrintButton, &QPushButton::clicked, this, &TPrintForm::PrintButtonClick);
    connect(SaveToFileButton, &QPushButton::clicked, this, &TPrintForm::SaveToFileButtonClick);
    connect(AttachRTButton, &QPushButton::clicked, this, &TPrintForm::AttachRTButtonClick);
    connect(PrintAttachHelpButton, &QPushButton::clicked, this, &TPrintForm::PrintAttachHelpButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connected to finished rather than to a button, so every way of closing the dialog passes
    // through it. Edits are therefore written back and the timer restarted after Cancel too.
    connect(this, &QDialog::finished, this, &TPrintForm::FormClose);
}

// Needs the complete QPrinter for the unique_ptr, which is why it is defined in this file.
TPrintForm::~TPrintForm() = default;

// Makes the printer on first use and keeps it, so its settings carry over to the next print from
// this window.
QPrinter &TPrintForm::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TPrintForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Restoring a minimised window also sends a show event. Loading the report again then would
    // throw away the user's edits.
    if (event->spontaneous())
        return;
    // Puts the window's middle on the middle of the usable screen: with 1920 x 1040 available and
    // a window of 677 x 468, (959, 519) minus (338, 233) gives the top left corner (621, 286).
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TPrintForm::FormShow()
{
    GuardedVoid(Module, 701, [&] {
        PrintPreviewEdit->setPlainText(report_.Lines().join(QLatin1Char('\n')));
        // Cleared after loading, so that from here on a set flag means the user changed the text.
        PrintPreviewEdit->document()->setModified(false);
        PrintPreviewEdit->moveCursor(QTextCursor::Start);
        // The callback may be unset or return null; either way there is no timer to hold.
        QTimer *timer = UploadTimer ? UploadTimer() : nullptr;
        // Must be read before stop(), after which isActive() is false. FormClose uses it so as not
        // to start a timer that was idle before.
        RTTimerHold = timer && timer->isActive();
        if (timer)
            timer->stop();
        // Attaching needs a race id; 0 in the current half means there is none.
        AttachRTButton->setEnabled(CurrentHalf().NonComp.RTData.RTRaceID != 0);
    });
}

void TPrintForm::FormClose()
{
    GuardedVoid(Module, 702, [&] {
        // The lines are stored before the flag is cleared, because PreviewLines ignores the editor
        // once the flag is off.
        if (PrintPreviewEdit->document()->isModified())
            report_.SetLines(PreviewLines());
        PrintPreviewEdit->document()->setModified(false);
        QTimer *timer = UploadTimer ? UploadTimer() : nullptr;
        if (timer && RTTimerHold)
            timer->start();
        // Spent after one use, so a second close without a new showing does not start the timer
        // again.
        RTTimerHold = false;
    });
}

QStringList TPrintForm::PreviewLines() const
{
    // An unedited report is taken from report_ itself, not back through the editor, whose
    // toPlainText() turns non-breaking spaces into ordinary ones.
    if (!PrintPreviewEdit->document()->isModified())
        return report_.Lines();
    const QString text = PrintPreviewEdit->toPlainText();
    // Splitting an empty text would give one empty line, whereas a cleared editor should give no
    // lines at all.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void TPrintForm::PrintButtonClick()
{
    GuardedVoid(Module, 703, [&] {
        const QStringList lines = PreviewLines();
        const ReportPrintStyleType style = PrintStyleOf(report_);
        // Laid out before the dialog opens, since the dialog needs the number of pages as its
        // upper limit.
        const QList<PrintedPageType> pages = LayOutPrintedPages(lines, style.DoingSeedCards);
        QPrinter &printer = Printer();
        // A file name left from an earlier print to file would send these pages there too.
        printer.setOutputFileName(QString());
        PageRangeType range;
        // An unset callback counts as cancelled. With no pages the dialog still opens, with 1 as
        // its highest page, and the last test then ends the command.
        if (!AskPrintDialog || !AskPrintDialog(printer, std::max(1, int(pages.size())), range) || pages.isEmpty())
            return;
        // A file name is present here only if the dialog set one, as it was cleared above. Such a
        // print is written as a PDF by ReportPdf and does not go through the page sink.
        const QString toFile = printer.outputFileName();
        if (!toFile.isEmpty()) {
            QString error;
            const QByteArray pdf = ReportPdf(pages, range, style);
            // An empty PDF counts as a failure before anything is written, so an existing file is
            // not replaced by an empty one.
            if (pdf.isEmpty() || !WriteFileSafely(toFile, pdf, &error)) {
                ThePrompts().error(QStringLiteral("File Error. Unable to Save to File") + QStringLiteral("\r\r") + toFile);
                return;
            }
            ThePrompts().information(QStringLiteral("The report was printed to the file") + QStringLiteral("\r\r") + toFile);
            return;
        }
        PleaseWaitPanel->show();
        // Painted at once, because the printing below keeps the event loop from doing it in time.
        repaint();
        QPrinterPageSink sink(printer, ReportPrintFont(style));
        sink.BeforeJob = BeforePrintJob;
        const PrintRunType run = PrintReportPages(pages, range, sink);
        PleaseWaitPanel->hide();
        // FailedPage is 0 when no page failed; otherwise it is the number told to the user.
        if (run.FailedPage != 0)
            ThePrompts().error(QStringLiteral("Page ") + QString::number(run.FailedPage) +
                               QStringLiteral(" could not be printed on ") + printer.printerName() +
                               QStringLiteral(".") + QStringLiteral("\r\r") +
                               QStringLiteral("Printing stopped there; the pages before it were sent to the printer."));
    });
}

bool TPrintForm::askSystemPrintDialog(QPrinter &printer, int maxPage, PageRangeType &range)
{
    QPrintDialog dialog(&printer, this);
    // The pages are chosen here and each is a job of its own, so the range must reach us and
    // not the print system (which would count every job as page 1).
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintToFile |
                      QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, maxPage);
    dialog.setFromTo(1, 1);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only an explicit range limits the pages; any other setting of the dialog means all of them.
    range.AllPages = printer.printRange() != QPrinter::PageRange;
    range.FromPage = printer.fromPage();
    range.ToPage = printer.toPage();
    return true;
}

void TPrintForm::SaveToFileButtonClick()
{
    // Hands over the callback instead of a file name, so the save command itself decides when to
    // ask.
    GuardedVoid(Module, 704, [&] { SaveReportToFile(PreviewLines(), PrintStyleOf(report_), AskSaveFile); });
}

bool TPrintForm::askSystemSaveDialog(ReportSaveChoiceType &choice)
{
    // The first save starts in the documents folder, later ones in the folder last chosen, which
    // is remembered only when the dialog is accepted.
    if (saveFolder_.isEmpty())
        saveFolder_ = DocumentsFolder();
    QFileDialog dialog(this, ReportSaveCaption, saveFolder_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The save command asks its own question about an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = QtPrompts::QtFilter(ReportSaveFilter).split(QStringLiteral(";;"));
    dialog.setNameFilters(filters);
    // File types count from 1 and the filter list from 0, so type 2 selects the filter at index 1.
    // value() gives an empty string for an index outside the list.
    dialog.selectNameFilter(filters.value(int(choice.Type) - 1));
    if (!choice.FileName.isEmpty())
        dialog.selectFile(choice.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    choice.FileName = dialog.selectedFiles().first();
    // The way back from filter to type: index 2 becomes type 3. A filter that is not found gives
    // -1, which is raised to 0 and so becomes type 1.
    choice.Type = ReportFileType(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())) + 1);
    saveFolder_ = QFileInfo(choice.FileName).absolutePath();
    return true;
}

void TPrintForm::AttachRTButtonClick()
{
    // Attaches the text as edited, even though report_ receives the edits only on closing.
    GuardedVoid(Module, 705, [&] { AttachReportToZentrova(PreviewLines()); });
}

void TPrintForm::PrintAttachHelpButtonClick()
{
    GuardedVoid(Module, 706, [&] { ThePrompts().information(AttachHelpText()); });
}

} // namespace pistora
