// The Zentrova tab's other options, the listing's logos and the PDF upload.

#include "frame/window/ZentrovaOptionsController.h"

#include "frame/window/FISLiveSendView.h"
#include "frame/window/MainForm.h"
#include "frame/window/ReportWindowsView.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "frame/tabs/ZentrovaTab.h"
#include "online/net/HttpClient.h"
#include "online/services/ZentrovaClient.h"
#include "online/services/ZentrovaOptions.h"
#include "online/services/ZentrovaService.h"
#include "online/windows/PDFSaveNameForm.h"
#include "online/windows/RTManageAttachmentsForm.h"
#include "online/windows/RTMessageForm.h"
#include "online/windows/ZentrovaLinkPanel.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/GraphicReportUpload.h"
#include "reports/windows/GraphicsReportProgressForm.h"
#include "reports/windows/PrintForm.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "timing/windows/SingleCourseForm.h"
#include "widgets/Application.h"
#include "widgets/WindowRoom.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QEventLoop>
#include <QTimer>

namespace pistora {

namespace {

const char *const Module = "Main";

// Shared by the attached reports and the logo list, whose requests fail with the same message.
const QString ConnectError = QStringLiteral("Error connecting to site");

// The listing's public site, as the user knows it.
QString PublicSite()
{
    const ServiceSettingsType s = ServiceSettings();
    return s.ZentrovaSite.isEmpty() ? RTServerURL() : s.ZentrovaSite;
}

} // namespace

// What the single-course screen is given of the live services.
class TZentrovaOptionsController::ScreenServices : public LiveServiceOutputs {
public:
    ScreenServices(FISLiveSendView &fis, TRTMessageForm &message) : fis_(fis), message_(message) {}
    bool FISLiveActive() const override { return fis_.FISLiveActive(); }
    void FISLiveNextStart(const QString &bib) override { fis_.FISLiveNextStart(bib); }
    void FISLiveStart(const QString &bib) override { fis_.FISLiveStart(bib); }
    void FISLiveFinish(const QString &bib, const QString &elapsed, const QString &diff, const QString &rank) override
    {
        fis_.FISLiveFinish(bib, elapsed, diff, rank);
    }
    void FISLiveIntermediate(const QString &bib, const QString &splitTime, const QString &diff, const QString &rank,
                             int n) override
    {
        // The split number is the last argument here but the third one in the view, ahead of the
        // difference and the rank.
        fis_.FISLiveIntermediate(bib, splitTime, n, diff, rank);
    }
    void FISLiveSpeed(const QString &bib, int n, const QString &speed) override
    {
        // The view takes the number as text and before the speed, so n = 2 with speed "85.4" is
        // passed on as "2", "85.4".
        fis_.FISLiveSpeed(bib, QString::number(n), speed);
    }
    void FISLiveDNF(const QString &bib) override { fis_.FISLiveDNF(bib); }
    void ClearHoldMessage() override { message_.ClearHoldMessage(); }

private:
    FISLiveSendView &fis_;
    TRTMessageForm &message_;
};

// Builds the windows and the pop-up, installs their commands, then connects the single-course
// screen. The screen may be null, and the steps that touch it are then left out; the other
// references are used by handlers long after construction.
TZentrovaOptionsController::TZentrovaOptionsController(TMainForm &shell, TZentrovaLinkPanel &link,
                                                       ReportWindowsView &reports, TSingleCourseForm *screen,
                                                       FISLiveSendView &fisLive)
    : shell_(shell), link_(link), reports_(reports), screen_(screen), fisLive_(fisLive)
{
    GuardedVoid(Module, 7551, [this] {
        MessageForm = new TRTMessageForm(&shell_);
        // The window asks through this function whenever it needs the state, so it does not hold a
        // value that goes stale when the live service starts or stops.
        MessageForm->FISLiveActive = [this] { return fisLive_.FISLiveActive(); };
        MessageForm->SendToFISLive = [this](const QString &text) { fisLive_.FISLiveSendMessage(text); };
        AttachmentsForm = new TRTManageAttachmentsForm(&shell_);
        // Shows lines of text in the shared print preview. The report is cleared first, or the
        // lines would follow whatever the preview held before; without a preview nothing is shown.
        AttachmentsForm->ShowReport = [this](const QStringList &lines) {
            TPrintForm *preview = reports_.Preview();
            if (!preview)
                return;
            preview->Report().Clear();
            for (const QString &line : lines)
                preview->Report().AddLine(line);
            preview->exec();
        };
        PDFSaveNameForm = new TPDFSaveNameForm(&shell_);

        RTOptionPopup = new QMenu(&shell_);
        RTOptionPopup->setObjectName(QStringLiteral("RTOptionPopup"));
        // Each name serves as both the action's object name and its command name, and the member
        // pointer is the work that command runs. A new item needs just a row here and its method.
        const struct {
            const char *name, *caption;
            void (TZentrovaOptionsController::*work)();
        } items[] = {
            {"SendAMessage1", "Send A Message", &TZentrovaOptionsController::SendAMessage1Click},
            {"ManageAttachedReports1", "Manage Attached Reports", &TZentrovaOptionsController::ManageAttachedReports1Click},
            {"WebSiteLinktoThisRace1", "Create an HTML Link to This Race",
             &TZentrovaOptionsController::WebSiteLinktoThisRace1Click},
            {"UploadPDF1", "Upload PDF", &TZentrovaOptionsController::UploadUserPDFtoZentrova1Click},
        };
        for (const auto &item : items) {
            QAction *action = RTOptionPopup->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            // With the handler installed first, RegisterAction finds it and leaves the item
            // enabled. The member pointer is copied into the lambda because the table is gone once
            // this block ends.
            shell_.Commands().SetCommand(action->objectName(), [this, work = item.work] { (this->*work)(); });
            shell_.Commands().RegisterAction(action);
        }
        TZentrovaLinkPanel *link = &link_;
        shell_.Commands().SetButtonCommand(link->otherOptionsButton, [this, link] {
            // The menu opens under the button, 8 pixels in from its left edge: for a button 25
            // high, the point (8, 25) is turned into screen coordinates.
            RTOptionPopup->popup(link->otherOptionsButton->mapToGlobal(QPoint(8, link->otherOptionsButton->height())));
        });
        shell_.Commands().SetButtonCommand(link->loadLogosButton, [this] { RTLoadLogosButtonClick(); });
        // A second command name for the same upload, apart from the pop-up's "UploadPDF1"; both
        // run the one method.
        shell_.Commands().SetCommand(QStringLiteral("UploadUserPDFtoZentrova1"), [this] { UploadUserPDFtoZentrova1Click(); });

        // The adapter binds a reference to the message window, so that window must have been
        // created by now. The screen receives a plain pointer while services_ keeps ownership.
        services_ = std::make_unique<ScreenServices>(fisLive_, *MessageForm);
        if (screen_) {
            screen_->Timing.SetLiveServices(services_.get());
            screen_->ShowZentrovaMessage = [this] { SendAMessage1Click(); };
        }
    });
}

// The screen holds a pointer into services_ and a function that captures this controller. Both are
// cleared in the body, which runs before the members are destroyed, so the screen is never left
// with the deleted adapter.
TZentrovaOptionsController::~TZentrovaOptionsController()
{
    // The screen outlives this controller.
    if (screen_) {
        screen_->Timing.SetLiveServices(nullptr);
        screen_->ShowZentrovaMessage = nullptr;
    }
}

void TZentrovaOptionsController::SendAMessage1Click()
{
    GuardedVoid(Module, 7552, [this] {
        ShowBeside(MessageForm);
    });
}

// Asks for confirmation, fetches the race's list of attached reports and hands it to the
// attachments window. A refusal, a failed request or a list without entries ends it before the
// window is touched.
void TZentrovaOptionsController::ManageAttachedReports1Click()
{
    GuardedVoid(Module, 7553, [this] {
        if (!ThePrompts().confirmOkCancel(RTAttachmentsQuestion(PublicSite())))
            return;
        // Read once and used for both the request and the window, so the list shown and the race
        // number it acts on stay together even if the current half changes meanwhile.
        const qint32 raceId = CurrentHalf().NonComp.RTData.RTRaceID;
        HttpResultType result;
        const QString reply =
            RTGetPage(RTAttachedReportsPage, QStringLiteral("?R=") + QString::number(raceId), result);
        if (!result.Ok()) {
            ThePrompts().error(ConnectError);
            return;
        }
        // The reply counts as a list only if "**" occurs somewhere in it; any other successful
        // reply, an empty one included, is reported as no attached reports.
        if (!reply.contains(QStringLiteral("**"))) {
            ThePrompts().information(QStringLiteral("No Attached Reports found for this race"));
            return;
        }
        // The list and the race number are set before FormShow, so they are in place when the
        // window prepares itself and opens.
        AttachmentsForm->ReportList = reply;
        AttachmentsForm->RaceID = raceId;
        AttachmentsForm->FormShow();
        AttachmentsForm->open();
    });
}

void TZentrovaOptionsController::WebSiteLinktoThisRace1Click()
{
    GuardedVoid(Module, 7554, [] {
        if (!ThePrompts().confirmOkCancel(QStringLiteral("This will open your browser to a Web Page\rdetailing how to "
                                                         "create an HTML link to\rthis race")))
            return;
        const QString page = PageUrl(PublicSite(), QStringLiteral("link.php"));
        // The query is added only to a page address that could be built: race 1234 adds "?r=1234",
        // while an empty address is passed on empty instead of becoming a bare query.
        OpenLink(page.isEmpty() ? page
                                : page + QStringLiteral("?r=") + QString::number(CurrentHalf().NonComp.RTData.RTRaceID));
    });
}

void TZentrovaOptionsController::RTLoadLogosButtonClick()
{
    GuardedVoid(Module, 7555, [this] {
        HttpResultType result;
        const QString reply = RTGetPage(RTLogosPage, QString(), result);
        // The check comes before the boxes are cleared, so a failed request leaves the earlier
        // logo names and choices as they were.
        if (!result.Ok()) {
            ThePrompts().error(ConnectError);
            return;
        }
        const QStringList names = LoadLogoList(reply);
        // Both boxes offer the same names. Clearing drops the old entries, so loading again does
        // not double the list, but it also drops the current choice.
        for (QComboBox *box : {shell_.ZentrovaTab->locationLogoBox, shell_.ZentrovaTab->raceLogoBox}) {
            box->clear();
            box->addItems(names);
        }
    });
}

// Takes a PDF from the user's disk, asks for the name to save it under and uploads it for the
// current half's race. Cancelling either the file choice or the name window ends it with nothing
// sent.
void TZentrovaOptionsController::UploadUserPDFtoZentrova1Click()
{
    GuardedVoid(Module, 7556, [this] {
        const QString path =
            ThePrompts().chooseOpenFile(QStringLiteral("Upload PDF"), QString(), QStringLiteral("PDF File (*.pdf)"));
        if (path.isEmpty())
            return;
        // The name window is reused between uploads, so it is given the new file before each
        // showing.
        PDFSaveNameForm->SetFile(path);
        if (PDFSaveNameForm->exec() != QDialog::Accepted)
            return;
        // A local window, shown without its own event loop so that the code below can go on; it is
        // destroyed when this block is left, whichever way that happens.
        TGraphicsReportProgressForm progress(&shell_);
        progress.show();
        // No report is laid out here: only the upload's line shows.
        progress.GeneratingLabel->hide();
        progress.GeneratedTick->hide();
        progress.ShowUploading();
        // The upload below runs within this call, so pending events are handled first to let the
        // progress window be painted before it starts.
        QCoreApplication::processEvents();
        const GraphicUploadResultType upload =
            UploadGraphicPdf(CurrentHalf().NonComp.RTData.RTRaceID, PDFSaveNameForm->FNameEdit->text(), path);
        progress.ShowUploaded(upload.Uploaded);
        // The tick stays in view a moment; the window keeps running meanwhile.
        QEventLoop pause;
        // A local event loop waits 750 milliseconds; unlike a sleep, it keeps repainting and
        // timers going. The timer is set before exec, which would otherwise have nothing to end
        // it.
        QTimer::singleShot(750, &pause, &QEventLoop::quit);
        pause.exec();
        progress.close();
        // The error is shown after the progress window has closed, so the two are not on screen
        // together. The failure text comes from the upload's own result.
        if (!upload.Uploaded)
            ThePrompts().error(QStringLiteral("The PDF was not uploaded to Zentrova.\r\r") + upload.Failure);
    });
}

} // namespace pistora
