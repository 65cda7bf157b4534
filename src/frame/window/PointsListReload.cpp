// "Reload Points from Points Lists" of the Other Options pop-up: the grid's range of the current
// half takes its points, and on request its personal data, from the loaded points lists again.

#include "frame/window/PointsListReload.h"

#include "frame/window/MainForm.h"
#include "frame/window/CompetitorListView.h"
#include "frame/window/PointsListsController.h"

#include "frame/rules/PointsListReloadRules.h"
#include "frame/tabs/CompetitorsTab.h"
#include "widgets/DialogButtons.h"
#include "widgets/TabControls.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "Main";

} // namespace

TReloadFromSeedListOptionsForm::TReloadFromSeedListOptionsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ReloadFromSeedListOptionsForm"));
    setWindowTitle(QStringLiteral("Reload From Points List"));
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label1"));
    ReloadOptionsRadio = new TRadioGroup(QString(), this);
    ReloadOptionsRadio->setObjectName(QStringLiteral("ReloadOptionsRadio"));
    // The order is part of the meaning: ReloadFromSeedList1Click treats index 0 as "all data" and
    // anything else as "points only".
    ReloadOptionsRadio->SetItems({QStringLiteral("Reload all data"), QStringLiteral("Reload only points")});
    ReloadOptionsRadio->SetItemIndex(0);
    QHBoxLayout *buttons = OkCancelButtonRow(this, okButton, cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(ReloadOptionsRadio);
    layout->addLayout(buttons);
}

void TPointsListsController::InstallReloadFromSeedList()
{
    shell_.Commands().SetCommand(QStringLiteral("ReloadFromSeedList1"), [this] { ReloadFromSeedList1Click(); });
}

// Takes the range from the grid's selection, asks for the extent of the reload, runs it and
// reports the result. Cancelling returns before any competitor is touched.
void TPointsListsController::ReloadFromSeedList1Click()
{
    GuardedVoid(Module, 6401, [this] {
        const TCompetitorGrid &grid = *shell_.CompetitorsTab->CompGrid;
        const int first = shell_.ListView().GridSelectionStart();
        // The selection may reach past the last competitor, so its end is capped. With 30
        // competitors and rows 5 to 40 selected, the range is 5 to 30 and the wording says 26. The
        // cast gives qMin two arguments of one type.
        const int last = qMin(shell_.ListView().GridSelectionEnd(), int(CurrentHalf().NumberComps));
        // A selection of a single row is worded as the whole list. The flag affects only the text;
        // the range reloaded is still the one the list view gave.
        const bool wholeList = grid.SelectionTop() == grid.SelectionBottom();
        const QString wording = wholeList ? QStringLiteral("all competitors")
                                          : QStringLiteral("the ") + QString::number(last - first + 1) +
                                                QStringLiteral(" selected competitors");
        TReloadFromSeedListOptionsForm options(&shell_);
        options.label->setText(QStringLiteral("Reload for ") + wording);
        if (options.exec() != QDialog::Accepted)
            return;
        // The last argument is true for index 0, which takes personal data as well as points.
        const PointsReloadResult result =
            ReloadFromPointsLists(first, last, options.ReloadOptionsRadio->ItemIndex() == 0);
        ThePrompts().information(ReloadFinishedMessage(result));
        // The reload works on the race data and not on the grid's cells, so the grid is filled
        // again; this happens once the message has been closed.
        shell_.ListView().FillCompetitorGrid();
    });
}

} // namespace pistora
