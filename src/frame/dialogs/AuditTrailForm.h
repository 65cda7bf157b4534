#pragma once

#include "core/model/RaceData.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace pistora {

// "Result Audit": where the result of each run of one competitor came from, newest entry first.
class TAuditForm : public QDialog {
    Q_OBJECT

public:
    explicit TAuditForm(QWidget *parent = nullptr);

    // The competitor shown; the caller sets it before showing the window.
    CompetitorType AuditComp;

    QLabel *BibLabel = nullptr;
    QLabel *NameLabel = nullptr;
    QLabel *Label3 = nullptr;
    // " Run (click to change) ": "1st Run" (0, chosen when the window opens) or "2nd Run" (1).
    QGroupBox *RunRadio = nullptr;
    QPlainTextEdit *HelpMemo = nullptr;
    // "Computer Date", "& Time", "Result", "Source"; one row per audit line, at least one.
    QTableWidget *AuditGrid = nullptr;
    QPushButton *OKButton = nullptr;

    // The run shown (1 or 2); choosing one refills the grid.
    int Run() const;
    void SetRun(int run);
    // Fills the labels and the grid from AuditComp; run on show and on a change of the run.
    void FillAuditGrid();
    // The text of a grid cell, row 0 being the title row.
    QString Cells(int col, int row) const;

    static QString HelpText();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QButtonGroup *runs_ = nullptr;
};

} // namespace pistora
