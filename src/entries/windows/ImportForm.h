#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace pistora {

class TRadioGroup;

// "Import": competitors from a comma- or tab-separated file into the current half. The user says
// how the file is laid out and what each column is used for; the preview shows the first lines
// split as the import will split them. The options outlive the dialog in ImportSettings.
class TImportForm : public QDialog {
    Q_OBJECT

public:
    explicit TImportForm(QWidget *parent = nullptr);

    TRadioGroup *SeparatorRadioGroup = nullptr;
    // The lines to skip: a read-only edit with its up/down arrows, 0 to 100.
    QSpinBox *LinesToIgnore = nullptr;
    TRadioGroup *DuplicatesRadio = nullptr;
    QRadioButton *DuplicatesByBibRadio = nullptr;
    QRadioButton *DuplicatesByNumberRadio = nullptr;
    QCheckBox *UTF8CheckBox = nullptr;
    // One row per file column: "Column n" and its use, picked from a drop-down only.
    QTableWidget *FieldDefine = nullptr;
    // Row 0 "  Column n", row 1 three blanks and the column's use (what the import reads), rows
    // 2 to 6 the first five lines.
    QTableWidget *Preview = nullptr;
    QPushButton *LoadButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QPushButton *SpeedButton1 = nullptr; // "Clear All Columns"
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    // Closes the dialog right after it was shown (no file chosen, a locked or empty file).
    QTimer *Timer1 = nullptr;

    // The file being imported, the number of its columns, and whether the dialog is to close.
    QString FileName;
    int NumColumns = 0;
    bool CloseWanted = false;
    // Whether the USCSA member list holds a number; unset while no list is loaded.
    std::function<bool(const QString &)> KnownUSCSANumber;

    // The file choice and the controls from ImportSettings; run once when the dialog is shown.
    void FormShow();
    // Mode 1 fills the preview, mode 2 runs the import; false only when the user cancels at the
    // question on a missing key column.
    bool ImportCompetitors(int mode);
    // Counts the file's columns and rebuilds the column table and the preview's two heading rows.
    void DefineImportColumns();
    // Whenever the file or its encoding is chosen: a file that is not text in the chosen encoding
    // is said so, and the other encoding is offered where the file reads in it.
    void CheckFileEncoding();
    // The dialog into ImportSettings, then the defaults file saved.
    void StoreImportSettings();

    // The text of a preview cell (column 0-based, row 0..6).
    QString Cells(int col, int row) const;
    // The use of column table row n (1-based), and choosing one as the drop-down does.
    QString ColumnUseOf(int n) const;
    void FieldDefineSetEditText(int n, const QString &use);

    void OKButtonClick();
    void LoadButtonClick();
    void SaveButtonClick();
    void SpeedButton1Click();
    void SeparatorRadioGroupClick();
    void LinesToIgnoreChange();
    void UTF8CheckBoxClick();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void closeSoon();
    // The separator, lines to skip, duplicates handling and encoding from ImportSettings (the
    // duplicate detection stays as it is); run with filling_ set.
    void showSettings();
    // The columns counted again and the preview refilled, unless the dialog is closing.
    void showColumnsAndPreview();
    QChar separator() const;
    void setPreviewCell(int col, int row, const QString &text);
    bool shown_ = false;
    // Set while the program fills the controls, so their change handlers stay quiet.
    bool filling_ = true;
};

} // namespace pistora
