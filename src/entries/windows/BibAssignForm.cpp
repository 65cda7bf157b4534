/*
 * Lets the user choose which bibs a block of competitors will get, with Bibs working out the lines
 * and this dialog drawing them. A change to the first bib rebuilds the list from the current half,
 * and a change to a check mark goes to Bibs and redraws the list from its answer. OK just checks
 * the first bib and closes; the race gets its bibs when the caller then calls AssignBibs. Start
 * and Fini have to be set before showing, because the first list is built from them.
 */
#include "entries/windows/BibAssignForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "widgets/FieldHooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "AssignBibs";

} // namespace

TAssignBibsForm::TAssignBibsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AssignBibsForm"));
    setWindowTitle(QStringLiteral("Assign Bibs"));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("First Bib"), this), 0, 0);
    firstBibEdit = new QLineEdit(QStringLiteral("1"), this);
    firstBibEdit->setObjectName(QStringLiteral("FirstBibEdit"));
    grid->addWidget(firstBibEdit, 1, 0);
    lastBibLabel = new QLabel(QStringLiteral("Last Bib needed"), this);
    lastBibLabel->setObjectName(QStringLiteral("Label4"));
    grid->addWidget(lastBibLabel, 2, 0);
    inUseLabel = new QLabel(QStringLiteral("* means bib in use outside selected range"), this);
    inUseLabel->setObjectName(QStringLiteral("Label5"));
    inUseLabel->setWordWrap(true);
    inUseLabel->hide();
    grid->addWidget(inUseLabel, 3, 0);
    grid->addWidget(new QLabel(QStringLiteral("Available Bibs"), this), 0, 1);
    availableBibs = new QListWidget(this);
    availableBibs->setObjectName(QStringLiteral("AvailableBibs"));
    grid->addWidget(availableBibs, 1, 1, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Un-check any missing bibs"), this), 4, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);

    // textChanged is also sent when the program sets the text. The flag keeps a text set before
    // the first showing from building a list while the caller may not have set the block yet.
    connect(firstBibEdit, &QLineEdit::textChanged, this, [this] {
        if (showing_)
            BuildList();
    });
    // A refused first bib brings the focus back, so the user cannot move on from it to the list.
    OnExit(firstBibEdit, [this] {
        if (!LeaveFirstBib())
            firstBibEdit->setFocus(Qt::OtherFocusReason);
    });
    connect(availableBibs, &QListWidget::itemChanged, this, &TAssignBibsForm::ItemChanged);
    connect(okButton, &QPushButton::clicked, this, &TAssignBibsForm::OKButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TAssignBibsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    GuardedVoid(Module, 201, [&] {
        showing_ = true;
        if (ShowWaitPanel) {
            ShowWaitPanel(true);
            // The list is built in one go on this thread, so the main window is given a chance to
            // paint the panel first; otherwise it might not appear before the work is over.
            TheMainView().LetWindowRepaint();
        }
        BuildList();
        if (ShowWaitPanel)
            ShowWaitPanel(false);
    });
}

void TAssignBibsForm::BuildList()
{
    GuardedVoid(Module, 202, [&] {
        // Build works from these three inputs, so they are copied afresh each time. Start 11 and
        // Fini 20, for example, describe a block of ten competitors.
        Bibs.Start = Start;
        Bibs.Fini = Fini;
        Bibs.FirstBib = firstBibEdit->text();
        Bibs.Build(CurrentHalf());
        ShowList();
    });
}

void TAssignBibsForm::ShowList()
{
    // Setting the flags and check state of an item in the list sends itemChanged. Unblocked, that
    // would call ItemChanged, which calls ShowList again in the middle of this loop.
    const QSignalBlocker blocker(availableBibs);
    availableBibs->clear();
    for (const BibLine &line : std::as_const(Bibs.Lines)) {
        // Giving the list as parent appends the item and hands it over, so list row n stands for
        // Bibs.Lines[n] and clear deletes the items.
        auto *item = new QListWidgetItem(line.Text(), availableBibs);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(line.Checked ? Qt::Checked : Qt::Unchecked);
        // A bib in use is just drawn in the disabled text colour; its flags are the same as the
        // others', so its check box still works.
        if (line.InUse)
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    lastBibLabel->setText(Bibs.LastBibText());
    inUseLabel->setVisible(Bibs.InUseFound);
}

void TAssignBibsForm::ItemChanged(QListWidgetItem *item)
{
    GuardedVoid(Module, 203, [&] {
        // The row is taken before ShowList, which deletes the items and leaves this pointer
        // invalid.
        const int row = availableBibs->row(item);
        Bibs.SetChecked(CurrentHalf(), row, item->checkState() == Qt::Checked);
        ShowList();
        // Rebuilding loses the current row, so it is put back for keyboard use. The test covers an
        // item that was not found, row -1, and a new list that is too short for the old row.
        if (row >= 0 && row < availableBibs->count())
            availableBibs->setCurrentRow(row);
    });
}

bool TAssignBibsForm::LeaveFirstBib()
{
    return Guarded(Module, 204, false, [&] {
        Bibs.FirstBib = firstBibEdit->text();
        if (Bibs.LeaveFirstBib())
            return true;
        // Bibs has replaced its FirstBib on refusal, and the box takes that value. If the text
        // differs, textChanged rebuilds the list to match.
        firstBibEdit->setText(Bibs.FirstBib);
        return false;
    });
}

void TAssignBibsForm::OKButtonClick()
{
    GuardedVoid(Module, 205, [&] {
        // The box is read once more: OK may come with the focus still in it.
        if (!LeaveFirstBib()) {
            // The dialog stays open with the corrected value, so the user can see it and press OK
            // again.
            firstBibEdit->setFocus(Qt::OtherFocusReason);
            return;
        }
        accept();
    });
}

// Uses the lines and check marks left in Bibs, so it has to run on the same dialog object after
// OK. The main grid is refilled even when no bib was given.
int TAssignBibsForm::AssignBibs()
{
    return Guarded(Module, 206, 0, [&] {
        const int given = Bibs.AssignBibs(CurrentHalf());
        TheMainView().FillCompetitorGrid();
        return given;
    });
}

} // namespace pistora
