#include "frame/dialogs/OfficialsMatchForm.h"

#include <QRadioButton>
#include <gtest/gtest.h>

using namespace pistora;

// The matches are names from the officials list: one with "&" shows it as written, takes no
// mnemonic, and is handed back as the list holds it.
TEST(OfficialsMatchForm, NamesWithAnAmpersandShowAsWritten)
{
    TOfficialsMatchForm form;
    const QStringList items = {QStringLiteral("SMITH & SONS, JO   123  USA"), QStringLiteral("SMITH, AL   456  CAN")};
    form.SetItems(items);
    const QList<QRadioButton *> buttons = form.findChildren<QRadioButton *>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("SMITH && SONS, JO   123  USA"));
    EXPECT_TRUE(buttons[0]->shortcut().isEmpty());
    EXPECT_EQ(form.SelectedItem(), items[0]);
    form.SetItemIndex(1);
    EXPECT_EQ(form.SelectedItem(), items[1]);
}
