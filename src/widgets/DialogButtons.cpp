/*
 * Gives small dialogs their standard button row and other windows an Escape shortcut, both wired
 * to the slots the window already has.
 */
#include "widgets/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace pistora {

QHBoxLayout *OkCancelButtonRow(QDialog *dialog, QPushButton *&okButton, QPushButton *&cancelButton)
{
    okButton = new QPushButton(QStringLiteral("OK"), dialog);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), dialog);
    QObject::connect(okButton, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
    // The buttons belong to the dialog, but the row has no parent until the caller adds it to a
    // layout.
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    return buttons;
}

void CloseOnEscape(QWidget *window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    // Works whichever control of the window has the focus, but not while another window is active.
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}

} // namespace pistora
