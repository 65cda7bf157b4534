/*
 * Builds the timing setup window and keeps its widgets in step with the station's Setup object,
 * which holds the ports, timer types, delays and raw data shown here. The constructor registers
 * the window as Setup's view, builds four tabs and then fills them through ShowSetup, which
 * therefore needs the widgets of every tab to exist. User choices go straight to Setup from the
 * signal handlers, while ShowSetup and showPanels carry the state back to the screen. Opening the
 * window reloads its texts and grids, and hiding it stops the scoreboard test before telling
 * Setup.
 */
#include "hardware/windows/TimingTestForm.h"

#include "hardware/windows/TimerLinkHelpForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/records/TimingWindowSettings.h"
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"
#include "hardware/rules/ImpulseQueue.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerPrinter.h"
#include "hardware/rules/TimerTypes.h"
#include "hardware/windows/SerialPortNumbersForm.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Goes to GuardedVoid together with a number that tells the guarded blocks of this file apart: 501
// to 504 and 520. A new guarded block needs a number of its own, or two places could no longer be
// told apart.
const char *const Module = "TimingTest";

// The delay edits take digits and a point, at most four of them typed.
class DelayKeys : public QObject {
public:
    using QObject::QObject;
    // Works by elimination: returning false lets the key go on to the edit, returning true
    // swallows it. This looks at single keys, so the text as a whole is checked later, when
    // leaveDelayEdit passes it to CheckDelayEntry.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter sees the edit's other events too, such as focus and paint. They must pass on
        // untouched, and the cast below is valid for key events alone.
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys that type nothing (Tab, Escape, Enter, the arrows) do what they do elsewhere.
        if (key->key() == Qt::Key_Backspace || IsNavigationKey(key->key()) || text.isEmpty() || !text[0].isPrint())
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        // A key that delivers more than one character at once is refused, even if the characters
        // are digits.
        const bool allowed = text.size() == 1 && (text[0].isDigit() || text[0] == QLatin1Char('.'));
        // A selection makes room because the typed character replaces it. With "1.25" in the edit,
        // a further 5 is swallowed, but with the "25" selected it goes through and gives "1.5".
        const bool room = edit && (edit->text().size() < 4 || edit->hasSelectedText());
        return !(allowed && room);
    }
};

// Returns the pointer it was given, with its own type, so a widget can be created, named and
// stored in one expression. The name is read as Latin-1.
template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The port and type lists are changed with the mouse only, so a stray key never switches a timer
// in the middle of a race.
QComboBox *PickList(QWidget *parent, const char *name)
{
    // The focus policy is set after PickWithMouseOnly so that StrongFocus is what stands: the box
    // can still take the focus by Tab or by a click.
    auto *box = Named(new QComboBox(parent), name);
    PickWithMouseOnly(box);
    box->setFocusPolicy(Qt::StrongFocus);
    return box;
}

// A sunken box for a value the user reads but cannot edit. It starts empty, and the minimum width
// keeps the frame visible until a text is set.
QLabel *ValueLabel(QWidget *parent, const char *name)
{
    auto *label = Named(new QLabel(parent), name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(50);
    return label;
}

void ShowNewestRow(QTableView *view, int row)
{
    // An empty grid gives -1 here, since callers pass the row count less one, and there is then
    // nothing to select.
    if (row < 0)
        return;
    view->selectRow(row);
    view->scrollTo(view->model()->index(row, 0));
}

// The view refers to the model without owning it, as usual in Qt. The model therefore has to live
// as long as the view uses it, and the form's destructor detaches it before the view goes.
QTableView *Grid(QWidget *parent, const char *name, ImpulseGrid &model)
{
    auto *view = Named(new QTableView(parent), name);
    view->setModel(&model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(18);
    // The design's widths, each widened to its heading in the installed fonts, which would
    // otherwise be cut ("ystem Tim").
    const QList<int> widths = model.ColumnWidths();
    // The heading's size hint comes from the model's header text, so the model has to be set
    // before this loop. A design width of 50 under a heading that needs 63 gives a column of 63; a
    // width of 80 stays 80.
    for (int c = 0; c < widths.size(); ++c)
        view->setColumnWidth(c, std::max(widths[c], view->horizontalHeader()->sectionSizeHint(c)));
    // The newest row is selected and in view. While the window is closed (the timing screens
    // read the queue), the grid is left alone until it shows again.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, view, [view](const QModelIndex &, int, int last) {
        // When several rows arrive in one insert, "last" is the final one, so the selection lands
        // on the newest. What is passed over here while the window is closed is made up by
        // showEvent, which selects the newest row of the three grids.
        if (view->isVisible())
            ShowNewestRow(view, last);
    });
    return view;
}

} // namespace

