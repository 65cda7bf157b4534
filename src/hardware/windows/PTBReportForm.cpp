/*
 * Builds a report as a list of lines, shows it as editable text and sends the edited text to the
 * timer's printer. The three report methods differ in the function that builds their lines; each
 * passes the result to showReport, so one of them has to run before the dialog has anything to
 * show. OK reads the text back from the editor, so what prints is the preview as it stands then.
 */
#include "hardware/windows/PTBReportForm.h"

#include "core/base/ErrorTrace.h"
#include "hardware/rules/PTBReport.h"
#include "hardware/rules/TimerPrinter.h"
#include "reports/rules/ReportPages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "PTBReport";

} // namespace

TPTBReportForm::TPTBReportForm(TimerPrinter &printer, QWidget *parent) : QDialog(parent), printer_(printer)
{
    setObjectName(QStringLiteral("PTBReportForm"));
    setWindowTitle(QStringLiteral("Report to PTB - Preview"));

    PTBMemo = new QPlainTextEdit(this);
    PTBMemo->setObjectName(QStringLiteral("PTBMemo"));
    // Without wrapping, a row on screen is a line of the report, with the same breaks that
    // MemoLines returns.
    PTBMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    PTBMemo->setFont(ReportFixedFont(10));
    CopiesEdit = new QSpinBox(this);
    CopiesEdit->setObjectName(QStringLiteral("CopiesEdit"));
    CopiesEdit->setRange(0, 99);
    CopiesEdit->setValue(1);
    LinesLabel = new QLabel(this);
    LinesLabel->setObjectName(QStringLiteral("LinesLabel"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Copies"), this));
    buttons->addWidget(CopiesEdit);
    buttons->addWidget(LinesLabel);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("This can edit this before printing if needed!"), this));
    layout->addWidget(PTBMemo, 1);
    layout->addLayout(buttons);
    resize(340, 520);

    connect(OKButton, &QPushButton::clicked, this, &TPTBReportForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the whole preview, edits included, and puts the copies back to 1. If building the lines
// throws, this is not reached and the former preview stays.
void TPTBReportForm::showReport(const QStringList &lines)
{
    PTBMemo->setPlainText(lines.join(QLatin1Char('\n')));
    LinesLabel->setText(PTBReportLinesText(int(lines.size())));
    CopiesEdit->setValue(1);
}

void TPTBReportForm::PTBStartList(int Start, int Fini, bool SortFirst)
{
    GuardedVoid(Module, 201, [&] { showReport(PTBStartListLines(Start, Fini, SortFirst)); });
}

void TPTBReportForm::PTB2ndRunStartList(int Start, int Fini, bool SortFirst)
{
    GuardedVoid(Module, 202, [&] { showReport(PTB2ndRunStartListLines(Start, Fini, SortFirst)); });
}

void TPTBReportForm::PTBFinalResults(int Start, int Fini, bool SortFirst)
{
    GuardedVoid(Module, 203, [&] { showReport(PTBFinalResultsLines(Start, Fini, SortFirst)); });
}

QStringList TPTBReportForm::MemoLines() const
{
    // Empty lines are kept, as they are paper feed in the report: "A", an empty line and "B" give
    // three entries. An empty preview gives one empty line, not an empty list.
    return PTBMemo->toPlainText().split(QLatin1Char('\n'));
}

void TPTBReportForm::OKButtonClick()
{
    GuardedVoid(Module, 204, [&] { printer_.PrintTimerReport(MemoLines(), PTBReportCopies(CopiesEdit->text())); });
    accept();
}

} // namespace pistora
