/*
 * Asks how the masters second-run start list is to be made and gives the answers as one
 * MastersSecondRunChoices value. SetChoices puts such a value into the controls and Choices reads
 * it back; Ask runs the window modally and returns the result of Choices on OK. The radio button
 * ids are cast straight to and from the enums, so captions and enum values must keep the same
 * order.
 */
#include "reports/windows/Masters2ndRunOptionsForm.h"

#include "widgets/RadioGroups.h"

#include "widgets/DialogButtons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

const QString MastersDNFCaption = QStringLiteral(" First Run DNF && DSQ Competitors ");
const QString MastersTimeOrderCaption = QStringLiteral(" Within each class competitors should be sorted  by ");
// An item's position becomes its button id, which Choices casts to MastersTimeOrder. Moving an
// item without its enum value would silently change what a selection means.
const QStringList MastersTimeOrderItems = {QStringLiteral("Bibbo reversing the top 5"), QStringLiteral("Fastest to Slowest"),
                                           QStringLiteral("Slowest to Fastest")};

QLabel *MastersSecondRunExplanation(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral("This will sort the competitors by class (in the order listed under the sort "
                                            "option 'Running Order by Class') and then:"),
                             parent);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    return label;
}

TMasters2ndRunOptionsForm::TMasters2ndRunOptionsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Masters2ndRunOptionsForm"));
    setWindowTitle(QStringLiteral("Masters - 2nd Run Start List - Options"));
    Label1 = MastersSecondRunExplanation(this);
    SortCheckBox = new QCheckBox(QStringLiteral("Sort before creating report"), this);
    SortCheckBox->setObjectName(QStringLiteral("SortCheckBox"));
    // Ticked from the start, like the full header box below; SetChoices can replace both.
    SortCheckBox->setChecked(true);
    // The call returns the group box and fills dnf_ with the button group, through which Choices
    // and SetChoices reach the buttons.
    DNFRadio = NamedRadioGroup(this, "DNFRadio", MastersDNFCaption,
                                 {QStringLiteral("Will run at the end of their class"),
                                  QStringLiteral("Will run after all competitors with times"),
                                  QStringLiteral("Don't get a 2nd run")},
                                 dnf_);
    FullHeaderCheckBox = new QCheckBox(QStringLiteral("Report should have a full header (foreunners etc.)"), this);
    FullHeaderCheckBox->setObjectName(QStringLiteral("FullHeaderCheckBox"));
    FullHeaderCheckBox->setChecked(true);
    TimeOrderRadio = NamedRadioGroup(this, "TimeOrderRadio", MastersTimeOrderCaption, MastersTimeOrderItems, timeOrder_);
    QHBoxLayout *buttons = OkCancelButtonRow(this, OKButton, CancelButton);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(SortCheckBox);
    layout->addWidget(DNFRadio);
    layout->addWidget(FullHeaderCheckBox);
    layout->addWidget(TimeOrderRadio);
    layout->addLayout(buttons);
}

MastersSecondRunChoices TMasters2ndRunOptionsForm::Choices() const
{
    MastersSecondRunChoices choices;
    choices.Sort = SortCheckBox->isChecked();
    // checkedId() is -1 while no button is checked; that is raised to 0, so an unanswered group
    // counts as its first item. The time order below is read the same way.
    choices.Placement = MastersNonFinisherPlacement(std::max(dnf_->checkedId(), 0));
    choices.FullHeader = FullHeaderCheckBox->isChecked();
    choices.TimeOrder = MastersTimeOrder(std::max(timeOrder_->checkedId(), 0));
    return choices;
}

void TMasters2ndRunOptionsForm::SetChoices(const MastersSecondRunChoices &choices)
{
    SortCheckBox->setChecked(choices.Sort);
    // button() gives null for an id the group does not have, and the selection then stays as it
    // was.
    if (QAbstractButton *b = dnf_->button(int(choices.Placement)))
        b->setChecked(true);
    FullHeaderCheckBox->setChecked(choices.FullHeader);
    if (QAbstractButton *b = timeOrder_->button(int(choices.TimeOrder)))
        b->setChecked(true);
}

std::optional<MastersSecondRunChoices> TMasters2ndRunOptionsForm::Ask()
{
    // The controls keep their state after the window closes, so the choices can still be read
    // here. After Cancel they also keep what was clicked; a caller that shows the window again can
    // set them anew with SetChoices.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Choices();
}

} // namespace pistora
