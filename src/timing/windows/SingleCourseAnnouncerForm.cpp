/*
 * Shows four live tables and copies of a few texts from a timing object it refers to but does not
 * own. Table changes arrive through the shared models, while the status texts and the title are
 * polled by a timer that starts in the constructor. Showing or resizing the window recalculates
 * the column widths and the height of one box. Data flows one way, from the timing object to the
 * widgets.
 */
#include "timing/windows/SingleCourseAnnouncerForm.h"

#include "core/base/ErrorTrace.h"
#include "timing/rules/AnnouncerLayout.h"
#include "timing/rules/SingleCourseTiming.h"
#include "widgets/DialogButtons.h"
#include "widgets/WindowRoom.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "SingleCourseAnnouncer";

} // namespace

// The timing object must outlive this window, since both the timer and the resize code read it
// through the stored reference. The window flag keeps this a separate top-level window even when
// it has a parent, which then still deletes it.
TSingleCourseAnnouncerForm::TSingleCourseAnnouncerForm(SingleCourseTiming &timing, QWidget *parent)
    : QWidget(parent, Qt::Window), timing_(timing)
{
    setObjectName(QStringLiteral("SingleCourseAnnouncerForm"));
    setWindowTitle(QStringLiteral("Single Course Timing - Announcer Screen"));
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    // The new layout installs itself on the box, which is why it is not stored. The later layout()
    // calls rely on it and would get null without it.
    const auto box = [this](const QString &caption, const QString &name) {
        auto *b = new QGroupBox(caption, this);
        b->setObjectName(name);
        new QVBoxLayout(b);
        return b;
    };
    StartBox = box(QStringLiteral("Start"), QStringLiteral("StartBox"));
    OnCourseBox = box(QStringLiteral("On Course"), QStringLiteral("OnCourseBox"));
    FinishedBox = box(QStringLiteral("Finished"), QStringLiteral("FinishedBox"));
    LeadersBox = box(QStringLiteral("Leaders"), QStringLiteral("LeadersBox"));
    StartGrid = makeGrid(timing.StartGrid, QStringLiteral("StartGrid"));
    OnCourseGrid = makeGrid(timing.OnCourseGrid, QStringLiteral("OnCourseGrid"));
    FinishedGrid = makeGrid(timing.FinishedGrid, QStringLiteral("FinishedGrid"));
    LeadersGrid = makeGrid(timing.LeadersGrid, QStringLiteral("LeadersGrid"));
    StartBox->layout()->addWidget(StartGrid);
    OnCourseBox->layout()->addWidget(OnCourseGrid);
    FinishedBox->layout()->addWidget(FinishedGrid);
    LeadersBox->layout()->addWidget(LeadersGrid);
    left->addWidget(StartBox);
    // The stretch of 1 gives the spare height of the column to this box, while the one above it
    // gets none. The right column works the same way, with its upper box given a fixed height by
    // FormResize.
    left->addWidget(OnCourseBox, 1);
    right->addWidget(FinishedBox);
    right->addWidget(LeadersBox, 1);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    outer->addLayout(columns, 1);
    auto *status = new QStatusBar(this);
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(this);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        status->addWidget(StatusPanel[i], i == 0 ? 1 : 0);
    }
    // Stands until the timing object has a text of its own for this panel, as MirrorTick skips
    // empty ones.
    StatusPanel[2]->setText(QStringLiteral("Time"));
    outer->addWidget(status);

    MirrorTimer = new QTimer(this);
    MirrorTimer->setInterval(100);
    connect(MirrorTimer, &QTimer::timeout, this, &TSingleCourseAnnouncerForm::MirrorTick);
    MirrorTimer->start();
    CloseOnEscape(this);
    FitWindowToRoom(this, QSize(1000, 700));
}

TSingleCourseAnnouncerForm::~TSingleCourseAnnouncerForm() = default;

// The view does not take ownership of the model, so deleting the window leaves the timing object's
// grids intact. Editing, selection and focus are all turned off, so the table only displays.
QTableView *TSingleCourseAnnouncerForm::makeGrid(TTimingGrid &model, const QString &name)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(&model);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(19);
    grid->setFont(f);
    grid->verticalHeader()->hide();
    // The vertical header sets the row height even while hidden. The 26 pixels leave room for the
    // 19-pixel font, so the two sizes should be changed together.
    grid->verticalHeader()->setDefaultSectionSize(26);
    grid->horizontalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    return grid;
}

// An empty source text is skipped, so the last text stays on display instead of being blanked. The
// comparison avoids setting the same text again on ticks where nothing has changed.
void TSingleCourseAnnouncerForm::MirrorTick()
{
    GuardedVoid(Module, 501, [this] {
        for (int i = 0; i < 3; ++i)
            if (!timing_.StatusPanels[size_t(i)].isEmpty() && StatusPanel[i]->text() != timing_.StatusPanels[size_t(i)])
                StatusPanel[i]->setText(timing_.StatusPanels[size_t(i)]);
        if (!timing_.Caption.isEmpty() && windowTitle() != timing_.Caption)
            setWindowTitle(timing_.Caption);
    });
}

// Widths are worked out for each grid from its own column count but from the width of the whole
// window, not of the grid. The loop follows the returned list, so columns beyond its end keep
// their present width.
void TSingleCourseAnnouncerForm::FormResize()
{
    GuardedVoid(Module, 502, [this] {
        for (QTableView *grid : {StartGrid, OnCourseGrid, FinishedGrid, LeadersGrid}) {
            const QList<int> widths =
                AnnouncerColumnWidths(timing_.ColWidthsDefault, grid->model()->columnCount(), width());
            for (int c = 0; c < widths.size(); ++c)
                grid->setColumnWidth(c, widths[c]);
        }
        // A short window could leave too little height, so 60 pixels is the floor: a calculated 45
        // becomes 60, while 200 stays 200.
        FinishedBox->setFixedHeight(qMax(60, AnnouncerFinishedHeight(height())));
    });
}

// Sizing is repeated on show, so default widths or column counts changed while the window was
// hidden are picked up even if its size is the same.
void TSingleCourseAnnouncerForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormResize();
}

void TSingleCourseAnnouncerForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

} // namespace pistora
