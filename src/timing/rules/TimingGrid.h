#pragma once

// A text grid of a timing screen, as the screen's rules fill it and its window shows it (a table
// model). Rows are numbered as the screen counts them: a grid with a header row, or one whose row
// 0 is not shown, starts its rows at 1 (the header row is the view's header), the others at 0.
//
// A cell is written only when its text changes: the on-course rows are redrawn every 100 ms, and a
// rewrite of an unchanged cell would make the view repaint (flicker) for nothing.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace pistora {

class TTimingGrid : public QAbstractTableModel {
    Q_OBJECT

public:
    // `firstRow`: the number of the first row shown (0 or 1).
    explicit TTimingGrid(int firstRow = 0, QObject *parent = nullptr);

    int FirstRow() const { return firstRow_; }

    // Rows as the screen counts them (a header row or an unshown row 0 included).
    int RowCount() const { return firstRow_ + int(cells_.size()); }
    int ColumnCount() const { return columns_; }
    // Rows and columns are set as wholes; new cells are empty, cut cells are gone.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    void SetHeaders(const QStringList &headers);
    QStringList Headers() const { return headers_; }

    // A cell outside the grid reads empty and is never written.
    QString Cell(int row, int column) const;
    // True when the text changed.
    bool SetCell(int row, int column, const QString &text);
    void ClearRow(int row);
    void ClearAll();
    // A new empty row at `row` (the rows from there move down one), or the row taken out.
    void InsertRow(int row);
    void RemoveRow(int row);

    // Cells actually written so far (for the refresh cost).
    qint64 CellWrites() const { return writes_; }

    // The one cell the user may type in; edits go to CellEdited instead of the cell.
    void SetEditableCell(int row, int column);
    std::function<void(const QString &text)> CellEdited;

    // The model.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    bool inside(int row, int column) const;

    int firstRow_;
    int columns_ = 0;
    QList<QStringList> cells_; // shown rows, each `columns_` cells
    QStringList headers_;
    int editableRow_ = -1;
    int editableColumn_ = -1;
    qint64 writes_ = 0;
};

} // namespace pistora
