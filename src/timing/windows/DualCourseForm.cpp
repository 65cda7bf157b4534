/*
 * Builds the window of the dual-course timing screen and passes the operator's clicks and keys to
 * the DualCourseTiming member Timing, which holds the queues and rules. State flows back one way:
 * Timing emits Changed, and ShowState copies its captions, clock and button states into the
 * widgets, while the grids are views straight onto Timing's own models. Typing in a gate cell goes
 * through DualGateDelegate and ends in gateEditEnded; a click on a competitor in a gate, on-course
 * or finished grid ends in ShowCompetitorActions, which runs the pop-up under Timing.Guard.
 * Timing.ActiveCourse decides which gate SetActiveControl gives the keyboard to, so handlers set
 * it before calling. Rules number the courses 1 and 2, while the widget arrays here are indexed 0
 * and 1. The colours dialog only edits TimingWindowSettings; SetColors puts the result on screen.
 */
#include "timing/windows/DualCourseForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/ports/WindowState.h"
#include "core/records/TimingWindowSettings.h"
#include "core/results/Lookup.h"
#include "hardware/rules/InputMapping.h"
#include "hardware/rules/TimingStation.h"
#include "timing/rules/MinimumTimeEntry.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "timing/windows/SetMinimumTimeForm.h"
#include "timing/windows/TODEditForm.h"
#include "timing/windows/TimingScreenEditing.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Goes with a number from 501 to 506 into the GuardedVoid calls below. The numbers differ per
// method, so a new guarded method needs one of its own.
const char *const Module = "DualCourse";

// The names both colour boxes start with. A saved or typed name outside this list is still
// possible: the left box has it added when needed, and the right box is editable.
const QStringList ColourNames = {QStringLiteral("Red"), QStringLiteral("Blue"), QStringLiteral("Yellow"),
                                 QStringLiteral("Green")};

// A course's colour on a widget's background, and the text colour on it.
void Paint(QWidget *widget, const DualCourseColour &colour, QPalette::ColorRole textRole = QPalette::WindowText)
{
    // Starts from the widget's own palette, so that roles not set here keep their present colours.
    QPalette palette = widget->palette();
    // ButtonFace stands for the application's ordinary button colour. It is read at the time of
    // painting, and the Red, Green and Blue fields are then not used.
    const QColor background = colour.ButtonFace ? QGuiApplication::palette().color(QPalette::Button)
                                                : QColor(colour.Red, colour.Green, colour.Blue);
    palette.setColor(QPalette::Window, background);
    palette.setColor(textRole, colour.WhiteText ? Qt::white : Qt::black);
    // A child widget does not fill its own background by default, so without this the Window
    // colour would not show.
    widget->setAutoFillBackground(true);
    widget->setPalette(palette);
}

} // namespace

// The gate cell's delegate: capitals, digits and backspace only; tells when typing ends and how.
class DualGateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Called from createEditor, which is const; build() sets it before the delegate is given to
    // the grid. An empty function is allowed and skipped.
    std::function<void()> Started;
    std::function<void(bool entered)> Ended;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("GateEditor"));
        edit->setFrame(false);
        // Lower case has to pass the validator, because it sees the typed character before the
        // handler below turns it into a capital. The star also accepts an empty text.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z]*")), edit));
        // textEdited reports the user's edits only, not setText, so the correction does not call
        // itself again. Typing f12 leaves F12 in the editor, with the conversion done at the first
        // letter.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            if (text != text.toUpper())
                edit->setText(text.toUpper());
        });
        if (Started)
            Started();
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &) const override
    {
        // Typing replaces the gate bib rather than adding to it.
        static_cast<QLineEdit *>(editor)->clear();
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Qt calls this when an edit is committed, which for Enter happens before closeEditor is
        // emitted. The model has therefore been given the text by the time gateEditEnded runs.
        // Escape closes the editor without coming here.
        model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }
};

// ---- the pop-up ---------------------------------------------------------------------------------

