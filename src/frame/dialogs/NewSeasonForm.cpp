#include "frame/dialogs/NewSeasonForm.h"

#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/SeasonHousekeeping.h"
#include "core/base/VersionInfo.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace pistora {

TNewSeasonForm::TNewSeasonForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NewSeasonForm"));
    setWindowTitle(QStringLiteral("New Season & Housekeeping"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        QStringLiteral("At the start of the 22/23 season the following tidy-up processes are recommended.\n\n"
                       "From this season there are no FIS category adders."),
        this);
    text->setWordWrap(true);
    layout->addWidget(text);
    MoveFilesCheckBox = new QCheckBox(QStringLiteral("Move All Race Files to a Sub-Folder"), this);
    ClearAddersCheckBox = new QCheckBox(QStringLiteral("Clear FIS Category Adders"), this);
    layout->addWidget(MoveFilesCheckBox);
    layout->addWidget(ClearAddersCheckBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewSeasonForm::OKButtonClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TNewSeasonForm::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TNewSeasonForm::FormShow()
{
    GuardedVoid("NewSeason", 201, [this] { setWindowTitle(QStringLiteral(" New Season :  ") + YearLabel); });
}

void TNewSeasonForm::OKButtonClick()
{
    GuardedVoid("NewSeason", 202, [this] {
        if (MoveFilesCheckBox->isChecked()) {
            const SeasonMoveResultType moved =
                MoveRaceFilesToSeasonFolder(DataFolder, YearLabel, ProgramDefaults.CurrentRace);
            if (!moved.Failed.isEmpty())
                ThePrompts().warning(QStringLiteral("These files could not be moved (they may be open in "
                                                    "another program):\r\r") +
                                     moved.Failed.join(QChar(0x0D)));
        }
        if (ClearAddersCheckBox->isChecked()) {
            for (int i = 1; i <= 4; ++i)
                ProgramDefaults.FFactors.CategoryAdder[i] = 0;
            if (ClearCategoryAdderEdits)
                ClearCategoryAdderEdits();
        }
        ProgramDefaults.FactorsUpdated2223x = true;
        if (SaveDefaults)
            SaveDefaults();
        ThePrompts().information(QStringLiteral("New Season Processes Completed."));
        accept();
    });
}

} // namespace pistora
