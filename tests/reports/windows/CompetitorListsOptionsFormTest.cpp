/*
 * Drives the option window for competitor lists as a user would and checks what Ask returns: the
 * choices after OK, nullopt after Cancel. The form object keeps the last choices, so a second Ask
 * starts from the result of the first.
 */
#include "reports/windows/CompetitorListsOptionsForm.h"

#include "support/CleanProgram.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace pistora;

namespace {

using CompetitorListsOptionsFormTest = test::CleanProgramTest;

// The buttons are found by object name, the group's name plus "Item" and the number; a change of
// that scheme makes this return null.
QRadioButton *Item(QGroupBox *group, int n)
{
    return group->findChild<QRadioButton *>(group->objectName() + QStringLiteral("Item%1").arg(n));
}

} // namespace

TEST_F(CompetitorListsOptionsFormTest, OKGivesTheChoicesAndTheyStayForTheNextList)
{
    TCompetitorListsOptionsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Competitor List Options"));
    EXPECT_EQ(form.ExtraGroup->title(), QStringLiteral("Extra field on report:"));
    EXPECT_EQ(Item(form.ExtraGroup, 5)->text(), QStringLiteral("Cross Reference 2"));
    // Ask does not return until the window closes, so the clicks are queued first and run inside
    // its event loop. isVisible() also needs the window itself to be shown, which is why it is
    // tested in here.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(form.OptionsGroup->isVisible());
        EXPECT_TRUE(Item(form.OptionsGroup, 0)->isChecked()) << "Nation/Year at first";
        EXPECT_TRUE(Item(form.ExtraGroup, 0)->isChecked()) << "no extra field at first";
        Item(form.OptionsGroup, 1)->setChecked(true);
        Item(form.ExtraGroup, 3)->setChecked(true);
        form.okButton->click();
    });
    EXPECT_EQ(form.Ask(true), (CompetitorListsOptionsType{.Options = 1, .Extra = 3}));
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(form.OptionsGroup->isVisible()) << "a FIS race has no column choice";
        EXPECT_TRUE(Item(form.ExtraGroup, 3)->isChecked()) << "as the user left it";
        form.okButton->click();
    });
    // Options is still 1 although its group was hidden this time.
    EXPECT_EQ(form.Ask(false), (CompetitorListsOptionsType{.Options = 1, .Extra = 3}));
}

TEST_F(CompetitorListsOptionsFormTest, CancelGivesNothing)
{
    TCompetitorListsOptionsForm form;
    QTimer::singleShot(0, [&] { form.cancelButton->click(); });
    EXPECT_EQ(form.Ask(true), std::nullopt);
}
