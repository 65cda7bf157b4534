/*
 * Asks which bibs of one run to send: the caller sets the run, shows the dialog and reads the
 * typed text back.
 */
#include "online/windows/FISLiveSendResultsForm.h"

#include "widgets/DialogButtons.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

TFISLiveSendResultsForm::TFISLiveSendResultsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FISLiveSendResultsForm"));
    setWindowTitle(QStringLiteral("FIS Live Send Results"));
    auto *layout = new QVBoxLayout(this);
    runLabel = new QLabel(this);
    runLabel->setObjectName(QStringLiteral("RunLabel"));
    layout->addWidget(runLabel);
    layout->addWidget(new QLabel(QStringLiteral("Bib or Bibs"), this));
    bibsEdit = new QLineEdit(this);
    bibsEdit->setObjectName(QStringLiteral("BibsEdit"));
    layout->addWidget(bibsEdit);
    layout->addWidget(new QLabel(QStringLiteral("For more than one bib separate by commas"), this));
    layout->addLayout(OkCancelButtonRow(this, okButton, cancelButton));
}

void TFISLiveSendResultsForm::SetRun(int run)
{
    runLabel->setText(QStringLiteral("Run ") + QString::number(run));
    // The same window can be used for several runs, so bibs typed for an earlier one are cleared.
    bibsEdit->clear();
    bibsEdit->setFocus();
}

QString TFISLiveSendResultsForm::Bibs() const
{
    // Returned as typed, for example "4, 17"; splitting and checking are left to the caller.
    return bibsEdit->text();
}

} // namespace pistora
