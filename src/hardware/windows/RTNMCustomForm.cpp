/*
 * Lets the user type two short lines of text and closes with OK or Cancel. It neither stores nor
 * sends the text: after closing, the lines remain in the two public edits, where the code that
 * opened the dialog can read them. The result of the dialog tells OK from Cancel.
 */
#include "hardware/windows/RTNMCustomForm.h"

#include "widgets/FieldHooks.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pistora {

TRTNMCustomForm::TRTNMCustomForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RTNMCustomForm"));
    setWindowTitle(QStringLiteral("RTNM Custom Output"));
    setModal(true);
    auto *layout = new QGridLayout(this);
    auto *note = new QLabel(QStringLiteral("Enter the 2 lines of text to output, maximum of 16 characters per line"), this);
    note->setWordWrap(true);
    layout->addWidget(note, 0, 0, 1, 2);
    Line1Edit = new QLineEdit(this);
    Line1Edit->setObjectName(QStringLiteral("Line1Edit"));
    Line2Edit = new QLineEdit(this);
    Line2Edit->setObjectName(QStringLiteral("Line2Edit"));
    // Both edits share one limit, RTNMCustomLineLength; the note above states the same 16 in
    // words, so a change of the constant needs a change of that text.
    for (QLineEdit *edit : {Line1Edit, Line2Edit})
        LimitTypedLength(edit, RTNMCustomLineLength);
    layout->addWidget(Line1Edit, 1, 0);
    layout->addWidget(Line2Edit, 2, 0);
    ClearButton = new QPushButton(QStringLiteral("Clear"), this);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    layout->addWidget(ClearButton, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Enter pressed in either edit then acts as OK.
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons, 3, 0, 1, 2);
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearButtonClick(); });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TRTNMCustomForm::ClearButtonClick()
{
    Line1Edit->clear();
    Line2Edit->clear();
    // The click moved the focus to the Clear button; this returns it to the first line.
    Line1Edit->setFocus();
}

} // namespace pistora
