/*
 * Lists the reports attached to a race's listing in a two-column grid and lets the user view or
 * delete the selected one. FormShow parses ReportList into rows, so ReportList has to be set
 * before it runs, and RaceID before either button is used. Both buttons go through askSelected,
 * which reads the selected row, confirms with the user and sends the request. Viewing passes the
 * reply to the ShowReport callback, while deleting checks the reply and then updates the grid.
 */
#include "online/windows/RTManageAttachmentsForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "online/net/HttpClient.h"
#include "online/services/ZentrovaOptions.h"
#include "online/services/ZentrovaService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr const char *Module = "RTManageAttachments";

const QString ConnectError = QStringLiteral("Error connecting to site");

} // namespace

TRTManageAttachmentsForm::TRTManageAttachmentsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RTManageAttachmentsForm"));
    setWindowTitle(QStringLiteral("Manage Attached Reports"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Click on the appropriate report then use one of the options below"), this));
    ReportsGrid = new QTableWidget(1, 2, this);
    ReportsGrid->setObjectName(QStringLiteral("ReportsGrid"));
    ReportsGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ReportsGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ReportsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ReportsGrid->verticalHeader()->hide();
    layout->addWidget(ReportsGrid);
    auto *buttons = new QHBoxLayout;
    PrintButton = new QPushButton(QStringLiteral("View / Print Report"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    DeleteButton = new QPushButton(QStringLiteral("Delete Report"), this);
    DeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(PrintButton);
    buttons->addWidget(DeleteButton);
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);
    resize(360, 320);
    connect(PrintButton, &QPushButton::clicked, this, &TRTManageAttachmentsForm::PrintButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TRTManageAttachmentsForm::DeleteButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TRTManageAttachmentsForm::FormShow()
{
    GuardedVoid(Module, 101, [this] {
        // clear() drops the header texts along with the cells, so the headers have to be set again
        // after it.
        ReportsGrid->clear();
        ReportsGrid->setHorizontalHeaderLabels({QString(), QStringLiteral("Report Name")});
        // Column 0 carries the report's number, which the requests need but the user does not, so
        // it gets a width of 1. selectedNumber reads it back from there.
        ReportsGrid->setColumnWidth(0, 1);
        ReportsGrid->setColumnWidth(1, 300);
        const QList<RTAttachedReportType> reports = RTAttachedReportList(ReportList);
        // At least one row is kept: 3 reports give 3 rows, and an empty list gives one row without
        // items, which selectedNumber reads as 0.
        ReportsGrid->setRowCount(qMax<qsizetype>(1, reports.size()));
        for (int r = 0; r < reports.size(); ++r) {
            ReportsGrid->setItem(r, 0, new QTableWidgetItem(QString::number(reports[r].Number)));
            ReportsGrid->setItem(r, 1, new QTableWidgetItem(reports[r].Name.left(99)));
        }
        ReportsGrid->selectRow(0);
    });
}

// With no current row, or a row without items, item() returns null; the result is then 0 with an
// empty name, which askSelected takes as nothing selected.
int TRTManageAttachmentsForm::selectedNumber(QString &name) const
{
    const int row = ReportsGrid->currentRow();
    const QTableWidgetItem *number = ReportsGrid->item(row, 0);
    const QTableWidgetItem *title = ReportsGrid->item(row, 1);
    name = title ? title->text() : QString();
    return number ? int(StrToInt64Safe(number->text())) : 0;
}

bool TRTManageAttachmentsForm::askSelected(const QString &question, const QString &extra, QString &reply) const
{
    QString name;
    const int number = selectedNumber(name);
    // The number is tested first, so with nothing selected no question appears and no request is
    // sent.
    if (number == 0 || !ThePrompts().confirmOkCancel(u'\'' + name + u'\'' + question))
        return false;
    HttpResultType result;
    // For race 512 and report 3 the query is "?R=512&rp=3"; the delete handler's extra turns it
    // into "?R=512&rp=3&delete=Y".
    reply = RTGetPage(RTAttachedReportsPage,
                      QStringLiteral("?R=") + QString::number(RaceID) + QStringLiteral("&rp=") + QString::number(number) +
                          extra,
                      result);
    if (!result.Ok()) {
        ThePrompts().error(ConnectError);
        return false;
    }
    return true;
}

// ShowReport is tested before it is called because calling an empty std::function throws.
void TRTManageAttachmentsForm::PrintButtonClick()
{
    GuardedVoid(Module, 102, [this] {
        QString reply;
        if (askSelected(QStringLiteral("\r\rIt may take a few seconds to retrieve the report.\r\rContinue?"), QString(),
                        reply) &&
            ShowReport)
            ShowReport(RTReportLines(reply));
    });
}

void TRTManageAttachmentsForm::DeleteButtonClick()
{
    GuardedVoid(Module, 103, [this] {
        // The service asks no login for this: whoever knows the race's id may delete its reports.
        QString reply;
        if (!askSelected(QStringLiteral("\r\rThis will Delete the report from Zentrova.\r\rContinue?"),
                         QStringLiteral("&delete=Y"), reply))
            return;
        // A completed request is not yet a deletion: the reply itself has to confirm it, and
        // otherwise the row stays in the grid.
        if (!RTReportDeleted(reply)) {
            ThePrompts().error(ConnectError);
            return;
        }
        // The grid is changed in place while ReportList keeps the old reply, so it needs a fresh
        // one before FormShow runs again.
        const int row = ReportsGrid->currentRow();
        if (ReportsGrid->rowCount() > 1) {
            ReportsGrid->removeRow(row);
        } else {
            // The only report: its row stays, empty.
            ReportsGrid->setItem(row, 0, new QTableWidgetItem(QString()));
            ReportsGrid->setItem(row, 1, new QTableWidgetItem(QString()));
        }
        ThePrompts().information(QStringLiteral("Report successfully deleted"));
    });
}

} // namespace pistora
