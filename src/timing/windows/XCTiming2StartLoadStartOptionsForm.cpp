/*
 * Asks how the start queues are to be filled, with two radio groups above OK and Cancel. The
 * dialog loads nothing itself: the caller runs it and, once it is accepted, reads the two choices
 * as zero-based indexes. Those indexes follow the order in which the constructor lists the texts,
 * so reordering the texts changes what the caller is told.
 */
#include "timing/windows/XCTiming2StartLoadStartOptionsForm.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Each button's id in the group is its place in items, so checkedId() gives the index directly:
// the third order text, "Load Only This Sex", answers 2. The group is handed back through the
// reference and belongs to the box, which deletes it.
QGroupBox *RadioGroup(QWidget *parent, const QString &name, const QStringList &items, QButtonGroup *&group)
{
    auto *box = new QGroupBox(parent);
    box->setObjectName(name);
    auto *layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], box);
        // The first item starts checked, so accepting the dialog untouched gives 0 for both
        // questions.
        radio->setChecked(i == 0);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace

TXCTiming2StartLoadStartOptionsForm::TXCTiming2StartLoadStartOptionsForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("XCTiming2StartLoadStartOptionsForm"));
    setWindowTitle(QStringLiteral("Load Start Options...."));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    LoadOptionsRadio = RadioGroup(this, QStringLiteral("LoadOptionsRadio"),
                                  {QStringLiteral("Load Odd Bibs in Start and Even Bibs in Start2"),
                                   QStringLiteral("Load Odd Bibs in Start2 and Even Bibs in Start")},
                                  LoadOptions);
    layout->addWidget(LoadOptionsRadio);
    LoadOrderRadio = RadioGroup(this, QStringLiteral("LoadOrderRadio"),
                                {QStringLiteral("Load this Sex and then the other Sex"),
                                 QStringLiteral("Load the other Sex first"), QStringLiteral("Load Only This Sex")},
                                LoadOrder);
    layout->addWidget(LoadOrderRadio);
    layout->addWidget(new QLabel(QStringLiteral("NOTE: Only competitors without a start time will be loaded"), this));
    layout->addWidget(new QLabel(QStringLiteral("Competitors will be loaded based on their current order"), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("BitBtn2"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(319, 254);
}

int TXCTiming2StartLoadStartOptionsForm::LoadOptionIndex() const
{
    // QButtonGroup answers -1 when no button is checked; that counts as the first choice.
    return LoadOptions->checkedId() < 0 ? 0 : LoadOptions->checkedId();
}

int TXCTiming2StartLoadStartOptionsForm::LoadOrderIndex() const
{
    return LoadOrder->checkedId() < 0 ? 0 : LoadOrder->checkedId();
}

} // namespace pistora
