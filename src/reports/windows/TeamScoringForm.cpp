/*
 * Asks how team scores are to be worked out: how many members count, which column names the team
 * and which format applies. Ask shows the dialog and, on Continue, hands over what Choice reads
 * from the three radio groups. Choice works from item positions and not from captions, so the
 * order of the items in the constructor is part of the logic.
 */
#include "reports/windows/TeamScoringForm.h"

#include "core/base/ErrorTrace.h"
#include "widgets/DialogButtons.h"
#include "widgets/TabControls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace pistora {

namespace {

constexpr const char *Module = "TeamScoring";

// The items go in before the index is set, so that index 0 has an item to select and each group
// opens with its first choice taken.
TRadioGroup *RadioGroup(QWidget *parent, const char *name, const QString &caption, const QStringList &items)
{
    auto *group = new TRadioGroup(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->SetItems(items);
    group->SetItemIndex(0);
    return group;
}

// Fixed text that is only displayed: a change to the scoring rules has to be repeated here by
// hand. By its first rule, with 20 finishers a competitor without a result scores 21.
const QString Explanation = QStringLiteral(
    "Participation-based: every competitor scores his place (1 for the winner, 2 for the second, and so on); a "
    "competitor without a result scores the number of finishers plus 1. The best members' places are added and "
    "the lowest team total wins; a team with fewer members than count gets no team score.\n\n"
    "Performance-based (Championship): the first 30 finishers score the World Cup points (100, 80, 60, 50, 45, "
    "...). The best members' points are added and the highest team total wins.\n\n"
    "Equal totals are decided by the best member's points, then the second best's, and so on.");

} // namespace

TTeamScoringForm::TTeamScoringForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TeamScoringForm"));
    setWindowTitle(QStringLiteral("Team Scoring"));
    // Choice adds 3 to the index, so these items must stay consecutive and start at three
    // competitors.
    BasedOnRadioGroup = RadioGroup(this, "BasedOnRadioGroup", QStringLiteral("Based on"),
                                   {QStringLiteral("3 Competitors"), QStringLiteral("4 Competitors"), QStringLiteral("5 Competitors")});
    TeamFieldRadioGroup = RadioGroup(this, "TeamFieldRadioGroup", QStringLiteral("Column to use as \"Team\""),
                                     {QStringLiteral("Team/Area/Nation"), QStringLiteral("Club/Quota")});
    FormatRadioGroup = RadioGroup(this, "FormatRadioGroup", QStringLiteral("Format"),
                                  {QStringLiteral("Participation-based"), QStringLiteral("Performance-based (Championship)")});
    ExplanationLabel = new QLabel(Explanation, this);
    ExplanationLabel->setObjectName(QStringLiteral("ExplanationLabel"));
    ExplanationLabel->setWordWrap(true);
    ExplanationLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // This call supplies both buttons, so it has to come before the lines that rename them.
    QHBoxLayout *buttons = OkCancelButtonRow(this, ContinueButton, CancelButton);
    ContinueButton->setText(QStringLiteral("Continue"));
    ContinueButton->setObjectName(QStringLiteral("ContinueButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    auto *choices = new QHBoxLayout;
    choices->addWidget(BasedOnRadioGroup);
    choices->addWidget(TeamFieldRadioGroup);
    choices->addWidget(FormatRadioGroup);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(ExplanationLabel);
    layout->addLayout(buttons);
}

TeamScoringChoice TTeamScoringForm::Choice() const
{
    TeamScoringChoice choice;
    // Indexes 0, 1 and 2 give 3, 4 and 5 counting members. A negative index, meaning no selection,
    // is raised to 0 first and so also gives 3 instead of 2.
    choice.Counting = std::max(BasedOnRadioGroup->ItemIndex(), 0) + 3;
    choice.ClubAsTeam = TeamFieldRadioGroup->ItemIndex() == 1;
    choice.Performance = FormatRadioGroup->ItemIndex() == 1;
    return choice;
}

// The caller's choice is overwritten only on Continue; after Cancel it keeps its old value and the
// result is false.
bool TTeamScoringForm::Ask(TeamScoringChoice &choice)
{
    return Guarded(Module, 101, false, [&] {
        if (exec() != QDialog::Accepted)
            return false;
        choice = Choice();
        return true;
    });
}

} // namespace pistora