TDualTimingPopUpForm::TDualTimingPopUpForm(QWidget *parent)
    : TSingleCoursePopUp(QStringLiteral("TDualTimingPopUpForm"), {132, 179}, true, parent)
{
    DNFLabel = addItem(QStringLiteral("DNFLabel"), QStringLiteral("DN&F"), 1, true);
    EditLabel = addItem(QStringLiteral("EditLabel"), QStringLiteral("&Edit"), 2, true);
    PassedBibLabel = addItem(QStringLiteral("PassedBibLabel"), QStringLiteral("&Passed bib . . ."), 3, true);
    PassedByLabel = addItem(QStringLiteral("PassedByLabel"), QStringLiteral("&Was passed by . . ."), 4, true);
    SwapWithStartLabel = addItem(QStringLiteral("SwapWithStartLabel"), QStringLiteral("Swap with &Start"), 5, true);
    SwapWithFinisherLabel =
        addItem(QStringLiteral("SwapWithFinisherLabel"), QStringLiteral("Swap with F&inisher"), 6, true);
    // The items are placed in the order of this list, at one common width. Cancel is added after
    // the loop.
    for (TPopUpItem *item :
         {DNFLabel, EditLabel, PassedBibLabel, PassedByLabel, SwapWithStartLabel, SwapWithFinisherLabel}) {
        item->setFixedWidth(110);
        layout()->addWidget(item);
    }
    addCancel(true);
    // Found again by its object name, so that name must stay the same as the one addCancel gives
    // it.
    CancelLabel = Item(QStringLiteral("CancelLabel"));
}

// Fits the menu to one competitor and must run before the pop-up is shown. Actions that do not
// apply stay visible but disabled, so the items keep their places. The two passing items also get
// new captions, replacing the general ones from the constructor.
void TDualTimingPopUpForm::Offer(const DualPopUpItems &items)
{
    DNFLabel->setEnabled(items.DNF);
    EditLabel->setEnabled(items.Edit);
    PassedBibLabel->SetCaption(items.PassedBibCaption);
    PassedBibLabel->setEnabled(items.PassedBib);
    PassedByLabel->SetCaption(items.WasPassedByCaption);
    PassedByLabel->setEnabled(items.WasPassedBy);
    SwapWithStartLabel->setEnabled(items.SwapWithStart);
    SwapWithFinisherLabel->setEnabled(items.SwapWithFinisher);
}

// ---- the colours dialog -------------------------------------------------------------------------

TEditCourseForm::TEditCourseForm(QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("TEditCourseForm"));
    setWindowTitle(QStringLiteral("Course Colors for Duals"));
    resize(262, 179);
    auto *layout = new QVBoxLayout(this);
    // The box parameter is a reference to the member pointer, so the call fills in LeftComboBox or
    // RightComboBox itself.
    auto row = [&](const char *caption, QComboBox *&box, const char *name, bool editable) {
        auto *h = new QHBoxLayout;
        h->addWidget(new QLabel(QString::fromLatin1(caption), this));
        box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(ColourNames);
        box->setEditable(editable);
        h->addWidget(box, 1);
        layout->addLayout(h);
    };
    // Only the right box is editable. The difference matters wherever a text is set:
    // setCurrentText on a fixed list selects an existing entry and does nothing for an unknown
    // name, while an editable box takes any text.
    row("Left Course", LeftComboBox, "LeftComboBox", false);
    row("Right Course", RightComboBox, "RightComboBox", true);
    SpeedButton1 = new QPushButton(QStringLiteral("Swap"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    layout->addWidget(SpeedButton1);
    auto *buttons = new QHBoxLayout;
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        // Both texts are read before either box is written, or the second box would get its own
        // colour back. With Red on the left and a typed Orange on the right, Orange is added to
        // the left list and selected, and the right box then shows Red.
        const QString left = LeftComboBox->currentText();
        const QString right = RightComboBox->currentText();
        // The left box takes only names of its list; a typed right name joins it for the swap.
        if (LeftComboBox->findText(right) < 0)
            LeftComboBox->addItem(right);
        LeftComboBox->setCurrentText(right);
        RightComboBox->setCurrentText(left);
    });
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts the saved colours into the boxes. The left name is added to the list first when it is
// missing, because the fixed list could not select it otherwise; the right box needs no such step.
void TEditCourseForm::Load()
{
    const QString left = LeftCourseName(TimingWindowSettings.DualLeftColor);
    if (LeftComboBox->findText(left) < 0)
        LeftComboBox->addItem(left);
    LeftComboBox->setCurrentText(left);
    RightComboBox->setCurrentText(RightCourseName(TimingWindowSettings.DualRightColor));
}

// The method is const because only the global settings change, not the dialog. The right name is
// stored exactly as typed, so it need not be one of ColourNames.
void TEditCourseForm::Store() const
{
    TimingWindowSettings.DualLeftColor = LeftComboBox->currentText();
    TimingWindowSettings.DualRightColor = RightComboBox->currentText();
}

// Loads afresh on each call, so choices left in the boxes by a cancelled edit do not come back.
// True means the settings were written; the window's colours change only when SetColors is called
// afterwards.
bool TEditCourseForm::Edit()
{
    Load();
    if (exec() != QDialog::Accepted)
        return false;
    Store();
    return true;
}

// ---- the screen ---------------------------------------------------------------------------------

