/*
 * Asks for the name a PDF is to have on Zentrova, showing the local file name above an edit box
 * that starts with a proposed name; SetFile fills both, and until it is called they are empty.
 */
#include "online/windows/PDFSaveNameForm.h"

#include "online/services/ZentrovaOptions.h"
#include "widgets/DialogButtons.h"
#include "widgets/FieldHooks.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pistora {

TPDFSaveNameForm::TPDFSaveNameForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PDFSaveNameForm"));
    setWindowTitle(QStringLiteral("PDF File Name"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    FNameLabel = new QLabel(this);
    FNameLabel->setObjectName(QStringLiteral("FNameLabel"));
    form->addRow(QStringLiteral("Name"), FNameLabel);
    FNameEdit = new QLineEdit(this);
    FNameEdit->setObjectName(QStringLiteral("FNameEdit"));
    LimitTypedLength(FNameEdit, 20);
    form->addRow(QStringLiteral("Name of PDF on Zentrova  (maximum of 20 characters)"), FNameEdit);
    layout->addLayout(form);
    layout->addLayout(OkCancelButtonRow(this, okButton, cancelButton));
}

// Takes a path or a bare name: for out/race1.pdf the label shows race1.pdf, while the proposal is
// worked out from the whole string.
void TPDFSaveNameForm::SetFile(const QString &fileName)
{
    FNameLabel->setText(QFileInfo(fileName).fileName());
    FNameEdit->setText(RTProposedPDFName(fileName));
}

} // namespace pistora
