/*
 * Asks for the two radio choices of the competitor lists. Ask sets up the window, runs it modally
 * and hands back what ChosenOptions reads from the button groups, or nothing when the dialog is
 * not accepted.
 */
#include "reports/windows/CompetitorListsOptionsForm.h"

#include "widgets/DialogButtons.h"
#include "widgets/RadioGroups.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

TCompetitorListsOptionsForm::TCompetitorListsOptionsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CompetitorListsOptionsForm"));
    setWindowTitle(CompetitorListsOptionsCaption);
    OptionsGroup = NamedRadioGroup(this, "OptionsGroup", CompetitorListsOptionsTitle, CompetitorListsOptionsItems, options_);
    ExtraGroup = NamedRadioGroup(this, "ExtraGroup", CompetitorListsExtraTitle, CompetitorListsExtraItems, extra_);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(OptionsGroup);
    layout->addWidget(ExtraGroup);
    layout->addLayout(OkCancelButtonRow(this, okButton, cancelButton));
}

CompetitorListsOptionsType TCompetitorListsOptionsForm::ChosenOptions() const
{
    // checkedId is -1 when no button in a group is checked; qMax turns that into choice 0.
    return {.Options = qMax(options_->checkedId(), 0), .Extra = qMax(extra_->checkedId(), 0)};
}

std::optional<CompetitorListsOptionsType> TCompetitorListsOptionsForm::Ask(bool showOptions)
{
    // Hiding the group does not clear it, so Options still carries its checked button when the
    // user was not shown it.
    OptionsGroup->setVisible(showOptions);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return ChosenOptions();
}

} // namespace pistora