TDualCourseForm::TDualCourseForm(TimingStation *station, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    // Without a station, Timing keeps whatever set-up and outputs it already has.
    if (station)
        Timing.SetStation(station);
    // Connected before anything can open the session, so that the shared DualCourseShowing flag
    // follows it from the start.
    connect(&Timing, &DualCourseTiming::SessionShowing, this,
            [](bool showing) { WindowState().DualCourseShowing = showing; });
    setObjectName(QStringLiteral("DualCourseForm"));
    setWindowTitle(QStringLiteral("Dual Course Timing"));
    setMinimumSize(800, 550);
    build();
    // Must come after build(), since ShowState writes to labels and buttons that exist only from
    // then on.
    connect(&Timing, &DualCourseTiming::Changed, this, [this] { ShowState(); });
    // Registers the window as a view whose undo buttons can be shown and hidden through
    // SetUndoButtonVisible. The destructor takes it off again.
    AddUndoButtonView(this);
    SecondTimer = new QTimer(this);
    SecondTimer->setObjectName(QStringLiteral("SecondTimer"));
    SecondTimer->setInterval(1000);
    // Once a second, ages the false-start and false-finish undo buffers of both courses. A hidden
    // window skips this, so the buffers do not age from here while it is out of sight.
    connect(SecondTimer, &QTimer::timeout, this, [this] {
        if (!isVisible())
            return;
        for (DualCourseState &course : Timing.Courses) {
            AgeUndoBuffer(*course.FalseStartUndo);
            AgeUndoBuffer(*course.FalseFinishUndo);
        }
    });
    SecondTimer->start();
    resize(800, 550);
}

TDualCourseForm::~TDualCourseForm()
{
    // The registration holds a pointer to this window, so it has to go before the window does.
    RemoveUndoButtonView(this);
    // Covers a window destroyed while its session is still open, which would otherwise leave the
    // shared flag set.
    if (Timing.IsOpen())
        WindowState().DualCourseShowing = false;
}

// Makes a view with the settings the grids have in common: read-only, whole-row selection and no
// keyboard focus, so a click in a list does not take the keyboard from the gate. The model belongs
// to Timing and is only referred to. build() then loosens these settings for the two start grids.
QTableView *TDualCourseForm::makeGrid(TTimingGrid &model, const QString &name, bool header)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(&model);
    grid->verticalHeader()->hide();
    // The minimum has to be lowered as well, or the style's own minimum could keep the rows taller
    // than 16. FormResize counts on this row height for the gate.
    grid->verticalHeader()->setMinimumSectionSize(16);
    grid->verticalHeader()->setDefaultSectionSize(16);
    grid->horizontalHeader()->setVisible(header);
    grid->horizontalHeader()->setHighlightSections(false);
    // The last column takes the room the fixed widths leave, so "Combined" shows whole.
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setWordWrap(false);
    return grid;
}

