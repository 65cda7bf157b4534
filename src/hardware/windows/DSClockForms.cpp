/*
 * Shows the time of day in scoreboard windows and lets the user edit the three texts around one of
 * those clocks. Each window owns a one-second timer, started when the program shows the window and
 * stopped by a hide event. A tick turns the time of day into text and spreads it over eight
 * labels, one character each. The edited texts travel through ProgramDefaults: the editor writes
 * them on OK, and TDSTODForm reads them again at each tick, so the two windows need no direct
 * link. The helpers outside the anonymous namespace also serve the other scoreboard windows.
 */
#include "hardware/windows/DSClockForms.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/files/DefaultsFile.h"
#include "core/model/Defaults.h"
#include "hardware/rules/DigitalScoreboard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace pistora {

namespace {

const char *const Module = "DSTOD";

// Builds the eight cells in reading order, so that a cell's index in the returned list equals the
// index of its character in the clock text, as DSShowCells expects. The parent owns the labels and
// the list just points to them.
QList<QLabel *> MakeCells(QWidget *parent, QLayout *row, const char *prefix, int digitPixels, int colonPixels,
                          const QString &color)
{
    QList<QLabel *> cells;
    const QString start = QStringLiteral("  :  :  ");
    for (int k = 1; k <= 8; ++k) {
        // k counts from 1 while the text counts from 0, so cells 3 and 6 hold the characters at 2
        // and 5, which are the two colons of the start text.
        const bool colon = k == 3 || k == 6;
        const QByteArray name = QByteArray(prefix) + QByteArray::number(k);
        QLabel *cell = DSLabel(parent, name.constData(), colon ? colonPixels : digitPixels, color);
        cell->setAlignment(Qt::AlignCenter);
        cell->setText(start.mid(k - 1, 1));
        row->addWidget(cell);
        cells << cell;
    }
    return cells;
}

// The timer comes back stopped and unconnected. The caller has to connect timeout and start it,
// and the owner deletes it.
QTimer *SecondTimer(QObject *owner, const char *name)
{
    auto *timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setInterval(1000);
    return timer;
}

// A clock window beside the anchor, the time shown at once and then every second.
void StartClock(QWidget *window, const QWidget *anchor, QTimer *timer, const std::function<void()> &tick)
{
    DSPlaceBeside(window, anchor);
    // A QTimer first fires after a full interval, so without this call the window would show blank
    // or old cells for one second.
    tick();
    timer->start();
}

} // namespace

void DSSetText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

QLabel *DSLabel(QWidget *parent, const char *name, int pixelSize, const QString &color)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // By default QLabel guesses the format, and a user's text that looks like HTML would be
    // rendered instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color));
    return label;
}

void DSShowCells(const QList<QLabel *> &cells, const QString &text)
{
    // The loop runs over the cells and not over the text. A text of five characters therefore
    // blanks cells 5 to 7, and characters beyond the last cell are dropped.
    for (int k = 0; k < cells.size(); ++k)
        DSSetText(cells[k], k < text.size() ? text.mid(k, 1) : QString());
}

void DSSetUpDisplayWindow(QWidget *window, const QString &caption)
{
    // Qt::Tool includes the window flag, so the widget becomes a window of its own even when it
    // was given a parent.
    window->setWindowFlag(Qt::Tool);
    window->setWindowTitle(caption);
    // The bounds leave 40 pixels either way around 1920 x 1080. Windows that place their labels at
    // fixed coordinates rely on staying near that size.
    window->setMinimumSize(1880, 1040);
    window->setMaximumSize(1960, 1120);
    window->resize(1920, 1080);
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    window->setPalette(palette);
}

void DSPlaceBeside(QWidget *window, const QWidget *anchor)
{
    // Without an anchor the window keeps the position it has.
    if (anchor)
        window->move(anchor->frameGeometry().topLeft() + QPoint(30, 30));
}

// ---------------------------------------------------------------------------------------------

