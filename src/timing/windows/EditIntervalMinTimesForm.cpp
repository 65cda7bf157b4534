/*
 * Builds a two-tab dialog of small numeric edits and moves a set of minimum values in and out of
 * them. The constructor must finish first, since it creates the edits; Fill then writes the values
 * and greys out rows, and Values reads the edits into a new struct. The widgets are the only
 * storage between the two calls, so what the user leaves in them is what Values returns. Nothing
 * here checks one number against another or acts on the buttons' outcome.
 */
#include "timing/windows/EditIntervalMinTimesForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/TextUtils.h"
#include "widgets/DialogButtons.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "EditIntervalMinTimes";

// Limits typing to 0 to 999 or nothing at all. The validator acts on typed input only, but the
// length limit also cuts text set by code: 1234 passed by Fill would show as 123, so callers must
// keep values within three digits. The validator is a child of the edit and is deleted with it.
QLineEdit *DigitEdit(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(3);
    edit->setFixedWidth(40);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), edit));
    return edit;
}

} // namespace

TEditIntervalMinTimesForm::TEditIntervalMinTimesForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditIntervalMinTimesForm"));
    setWindowTitle(QStringLiteral("Intermediate / Speed Trap Timing Setting"));
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    auto *intermediates = new QWidget(PageControl);
    intermediates->setObjectName(QStringLiteral("IntermediatesTab"));
    auto *ig = new QGridLayout(intermediates);
    ig->addWidget(new QLabel(QStringLiteral("Seconds"), intermediates), 0, 1);
    // The index serves both as the 1-based array position and as the grid row, with row 0 left for
    // the heading. The notes below therefore start at row 7, and a longer loop would need them
    // moved down.
    for (int n = 1; n <= 6; ++n) {
        EditLabel[n] = new QLabel(QStringLiteral("Intermediate %1").arg(n), intermediates);
        Edit[n] = DigitEdit(QStringLiteral("Edit%1").arg(n), intermediates);
        ig->addWidget(EditLabel[n], n, 0);
        ig->addWidget(Edit[n], n, 1);
    }
    auto *note = new QLabel(
        QStringLiteral("Enter in seconds. To clear and have no minimum intermediate time enter 0 (zero)"), intermediates);
    note->setWordWrap(true);
    ig->addWidget(note, 7, 0, 1, 3);
    auto *memo = new QPlainTextEdit(intermediates);
    memo->setObjectName(QStringLiteral("IntermediatesMemo"));
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    // The text carries its own line breaks, so wrapping is off to keep them as the only ones. Its
    // six breaks make seven lines, which is where the 7 in the height below comes from; a change
    // to the text's line count needs the same change there.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 7 + 12);
    memo->setPlainText(QStringLiteral(
        "This allows a minimum time for each intermediate down the course \nfrom the start for each competitor.\nThis "
        "can be useful to automatically ignore impulses from course \nworkers etc. while correctly using the impulse "
        "when a competitor \ngoes through.\nBe quite sure nobody will get a time less than this !  Otherwise their "
        "\nintermediate time will be missed."));
    ig->addWidget(memo, 8, 0, 1, 3);
    PageControl->addTab(intermediates, QStringLiteral("Intermediates"));

    auto *traps = new QWidget(PageControl);
    traps->setObjectName(QStringLiteral("SpeedTrapsTab"));
    auto *tg = new QGridLayout(traps);
    auto *secondsTitle = new QLabel(QStringLiteral("Seconds"), traps);
    // An explicit hide keeps the heading out of sight when the tab is shown later; without it the
    // heading would appear along with its parent. It belongs to column 1, whose edits are hidden
    // too.
    secondsTitle->hide();
    tg->addWidget(secondsTitle, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("Minimum Speed"), traps), 0, 2);
    tg->addWidget(new QLabel(QStringLiteral("Maximum Speed"), traps), 0, 3);
    for (int x = 1; x <= 3; ++x) {
        LabelS[x] = new QLabel(QStringLiteral("Speed %1").arg(x), traps);
        LabelS[x]->setObjectName(QStringLiteral("LabelS%1").arg(x));
        tg->addWidget(LabelS[x], x, 0);
        // The second index is also the grid column, so the minimum speed at 2 and the maximum at 3
        // land under their headings in row 0.
        for (int k = 1; k <= 3; ++k) {
            EditS[x][k] = DigitEdit(QStringLiteral("EditS%1%2").arg(x).arg(k), traps);
            tg->addWidget(EditS[x][k], x, k);
        }
        // The trap's seconds follow its intermediate's minimum, so they are not asked.
        EditS[x][1]->hide();
    }
    Label12 = new QLabel(traps);
    Label12->setObjectName(QStringLiteral("Label12"));
    tg->addWidget(Label12, 4, 2, 1, 2);
    auto *speedNote = new QLabel(QStringLiteral("Setting the minimum and maximum speeds will minimize the possibility of "
                                                "strange results being posted due to slipper, photocells out of "
                                                "alignment etc. "),
                                 traps);
    speedNote->setWordWrap(true);
    tg->addWidget(speedNote, 5, 0, 1, 4);
    PageControl->addTab(traps, QStringLiteral("Speed Traps"));
    PageControl->setCurrentIndex(0);

    layout->addLayout(OkCancelButtonRow(this, OKButton, CancelButton));
    resize(480, 460);
    // Must follow the resize, because the offset uses half of the dialog's own size. On an
    // available area of 1920 by 1040 at the origin, the centre (959, 519) less (239, 229) puts the
    // corner at (720, 290). With no primary screen the position is left to the system.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Loads every row, used or not, and only then decides which can be edited. A disabled row still
