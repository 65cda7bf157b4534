/*
 * Offers two ways to deliver the results file: by e-mail, or saved into a folder. The radio
 * buttons decide which branch okClicked takes; the folder comes from askPath, either when the path
 * choice is clicked or at OK if none has been picked yet. The file names and PreviewLines have to
 * be set before OK. PreviewLines feeds the e-mail body and the save, while the editor button works
 * from the text in SkiDataViewMemo.
 */
#include "online/windows/SkiDataForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/DataFolder.h"
#include "online/services/SkiDataDelivery.h"
#include "online/windows/SkiDataEMailForm2.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "SkiDataForm";

// Without word wrap, a long sentence would force the dialog to be as wide as its text.
QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TSkiDataForm::TSkiDataForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SkiDataForm"));
    setWindowTitle(QStringLiteral("SkiData File"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrapped(QStringLiteral("I am on-line and want to e-mail the results (SkiData file) to USSA and FIS"), this));
    emailRadio = new QRadioButton(QStringLiteral("E-Mail"), this);
    emailRadio->setObjectName(QStringLiteral("EMailRadio"));
    emailRadio->setChecked(true);
    pathRadio = new QRadioButton(QStringLiteral("Specify Path for SkiData file"), this);
    pathRadio->setObjectName(QStringLiteral("PathRadio"));
    layout->addWidget(emailRadio);
    layout->addWidget(pathRadio);
    PathLabel = new QLabel(this);
    PathLabel->setObjectName(QStringLiteral("PathLabel"));
    layout->addWidget(PathLabel);
    hardCopyCheck = new QCheckBox(QStringLiteral("Include Hard Copy"), this);
    hardCopyCheck->setObjectName(QStringLiteral("HardCopyCheckBox"));
    // Starts disabled to match the e-mail choice checked above; choosePath enables it.
    hardCopyCheck->setEnabled(false);
    layout->addWidget(hardCopyCheck);
    layout->addWidget(wrapped(QStringLiteral("If the SkiData file is being saved this creates an additional file with the "
                                             "actual results in a readable/printable text format. If you use the E-Mail "
                                             "option the hard copy is always in the body of the mail."),
                              this));
    layout->addWidget(wrapped(QStringLiteral("Below you can see the SkiData file. You can't change it, but please look it "
                                             "over to make sure everything appears correct"),
                              this));
    SkiDataViewMemo = new QPlainTextEdit(this);
    SkiDataViewMemo->setObjectName(QStringLiteral("SkiDataViewMemo"));
    SkiDataViewMemo->setReadOnly(true);
    SkiDataViewMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(SkiDataViewMemo, 1);
    auto *buttons = new QDialogButtonBox(this);
    notepadButton = buttons->addButton(QStringLiteral("Open in Notepad"), QDialogButtonBox::ActionRole);
    notepadButton->setObjectName(QStringLiteral("NotepadButton"));
    okButton = buttons->addButton(QDialogButtonBox::Ok);
    okButton->setObjectName(QStringLiteral("OKButton"));
    QPushButton *cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    layout->addWidget(buttons);
    resize(640, 560);

    // The two radio buttons share a parent, so Qt unchecks one when the other is checked, and the
    // handlers need not do it.
    connect(emailRadio, &QRadioButton::clicked, this, [this] { chooseEmail(); });
    connect(pathRadio, &QRadioButton::clicked, this, [this] { choosePath(); });
    connect(notepadButton, &QPushButton::clicked, this, [this] { openInEditor(); });
    connect(okButton, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both callbacks get working defaults here because okClicked and openInEditor call them
    // without testing for an empty function. A replacement has to be callable too.
    RunEmailForm = [](TSkiDataEMailForm2 &form) { form.exec(); };
    OpenFile = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

// The tick itself is left alone, so it is still there if the user goes back to the path choice;
// the e-mail branch of okClicked does not read it.
void TSkiDataForm::chooseEmail()
{
    hardCopyCheck->setEnabled(false);
}

// clicked also comes when the button is already checked, so clicking it again lets the user pick
// another folder. Cancelling keeps the previous one.
void TSkiDataForm::choosePath()
{
    GuardedVoid(Module, 201, [this] {
        hardCopyCheck->setEnabled(true);
        askPath();
    });
}

bool TSkiDataForm::askPath()
{
    const QString chosen = ThePrompts().chooseSaveFile(QStringLiteral("Path for SkiData file . ."), DataFolder,
                                                       QStringLiteral("All files (*)"), XMLSkiDataFileName);
    if (chosen.isEmpty())
        return false;
    // Just the folder of the chosen path is kept: "D:/results/abc.xml" gives "D:/results". The
    // file name typed there is dropped, as okClicked passes the names held in the members to the
    // save.
    folder_ = QFileInfo(chosen).absolutePath();
    PathLabel->setText(folder_);
    return true;
}

void TSkiDataForm::openInEditor()
{
    GuardedVoid(Module, 202, [this] {
        // toPlainText() separates lines with a line feed, so "a\nb" becomes two entries.
        const QString path = SaveSkiDataViewForEditor(SkiDataViewMemo->toPlainText().split(u'\n'));
        // An empty path skips both the opening and the message, so the message always has a path
        // to show.
        if (!path.isEmpty() && !OpenFile(path))
            ThePrompts().error(QStringLiteral("Unable to open\r\r") + path);
    });
}

void TSkiDataForm::okClicked()
{
    GuardedVoid(Module, 203, [this] {
        if (emailRadio->isChecked()) {
            // The form lives on the stack and is destroyed before this dialog, so having it as
            // parent does not lead to a second delete.
            TSkiDataEMailForm2 form(this);
            form.XMLSkiDataFileName = XMLSkiDataFileName;
            form.Body = PreviewLines.join(QStringLiteral("\r\n"));
            RunEmailForm(form);
            // RunEmailForm returns nothing, so this dialog closes however the e-mail window was
            // left.
            accept();
            return;
        }
        // The path choice can be checked without a folder, when its save dialog was cancelled.
        // Declining the question or cancelling again returns to the open dialog with nothing
        // saved.
        if (folder_.isEmpty()) {
            if (!ThePrompts().confirmOkCancel(QStringLiteral("A path for the files must be selected.\r\rSelect a path now?"),
                                              PromptButton::Ok))
                return;
            if (!askPath())
                return;
        }
        // The dialog closes only after a successful save; otherwise it stays open with the folder
        // still set, so OK can be tried again.
        if (SaveSkiDataToFolder(folder_, XMLSkiDataFileName, SkiDataFileName, hardCopyCheck->isChecked(), PreviewLines))
            accept();
    });
}

} // namespace pistora
