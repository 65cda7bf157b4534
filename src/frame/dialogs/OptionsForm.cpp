/*
 * Edits the program options in a dialog with tabs for settings, data folder and proxy. FormShow
 * copies ProgramDefaults.Options and DataFolder into the controls, and nothing is written back
 * until OK runs BitBtn1Click. That deals with a changed data folder first, then stores the
 * options, and finally calls the installed hooks to apply the proxy and save the defaults. The
 * free functions translate between the stored numbers and the texts of the three lists, so both
 * directions have to agree.
 */
#include "frame/dialogs/OptionsForm.h"

#include "core/files/DataFolder.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "widgets/FieldHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

const QString DefaultsFileLeaf = QStringLiteral("Pistora Defaults.Pistora");

// Yields 0 for anything that is not a complete int, including blank text, "never" and numbers too
// large such as "3000000000". Callers therefore cannot tell a typed 0 from unreadable text.
qint32 wholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

QStringList SaveEveryItems()
{
    return {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("10"),
            QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("30")};
}

// Offers "never", then every minute from 1 to 10, then the coarser steps up to 60. Each entry has
// to be a text that BackupEveryText can produce, or FormShow could not select it again.
QStringList BackupEveryItems()
{
    QStringList items{QStringLiteral("never")};
    for (int i = 1; i <= 10; ++i)
        items << QString::number(i);
    for (int i : {15, 20, 25, 30, 35, 40, 45, 60})
        items << QString::number(i);
    return items;
}

QStringList BackupsToKeepItems()
{
    return {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("50"),
            QStringLiteral("Unlimited")};
}

QString SaveEveryText(qint32 minutes)
{
    return QString::number(minutes);
}

QString BackupEveryText(qint32 minutes)
{
    return minutes == 0 ? QStringLiteral("never") : QString::number(minutes);
}

// A count of 0 is shown as "10", so opening the dialog and pressing OK turns a stored 0 into 10.
// The number 999 stands for no limit and reads back the same way through BackupsToKeepValue.
QString BackupsToKeepText(qint32 count)
{
    if (count == 0)
        return QStringLiteral("10");
    if (count == 999)
        return QStringLiteral("Unlimited");
    return QString::number(count);
}

// "never" is not a number, so wholeNumber makes it 0, the very value that BackupEveryText shows as
// "never".
qint32 BackupEveryValue(const QString &text)
{
    return wholeNumber(text);
}

// "Unlimited" has to be tested first, since wholeNumber would turn it into 0.
qint32 BackupsToKeepValue(const QString &text)
{
    return text == QLatin1String("Unlimited") ? 999 : wholeNumber(text);
}

// An old folder without a defaults file counts as success, because there is nothing to carry over;
// error is then left untouched. Otherwise the result and the reason come from the copy itself.
bool CopyDefaultsToFolder(const QString &oldFolder, const QString &newFolder, QString *error)
{
    const QString source = JoinPath(oldFolder, DefaultsFileLeaf);
    if (!QFile::exists(source))
        return true;
    return CopyFileSafely(source, JoinPath(newFolder, DefaultsFileLeaf), error);
}

