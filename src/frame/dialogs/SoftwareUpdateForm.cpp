/*
 * Builds the Yes/No window that offers a newer program, and runs the check that may lead to it.
 * The check asks one page over HTTP, turns the reply into a list of steps and plays them in the
 * order they come. Note and change list gather in local variables until a step asks for the
 * window, so the window shows what earlier steps left there. Window and quitting are reached
 * through the callbacks in the context; the form is not created here.
 */
#include "frame/dialogs/SoftwareUpdateForm.h"

#include "widgets/Application.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/records/ServiceSettings.h"
#include "core/base/VersionInfo.h"
#include "online/net/HttpClient.h"
#include "online/services/UpdateCheck.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pistora {

TSoftwareUpdateForm::TSoftwareUpdateForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SoftwareUpdateForm"));
    setWindowTitle(QStringLiteral("Pistora Scoring Software - Updated Software Available"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Current Version: ") + VersionNumber + QStringLiteral(" rev ") +
                                     RevisionNumber,
                                 this));
    // The note and the change box start empty; whoever shows the form has to fill them first.
    NoteLabel = new QLabel(this);
    NoteLabel->setWordWrap(true);
    layout->addWidget(NoteLabel);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1);
    layout->addWidget(new QLabel(QStringLiteral("Download and Install?"), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CheckForSoftwareUpdates(const UpdateCheckContext &context)
{
    const QString page = PageUrl(ServiceSettings().MakerSite, UpdatePagePath);
    if (page.isEmpty())
        return;
    const QString url =
        UpdateCheckUrl(page, ComputerName().trimmed(), UserName().trimmed(), context.ClubName, context.SkiAreaName);
    if (url.isEmpty())
        return;
    HttpRequestType request;
    request.Url = url;
    // Waits for the answer, so the caller stands still until the request has ended.
    const HttpResultType result = PerformHttpAndWait(request);
    // An error page is no word from the maker's site: nothing is read from it.
    if (!result.Ok())
        return;
    SetErrorTraceOn(true);
    QString note;
    QStringList changes;
    for (const UpdateStepType &step : InterpretUpdateReply(ParseUpdateReply(QString::fromUtf8(result.Body)))) {
        switch (step.Step) {
        case UpdateStepType::Message:
            ThePrompts().showMessage(step.Text, step.MessageKind);
            break;
        case UpdateStepType::Note:
            note = step.Text;
            break;
        // Drops the lines gathered so far: AddChange "a", ClearChanges, AddChange "b" leaves just
        // "b" for the window.
        case UpdateStepType::ClearChanges:
            changes.clear();
            break;
        case UpdateStepType::AddChange:
            changes << step.Text;
            break;
        case UpdateStepType::ShowUpdateDialog:
            // Without a callback this counts as No. The note and changes stay as they are
            // afterwards, so a second such step would show them again.
            if (context.ShowUpdateDialog && context.ShowUpdateDialog(note, changes)) {
                ThePrompts().information(
                    QStringLiteral("Your browser will now open the Quorvel web site to download the update."));
                const QString download = PageUrl(ServiceSettings().MakerSite, DownloadPagePath);
                OpenLink(download);
                // Quitting is only requested, after the link has been opened; the loop still plays
                // the steps that follow.
                if (context.RequestQuit)
                    context.RequestQuit();
            }
            break;
        }
    }
}

} // namespace pistora