// The members Setup, Link, Board, SBTest and Custom are taken from the station passed in, so the
// window works on the station's own state and the station has to outlive it.
TTimingTestForm::TTimingTestForm(TimingStation &station, QWidget *parent)
    : QDialog(parent), Station(station), Setup(station.Setup), Link(station.Link), Board(station.Board),
      SBTest(station.BoardTest), Custom(station.Custom)
{
    setObjectName(QStringLiteral("TimingTestForm"));
    setWindowTitle(QStringLiteral("Setup and Test Timing"));
    setModal(true);
    // Setup holds a plain pointer to this window from here on; the destructor has to take it back.
    Setup.SetView(this);

    auto *layout = new QVBoxLayout(this);
    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    layout->addWidget(PageControl1);
    auto *timerPage = Named(new QWidget(PageControl1), "TimerTab");
    auto *secondPage = Named(new QWidget(PageControl1), "Timer2Tab");
    auto *boardPage = Named(new QWidget(PageControl1), "ScoreboardTab");
    // The tab pages are filled before they are added to the tab control. A widget that ShowSetup
    // touches has to be created in one of these build methods, because ShowSetup runs at the end
    // of this constructor.
    buildTimerTab(timerPage);
    buildSecondTimerTab(secondPage);
    buildScoreboardTab(boardPage);
    PageControl1->addTab(timerPage, QStringLiteral("Timer"));
    PageControl1->addTab(secondPage, QStringLiteral("2nd Timer"));
    PageControl1->addTab(boardPage, QStringLiteral("Scoreboard"));
    auto *customPage = Named(new QWidget(PageControl1), "CustomScoreboardTab");
    buildCustomScoreboardTab(customPage);
    PageControl1->addTab(customPage, QStringLiteral("Custom Scoreboard"));

    auto *bottom = new QHBoxLayout;
    auto *note = new QLabel(
        QStringLiteral("If your timer isn't communicating with the software, don't leave this screen until it works here!"),
        this);
    note->setWordWrap(true);
    DeviceManagerButton = Named(new QPushButton(QStringLiteral("Device Manager"), this), "DeviceManagerButton");
    DeviceManagerButton->setToolTip(QStringLiteral("Which serial device each port number stands for"));
    connect(DeviceManagerButton, &QPushButton::clicked, this, [this] { editPortNumbers(); });
    bottom->addWidget(note, 1);
    bottom->addWidget(DeviceManagerButton);
    layout->addLayout(bottom);

    PageControl1->setCurrentIndex(0);
    // Comes last because it writes to the port boxes of all four tabs as well as to the timer and
    // delay fields.
    ShowSetup();
}

// Cuts both ties to objects that live on in the station. Setup loses its pointer to this window
// first, so it cannot call into a half-destroyed one.
TTimingTestForm::~TTimingTestForm()
{
    Setup.SetView(nullptr);
    // The grids are child widgets and are destroyed later, by the base class. Taking the model
    // away now means they no longer refer to a model of Setup.Impulses; it does not delete the
    // model.
    for (QTableView *grid : {TimesGrid, SpeedGrid, DualGrid})
        grid->setModel(nullptr);
}

