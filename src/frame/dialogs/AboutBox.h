#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace pistora {

// The About box: the splash window of start-up and Help > About, with the season the clock is in
// and the build's version data.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    QLabel *SeasonLabel = nullptr; // the season the clock is in
    QLabel *Version = nullptr;
    QLabel *RevisionLabel = nullptr;
    QLabel *SubRevLabel = nullptr;
    QLabel *YearLabel = nullptr; // the season the build was made in
    QLabel *DateCreatedLabel = nullptr;
    QLabel *IPLabel = nullptr;
    QLabel *LoadingLabel = nullptr;
    QPushButton *OKButton = nullptr;

    // Splash mode: OK hidden, "Loading . . ." shown.
    void SetSplash(bool splash);

    // The start-up diagnostics lines, once, while capture is on and nothing is collected yet.
    // `headerFields` are the header tab's Division, Club Name, Ski Area Name, Timing and Race Name.
    static void SaveInitialDiagnostics(const QStringList &headerFields);

    void Label1Click();
    void Label2Click();
};

} // namespace pistora