// holds its number, so Values gives it back unchanged rather than as 0.
void TEditIntervalMinTimesForm::Fill(const IntervalMinTimesValues &values, int numIntervals, int numTraps,
                                     bool kmPerHour)
{
    GuardedVoid(Module, 101, [&] {
        for (int n = 1; n <= 6; ++n) {
            Edit[n]->setText(QString::number(values.IntervalMinTime[n]));
            // The first row stays usable even with no intermediates at all. With numIntervals 3,
            // rows 2 and 3 pass (3 > 1, 3 > 2) and row 4 fails (3 > 3), so rows 1 to 3 are open.
            const bool used = n == 1 || numIntervals > n - 1;
            Edit[n]->setEnabled(used);
            EditLabel[n]->setEnabled(used);
        }
        for (int x = 1; x <= 3; ++x) {
            // This edit is hidden, but it must still be filled: Values reads the seconds from
            // here, and they would otherwise come back as 0.
            EditS[x][1]->setText(QString::number(values.STMinTime[x]));
            EditS[x][2]->setText(QString::number(values.STMinSpeed[x]));
            EditS[x][3]->setText(QString::number(values.STMaxSpeed[x]));
            // Same rule as for the intermediates: with numTraps 0 or 1 only the first trap is
            // open, with 2 the first two.
            const bool used = x == 1 || numTraps > x - 1;
            for (int k = 1; k <= 3; ++k)
                EditS[x][k]->setEnabled(used);
            LabelS[x]->setEnabled(used);
        }
        // Only the caption changes with the unit. The speeds are shown as passed in and are not
        // converted.
        Label12->setText(kmPerHour ? QStringLiteral("KM per hour") : QStringLiteral("Miles per hour"));
    });
}

// Reads all rows, including disabled and hidden ones, so the result is a complete replacement for
// the struct given to Fill. It changes no widget and can be called more than once.
IntervalMinTimesValues TEditIntervalMinTimesForm::Values() const
{
    IntervalMinTimesValues values;
    for (int n = 1; n <= 6; ++n)
        values.IntervalMinTime[n] = StrToInt64Safe(Edit[n]->text());
    for (int x = 1; x <= 3; ++x) {
        values.STMinTime[x] = StrToInt64Safe(EditS[x][1]->text());
        values.STMinSpeed[x] = StrToInt64Safe(EditS[x][2]->text());
        values.STMaxSpeed[x] = StrToInt64Safe(EditS[x][3]->text());
    }
    return values;
}

} // namespace pistora
