/*
 * Builds the overlay's control window and moves its settings between the controls and the
 * CodiOverlay, which owns them. ShowSettings copies Settings into the controls and TakeSettings
 * copies the controls back; the other methods are built on these two. RestoreSettings loads the
 * stored defaults at start-up and StoreSettings writes them at close, both by way of the overlay's
 * Settings, so the window keeps no copy of its own. Colour, font and positions have no handlers
 * and wait for the next TakeSettings, while a pick in a freeze list runs it at once.
 */
#include "hardware/windows/CodiForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/Defaults.h"
#include "hardware/rules/CodiOverlay.h"
#include "hardware/rules/SerialPort.h"
#include "widgets/FieldHooks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pistora {

namespace {

// Goes to GuardedVoid together with a number that differs for each method, 201 to 206 in this
// window.
const char *const Module = "CodiControl";

// Adding items to an empty combo box selects the first one, so a list has a valid choice even
// before ShowSettings runs.
QComboBox *List(QWidget *parent, const char *name, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    PickWithMouseOnly(box);
    return box;
}

// Both ends are included: Numbers(1, 3) gives "1", "2", "3". A start above the end gives an empty
// list.
QStringList Numbers(int from, int to)
{
    QStringList items;
    for (int n = from; n <= to; ++n)
        items << QString::number(n);
    return items;
}

QLineEdit *Edit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// "none" is 0; a number shows as itself.
int NumberIn(const QComboBox *box)
{
    // toInt returns 0 for text that is not a number, which is how "none" becomes 0 without a test
    // of its own.
    return box->currentText().toInt();
}

// The reverse of NumberIn. A number the list does not hold leaves the selection as it was: 25 or 0
// in a list of 1 to 20 changes nothing.
void SelectNumber(QComboBox *box, int n)
{
    // findText matches the whole text by default, so 1 finds "1" and not "10".
    const int at = box->findText(n == 0 ? QStringLiteral("none") : QString::number(n));
    if (at >= 0)
        box->setCurrentIndex(at);
}

} // namespace

