/*
 * Shows the competitor list as a table and reports what the user does with it as signals. The
 * model keeps the titles and makes a row's texts when they are first asked for, holding them until
 * the next Refill. The grid wraps Qt's rows, counted from 0, in rows counted from 1, so that they
 * match list positions, and carries selection and scrolling over a refill. The tab creates the
 * buttons, menus and labels around the grid and lays them out, but connects none of the buttons
 * itself.
 */
#include "frame/tabs/CompetitorsTab.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace pistora {

// --- Model -------------------------------------------------------------------------------------

TCompetitorGridModel::TCompetitorGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int TCompetitorGridModel::rowCount(const QModelIndex &parent) const
{
    // An empty half still shows one (empty) row under the titles.
    return parent.isValid() ? 0 : qMax(numberComps_ + (emptyRowAdded_ ? 1 : 0), 1);
}

void TCompetitorGridModel::AddEmptyRow()
{
    // An empty half already shows one blank row, so a second is not added. Calling this twice adds
    // one row, and Refill takes it away again.
    if (emptyRowAdded_ || numberComps_ == 0)
        return;
    beginInsertRows(QModelIndex(), numberComps_, numberComps_);
    // The flag changes rowCount, so it must be set between the begin and end calls for the views
    // to see the row count change at the right moment.
    emptyRowAdded_ = true;
    endInsertRows();
}

int TCompetitorGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : header_.ColCount;
}

// The position counts from 1 and must lie within numberComps_; Cell checks that before calling. A
// row is built once, so a later change to a competitor shows only after Refill. The reference
// returned is good until then.
const std::array<QString, GridMaxColumns> &TCompetitorGridModel::RowTexts(int position) const
{
    const size_t i = size_t(position - 1);
    if (!made_[i]) {
        rows_[i] = CompetitorGridRow(context_, position);
        made_[i] = true;
    }
    return rows_[i];
}

QString TCompetitorGridModel::Cell(int col, int row) const
{
    if (col < 0 || col >= GridMaxColumns || row < 0)
        return QString();
    // Row 0 is the title row, as the grid's rows count from 1.
    if (row == 0)
        return header_.Title[size_t(col)];
    // The blank row lies past the competitors and has no entry in rows_. With 3 competitors and an
    // added row, row 4 ends here.
    if (row > numberComps_)
        return QString();
    return RowTexts(row)[size_t(col)];
}

QVariant TCompetitorGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Cell(index.column(), index.row() + 1);
    // One hint serves all cells, whatever the row or column.
    if (role == Qt::ToolTipRole && !cellHint_.isEmpty())
        return cellHint_;
    return {};
}

QVariant TCompetitorGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= GridMaxColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return header_.Title[size_t(section)];
    if (role == Qt::ToolTipRole) {
        const QString &comment = header_.Comment[size_t(section)];
        return comment.isEmpty() ? QVariant() : QVariant(comment);
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

bool TCompetitorGridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= GridMaxColumns ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // Stored apart from header_, which Refill replaces, so a changed title outlives it. An empty
    // value blanks the title just until the next Refill, which then takes the title of the new
    // header.
    keptTitle_[size_t(section)] = value.toString();
    header_.Title[size_t(section)] = value.toString();
    Q_EMIT headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

void TCompetitorGridModel::Refill(const GridHeaderType &header, const GridRowContext &context, int numberComps)
{
    beginResetModel();
    // Comments set through SetComment are replaced here along with the rest of the header; unlike
    // titles they are not kept.
    header_ = header;
    for (size_t c = 0; c < keptTitle_.size(); ++c)
        if (!keptTitle_[c].isEmpty())
            header_.Title[c] = keptTitle_[c];
    context_ = context;
    // Cut to 0 to 500, so 620 would show 500 rows. rows_ and made_ are sized from the cut number
    // and must stay the same length, as RowTexts uses one index for both.
    numberComps_ = qBound(0, numberComps, 500);
    emptyRowAdded_ = false;
    rows_.assign(size_t(numberComps_), {});
    // Marks every row as not made. The texts are then built only for rows that are asked for,
    // which keeps a refill of a long list cheap.
    made_.assign(size_t(numberComps_), false);
    endResetModel();
}

void TCompetitorGridModel::SetComment(int col, const QString &comment)
{
    // An unchanged comment sends no signal, so setting it again causes no repaint of the title.
    if (col < 0 || col >= GridMaxColumns || header_.Comment[size_t(col)] == comment)
        return;
    header_.Comment[size_t(col)] = comment;
    Q_EMIT headerDataChanged(Qt::Horizontal, col, col);
}

// --- View --------------------------------------------------------------------------------------

namespace {

// Cells are one line of plain text: drawn directly, without the general delegate's layout of
// icons, check boxes and decorations, as a full grid repaints often during a race.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        // Filled before the test for empty text, so the highlight of a selected row runs unbroken
        // through its blank cells.
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        // The view uses one painter for many cells, so the font and pen set here must not leak
        // into the next.
        painter->save();
        painter->setFont(option.font);
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(3, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        painter->restore();
    }
};

} // namespace