TDSTODForm::TDSTODForm(QWidget *anchor, QWidget *parent) : QWidget(parent), anchor_(anchor)
{
    setObjectName(QStringLiteral("DSTODForm"));
    DSSetUpDisplayWindow(this, QStringLiteral("Timing"));
    const QString yellow = QStringLiteral("#ffff00");
    TopLabel = DSLabel(this, "TopLabel", 120, yellow);
    BottomLabel1 = DSLabel(this, "BottomLabel1", 120, yellow);
    BottomLabel2 = DSLabel(this, "BottomLabel2", 120, yellow);
    auto *row = new QHBoxLayout;
    Cells = MakeCells(this, row, "Cell", 430, 370, yellow);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TopLabel, 0, Qt::AlignHCenter);
    // The row of cells alone has a stretch factor, so spare height goes to the time and not to the
    // lines of text.
    layout->addLayout(row, 1);
    layout->addWidget(BottomLabel1, 0, Qt::AlignHCenter);
    layout->addWidget(BottomLabel2, 0, Qt::AlignHCenter);
    ClockTimer = SecondTimer(this, "ClockTimer");
    connect(ClockTimer, &QTimer::timeout, this, &TDSTODForm::ClockTimerTimer);
}

void TDSTODForm::ClockTimerTimer()
{
    GuardedVoid(Module, 101, [&] {
        // All four texts are written at each tick, but DSSetText skips the unchanged ones, so
        // mostly the seconds are repainted.
        DSShowCells(Cells, DSClockText(TimeOfDayMs()));
        DSSetText(TopLabel, ProgramDefaults.DSTOD1Text);
        DSSetText(BottomLabel1, ProgramDefaults.DSTOD2Text);
        DSSetText(BottomLabel2, ProgramDefaults.DSTOD3Text);
    });
}

void TDSTODForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show event comes from the window system and not from the program. Ignoring it
    // keeps a window the user has moved from jumping back beside the anchor.
    if (!event->spontaneous())
        StartClock(this, anchor_, ClockTimer, [this] { ClockTimerTimer(); });
}

void TDSTODForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    ClockTimer->stop();
}

// ---------------------------------------------------------------------------------------------

TDSTODEditForm::TDSTODEditForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DSTODEditForm"));
    setWindowTitle(QStringLiteral("Digital Scoreboard - Time - Edit Text"));
    setFixedSize(515, 390);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    ClearButton = new QPushButton(QStringLiteral("Clear"), this);
    ClearButton->setObjectName(QStringLiteral("ClearButton"));
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Text above the Time"), this), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("1st line of text below the Time"), this), 1, 0);
    fields->addWidget(Edit2, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("2nd line of text below the Time"), this), 2, 0);
    fields->addWidget(Edit3, 2, 1);

    auto *preview = new QWidget(this);
    preview->setObjectName(QStringLiteral("PreviewPanel"));
    preview->setAutoFillBackground(true);
    QPalette palette = preview->palette();
    palette.setColor(QPalette::Window, QColor(0, 0, 255));
    preview->setPalette(palette);
    const QString yellow = QStringLiteral("#ffff00");
    PreviewTop = DSLabel(preview, "PreviewTop", 16, yellow);
    PreviewBottom1 = DSLabel(preview, "PreviewBottom1", 16, yellow);
    PreviewBottom2 = DSLabel(preview, "PreviewBottom2", 16, yellow);
    auto *cells = new QHBoxLayout;
    // The preview cells are about 18 percent of the real ones: 77 stands for 430 and 66 for 370.
    PreviewCells = MakeCells(preview, cells, "PreviewCell", 77, 66, yellow);
    auto *previewLayout = new QVBoxLayout(preview);
    previewLayout->addWidget(PreviewTop, 0, Qt::AlignHCenter);
    previewLayout->addLayout(cells);
    previewLayout->addWidget(PreviewBottom1, 0, Qt::AlignHCenter);
    previewLayout->addWidget(PreviewBottom2, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ClearButton);
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(preview, 1);
    layout->addLayout(buttons);

    // textChanged also fires when the program changes a field, so loading the texts in showEvent
    // and clearing them both update the preview without further code.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &t) { DSSetText(PreviewTop, t); });
    connect(Edit2, &QLineEdit::textChanged, this, [this](const QString &t) { DSSetText(PreviewBottom1, t); });
    connect(Edit3, &QLineEdit::textChanged, this, [this](const QString &t) { DSSetText(PreviewBottom2, t); });
    connect(ClearButton, &QPushButton::clicked, this, &TDSTODEditForm::ClearButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &TDSTODEditForm::OKButtonClick);
    // Cancel needs no undo, because the fields are copied to ProgramDefaults in OKButtonClick
    // alone.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    ClockTimer = SecondTimer(this, "ClockTimer");
    connect(ClockTimer, &QTimer::timeout, this,
            [this] { GuardedVoid("DSTODEdit", 101, [&] { DSShowCells(PreviewCells, DSClockText(TimeOfDayMs())); }); });
}