// The overlay is kept by reference and must outlive the window. The controls belong to the Qt
// parent chain and are deleted with it.
TCodiForm::TCodiForm(CodiOverlay &codi, QWidget *parent) : QWidget(parent, Qt::Tool), codi_(codi)
{
    setObjectName(QStringLiteral("CodiForm"));
    setWindowTitle(QStringLiteral("CODI Control"));
    const QStringList none = QStringList{QStringLiteral("none")} + Numbers(1, 3);
    // The index in this list is the port number: "none" is 0, "1" is 1, up to "10" at 10.
    // CodiPortBoxChange, RestoreSettings and StoreSettings rely on this, so entries cannot be
    // reordered or left out.
    CodiPortBox = List(this, "CodiPortBox", QStringList{QStringLiteral("none")} + Numbers(1, 10));
    TextColorCombo = List(this, "TextColorCombo", CodiColorNames());
    FontCombo = List(this, "FontCombo", Numbers(1, 8));
    TimeXEdit = Edit(this, "TimeXEdit");
    TimeYEdit = Edit(this, "TimeYEdit");
    ToBeatXEdit = Edit(this, "ToBeatXEdit");
    ToBeatYEdit = Edit(this, "ToBeatYEdit");
    PlaceXEdit = Edit(this, "PlaceXEdit");
    PlaceYEdit = Edit(this, "PlaceYEdit");
    FreezeTimeCombo = List(this, "FreezeTimeCombo", Numbers(1, 20));
    WinnerToBeatCombo = List(this, "WinnerToBeatCombo", Numbers(1, 20));
    IntervalDisplayCombo = List(this, "IntervalDisplayCombo", none);
    IntervalDisplay2Combo = List(this, "IntervalDisplay2Combo", none);
    SpeedDisplayCombo = List(this, "SpeedDisplayCombo", none);
    IntervalDisplayTimeCombo = List(this, "IntervalDisplayTimeCombo", Numbers(1, 20));
    ResetButton = new QPushButton(QStringLiteral("Reset CODI"), this);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    StartCountButton = new QPushButton(QStringLiteral("Start Codi Count"), this);
    StopCountButton = new QPushButton(QStringLiteral("Stop Count"), this);
    HideButton = new QPushButton(QStringLiteral("&Hide"), this);

    // The controls were made as children of the window; adding them to this box's grid makes them
    // children of the box.
    auto *layoutBox = new QGroupBox(this);
    auto *grid = new QGridLayout(layoutBox);
    grid->addWidget(new QLabel(QStringLiteral("Changes don't take effect until the 'Reset CODI' button is pressed"), layoutBox), 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Text Color"), layoutBox), 1, 0);
    grid->addWidget(TextColorCombo, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Font (Size)"), layoutBox), 1, 2);
    grid->addWidget(FontCombo, 1, 3);
    const struct {
        const char *caption;
        QLineEdit *x, *y;
    } rows[] = {{"Time Location   X", TimeXEdit, TimeYEdit}, {"To Beat   X", ToBeatXEdit, ToBeatYEdit},
                {"Place   X", PlaceXEdit, PlaceYEdit}};
    // Rows 0 and 1 hold the note and the colour and font, so the three position rows take 2, 3 and
    // 4.
    int row = 2;
    for (const auto &r : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.caption), layoutBox), row, 0);
        grid->addWidget(r.x, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("Y"), layoutBox), row, 2);
        grid->addWidget(r.y, row, 3);
        ++row;
    }
    auto *timing = new QGridLayout;
    const struct {
        const char *caption;
        QComboBox *box;
    } lists[] = {{"Seconds to freeze finish time before going to next competitor", FreezeTimeCombo},
                 {"Seconds before winners time to show time to beat", WinnerToBeatCombo},
                 {"Freeze on interval number", IntervalDisplayCombo},
                 {"Freeze on interval number", IntervalDisplay2Combo},
                 {"Freeze on speed number", SpeedDisplayCombo},
                 {"Seconds to display int/speed", IntervalDisplayTimeCombo}};
    row = 0;
    for (const auto &l : lists) {
        timing->addWidget(new QLabel(QString::fromLatin1(l.caption), this), row, 0);
        timing->addWidget(l.box, row, 1);
        ++row;
    }
    auto *test = new QGroupBox(QStringLiteral("Test"), this);
    auto *testLayout = new QHBoxLayout(test);
    testLayout->addWidget(StartCountButton);
    testLayout->addWidget(StopCountButton);

    auto *port = new QHBoxLayout;
    port->addWidget(new QLabel(QStringLiteral("Serial Port"), this));
    port->addWidget(CodiPortBox);
    port->addStretch();
    port->addWidget(ResetButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(port);
    layout->addWidget(layoutBox);
    layout->addLayout(timing);
    layout->addWidget(test);
    layout->addWidget(HideButton, 0, Qt::AlignRight);

    // activated comes only from a user's pick, not from setCurrentIndex. ShowSettings can
    // therefore fill the lists without TakeSettings running on half-filled controls.
    connect(CodiPortBox, &QComboBox::activated, this, &TCodiForm::CodiPortBoxChange);
    connect(ResetButton, &QPushButton::clicked, this, &TCodiForm::ResetButtonClick);
    connect(StartCountButton, &QPushButton::clicked, this, [this] { codi_.StartTestCount(); });
    connect(StopCountButton, &QPushButton::clicked, this, [this] { codi_.StopTestCount(); });
    connect(HideButton, &QPushButton::clicked, this, &QWidget::hide);
    // The freeze settings are read by the timing screen as they change.
    for (QComboBox *box : {FreezeTimeCombo, WinnerToBeatCombo, IntervalDisplayCombo, IntervalDisplay2Combo,
                           SpeedDisplayCombo, IntervalDisplayTimeCombo})
        connect(box, &QComboBox::activated, this, [this] { TakeSettings(); });
    // Has to come last, since it writes to controls created above.
    ShowSettings();
}

// The index is the port number. If the overlay refuses port 3, the user is warned and the box goes
// back to "none", so StoreSettings later records 0 and not 3.
void TCodiForm::CodiPortBoxChange(int index)
{
    GuardedVoid(Module, 201, [&] {
        if (!codi_.ChoosePort(index)) {
            ThePrompts().warning(SerialPortTakenText());
            const QSignalBlocker quiet(CodiPortBox);
            CodiPortBox->setCurrentIndex(0);
        }
    });
}

