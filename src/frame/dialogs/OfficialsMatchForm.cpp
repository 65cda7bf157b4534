/*
 * Lets the user pick one of several matching officials from a list of radio buttons. SetItems
 * rebuilds the buttons for a new list, and after OK the caller reads the choice through ItemIndex
 * or SelectedItem. The button ids equal the positions in items_, which is what ties a checked
 * button to its text.
 */
#include "frame/dialogs/OfficialsMatchForm.h"

#include "frame/rules/OfficialLookup.h"

#include "core/base/TextUtils.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

TOfficialsMatchForm::TOfficialsMatchForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OfficialsMatchForm"));
    setWindowTitle(QStringLiteral("Officials Matches"));
    auto *layout = new QVBoxLayout(this);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("More than one matches the name: "), this));
    NameLabel = new QLabel(this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    nameRow->addWidget(NameLabel, 1);
    layout->addLayout(nameRow);
    layout->addWidget(new QLabel(QStringLiteral("Please select the correct one and click OK"), this));
    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The items are columns of name, number and nation.
    RadioGroup1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    itemsLayout_ = new QVBoxLayout(RadioGroup1);
    group_ = new QButtonGroup(this);
    layout->addWidget(RadioGroup1, 1);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(Buttons);
}

void TOfficialsMatchForm::SetItems(const QStringList &items)
{
    // buttons() returns a list of its own, so removing from the group inside the loop is fine.
    // Deleting a button also takes it out of the layout and the group box.
    for (QAbstractButton *b : group_->buttons()) {
        group_->removeButton(b);
        delete b;
    }
    items_ = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(CaptionText(items[i]), RadioGroup1);
        group_->addButton(button, i);
        itemsLayout_->addWidget(button);
    }
    // The first item is preselected, so OK gives a result at once; an empty list leaves nothing
    // chosen.
    SetItemIndex(items.isEmpty() ? -1 : 0);
    askedHeight_ = OfficialsMatchFormHeight(int(items.size()));
    resize(width(), askedHeight_);
}

int TOfficialsMatchForm::ItemIndex() const
{
    return group_->checkedId();
}

// An index without a button, such as -1, clears the choice. An exclusive group does not let its
// checked button be unchecked, so exclusivity is lifted for that moment and then restored.
void TOfficialsMatchForm::SetItemIndex(int index)
{
    if (QAbstractButton *b = group_->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton *checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

// Returns the text as it was given to SetItems, not the button caption, which has been through
// CaptionText. With nothing chosen the id is -1 and the result is an empty string.
QString TOfficialsMatchForm::SelectedItem() const
{
    const int index = ItemIndex();
    return index >= 0 && index < items_.size() ? items_[index] : QString();
}

} // namespace pistora
