#pragma once

#include <QObject>

#include <memory>

class QMenu;

namespace pistora {

class FISLiveSendView;
class ReportWindowsView;
class TMainForm;
class TPDFSaveNameForm;
class TRTManageAttachmentsForm;
class TRTMessageForm;
class TSingleCourseForm;
class TZentrovaLinkPanel;

// The Zentrova tab's "Other Options..." (the listing's message, the attached reports, the link to
// the race, a PDF upload), the logos of the listing and "Upload User PDF to Zentrova"
// (ZentrovaOptionsCommands.cpp). It also gives the single-course screen its live services: FIS
// live timing and the message that clears when timing resumes. Made after the link panel, the
// FIS live controller and the single-course screen.
class TZentrovaOptionsController : public QObject {
    Q_OBJECT

public:
    TZentrovaOptionsController(TMainForm &shell, TZentrovaLinkPanel &link, ReportWindowsView &reports,
                               TSingleCourseForm *screen, FISLiveSendView &fisLive);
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
    TZentrovaLinkPanel &link_;
    ReportWindowsView &reports_;
    TSingleCourseForm *screen_ = nullptr;
    FISLiveSendView &fisLive_;
    std::unique_ptr<ScreenServices> services_;
};

} // namespace pistora
