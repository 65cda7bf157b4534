/*
 * Shows the audit lines of one run of one competitor in a four-column grid, beside a choice of run
 * and a fixed help text. The caller fills AuditComp first; showing the window, clicking a run or
 * calling SetRun then leads to FillAuditGrid, which rebuilds labels and rows from it. The radio
 * buttons hold the chosen run, and Run translates their ids 0 and 1 to the run numbers 1 and 2.
 * Nothing here changes the audit data.
 */
#include "frame/dialogs/AuditTrailForm.h"

#include "core/base/ErrorTrace.h"
#include "core/results/RunStatus.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Sizes the grid, the width table and the cell array of FillAuditGrid. A new column also needs a
// header label, a width and a cell value.
constexpr int AuditColumns = 4;

} // namespace

QString TAuditForm::HelpText()
{
    // The entries are scrambled in the race file so that they do not read as plain text; that
    // is no protection against a deliberate change, and the text says so.
    return QStringLiteral(
        "The Result Audit shows where the result for a particular run came from with the\n"
        "ability to track if, how and when the result may have been changed.\n"
        "\n"
        "- Whenever a result is created or changed an Audit entry is added for that competitors\n"
        "  run. A run may have up to 20 Audit entries.\n"
        "- Audit entries are stored with the race in scrambled form, so they do not read as plain\n"
        "  text. This program cannot edit or delete them, but scrambling is not tamper-proof.\n"
        "- Sources for an entry include: Electronic Time (via timing screen or TOD Fix), EET,\n"
        "  Competitor Edit, TOD Edit, Import, or Manual Entry via competitor screen.");
}

TAuditForm::TAuditForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AuditForm"));
    setWindowTitle(QStringLiteral("Result Audit"));

    auto *bibCaption = new QLabel(QStringLiteral("Bib:"), this);
    auto *nameCaption = new QLabel(QStringLiteral("Name:"), this);
    BibLabel = new QLabel(this);
    BibLabel->setObjectName(QStringLiteral("BibLabel"));
    NameLabel = new QLabel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    Label3 = new QLabel(QStringLiteral("Most recent entry is listed first:"), this);

    RunRadio = new QGroupBox(QStringLiteral(" Run (click to change) "), this);
    RunRadio->setObjectName(QStringLiteral("RunRadio"));
    auto *runLayout = new QHBoxLayout(RunRadio);
    runs_ = new QButtonGroup(RunRadio);
    const QString items[2] = {QStringLiteral("1st Run"), QStringLiteral("2nd Run")};
    for (int i = 0; i < 2; ++i) {
        auto *radio = new QRadioButton(items[i], RunRadio);
        radio->setObjectName(QStringLiteral("RunRadioItem%1").arg(i));
        // The explicit ids 0 and 1 are what Run and SetRun work with; without them the group would
        // hand out negative ids.
        runs_->addButton(radio, i);
        runLayout->addWidget(radio);
    }
    runs_->button(0)->setChecked(true);
    // idClicked comes from user clicks and not from setChecked, so the preselection above does not
    // fill a grid that does not exist yet.
    connect(runs_, &QButtonGroup::idClicked, this, [this] { FillAuditGrid(); });

    HelpMemo = new QPlainTextEdit(HelpText(), this);
    HelpMemo->setObjectName(QStringLiteral("HelpMemo"));
    HelpMemo->setReadOnly(true);

    AuditGrid = new QTableWidget(1, AuditColumns, this);
    AuditGrid->setObjectName(QStringLiteral("AuditGrid"));
    AuditGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Computer Date"), QStringLiteral("& Time"), QStringLiteral("Result"), QStringLiteral("Source")});
    AuditGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    AuditGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AuditGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AuditGrid->verticalHeader()->hide();
    // The columns add up to 620 pixels, which leaves room for the scroll bar in the 680 pixel wide
    // window.
    const int widths[AuditColumns] = {80, 70, 140, 330};
    for (int col = 0; col < AuditColumns; ++col)
        AuditGrid->setColumnWidth(col, widths[col]);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *who = new QGridLayout;
    who->addWidget(bibCaption, 0, 0);
    who->addWidget(BibLabel, 0, 1);
    who->addWidget(nameCaption, 1, 0);
    who->addWidget(NameLabel, 1, 1);
    who->setColumnStretch(1, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(who, 1);
    top->addWidget(RunRadio);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(HelpMemo);
    layout->addWidget(Label3);
    layout->addWidget(AuditGrid, 1);
    layout->addLayout(buttons);
    resize(680, 520);
}

// Id 1 means run 2. Any other id, including -1 for no button checked, counts as run 1.
int TAuditForm::Run() const
{
    return runs_->checkedId() == 1 ? 2 : 1;
}

// Any value other than 2 selects the first run. The refill is called directly because setChecked
// does not emit idClicked.
void TAuditForm::SetRun(int run)
{
    runs_->button(run == 2 ? 1 : 0)->setChecked(true);
    FillAuditGrid();
}

void TAuditForm::FillAuditGrid()
{
    GuardedVoid("Audit", 101, [this] {
        BibLabel->setText(AuditComp.Bib);
        NameLabel->setText(AuditComp.Name);
        // Time is indexed by run number, so the entries used here are 1 and 2.
        const TimeType &run = AuditComp.Time[Run()];
        const int n = AuditLineCount(run);
        AuditGrid->clearContents();
        // One blank row remains when the run has no audit lines. clearContents has already removed
        // the old cells but keeps the column titles.
        AuditGrid->setRowCount(qMax(n, 1));
        for (int k = 1; k <= n; ++k) {
            const QString cells[AuditColumns] = {AuditLineDate(run, k), AuditLineTime(run, k), AuditLineResult(run, k),
                                                 AuditLineReason(run, k)};
            for (int col = 0; col < AuditColumns; ++col)
                AuditGrid->setItem(k - 1, col, new QTableWidgetItem(cells[col]));
        }
    });
}

// With row 0 as the title row, row 1 reads table row 0. A cell without an item, such as the blank
// row of an empty run, gives an empty string, and so does a position outside the grid.
QString TAuditForm::Cells(int col, int row) const
{
    if (row == 0) {
        const QTableWidgetItem *title = AuditGrid->horizontalHeaderItem(col);
        return title ? title->text() : QString();
    }
    const QTableWidgetItem *item = AuditGrid->item(row - 1, col);
    return item ? item->text() : QString();
}

void TAuditForm::showEvent(QShowEvent *event)
{
    // Filled before the base class handles the event, so the window opens with the current
    // AuditComp rather than the one shown last time.
    FillAuditGrid();
    QDialog::showEvent(event);
}

} // namespace pistora
