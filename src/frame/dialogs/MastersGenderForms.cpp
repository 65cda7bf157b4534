/*
 * Asks for the gender of a masters race in two separate dialogs. The first closes as soon as a sex
 * button is pressed and leaves the answer in Chosen; the second holds a radio choice that Gender
 * turns into a letter after OK. Women are 'F' in the first and "L" in the second, so the two
 * answers are not interchangeable.
 */
#include "frame/dialogs/MastersGenderForms.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

TMastersSkiDataSelectForm::TMastersSkiDataSelectForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MastersSkiDataSelectForm"));
    setWindowTitle(QStringLiteral("Masters - Select Gender"));
    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *male = buttons->addButton(QStringLiteral("Male"), QDialogButtonBox::ActionRole);
    male->setObjectName(QStringLiteral("MaleButton"));
    QPushButton *female = buttons->addButton(QStringLiteral("Female"), QDialogButtonBox::ActionRole);
    female->setObjectName(QStringLiteral("FemaleButton"));
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    // Buttons with ActionRole do not make the box emit accepted or rejected, so each one is wired
    // by hand.
    connect(male, &QPushButton::clicked, this, [this] { choose(u'M'); });
    connect(female, &QPushButton::clicked, this, [this] { choose(u'F'); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The sex is stored before accept closes the dialog, so it is there when the caller resumes.
// Cancel does not come through here and leaves Chosen as it was.
void TMastersSkiDataSelectForm::choose(QChar sex)
{
    Chosen = sex;
    accept();
}

TMastersFisGenderForm::TMastersFisGenderForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MastersFisGenderForm"));
    setWindowTitle(QStringLiteral("Masters FIS Gender for XML"));
    auto *layout = new QVBoxLayout(this);
    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("RadioGroup1"));
    auto *boxLayout = new QVBoxLayout(box);
    genderGroup = new QButtonGroup(this);
    const char *items[] = {"A = Mixed", "M = Men", "L = Ladies"};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(QString::fromLatin1(items[i]), box);
        // The loop index becomes the button id that Gender maps back to a letter: "L = Ladies" has
        // id 2 and gives "L". Reordering the items means changing that switch too.
        genderGroup->addButton(radio, i);
        boxLayout->addWidget(radio);
    }
    genderGroup->button(0)->setChecked(true);
    layout->addWidget(box);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString TMastersFisGenderForm::Gender() const
{
    // Id 0, and -1 when nothing is checked, both give "A".
    switch (genderGroup->checkedId()) {
    case 1: return QStringLiteral("M");
    case 2: return QStringLiteral("L");
    default: return QStringLiteral("A");
    }
}

} // namespace pistora