TCompetitorGrid::TCompetitorGrid(QWidget *parent)
    : QTableView(parent)
    , model_(new TCompetitorGridModel(this))
{
    setObjectName(QStringLiteral("CompGrid"));
    setModel(model_);
    // The view does not take ownership of a delegate; the parent given here is what deletes it.
    setItemDelegate(new GridCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // One unbroken block at most, so SelectionTop and SelectionBottom together describe the whole
    // selection.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setShowGrid(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setFixedHeight(20);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = font();
    f.setFamily(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
    QFont bold = f;
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    // Without tracking, mouse moves arrive only while a button is held, and GridMouseMove would
    // stay silent on plain hovering.
    setMouseTracking(true);
    horizontalHeader()->setMouseTracking(true);
    horizontalHeader()->viewport()->setMouseTracking(true);
    // The titles' mouse events go to the header's viewport and not to this widget, so they are
    // picked up by a filter.
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TCompetitorGrid::GridTitleClick);
    connect(this, &QAbstractItemView::clicked, this, [this] { Q_EMIT GridClick(); });
}

QString TCompetitorGrid::Comment(int col) const
{
    return model_->headerData(col, Qt::Horizontal, Qt::ToolTipRole).toString();
}

// Without a current cell the answer is row 1, never 0, so callers get a row that exists.
int TCompetitorGrid::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

int TCompetitorGrid::SelectionTop() const
{
    int top = -1;
    // The selection may be held in several ranges in no set order, so the smallest top is searched
    // for. Model rows 4 to 6 give 5 here and 7 from SelectionBottom.
    for (const QItemSelectionRange &range : selectionModel()->selection())
        if (top < 0 || range.top() < top)
            top = range.top();
    // Nothing selected counts as a block of one, the current row.
    return top < 0 ? Row() : top + 1;
}

int TCompetitorGrid::SelectionBottom() const
{
    int bottom = -1;
    for (const QItemSelectionRange &range : selectionModel()->selection())
        bottom = qMax(bottom, range.bottom());
    return bottom < 0 ? Row() : bottom + 1;
}

void TCompetitorGrid::SelectRows(int top, int bottom)
{
    const int last = model_->rowCount();
    // Both ends are pulled into the table: rows 12 to 15 asked of a table of 10 select row 10. A
    // bottom above the top becomes the top. rowCount is at least 1, so the bounds are never
    // reversed.
    top = qBound(1, top, last);
    bottom = qBound(top, bottom, last);
    const int lastColumn = qMax(0, model_->columnCount() - 1);
    const QItemSelection block(model_->index(top - 1, 0), model_->index(bottom - 1, lastColumn));
    // Moves the current cell without touching the selection; the next call then replaces the old
    // selection with the block.
    selectionModel()->setCurrentIndex(model_->index(top - 1, 0), QItemSelectionModel::NoUpdate);
    selectionModel()->select(block, QItemSelectionModel::ClearAndSelect);
}

int TCompetitorGrid::RowAt(const QPoint &viewportPos) const
{
    // Qt gives -1 below the last row, which becomes 0, the value for no row.
    const int row = rowAt(viewportPos.y());
    return row < 0 ? 0 : row + 1;
}

void TCompetitorGrid::Refill(const GridHeaderType &header, const GridRowContext &context, int numberComps)
{
    // All of this must be read before the model is refilled, because the reset clears the
    // selection and the current cell.
    const int top = SelectionTop();
    const int bottom = SelectionBottom();
    const int current = Row();
    const int vertical = verticalScrollBar() ? verticalScrollBar()->value() : 0;
    const int horizontal = horizontalScrollBar() ? horizontalScrollBar()->value() : 0;
    model_->Refill(header, context, numberComps);
    // If the list became shorter, the block is cut to it: rows 8 to 10 of a list that now has 5
    // become row 5.
    SelectRows(top, bottom);
    // SelectRows leaves the current cell at the top of the block. When it stood elsewhere, as
    // after selecting upwards, it is put back, provided the row still exists.
    if (current != top && current >= 1 && current <= model_->rowCount())
        selectionModel()->setCurrentIndex(model_->index(current - 1, 0), QItemSelectionModel::NoUpdate);
    // Last, because changing the current cell can scroll the view.
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

bool TCompetitorGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseMove) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The column under the mouse, or -1 to the right of the last title. The event is only
        // watched and goes on to the header, so resizing and clicking columns still work.
        Q_EMIT GridMouseMove(horizontalHeader()->logicalIndexAt(mouse->position().toPoint()));
    }
    return QTableView::eventFilter(watched, event);
}

