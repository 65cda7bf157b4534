/*
 * Lets the user assign a timer's inputs to their uses in a modal dialog with three tabs. The
 * constructor fetches the number and names of the inputs first, because the page builders read
 * them, and then builds the pages, whose controls write each pick into Choice at once. The timing
 * set-up stays untouched until OpenInputMapping sees the dialog accepted and hands Choice to
 * ApplyMappingChoice.
 */
#include "hardware/windows/InputMappingForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/records/TimingWindowSettings.h"
#include "widgets/FieldHooks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "InputMapping";

const char *const DefaultsNote =
    "When the timer is changed from the 'Setup and Test' screen the Input Mapping will be set to the defaults for "
    "that timer";

// The text is read as Latin-1, so a note must not hold characters outside that set. The parent
// owns the label.
QLabel *Note(const char *text, QWidget *parent)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Any timer number other than 2 is taken as 1, so 0 or 3 shows the first timer. The title set here
// is provisional; OpenInputMapping replaces it with the full caption.
TInputMappingForm::TInputMappingForm(const TimingDataType &timing, int mapTimerNum, const InputMappingChoice &choice,
                                     const QString &leftCourse, const QString &rightCourse, QWidget *parent)
    : QDialog(parent), MapTimerNum(mapTimerNum == 2 ? 2 : 1), Choice(choice)
{
    setObjectName(QStringLiteral("InputMappingForm"));
    setWindowTitle(QStringLiteral("Input Mapping for -"));
    setModal(true);
    // Must come before the pages are built: they use MaxInputs to decide which rows show and
    // InputDescription for the row labels.
    const InputMappingSource source = MappingInputs(timing, MapTimerNum);
    MaxInputs = source.MaxInputs;
    InputDescription = source.InputDescription;

    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(mappingPage(1, QStringLiteral("Single Course"), SingleCourseUses()),
                        QStringLiteral("Start / Finish / Intermediates"));
    PageControl->addTab(speedTrapPage(), QStringLiteral("Speed Traps"));
    PageControl->addTab(dualPage(DualCourseUses(leftCourse, rightCourse)), QStringLiteral("Dual Timing"));
    PageControl->setCurrentIndex(0);
    layout->addWidget(PageControl);
    auto *buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    CancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Serves both courses; the course number, 1 or 2, selects the part of Choice.Map to edit and the
// slots of MyLabel and MyComboBox to fill, and it keeps the object names apart.
QWidget *TInputMappingForm::mappingPage(int course, const QString &heading, const QStringList &uses)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(heading, page));
    auto *grid = new QGridLayout;
    // The second column's header pair shows on the single course only for more than 8 inputs.
    for (int column = 0; column < 2; ++column) {
        auto *source = new QLabel(QStringLiteral("Source"), page);
        auto *usedFor = new QLabel(QStringLiteral("Used For:"), page);
        grid->addWidget(source, 0, column * 2);
        grid->addWidget(usedFor, 0, column * 2 + 1);
        if (column == 1 && course == 1) {
            SecondColumnHeaders << source << usedFor;
            source->setVisible(MaxInputs > 8);
            usedFor->setVisible(MaxInputs > 8);
        }
    }
    for (int row = 1; row <= TimerMappingInputs; ++row) {
        auto *label = new QLabel(InputDescription[row], page);
        label->setObjectName(QStringLiteral("MyLabel%1_%2").arg(course).arg(row));
        auto *box = new QComboBox(page);
        box->setObjectName(QStringLiteral("MyComboBox%1_%2").arg(course).arg(row));
        box->addItems(uses);
        // A use is stored as its index in the list, so the order of uses is part of the stored
        // data. A code outside the list, such as -1, shows the first item, but Choice keeps the
        // old code until the user picks something.
        const int code = Choice.Map[course][row];
        box->setCurrentIndex(code >= 0 && code < uses.size() ? code : 0);
        // Changed with the mouse only, so a key pressed by mistake never remaps an input.
        PickWithMouseOnly(box);
        // Rows fill downwards, eight to a column pair, below the header in grid row 0. Input 8
        // lands in grid row 8 of the first pair; input 9 gives (9 - 1) % 8 + 1 = 1 and (9 - 1) / 8
        // = 1, the top of the second pair.
        const int gridRow = (row - 1) % 8 + 1;
        const int column = (row - 1) / 8;
        grid->addWidget(label, gridRow, column * 2);
        grid->addWidget(box, gridRow, column * 2 + 1);
        // Rows beyond the timer's inputs are created but hidden, so the label and box arrays have
        // no gaps for this course.
        const bool shown = row <= MaxInputs;
        label->setVisible(shown);
        box->setVisible(shown);
        MyLabel[course][row] = label;
        MyComboBox[course][row] = box;
        // Only a pick by the user sends activated, so filling the box above never writes to
        // Choice. The index is narrowed to qint8, which holds list positions up to 127.
        connect(box, &QComboBox::activated, this, [this, course, row](int index) {
            GuardedVoid(Module, 101, [&] { Choice.Map[course][row] = qint8(index); });
        });
    }
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(Note(DefaultsNote, page));
    return page;
}

