/*
 * Edits the RTNM screen descriptions in a two-column table. The constructor copies them from
 * ProgramDefaults into the grid, edits stay in the grid, and OK copies every row back before it
 * saves and closes. Cancel leaves the defaults as they were. The grid is filled at construction,
 * not at showing, so a new dialog is needed to see later changes of the defaults.
 */
#include "hardware/windows/RTNMDefineForm.h"

#include "core/base/ErrorTrace.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "TimingTest";

} // namespace

TRTNMDefineForm::TRTNMDefineForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RTNMDefineForm"));
    setWindowTitle(QStringLiteral("Define RTNM Screens"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(
        QStringLiteral("This is a list of descriptions of the screens for the RTNM that may be selected from the timing "
                       "screen."),
        this);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    Grid = new QTableWidget(MaxRTNMTexts, 2, this);
    Grid->setObjectName(QStringLiteral("StringGrid1"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setColumnWidth(0, 47);
    Grid->setColumnWidth(1, 220);
    // Screens count from 1 and rows from 0: screen 1 sits in row 0 and is RTNM[1]. OKButtonClick
    // must use the same shift.
    for (int n = 1; n <= MaxRTNMTexts; ++n) {
        auto *number = new QTableWidgetItem(QString::number(n));
        // The number only labels the row, so it is not editable.
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(n - 1, 0, number);
        Grid->setItem(n - 1, 1, new QTableWidgetItem(ProgramDefaults.RTNM[n]));
    }
    Grid->setMinimumSize(300, 400);
    layout->addWidget(Grid);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TRTNMDefineForm::OKButtonClick()
{
    GuardedVoid(Module, 9501, [this] {
        for (int n = 1; n <= MaxRTNMTexts; ++n) {
            // A cell without an item gives a null pointer; it is stored as an empty description.
            const QTableWidgetItem *item = Grid->item(n - 1, 1);
            ProgramDefaults.RTNM[n] = item ? item->text() : QString();
        }
        // Saved once, after all rows are copied. An exception here skips accept(), so the dialog
        // stays open with the typed text.
        SaveDefaults();
        accept();
    });
}

} // namespace pistora
