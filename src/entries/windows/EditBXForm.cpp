/*
 * Edits the heat and rank held in BXScore through two text boxes. Showing the dialog copies
 * BXScore into the boxes and writes the allowed ranges beside them; leaving a box puts its text
 * through a checking rule, and OK turns both texts back into numbers in BXScore. BXScore and
 * BXRoundNum must be set before the dialog shows, and Cancel leaves BXScore as it was.
 */
#include "entries/windows/EditBXForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "core/base/TextUtils.h"
#include "core/results/Judged.h"
#include "entries/rules/CrossHeatsRules.h"
#include "widgets/FieldHooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pistora {

namespace {

const char *const Module = "EditBX";

// Text that is no whole number counts as 0: " 12 " gives 12, while an empty box, "4a" or a number
// too large for an int gives 0.
qint32 WholeNumber(const QString &text)
{
    bool ok = false;
    const int value = TrimBlanks(text).toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TEditBXForm::TEditBXForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditBXForm"));
    auto *grid = new QGridLayout(this);
    heatEdit = new QLineEdit(this);
    heatEdit->setObjectName(QStringLiteral("Edit1"));
    rankEdit = new QLineEdit(this);
    rankEdit->setObjectName(QStringLiteral("Edit2"));
    heatRangeLabel = new QLabel(this);
    heatRangeLabel->setObjectName(QStringLiteral("HeatRangeLabel"));
    rankRangeLabel = new QLabel(this);
    rankRangeLabel->setObjectName(QStringLiteral("RankRangeLabel"));
    grid->addWidget(new QLabel(QStringLiteral("Heat Number"), this), 0, 0);
    grid->addWidget(heatEdit, 0, 1);
    grid->addWidget(heatRangeLabel, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("0= not in heat"), this), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Rank"), this), 1, 0);
    grid->addWidget(rankEdit, 1, 1);
    grid->addWidget(rankRangeLabel, 1, 2);
    auto *buttons = new QHBoxLayout;
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    grid->addLayout(buttons, 2, 0, 1, 4);
    OnExit(heatEdit, [this] { LeaveHeat(); });
    OnExit(rankEdit, [this] { LeaveRank(); });
    connect(okButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void TEditBXForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    GuardedVoid(Module, 201, [&] {
        const HeaderDataType &h = CurrentHeader();
        setWindowTitle(CrossEditCaption(h, BXRoundNum));
        heatEdit->setText(QString::number(BXScore.Heat));
        rankEdit->setText(BlankZeroText(BXScore.Rank));
        // The range starts at 0 because a heat of 0 means the competitor is in no heat; with 8
        // heats the label reads 0..8.
        heatRangeLabel->setText(QStringLiteral("0..") + QString::number(HeatCount(h, BXRoundNum)));
        rankRangeLabel->setText(QStringLiteral("1..") + QString::number(h.BXNumberInHeat));
        heatEdit->setFocus(Qt::OtherFocusReason);
    });
}

void TEditBXForm::LeaveHeat()
{
    GuardedVoid(Module, 202, [&] { heatEdit->setText(CheckedHeatText(heatEdit->text(), CurrentHeader(), BXRoundNum)); });
}

void TEditBXForm::LeaveRank()
{
    GuardedVoid(Module, 203, [&] { rankEdit->setText(CheckedRankText(rankEdit->text(), CurrentHeader())); });
}

void TEditBXForm::OKButtonClick()
{
    GuardedVoid(Module, 204, [&] {
        // The clamp comes before the cast because narrowing to 16 bits wraps around: 70000 would
        // turn into 4464, but is stored as 65535, and -3 is stored as 0. It holds the value to the
        // storage range, not to the ranges on the labels.
        BXScore.Heat = static_cast<quint16>(std::clamp(WholeNumber(heatEdit->text()), 0, 65535));
        BXScore.Rank = static_cast<quint16>(std::clamp(WholeNumber(rankEdit->text()), 0, 65535));
        accept();
    });
}

} // namespace pistora
