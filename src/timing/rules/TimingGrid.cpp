/*
 * Holds the grid's texts as one list per shown row and translates between the screen's row numbers
 * and the model's, which start at 0: firstRow_ is subtracted on the way in and added back when a
 * view asks. Changes of shape run between the model's begin and end calls, and a changed text is
 * followed by dataChanged, so attached views stay in step. Each row must hold exactly columns_
 * texts, because Cell and SetCell check the column against columns_ and not against the row
 * itself.
 */
#include "timing/rules/TimingGrid.h"

namespace pistora {

TTimingGrid::TTimingGrid(int firstRow, QObject *parent) : QAbstractTableModel(parent), firstRow_(firstRow) {}

bool TTimingGrid::inside(int row, int column) const
{
    return row >= firstRow_ && row < RowCount() && column >= 0 && column < columns_;
}

void TTimingGrid::SetRowCount(int rows)
{
    // The count includes the row that is not shown: with firstRow_ 1, SetRowCount(5) keeps 4
    // lists, numbered 1 to 4. A count below firstRow_ leaves no rows.
    const int shown = qMax(0, rows - firstRow_);
    const int now = int(cells_.size());
    if (shown > now) {
        // The model takes the first and last new row, both inclusive: growing from 4 to 6
        // announces rows 4 and 5.
        beginInsertRows(QModelIndex(), now, shown - 1);
        while (cells_.size() < shown) {
            QStringList row;
            for (int c = 0; c < columns_; ++c)
                row << QString();
            cells_.append(row);
        }
        endInsertRows();
    } else if (shown < now) {
        beginRemoveRows(QModelIndex(), shown, now - 1);
        cells_.resize(shown);
        endRemoveRows();
    }
}

void TTimingGrid::SetColumnCount(int columns)
{
    columns = qMax(0, columns);
    if (columns == columns_)
        return;
    // A reset makes views drop their selection and any open editor, which is why an unchanged
    // count returns before it.
    beginResetModel();
    columns_ = columns;
    for (QStringList &row : cells_) {
        while (row.size() < columns_)
            row << QString();
        row = row.mid(0, columns_);
    }
    endResetModel();
}

void TTimingGrid::SetHeaders(const QStringList &headers)
{
    headers_ = headers;
    // With no columns yet there is no valid section range to announce; the reset in SetColumnCount
    // makes views read the headers later.
    if (columns_ > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

QString TTimingGrid::Cell(int row, int column) const
{
    return inside(row, column) ? cells_.at(row - firstRow_).at(column) : QString();
}

bool TTimingGrid::SetCell(int row, int column, const QString &text)
{
    if (!inside(row, column))
        return false;
    QString &cell = cells_[row - firstRow_][column];
    // This test keeps both the repaint and the write count down to real changes, also for ClearRow
    // and ClearAll, which go through here.
    if (cell == text)
        return false;
    cell = text;
    ++writes_;
    const QModelIndex at = index(row - firstRow_, column);
    Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    return true;
}

void TTimingGrid::ClearRow(int row)
{
    for (int c = 0; c < columns_; ++c)
        SetCell(row, c, QString());
}

void TTimingGrid::ClearAll()
{
    for (int r = firstRow_; r < RowCount(); ++r)
        ClearRow(r);
}

void TTimingGrid::InsertRow(int row)
{
    // A row past either end is moved to the nearest end, so an insert always adds a row, whereas
    // RemoveRow ignores a row outside the grid.
    const int at = qBound(0, row - firstRow_, int(cells_.size()));
    QStringList empty;
    for (int c = 0; c < columns_; ++c)
        empty << QString();
    beginInsertRows(QModelIndex(), at, at);
    cells_.insert(at, empty);
    endInsertRows();
}

void TTimingGrid::RemoveRow(int row)
{
    const int at = row - firstRow_;
    if (at < 0 || at >= cells_.size())
        return;
    beginRemoveRows(QModelIndex(), at, at);
    cells_.removeAt(at);
    endRemoveRows();
}

void TTimingGrid::SetEditableCell(int row, int column)
{
    // The row is kept in the screen's numbering and does not move with InsertRow or RemoveRow. The
    // default of -1 matches no cell, so nothing is editable until this is called.
    editableRow_ = row;
    editableColumn_ = column;
}

int TTimingGrid::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : int(cells_.size());
}

int TTimingGrid::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant TTimingGrid::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // The edit role gets the same text, so an editor opens with what the cell shows.
    return Cell(index.row() + firstRow_, index.column());
}

QVariant TTimingGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return section >= 0 && section < headers_.size() ? headers_.at(section) : QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TTimingGrid::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.row() + firstRow_ == editableRow_ && index.column() == editableColumn_)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TTimingGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // With a handler set, the cell keeps its old text until the handler's owner writes it with
    // SetCell. True is returned either way, as the edit was taken.
    if (CellEdited)
        CellEdited(value.toString());
    else
        SetCell(index.row() + firstRow_, index.column(), value.toString());
    return true;
}

} // namespace pistora