// Builds the three tabs and wires the buttons, but leaves the controls without the stored values.
// FormShow has to run before the user sees the dialog: without it the empty FolderLabel would look
// like a changed folder to BitBtn1Click.
TOptionsForm::TOptionsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Options"));
    auto *layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    layout->addWidget(Pages);

    auto *settings = new QWidget(Pages);
    auto *form = new QFormLayout(settings);
    ComboBox1 = new QComboBox(settings);
    ComboBox1->addItems(SaveEveryItems());
    ComboBox2 = new QComboBox(settings);
    ComboBox2->addItems(BackupEveryItems());
    ComboBox3 = new QComboBox(settings);
    ComboBox3->addItems(BackupsToKeepItems());
    // The lists can only be picked from with the mouse: no key changes them by accident.
    for (QComboBox *box : {ComboBox1, ComboBox2, ComboBox3})
        PickWithMouseOnly(box);
    form->addRow(QStringLiteral("Save every"), ComboBox1);
    form->addRow(QStringLiteral("Backup every"), ComboBox2);
    auto *backups = new QPushButton(QStringLiteral("About Backups"), settings);
    connect(backups, &QPushButton::clicked, this, &TOptionsForm::SpeedButton1Click);
    form->addRow(QStringLiteral("Number of Backups to keep"), ComboBox3);
    form->addRow(QString(), backups);
    CheckBox1 = new QCheckBox(QStringLiteral("Automatically Capitalize"), settings);
    CheckBox2 = new QCheckBox(QStringLiteral("Automatically Sort when generating reports"), settings);
    AutoPrintLogCheckBox = new QCheckBox(QStringLiteral("Automatically Print Log as each page is full"), settings);
    form->addRow(CheckBox1);
    form->addRow(CheckBox2);
    form->addRow(AutoPrintLogCheckBox);
    Pages->addTab(settings, QStringLiteral("Settings"));

    auto *folder = new QWidget(Pages);
    auto *folderLayout = new QVBoxLayout(folder);
    FolderLabel = new QLabel(folder);
    auto *change = new QPushButton(QStringLiteral("Change"), folder);
    connect(change, &QPushButton::clicked, this, &TOptionsForm::ChangeButtonClick);
    folderLayout->addWidget(FolderLabel);
    folderLayout->addWidget(change, 0, Qt::AlignLeft);
    folderLayout->addStretch();
    Pages->addTab(folder, QStringLiteral("Default Folder"));

    auto *proxy = new QWidget(Pages);
    auto *proxyForm = new QFormLayout(proxy);
    ProxyServerEdit = new QLineEdit(proxy);
    ProxyPortEdit = new QLineEdit(proxy);
    ProxyUserNameEdit = new QLineEdit(proxy);
    ProxyPasswordEdit = new QLineEdit(proxy);
    ProxyPasswordEdit->setEchoMode(QLineEdit::Password);
    proxyForm->addRow(QStringLiteral("Server (default is blank)"), ProxyServerEdit);
    proxyForm->addRow(QStringLiteral("Port (default is 0)"), ProxyPortEdit);
    proxyForm->addRow(QStringLiteral("User Name (default is blank)"), ProxyUserNameEdit);
    proxyForm->addRow(QStringLiteral("Password (default is blank)"), ProxyPasswordEdit);
    Pages->addTab(proxy, QStringLiteral("Proxy"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TOptionsForm::BitBtn1Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    GuardedVoid("Options", 101, [this] { Pages->setCurrentIndex(0); });
}

// Overwrites whatever the controls held, so edits left from an earlier cancelled showing are
// dropped.
void TOptionsForm::FormShow()
{
    GuardedVoid("Options", 102, [this] {
        const OptionsType &o = ProgramDefaults.Options;
        // A combo box that is not editable selects only an item with this text and otherwise keeps
        // its current one. The texts must therefore match the item lists: 0 minutes between
        // backups becomes "never", which is the first entry of that list.
        ComboBox1->setCurrentText(SaveEveryText(o.MinutesPerSave));
        ComboBox2->setCurrentText(BackupEveryText(o.MinutesPerBackup));
        ComboBox3->setCurrentText(BackupsToKeepText(o.BackupsToKeep));
        CheckBox1->setChecked(o.AutoCapitalize);
        CheckBox2->setChecked(o.AutoSort);
        AutoPrintLogCheckBox->setChecked(o.AutoPrintLog);
        FolderLabel->setText(DataFolder);
        ProxyServerEdit->setText(o.ProxyServer);
        ProxyPortEdit->setText(QString::number(o.ProxyPort));
        ProxyUserNameEdit->setText(o.ProxyUserName);
        ProxyPasswordEdit->setText(o.ProxyPassword);
    });
}

void TOptionsForm::SpeedButton1Click()
{
    GuardedVoid("Options", 103, [] {
        ThePrompts().information(QStringLiteral(
            "Automatic Backups:\r\rThis option will periodically make a backup of the current race file.\r\r"
            "Backups are created in a sub folder of the Default Folder called\r'Backups'. A sequence number is "
            "added to the file name as backups\rare created.\r\rBackups are only made if the data has changed since "
            "the last backup.\rYou may select how many backups will be kept for each file.\r\rIf a backup is needed "
            "simply open it from the Backups folder. To work\rout which file to use it may be useful to look at the "
            "date and time\rthe file was created, or the file size."));
    });
}

// Changes only the label, which serves as the pending folder until OK; Cancel therefore leaves
// DataFolder alone. An empty result means that no folder was chosen, and the label keeps its text.
void TOptionsForm::ChangeButtonClick()
{
    GuardedVoid("Options", 104, [this] {
        const QString chosen = ThePrompts().chooseFolder(QStringLiteral("Default Folder"), FolderLabel->text());
        if (!chosen.isEmpty())
            FolderLabel->setText(chosen);
    });
}

// The folder question comes before the options are stored, but its outcome does not stop them:
// after a refusal or a failed copy the folder stays as it was, while the other settings are still
// stored and the dialog closes.
void TOptionsForm::BitBtn1Click()
{
    GuardedVoid("Options", 105, [this] {
        const QString newFolder = FolderLabel->text();
        if (newFolder != DataFolder) {
            const QString oldFolder = DataFolder;
            if (ThePrompts().confirmOkCancel(QStringLiteral("Change the data folder from:\r\r") + oldFolder +
                                             QStringLiteral("\r\r") + QStringLiteral("to:") + QStringLiteral("\r\r") +
                                             newFolder + QStringLiteral("\r\r") + QStringLiteral("Are you sure?"))) {
                MyDocumentsPath();
                QString error;
                // The copy has to succeed before DataFolder and the stored setting change, so that
                // both keep pointing to the old folder on failure.
                if (CopyDefaultsToFolder(oldFolder, newFolder, &error)) {
                    // CopyDefaultsToFolder also succeeds when there was no file to copy, so the
                    // message waits for a file to be present.
                    if (QFile::exists(JoinPath(newFolder, DefaultsFileLeaf)))
                        ThePrompts().information(
                            QStringLiteral("Defaults file has been copied to the new data location\r\r"
                                           "Change will take effect once software is restarted"));
                    DataFolder = newFolder;
                    WriteDataFolderSetting(CollapseMyDocuments(newFolder));
                } else {
                    // The folder stays as it was: a data folder without the defaults would start the
                    // next run from built-in values.
                    ThePrompts().error(QStringLiteral("The defaults file could not be copied to the new data "
                                                      "location:\r\r") +
                                       JoinPath(newFolder, DefaultsFileLeaf) + QStringLiteral("\r\r") + error +
                                       QStringLiteral("\r\rThe data folder has not been changed."));
                }
            }
        }
        // A reference, not a copy: each assignment below changes ProgramDefaults directly, and
        // both hooks run after the new values are in place.
        OptionsType &o = ProgramDefaults.Options;
        o.AutoCapitalize = CheckBox1->isChecked();
        o.AutoSort = CheckBox2->isChecked();
        o.AutoPrintLog = AutoPrintLogCheckBox->isChecked();
        // A save interval of 0 is not among the choices and can only mean unreadable text, so the
        // earlier interval is kept. The backup interval below has no such check because there 0 is
        // a valid choice, "never".
        if (const qint32 minutes = wholeNumber(ComboBox1->currentText()); minutes != 0)
            o.MinutesPerSave = minutes;
        o.MinutesPerBackup = BackupEveryValue(ComboBox2->currentText());
        o.BackupsToKeep = BackupsToKeepValue(ComboBox3->currentText());
        o.ProxyServer = ProxyServerEdit->text();
        // A blank or non-numeric port becomes 0, which the label names as the default.
        o.ProxyPort = wholeNumber(ProxyPortEdit->text());
        o.ProxyUserName = ProxyUserNameEdit->text();
        o.ProxyPassword = ProxyPasswordEdit->text();
        // Both hooks are optional, and calling an empty std::function would throw, hence the
        // tests.
        if (ApplyProxySettings)
            ApplyProxySettings(o);
        if (SaveDefaults)
            SaveDefaults();
        // Reached last, so an exception in an earlier step keeps the dialog from being accepted.
        accept();
    });
}

} // namespace pistora
