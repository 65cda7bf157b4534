/*
 * Lets the user print all rounds of a heats report or tick single ones. The constructor builds a
 * box for every possible round, and each opening of the window runs FormShow, which fits captions,
 * visibility and height to the round count in the current header. Both radio buttons lead to one
 * handler that enables or greys the boxes. ChosenRounds then reads the widgets themselves, which
 * hold the choice.
 */
#include "reports/windows/BXPrintSelectionForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace pistora {

namespace {
constexpr const char *Module = "BXPrintSelection";
} // namespace

TBXPrintSelectionForm::TBXPrintSelectionForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("BXPrintSelectionForm"));
    setWindowTitle(QStringLiteral("Boarder X Rounds to Print"));
    AllRoundsButton = new QRadioButton(QStringLiteral("All Rounds"), this);
    AllRoundsButton->setObjectName(QStringLiteral("AllRoundsButton"));
    AllRoundsButton->setChecked(true);
    SelectedRoundsButton = new QRadioButton(QStringLiteral("Select Rounds :"), this);
    SelectedRoundsButton->setObjectName(QStringLiteral("SelectedRoundsButton"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AllRoundsButton);
    layout->addWidget(SelectedRoundsButton);
    // Boxes are numbered from 1 but stored from 0, so box 1 sits in RoundBox[0]. The captions set
    // here assume the full number of rounds; FormShow replaces them.
    for (int box = 1; box <= BXRoundCount; ++box) {
        RoundBox[box - 1] = new QCheckBox(BXRoundBox(box, BXRoundCount).Caption, this);
        RoundBox[box - 1]->setObjectName(QStringLiteral("CheckBox%1").arg(box));
        layout->addWidget(RoundBox[box - 1]);
    }
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(AllRoundsButton, &QRadioButton::clicked, this, &TBXPrintSelectionForm::AllRoundsButtonClick);
    connect(SelectedRoundsButton, &QRadioButton::clicked, this, &TBXPrintSelectionForm::AllRoundsButtonClick);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Setting a radio button in code does not emit clicked, so the enabling rule is applied once
    // by hand.
    AllRoundsButtonClick();
}

void TBXPrintSelectionForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window, and must not reset the size.
    if (!event->spontaneous())
        FormShow();
}

void TBXPrintSelectionForm::FormShow()
{
    GuardedVoid(Module, 101, [&] {
        const int rounds = CurrentHeader().SnowboardRounds;
        for (int box = 1; box <= BXRoundCount; ++box) {
            const BXRoundBoxType shown = BXRoundBox(box, rounds);
            RoundBox[box - 1]->setVisible(shown.Visible);
            RoundBox[box - 1]->setText(shown.Caption);
        }
        designHeight_ = BXWindowHeight(rounds);
        // The layout has to be recalculated after boxes were shown or hidden, or minimumSizeHint
        // could still reflect the earlier set. The rule's height gives way when the contents need
        // more.
        layout()->activate();
        resize(width(), std::max(designHeight_, minimumSizeHint().height()));
        AllRoundsButtonClick();
    });
}

void TBXPrintSelectionForm::AllRoundsButtonClick()
{
    GuardedVoid(Module, 102, [&] {
        for (QCheckBox *box : RoundBox)
            box->setEnabled(SelectedRoundsButton->isChecked());
    });
}

BXRoundsChoiceType TBXPrintSelectionForm::ChosenRounds() const
{
    BXRoundsChoiceType choice;
    choice.AllRounds = AllRoundsButton->isChecked();
    // isHidden is used because isVisible would be false for every box once the dialog has closed.
    // A tick left on a hidden round is dropped, while ticks on greyed boxes are still reported
    // next to AllRounds.
    for (int box = 1; box <= BXRoundCount; ++box)
        choice.Rounds[box] = !RoundBox[box - 1]->isHidden() && RoundBox[box - 1]->isChecked();
    return choice;
}

} // namespace pistora