QWidget *TInputMappingForm::speedTrapPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Single Course"), page));
    layout->addWidget(new QLabel(QStringLiteral("Select Input To Use"), page));
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Start of Trap"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("End of Trap"), page), 0, 2);
    // Packs the saved inputs together again, so that the list of choices and the item selected for
    // a stored value are worked out from the same data.
    const InputMappingSource source{MaxInputs, InputDescription};
    const QStringList choices = SpeedTrapChoices(source);
    // Addresses of the named members, so the loop can fill them by trap number and end; trap 2
    // uses index 1.
    QComboBox **starts[] = {&STCombo1Start, &STCombo2Start, &STCombo3Start};
    QComboBox **ends[] = {&STCombo1End, &STCombo2End, &STCombo3End};
    for (int n = 1; n <= 3; ++n) {
        grid->addWidget(new QLabel(QStringLiteral("Speed Trap ") + QString::number(n), page), n, 0);
        for (int end = 0; end < 2; ++end) {
            auto *box = new QComboBox(page);
            box->setObjectName(QStringLiteral("STCombo%1%2").arg(n).arg(end ? QStringLiteral("End") : QStringLiteral("Start")));
            box->addItems(choices);
            // Serves only to find the item to show. The handler below looks the array up again
            // from n and end, since this reference is gone by the time the user picks.
            Array1<qint32, 3> &stored = end ? Choice.STEnd : Choice.STStart;
            box->setCurrentIndex(SpeedTrapItem(stored[n], source));
            if (n == 1 && end == 0)
                PickWithMouseOnly(box);
            grid->addWidget(box, n, 1 + end);
            *(end ? ends : starts)[n - 1] = box;
            // Into the copy: Cancel undoes it with the rest.
            connect(box, &QComboBox::activated, this, [this, n, end](int index) {
                GuardedVoid(Module, 102, [&] { (end ? Choice.STEnd : Choice.STStart)[n] = index; });
            });
        }
    }
    layout->addLayout(grid);
    layout->addWidget(Note("Number of Speed Traps and other information is set on the 'Intervals / Speed Traps' tab on "
                           "the main screen",
                           page));
    layout->addStretch(1);
    layout->addWidget(Note(DefaultsNote, page));
    return page;
}

QWidget *TInputMappingForm::dualPage(const QStringList &uses)
{
    QWidget *page = mappingPage(2, QStringLiteral("Dual Course"), uses);
    // The cast holds because mappingPage gives its page a QVBoxLayout; changing the layout type
    // there would break this line.
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    auto *row = new QHBoxLayout;
    SimultaneousStart = new QCheckBox(QStringLiteral("Simultaneous Start"), page);
    SimultaneousStart->setObjectName(QStringLiteral("SimultaneousStart"));
    SimultaneousStart->setChecked(Choice.DualSimultaneousStart);
    // Like the combo boxes, the tick goes into the copy only, so Cancel drops it too.
    connect(SimultaneousStart, &QCheckBox::clicked, this, [this](bool on) { Choice.DualSimultaneousStart = on; });
    InfoButton = new QPushButton(QStringLiteral("?"), page);
    InfoButton->setObjectName(QStringLiteral("InfoButton"));
    connect(InfoButton, &QPushButton::clicked, this,
            [] { GuardedVoid(Module, 103, [] { ThePrompts().information(SimultaneousStartInfoText()); }); });
    row->addWidget(SimultaneousStart);
    row->addWidget(InfoButton);
    row->addStretch(1);
    // The page's layout holds four items: heading, grid, stretch and note. Index 4 - 2 = 2 puts
    // the row between the grid and the stretch, so adding items at the end of mappingPage would
    // move it.
    layout->insertLayout(layout->count() - 2, row);
    return page;
}

bool OpenInputMapping(TimingDataType &timing, int mapTimerNum, QWidget *parent)
{
    return Guarded(Module, 104, false, [&] {
        // The form is a local object that outlives exec, so its Choice can still be read after the
        // dialog has closed.
        TInputMappingForm form(timing, mapTimerNum, MappingChoiceOf(timing, mapTimerNum),
                               LeftCourseName(TimingWindowSettings.DualLeftColor),
                               RightCourseName(TimingWindowSettings.DualRightColor), parent);
        form.setWindowTitle(InputMappingCaption(timing, mapTimerNum));
        // Escape and the window's close button count as a rejection too, and the edited copy is
        // then simply discarded with the form.
        if (form.exec() != QDialog::Accepted)
            return false;
        ApplyMappingChoice(timing, mapTimerNum, form.Choice);
        return true;
    });
}

} // namespace pistora