void TDualCourseForm::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 0);
    auto *halves = new QHBoxLayout;
    outer->addLayout(halves, 1);
    const char *side[2] = {"Left", "Right"};
    // Builds the left half, then the right. The loop index picks the array element, and i + 1 is
    // the course number passed to the handlers. The connected lambdas copy i, because the loop
    // variable is gone by the time they run.
    for (int i = 0; i < 2; ++i) {
        DualCourseState &course = Timing.Courses[size_t(i)];
        const QString s = QString::fromLatin1(side[i]);
        QWidget *panel = new QWidget(this);
        panel->setObjectName(i == 0 ? QStringLiteral("PanelLeft") : QStringLiteral("PanelRight"));
        (i == 0 ? PanelLeft : PanelRight) = panel;
        auto *v = new QVBoxLayout(panel);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(2);
        // Creates a titled box in the current panel, stores it through the reference and returns
        // its layout for the grid to be added.
        auto box = [&](const char *title, QGroupBox *&b, const QString &name) {
            b = new QGroupBox(QString::fromLatin1(title), panel);
            b->setObjectName(name);
            auto *l = new QVBoxLayout(b);
            l->setContentsMargins(3, 2, 3, 3);
            return l;
        };
        QVBoxLayout *startLayout = box("Start", StartBox[i], s + QStringLiteral("StartBox"));
        StartGrid[i] = makeGrid(course.StartGrid, s + QStringLiteral("StartGrid"), true);
        // The start grid differs from the other grids: it takes the keyboard, selects single
        // cells, and opens its editor on a key press or double click. With both scroll bars off,
        // its single row cannot be scrolled out of view.
        StartGrid[i]->setFocusPolicy(Qt::StrongFocus);
        StartGrid[i]->setSelectionBehavior(QAbstractItemView::SelectItems);
        StartGrid[i]->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
        StartGrid[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        StartGrid[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        StartGrid[i]->installEventFilter(this);
        gateDelegate_[i] = new DualGateDelegate(StartGrid[i]);
        // Marks the gate as being edited as soon as the editor is created, so that ShowState swaps
        // the hints and hides that course's False Start button.
        gateDelegate_[i]->Started = [this, i] {
            Timing.Courses[size_t(i)].GateBeingEdited = true;
            ShowState();
        };
        // Only column 0, the gate cell, gets this delegate. The view does not take ownership of
        // it; the grid is its parent and deletes it.
        StartGrid[i]->setItemDelegateForColumn(0, gateDelegate_[i]);
        // Qt gives the SubmitModelCache hint when Enter closes the editor. Escape, Tab and loss of
        // focus come with other hints and count as not entered.
        connect(gateDelegate_[i], &QAbstractItemDelegate::closeEditor, this,
                [this, i](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                    gateEditEnded(i + 1, hint == QAbstractItemDelegate::SubmitModelCache);
                });
        startLayout->addWidget(StartGrid[i]);
        v->addWidget(StartBox[i]);
        QVBoxLayout *courseLayout = box("On Course", OnCourseBox[i], s + QStringLiteral("OnCourseBox"));
        OnCourseGrid[i] = makeGrid(course.OnCourseGrid, s + QStringLiteral("OnCourseGrid"), false);
        courseLayout->addWidget(OnCourseGrid[i]);
        OnCourseBox[i]->setFixedHeight(175);
        v->addWidget(OnCourseBox[i]);
        QVBoxLayout *finishedLayout = box("Finished", FinishedBox[i], s + QStringLiteral("FinishedBox"));
        FinishedGrid[i] = makeGrid(course.FinishedGrid, s + QStringLiteral("FinishedGrid"), true);
        finishedLayout->addWidget(FinishedGrid[i]);
        v->addWidget(FinishedBox[i], 1);
        // The left panel has no stretch because FormResize fixes its width; the right one takes
        // whatever remains.
        halves->addWidget(panel, i == 0 ? 0 : 1);

        connect(StartGrid[i], &QTableView::clicked, this,
                [this, i](const QModelIndex &index) { gateClicked(i + 1, index.column()); });
        connect(OnCourseGrid[i], &QTableView::clicked, this,
                [this, i](const QModelIndex &index) { onCourseClicked(i + 1, index.row()); });
        connect(FinishedGrid[i], &QTableView::clicked, this,
                [this, i](const QModelIndex &index) { finishedClicked(i + 1, index.row()); });
    }

    // The bottom panel: the two button strips, the buttons and hints, the DNF list.
    auto *panel3 = new QWidget(this);
    panel3->setObjectName(QStringLiteral("Panel3"));
    panel3->setFixedHeight(128);
    auto *bottom = new QVBoxLayout(panel3);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(2);
    auto *strips = new QHBoxLayout;
    bottom->addLayout(strips);
    for (int i = 0; i < 2; ++i) {
        const QString s = QString::fromLatin1(side[i]);
        ButtonPanel[i] = new QWidget(panel3);
        ButtonPanel[i]->setObjectName(i == 0 ? QStringLiteral("Panel1") : QStringLiteral("Panel2"));
        auto *h = new QHBoxLayout(ButtonPanel[i]);
        h->setContentsMargins(2, 2, 2, 2);
        auto button = [&](const char *caption, const QString &name) {
            auto *b = new QPushButton(QString::fromLatin1(caption), ButtonPanel[i]);
            b->setObjectName(name);
            // Without focus, a click on the button does not take the keyboard from an open gate
            // editor, which would end the edit.
            b->setFocusPolicy(Qt::NoFocus);
            h->addWidget(b);
            return b;
        };
        FalseStartButton[i] = button("False Start", s + QStringLiteral("FalseStartButton"));
        UndoFSButton[i] = button("Undo FS", s + QStringLiteral("UndoFSButton"));
        FalseFinishButton[i] = button("False Finish", s + QStringLiteral("FalseFinishButton"));
        UndoFFButton[i] = button("Undo FF", s + QStringLiteral("UndoFFButton"));
        // The undo buttons start hidden and appear through SetUndoButtonVisible.
        UndoFSButton[i]->hide();
        UndoFFButton[i]->hide();
        strips->addWidget(ButtonPanel[i], 1);
        const int n = i + 1;
        // After the action the keyboard goes back to the active gate, so the operator can go on
        // typing. The other three buttons of the strip do the same.
        connect(FalseStartButton[i], &QPushButton::clicked, this, [this, n] {
            Timing.FalseStartButtonClick(n);
            SetActiveControl();
        });
        connect(FalseFinishButton[i], &QPushButton::clicked, this, [this, n] {
            Timing.FalseFinishButtonClick(n);
            SetActiveControl();
        });
        connect(UndoFSButton[i], &QPushButton::clicked, this, [this, n] {
            Timing.UndoFSButtonClick(n);
            SetActiveControl();
        });
        connect(UndoFFButton[i], &QPushButton::clicked, this, [this, n] {
            Timing.UndoFFButtonClick(n);
            SetActiveControl();
        });
    }
    auto *lower = new QHBoxLayout;
    bottom->addLayout(lower, 1);
    auto *controls = new QVBoxLayout;
    lower->addLayout(controls, 1);
    auto label = [&](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromLatin1(text), panel3);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), panel3);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    SpeedButton3 = button("SpeedButton3", "Change Colors");
    SpeedButton2 = button("SpeedButton2", "Min. Time");
    SpeedButton1 = button("SpeedButton1", "Timing Log");
    NotesButton = button("NotesButton", "Notes");
    NotesButton->setToolTip(QStringLiteral("Brings up the screen to keep notes"));
    RTMessageButton = button("RTMessageButton", "Zentrova Message");
    CloseButton = button("CloseButton", "&Close");
    auto *row1 = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton3, SpeedButton2, SpeedButton1, NotesButton, RTMessageButton, CloseButton})
        row1->addWidget(b);
    controls->addLayout(row1);
    Label1 = label("Label1", "Forunners start with 'F'");
    MinimumTimeLabel = label("MinimumTimeLabel", "Minimum Time: none");
    StartMessageLabel = label("StartMessageLabel", "Key in Bib Number to change Comp at start. ");
    PressEnterLabel = label("PressEnterLabel", "Press [Enter]  when finished");
    PressEnterLabel->setStyleSheet(QStringLiteral("color: red;"));
    PressEnterLabel->hide();
    Label4 = label("Label4", "Clicking on a competitor will  give options for DNF, Pass, Edit etc.");
    Label5 = label("Label5", "Clicking a competitor in the DNF list will give you the option to put them back on course.");
    auto *row2 = new QHBoxLayout;
    row2->addWidget(Label1);
    row2->addWidget(MinimumTimeLabel);
    row2->addWidget(StartMessageLabel);
    row2->addWidget(PressEnterLabel);
    controls->addLayout(row2);
    auto *row3 = new QHBoxLayout;
    row3->addWidget(Label4);
    row3->addWidget(Label5);
    controls->addLayout(row3);
    auto *trashBox = new QGroupBox(QStringLiteral("Trash (DNF)"), panel3);
    trashBox->setObjectName(QStringLiteral("TrashBox"));
    auto *trashLayout = new QVBoxLayout(trashBox);
    trashLayout->setContentsMargins(3, 2, 3, 3);
    // The list shared by both courses, so there is one grid and not one per side.
    TrashGrid = makeGrid(Timing.TrashGrid, QStringLiteral("TrashGrid"), true);
    trashLayout->addWidget(TrashGrid);
    trashBox->setFixedWidth(150);
    lower->addWidget(trashBox);
    outer->addWidget(panel3);

    auto *status = new QHBoxLayout;
    const int widths[] = {324, 140, 50};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    for (int i = 0; i < 3; ++i) {
        StatusPanel[i] = new QLabel(this);
        StatusPanel[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanel[i]->setMinimumWidth(widths[i]);
        StatusPanel[i]->setAlignment(alignments[i] | Qt::AlignVCenter);
        StatusPanel[i]->setFrameShape(QFrame::StyledPanel);
        status->addWidget(StatusPanel[i], i == 2 ? 1 : 0);
    }
    StatusPanel[2]->setText(QStringLiteral("Time         "));
    outer->addLayout(status);

    // ChangeColors, like the other callbacks below, is set from outside and may be empty.
    // ShowState disables the button in that case, and the test here covers a click that comes
    // before the first ShowState.
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        if (ChangeColors)
            ChangeColors();
        SetActiveControl();
    });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { MinimumTimeButtonClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        if (ShowTimingLog)
            ShowTimingLog();
        SetActiveControl();
    });
    connect(NotesButton, &QPushButton::clicked, this, [this] {
        if (ShowNotes)
            ShowNotes();
    });
    connect(RTMessageButton, &QPushButton::clicked, this, [this] {
        if (ShowZentrovaMessage)
            ShowZentrovaMessage();
    });
    // The refresh comes before close(), so it also happens when FormClose then keeps the window
    // open. Closing by the title bar goes straight to closeEvent without it.
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        if (RefreshCompetitorGrid)
            RefreshCompetitorGrid();
        close();
    });
    connect(TrashGrid, &QTableView::clicked, this, [this](const QModelIndex &index) {
        // The list's view row 0 is the list's row 1.
        Timing.TrashGridClick(index.row() + Timing.TrashGrid.FirstRow());
        SetActiveControl();
    });
}

