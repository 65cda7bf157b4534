#pragma once

#include "entries/rules/Vola2Form.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace pistora {

// "Open Vola File": the events of the Vola folder, one row per event number; OK (or a double
// click) takes the selected event when its files are there and the Vola program is closed.
class TVolaOpenForm : public QDialog {
    Q_OBJECT

public:
    TVolaOpenForm(TVola2Form &link, QWidget *parent = nullptr);

    // The event chosen, 1 to 200.
    qint32 VolaRaceNumber = 0;

    void FormShow();
    void ListVolaEvents();
    void OKButtonClick();
    void GridDblClickCell(int row, int column);
    void SpeedButton1Click();
    void Label6Click();

    QLabel *Label3 = nullptr;       // the folder
    QLabel *DefaultLabel = nullptr; // "Default Location:"
    QLabel *DefaultPath = nullptr;
    QLabel *Label6 = nullptr;       // "Vola Interface Documentation"
    QPushButton *SpeedButton1 = nullptr;
    QTableWidget *Grid = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TVola2Form &link_;
    QList<VolaEventListRow> rows_;
};

} // namespace pistora
