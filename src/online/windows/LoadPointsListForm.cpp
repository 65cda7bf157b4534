/*
 * Offers the sources of points lists as radio buttons and passes the chosen one to the points-list
 * window. The constructor reads the server settings once and disables a server that has no host.
 * OKClick then takes the current race header and the target folder, closes the dialog and starts
 * either a server session or an archive copy in the window it was given.
 */
#include "online/windows/LoadPointsListForm.h"

#include "online/services/PointsListDownload.h"
#include "online/windows/NewFTPForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

// The points-list window uses the same tag with the numbers 201 to 215; the 301 used here keeps
// the two apart in a trace.
constexpr const char *Module = "NewFTPfromUSSA";

// A button that is not available stays visible but cannot be picked, and its tooltip gives the
// reason.
QRadioButton *Choice(QWidget *parent, const char *name, const QString &caption, bool available)
{
    auto *button = new QRadioButton(CaptionText(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setEnabled(available);
    if (!available)
        button->setToolTip(QStringLiteral("The address of this server is not set in the settings"));
    return button;
}

// Where a downloaded list archive is looked for first.
QString ListArchiveFolder()
{
    return DocumentsFolder();
}

} // namespace

TLoadPointsListForm::TLoadPointsListForm(TNewFTPForm *ftpForm, QWidget *parent)
    : QDialog(parent)
    , ftpForm_(ftpForm)
{
    setObjectName(QStringLiteral("LoadPointsListForm"));
    setWindowTitle(QStringLiteral("Load Points Lists"));
    const ListServerSettingsType servers = ListServerSettings();
    auto *layout = new QVBoxLayout(this);
    DownloadUSSAButton = Choice(this, "DownloadUSSAButton",
                                QStringLiteral("Download U.S. Ski & Snowboard and/or FIS Lists from the U.S. Ski & "
                                               "Snowboard web site"),
                                !servers.National.Host.isEmpty());
    // The folder the file choice opens in, as this computer names it.
    FromHardDriveButton = Choice(this, "FromHardDriveButton",
                                 QStringLiteral("Load from Hard Drive (") + QDir::toNativeSeparators(ListArchiveFolder()) +
                                     QStringLiteral(")"),
                                 true);
    DownloadACAButton = Choice(this, "DownloadACAButton", QStringLiteral("Download ACA lists from Alpine Canada"),
                               !servers.Canadian.Host.isEmpty());
    // Also the order on screen. If the national server has no host, the hard drive is preselected;
    // it is always enabled, so the checked choice is one that can be used.
    for (QRadioButton *b : {DownloadUSSAButton, FromHardDriveButton, DownloadACAButton})
        layout->addWidget(b);
    (DownloadUSSAButton->isEnabled() ? DownloadUSSAButton : FromHardDriveButton)->setChecked(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TLoadPointsListForm::OKClick()
{
    GuardedVoid(Module, 301, [&] {
        const HeaderDataType header = CurrentHeader();
        const QString folder = PointsListsFolder();
        if (FromHardDriveButton->isChecked()) {
            const QString archive = ThePrompts().chooseOpenFile(QStringLiteral("Load Seed List from . . ."),
                                                                ListArchiveFolder(), QStringLiteral("Zip files (*.zip)|*zip"));
            // The dialog closes even when no file name came back; nothing is loaded then.
            accept();
            if (!archive.isEmpty() && ftpForm_)
                ftpForm_->ShowForFile(archive, header, folder);
            return;
        }
        // Closing comes first because the other window picks its modality from the modal window
        // active when it opens, and this dialog should no longer count.
        accept();
        if (ftpForm_)
            ftpForm_->ShowForServer(DownloadACAButton->isChecked() ? ListSource::Canadian : ListSource::National,
                                    header, folder);
    });
}

} // namespace pistora