// Called for the registered view when an undo button is to appear or go. Index 0 is the left
// course and 1 the right; a value that is none of these four is ignored.
void TDualCourseForm::SetUndoButtonVisible(UndoButton button, bool visible)
{
    switch (button) {
    case UndoButton::LeftUndoFSButton: UndoFSButton[0]->setVisible(visible); break;
    case UndoButton::LeftUndoFFButton: UndoFFButton[0]->setVisible(visible); break;
    case UndoButton::RightUndoFSButton: UndoFSButton[1]->setVisible(visible); break;
    case UndoButton::RightUndoFFButton: UndoFFButton[1]->setVisible(visible); break;
    default: break;
    }
}

// Paints both halves from the saved colour names. The boxes and the button strip get the colour as
// background, while the False Start and False Finish buttons get it as text colour. It has to be
// called again after the settings change, since nothing here watches them.
void TDualCourseForm::SetColors()
{
    GuardedVoid(Module, 501, [this] {
        const QString names[2] = {LeftCourseName(TimingWindowSettings.DualLeftColor),
                                  RightCourseName(TimingWindowSettings.DualRightColor)};
        for (int i = 0; i < 2; ++i) {
            const DualCourseColour colour = DualCourseColourByName(names[i]);
            for (QGroupBox *box : {StartBox[i], OnCourseBox[i], FinishedBox[i]})
                Paint(box, colour);
            Paint(ButtonPanel[i], colour);
            // With the plain button colour as course colour, the text would have the same colour
            // as the button's face and vanish, so the ordinary button text colour is used.
            const QColor own = colour.ButtonFace ? palette().color(QPalette::ButtonText)
                                                 : QColor(colour.Red, colour.Green, colour.Blue);
            for (QPushButton *b : {FalseStartButton[i], FalseFinishButton[i]}) {
                QPalette p = b->palette();
                p.setColor(QPalette::ButtonText, own);
                b->setPalette(p);
            }
        }
    });
}

