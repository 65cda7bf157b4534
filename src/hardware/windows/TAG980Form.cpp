/*
 * Lets the user pick a board's brightness and display option, and writes each pick straight into
 * the timing data. The constructor does all the work: it builds the boxes, selects the stored
 * items and only then connects the handlers. Closing the window in another way than OK undoes
 * nothing, as the picks are stored already. The timing data is held by reference and must outlive
 * the window.
 */
#include "hardware/windows/TAG980Form.h"

#include "core/records/TimingSetup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace pistora {

TTAG980Form::TTAG980Form(TimingDataType &timingData, QWidget *parent) : QDialog(parent), timingData_(timingData)
{
    setObjectName(QStringLiteral("TAG980Form"));
    setWindowTitle(QStringLiteral("TAG HL 980 Options"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Intensity (brightness)"), this), 0, 0);
    IntensityCombo = new QComboBox(this);
    IntensityCombo->setObjectName(QStringLiteral("IntensityCombo"));
    // The position is what gets stored, not the digit in the caption: "3 Brightest" stores 0 and
    // "1 Low" stores 2. Reordering the items would change the meaning of saved set-ups.
    IntensityCombo->addItems({QStringLiteral("3 Brightest"), QStringLiteral("2 Medium"), QStringLiteral("1 Low")});
    layout->addWidget(IntensityCombo, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Display Option"), this), 1, 0);
    DisplayOptionCombo = new QComboBox(this);
    DisplayOptionCombo->setObjectName(QStringLiteral("DisplayOptionCombo"));
    DisplayOptionCombo->addItem(QStringLiteral("One Display - Times only"));
    layout->addWidget(DisplayOptionCombo, 1, 1);
    auto *note = new QLabel(QStringLiteral("* Single Display should be board number 1.\n"
                                           "* With 2 Displays it uses board 1 for Time and board 2 for Bib and Rank"),
                            this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    layout->addWidget(note, 2, 0, 1, 2);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    layout->addWidget(OKButton, 3, 1, Qt::AlignRight);

    // The stored items; one outside a list shows none.
    IntensityCombo->setCurrentIndex(timingData_.TAG980intensity >= 0 && timingData_.TAG980intensity < 3
                                        ? timingData_.TAG980intensity
                                        : -1);
    // The list has one item, so any stored value but 0 shows a blank box. That value stays in the
    // set-up until the user picks the item.
    DisplayOptionCombo->setCurrentIndex(timingData_.TAG980output == 0 ? 0 : -1);
    // The activated signal comes from the user's picks only, so selecting an item from code never
    // writes to the set-up.
    connect(IntensityCombo, &QComboBox::activated, this, [this](int index) { timingData_.TAG980intensity = index; });
    connect(DisplayOptionCombo, &QComboBox::activated, this, [this](int index) { timingData_.TAG980output = index; });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace pistora
