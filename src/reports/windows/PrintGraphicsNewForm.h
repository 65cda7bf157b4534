#pragma once

#include "core/base/Array1.h"
#include "reports/rules/BandedReport.h"
#include "reports/rules/GraphicReportOptions.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pistora {

class TGraphicsReportProgressForm;

// "Report Options" of the graphic reports. The main window puts the report's title into
// ZVNameEdit (and, for a condensed list, sets CondensedNum) and shows the window modally; the
// window offers the panels that title calls for, the three logos, the upload and zebra striping.
// "Generate Report" stores the logos in the race, saves the race, and closes the window with OK;
// the main window then runs the report, which fills the graphic table through GraphicReport(),
// and calls GenerateReport, which lays the report out, writes and uploads its PDF when the race
// is registered with Zentrova, and shows the preview.
//
// The rules are plain routines (GraphicReportOptions, GraphicReportTemplate, GraphicReportEngine,
// GraphicReportUpload); the window shows them and forwards the user's choices.
class TPrintGraphicsNewForm : public QDialog {
    Q_OBJECT

public:
    explicit TPrintGraphicsNewForm(TGraphicsReportProgressForm &progress, QWidget *parent = nullptr);

    // Which condensed list the condensed panel serves (1..4).
    int CondensedNum = 1;
    // Set while the condensed boxes are set from the stored choices.
    bool SettingOptions = false;
    // The window's height for the panels shown (also applied to the window).
    int FormHeight = GraphicOptionsBaseHeight;

    QLabel *TitleLabel = nullptr;
    QLineEdit *ZVNameEdit = nullptr;
    QLabel *ZVStatusLabel = nullptr;
    QCheckBox *UploadCheckBox = nullptr;
    QCheckBox *ZebraStripingCheckBox = nullptr;
    Array1<QCheckBox *, GraphicLogoCount> GraphicCheckBox{};
    Array1<QLabel *, GraphicLogoCount> GraphicLabel{};
    Array1<QPushButton *, GraphicLogoCount> LoadButton{};
    QPushButton *LoadDefaultsButton = nullptr;
    QPushButton *SaveDefaultButton = nullptr;
    QPushButton *AboutGraphicsButton = nullptr;

    QGroupBox *OptionsPanel = nullptr;
    QLabel *ReportIsLabel = nullptr;
    QRadioButton *OfficialRadio = nullptr;
    QRadioButton *UnofficialRadio = nullptr;
    QCheckBox *IncludeDSQsCheckBox = nullptr;
    QCheckBox *IncludeDNFsCheckBox = nullptr;
    QCheckBox *IncludeDNSsCheckBox = nullptr;

    QGroupBox *CondensedPanel = nullptr;
    QLabel *Label7 = nullptr;
    Array1<QCheckBox *, CondensedFieldCount> CondensedCheckBox{};
    QLabel *CondensedCountLabel = nullptr;
    QLabel *NumberOnFirstPageLabel = nullptr;
    QLineEdit *CondensedStartListEdit = nullptr;

    QPushButton *GenerateButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // --- What the window asks of others (tests set their own) ---

    // Shows the laid-out report (modally); by default the graphic report preview window.
    std::function<void(const PreparedReportType &report, const ReportPdfInfoType &info, const QString &exportName)>
        ShowPreview;
    // How long the upload's tick stays in view before the preview opens.
    int UploadDoneWaitMs = 750;

    // --- Events ---

    void FormShow();
    // A logo box ticked: refused (with a message) when its file is not in the Report Graphics folder.
    void GraphicCheckBoxClick(int logo);
    // "Load": picks a picture; one from elsewhere is copied into the Report Graphics folder
    // (asking before it replaces a file of the same name there).
    void LoadGraphicFile(int logo);
    void LoadDefaultsButtonClick();
    void SaveDefaultButtonClick();
    void AboutGraphicsButtonClick();
    void GenerateButtonClick();
    void CondensedCheckBoxClick();

    // --- The condensed panel ---

    int MaxCondensedFields() const;
    int CountCondensedFields() const;
    void SetUpCondensedOptions();
    void ShowCondensedFieldCount(int n);

    // --- The report ---

    // The choices as the report routines read them.
    GraphicReportOptionsType Choices() const;
    // Lays the report of the graphic table out, writes and uploads its PDF when the race is
    // registered, tells how the upload went and what the table could not hold, shows the preview.
    void GenerateReport();
    // The referee's report of run 1 or 2, after the user confirmed what it needs.
    void RefereeReport(int runNum);

    // The setters of the report layout (GraphicReport()).
    void SetHeaderField(const QString &fieldName, const QString &s, bool visible);
    void SetVisible(const QString &fieldName, bool visible);
    void SetLineVisible(const QString &fieldName, bool visible);
    void SetRaceData(int fieldNum, const QString &a, const QString &b, const QString &c, bool visible);
    void SetAlpineCombinedFields(const QString &fieldName, double left, double width, bool visible);
    void SetForNumRuns(int n);
    void SetJuryBandVisible(bool v);
    void SetBottomBands(bool tdVisible, bool othersVisible);
    void SetField(int &item, int &leftPos, int width, int padding, bool bold, QChar justify, const QString &s);
    void SaveStyleItem(int styleNum, int item, int left, int width, bool bold, QChar justify);
    void SetReportStyle(int n);

    // The texts of the window's messages.
    static const QString AboutGraphicsText;
    static const QString GraphicMissingText;
    static const QString TooManyFieldsText;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void showPreviewWindow(const PreparedReportType &report, const ReportPdfInfoType &info, const QString &exportName);
    void waitWithEvents(int ms);

    TGraphicsReportProgressForm &progress_;
    // Set while GenerateReport runs.
    bool generating_ = false;
};

} // namespace pistora
