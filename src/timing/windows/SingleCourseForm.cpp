/*
 * Builds the timing window, keeps its widgets in step with Timing and passes clicks and keys back
 * to it. The grids are views straight onto Timing's grid models, so their cells update by
 * themselves, while the labels, buttons and panels are copied from Timing by ShowState each time
 * Timing signals Changed. Typing a bib runs through the event filter, the gate's delegate and its
 * editor before it reaches the start grid's model. Sizes, fonts and hidden rows come from
 * FormResize, which runs on showing, on resizing and when "Larger Text" is toggled. The widgets
 * must be built before Changed is connected or the undo view installed, because those paths use
 * the widget pointers unchecked.
 */
#include "timing/windows/SingleCourseForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/Defaults.h"
#include "core/ports/WindowState.h"
#include "widgets/TabControls.h"
#include "timing/rules/SingleCourseLayout.h"
#include "timing/rules/MinimumTimeEntry.h"
#include "hardware/rules/DigitalScoreboard.h"
#include "hardware/rules/TimingStation.h"
#include "timing/rules/SingleCourseFeeds.h"
#include "timing/rules/SingleCourseOutputs.h"
#include "timing/windows/EditIntervalMinTimesForm.h"
#include "timing/windows/SetMinimumTimeForm.h"
#include "timing/windows/SingleCourseAnnouncerForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Goes to GuardedVoid together with a number that differs for each guarded body here, 501 to 505;
// a new guarded body needs a number of its own.
const char *const Module = "SingleCourse";

// Keys typed into the gate: digits and letters (turned into capitals), and backspace.
bool GateKey(const QKeyEvent *event)
{
    // Backspace is told by its key code, because its text is a control character that the range
    // test below would refuse.
    if (event->key() == Qt::Key_Backspace)
        return true;
    // Arrows, function keys and bare modifiers carry no text and fall out here. Ctrl with a letter
    // gives a control character, so it gets past the length test but fails the ranges below.
    const QString text = event->text();
    if (text.size() != 1)
        return false;
    // The ranges are plain ASCII on purpose of the test: an accented letter such as é is refused,
    // which a general "is a letter" test would let in.
    const QChar c = text[0];
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The editor of the gate cell: takes only gate keys, letters as capitals.
class GateEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Refused keys are accepted rather than ignored, so they do not travel on to the grid behind
    // the editor. Enter and Escape still end the edit, although GateKey refuses them: Qt's
    // delegate filters the editor's events and acts on those two before this method sees them.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!GateKey(event)) {
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Backspace) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // insert puts the capital at the cursor and replaces a selection, as ordinary typing
        // would: the keys f and a give "FA".
        insert(event->text().toUpper());
    }
};

} // namespace

// The gate cell's delegate: tells the window when typing begins and ends, so the hints follow.
class GateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Called while the editor is being created, before the view has it. May be left empty.
    std::function<void()> Started;
    // Called once the editor is given up, with true when its text was handed to the model and
    // false when the edit was cancelled. May be left empty.
    std::function<void(bool committed)> Ended;

    // First step of an edit. The view then calls setEditorData, next setModelData if the edit is
    // committed, and last destroyEditor, and committed_ carries the outcome from one end to the
    // other.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // The delegate serves one edit after another, so the flag must start afresh; otherwise an
        // Escape following an earlier commit would be reported as committed.
        committed_ = false;
        auto *edit = new GateEdit(parent);
        edit->setObjectName(QStringLiteral("StartGridEditor"));
        edit->setFrame(false);
        if (Started)
            Started();
        return edit;
    }
    // The key that opened the editor is forwarded to it after this call, so it survives the
    // clearing and becomes the first character of the new bib.
    void setEditorData(QWidget *editor, const QModelIndex &) const override
    {
        // Typing replaces the gate bib rather than adding to it.
        static_cast<QLineEdit *>(editor)->clear();
    }
    // Reached on Enter, and also when the editor loses the focus, since Qt commits then too.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // Records that the text was handed over, whatever setData answers.
        committed_ = true;
        model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }
    // Committed and cancelled edits both end here, which makes it the one place where the end of
    // typing can be told.
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        QStyledItemDelegate::destroyEditor(editor, index);
        if (Ended)
            Ended(committed_);
    }

private:
    // Mutable because Qt declares the overridden delegate methods const. One flag is enough while
    // one gate editor is open at a time.
    mutable bool committed_ = false;
};