// The colour, font and typed positions reach Settings only through TakeSettings, so it has to run
// before the overlay resets.
void TCodiForm::ResetButtonClick()
{
    GuardedVoid(Module, 202, [&] {
        TakeSettings();
        codi_.ResetButtonClick();
    });
}

void TCodiForm::ShowSettings()
{
    GuardedVoid(Module, 203, [&] {
        const CodiSettings &s = codi_.Settings;
        // findText gives -1 for a text not in the list and max turns that into 0, the first entry:
        // a stored font "9" shows as "1". The numeric lists below go through SelectNumber, which
        // keeps the present choice instead.
        TextColorCombo->setCurrentIndex(std::max(0, TextColorCombo->findText(s.TextColor)));
        FontCombo->setCurrentIndex(std::max(0, FontCombo->findText(s.Font)));
        TimeXEdit->setText(s.TimeX);
        TimeYEdit->setText(s.TimeY);
        ToBeatXEdit->setText(s.ToBeatX);
        ToBeatYEdit->setText(s.ToBeatY);
        PlaceXEdit->setText(s.PlaceX);
        PlaceYEdit->setText(s.PlaceY);
        SelectNumber(FreezeTimeCombo, s.FreezeTime);
        SelectNumber(WinnerToBeatCombo, s.ToBeatTime);
        SelectNumber(IntervalDisplayCombo, s.FreezeInterval);
        SelectNumber(IntervalDisplay2Combo, s.FreezeIntervalB);
        SelectNumber(SpeedDisplayCombo, s.FreezeSpeed);
        SelectNumber(IntervalDisplayTimeCombo, s.FreezeIntervalTime);
    });
}

// Copies the whole set of controls, not just the one that changed, so a pick in a freeze list also
// takes the position texts as they stand. Positions stay text; the freeze values become numbers,
// with "none" as 0.
void TCodiForm::TakeSettings()
{
    GuardedVoid(Module, 204, [&] {
        CodiSettings &s = codi_.Settings;
        s.TextColor = TextColorCombo->currentText();
        s.Font = FontCombo->currentText();
        s.TimeX = TimeXEdit->text();
        s.TimeY = TimeYEdit->text();
        s.ToBeatX = ToBeatXEdit->text();
        s.ToBeatY = ToBeatYEdit->text();
        s.PlaceX = PlaceXEdit->text();
        s.PlaceY = PlaceYEdit->text();
        s.FreezeTime = NumberIn(FreezeTimeCombo);
        s.ToBeatTime = NumberIn(WinnerToBeatCombo);
        s.FreezeInterval = NumberIn(IntervalDisplayCombo);
        s.FreezeIntervalB = NumberIn(IntervalDisplay2Combo);
        s.FreezeSpeed = NumberIn(SpeedDisplayCombo);
        s.FreezeIntervalTime = NumberIn(IntervalDisplayTimeCombo);
    });
}

void TCodiForm::RestoreSettings()
{
    GuardedVoid(Module, 205, [&] {
        // Settings must be filled before ShowSettings, which reads them, and both come before the
        // port is opened and the overlay reset.
        CodiSettingsFromDefaults(codi_.Settings);
        ShowSettings();
        const int port = ProgramDefaults.CodiPortNum;
        // 0 is "none" and opens nothing; a number above 10 has no entry in the list and is passed
        // over too.
        if (port > 0 && port <= 10) {
            CodiPortBox->setCurrentIndex(port);
            // setCurrentIndex does not emit activated, so the handler is called by hand to open
            // the port. A refusal puts the box back to "none" here as well.
            CodiPortBoxChange(port);
            codi_.ResetButtonClick();
        }
    });
}

void TCodiForm::StoreSettings()
{
    GuardedVoid(Module, 206, [&] {
        // Picks up edits made since the last reset, which would otherwise be missing from the
        // defaults.
        TakeSettings();
        CodiSettingsToDefaults(codi_.Settings);
        ProgramDefaults.CodiPortNum = CodiPortBox->currentIndex();
    });
}

} // namespace pistora