// Brings the widgets in line with Timing. It runs on each Changed signal and after the handlers
// that alter the state, so it must be cheap to repeat and must not change Timing itself.
void TDualCourseForm::ShowState()
{
    GuardedVoid(Module, 502, [this] {
        const DualCourseTiming &t = Timing;
        // An empty caption or clock text means there is nothing to show yet, and the present text
        // stays. The comparison avoids setting the same text again on frequent calls.
        if (!t.Caption.isEmpty() && windowTitle() != t.Caption)
            setWindowTitle(t.Caption);
        if (!t.ClockText.isEmpty() && StatusPanel[2]->text() != t.ClockText)
            StatusPanel[2]->setText(t.ClockText);
        MinimumTimeLabel->setText(t.MinimumTimeText.isEmpty() ? QStringLiteral("Minimum Time: none")
                                                              : t.MinimumTimeText);
        bool editing = false;
        for (int i = 0; i < 2; ++i) {
            const DualCourseState &course = t.Courses[size_t(i)];
            editing = editing || course.GateBeingEdited;
            // The False Start button goes only on the course whose gate is being edited, while the
            // hints below change when either gate is. With the left gate open, the right False
            // Start button therefore stays.
            FalseStartButton[i]->setVisible(!course.GateBeingEdited);
            FalseStartButton[i]->setEnabled(course.FalseStartEnabled);
            FalseFinishButton[i]->setEnabled(course.FalseFinishEnabled);
        }
        StartMessageLabel->setVisible(!editing);
        Label1->setVisible(!editing);
        Label4->setVisible(!editing);
        PressEnterLabel->setVisible(editing);
        SpeedButton1->setEnabled(bool(ShowTimingLog));
        NotesButton->setEnabled(bool(ShowNotes));
        SpeedButton3->setEnabled(bool(ChangeColors));
        RTMessageButton->setEnabled(t.RTMessageEnabled && bool(ShowZentrovaMessage));
    });
}

