/*
 * Shows an announcer the latest judged result, the recent results and the leaders in one window.
 * The scoring side pushes data in through ShowLine, AddToRecent and ShowLeaders; the texts come
 * from the KeyPadScoring functions, and setText and setCell write only what differs. Column
 * headings follow the current race header, which is read at construction and again at each show.
 */
#include "hardware/windows/AnnouncerScreenForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "hardware/rules/KeyPadScoring.h"
#include "widgets/DialogButtons.h"
#include "widgets/WindowRoom.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "AnnouncerScreen";

// The number of columns follows from the list of widths, and the ten rows are fixed. Cells start
// without items; setCell creates each one when it is first written.
QTableWidget *MakeGrid(QWidget *parent, const QString &name, const QList<int> &widths)
{
    auto *grid = new QTableWidget(10, int(widths.size()), parent);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->verticalHeader()->hide();
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c]);
    return grid;
}

} // namespace

TAnnouncerScreenForm::TAnnouncerScreenForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("AnnouncerScreenForm"));
    setWindowTitle(QStringLiteral("Results - by Quorvel"));
    auto *layout = new QVBoxLayout(this);

    LatestBox = new QGroupBox(QStringLiteral("Latest Result"), this);
    auto *latest = new QGridLayout(LatestBox);
    QFont big = font();
    big.setFamily(QStringLiteral("Tahoma"));
    big.setPixelSize(16);
    // Fixed captions get an empty object name, while labels that receive values get one by which
    // they can be found.
    const auto label = [&](const QString &name, const QString &text) {
        auto *l = new QLabel(text, LatestBox);
        l->setObjectName(name);
        l->setFont(big);
        return l;
    };
    latest->addWidget(label(QString(), QStringLiteral("Bib :")), 0, 0);
    BibLabel = label(QStringLiteral("BibLabel"), QString());
    latest->addWidget(BibLabel, 0, 1);
    latest->addWidget(label(QString(), QStringLiteral("Name :")), 0, 2);
    NameLabel = label(QStringLiteral("NameLabel"), QString());
    latest->addWidget(NameLabel, 0, 3, 1, 6);
    // Judge j takes column j, with the caption in row 1 and the score below it. Six judges fill
    // columns 0 to 5 as A to F, which is why Score, Status and Best sit at 6, 7 and 8; more judges
    // would collide with them.
    for (int j = 0; j < MaxJudges; ++j) {
        const QChar letter(char16_t(u'A' + j));
        JudgeCaption[size_t(j)] = label(QString(), QStringLiteral("- %1 -").arg(letter));
        ScoreLabels[size_t(j)] = label(QStringLiteral("%1ScoreLabel").arg(letter), QString());
        latest->addWidget(JudgeCaption[size_t(j)], 1, j);
        latest->addWidget(ScoreLabels[size_t(j)], 2, j);
    }
    latest->addWidget(label(QString(), QStringLiteral("Score")), 1, 6);
    ScoreLabel = label(QStringLiteral("ScoreLabel"), QString());
    latest->addWidget(ScoreLabel, 2, 6);
    StatusLabel = label(QStringLiteral("StatusLabel"), QString());
    latest->addWidget(StatusLabel, 2, 7);
    latest->addWidget(label(QString(), QStringLiteral("Best")), 1, 8);
    BestLabel = label(QStringLiteral("BestLabel"), QString());
    latest->addWidget(BestLabel, 2, 8);
    layout->addWidget(LatestBox);

    RecentBox = new QGroupBox(QStringLiteral("Recent Results "), this);
    auto *recent = new QVBoxLayout(RecentBox);
    // These ten widths must stay in step with the headings in writeHeaders and with the cells of a
    // recent row; column 7 is judge F.
    RecentGrid = MakeGrid(RecentBox, QStringLiteral("RecentGrid"), {50, 300, 110, 110, 110, 110, 110, 110, 120, 120});
    recent->addWidget(RecentGrid);
    layout->addWidget(RecentBox, 1);

    LeadersBox = new QGroupBox(QStringLiteral("Leaders"), this);
    auto *leaders = new QVBoxLayout(LeadersBox);
    LeaderGrid = MakeGrid(LeadersBox, QStringLiteral("LeaderGrid"), {50, 300, 110, 110, 110, 120});
    leaders->addWidget(LeaderGrid);
    layout->addWidget(LeadersBox, 1);

    CloseOnEscape(this);
    FitWindowToRoom(this, QSize(950, 507));
    // Comes last because it writes to both grids and to the judge captions, which must exist by
    // then.
    writeHeaders();
}

TAnnouncerScreenForm::~TAnnouncerScreenForm() = default;

