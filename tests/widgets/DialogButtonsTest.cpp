/*
 * Builds the OK and Cancel row in a fresh dialog for each button, clicks it, and checks the order,
 * the default button and how the dialog closes.
 */
#include "widgets/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace pistora;

TEST(DialogButtons, OkIsTheDefaultAndAcceptsCancelRejects)
{
    for (const bool ok : {true, false}) {
        QDialog dialog;
        QPushButton *okButton = nullptr;
        QPushButton *cancelButton = nullptr;
        auto *row = OkCancelButtonRow(&dialog, okButton, cancelButton);
        auto *layout = new QHBoxLayout(&dialog);
        layout->addLayout(row);
        ASSERT_NE(okButton, nullptr);
        ASSERT_NE(cancelButton, nullptr);
        EXPECT_TRUE(okButton->isDefault());
        EXPECT_FALSE(cancelButton->isDefault());
        EXPECT_EQ(row->indexOf(okButton) + 1, row->indexOf(cancelButton)) << "OK stands left of Cancel";
        dialog.show();
        (ok ? okButton : cancelButton)->click();
        // A new dialog's result is already Rejected, so for Cancel it is the hidden dialog below
        // that proves the click worked.
        EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
}
