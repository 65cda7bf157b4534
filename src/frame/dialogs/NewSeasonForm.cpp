/*
 * Runs a once-a-season tidy-up that the user confirms in a dialog. Showing the window works out
 * the season from the clock and words the text; OK then performs the ticked steps, records the
 * season as done, saves the defaults and closes. Season carries the year from showing to OK, and
 * the results go into the shared ProgramDefaults.
 */
#include "frame/dialogs/NewSeasonForm.h"

#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/SeasonHousekeeping.h"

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
    SeasonText = new QLabel(this);
    SeasonText->setWordWrap(true);
    layout->addWidget(SeasonText);
    MoveFilesCheckBox = new QCheckBox(QStringLiteral("Move All Race Files to a Sub-Folder"), this);
    ClearAddersCheckBox = new QCheckBox(QStringLiteral("Clear FIS Category Adders"), this);
    layout->addWidget(MoveFilesCheckBox);
    layout->addWidget(ClearAddersCheckBox);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TNewSeasonForm::OKButtonClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Only a change from hidden to visible refreshes the season and text; a repeated call on a visible
// window leaves them alone.
void TNewSeasonForm::setVisible(bool visible)
{
    // The text is set before the window takes its size from it, so it shows whole.
    if (visible && !isVisible())
        FormShow();
    QDialog::setVisible(visible);
}

namespace {

// "22/23" for the season 2022 / 23.
QString ShortSeason(int firstYear)
{
    // Both years are taken modulo 100 and padded to two digits, so 2009 gives "09/10" and 1999
    // gives "99/00".
    return QStringLiteral("%1/%2").arg(firstYear % 100, 2, 10, QLatin1Char('0')).arg((firstYear + 1) % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

void TNewSeasonForm::FormShow()
{
    GuardedVoid("NewSeason", 201, [this] {
        Season = CurrentSeasonFirstYear();
        setWindowTitle(QStringLiteral(" New Season :  ") + SeasonLabel(Season));
        // The FIS category adders ended with the season 2022 / 23.
        const QString adders = Season <= 2022
                                   ? QStringLiteral("From this season there are no FIS category adders.")
                                   : QStringLiteral("Since the 22/23 season there are no FIS category adders.");
        SeasonText->setText(QStringLiteral("At the start of the ") + ShortSeason(Season) +
                            QStringLiteral(" season the following tidy-up processes are recommended.\n\n") + adders);
    });
}

void TNewSeasonForm::OKButtonClick()
{
    GuardedVoid("NewSeason", 202, [this] {
        // Season is still 0 when OK runs without FormShow having set it.
        if (Season == 0)
            Season = CurrentSeasonFirstYear();
        if (MoveFilesCheckBox->isChecked()) {
            const SeasonMoveResultType moved =
                MoveRaceFilesToSeasonFolder(DataFolder, SeasonLabel(Season), ProgramDefaults.CurrentRace);
            // Files that could not be moved are only reported; the remaining steps still run and
            // the season still counts as done.
            if (!moved.Failed.isEmpty())
                ThePrompts().warning(QStringLiteral("These files could not be moved (they may be open in "
                                                    "another program):\r\r") +
                                     moved.Failed.join(QChar(0x0D)));
        }
        if (ClearAddersCheckBox->isChecked()) {
            // The adders are counted from 1 to 4, so the loop does not start at 0.
            for (int i = 1; i <= 4; ++i)
                ProgramDefaults.FFactors.CategoryAdder[i] = 0;
            // The edits on screen hold their own text, so they are cleared along with the stored
            // values. The callback may be unset.
            if (ClearCategoryAdderEdits)
                ClearCategoryAdderEdits();
        }
        // Set even when neither box was ticked, and before SaveDefaults runs so that the new value
        // is there to be saved.
        ProgramDefaults.HousekeepingSeason = Season;
        if (SaveDefaults)
            SaveDefaults();
        ThePrompts().information(QStringLiteral("New Season Processes Completed."));
        accept();
    });
}

} // namespace pistora
