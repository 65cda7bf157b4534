#pragma once

#include "core/records/ImportExportSettings.h"
#include "entries/rules/ExportFields.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pistora {

class TRadioGroup;

// "Export Competitors": the competitors Start..Fini of the current half to a delimited file, one
// line each, with the fields the user picks in the order given. The dialog reads the race and
// changes nothing in it; its choices outlive it in ExportSettings once a file was written.
class TExportForm : public QDialog {
    Q_OBJECT

public:
    explicit TExportForm(QWidget *parent = nullptr);

    // The list positions to export (1-based, Start <= Fini).
    int Start = 1;
    int Fini = 0;

    QLabel *Label1 = nullptr;
    QLabel *NumberLabel = nullptr;
    QListWidget *Available = nullptr;
    QListWidget *ToExport = nullptr;
    QPushButton *Right1Button = nullptr;
    QPushButton *RightAllButton = nullptr;
    QPushButton *Left1Button = nullptr;
    QPushButton *LeftAllButton = nullptr;
    QPushButton *UpButton = nullptr;
    QPushButton *DownButton = nullptr;
    TRadioGroup *DelimiterRadio = nullptr;
    QCheckBox *TextQuoted = nullptr;
    QCheckBox *HeaderLine = nullptr;
    QCheckBox *UTF8CheckBox = nullptr;
    QComboBox *TimeFormatCombo = nullptr;
    QPushButton *LoadButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *ClearButton = nullptr;
    QPushButton *Button2 = nullptr; // "set to Export System B Times"
    QGroupBox *PreviewBox = nullptr;
    QPlainTextEdit *PreviewMemo = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    // The counts and caption, the controls from ExportSettings, both lists and the preview; run
    // when the dialog is shown and again after Load Settings, Clear and System B.
    void FormShow();
    void ExportFieldNames();
    void ShowSavedExportColumns();
    void StoreExportSettings();
    // What the controls set up, for the lines and the file.
    ExportLayout Layout() const;
    QString ExportCompetitorLine(int position) const;
    QString BuildExportHeaderLine() const;
    void RefreshExportPreview();

    void OKButtonClick();
    void SaveButtonClick();
    void LoadButtonClick();
    void ClearButtonClick();
    void Button2Click();
    void Right1ButtonClick();
    void RightAllButtonClick();
    void Left1ButtonClick();
    void LeftAllButtonClick();
    void UpButtonClick();
    void DownButtonClick();
    void DelimiterRadioClick();
    void TimeFormatComboChange();

    // The entries of a list, in order.
    static QStringList Items(const QListWidget *list);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The number of competitors the range covers in the current half.
    int competitorCount() const;
    // The dialog's own choices as settings.
    ExportType dialogSettings() const;
    void moveItem(QListWidget *from, QListWidget *to, int row);
    void swapWithNeighbour(int offset);
    bool filling_ = false;
};

} // namespace pistora
