/*
 * Shows the para classes with their factor for each discipline in a read-only table under an
 * explanatory text. Each showing refills the grid from ParaClasses and then widens the window to
 * fit it. Cells reads the finished grid back with the titles as row 0, so its rows have the same
 * numbers as the class table. The two category methods only pass on to the free functions of the
 * same name.
 */
#include "frame/dialogs/ParaClassesForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/ParaClasses.h"
#include "core/base/TextUtils.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

// The order has to match the cells array in FillParaGrid, and Columns has to equal the number of
// titles, since it sizes both the grid and that array.
const char *const Titles[] = {"Class", "SL Factor", "GS Factor", "SG Factor", "DH Factor"};
constexpr int Columns = 5;

} // namespace

TParaInfoForm::TParaInfoForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ParaInfoForm"));
    setWindowTitle(QStringLiteral("Para Racer Information"));
    Label1 = new QLabel(
        QStringLiteral("On alpine para events every time is adjusted with the factor of the racer's class and the "
                       "discipline. The class comes from the points list, or is typed in the competitor editor, "
                       "where the factor may also be overwritten. Every screen shows the adjusted time except the "
                       "competitor editor, which shows and edits the actual time as well."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    ParaGrid = new QTableWidget(ParaClassCount, Columns, this);
    ParaGrid->setObjectName(QStringLiteral("ParaGrid"));
    ParaGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ParaGrid->verticalHeader()->hide();
    QFont bold = ParaGrid->horizontalHeader()->font();
    bold.setBold(true);
    ParaGrid->horizontalHeader()->setFont(bold);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    ParaGrid->setFont(fixed);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ParaGrid, 1);
    layout->addLayout(buttons);
    resize(520, 560);
}

// The namespace prefix is needed: inside the class the bare name finds this method, which would
// then call itself without end.
int TParaInfoForm::ParaCategory(const QString &paraClass)
{
    return pistora::ParaCategory(paraClass);
}

QString TParaInfoForm::ParaCategoryDescription(const QString &paraClass)
{
    return pistora::ParaCategoryDescription(paraClass);
}

// May run repeatedly: setItem hands each new item to the table, which deletes the one it replaces.
void TParaInfoForm::FillParaGrid()
{
    GuardedVoid("ParaInfo", 201, [this] {
        QStringList titles;
        for (const char *t : Titles)
            titles << QString::fromLatin1(t);
        ParaGrid->setHorizontalHeaderLabels(titles);
        const auto &table = ParaClasses();
        // The class table is used from index 1 to ParaClassCount while the grid counts from 0, so
        // class 1 lands in grid row 0.
        for (int row = 1; row <= ParaClassCount; ++row) {
            const ParaDataType &p = table[row];
            const QString cells[Columns] = {p.Class, ScaledToText(p.SLFactor, 12, 4), ScaledToText(p.GSFactor, 12, 4),
                                            ScaledToText(p.SGFactor, 12, 4), ScaledToText(p.DHFactor, 12, 4)};
            for (int col = 0; col < Columns; ++col) {
                auto *item = new QTableWidgetItem(cells[col]);
                // Only the factors are aligned right, so that their digits line up; the class name
                // in column 0 stays left.
                if (col > 0)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                ParaGrid->setItem(row - 1, col, item);
            }
        }
        // Every column as wide as its widest text, and the window as wide as the table.
        ParaGrid->resizeColumnsToContents();
        // Adds both frame edges and room for the vertical scroll bar to the columns. With a frame
        // of 1, a bar of 15 and five columns of 100 the minimum is 2 + 15 + 500 = 517.
        int width = 2 * ParaGrid->frameWidth() + ParaGrid->verticalScrollBar()->sizeHint().width();
        for (int col = 0; col < Columns; ++col)
            width += ParaGrid->columnWidth(col);
        ParaGrid->setMinimumWidth(width);
        // The layout margins lie outside the grid and are added for the window. qMax lets the
        // window grow but not shrink, so a wider size set by the user stays.
        if (QLayout *l = layout())
            resize(qMax(this->width(), width + l->contentsMargins().left() + l->contentsMargins().right()),
                   this->height());
    });
}

// Row 0 is the header and row 1 the first class, which is grid row 0. A title or cell that has not
// been filled gives an empty string.
QString TParaInfoForm::Cells(int col, int row) const
{
    if (row == 0) {
        const QTableWidgetItem *title = ParaGrid->horizontalHeaderItem(col);
        return title ? title->text() : QString();
    }
    const QTableWidgetItem *item = ParaGrid->item(row - 1, col);
    return item ? item->text() : QString();
}

// The grid is filled before the base class handles the event, so the rows and the width are
// settled first.
void TParaInfoForm::showEvent(QShowEvent *event)
{
    FillParaGrid();
    QDialog::showEvent(event);
}

} // namespace pistora