namespace {

// The screen as the digital scoreboards read it: whether it times, its run, the racer on course
// longest (slot 7), the start gate's racer.
class ScreenView : public SingleCourseScreenView {
public:
    // Keeps a reference and copies nothing, so each question is answered from Timing's state at
    // that moment. The view must not outlive the timing object.
    explicit ScreenView(const SingleCourseTiming &timing) : timing_(timing) {}
    bool Showing() const override { return timing_.IsOpen(); }
    int RunNumber() const override { return timing_.RunNumber; }
    QString BibOnCourseLongest() const override { return timing_.SlotBib(7); }
    // Cell counts rows from 1 where the Qt index counts from 0, so this is the same cell that the
    // window addresses as index(0, 1). The column number is the same in both.
    QString GateBib() const override { return timing_.StartGrid.Cell(1, 1); }
    QString GateName() const override { return timing_.StartGrid.Cell(1, 2); }
    bool ClubInsteadOfClass() const override { return timing_.ClubInsteadOfClass; }

private:
    const SingleCourseTiming &timing_;
};

} // namespace

// The station is not owned and may be null; when given, it must outlive the window, as the
// destructor still uses it.
TSingleCourseForm::TSingleCourseForm(TimingStation *station, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), station_(station)
{
    // Without a station the window works on Timing alone, and no view is offered to the
    // scoreboards.
    if (station) {
        Timing.SetStation(station);
        displayView_ = std::make_unique<ScreenView>(Timing);
        // The station gets a bare pointer while displayView_ keeps the ownership, so the
        // destructor has to take it back.
        station->Displays.SetScreenView(displayView_.get());
    }
    // The core's forerunner forms and the half-switch refusal read whether the screen times.
    connect(&Timing, &SingleCourseTiming::SessionShowing, this, [](bool showing, int run) {
        // The flag follows both showing and hiding, but the run is written on showing alone, so
        // the last run shown stays readable after the session ends.
        WindowState().SingleCourseShowing = showing;
        if (showing)
            WindowState().SingleCourseRun = run;
    });
    // Read once, when the window is constructed; this class does not read the setting again.
    Timing.ClubInsteadOfClass = ClubInsteadOfClassSetting();
    setObjectName(QStringLiteral("SingleCourseForm"));
    setWindowTitle(QStringLiteral("Single Course Timing"));
    setMinimumSize(810, 670);
    QFont arial = font();
    arial.setFamily(QStringLiteral("Arial"));
    arial.setPointSize(8);
    // Must come before build: showBlockLook copies the window's font for the two block buttons
    // while build is running.
    setFont(arial);
    build();
    // A child of this window, so Qt deletes it with the window. It takes Timing by reference and
    // therefore needs the member above to exist already.
    AnnouncerForm = new TSingleCourseAnnouncerForm(Timing, this);
    // Both functions ask the form itself whether it is visible, so the toggle stays right when the
    // user has closed the announcer window by its own frame.
    AnnouncerDisplay = {[this] { return AnnouncerForm->isVisible(); },
                        [this] {
                            if (AnnouncerForm->isVisible())
                                AnnouncerForm->close();
                            else
                                AnnouncerForm->show();
                        }};
    connectGridClicks();
    connect(&Timing, &SingleCourseTiming::Changed, this, [this] { ShowState(); });
    // From here on the undo buffers can call SetUndoButtonVisible, which uses both undo buttons
    // without a null check, hence after build.
    InstallUndoButtonView(this);
    // The window is still hidden, so Qt holds the resize event back until it is first shown.
    // FormResize therefore runs once before showEvent has opened the session, and again from
    // there.
    resize(810, 670);
}

// Withdraws the pointers that others hold to this window. Members then go in reverse order of
// declaration, so displayView_ disappears before the Timing it refers to.
TSingleCourseForm::~TSingleCourseForm()
{
    InstallUndoButtonView(nullptr);
    // Takes out the view only if it is still this window's own; one installed by somebody else in
    // the meantime is left in place.
    if (station_ && station_->Displays.ScreenView() == displayView_.get())
        station_->Displays.SetScreenView(nullptr);
}

// Common set-up for the five grids. What differs, such as selection, scroll bars and editing, is
// set by build afterwards.
QTableView *TSingleCourseForm::makeGrid(TTimingGrid &model, const QString &name, bool header)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(name);
    // The view does not take ownership: the models are members of Timing and live as long as the
    // window's own members.
    grid->setModel(&model);
    grid->verticalHeader()->hide();
    // A starting height; FormResize replaces it with the row height of the layout.
    grid->verticalHeader()->setDefaultSectionSize(16);
    grid->horizontalHeader()->setVisible(header);
    grid->horizontalHeader()->setHighlightSections(false);
    // Read-only unless changed later, which build does for the start grid alone.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    // Lets the practice keys F11 and F12 work whichever grid has the focus, and lets the window
    // sort the keys typed into the start grid.
    grid->installEventFilter(this);
    return grid;
}

