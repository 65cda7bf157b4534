/*
 * Mirrors the rows of KeyPadLog() in a read-only table and prints them. Refresh reads the shared
 * log afresh when the window is shown, after Clear and every 500 ms while it is visible, so code
 * that changes the log need not tell this window. Clear empties the shared log itself, not just
 * the view. Printing works from the log too and not from the table, so it does not depend on the
 * last refresh.
 */
#include "hardware/windows/KeyPadLogForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/TimingLogData.h"
#include "hardware/rules/KeyPadLog.h"
#include "reports/rules/ReportPages.h"
#include "widgets/DialogButtons.h"
#include "widgets/WindowRoom.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "KeyPadLog";

} // namespace

TKeyPadLogForm::TKeyPadLogForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("KeyPadLogForm"));
    setWindowTitle(QStringLiteral("Key Pad Log"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    KeyPadLogGrid = new QTableWidget(1, KeyPadLogColumns, this);
    KeyPadLogGrid->setObjectName(QStringLiteral("KeyPadLogGrid"));
    KeyPadLogGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    KeyPadLogGrid->setHorizontalHeaderLabels({QStringLiteral("   Date/Time"), QStringLiteral("KeyPad"),
                                              QStringLiteral("Judge"), QStringLiteral("Bib"),
                                              QStringLiteral("Score"), QStringLiteral("Notes")});
    const int widths[KeyPadLogColumns] = {130, 40, 40, 40, 40, 100};
    for (int c = 0; c < KeyPadLogColumns; ++c)
        KeyPadLogGrid->setColumnWidth(c, widths[c]);
    // The notes take the remaining width, so the last entry of widths does not fix their size.
    KeyPadLogGrid->horizontalHeader()->setStretchLastSection(true);
    KeyPadLogGrid->verticalHeader()->hide();
    layout->addWidget(KeyPadLogGrid);
    auto *buttons = new QHBoxLayout;
    PrintButton = new QPushButton(QStringLiteral("&Print (entire log)"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    CloseButton = new QPushButton(QStringLiteral("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(PrintButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    connect(PrintButton, &QPushButton::clicked, this, &TKeyPadLogForm::PrintButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    // While shown it follows the log, whoever changed it (the poll, a note, a race read or cleared).
    auto *follow = new QTimer(this);
    follow->setInterval(500);
    connect(follow, &QTimer::timeout, this, [this] {
        // The timer keeps running while the window is hidden, but does no work then; showEvent
        // catches up at once.
        if (isVisible())
            Refresh();
    });
    follow->start();
    CloseOnEscape(this);
    FitWindowToRoom(this, QSize(520, 400));
    Refresh();
}

// Defined here and not in the header, because unique_ptr needs the full QPrinter type to delete it
// and the header only declares the class.
TKeyPadLogForm::~TKeyPadLogForm() = default;

// The printer is created on the first call and kept, so settings made on it before printing still
// hold for the job. The reference is valid as long as the form.
QPrinter &TKeyPadLogForm::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TKeyPadLogForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Refresh();
}

void TKeyPadLogForm::Refresh()
{
    GuardedVoid(Module, 9101, [this] {
        const KeyPadLogType &log = KeyPadLog();
        // Shrinking deletes the items of the dropped rows; rows added here have no items yet,
        // which is why the loop tests for null.
        KeyPadLogGrid->setRowCount(int(log.Rows.size()));
        for (int r = 0; r < int(log.Rows.size()); ++r)
            for (int c = 0; c < KeyPadLogColumns; ++c) {
                const QString &text = log.Rows[r][size_t(c)];
                QTableWidgetItem *item = KeyPadLogGrid->item(r, c);
                if (!item)
                    KeyPadLogGrid->setItem(r, c, new QTableWidgetItem(text));
                else if (item->text() != text)
                    item->setText(text);
            }
    });
}

void TKeyPadLogForm::Clear()
{
    GuardedVoid(Module, 9102, [this] {
        // The log has to be emptied first, as Refresh takes its row count from it.
        ClearKeyPadLog();
        Refresh();
    });
}

void TKeyPadLogForm::PrintButtonClick()
{
    GuardedVoid(Module, 9103, [this] {
        // The caption callback may be unset; the title then gets an empty string.
        const QStringList lines = KeyPadLogPrintLines(KeyPadLog(), MainCaption ? MainCaption() : QString());
        QPrinter &printer = Printer();
        printer.setDocName(KeyPadLogJobTitle);
        QPainter painter;
        // begin() fails if the printer cannot be opened. The method then warns and leaves without
        // the "Finished...." message.
        if (!painter.begin(&printer)) {
            ThePrompts().warning(QStringLiteral("The Key Pad Log could not be printed."));
            return;
        }
        bool first = true;
        for (const PrintedPageType &page : LayOutPrintedPages(lines, false)) {
            // begin() already provides the first page, so a log of three pages needs newPage()
            // twice.
            if (!first)
                printer.newPage();
            first = false;
            PaintPrintedPage(painter, printer, page, ReportFixedFont(10));
        }
        // Ends the job before the message appears; left to the destructor, it would stay open
        // until the user answered.
        painter.end();
        ThePrompts().information(QStringLiteral("Finished...."));
    });
}

} // namespace pistora
