#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace pistora {

// "Para Racer Information": the para class table with its time factors per discipline.
class TParaInfoForm : public QDialog {
    Q_OBJECT

public:
    explicit TParaInfoForm(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    // Title row "Class", "SL Factor", "GS Factor", "SG Factor", "DH Factor" and the 19 classes.
    QTableWidget *ParaGrid = nullptr;
    QPushButton *OKButton = nullptr;

    // The category of a class (1..3; 9 when the class is not in the table) and its description.
    static int ParaCategory(const QString &paraClass);
    static QString ParaCategoryDescription(const QString &paraClass);

    // Fills the grid; run when the window is shown.
    void FillParaGrid();
    // The text of a grid cell, row 0 being the title row.
    QString Cells(int col, int row) const;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace pistora