void TDSTODEditForm::OKButtonClick()
{
    GuardedVoid("DSTODEdit", 102, [&] {
        ProgramDefaults.DSTOD1Text = Edit1->text();
        ProgramDefaults.DSTOD2Text = Edit2->text();
        ProgramDefaults.DSTOD3Text = Edit3->text();
        SaveDefaultsFile();
        // The dialog closes after SaveDefaultsFile has returned, so the texts are in the defaults
        // and the save has been called before the caller sees the accepted result.
        accept();
    });
}

void TDSTODEditForm::ClearButtonClick()
{
    // Empties the fields, and through textChanged the preview. The stored texts stay as they are
    // until OK, so Clear followed by Cancel changes nothing.
    GuardedVoid("DSTODEdit", 103, [&] {
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
    });
}

void TDSTODEditForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    GuardedVoid("DSTODEdit", 104, [&] {
        // The fields are loaded at each opening, which discards whatever a cancelled edit left in
        // them.
        Edit1->setText(ProgramDefaults.DSTOD1Text);
        Edit2->setText(ProgramDefaults.DSTOD2Text);
        Edit3->setText(ProgramDefaults.DSTOD3Text);
        DSShowCells(PreviewCells, DSClockText(TimeOfDayMs()));
        ClockTimer->start();
    });
}

void TDSTODEditForm::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Accepting or rejecting the dialog hides it, so this also stops the preview clock after OK
    // and Cancel.
    ClockTimer->stop();
}

// ---------------------------------------------------------------------------------------------

TDSTimeForm::TDSTimeForm(QWidget *anchor, QWidget *parent) : QWidget(parent), anchor_(anchor)
{
    setObjectName(QStringLiteral("DSTimeForm"));
    DSSetUpDisplayWindow(this, QStringLiteral("Time of Day"));
    const QString yellow = QStringLiteral("#ffff00");
    // Left edges of the eight cells. A digit after a colon starts just 110 pixels further on, so
    // the colon's label, 220 wide from 620 to 840, runs under the digit label at 730.
    const int xs[] = {200, 400, 620, 730, 930, 1150, 1260, 1460};
    for (int k = 1; k <= 8; ++k) {
        QLabel *cell = DSLabel(this, QByteArray("T" + QByteArray::number(k)).constData(), 360, yellow);
        QFont font = cell->font();
        // Setting a point size replaces the 360 pixels given to DSLabel, so the height now follows
        // the screen's resolution. At 96 dots per inch 270 points are again 360 pixels (270 * 96 /
        // 72).
        font.setPointSize(270);
        cell->setFont(font);
        cell->setGeometry(xs[k - 1], 280, 220, 400);
        Cells << cell;
    }
    TopLabel = DSLabel(this, "TopLabel", 110, yellow);
    TopLabel->setText(QStringLiteral("Welcome to the races!"));
    TopLabel->setGeometry(100, 80, 1720, 160);
    BottomLabel1 = DSLabel(this, "BottomLabel1", 110, yellow);
    BottomLabel1->setText(QStringLiteral("Public Racing Today at 2pm"));
    BottomLabel1->setGeometry(100, 700, 1720, 140);
    BottomLabel2 = DSLabel(this, "BottomLabel2", 110, yellow);
    BottomLabel2->setText(QStringLiteral("Register at the Race Dept."));
    BottomLabel2->setGeometry(100, 850, 1720, 140);
    for (QLabel *l : {TopLabel, BottomLabel1, BottomLabel2})
        l->setAlignment(Qt::AlignCenter);
    ClockTimer = SecondTimer(this, "ClockTimer");
    connect(ClockTimer, &QTimer::timeout, this, &TDSTimeForm::ClockTimerTimer);
}

void TDSTimeForm::ClockTimerTimer()
{
    // Only the cells change here. The three texts keep what the constructor gave them and do not
    // follow ProgramDefaults.
    GuardedVoid("DSTime", 101, [&] { DSShowCells(Cells, DSClockText(TimeOfDayMs())); });
}

void TDSTimeForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A clock whose cells stay blank tells nobody the time: it runs while the window shows.
    if (!event->spontaneous())
        StartClock(this, anchor_, ClockTimer, [this] { ClockTimerTimer(); });
}

void TDSTimeForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    ClockTimer->stop();
}

} // namespace pistora