// Divides the window's current width among the panels and columns. It runs on every resize and
// once more on opening. Both halves use the same five column widths, and the last column of a grid
// then stretches over what is left.
void TDualCourseForm::FormResize()
{
    GuardedVoid(Module, 503, [this] {
        PanelLeft->setFixedWidth(DualLeftPanelWidth(width()));
        const std::array<int, 5> widths = DualColumnWidths(width());
        for (int i = 0; i < 2; ++i)
            for (QTableView *grid : {StartGrid[i], OnCourseGrid[i], FinishedGrid[i]})
                for (int c = 0; c < 5; ++c)
                    grid->setColumnWidth(c, widths[size_t(c)]);
        const int trash[] = {10, 25, 80};
        for (int c = 0; c < 3; ++c)
            TrashGrid->setColumnWidth(c, trash[c]);
        // Makes the start grid exactly one row high: its header, the 16-pixel row set in makeGrid
        // and the frame twice. A header of 24 with a frame of 1 gives 24 + 16 + 2 = 42. A change
        // of the row height there has to be made here too.
        for (QTableView *grid : StartGrid)
            grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() + 16 + 2 * grid->frameWidth());
    });
}

// Gives the keyboard to the gate of the active course: the right one for 2, the left one for any
// other value. The gate cell is made current first, so that the next key opens the editor there.
void TDualCourseForm::SetActiveControl()
{
    QTableView *gate = StartGrid[Timing.ActiveCourse == 2 ? 1 : 0];
    gate->setCurrentIndex(gate->model()->index(0, 0));
    gate->setFocus();
}

void TDualCourseForm::MinimumTimeButtonClick()
{
    GuardedVoid(Module, 504, [this] {
        TSetMinimumTimeForm dialog(this);
        dialog.MinimumTimeEdit->clear();
        if (dialog.exec() == QDialog::Accepted) {
            const QString entry = dialog.MinimumTimeEdit->text();
            // An entry that cannot be read is reported with its text. The dialog is closed by
            // then, so the user has to open it again for another try.
            if (!Timing.SetMinimumTimeEntry(entry))
                ThePrompts().warning(MinimumTimeNotReadText(entry));
        }
    });
    // Done after a cancel as well, since the dialog has taken the keyboard from the gate.
    ShowState();
    SetActiveControl();
}

// Shows the pop-up for one competitor and carries out the choice. Kinds 1, 2 and 3 are the left
// course's gate, on-course and finished grids, and 4, 5 and 6 the same for the right. The row is
// counted as the model counts it, not as the view does. Nothing happens for an empty bib or while
// the guard is held, for instance by another pop-up of this method.
void TDualCourseForm::ShowCompetitorActions(int kind, int offset, int row, const QString &bib)
{
    if (Timing.Guard.Busy() || bib.isEmpty())
        return;
    Timing.Guard.TryRun([&] {
        GuardedVoid(Module, 505, [&] {
            TDualTimingPopUpForm popUp(this);
            popUp.setWindowTitle(QStringLiteral("Bib - ") + bib);
            // The horizontal place depends on the course and the vertical one on the grid: callers
            // pass 50 for the gate, 150 for on course and 250 for finished, measured from the
            // window's corner.
            popUp.move(pos() + QPoint(DualCourseTiming::CourseOfKind(kind) == 1 ? 390 : 260, offset));
            // The offer is worked out for the row and bib as they are now, just before the menu
            // appears.
            popUp.Offer(Timing.PopUpItems(kind, row, bib));
            PopUp = &popUp;
            RunPopUp(Timing.DualCourseTimer, popUp, [&](TSingleCoursePopUp &p) {
                const auto action = DualPopUpAction(p.puAction);
                if (action == DualPopUpAction::Edit) {
                    EditCompOptions options;
                    options.CanEditTimeOfDay = true;
                    options.ShowAuditTrail = ShowAuditTrail;
                    const EditCompOutcome outcome = EditCompetitorOnScreen(bib, ForerunnerForms::Plain, this, options);
                    if (outcome.Accepted && outcome.WantTODEdit)
                        EditTimeOfDayAt(outcome.Position, ShowAuditTrail, this);
                    // The live results hear of the competitor again also after a cancelled edit.
                    int position = 0;
                    // Only a race with live results, and only a bib that is not a forerunner's: F3
                    // and f3 are both left out. The lookup stands last because it fills in the
                    // position that the queued task needs.
                    if (!outcome.Accepted && CurrentHalf().NonComp.RTData.RTRaceID != 0 &&
                        !bib.startsWith(u'F', Qt::CaseInsensitive) &&
                        FindCompetitorByBib(CurrentHalf(), bib, position, ForerunnerForms::Plain))
                        Timing.Outputs().QueueRTTask(position, QStringLiteral("A"));
                }
                // Called for whatever was chosen, so an Edit also gets here, once its dialogs have
                // closed.
                Timing.DoPopUpAction(kind, row, bib, action);
            });
            // The pop-up is a local object that ends with this block, so the pointer must not
            // outlive it.
            PopUp = nullptr;
            // The finished grid's selection goes back to its top without counting as a click.
            const int course = DualCourseTiming::CourseOfKind(kind);
            Timing.IgnoreFinishedGridClick = true;
            FinishedGrid[course - 1]->clearSelection();
            Timing.IgnoreFinishedGridClick = false;
        });
    });
    ShowState();
    SetActiveControl();
}

