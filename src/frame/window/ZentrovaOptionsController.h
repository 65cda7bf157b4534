#pragma once

#include <QObject>

#include <memory>

class QMenu;

namespace pistora {

class ReportWindowsView;
class TFISLiveController;
class TMainForm;
class TOnlineController;
class TPDFSaveNameForm;
class TRTManageAttachmentsForm;
class TRTMessageForm;
class TTimingLaunchersController;

// The Zentrova tab's "Other Options..." (the listing's message, the attached reports, the link to
// the race, a PDF upload), the logos of the listing and "Upload User PDF to Zentrova"
// (ZentrovaOptionsCommands.cpp). It also gives the single-course screen its live services: FIS
// live timing and the message that clears when timing resumes. Made after the FIS live
// controller and the timing launchers.
class TZentrovaOptionsController : public QObject {
    Q_OBJECT

public:
    TZentrovaOptionsController(TMainForm &shell, TOnlineController &online, ReportWindowsView &reports,
                               TTimingLaunchersController &timing, TFISLiveController &fisLive);
    ~TZentrovaOptionsController() override;

    void SendAMessage1Click();
    void ManageAttachedReports1Click();
    void WebSiteLinktoThisRace1Click();
    void UploadUserPDFtoZentrova1Click();
    void RTLoadLogosButtonClick();

    QMenu *RTOptionPopup = nullptr;
    TRTMessageForm *MessageForm = nullptr;
    TRTManageAttachmentsForm *AttachmentsForm = nullptr;
    TPDFSaveNameForm *PDFSaveNameForm = nullptr;

private:
    class ScreenServices;

    TMainForm &shell_;
    TOnlineController &online_;
    ReportWindowsView &reports_;
    TTimingLaunchersController &timing_;
    TFISLiveController &fisLive_;
    std::unique_ptr<ScreenServices> screen_;
};

} // namespace pistora
