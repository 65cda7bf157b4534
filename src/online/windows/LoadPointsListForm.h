#pragma once

#include <QDialog>

class QRadioButton;

namespace pistora {

class TNewFTPForm;

// "Load Points Lists": where the points lists come from: the national federation's server, a ZIP
// archive on this computer, or the Canadian provincial federation's server. A server whose address
// is not set up cannot be chosen. OK hands the work to the points-list window.
class TLoadPointsListForm : public QDialog {
    Q_OBJECT

public:
    // `ftpForm` shows the fetch or the copy; it outlives this dialog.
    TLoadPointsListForm(TNewFTPForm *ftpForm, QWidget *parent = nullptr);

    QRadioButton *DownloadUSSAButton = nullptr;
    QRadioButton *FromHardDriveButton = nullptr;
    QRadioButton *DownloadACAButton = nullptr;

    void OKClick();

private:
    TNewFTPForm *ftpForm_;
};

} // namespace pistora