// A click in column 0 is meant for typing a bib and opens no menu; neither does a click while the
// timer is stopped. The bib comes from StartBibKeep, not from the cell.
void TDualCourseForm::gateClicked(int course, int column)
{
    if (!Timing.DualCourseTimer->isActive() || column == 0)
        return;
    ShowCompetitorActions(course == 1 ? 1 : 4, 50, 1, Timing.Course(course).StartBibKeep);
    // Set even when no pop-up appeared. ShowCompetitorActions has already focused the gate that
    // was active before, so the second SetActiveControl is what moves the keyboard to the clicked
    // course.
    Timing.ActiveCourse = course;
    SetActiveControl();
}

void TDualCourseForm::onCourseClicked(int course, int viewRow)
{
    // The view counts rows from 0 and the model from FirstRow: view row 2 with a first row of 1 is
    // row 3.
    const int row = viewRow + Timing.Course(course).OnCourseGrid.FirstRow();
    ShowCompetitorActions(course == 1 ? 2 : 5, 150, row, Timing.Course(course).OnCourseBib(row));
    // Clears the highlight after the menu, so that a row does not stay marked when its competitor
    // has moved on.
    OnCourseGrid[course - 1]->clearSelection();
}

void TDualCourseForm::finishedClicked(int course, int viewRow)
{
    // ShowCompetitorActions sets this flag while it clears the selection, so that its own change
    // does not open another menu.
    if (Timing.IgnoreFinishedGridClick)
        return;
    const int row = viewRow + Timing.Course(course).FinishedGrid.FirstRow();
    ShowCompetitorActions(course == 1 ? 3 : 6, 250, row, Timing.Course(course).FinishedGrid.Cell(row, 0));
}

// Runs once for each gate editor that closes. The editing mark is cleared before ShowState, which
// would otherwise keep the red Enter hint and leave the False Start button hidden.
void TDualCourseForm::gateEditEnded(int course, bool entered)
{
    DualCourseState &c = Timing.Course(course);
    c.GateBeingEdited = false;
    if (entered) {
        // Enter hands the keyboard to the other gate.
        Timing.ActiveCourse = course == 1 ? 2 : 1;
    } else {
        Timing.CommitStartGate(course);
    }
    ShowState();
    // Put off until the event loop runs again, so that Qt has finished closing the editor before
    // the focus moves to the other gate.
    if (entered)
        QTimer::singleShot(0, this, [this] { SetActiveControl(); });
}

void TDualCourseForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, such as when a minimised window is
    // restored. Together with the IsOpen test it keeps a running session from being started a
    // second time.
    if (event->spontaneous() || Timing.IsOpen())
        return;
    GuardedVoid(Module, 506, [this] {
        // Centres the window on the free part of its screen. On an area of 1920 by 1080 the centre
        // is (959, 539); a window of 800 by 550 has its own at (399, 274), so it moves to (560,
        // 265).
        if (QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        const QWidget *mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
        // The session takes the main window's title, or this window's own when it has no parent.
        // It is opened first, so that the steps after it work on the opened state.
        Timing.FormShow(mainWindow ? mainWindow->windowTitle() : windowTitle());
        SetColors();
        FormResize();
        SetActiveControl();
    });
}

// FormClose has the last word: when it returns false the window stays open with its session.
void TDualCourseForm::closeEvent(QCloseEvent *event)
{
    if (Timing.FormClose())
        event->accept();
    else
        event->ignore();
}

void TDualCourseForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// Watches the two start grids for keys pressed while the grid itself has the keyboard; an open
// editor's Enter ends in gateEditEnded instead. Events other than key presses pass through
// untouched.
bool TDualCourseForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    for (int i = 0; i < 2; ++i) {
        if (watched != StartGrid[i])
            continue;
        // Enter with no editor open commits the gate as it stands and moves on to the other
        // course. Key_Enter is the one on the number pad. Returning true keeps the key from the
        // grid's own handling.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Timing.CommitStartGate(i + 1);
            Timing.ActiveCourse = i == 0 ? 2 : 1;
            SetActiveControl();
            return true;
        }
        // Typing goes to the gate cell whatever cell is current.
        const QModelIndex gate = StartGrid[i]->model()->index(0, 0);
        // Done before the key reaches the view, which opens its editor in the current cell. The
        // key is then passed on, so the first character typed is not lost.
        if (StartGrid[i]->currentIndex() != gate)
            StartGrid[i]->setCurrentIndex(gate);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pistora