// Creates the widgets once, hides those that depend on the session, and connects the signals last.
// The rest of the class relies on the pointers set here.
void TSingleCourseForm::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    // A lost timer port is told here, where the crew looks, rather than by a question.
    TimerPortLabel = new QLabel(this);
    TimerPortLabel->setObjectName(QStringLiteral("TimerPortLabel"));
    TimerPortLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    TimerPortLabel->hide();
    outer->addWidget(TimerPortLabel);
    auto *columns = new QHBoxLayout;
    // The stretch gives spare height to the two columns, so the port label above and the status
    // row below stay at their natural height.
    outer->addLayout(columns, 1);

    // Left: the gate and the course on top, then finished and leaders.
    auto *left = new QVBoxLayout;
    left->setSpacing(2);
    columns->addLayout(left, 1);
    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    auto *top = new QVBoxLayout(TopPanel);
    top->setContentsMargins(0, 0, 0, 0);
    StartBox = new QGroupBox(QStringLiteral("Start"), TopPanel);
    StartBox->setObjectName(QStringLiteral("StartBox"));
    auto *startLayout = new QVBoxLayout(StartBox);
    StartGrid = makeGrid(Timing.StartGrid, QStringLiteral("StartGrid"), true);
    // A key press opens the editor on the current cell, so eventFilter makes the gate cell current
    // before it lets a key through.
    StartGrid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    StartGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StartGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view does not own a delegate set for a column; the parent given here is what deletes it.
    gateDelegate_ = new GateDelegate(StartGrid);
    gateDelegate_->Started = [this] { gateEditStarted(); };
    gateDelegate_->Ended = [this](bool committed) { gateEditEnded(committed); };
    StartGrid->setItemDelegateForColumn(1, gateDelegate_);
    startLayout->addWidget(StartGrid);
    top->addWidget(StartBox);
    OnCourseBox = new QGroupBox(QStringLiteral("On Course"), TopPanel);
    OnCourseBox->setObjectName(QStringLiteral("OnCourseBox"));
    auto *courseLayout = new QVBoxLayout(OnCourseBox);
    OnCourseGrid = makeGrid(Timing.OnCourseGrid, QStringLiteral("OnCourseGrid"), false);
    OnCourseGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Rows the grid gains come shown: hide the empty lines again.
    connect(&Timing.OnCourseGrid, &QAbstractItemModel::rowsInserted, this, [this] { showCourseRows(); });
    connect(&Timing.OnCourseGrid, &QAbstractItemModel::modelReset, this, [this] { showCourseRows(); });
    courseLayout->addWidget(OnCourseGrid);
    // Shares the box with the on-course grid. ShowState shows one of the two and hides the other.
    NetTimePanel = new QWidget(OnCourseBox);
    NetTimePanel->setObjectName(QStringLiteral("NetTimePanel"));
    {
        auto *panel = new QVBoxLayout(NetTimePanel);
        for (const char *text : {"Timing managed on timer : The software will accept only net times from the timer.",
                                 "There is no need to do anything on this screen except wait for times to appear",
                                 "below in the 'Finished' or 'DNF' section."})
            panel->addWidget(new QLabel(QString::fromLatin1(text), NetTimePanel));
        NetTimerNameLabel = new QLabel(NetTimePanel);
        NetTimerNameLabel->setObjectName(QStringLiteral("NetTimerNameLabel"));
        panel->addWidget(NetTimerNameLabel);
    }
    NetTimePanel->hide();
    courseLayout->addWidget(NetTimePanel);
    top->addWidget(OnCourseBox);
    left->addWidget(TopPanel);
    FinishedBox = new QGroupBox(QStringLiteral("Finished"), this);
    FinishedBox->setObjectName(QStringLiteral("FinishedBox"));
    auto *finishedLayout = new QVBoxLayout(FinishedBox);
    FinishedGrid = makeGrid(Timing.FinishedGrid, QStringLiteral("FinishedGrid"), false);
    FinishedGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    finishedLayout->addWidget(FinishedGrid);
    left->addWidget(FinishedBox);
    LeadersBox = new QGroupBox(QStringLiteral("Leaders"), this);
    LeadersBox->setObjectName(QStringLiteral("LeadersBox"));
    auto *leadersLayout = new QVBoxLayout(LeadersBox);
    LeadersGrid = makeGrid(Timing.LeadersGrid, QStringLiteral("LeadersGrid"), true);
    LeadersGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    leadersLayout->addWidget(LeadersGrid);
    // The one box on the left with a stretch, so height gained by enlarging the window goes to the
    // leaders.
    left->addWidget(LeadersBox, 1);

    // Right: the controls and the DNF list.
    auto *rightPanel = new QWidget(this);
    rightPanel->setObjectName(QStringLiteral("ControlPanel"));
    rightPanel->setFixedWidth(236);
    auto *right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    // Close together, so the DNF list below keeps its rows on a small screen.
    right->setSpacing(2);
    columns->addWidget(rightPanel);
    // The control panel is the parent of these buttons, and showBlockLook relies on that when it
    // limits a blocked button to its parent's width.
    auto button = [&](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromLatin1(caption), rightPanel);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto label = [&](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromLatin1(text), rightPanel);
        l->setObjectName(QString::fromLatin1(name));
        l->setWordWrap(true);
        return l;
    };
    auto row = [&](QWidget *a, QWidget *b) {
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(b);
        right->addLayout(h);
    };

    GateHelpLabel = label("StartHelpLabel", "Key in Bib Number to change Comp at start. ");
    ForerunnerHelpLabel = label("ForerunnerHelpLabel", "Forunners start with 'F' so 'FA' is forunner A etc.");
    EnterHelpLabel = label("EnterHelpLabel", "Press [Enter]  when finished");
    EnterHelpLabel->hide();
    right->addWidget(GateHelpLabel);
    right->addWidget(ForerunnerHelpLabel);
    right->addWidget(EnterHelpLabel);
    FalseStartButton = button("FalseStartButton", "False &Start");
    UndoFSButton = button("UndoFSButton", "Undo False Start");
    row(FalseStartButton, UndoFSButton);
    FalseFinishButton = button("FalseFinishButton", "False &Finish");
    UndoFFButton = button("UndoFFButton", "Undo False Finish");
    row(FalseFinishButton, UndoFFButton);
    BlockStartButton = button("BlockStartButton", "block");
    BlockFinishButton = button("BlockFinishButton", "block");
    // A blocked button is wide: the two then stand one above the other.
    blockRow_ = new QBoxLayout(QBoxLayout::LeftToRight);
    blockRow_->addWidget(BlockStartButton);
    blockRow_->addWidget(BlockFinishButton);
    // Takes up the rest of the row, so the two narrow buttons stand together at the left.
    blockRow_->addStretch(1);
    right->addLayout(blockRow_);
    // Gives the button its first look. The "blocked" property does not exist yet, so this call is
    // carried out even though the state is the plain one.
    showBlockLook(BlockStartButton, false, QStringLiteral("START"), QStringLiteral("start"));
    showBlockLook(BlockFinishButton, false, QStringLiteral("FINISH"), QStringLiteral("finish"));
    PracticeStartButton = button("PracticeStartButton", "Practice Start [F11]");
    PracticeFinishButton = button("PracticeFinishButton", "Practice Finish [F12]");
    for (QPushButton *b : {PracticeStartButton, PracticeFinishButton}) {
        b->setStyleSheet(QStringLiteral("color: red;"));
        b->hide();
    }
    row(PracticeStartButton, PracticeFinishButton);
    TimingLogButton = button("TimingLogButton", "Timing &Log");
    right->addWidget(TimingLogButton);
    MinimumTimeLabel = label("MinimumTimeLabel", "");
    MinimumTimeButton = button("MinimumTimeButton", "&Min. Time");
    row(MinimumTimeLabel, MinimumTimeButton);
    IntermediatesLabel = label("IntermediatesLabel", "");
    right->addWidget(IntermediatesLabel);
    IntervalMinTimesButton = button("IntervalMinTimesButton", "&Int / Sp Trp Settings");
    right->addWidget(IntervalMinTimesButton);
    IntervalMinTimesLabel = label("IntervalMinTimesLabel", "");
    SpeedLimitsLabel = label("SpeedLimitsLabel", "");
    right->addWidget(IntervalMinTimesLabel);
    right->addWidget(SpeedLimitsLabel);
    right->addWidget(label("CompetitorClickHelpLabel",
                           "Clicking on a competitor anywhere on the left will  give options for DNF, Pass, Edit etc."));
    right->addWidget(label("DNFClickHelpLabel",
                           "Clicking a competitor in the DNF list will let you put them back on course."));
    IntermediateHelpLabel = label("IntermediateHelpLabel",
                                  "Clicking on the line below the competitor will give options for intermediates.");
    right->addWidget(IntermediateHelpLabel);
    DisplaysButton = button("DisplaysButton", "Announcer / Digital Scoreboards");
    ZentrovaMessageButton = button("ZentrovaMessageButton", "Zentrova Message");
    NotesButton = button("NotesButton", "Notes");
    right->addWidget(DisplaysButton);
    right->addWidget(ZentrovaMessageButton);
    right->addWidget(NotesButton);
    IgnoreSnowSeedCheckBox = new QCheckBox(QStringLiteral("Ignore Snow Seed"), rightPanel);
    IgnoreSnowSeedCheckBox->setObjectName(QStringLiteral("IgnoreSnowSeedCheckBox"));
    // For F11 and F12, which would otherwise be lost while this box has the focus.
    IgnoreSnowSeedCheckBox->installEventFilter(this);
    right->addWidget(IgnoreSnowSeedCheckBox);
    CustomScoreboardRadio = new TRadioGroup(QStringLiteral("Custom Scoreboard: "), rightPanel, 2);
    CustomScoreboardRadio->setObjectName(QStringLiteral("CustomScoreboardRadio"));
    CustomScoreboardRadio->SetItems({QStringLiteral("Competitor"), QStringLiteral("Leader Board")});
    // Set before Click is connected further down, so the starting choice is not sent on to the
    // outputs.
    CustomScoreboardRadio->SetItemIndex(0);
    CustomScoreboardRadio->hide();
    right->addWidget(CustomScoreboardRadio);
    // Stays empty here; showEvent fills it when a session opens with text-output screens.
    TextOutputScreensCombo = new QComboBox(rightPanel);
    TextOutputScreensCombo->setObjectName(QStringLiteral("TextOutputScreensCombo"));
    TextOutputScreensCombo->hide();
    right->addWidget(TextOutputScreensCombo);
    DakControlBox = new QGroupBox(QStringLiteral("Dak"), rightPanel);
    DakControlBox->setObjectName(QStringLiteral("DakControlBox"));
    DakControlBox->hide();
    right->addWidget(DakControlBox);
    LargerTextCheckBox = new QCheckBox(QStringLiteral("Larger Text"), rightPanel);
    LargerTextCheckBox->setObjectName(QStringLiteral("LargerTextCheckBox"));
    LargerTextCheckBox->setChecked(true);
    LargerTextNote = label("LargerTextNote", "(only available if screen is wide enough)");
    right->addWidget(LargerTextCheckBox);
    right->addWidget(LargerTextNote);
    CautionLabel = label("CautionLabel", "CAUTION!!!!         Bib in start already has a time for this run!");
    CautionLabel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    CautionLabel->hide();
    right->addWidget(CautionLabel);
    auto *trashBox = new QGroupBox(QStringLiteral("Trash (DNF)"), rightPanel);
    trashBox->setObjectName(QStringLiteral("TrashBox"));
    auto *trashLayout = new QVBoxLayout(trashBox);
    TrashGrid = makeGrid(Timing.TrashGrid, QStringLiteral("TrashGrid"), true);
    TrashGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    trashLayout->addWidget(TrashGrid);
    right->addWidget(trashBox, 1);
    CloseButton = button("CloseButton", "&Close");
    right->addWidget(CloseButton);
    // The lists take the room: their boxes keep only a thin frame around them.
    for (QGroupBox *box : findChildren<QGroupBox *>())
        if (box->layout())
            box->layout()->setContentsMargins(3, 2, 3, 3);

    // The status bar: counts, the half, the clock.
    auto *status = new QHBoxLayout;
    // Least widths, not fixed ones: the third panel has the stretch, so it alone grows from 50
    // when the window is wider than the three need.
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
    outer->addLayout(status);

    // Needs the Dak group box, the displays button and the text-output combo created above.
    buildDisplayControls();
    FalseStartButton->setEnabled(false);
    FalseFinishButton->setEnabled(false);
    // The undo buttons are not touched by ShowState; after this SetUndoButtonVisible alone shows
    // and hides them.
    UndoFSButton->hide();
    UndoFFButton->hide();

    // These handlers do not redraw anything themselves. The window follows when Timing signals
    // Changed.
    connect(FalseStartButton, &QPushButton::clicked, this, [this] { Timing.FalseStartButtonClick(); });
    connect(FalseFinishButton, &QPushButton::clicked, this, [this] { Timing.FalseFinishButtonClick(); });
    connect(UndoFSButton, &QPushButton::clicked, this, [this] { Timing.UndoFSButtonClick(); });
    connect(UndoFFButton, &QPushButton::clicked, this, [this] { Timing.UndoFFButtonClick(); });
    connect(BlockStartButton, &QPushButton::clicked, this, [this] { Timing.BlockStartButtonClick(); });
    connect(BlockFinishButton, &QPushButton::clicked, this, [this] { Timing.BlockFinishButtonClick(); });
    connect(MinimumTimeButton, &QPushButton::clicked, this, [this] { MinimumTimeButtonClick(); });
    connect(IntervalMinTimesButton, &QPushButton::clicked, this, [this] { IntervalMinTimesButtonClick(); });

    connect(PracticeStartButton, &QPushButton::clicked, this, [this] { Timing.PracticeStart(); });
    connect(PracticeFinishButton, &QPushButton::clicked, this, [this] { Timing.PracticeFinish(); });
    // The opener is looked up at the click, because it may be installed long after build.
    // Installing one does not redraw by itself, so the button takes its new enabled state at the
    // next ShowState.
    connect(TimingLogButton, &QPushButton::clicked, this, [this] {
        if (ShowTimingLog)
            ShowTimingLog();
    });
    connect(ZentrovaMessageButton, &QPushButton::clicked, this, [this] {
        if (ShowZentrovaMessage)
            ShowZentrovaMessage();
    });
    connect(NotesButton, &QPushButton::clicked, this, [this] {
        if (ShowNotes)
            ShowNotes();
    });
    connect(CloseButton, &QPushButton::clicked, this, [this] { close(); });
    // Also fires when showEvent sets the box from Timing, which merely writes the same value back.
    connect(IgnoreSnowSeedCheckBox, &QCheckBox::toggled, this, [this](bool on) { Timing.IgnoreSnowSeed = on; });
    // Connected after the box was ticked above, so that tick did not start a layout in a
    // half-built window.
    connect(LargerTextCheckBox, &QCheckBox::toggled, this, [this] { FormResize(); });
    connect(CustomScoreboardRadio, &TRadioGroup::Click, this,
            [this] { Timing.Outputs().SetCustomScoreboardChoice(CustomScoreboardRadio->ItemIndex()); });
}

