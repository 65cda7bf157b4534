#pragma once

#include <QDialog>

class QLabel;

namespace pistora {

// "Report Progress": a small tool window shown while a graphic report is made: "Generating
// Report" gets its tick when the report is laid out, and "Uploading to Zentrova" (shown only
// while the report is uploaded) a tick when the service took it, or a cross when it did not.
class TGraphicsReportProgressForm : public QDialog {
    Q_OBJECT

public:
    explicit TGraphicsReportProgressForm(QWidget *parent = nullptr);

    QWidget *Panel1 = nullptr;
    QLabel *ProgressLabel = nullptr;     // "Progress:"
    QLabel *GeneratingLabel = nullptr;   // "Generating Report"
    QLabel *GeneratedTick = nullptr;
    QLabel *UploadingLabel = nullptr;    // "Uploading to Zentrova"
    QLabel *UploadedTick = nullptr;
    QLabel *PleaseWaitLabel = nullptr;   // "Please wait . . . "

    // Shown: both ticks and the uploading line hidden, the window painted at once.
    void FormShow();
    // The report is laid out.
    void ShowGenerated();
    // The upload starts.
    void ShowUploading();
    // The upload ended: a tick when it was taken, a cross when not.
    void ShowUploaded(bool uploaded);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void paintNow();
};

} // namespace pistora