void TCompetitorGrid::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    // Over the cells there is no title, so -1 tells the receiver that the mouse has left the
    // titles.
    Q_EMIT GridMouseMove(-1);
}

void TCompetitorGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The table handles the release first, so the signal's receiver finds the selection settled.
    // The first point sent is in viewport coordinates, as RowAt expects.
    QTableView::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        Q_EMIT GridRightMouseUp(event->position().toPoint(), event->globalPosition().toPoint());
}

void TCompetitorGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT GridDblClick();
}

void TCompetitorGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Escape ends the Move window's mode and then does what it does in any table.
    if (key == Qt::Key_Escape)
        Q_EMIT GridKeyDown(key);
    // Taken whole: the table does not see these two keys.
    if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
        Q_EMIT GridKeyDown(key);
        event->accept();
        return;
    }
    const QString text = event->text();
    // The length is tested first because modifier keys give an empty text, and contains is true
    // for an empty string. Shift is allowed, so both cases of a letter work. Letters accepted here
    // do not reach the table, whose search by typing would otherwise move the current row.
    if (text.size() == 1 && QStringLiteral("IiDdEeFfMm").contains(text) &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        Q_EMIT GridKeyPress(text);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// --- Tab ---------------------------------------------------------------------------------------

namespace {

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    // A click does not take the focus, so the grid keeps it and its Insert, Delete and letter keys
    // go on working after a button is pressed.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// Creates every widget before any layout, as the layouts only place what already exists. All have
// the tab as parent, which deletes them. Buttons hidden or disabled here stay so until other code
// changes them.
TCompetitorsTab::TCompetitorsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetCompetitors"));

    InsertCompButton = Button(this, "InsertCompButton", QStringLiteral("&Insert "));
    EditCompButton = Button(this, "EditCompButton", QStringLiteral("&Edit Comp"));
    DeleteButton = Button(this, "DeleteButton", QStringLiteral("&Delete"));
    FindButton = Button(this, "FindButton", QStringLiteral("&Find"));
    SortButton = Button(this, "SortButton", QStringLiteral("Sort"));
    MoveButton = Button(this, "MoveButton", QStringLiteral("Move"));
    PrintButton = Button(this, "PrintButton", QStringLiteral("Report"));
    OtherOptionsButton = Button(this, "OtherOptionsButton", QStringLiteral("Other Options"));
    TODEditButton = Button(this, "TODEditButton", QStringLiteral("TOD Edit"));
    TODEditButton->setToolTip(QStringLiteral("Edit Time of Day / Intervals"));
    TODFixButton = Button(this, "TODFixButton", QStringLiteral("TOD Fix"));
    HideButton = Button(this, "HideButton", QStringLiteral("Hide     "));
    HideHelpButton = Button(this, "HideHelpButton", QStringLiteral("?"));
    StatsButton = Button(this, "StatsButton", QStringLiteral("Stats"));
    SendUSCSAButton = Button(this, "SendUSCSAButton", QStringLiteral("Send to USCSA"));
    SendUSCSAButton->hide();
    ExposeButton = Button(this, "ExposeButton", QStringLiteral("Expose"));
    ExposeButton->setEnabled(false);
    LargeTextCheckBox = new QCheckBox(QStringLiteral("Larger Text"), this);
    LargeTextCheckBox->setObjectName(QStringLiteral("LargeTextCheckBox"));
    LargeTextCheckBox->setEnabled(false);

    AuditLabel = new QLabel(this);
    AuditLabel->setObjectName(QStringLiteral("AuditLabel"));
    AuditLabel->hide();
    HiddenLabel = new QLabel(this);
    HiddenLabel->setObjectName(QStringLiteral("HiddenLabel"));
    HiddenLabel->hide();

    CompGrid = new TCompetitorGrid(this);

    CompPopUpMenu = new QMenu(this);
    CompPopUpMenu->setObjectName(QStringLiteral("CompPopUpMenu"));
    OtherOptionsPopUp = new QMenu(this);
    OtherOptionsPopUp->setObjectName(QStringLiteral("OtherOptionsPopUp"));
    SortPopUp = new QMenu(this);
    SortPopUp->setObjectName(QStringLiteral("SortPopUp"));

    AlternateUseforRacePtsColumn1 = OtherOptionsPopUp->addMenu(QStringLiteral("Alternate Use for Race Pts Column"));
    AlternateUseforRacePtsColumn1->setObjectName(QStringLiteral("AlternateUseforRacePtsColumn1"));
    // The submenu and its entry in the parent menu are separate objects; both carry the name, so
    // either can be looked up by it.
    AlternateUseforRacePtsColumn1->menuAction()->setObjectName(QStringLiteral("AlternateUseforRacePtsColumn1"));
    auto *group = new QActionGroup(AlternateUseforRacePtsColumn1);
    group->setExclusive(true);
    // The index in this table is the code of the use, so its order must match the AltUse
    // constants. A new use needs its row at the place of its code.
    const struct {
        const char *name, *caption;
    } uses[AltColumnUseCount] = {{"AltUseRacePts", "Race Pts"},
                                 {"AltUseAmountPaid", "Amount Paid"},
                                 {"AltUseCustom1", "Custom 1"},
                                 {"AltUseCustom2", "Custom 2"},
                                 {"AltUseCrossReference1", "Cross Reference 1"},
                                 {"AltUseCrossReference2", "Cross Reference 2"},
                                 {"AltUseParaClass", "Para Class"}};
    for (int code = 0; code < AltColumnUseCount; ++code) {
        QAction *a = AlternateUseforRacePtsColumn1->addAction(QString::fromLatin1(uses[code].caption));
        a->setObjectName(QString::fromLatin1(uses[code].name));
        a->setCheckable(true);
        // Starts on the Race Pts use; the exclusive group then unchecks the old choice when
        // another is picked.
        a->setChecked(code == AltUseRacePts);
        group->addAction(a);
        AltUse[code] = a;
    }

    // The buttons in two rows, so that they fit a window 1024 pixels wide in any font.
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{InsertCompButton, EditCompButton, DeleteButton, FindButton,
                                                       SortButton, MoveButton, PrintButton, OtherOptionsButton})
        buttons->addWidget(w);
    buttons->addStretch(1);
    auto *moreButtons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{TODEditButton, TODFixButton, HideButton, HideHelpButton, StatsButton,
                                                       SendUSCSAButton})
        moreButtons->addWidget(w);
    moreButtons->addStretch(1);
    moreButtons->addWidget(LargeTextCheckBox);
    // A long audit summary wraps rather than widen the tab.
    AuditLabel->setWordWrap(true);
    // The width the text would like is ignored, and the label takes what the row has left through
    // its stretch of 1.
    AuditLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *labels = new QHBoxLayout;
    labels->addWidget(AuditLabel, 1);
    labels->addWidget(HiddenLabel);
    labels->addWidget(ExposeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(moreButtons);
    layout->addLayout(labels);
    // The only stretch in the column, so the grid gets the height left over by the rows above.
    layout->addWidget(CompGrid, 1);
}

// Leaves out InsertCompButton and the whole second row, so whatever a caller does to this group
// does not touch them.
QList<QPushButton *> TCompetitorsTab::ListButtons() const
{
    return {EditCompButton, DeleteButton, FindButton, SortButton, MoveButton, PrintButton, OtherOptionsButton};
}

} // namespace pistora