// Creates the widgets first and connects them at the end. The buttons report through clicked and
// the lists through activated, signals Qt sends for the user's actions and not for setChecked or
// setCurrentIndex. That is why ShowSetup can load values without sending them back to Setup as if
// they had been chosen.
void TTimingTestForm::buildTimerTab(QWidget *page)
{
    auto *layout = new QGridLayout(page);

    auto *link = new QHBoxLayout;
    TimerSerialRadio = Named(new QRadioButton(QStringLiteral("Serial"), page), "TimerSerialRadio");
    TimerLANRadio = Named(new QRadioButton(QStringLiteral("LAN"), page), "TimerLANRadio");
    TimerUSBRadio = Named(new QRadioButton(QStringLiteral("USB"), page), "TimerUSBRadio");
    // Ties each radio button to the link it stands for. The three share the page as parent, so Qt
    // keeps them exclusive. The handler copies the link kind into its capture, because this table
    // is gone once the method returns.
    const struct {
        QRadioButton *radio;
        TimerLinkKind link;
    } links[] = {{TimerSerialRadio, TimerLinkKind::Serial}, {TimerLANRadio, TimerLinkKind::LAN},
                 {TimerUSBRadio, TimerLinkKind::USB}};
    for (const auto &l : links) {
        link->addWidget(l.radio);
        connect(l.radio, &QRadioButton::clicked, this, [this, kind = l.link] { timerSerialRadioClick(kind); });
    }
    link->addStretch(1);
    layout->addLayout(link, 0, 0, 1, 2);

    auto *serial = Named(new QGroupBox(QStringLiteral("Serial"), page), "TimerSerialPanel");
    TimerSerialPanel = serial;
    auto *grid = new QGridLayout(serial);
    grid->addWidget(new QLabel(QStringLiteral("Serial Port"), serial), 0, 0);
    TimerPort = PickList(serial, "TimerPort");
    grid->addWidget(TimerPort, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Timer"), serial), 1, 0);
    TimerType = PickList(serial, "TimerType");
    TimerType->addItems(TimerTypeNames());
    grid->addWidget(TimerType, 1, 1, 1, 3);
    TimerBaudLabel = ValueLabel(serial, "TimerBaudLabel");
    TimerParityLabel = ValueLabel(serial, "TimerParityLabel");
    TimerBitsLabel = ValueLabel(serial, "TimerBitsLabel");
    TimerStopBitsLabel = ValueLabel(serial, "TimerStopBitsLabel");
    const struct {
        const char *caption;
        QLabel *value;
    } settings[] = {{"Baud Rate", TimerBaudLabel}, {"Parity", TimerParityLabel}, {"Bits", TimerBitsLabel},
                    {"Stop Bits", TimerStopBitsLabel}};
    // Rows 0 and 1 hold the port and the timer. The row goes up in the second addWidget of the
    // loop, after the caption has used it, so caption and value share a row: baud rate 2, parity
    // 3, bits 4, stop bits 5.
    int row = 2;
    for (const auto &s : settings) {
        grid->addWidget(new QLabel(QString::fromLatin1(s.caption), serial), row, 0);
        grid->addWidget(s.value, row++, 1);
    }
    PTBOptionsButton = Named(new QPushButton(QStringLiteral("605/520/705 &Options"), serial), "PTBOptionsButton");
    grid->addWidget(PTBOptionsButton, 2, 2, 1, 2);
    layout->addWidget(serial, 1, 0);
    buildLinkPanels(page, layout);

    auto *side = new QVBoxLayout;
    MappingButton = Named(new QPushButton(QStringLiteral("&Input Mapping"), page), "MappingButton");
    side->addWidget(MappingButton);
    auto *delays = new QGridLayout;
    StartDelay = Named(new QLineEdit(page), "StartDelay");
    FinishDelay = Named(new QLineEdit(page), "FinishDelay");
    // One filter serves both edits, since it finds the edit concerned from the object it is
    // watching. The form owns it.
    auto *delayKeys = new DelayKeys(this);
    delays->addWidget(new QLabel(QStringLiteral("Start delay (seconds)"), page), 0, 0);
    delays->addWidget(StartDelay, 0, 1);
    delays->addWidget(new QLabel(QStringLiteral("Finish delay (seconds)"), page), 1, 0);
    delays->addWidget(FinishDelay, 1, 1);
    for (QLineEdit *edit : {StartDelay, FinishDelay}) {
        edit->installEventFilter(delayKeys);
        edit->setMaximumWidth(60);
        // Sent when the user presses Return or leaves the edit, so a half-typed delay is not
        // checked or stored at every key.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { leaveDelayEdit(edit); });
    }
    side->addLayout(delays);
    TimerPrinterLabel = Named(new QLabel(QStringLiteral("Timer Printer:"), page), "TimerPrinterLabel");
    TimerPrinterCheckBox = Named(new QCheckBox(QStringLiteral("Enable Timer Printing"), page), "TimerPrinterCheckBox");
    TimerPrinterButton = Named(new QPushButton(QStringLiteral("Test Message To Printer"), page), "TimerPrinterButton");
    side->addWidget(TimerPrinterLabel);
    side->addWidget(TimerPrinterCheckBox);
    side->addWidget(TimerPrinterButton);
    TIMY3GuideButton = Named(new QPushButton(QStringLiteral("Timy3 Quickstart Guide"), page), "TIMY3GuideButton");
    connect(TIMY3GuideButton, &QPushButton::clicked, this, [this] { TIMY3GuideButtonClick(); });
    connect(MappingButton, &QPushButton::clicked, this, [this] { MappingButtonClick(); });
    side->addWidget(TIMY3GuideButton);
    side->addStretch(1);
    layout->addLayout(side, 1, 1);

    auto *rawLabel = new QLabel(
        QStringLiteral("Raw Data from Timer : If you see only numbers in brackets you probably have the wrong baud rate"),
        page);
    rawLabel->setWordWrap(true);
    layout->addWidget(rawLabel, 2, 0, 1, 2);
    RawData = Named(new QPlainTextEdit(page), "RawData");
    RawData->setReadOnly(true);
    RawData->setMaximumHeight(90);
    layout->addWidget(RawData, 3, 0, 1, 2);

    ViewSelectRadio = PlaceRadioGroup(page, "ViewSelectRadio", QStringLiteral("View"),
                                      {QStringLiteral("Start / Fin / Int"), QStringLiteral("Speed Trap"),
                                       QStringLiteral("Dual Timing")},
                                      0, 0, 120, 100);
    layout->addWidget(ViewSelectRadio, 4, 0, Qt::AlignTop);
    GridStack = Named(new QStackedWidget(page), "GridStack");
    // The grids go into the stack in the order of the View choices: times 0, speed trap 1, dual
    // timing 2. showView relies on the same order.
    TimesGrid = Grid(GridStack, "TimesGrid", Setup.Impulses->TimesGrid);
    SpeedGrid = Grid(GridStack, "SpeedGrid", Setup.Impulses->SpeedGrid);
    DualGrid = Grid(GridStack, "DualGrid", Setup.Impulses->DualGrid);
    GridStack->addWidget(TimesGrid);
    GridStack->addWidget(SpeedGrid);
    GridStack->addWidget(DualGrid);
    GridStack->setMinimumHeight(180);
    layout->addWidget(GridStack, 4, 1);
    // Set before the signal is connected, so this first choice does not reach showView. It need
    // not: the stack already shows TimesGrid, the first page added to it.
    ViewSelectRadio->SetItemIndex(0);
    connect(ViewSelectRadio, &TRadioGroup::ItemIndexChanged, this, [this](int index) { showView(index); });

    // The port goes to Setup as the number kept in the item's data, not as the list position,
    // which shifts with the ports present. With the items none, 3 and 7, picking the last gives
    // index 2 but port 7.
    connect(TimerPort, &QComboBox::activated, this, [this](int index) {
        Setup.TimerPortChange(TimerSetupBox::TimerPort, TimerPort->itemData(index).toInt());
    });
    // Here the list position itself is the value: it goes to Setup as the timer type and ShowSetup
    // selects the type by TimerIndex. The order of TimerTypeNames is therefore part of the
    // setting's meaning.
    connect(TimerType, &QComboBox::activated, this,
            [this](int index) { Setup.TimerPortChange(TimerSetupBox::TimerType, index); });
    connect(PTBOptionsButton, &QPushButton::clicked, this, [this] { optionsButtonClick(); });
    // Writes the shared window settings directly, without going through Setup. The test button is
    // enabled only while printing is on, the same rule ShowSetup applies when it loads the
    // setting.
    connect(TimerPrinterCheckBox, &QCheckBox::clicked, this, [this](bool checked) {
        TimingWindowSettings.TimerPrinting = checked;
        TimerPrinterButton->setEnabled(checked);
    });
    connect(TimerPrinterButton, &QPushButton::clicked, this, [this] { TimerPrinterButtonClick(); });
}

// Asks for the text with "Test Message" filled in and sends what comes back. When the question is
// cancelled, inputQuery gives false and nothing goes to the printer.
void TTimingTestForm::TimerPrinterButtonClick()
{
    GuardedVoid(Module, 520, [this] {
        QString text = QStringLiteral("Test Message");
        if (ThePrompts().inputQuery(QStringLiteral("Send to Timer Printer"), QStringLiteral("To send :"), text))
            Station.Printer.SendToPrinter(text);
    });
}

void TTimingTestForm::buildSecondTimerTab(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    const struct {
        const char *caption;
        int row;
    } captions[] = {{"Serial Port", 0}, {"Timer", 1}, {"Baud Rate", 2}, {"Parity", 3}, {"Bits", 4}, {"Stop Bits", 5}};
    for (const auto &c : captions) {
        auto *label = new QLabel(QString::fromLatin1(c.caption), page);
        layout->addWidget(label, c.row, 0);
        // Collects the captions from the timer type down so that showPanels can grey them together
        // with the values. The "Serial Port" caption in row 0 is left out and stays enabled, like
        // the port list beside it.
        if (c.row >= 1)
            Timer2CaptionLabels << label;
    }
    TimerPort2 = PickList(page, "TimerPort2");
    layout->addWidget(TimerPort2, 0, 1);
    TimerType2 = PickList(page, "TimerType2");
    // This tab has a list of names of its own, so its positions are to be read against
    // SecondTimerTypeNames. The position goes to TimerType2Change, and TimerIndexTwo selects it
    // again in ShowSetup.
    TimerType2->addItems(SecondTimerTypeNames());
    layout->addWidget(TimerType2, 1, 1, 1, 2);
    Timer2BaudLabel = ValueLabel(page, "Timer2BaudLabel");
    Timer2ParityLabel = ValueLabel(page, "Timer2ParityLabel");
    Timer2BitsLabel = ValueLabel(page, "Timer2BitsLabel");
    Timer2StopBitsLabel = ValueLabel(page, "Timer2StopBitsLabel");
    layout->addWidget(Timer2BaudLabel, 2, 1);
    layout->addWidget(Timer2ParityLabel, 3, 1);
    layout->addWidget(Timer2BitsLabel, 4, 1);
    layout->addWidget(Timer2StopBitsLabel, 5, 1);
    PTBOptionsButton2 = Named(new QPushButton(QStringLiteral("605/520/705 &Options"), page), "PTBOptionsButton2");
    layout->addWidget(PTBOptionsButton2, 2, 2);
    MappingButton2 = Named(new QPushButton(QStringLiteral("&2nd Timer Input Mapping"), page), "MappingButton2");
    layout->addWidget(MappingButton2, 3, 2);
    auto *note1 = new QLabel(
        QStringLiteral("New for 2020 - This option allows you to have a 2nd timer for inputs (only via a serial "
                       "connection). The most likely use for this would be for some or all of the Intermediate "
                       "times. But, it's up to you how you use this feature and up to you to make sure you are "
                       "following all rules and applying good practices..."),
        page);
    auto *note2 = new QLabel(QStringLiteral("Make sure your Timers are synchronized!  Timers not synchronized will "
                                            "result in inaccurate results and may result in issues with your "
                                            "primary timing..."),
                             page);
    for (QLabel *note : {note1, note2})
        note->setWordWrap(true);
    layout->addWidget(note1, 6, 0, 1, 3);
    layout->addWidget(note2, 7, 0, 1, 3);
    RawData2 = Named(new QPlainTextEdit(page), "RawData2");
    RawData2->setReadOnly(true);
    layout->addWidget(RawData2, 8, 0, 1, 3);

    connect(TimerPort2, &QComboBox::activated, this,
            [this](int index) { Setup.TimerPort2Change(TimerPort2->itemData(index).toInt()); });
    connect(TimerType2, &QComboBox::activated, this, [this](int index) { Setup.TimerType2Change(index); });
    // Both tabs' options buttons open the same options, and showPanels gives the two the same
    // caption and enabled state, taken from the first timer.
    connect(PTBOptionsButton2, &QPushButton::clicked, this, [this] { optionsButtonClick(); });
    connect(MappingButton2, &QPushButton::clicked, this, [this] { MappingButton2Click(); });
}

// Lays out the widgets, with the parts that apply only in some situations hidden from the start:
// the stop button, the Microgate display group, the expected display, the text output and the
// same-port note. SBType and SBBaud are left without items here.
void TTimingTestForm::buildScoreboardTab(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    auto *port = Named(new QGroupBox(QStringLiteral("Scoreboard"), page), "SBPortPanel");
    auto *grid = new QGridLayout(port);
    grid->addWidget(new QLabel(QStringLiteral("Serial Port"), port), 0, 0);
    SBPort = PickList(port, "SBPort");
    grid->addWidget(SBPort, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Scoreboard"), port), 1, 0);
    SBType = PickList(port, "SBType");
    grid->addWidget(SBType, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Baud Rate"), port), 2, 0);
    // The baud rate is a list the user picks from, unlike on the timer tabs, where it is a label
    // that shows what Setup reports.
    SBBaud = PickList(port, "SBBaud");
    grid->addWidget(SBBaud, 2, 1);
    SBParityLabel = ValueLabel(port, "SBParityLabel");
    SBBitsLabel = ValueLabel(port, "SBBitsLabel");
    SBStopBitsLabel = ValueLabel(port, "SBStopBitsLabel");
    const struct {
        const char *caption;
        QLabel *value;
    } framing[] = {{"Parity", SBParityLabel}, {"Bits", SBBitsLabel}, {"Stop Bits", SBStopBitsLabel}};
    int row = 3;
    for (const auto &f : framing) {
        grid->addWidget(new QLabel(QString::fromLatin1(f.caption), port), row, 0);
        grid->addWidget(f.value, row++, 1);
    }
    layout->addWidget(port, 0, 0);

    auto *options = new QVBoxLayout;
    auto *delay = new QHBoxLayout;
    delay->addWidget(new QLabel(QStringLiteral("Seconds to Freeze on a finisher"), page));
    UpDown1 = Named(new QSpinBox(page), "UpDown1");
    UpDown1->setRange(3, 100);
    UpDown1->setValue(10);
    // The spin box creates this edit itself, and findChild merely looks it up. SBDelayEdit is thus
    // a second way to reach a part of UpDown1, which owns it, and it must not be put in a layout
    // or deleted separately.
    SBDelayEdit = UpDown1->findChild<QLineEdit *>();
    SBDelayEdit->setObjectName(QStringLiteral("SBDelayEdit"));
    // Changed with the arrows only.
    SBDelayEdit->setReadOnly(true);
    delay->addWidget(UpDown1);
    delay->addStretch(1);
    options->addLayout(delay);
    WorldCupCheckBox =
        Named(new QCheckBox(QStringLiteral("Include 1st run time when displaying 2nd run elapsed"), page), "WorldCupCheckBox");
    SBOnly2ndRunCheckBox = Named(
        new QCheckBox(QStringLiteral("Only send 2nd Run time instead of 2nd Run then Combined"), page), "SBOnly2ndRunCheckBox");
    options->addWidget(WorldCupCheckBox);
    options->addWidget(SBOnly2ndRunCheckBox);
    ALGEradio = PlaceRadioGroup(page, "ALGEradio", QStringLiteral("ALGE Scoreboard"),
                                {QStringLiteral("Usual Data Format"), QStringLiteral("Alternate Format (older display)")},
                                0, 0, 240, 70);
    options->addWidget(ALGEradio);
    TAG980Button = Named(new QPushButton(QStringLiteral("TAG HL 980 Options"), page), "TAG980Button");
    TextOutputHelpButton = Named(new QPushButton(QStringLiteral("Text Output Formats"), page), "TextOutputHelpButton");
    connect(TextOutputHelpButton, &QPushButton::clicked, this, [this] { TextOutputHelpButtonClick(this); });
    DefineRTNMButton = Named(new QPushButton(QStringLiteral("Define RTNM Screens"), page), "DefineRTNMButton");
    for (QPushButton *button : {TAG980Button, TextOutputHelpButton, DefineRTNMButton})
        options->addWidget(button);
    MicrotabPanel = Named(new QGroupBox(QStringLiteral("Microgate Display"), page), "MicrotabPanel");
    auto *microtab = new QGridLayout(MicrotabPanel);
    MicrotabSBNumericOnlyCheckBox =
        Named(new QCheckBox(QStringLiteral("Numeric Data Only"), MicrotabPanel), "MicrotabSBNumericOnlyCheckBox");
    microtab->addWidget(MicrotabSBNumericOnlyCheckBox, 0, 0, 1, 2);
    microtab->addWidget(new QLabel(QStringLiteral("Hundredths to pause when scrolling"), MicrotabPanel), 1, 0);
    MicrotabSBScrollSpeedCombo = PickList(MicrotabPanel, "MicrotabSBScrollSpeedCombo");
    // The steps widen as the pause grows: 1 to 10 by ones, 15 to 50 by fives, 60 to 90 by tens,
    // which makes 10 + 8 + 4 = 22 entries. From the eleventh entry on, position and value part
    // ways: index 10 is "15", so the value has to be taken from the text, not worked out from the
    // index.
    QStringList speeds;
    for (int n = 1; n <= 10; ++n)
        speeds << QString::number(n);
    for (int n = 15; n <= 50; n += 5)
        speeds << QString::number(n);
    for (int n = 60; n <= 90; n += 10)
        speeds << QString::number(n);
    MicrotabSBScrollSpeedCombo->addItems(speeds);
    microtab->addWidget(MicrotabSBScrollSpeedCombo, 1, 1);
    microtab->addWidget(new QLabel(QStringLiteral("How many boards wide?"), MicrotabPanel), 2, 0);
    MicrotabSBBoardsWide = PickList(MicrotabPanel, "MicrotabSBBoardsWide");
    MicrotabSBBoardsWide->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    microtab->addWidget(MicrotabSBBoardsWide, 2, 1);
    MicrotabButton = Named(new QPushButton(QStringLiteral("Send Message to Microtab"), MicrotabPanel), "MicrotabButton");
    microtab->addWidget(MicrotabButton, 3, 0, 1, 2);
    MicrotabPanel->hide();
    options->addWidget(MicrotabPanel);
    options->addStretch(1);
    layout->addLayout(options, 0, 1);

    auto *test = new QHBoxLayout;
    TestSB = Named(new QPushButton(QStringLiteral("&Test Scoreboard"), page), "TestSB");
    StopTestButton = Named(new QPushButton(QStringLiteral("Stop &Test"), page), "StopTestButton");
    StopTestButton->hide();
    test->addWidget(TestSB);
    test->addWidget(StopTestButton);
    test->addStretch(1);
    layout->addLayout(test, 1, 0, 1, 2);

    SBDisplayingPanel = Named(new QGroupBox(QStringLiteral("Scoreboard should be displaying . . ."), page),
                              "SBDisplayingPanel");
    auto *displaying = new QVBoxLayout(SBDisplayingPanel);
    SB1Label = Named(new QLabel(SBDisplayingPanel), "SB1Label");
    SB2Label = Named(new QLabel(SBDisplayingPanel), "SB2Label");
    SB3Label = Named(new QLabel(SBDisplayingPanel), "SB3Label");
    SB4Label = Named(new QLabel(SBDisplayingPanel), "SB4Label");
    // A fixed-width font keeps the characters of the four lines in columns below one another, as
    // on a board. It is drawn 4 points larger than the system's.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(fixed.pointSize() + 4);
    for (QLabel *label : {SB1Label, SB2Label, SB3Label, SB4Label}) {
        label->setFont(fixed);
        displaying->addWidget(label);
    }
    SBDisplayingPanel->hide();
    layout->addWidget(SBDisplayingPanel, 2, 0, 1, 2);

    RTNMpanel = Named(new QGroupBox(QStringLiteral("Text Output"), page), "RTNMpanel");
    auto *rtnm = new QGridLayout(RTNMpanel);
    QFont small = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Counts the characters with the last digit of each position: 1 to 9, then 0 for the tenth,
    // five times over. It sits in the same column and font as the two texts below, so the digits
    // line up with their characters. It fits the second text as well, because character 51 again
    // falls under a 1.
    QString ruler;
    for (int n = 1; n <= 50; ++n)
        ruler += QChar(u'0' + n % 10);
    auto *rulerLabel = new QLabel(ruler, RTNMpanel);
    rulerLabel->setFont(small);
    rtnm->addWidget(rulerLabel, 0, 1);
    rtnm->addWidget(new QLabel(QStringLiteral("Characters 1 to 50:"), RTNMpanel), 1, 0);
    rtnm->addWidget(new QLabel(QStringLiteral("Characters 51 to 99:"), RTNMpanel), 2, 0);
    Text1to50Label = Named(new QLabel(RTNMpanel), "Text1to50Label");
    Text51to99Label = Named(new QLabel(RTNMpanel), "Text51to99Label");
    for (QLabel *label : {Text1to50Label, Text51to99Label})
        label->setFont(small);
    rtnm->addWidget(Text1to50Label, 1, 1);
    rtnm->addWidget(Text51to99Label, 2, 1);
    RTNMpanel->hide();
    layout->addWidget(RTNMpanel, 3, 0, 1, 2);

    SBNotePanel = Named(new QWidget(page), "SBNotePanel");
    auto *note = new QVBoxLayout(SBNotePanel);
    note->addWidget(new QLabel(QStringLiteral("Note:"), SBNotePanel));
    auto *noteText = new QLabel(QStringLiteral("You have chosen the same port for timing and scoreboard. The baud rate etc. "
                                               "will be used as per the Timer. If the scoreboard protocol doesn't match the "
                                               "scoreboard probably won't work !"),
                                SBNotePanel);
    noteText->setWordWrap(true);
    note->addWidget(noteText);
    SBNotePanel->hide();
    layout->addWidget(SBNotePanel, 4, 0, 1, 2);
    Label37 = Named(new QLabel(QStringLiteral("Note: When in the timing screen output is not sent to to the scoreboard "
                                              "for forerunners!"),
                               page),
                    "Label37");
    Label37->setWordWrap(true);
    layout->addWidget(Label37, 5, 0, 1, 2);
    layout->setRowStretch(6, 1);
    // Has to follow the creation of the widgets above, since a connection needs both its ends to
    // exist.
    connectScoreboardTab();
}

// Makes the text of a port item; the number itself travels in the item's data. Port 0 reads "none"
// whether or not it is flagged missing, and port 7 reads "7" or "7 (missing)".
QString TTimingTestForm::PortItemText(int number, bool missing)
{
    if (number == 0)
        return QStringLiteral("none");
    return missing ? QString::number(number) + QStringLiteral(" (missing)") : QString::number(number);
}

// Rebuilds the list from the ports present and keeps the stored port in it even when that port is
// absent, so an unplugged device does not silently lose its setting. With ports 3 and 5 present
// and 4 stored but missing, the list is none, 3, 4 (missing), 5, and index 2 is selected.
void TTimingTestForm::fillPortBox(QComboBox *box, int stored)
{
    // Clearing and filling a box changes its current index several times over; the blocker keeps
    // those steps from reaching listeners and lifts itself when the method returns.
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItem(PortItemText(0, false), 0);
    // A copy, so adding the missing port and sorting leave Setup's own list as it was.
    QList<int> numbers = Setup.AvailablePorts;
    if (Setup.PortMissing(stored))
        numbers << stored;
    std::sort(numbers.begin(), numbers.end());
    for (int n : numbers)
        box->addItem(PortItemText(n, Setup.PortMissing(n)), n);
    // findData gives -1 for a number that is not in the list, and the box then falls back to item
    // 0, "none".
    box->setCurrentIndex(std::max(0, box->findData(stored)));
}

bool TTimingTestForm::Showing() const
{
    return isVisible();
}

// Loads the widgets from Setup and the window settings, without changing either. It runs at the
// end of the constructor and again each time the window is shown, so it has to give the same
// result however often it is called.
void TTimingTestForm::ShowSetup()
{
    GuardedVoid(Module, 501, [this] {
        const TimingDataType &t = Setup.TimingData;
        fillPortBox(TimerPort, t.TimerSerialPort);
        fillPortBox(TimerPort2, t.TimerSerialPortTwo);
        fillPortBox(SBPort, t.SBSerialPort);
        fillPortBox(CustomSBPortCombo, t.CustomSBPort);
        {
            // The stored type is checked before use: a negative index or one past the last type
            // selects the first entry instead of leaving the box blank. The inner braces end the
            // blocking as soon as the index is set.
            const QSignalBlocker quiet(TimerType);
            TimerType->setCurrentIndex(t.TimerIndex >= 0 && t.TimerIndex < TimerTypeCount ? t.TimerIndex : 0);
        }
        {
            const QSignalBlocker quiet(TimerType2);
            TimerType2->setCurrentIndex(t.TimerIndexTwo >= 0 && t.TimerIndexTwo < TimerTypeCount ? t.TimerIndexTwo : 0);
        }
        // Qt will not uncheck the marked button of an exclusive set directly, so a false here may
        // have no effect by itself. The call that passes true moves the mark and clears the
        // others, which makes the order of the three calls unimportant.
        TimerSerialRadio->setChecked(Setup.SerialLinkChosen());
        TimerLANRadio->setChecked(t.SerialLAN == 1);
        TimerUSBRadio->setChecked(t.SerialLAN == 2);
        // The delays are kept in milliseconds and shown in seconds; DelayText makes the text.
        StartDelay->setText(DelayText(Setup.Impulses->StartDelayMs()));
        FinishDelay->setText(DelayText(Setup.Impulses->FinishDelayMs()));
        TimerPrinterCheckBox->setChecked(TimingWindowSettings.TimerPrinting);
        TimerPrinterButton->setEnabled(TimingWindowSettings.TimerPrinting);
        showScoreboardPage();
        showCustomScoreboardPage();
        showPanels();
    });
}

// Asks Setup for a state per timer and copies it to the widgets, so the rules about what is
// enabled or visible stay in Setup. The port lists are not switched here, which leaves the user
// free to pick another port while the rest is greyed.
void TTimingTestForm::showPanels()
{
    const TimerPanelState first = Setup.Timer1Panel();
    TimerBaudLabel->setText(first.Baud);
    TimerParityLabel->setText(first.Parity);
    TimerBitsLabel->setText(first.Bits);
    TimerStopBitsLabel->setText(first.StopBits);
    // The list type is spelled out because the widgets are pointers to different classes, and
    // plain braces would not settle on a common one.
    for (QWidget *w : std::initializer_list<QWidget *>{TimerType, TimerBaudLabel, TimerParityLabel, TimerBitsLabel,
                                                       TimerStopBitsLabel})
        w->setEnabled(first.SettingsEnabled);
    PTBOptionsButton->setText(first.OptionsCaption);
    PTBOptionsButton->setEnabled(first.OptionsEnabled);
    PTBOptionsButton2->setText(first.OptionsCaption);
    PTBOptionsButton2->setEnabled(first.OptionsEnabled);
    MappingButton->setEnabled(first.MappingEnabled);
    showLinkPanels();
    for (QWidget *w : std::initializer_list<QWidget *>{TimerPrinterLabel, TimerPrinterCheckBox, TimerPrinterButton})
        w->setVisible(first.PrinterControlsVisible);
    TIMY3GuideButton->setVisible(first.TimyGuideVisible);

    const TimerPanelState second = Setup.Timer2Panel();
    Timer2BaudLabel->setText(second.Baud);
    Timer2ParityLabel->setText(second.Parity);
    Timer2BitsLabel->setText(second.Bits);
    Timer2StopBitsLabel->setText(second.StopBits);
    for (QWidget *w : std::initializer_list<QWidget *>{Timer2BaudLabel, Timer2ParityLabel, Timer2BitsLabel,
                                                       Timer2StopBitsLabel})
        w->setEnabled(second.SettingsEnabled);
    // Reading the list as const keeps Qt from making a copy of it for the loop.
    for (QLabel *label : std::as_const(Timer2CaptionLabels))
        label->setEnabled(second.SettingsEnabled);
    MappingButton2->setEnabled(second.MappingEnabled);
}

// Timer 2 writes to its own tab, and another number goes to the first timer's view.
// appendPlainText starts a new paragraph for the line but adds no break after it, so the flag
// records that one is still due.
void TTimingTestForm::AddRawDataLine(int timer, const QString &line)
{
    (timer == 2 ? RawData2 : RawData)->appendPlainText(line);
    rawBreakPending_[timer == 2 ? 2 : 1] = true;
}

// Brings the window up to date with what happened while it was closed: raw texts first, then the
// grids, then the settings. Setup.FormShow comes last, when the widgets already show the current
// state.
void TTimingTestForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    GuardedVoid(Module, 502, [this] {
        // Turns the stored text into what the view should hold: plain line feeds, without the
        // final break. That break is kept as a flag instead, so no empty line shows at the end.
        // For "A\r\nB\r\n" the view gets "A\nB" and the flag is true; for "A\r\nB" it gets the
        // same text and the flag is false.
        auto shown = [](QString text) {
            text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            return text;
        };
        // RawDataText is indexed by timer number, 1 and 2, and so is rawBreakPending_.
        RawData->setPlainText(shown(Setup.RawDataText[1]));
        RawData2->setPlainText(shown(Setup.RawDataText[2]));
        for (int timer = 1; timer <= 2; ++timer)
            rawBreakPending_[timer] = Setup.RawDataText[timer].endsWith(QLatin1Char('\n'));
        // For a grid without rows this passes -1, which ShowNewestRow ignores.
        for (QTableView *grid : {TimesGrid, SpeedGrid, DualGrid})
            ShowNewestRow(grid, grid->model()->rowCount() - 1);
        ShowSetup();
        Setup.FormShow();
    });
}

void TTimingTestForm::hideEvent(QHideEvent *event)
{
    // A test pattern ends with the window.
    SBTest.Stop();
    // Told after the test has stopped, so the pattern is no longer running when Setup learns that
    // the window has gone.
    Setup.FormHide();
    QDialog::hideEvent(event);
}

// Checks one edit but stores both delays, since StoreDelays takes them as a pair. The edit's text
// is replaced in either case: a refused entry brings a beep and the error message first, and then
// gives way to the text the check returned, which is the one stored.
void TTimingTestForm::leaveDelayEdit(QLineEdit *edit)
{
    GuardedVoid(Module, 503, [&] {
        const DelayEntryCheck check = CheckDelayEntry(edit->text());
        if (!check.Accepted) {
            QApplication::beep();
            ThePrompts().error(check.Error);
        }
        edit->setText(check.Text);
        Setup.StoreDelays(StartDelay->text(), FinishDelay->text());
    });
}

// The index is the position in the View group. A value outside 0 to 2, such as -1 for no choice,
// leaves the current grid in place.
void TTimingTestForm::showView(int index)
{
    QTableView *grids[] = {TimesGrid, SpeedGrid, DualGrid};
    if (index >= 0 && index < 3)
        GridStack->setCurrentWidget(grids[index]);
}

// Lets the user change which device a port number stands for. Cancelling returns before anything
// is closed, so timers that are running keep their connection.
void TTimingTestForm::editPortNumbers()
{
    GuardedVoid(Module, 504, [this] {
        TSerialPortNumbersForm form(this);
        if (form.exec() != QDialog::Accepted)
            return;
        // Ports that now stand for other devices are opened again on their new device.
        Setup.TimerSerial->Close();
        Setup.TimerSerial2->Close();
        // The order matters: both ports are closed while they still belong to the old devices, the
        // list of ports is then read anew, and the timers are set up last, against the new list.
        // The port and type passed on are the stored ones, so the user's choice stays the same and
        // only the device behind the number changes.
        Setup.SetAvailableSerialPorts();
        Setup.ApplyTimerSettings(Setup.TimingData.TimerSerialPort, Setup.TimingData.TimerIndex);
        Setup.ApplyTimer2Settings(Setup.TimingData.TimerSerialPortTwo, Setup.TimingData.TimerIndexTwo);
    });
}

} // namespace pistora