// A button that is neither of these two is ignored, as this window has nothing to show for it.
void TSingleCourseForm::SetUndoButtonVisible(UndoButton button, bool visible)
{
    if (button == UndoButton::UndoFSButton)
        UndoFSButton->setVisible(visible);
    else if (button == UndoButton::UndoFFButton)
        UndoFFButton->setVisible(visible);
}

// Reads Timing through a const reference and changes nothing in it, so it may be called at any
// time and as often as needed.
void TSingleCourseForm::ShowState()
{
    GuardedVoid(Module, 501, [this] {
        const SingleCourseTiming &t = Timing;
        // An empty caption leaves the title alone, so the one set in the constructor stays until
        // Timing supplies its own.
        if (!t.Caption.isEmpty() && windowTitle() != t.Caption)
            setWindowTitle(t.Caption);
        for (int i = 0; i < 3; ++i)
            if (StatusPanel[i]->text() != t.StatusPanels[i])
                StatusPanel[i]->setText(t.StatusPanels[i]);
        CautionLabel->setVisible(t.CautionShown);
        if (TimerPortLabel->text() != t.TimerPortText)
            TimerPortLabel->setText(t.TimerPortText);
        // Hidden when empty, so that the label takes no height from the grids while the port is in
        // order.
        TimerPortLabel->setVisible(!t.TimerPortText.isEmpty());
        PracticeStartButton->setVisible(t.PracticeMode);
        PracticeFinishButton->setVisible(t.PracticeMode);
        NetTimePanel->setVisible(t.NetTimePanelShown);
        OnCourseGrid->setVisible(!t.NetTimePanelShown);
        NetTimerNameLabel->setText(t.NetTimerName);
        MinimumTimeLabel->setText(t.MinimumTimeText);
        IntermediatesLabel->setText(t.IntermediatesText);
        IntervalMinTimesButton->setVisible(t.IntermediateControlsShown);
        IntervalMinTimesLabel->setVisible(t.IntermediateControlsShown);
        SpeedLimitsLabel->setVisible(t.IntermediateControlsShown);
        IntermediateHelpLabel->setVisible(t.IntermediateControlsShown);
        IntervalMinTimesLabel->setText(t.IntervalMinTimesText);
        SpeedLimitsLabel->setText(t.SpeedLimitsText);
        IgnoreSnowSeedCheckBox->setVisible(t.SnowSeedShown);
        TextOutputScreensCombo->setVisible(t.TextOutputScreensShown);
        CustomScoreboardRadio->setVisible(t.CustomScoreboardShown);
        DakControlBox->setVisible(t.Outputs().DakControlsAvailable());
        // While a bib is being typed, the two typing hints and False Start give way to the Enter
        // hint; all four turn on the same flag.
        GateHelpLabel->setVisible(!t.GateBeingEdited);
        ForerunnerHelpLabel->setVisible(!t.GateBeingEdited);
        FalseStartButton->setVisible(!t.GateBeingEdited);
        EnterHelpLabel->setVisible(t.GateBeingEdited);
        // Set even while the button is hidden by an edit, so it comes back in the right state.
        FalseStartButton->setEnabled(t.FalseStartEnabled);
        FalseFinishButton->setEnabled(t.FalseFinishEnabled);
        showBlockLook(BlockStartButton, t.StartBlocked, QStringLiteral("START"), QStringLiteral("start"));
        showBlockLook(BlockFinishButton, t.FinishBlocked, QStringLiteral("FINISH"), QStringLiteral("finish"));
        // A blocked button can fill the whole panel width, so two cannot share a row once either
        // is blocked. With both free, they are 32 pixels each and stand side by side.
        blockRow_->setDirection(t.StartBlocked || t.FinishBlocked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        TimingLogButton->setEnabled(bool(ShowTimingLog));
        ZentrovaMessageButton->setEnabled(bool(ShowZentrovaMessage));
        NotesButton->setEnabled(bool(ShowNotes));
        showDisplayState();
    });
}

// Switches a block button between its small plain look and its wide red one. `what` names the line
// in the blocked caption, as in "START is BLOCKED - click here to unblock", and `impulses`
// completes the tooltip of the free one, "block all start impulses". The width when blocked is the
// lesser of 252 and the panel's width, so 236 in the panel that build makes.
void TSingleCourseForm::showBlockLook(QPushButton *button, bool blocked, const QString &what, const QString &impulses)
{
    // The look last applied is remembered on the button itself. ShowState calls this at every
    // change, and the test below then skips the restyling unless the state has turned.
    const QVariant shown = button->property("blocked");
    if (shown.isValid() && shown.toBool() == blocked)
        return;
    button->setProperty("blocked", blocked);
    button->setText(blocked ? what + QStringLiteral(" is BLOCKED - click here to unblock") : QStringLiteral("block"));
    QFont f = font();
    f.setPointSize(blocked ? 8 : 7);
    f.setBold(blocked);
    button->setFont(f);
    // An empty style sheet takes the red away again.
    button->setStyleSheet(blocked ? QStringLiteral("color: red;") : QString());
    // As wide as the control panel lets it be.
    button->setFixedWidth(blocked ? qMin(252, button->parentWidget()->width()) : 32);
    button->setToolTip(blocked ? QString() : QStringLiteral("block all ") + impulses + QStringLiteral(" impulses"));
}

// The dialog is not opened again after an entry that could not be read: the warning quotes the
// entry and the user has to press the button anew.
void TSingleCourseForm::MinimumTimeButtonClick()
{
    GuardedVoid(Module, 504, [this] {
        TSetMinimumTimeForm dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QString entry = dialog.MinimumTimeEdit->text();
        // The entry goes over as typed, and Timing decides whether it can be read.
        if (!Timing.SetMinimumTimeEntry(entry))
            ThePrompts().warning(MinimumTimeNotReadText(entry));
    });
    // Stands outside the guarded body, so the returns in there, as on Cancel, do not skip it.
    ShowState();
}

void TSingleCourseForm::IntervalMinTimesButtonClick()
{
    GuardedVoid(Module, 505, [this] {
        TEditIntervalMinTimesForm dialog(this);
        const HeaderDataType &header = CurrentHeader();
        // The dialog is filled from Timing and the current header before it opens. The speed unit
        // is passed as a plain yes or no: anything but 0 counts as yes.
        dialog.Fill(Timing.IntervalMinTimes(), header.NumIntervals, header.ST.STNumSTs, header.ST.STSpeedUnits != 0);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Reached after the dialog is accepted; on Cancel the old values stay untouched.
        Timing.SetIntervalMinTimes(dialog.Values());
    });
    ShowState();
}

// Asks SingleCourseLayout for the measures and applies them to the widgets. It reads the start
// grid's column count and LinesBelowShown from Timing, so it has to run again after FormShow has
// set up the session.
void TSingleCourseForm::FormResize()
{
    GuardedVoid(Module, 502, [this] {
        const SingleCourseLayoutType layout =
            SingleCourseLayout(width(), height(), Timing.StartGrid.ColumnCount(), Timing.ColWidthsDefault,
                               LargerTextCheckBox->isChecked());
        // The four grids on the left get the same column widths, which keeps their columns in line
        // below one another. The DNF list sits in the narrow panel and gets its own widths at the
        // end.
        for (QTableView *grid : {StartGrid, OnCourseGrid, FinishedGrid, LeadersGrid})
            for (int c = 0; c < layout.ColumnWidths.size(); ++c)
                grid->setColumnWidth(c, layout.ColumnWidths[c]);
        // Never lower than 60 pixels, however little the layout grants in a small window.
        FinishedBox->setFixedHeight(qMax(60, layout.FinishedHeight));
        // The gate's box holds its header and its one row, no more.
        StartGrid->setFixedHeight(StartGrid->horizontalHeader()->sizeHint().height() + layout.RowHeight +
                                  2 * StartGrid->frameWidth());
        TopPanel->setMinimumHeight(layout.TopPanelHeight);
        showCourseRows();
        // The on-course grid shows its four slots whole; what it does not need goes to the leaders.
        const int courseRows = Timing.LinesBelowShown ? 8 : 4;
        // Each slot has one line below it, so the four slots need 8 rows with those lines and 4
        // without. With rows of 16 and a frame of 1, that is 8 * 16 + 2 = 130 pixels against 66.
        OnCourseGrid->setFixedHeight(courseRows * layout.RowHeight + 2 * OnCourseGrid->frameWidth());
        // Disabling does not untick the box, so the user's choice is kept for when the window is
        // wide enough again.
        LargerTextCheckBox->setEnabled(layout.LargerTextEnabled);
        for (QTableView *grid : {StartGrid, OnCourseGrid, FinishedGrid, LeadersGrid, TrashGrid}) {
            // The rows are as high as the layout says, not as the hidden row header's style would
            // have them, so the lists show the rows the layout gives them.
            grid->verticalHeader()->setMinimumSectionSize(layout.RowHeight);
            grid->verticalHeader()->setDefaultSectionSize(layout.RowHeight);
            // Skips grids that already have the size, since setting a font makes the view lay
            // itself out again.
            if (grid->font().pointSize() == layout.FontPoints)
                continue;
            QFont f = grid->font();
            f.setPointSize(layout.FontPoints);
            grid->setFont(f);
        }
        // Both sets of widths add up to 195 (25 + 105 + 65, or 35 + 160), so the list takes the
        // same room in the 236-pixel panel with or without the third column.
        if (Timing.TrashGrid.ColumnCount() == 3) {
            TrashGrid->setColumnWidth(0, 25);
            TrashGrid->setColumnWidth(1, 105);
            TrashGrid->setColumnWidth(2, 65);
        } else {
            TrashGrid->setColumnWidth(0, 35);
            TrashGrid->setColumnWidth(1, 160);
        }
    });
}

// Works both ways, hiding or showing the same four rows by the flag, so it can be called after any
// change to the model.
void TSingleCourseForm::showCourseRows()
{
    // The lines below the slots only when they hold something (grid rows 2, 4, 6, 8: the view
    // counts from the grid's row 1).
    for (int row : {2, 4, 6, 8})
        OnCourseGrid->setRowHidden(row - Timing.OnCourseGrid.FirstRow(), !Timing.LinesBelowShown);
}

// Opens the timing session the first time the window appears, and again when it is shown after a
// close that ended the session.
void TSingleCourseForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored.
    // Neither that nor a show during an open session may start the session over.
    if (event->spontaneous() || Timing.IsOpen())
        return;
    GuardedVoid(Module, 503, [this] {
        // Centres the window on the screen's usable area. With an area of 1920 by 1040 the centre
        // is (959, 519); a window of 810 by 670 has its own at (404, 334), so it moves to (555,
        // 185).
        if (QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        // Without a parent there is no main window to take the title from, and this window's own
        // title is passed instead.
        const QWidget *mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
        Timing.FormShow(mainWindow ? mainWindow->windowTitle() : windowTitle());
        // Must follow FormShow, as must the rest of this body, because it reads what the opened
        // session has set.
        IgnoreSnowSeedCheckBox->setChecked(Timing.IgnoreSnowSeed);
        if (Timing.TextOutputScreensShown) {
            // The window is reused from session to session; without clearing, the names would be
            // added a second time.
            TextOutputScreensCombo->clear();
            // The names are counted from 1 and the combo's entries from 0, so entry 0 shows
            // RTNM[1].
            for (int n = 1; n <= MaxRTNMTexts; ++n)
                TextOutputScreensCombo->addItem(ProgramDefaults.RTNM[n]);
            TextOutputScreensCombo->setPlaceholderText(QStringLiteral("RTNM Screen Select..."));
            // Qt selects the first entry when one is added to an empty combo. Setting -1 undoes
            // that, so the placeholder text shows and no screen counts as chosen.
            TextOutputScreensCombo->setCurrentIndex(-1);
        }
        FormResize();
        // Makes the gate cell current and gives it the focus, so a bib can be typed at once.
        StartGrid->setCurrentIndex(Timing.StartGrid.index(0, 1));
        StartGrid->setFocus();
    });
}

// Timing has the last word: when FormClose answers false the window stays open. The Close button
// arrives here too, since it calls close(). Accepting hides the window without deleting it.
void TSingleCourseForm::closeEvent(QCloseEvent *event)
{
    if (Timing.FormClose())
        event->accept();
    else
        event->ignore();
}

void TSingleCourseForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

// The flag lives in Timing, where ShowState reads it to swap the hints.
void TSingleCourseForm::gateEditStarted()
{
    Timing.GateBeingEdited = true;
    ShowState();
}

// After a committed edit the model has already received the text through setModelData, so the gate
// is not committed a second time here. The flag is cleared before ShowState, which would otherwise
// keep showing the Enter hint.
void TSingleCourseForm::gateEditEnded(bool committed)
{
    // A gate left without Enter (Escape) shows its bib again.
    if (!committed)
        Timing.CommitStartGate();
    Timing.GateBeingEdited = false;
    ShowState();
}

// Sees the keys of the five grids and of the Ignore Snow Seed box before they do. The gate's
// editor is a widget of its own and is not watched, so what is typed into it goes through GateEdit
// instead. Returning true swallows the key; false lets the widget have it.
bool TSingleCourseForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_F11 || key->key() == Qt::Key_F12) {
        if (key->key() == Qt::Key_F11)
            Timing.PracticeStart();
        else
            Timing.PracticeFinish();
        return true;
    }
    if (watched == StartGrid) {
        // Enter with no editor open commits the gate as it stands, without any typing.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Timing.CommitStartGate();
            return true;
        }
        // Let through so that the keyboard can still leave the grid; the filter below would drop
        // both keys.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        // Typing goes to the gate cell whatever cell is current; other keys are dropped.
        if (!GateKey(key))
            return true;
        // The view opens its editor on the current cell, so the move has to happen before the key
        // is passed on. Otherwise a bib typed with another cell current would miss the gate.
        const QModelIndex gate = Timing.StartGrid.index(0, 1);
        if (StartGrid->currentIndex() != gate)
            StartGrid->setCurrentIndex(gate);
    }
    // For an accepted gate key this passes the event on, and the view then opens the editor with
    // it.
    return QWidget::eventFilter(watched, event);
}

} // namespace pistora
