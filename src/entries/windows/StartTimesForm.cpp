/*
 * Collects a first start time, a group size and an interval, and gives published start times to a
 * block of competitors. The boxes and Series hold the same values: each step copies the boxes into
 * Series, lets Series apply its rule, and copies the texts back. Leaving a box does this for one
 * rule, while OK checks them all, asks for confirmation, assigns the times in the current half and
 * refills the competitor grid. The block has to be set before the dialog is shown, because the
 * caption is made from it.
 */
#include "entries/windows/StartTimesForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "AssignedStarts";

// Position of "Custom" in the interval list, counted from 0; it has to move with that list if
// items are added or reordered.
constexpr int CustomItem = 4;

// The cases follow the order of the items given to intervalRadio, so item 1, "30 Seconds", gives
// Seconds30. An index outside 0 to 4 gives None.
StartIntervalChoice ChoiceOfItem(int item)
{
    switch (item) {
    case 0:
        return StartIntervalChoice::Seconds15;
    case 1:
        return StartIntervalChoice::Seconds30;
    case 2:
        return StartIntervalChoice::Seconds45;
    case 3:
        return StartIntervalChoice::Minute;
    case CustomItem:
        return StartIntervalChoice::Custom;
    default:
        return StartIntervalChoice::None;
    }
}

} // namespace

TAssignedStartForm::TAssignedStartForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AssignedStartForm"));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    // Times take digits, "." and ":" only; the number digits only.
    auto *timeCharacters = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.:]*")), this);
    // Both patterns accept an empty text and check characters, not form: "1::2" passes as a time
    // and "0" as a number. Judging the values is left to Series.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);

    grid->addWidget(new QLabel(QStringLiteral("First Competitor Start Time"), this), 0, 0);
    firstStartTimeEdit = new QLineEdit(this);
    firstStartTimeEdit->setObjectName(QStringLiteral("FirstStartTimeEdit"));
    firstStartTimeEdit->setValidator(timeCharacters);
    grid->addWidget(firstStartTimeEdit, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("hh:mm:ss.hh or subset"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Number per Interval"), this), 1, 0);
    numPerIntervalEdit = new QLineEdit(QStringLiteral("1"), this);
    numPerIntervalEdit->setObjectName(QStringLiteral("NumPerInterval"));
    numPerIntervalEdit->setValidator(digits);
    grid->addWidget(numPerIntervalEdit, 1, 1);

    intervalRadio = new TRadioGroup(QStringLiteral("Every"), this);
    intervalRadio->setObjectName(QStringLiteral("IntervalRadio"));
    intervalRadio->SetItems({QStringLiteral("15 Seconds"), QStringLiteral("30 Seconds"), QStringLiteral("45 Seconds"),
                             QStringLiteral("Minute"), QStringLiteral("Custom")});
    grid->addWidget(intervalRadio, 2, 0, 1, 2);
    customTimeEdit = new QLineEdit(this);
    customTimeEdit->setObjectName(QStringLiteral("CustomTimeEdit"));
    customTimeEdit->setValidator(timeCharacters);
    customTimeEdit->hide();
    grid->addWidget(customTimeEdit, 2, 2, Qt::AlignBottom);

    noteLabel = new QLabel(QStringLiteral("This sets the published start times for races where\n"
                                          "competitors start one at a time or in small groups.\n"
                                          "These times are used only when 'Copy Published to\n"
                                          "Actual Start Time' is also done."),
                           this);
    noteLabel->setObjectName(QStringLiteral("NoteLabel"));
    outer->addWidget(noteLabel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);

    OnExit(firstStartTimeEdit, [this] { LeaveFirstStart(); });
    OnExit(customTimeEdit, [this] { LeaveCustom(); });
    OnExit(numPerIntervalEdit, [this] { LeaveNumPerInterval(); });
    // The custom box follows the chosen item from here on; FormShow sets its first state.
    connect(intervalRadio, &TRadioGroup::ItemIndexChanged, this, &TAssignedStartForm::IntervalClick);
    connect(okButton, &QPushButton::clicked, this, &TAssignedStartForm::BitBtn1Click);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TAssignedStartForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// The block goes into Series before Caption is asked for. The boxes are not reset, so a dialog
// shown a second time still has the earlier entries.
void TAssignedStartForm::FormShow()
{
    GuardedVoid(Module, 201, [&] {
        Series.FirstComp = FirstComp;
        Series.LastComp = LastComp;
        setWindowTitle(Series.Caption());
        IntervalClick();
    });
}

// Takes over all the values, not just the box being left, so that the Series rules never work on
// old ones. The custom text is read even while its box is hidden.
void TAssignedStartForm::ReadBoxes()
{
    Series.FirstComp = FirstComp;
    Series.LastComp = LastComp;
    Series.FirstStartText = firstStartTimeEdit->text();
    Series.CustomText = customTimeEdit->text();
    Series.NumPerIntervalText = numPerIntervalEdit->text();
    Series.Interval = ChoiceOfItem(intervalRadio->ItemIndex());
}

// Writes back the texts Series may have changed. The interval choice is not written back, so the
// radio group stays as the user set it.
void TAssignedStartForm::ShowBoxes()
{
    firstStartTimeEdit->setText(Series.FirstStartText);
    customTimeEdit->setText(Series.CustomText);
    numPerIntervalEdit->setText(Series.NumPerIntervalText);
}

void TAssignedStartForm::LeaveFirstStart()
{
    GuardedVoid(Module, 202, [&] {
        // Reading has to come first: ShowBoxes rewrites all three boxes, and old texts in Series
        // would overwrite what was just typed. The other two leave handlers keep the same order.
        ReadBoxes();
        Series.LeaveFirstStart();
        ShowBoxes();
    });
}

void TAssignedStartForm::LeaveCustom()
{
    GuardedVoid(Module, 203, [&] {
        ReadBoxes();
        Series.LeaveCustom();
        ShowBoxes();
    });
}

void TAssignedStartForm::LeaveNumPerInterval()
{
    GuardedVoid(Module, 204, [&] {
        ReadBoxes();
        Series.LeaveNumPerInterval();
        ShowBoxes();
    });
}

void TAssignedStartForm::IntervalClick()
{
    customTimeEdit->setVisible(intervalRadio->ItemIndex() == CustomItem);
}

void TAssignedStartForm::BitBtn1Click()
{
    GuardedVoid(Module, 205, [&] {
        // Enter can press the default button while the focus is still in a box, so its leave
        // handler may not have run yet. Reading here picks up that last entry.
        ReadBoxes();
        const bool ready = Series.CheckBoxes();
        // Shown before the result is acted on, so the boxes match Series even when the dialog
        // stays open.
        ShowBoxes();
        if (!ready)
            return;
        const PromptButton answer = ThePrompts().ask(Series.ConfirmationText(), PromptKind::Information,
                                                     {PromptButton::Ok, PromptButton::Cancel}, PromptButton::Ok);
        if (answer != PromptButton::Ok)
            return;
        // Nothing is written to the race before this point. The times are given before the grid is
        // refilled, so that it shows them, and the dialog closes last.
        Series.AssignStarts(CurrentHalf());
        TheMainView().FillCompetitorGrid();
        accept();
    });
}

} // namespace pistora
