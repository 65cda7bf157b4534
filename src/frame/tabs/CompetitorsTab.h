#pragma once

#include "frame/rules/GridColumns.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;

namespace pistora {

// The competitor list of the current half as a table model: row r (0-based) is list position
// r + 1, the columns and titles are those of the last fill. A fill only resets the model; a row's
// texts are made from the race the first time the view asks for them, so a fill costs the same
// for 5 competitors as for 500, and the view reads nothing it does not show.
class TCompetitorGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TCompetitorGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A title set from outside (the list-body abbreviation's "ACA/FIS#") stays through later fills,
    // which do not touch that column's title.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    // Shows a new fill: the title row, how cells are made, and the number of competitors.
    void Refill(const GridHeaderType &header, const GridRowContext &context, int numberComps);
    const GridHeaderType &Header() const { return header_; }
    int NumberComps() const { return numberComps_; }
    // One empty row under the last competitor (the end of the list as a Move target), until the
    // next fill.
    void AddEmptyRow();
    // Sets the hover hint of a title cell.
    void SetComment(int col, const QString &comment);
    // What the cells show as their hint (the main window's hint).
    void SetCellHint(const QString &hint) { cellHint_ = hint; }

    // The text of a cell in grid coordinates (row 0 is the title row).
    QString Cell(int col, int row) const;

private:
    const std::array<QString, GridMaxColumns> &RowTexts(int position) const;

    GridHeaderType header_ = InitialGridHeader();
    std::array<QString, GridMaxColumns> keptTitle_;
    GridRowContext context_;
    int numberComps_ = 0;
    bool emptyRowAdded_ = false;
    QString cellHint_;
    mutable std::vector<std::array<QString, GridMaxColumns>> rows_;
    mutable std::vector<bool> made_;
};

// The competitor grid: one title row, row selection of one block, hover hints on the titles. Row
// n of the grid (n from 1) is list position n; the view's row n - 1. The events the main window
// handles are forwarded as signals.
class TCompetitorGrid : public QTableView {
    Q_OBJECT

public:
    explicit TCompetitorGrid(QWidget *parent = nullptr);

    TCompetitorGridModel *Model() const { return model_; }

    // Grid coordinates: row 0 is the title row, rows 1..RowCount()-1 the competitors (an empty
    // half shows one empty row).
    int RowCount() const { return model_->rowCount() + 1; }
    int ColCount() const { return model_->columnCount(); }
    QString Cells(int col, int row) const { return model_->Cell(col, row); }
    QString Comment(int col) const;
    // The current row, and the selected block's top and bottom rows (the current row when
    // nothing is selected).
    int Row() const;
    int SelectionTop() const;
    int SelectionBottom() const;
    // Selects rows top..bottom (clamped to the grid) and makes top the current row.
    void SelectRows(int top, int bottom);
    // The grid row under a point of the view's viewport; 0 when there is none.
    int RowAt(const QPoint &viewportPos) const;

    // Refills the model and keeps the selected block and the current row where they were
    // (clamped to the new row count), as the list commands work on them across fills.
    void Refill(const GridHeaderType &header, const GridRowContext &context, int numberComps);

Q_SIGNALS:
    void GridMouseMove(int titleColumn); // -1 when the pointer is not over a title
    void GridRightMouseUp(const QPoint &viewportPos, const QPoint &globalPos);
    void GridClick();
    void GridDblClick();
    void GridTitleClick(int col);
    void GridKeyDown(int key);
    void GridKeyPress(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TCompetitorGridModel *model_;
};

// The "Competitors" tab of the main window: the current half's competitors in their grid, with
// the list commands' buttons, the result-audit and hidden-competitor labels and the pop-up menus
// of the tab. The commands behind the buttons and pop-ups are installed by their own areas.
class TCompetitorsTab : public QWidget {
    Q_OBJECT

public:
    explicit TCompetitorsTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Competitors"); }

    TCompetitorGrid *CompGrid = nullptr;

    QPushButton *InsertCompButton = nullptr;
    QPushButton *EditCompButton = nullptr;
    QPushButton *DeleteButton = nullptr;
    QPushButton *FindButton = nullptr;
    QPushButton *SortButton = nullptr;
    QPushButton *MoveButton = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *OtherOptionsButton = nullptr;
    QPushButton *TODEditButton = nullptr;
    QPushButton *TODFixButton = nullptr;
    QPushButton *HideButton = nullptr;
    QPushButton *HideHelpButton = nullptr;
    QPushButton *StatsButton = nullptr; // "Stats": counts of the current half's results
    QPushButton *SendUSCSAButton = nullptr; // "Send to USCSA", there for a USCSA event
    QPushButton *ExposeButton = nullptr;
    QLabel *AuditLabel = nullptr;
    QLabel *HiddenLabel = nullptr;
    QCheckBox *LargeTextCheckBox = nullptr;

    // Pop-up menus of the tab: the grid's, "Other Options" and "Sort".
    QMenu *CompPopUpMenu = nullptr;
    QMenu *OtherOptionsPopUp = nullptr;
    QMenu *SortPopUp = nullptr;
    // "Other Options" > the use of the alternate points column; items AltUseRacePts ..
    // AltUseParaClass, one of them ticked.
    QMenu *AlternateUseforRacePtsColumn1 = nullptr;
    QAction *AltUse[AltColumnUseCount] = {};

    // The buttons whose enabled state follows the list (all but Insert).
    QList<QPushButton *> ListButtons() const;

Q_SIGNALS:
    // A click on the grid (the Move dialog follows the current row).
    void CompGridRowClicked(int row);
    // The tab page changed: an open Move dialog closes.
    void CloseMoveDialog();
};

} // namespace pistora