void TAnnouncerScreenForm::writeHeaders()
{
    GuardedVoid(Module, 501, [this] {
        const HeaderDataType &h = CurrentHeader();
        // Judge F's column only when there are six judges.
        RecentGrid->setHorizontalHeaderLabels({QStringLiteral("Bib"), QStringLiteral("Name"), QStringLiteral("- A -"),
                                               QStringLiteral("- B -"), QStringLiteral("- C -"), QStringLiteral("- D -"),
                                               QStringLiteral("- E -"), QStringLiteral("- F -"), QStringLiteral("Score"),
                                               QStringLiteral("Best")});
        RecentGrid->setColumnHidden(7, h.SnowboardNumJudges < MaxJudges);
        // A to E keep their captions whatever the number of judges, and only F varies: three
        // judges give qMax(5, 3) = 5, so index 5 is hidden, while six give 6 and show it.
        for (int j = 3; j < MaxJudges; ++j)
            JudgeCaption[size_t(j)]->setVisible(j < qMax(5, h.SnowboardNumJudges));
        // The leaders' headings depend on how many runs count, so they are built from the header
        // and not fixed here.
        LeaderGrid->setHorizontalHeaderLabels(LeaderGridHeaders(h.SnowboardBestOf));
    });
}

void TAnnouncerScreenForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    GuardedVoid(Module, 502, [this] {
        // The race header may have changed while the window was closed, so the headings are read
        // again. The latest result is blanked, but both grids keep their rows.
        writeHeaders();
        for (QLabel *l : {BibLabel, NameLabel, ScoreLabel, StatusLabel, BestLabel})
            l->clear();
        for (QLabel *l : ScoreLabels)
            l->clear();
    });
}

void TAnnouncerScreenForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    GuardedVoid(Module, 503, [this] {
        // "Leaders" takes half of the height below "Latest Result".
        auto *box = qobject_cast<QVBoxLayout *>(layout());
        if (box) {
            box->setStretchFactor(RecentBox, 1);
            box->setStretchFactor(LeadersBox, 1);
        }
    });
}

void TAnnouncerScreenForm::setText(QLabel *label, const QString &text)
{
    // Comparing first avoids needless layout and repainting when the same line is shown
    // repeatedly.
    if (label->text() != text)
        label->setText(text);
}

void TAnnouncerScreenForm::setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    // The item is null until the cell is first written. The grid takes ownership of the new item,
    // so nothing here deletes it.
    QTableWidgetItem *item = grid->item(row, column);
    if (!item)
        grid->setItem(row, column, new QTableWidgetItem(text));
    else if (item->text() != text)
        item->setText(text);
}

void TAnnouncerScreenForm::ShowLine(const KeyPadScoring &scoring, int LineNum)
{
    GuardedVoid(Module, 504, [&] {
        // Every field is written, empty ones included, so nothing of the previous competitor stays
        // beside the new bib.
        const AnnouncerLineType line = AnnouncerLine(scoring, LineNum);
        setText(BibLabel, line.Bib);
        setText(NameLabel, line.Name);
        for (int j = 0; j < MaxJudges; ++j)
            setText(ScoreLabels[size_t(j)], line.Judge[size_t(j)]);
        setText(ScoreLabel, line.Score);
        setText(StatusLabel, line.Status);
        setText(BestLabel, line.Best);
    });
}

void TAnnouncerScreenForm::AddToRecent(const KeyPadScoring &scoring, const QString &Bib)
{
    GuardedVoid(Module, 505, [&] {
        // The list of bibs is updated first, then all rows are rebuilt from it. Older rows are
        // recomputed too, because a new result can change their rankings and the run number may
        // have moved on. Rows past the end of the list get a default row, which overwrites earlier
        // text. RecentRows must not exceed the grid's ten rows.
        AddRecentBib(Recent, Bib);
        for (int r = 0; r < RecentRows; ++r) {
            const RecentRowType row = r < Recent.size() ? RecentRow(Recent[r], scoring.RunNumber, scoring.RankingsByHeat)
                                                        : RecentRowType();
            for (int c = 0; c < int(row.size()); ++c)
                setCell(RecentGrid, r, c, row[size_t(c)]);
        }
    });
}

void TAnnouncerScreenForm::ShowLeaders(const QList<std::array<QString, 6>> &rows)
{
    GuardedVoid(Module, 506, [&] {
        // All ten rows are written, so a shorter list clears the rest: with three leaders, rows 3
        // to 9 become empty. Entries after the tenth are not shown.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 6; ++c)
                setCell(LeaderGrid, r, c, r < rows.size() ? rows[r][size_t(c)] : QString());
    });
}

} // namespace pistora
