/*
 * Asks for the label stock and the contents of the seed cards. Showing the dialog runs FormShow,
 * which fits the points box to the current race; after OK the caller reads the result with
 * ChosenOptions. Nothing is written to shared options here, so the choices last only as long as
 * the form.
 */
#include "reports/windows/SeedCardForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {
constexpr const char *Module = "SeedCards";
} // namespace

TSeedCardForm::TSeedCardForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SeedCardForm"));
    setWindowTitle(QStringLiteral("Seed Card"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The three stock buttons share the form as parent, which makes them exclusive: checking one
    // clears the others. Avery5163 is the starting choice.
    Avery5161 = new QRadioButton(SeedCardStockCaption(SeedCardStock::Avery5161), this);
    Avery5161->setObjectName(QStringLiteral("Avery5161"));
    Avery5163 = new QRadioButton(SeedCardStockCaption(SeedCardStock::Avery5163), this);
    Avery5163->setObjectName(QStringLiteral("Avery5163"));
    Avery5163->setChecked(true);
    BigWide = new QRadioButton(SeedCardStockCaption(SeedCardStock::BigWide), this);
    BigWide->setObjectName(QStringLiteral("BigWide"));
    Panel3 = new QFrame(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::HLine);
    // FormShow replaces this caption when the box is offered and hides the box otherwise.
    IncludeUSSA = new QCheckBox(QStringLiteral("Include XXXX Points"), this);
    IncludeUSSA->setObjectName(QStringLiteral("IncludeUSSA"));
    IncludeUSSA->setChecked(true);
    IncludeClubQuota = new QCheckBox(QStringLiteral("Include Club/Quota"), this);
    IncludeClubQuota->setObjectName(QStringLiteral("IncludeClubQuota"));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Avery5161);
    layout->addWidget(Avery5163);
    layout->addWidget(BigWide);
    layout->addWidget(Panel3);
    layout->addWidget(IncludeUSSA);
    layout->addWidget(IncludeClubQuota);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Only a show made by the program loads the race's settings; restoring a minimised window leaves
// the controls as they are.
void TSeedCardForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TSeedCardForm::FormShow()
{
    GuardedVoid(Module, 101, [&] {
        const HeaderDataType &header = CurrentHeader();
        const bool offered = SeedCardOffersIncludePoints(header.RaceLevel);
        IncludeUSSA->setVisible(offered);
        Panel3->setVisible(offered);
        // ChosenOptions reads the box even when it is hidden, so it is forced on here. Otherwise a
        // box unchecked during an earlier showing would keep the points off the cards with no way
        // for the user to see why.
        if (offered)
            IncludeUSSA->setText(SeedCardIncludePointsCaption(header.LGB));
        else
            IncludeUSSA->setChecked(true);
    });
}

// Avery5163 is the fallback of the chain: it results when neither of the other two buttons is
// checked, so Stock always gets a value.
SeedCardOptionsType TSeedCardForm::ChosenOptions() const
{
    SeedCardOptionsType o;
    o.Stock = Avery5161->isChecked() ? SeedCardStock::Avery5161
              : BigWide->isChecked() ? SeedCardStock::BigWide
                                     : SeedCardStock::Avery5163;
    o.IncludeUSSA = IncludeUSSA->isChecked();
    o.IncludeClubQuota = IncludeClubQuota->isChecked();
    return o;
}

} // namespace pistora
