/*
 * Runs the competitor editor, a window of many boxes whose logic sits in Rules. Build creates the
 * controls once and files them by name, with the handlers for entering and leaving a box; FormShow
 * then readies Rules and fills the boxes. From there eventFilter follows the focus, and a box
 * whose text changed runs its handler through Handle, which reads the boxes into Rules, calls the
 * rule, writes the boxes back and redoes the layout. OK, paging, insert next and time-of-day
 * editing share one path, OKButtonClick, which first commits the box still being edited.
 */
#include "entries/windows/EditCompForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "entries/rules/EditCompLayout.h"
#include "entries/windows/EditBXForm.h"
#include "entries/windows/EditJudgeScoresForm.h"
#include "widgets/ControlLookup.h"
#include "widgets/FieldHooks.h"
#include "widgets/WindowRoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "EditComp";

const QString ResultHint = QStringLiteral("can be DNS, DNF, DSQ, S, F, Q or time as mm:ss.hh, sss.hh or mmsshh");

// An empty result means the table has no caption for the control, which AddEdit takes as a sign to
// make no label.
QString CaptionOfRow(const QString &control)
{
    for (const EditCompBoxRow &row : EditCompBoxTable())
        if (row.Control == control)
            return row.Caption;
    return QString();
}

// Only these three kinds take part in the focus and key handling of eventFilter; buttons and
// labels do not.
bool IsBox(QObject *o)
{
    return qobject_cast<QLineEdit *>(o) || qobject_cast<QComboBox *>(o) || qobject_cast<QCheckBox *>(o);
}

// A check box falls through to the empty text, so LeaveBox sees no change in one however often it
// is toggled. A leaving handler hooked to a check box would therefore not run.
QString TextOf(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b->text();
    return QString();
}

void SetTextOf(QWidget *w, const QString &text)
{
    // Keeps whatever is connected to the widget's signals quiet while the program, not the user,
    // writes to it.
    const QSignalBlocker blocker(w);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        // Setting a text moves the cursor to the end, even when the text is the same. Handle
        // rewrites the boxes after each keystroke in the name box, so without this test a letter
        // typed in the middle of a name would throw the cursor to the end.
        if (e->text() != text) {
            // A stored text longer than the box takes is shown whole, never cut.
            if (e->maxLength() < text.size())
                e->setMaxLength(int(text.size()));
            e->setText(text);
        }
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // An empty text that the list does not offer leaves the index at -1, so the combo shows no
        // choice.
        int index = c->findText(text);
        if (index < 0 && !text.isEmpty()) {
            c->addItem(text); // a stored value the list does not offer still shows
            index = c->count() - 1;
        }
        c->setCurrentIndex(index);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(text);
    } else if (auto *b = qobject_cast<QPushButton *>(w)) {
        b->setText(text);
    }
}

} // namespace

QString TEditCompForm::USCSAHelpText()
{
    // Lines are parted by \r alone, and two in a row leave a blank line; the spaces after some of
    // them indent continued lines.
    return QStringLiteral(
        "USCSA Numbers must be verified from the USCSA Competitor List\r\rTo select a USCSA Class of A or B a "
        "competitor must be a verified USCSA\rmember!\r\rTo download the list use the button on the top right of "
        "the Factors/Lists tab\r\rThere are three ways to populate and verify the USCSA fields once the list\rhas "
        "been downloaded:\r\r- By entering the USCSA number for the competitor (left).\r- If the competitor's "
        "information in the USCSA list includes their USSA\r  number they will be pulled up when a USSA number is "
        "entered or a person\r  is pulled from the USSA list.\r- Once a competitor's name and club is entered the "
        "USCSA number will be\r  populated if the name and team is an exact match in the USCSA list.");
}

QString TEditCompForm::CustomFieldsHelpText()
{
    return QStringLiteral(
        "Custom & Cross Reference Data:\r\rCustom fields may be used for any purpose you wish.\rThey may be "
        "Imported, Exported, Edited (regular and\rblock edit) and competitors may be sorted by these\rfields "
        "numerically (1,2,3...) or alphabetically (a,b,c...)\r\rCross Reference fields may be imported and "
        "exported\rbut not edited or used for sorting. They are used\rto maintain a consistent reference from and "
        "to other\rsoftware. When used with Masters events these fields\rare also included in the FIS XML output "
        "as fields\rXRef1 and XRef2 (only if they have data).");
}

TEditCompForm::TEditCompForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditCompForm"));
    setWindowTitle(QStringLiteral("Competitor Insert / Edit"));
    // Only the controls are made here. Values, captions that depend on the race and enabled states
    // wait for FormShow, so the caller can set Rules, CanContinueEditing, CanEditTimeOfDay and
    // ShowAuditTrail between construction and the first show.
    Build();
}

TEditCompForm::~TEditCompForm() = default;

// Creates a line edit and enters it in the shared tables: controls_ lets the box and visibility
// tables find it, the event filter tracks its focus and keys, and tabOrder_ sets its place when
// Enter moves on. The order of AddEdit calls in Build is thus the order in which Enter walks the
// boxes.
QLineEdit *TEditCompForm::AddEdit(const QString &name)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    controls_.insert(name, edit);
    tabOrder_ << edit;
    edit->installEventFilter(this);
    // Captions that follow the race are set when the editor shows.
    static const QStringList raceCaptions = {QStringLiteral("Edit3"), QStringLiteral("Edit9"), QStringLiteral("Edit34"),
                                             QStringLiteral("Edit41")};
    // A box in neither the table nor raceCaptions gets no label. The four race captions need one
    // even while their text is empty, because ApplyLayout sets their text without testing for
    // null.
    const QString caption = CaptionOfRow(name);
    if (!caption.isEmpty() || raceCaptions.contains(name)) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(name + QStringLiteral("Caption"));
        label->setBuddy(edit);
        captions_.insert(name, label);
    }
    return edit;
}

// The leaving handler returns whether the box may be left, false meaning refused. An empty
// function is not stored, and a box without a leaving handler can be left freely.
void TEditCompForm::Hook(QWidget *box, std::function<bool()> leave, std::function<void()> enter)
{
    if (leave)
        leave_.insert(box, std::move(leave));
    if (enter)
        enter_.insert(box, std::move(enter));
}

void TEditCompForm::Build()
{
    // The boxes scroll up and down on a small screen; the window's buttons stay in view.
    auto *window = new QVBoxLayout(this);
    // The boxes are created as children of the dialog, but a layout moves the widgets it takes to
    // the widget it lies in, so they end up below content. Their window is still the dialog, which
    // eventFilter relies on.
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("EditCompBoxes"));
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    outer->addLayout(top);

    // Who the competitor is.
    auto *who = new QGridLayout;
    top->addLayout(who);
    int row = 0;
    // Puts the caption in the given column and the box in the next one: column 2 gives caption 2
    // and box 3. A box without a caption leaves its first cell empty.
    auto place = [&](QGridLayout *grid, QLineEdit *edit, int r, int col = 0) {
        if (QLabel *caption = captions_.value(edit->objectName()))
            grid->addWidget(caption, r, col);
        grid->addWidget(edit, r, col + 1);
    };
    bibEdit = AddEdit(QStringLiteral("Edit1"));
    place(who, bibEdit, row++);
    startNumberEdit = AddEdit(QStringLiteral("Edit2"));
    place(who, startNumberEdit, row++);
    nameEdit = AddEdit(QStringLiteral("Edit5"));
    place(who, nameEdit, row++);
    nationalNumberEdit = AddEdit(QStringLiteral("Edit3"));
    place(who, nationalNumberEdit, row++);
    fisNumberEdit = AddEdit(QStringLiteral("Edit4"));
    place(who, fisNumberEdit, row++);
    yearOfBirthEdit = AddEdit(QStringLiteral("Edit6"));
    place(who, yearOfBirthEdit, row++);
    teamEdit = AddEdit(QStringLiteral("Edit7"));
    place(who, teamEdit, row++);
    clubEdit = AddEdit(QStringLiteral("Edit8"));
    place(who, clubEdit, row++);
    classEdit = AddEdit(QStringLiteral("Edit9"));
    // The row is not advanced here, so the distance box lands on the same line, in columns 2 and
    // 3. The gender and seed boxes share a line in the same way.
    place(who, classEdit, row);
    distanceEdit = AddEdit(QStringLiteral("DistanceEdit"));
    place(who, distanceEdit, row++, 2);
    genderEdit = AddEdit(QStringLiteral("Edit34"));
    place(who, genderEdit, row);
    xcSeedEdit = AddEdit(QStringLiteral("XCSeedEdit"));
    place(who, xcSeedEdit, row++, 2);

    // A combo box needs by hand what AddEdit does for a line edit. Without controls_ its value
    // would not be read or written, without tabOrder_ Enter would skip it, without the filter its
    // keys and focus would go unseen, and without captions_ its label would stay when the box is
    // hidden.
    uscsaClassCombo = new QComboBox(this);
    uscsaClassCombo->setObjectName(QStringLiteral("USCSAClassCombo"));
    uscsaClassCombo->addItems(USCSAClassItems());
    controls_.insert(uscsaClassCombo->objectName(), uscsaClassCombo);
    tabOrder_ << uscsaClassCombo;
    uscsaClassCombo->installEventFilter(this);
    auto *uscsaClassLabel = new QLabel(CaptionOfRow(uscsaClassCombo->objectName()), this);
    captions_.insert(uscsaClassCombo->objectName(), uscsaClassLabel);
    who->addWidget(uscsaClassLabel, row, 0);
    who->addWidget(uscsaClassCombo, row++, 1);
    uscsaNumberEdit = AddEdit(QStringLiteral("USCSANumberEdit"));
    place(who, uscsaNumberEdit, row);
    uscsaHelpButton = new QPushButton(QStringLiteral("?"), this);
    uscsaHelpButton->setObjectName(QStringLiteral("USCSAHelpButton"));
    controls_.insert(uscsaHelpButton->objectName(), uscsaHelpButton);
    who->addWidget(uscsaHelpButton, row++, 2);
    amountEdit = AddEdit(QStringLiteral("Edit10"));
    amountEdit->setToolTip(QStringLiteral("Give amount paid or C for Comp"));
    place(who, amountEdit, row++);
    notesEdit = AddEdit(QStringLiteral("Edit11"));
    place(who, notesEdit, row++);

    // Points: one column per discipline, national row then FIS row.
    auto *points = new QGridLayout;
    outer->addLayout(points);
    nationalPointsLabel = new QLabel(this);
    nationalPointsLabel->setObjectName(QStringLiteral("NationalPointsLabel"));
    controls_.insert(nationalPointsLabel->objectName(), nationalPointsLabel);
    fisPointsLabel = new QLabel(QStringLiteral("FIS Points"), this);
    fisPointsLabel->setObjectName(QStringLiteral("FISPointsLabel"));
    controls_.insert(fisPointsLabel->objectName(), fisPointsLabel);
    points->addWidget(nationalPointsLabel, 1, 0);
    points->addWidget(fisPointsLabel, 2, 0);
    for (int n = 1; n <= PointsBoxCount; ++n) {
        pointsCaptions[n] = new QLabel(this);
        pointsCaptions[n]->setObjectName(PointsCaptionName(n));
        controls_.insert(pointsCaptions[n]->objectName(), pointsCaptions[n]);
        points->addWidget(pointsCaptions[n], 0, n);
    }
    // The national and FIS boxes are made in two loops, not one, because AddEdit appends to
    // tabOrder_: Enter goes through the whole national row before it starts on the FIS row. The
    // arrays are used from index 1, which is also the grid column.
    for (int n = 1; n <= PointsBoxCount; ++n) {
        nationalPointsEdits[n] = AddEdit(NationalPointsBoxName(n));
        points->addWidget(nationalPointsEdits[n], 1, n);
    }
    for (int n = 1; n <= PointsBoxCount; ++n) {
        fisPointsEdits[n] = AddEdit(FISPointsBoxName(n));
        points->addWidget(fisPointsEdits[n], 2, n);
    }

    // TTR, snow seed, custom and cross-reference fields.
    auto *more = new QGridLayout;
    outer->addLayout(more);
    ttrGREdit = AddEdit(QStringLiteral("Edit41"));
    place(more, ttrGREdit, 0, 0);
    ttrNationalityEdit = AddEdit(QStringLiteral("Edit42"));
    place(more, ttrNationalityEdit, 0, 2);
    ttrSponsorEdit = AddEdit(QStringLiteral("Edit43"));
    place(more, ttrSponsorEdit, 0, 4);
    ttrBirthdateEdit = AddEdit(QStringLiteral("Edit44"));
    place(more, ttrBirthdateEdit, 1, 0);
    ttrIDEdit = AddEdit(QStringLiteral("Edit45"));
    place(more, ttrIDEdit, 1, 2);
    snowSeedCheck = new QCheckBox(QStringLiteral("Snow Seed"), this);
    snowSeedCheck->setObjectName(QStringLiteral("SnowSeedCheckBox"));
    controls_.insert(snowSeedCheck->objectName(), snowSeedCheck);
    tabOrder_ << snowSeedCheck;
    snowSeedCheck->installEventFilter(this);
    more->addWidget(snowSeedCheck, 1, 4);
    custom1Edit = AddEdit(QStringLiteral("Custom1Edit"));
    place(more, custom1Edit, 2, 0);
    custom2Edit = AddEdit(QStringLiteral("Custom2Edit"));
    place(more, custom2Edit, 2, 2);
    customHelpButton = new QPushButton(QStringLiteral("?"), this);
    customHelpButton->setObjectName(QStringLiteral("CustomHelpButton"));
    customHelpButton->setToolTip(QStringLiteral("About Custom and Cross Reference Fields"));
    // This button is not entered in controls_, so the visibility table has no hold on it and it
    // stays in view.
    more->addWidget(customHelpButton, 2, 4);
    xref1Edit = AddEdit(QStringLiteral("XRef1Edit"));
    // Read-only stops typing, and NoFocus keeps clicks, Tab and MoveFocusOn from landing here. The
    // box is still in controls_, so its text is written and its row hidden like the others.
    xref1Edit->setReadOnly(true);
    xref1Edit->setFocusPolicy(Qt::NoFocus);
    place(more, xref1Edit, 3, 0);
    xref2Edit = AddEdit(QStringLiteral("XRef2Edit"));
    xref2Edit->setReadOnly(true);
    xref2Edit->setFocusPolicy(Qt::NoFocus);
    place(more, xref2Edit, 3, 2);
    more->addWidget(new QLabel(QStringLiteral("These can't be edited"), this), 3, 4);

    // Results of the two runs.
    auto *results = new QGridLayout;
    outer->addLayout(results);
    for (int run = 1; run <= MaxRuns; ++run) {
        const int r = run - 1;
        // The names serve two runs. A third would take the name Edit13 again and replace the
        // second run's box in controls_.
        resultEdits[run] = AddEdit(run == 1 ? QStringLiteral("Edit12") : QStringLiteral("Edit13"));
        resultEdits[run]->setToolTip(ResultHint);
        place(results, resultEdits[run], r, 0);
        gateLabels[run] = new QLabel(QStringLiteral("Gate #"), this);
        gateLabels[run]->setObjectName(QStringLiteral("Run%1GateLabel").arg(run));
        controls_.insert(gateLabels[run]->objectName(), gateLabels[run]);
        results->addWidget(gateLabels[run], r, 2);
        gateEdits[run] = AddEdit(run == 1 ? QStringLiteral("Edit22") : QStringLiteral("Edit23"));
        results->addWidget(gateEdits[run], r, 3);
        ruleEdits[run] = AddEdit(QStringLiteral("Run%1DSQRuleEdit").arg(run));
        place(results, ruleEdits[run], r, 4);
        auditButtons[run] = new QPushButton(this);
        auditButtons[run]->setObjectName(QStringLiteral("AuditButton%1").arg(run));
        controls_.insert(auditButtons[run]->objectName(), auditButtons[run]);
        results->addWidget(auditButtons[run], r, 6);
    }
    telemarkLabel = new QLabel(QStringLiteral("Telemark Penalty:   Gate         Jump"), this);
    telemarkLabel->setObjectName(QStringLiteral("TeleLabel1"));
    controls_.insert(telemarkLabel->objectName(), telemarkLabel);
    results->addWidget(telemarkLabel, 2, 0);
    for (int run = 1; run <= MaxRuns; ++run) {
        // Each run takes two boxes, gate then jump: run 1 has TeleEdit1 and TeleEdit2 in columns 1
        // and 2, run 2 has TeleEdit3 and TeleEdit4 in columns 3 and 4.
        teleGateEdits[run] = AddEdit(QStringLiteral("TeleEdit%1").arg(2 * run - 1));
        teleJumpEdits[run] = AddEdit(QStringLiteral("TeleEdit%1").arg(2 * run));
        results->addWidget(teleGateEdits[run], 2, 2 * run - 1);
        results->addWidget(teleJumpEdits[run], 2, 2 * run);
    }
    paraClassCombo = new QComboBox(this);
    paraClassCombo->setObjectName(QStringLiteral("ParaClassCombo"));
    paraClassCombo->addItems(ParaClassItems());
    controls_.insert(paraClassCombo->objectName(), paraClassCombo);
    tabOrder_ << paraClassCombo;
    paraClassCombo->installEventFilter(this);
    auto *paraLabel = new QLabel(CaptionOfRow(paraClassCombo->objectName()), this);
    captions_.insert(paraClassCombo->objectName(), paraLabel);
    results->addWidget(paraLabel, 3, 0);
    results->addWidget(paraClassCombo, 3, 1);
    paraFactorEdit = AddEdit(QStringLiteral("ParaFactorEdit"));
    place(results, paraFactorEdit, 3, 2);
    paraGuideEdit = AddEdit(QStringLiteral("ParaGuideEdit"));
    place(results, paraGuideEdit, 3, 4);

    // Cross-country times.
    auto *xc = new QGridLayout;
    outer->addLayout(xc);
    publishedStartEdit = AddEdit(QStringLiteral("Edit31"));
    place(xc, publishedStartEdit, 0, 0);
    xcStartEdits[1] = AddEdit(QStringLiteral("Edit32"));
    place(xc, xcStartEdits[1], 0, 2);
    xcFinishEdits[1] = AddEdit(QStringLiteral("Edit33"));
    place(xc, xcFinishEdits[1], 0, 4);
    // The elapsed time is output only: WriteBoxes can set a label, but ReadBoxes passes over it,
    // so what it shows does not flow back into Rules.
    xcElapsedLabels[1] = new QLabel(this);
    xcElapsedLabels[1]->setObjectName(QStringLiteral("Label35"));
    controls_.insert(xcElapsedLabels[1]->objectName(), xcElapsedLabels[1]);
    auto *elapsedCaption = new QLabel(CaptionOfRow(QStringLiteral("Label35")), this);
    // Filed under the name of the label it describes, so that ApplyLayout shows and hides the two
    // together.
    captions_.insert(QStringLiteral("Label35"), elapsedCaption);
    xc->addWidget(elapsedCaption, 0, 6);
    xc->addWidget(xcElapsedLabels[1], 0, 7);
    startHintLabel = new QLabel(QStringLiteral("Time as hh:mm:ss.ttt or hhmmssttt"), this);
    startHintLabel->setObjectName(QStringLiteral("Label36"));
    controls_.insert(startHintLabel->objectName(), startHintLabel);
    xc->addWidget(startHintLabel, 1, 3);
    finishHintLabel = new QLabel(QStringLiteral("Time as above or DSQ, DNF, DNS"), this);
    finishHintLabel->setObjectName(QStringLiteral("Label37"));
    controls_.insert(finishHintLabel->objectName(), finishHintLabel);
    xc->addWidget(finishHintLabel, 1, 5);
    secondLegLabel = new QLabel(this);
    secondLegLabel->setObjectName(QStringLiteral("Label39"));
    controls_.insert(secondLegLabel->objectName(), secondLegLabel);
    xc->addWidget(secondLegLabel, 2, 0, 1, 2);
    xcStartEdits[2] = AddEdit(QStringLiteral("Edit37"));
    place(xc, xcStartEdits[2], 2, 2);
    xcFinishEdits[2] = AddEdit(QStringLiteral("Edit38"));
    place(xc, xcFinishEdits[2], 2, 4);
    xcElapsedLabels[2] = new QLabel(this);
    xcElapsedLabels[2]->setObjectName(QStringLiteral("Label42"));
    controls_.insert(xcElapsedLabels[2]->objectName(), xcElapsedLabels[2]);
    xc->addWidget(xcElapsedLabels[2], 2, 7);

    // Judged and heat rounds.
    auto *rounds = new QGridLayout;
    outer->addLayout(rounds);
    for (int round = 1; round <= MaxCrossRounds; ++round) {
        // Round 1 is Edit26, round 2 is Edit27 and so on; the numbers have to stop before Edit31,
        // which is the published start box.
        roundEdits[round] = AddEdit(QStringLiteral("Edit%1").arg(25 + round));
        roundEdits[round]->setReadOnly(true);
        roundEdits[round]->setFocusPolicy(Qt::NoFocus);
        place(rounds, roundEdits[round], round - 1, 0);
        roundButtons[round] = new QPushButton(QStringLiteral("Edit"), this);
        roundButtons[round]->setObjectName(QStringLiteral("Round%1EditButton").arg(round));
        rounds->addWidget(roundButtons[round], round - 1, 2);
        connect(roundButtons[round], &QPushButton::clicked, this, [this, round] {
            // Decided at the click, not in Build, because Rules.Facts is readied only when the
            // editor shows. A round beyond MaxJudgedRounds goes to the cross editor in either
            // case.
            if (round <= MaxJudgedRounds && Rules.Facts.Judged)
                EditJudgedRound(round);
            else
                EditCrossRound(round);
        });
    }
    preQualifiedCheck = new QCheckBox(QStringLiteral("Pre-Qualified for Finals"), this);
    preQualifiedCheck->setObjectName(QStringLiteral("PreQualifyCheckBox"));
    controls_.insert(preQualifiedCheck->objectName(), preQualifiedCheck);
    tabOrder_ << preQualifiedCheck;
    preQualifiedCheck->installEventFilter(this);
    rounds->addWidget(preQualifiedCheck, 0, 3);

    // Buttons.
    window->addWidget(VerticalScrollArea(content, this), 1);
    auto *buttons = new QHBoxLayout;
    window->addLayout(buttons);
    auto button = [&](QPushButton *&b, const QString &name, const QString &caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(name);
        // A push button in a QDialog is auto-default unless told otherwise, and Enter could then
        // press it. Here Enter moves from box to box, so the buttons made before this one have it
        // turned off below as well.
        b->setAutoDefault(false);
        controls_.insert(name, b);
        buttons->addWidget(b);
    };
    button(okButton, QStringLiteral("OKButton"), QStringLiteral("&OK"));
    button(cancelButton, QStringLiteral("CancelButton"), QStringLiteral("&Cancel"));
    button(insertNextButton, QStringLiteral("InsertNextButton"), QStringLiteral("&Insert Next"));
    button(pageUpButton, QStringLiteral("PageUpButton"), QStringLiteral("^"));
    button(pageDownButton, QStringLiteral("PageDownButton"), QStringLiteral("v"));
    buttons->addWidget(new QLabel(QStringLiteral("[PgUp]  [PgDn]"), this));
    button(todEditButton, QStringLiteral("TODEditButton"), QStringLiteral("TOD Edit"));
    todEditButton->setToolTip(QStringLiteral("Edit Time of Day / Intervals"));
    for (QPushButton *b : {uscsaHelpButton, customHelpButton})
        b->setAutoDefault(false);
    for (int run = 1; run <= MaxRuns; ++run)
        auditButtons[run]->setAutoDefault(false);
    for (int round = 1; round <= MaxCrossRounds; ++round)
        roundButtons[round]->setAutoDefault(false);

    // The look-up panel lies over the dialog, beside the name box.
    lookupPanel = new QFrame(this);
    lookupPanel->setObjectName(QStringLiteral("CompListPanel"));
    lookupPanel->setFrameShape(QFrame::Box);
    lookupPanel->setAutoFillBackground(true);
    auto *panelLayout = new QVBoxLayout(lookupPanel);
    panelLayout->addWidget(new QLabel(NameLookupCaption(), lookupPanel));
    lookupHeader = new QLabel(lookupPanel);
    lookupHeader->setObjectName(QStringLiteral("CompListHeader"));
    lookupList = new QListWidget(lookupPanel);
    lookupList->setObjectName(QStringLiteral("CompListBox"));
    // A fixed-width font for both keeps the columns of the header in line with those of the rows
    // beneath it.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    lookupHeader->setFont(fixed);
    lookupList->setFont(fixed);
    panelLayout->addWidget(lookupHeader);
    panelLayout->addWidget(lookupList);
    // The panel belongs to no layout, so its place and size are set by hand and the boxes under it
    // do not shift when it opens.
    lookupPanel->setGeometry(208, 4, 560, 300);
    lookupPanel->hide();
    connect(lookupList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { CompListBoxClick(lookupList->row(item)); });

    // Tab goes as the window reads: each button after the box it belongs to, the window's buttons
    // last. Enter moves through the boxes only (tabOrder_).
    QList<QWidget *> reading;
    for (QWidget *box : std::as_const(tabOrder_)) {
        reading << box;
        if (box == uscsaNumberEdit)
            reading << uscsaHelpButton;
        if (box == custom2Edit)
            reading << customHelpButton;
        for (int run = 1; run <= MaxRuns; ++run)
            if (box == ruleEdits[run])
                reading << auditButtons[run];
        for (int round = 1; round <= MaxCrossRounds; ++round)
            if (box == roundEdits[round])
                reading << roundButtons[round];
    }
    reading << okButton << cancelButton << insertNextButton << pageUpButton << pageDownButton << todEditButton;
    // setTabOrder links one pair at a time, so each call has to start from the widget the previous
    // call ended with for the chain to hold.
    for (qsizetype i = 1; i < reading.size(); ++i)
        setTabOrder(reading[i - 1], reading[i]);

    // What leaving each box does.
    auto plain = [this](int line, void (EditCompRules::*handler)()) {
        // Fits a rule that gives no verdict to the form Hook expects: the rule runs through
        // Handle, and the fixed true means the box can be left whatever the rule did. The number
        // tells the guarded calls apart.
        return [this, line, handler] {
            Handle(line, [this, handler] { (Rules.*handler)(); });
            return true;
        };
    };
    Hook(bibEdit, plain(501, &EditCompRules::LeaveBib));
    Hook(startNumberEdit, plain(502, &EditCompRules::LeaveStartNumber));
    Hook(nameEdit, plain(503, &EditCompRules::LeaveName));
    // The two number boxes also have an entering handler; true stands for the national number and
    // false for the FIS number.
    Hook(nationalNumberEdit, plain(504, &EditCompRules::Edit3Exit),
         [this] { Handle(505, [this] { Rules.EnterNumber(true); }); });
    Hook(fisNumberEdit, plain(506, &EditCompRules::Edit4Exit),
         [this] { Handle(507, [this] { Rules.EnterNumber(false); }); });
    // This is the one box whose leaving can be refused. accepted starts as true, so if the rule
    // does not get to deliver a verdict the user is not held in the box.
    Hook(yearOfBirthEdit, [this] {
        bool accepted = true;
        Handle(508, [this, &accepted] { accepted = Rules.LeaveYearOfBirth(); });
        if (!accepted) {
            QPointer<QLineEdit> box = yearOfBirthEdit;
            // The focus is still on its way to another widget when this runs, and setting it back
            // at once would be undone by that move. The zero timer waits until the move is over,
            // and the QPointer covers a box destroyed in the meantime.
            QTimer::singleShot(0, this, [box] {
                if (box)
                    box->setFocus(Qt::OtherFocusReason);
            });
        }
        return accepted;
    });
    Hook(teamEdit, plain(509, &EditCompRules::LeaveTeam));
    Hook(clubEdit, plain(510, &EditCompRules::LeaveClub));
    Hook(classEdit, plain(511, &EditCompRules::LeaveClass));
    Hook(amountEdit, plain(512, &EditCompRules::LeaveAmount));
    Hook(distanceEdit, plain(513, &EditCompRules::LeaveDistance));
    Hook(uscsaNumberEdit, plain(514, &EditCompRules::LeaveUSCSANumber));
    Hook(paraFactorEdit, plain(515, &EditCompRules::LeaveParaFactor));
    Hook(paraGuideEdit, plain(516, &EditCompRules::LeaveParaGuide));
    Hook(publishedStartEdit, plain(517, &EditCompRules::LeavePublishedStart));
    for (int run = 1; run <= MaxRuns; ++run) {
        auto perRun = [this, run](int line, void (EditCompRules::*handler)(int)) {
            // The same adapter for rules that take a run. With two runs the numbers do not
            // overlap: results use 521 and 522, gates 523 and 524, and so on up to 533 and 534 for
            // the finishes.
            return [this, run, line, handler] {
                Handle(line, [this, run, handler] { (Rules.*handler)(run); });
                return true;
            };
        };
        Hook(resultEdits[run], perRun(520 + run, &EditCompRules::LeaveResult));
        Hook(gateEdits[run], perRun(522 + run, &EditCompRules::LeaveGate));
        Hook(ruleEdits[run], perRun(524 + run, &EditCompRules::LeaveRule));
        Hook(teleGateEdits[run], perRun(526 + run, &EditCompRules::LeaveTelemark));
        Hook(teleJumpEdits[run], perRun(528 + run, &EditCompRules::LeaveTelemark));
        Hook(xcStartEdits[run], perRun(530 + run, &EditCompRules::LeaveXCStart));
        Hook(xcFinishEdits[run], perRun(532 + run, &EditCompRules::LeaveXCFinish));
    }

    // Typing.
    connect(bibEdit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Bibs are capitals without blanks, whatever is typed or pasted.
        const QString bib = RemoveBlanks(UpperCaseAscii(text));
        if (bib != text) {
            // Moves the cursor back by the number of blanks removed: pasting " ab 1" leaves it at
            // 5, the bib becomes "AB1", and 5 - (5 - 3) = 3 is its end. With the cursor before
            // some of the blanks the result can fall below zero, hence the max. setText does not
            // emit textEdited, so this does not call itself.
            const int cursor = bibEdit->cursorPosition() - int(text.size() - bib.size());
            bibEdit->setText(bib);
            bibEdit->setCursorPosition(std::max(0, cursor));
        }
    });
    connect(nameEdit, &QLineEdit::textEdited, this, [this] {
        // The rule has to finish before ShowLookup, which shows what Rules.Lookup holds after this
        // keystroke.
        Handle(535, [this] { Rules.Edit5Change(); });
        ShowLookup();
    });
    // activated comes only from a choice by the user, so the index changes made by WriteBoxes do
    // not run the rule again.
    connect(uscsaClassCombo, &QComboBox::activated, this,
            [this] { Handle(536, [this] { Rules.ChooseUSCSAClass(); }); });
    connect(paraClassCombo, &QComboBox::activated, this,
            [this] { Handle(537, [this] { Rules.ChooseParaClass(); }); });

    // Buttons.
    connect(okButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(insertNextButton, &QPushButton::clicked, this, [this] { InsertNextClick(); });
    connect(pageUpButton, &QPushButton::clicked, this, [this] { PageUpClick(); });
    connect(pageDownButton, &QPushButton::clicked, this, [this] { PageDownClick(); });
    connect(todEditButton, &QPushButton::clicked, this, [this] { TODEditClick(); });
    connect(uscsaHelpButton, &QPushButton::clicked, this, [] { ThePrompts().information(USCSAHelpText()); });
    connect(customHelpButton, &QPushButton::clicked, this,
            [] { ThePrompts().information(CustomFieldsHelpText()); });
    for (int run = 1; run <= MaxRuns; ++run)
        connect(auditButtons[run], &QPushButton::clicked, this, [this, run] {
            GuardedVoid(Module, 538, [&] {
                // ShowAuditTrail is optional; FormShow disables these buttons while it is not set.
                if (ShowAuditTrail)
                    ShowAuditTrail(Rules.EditComp, run);
            });
        });
}

QWidget *TEditCompForm::Control(const QString &name) const
{
    return FindControl<QWidget>(this, name);
}

QLabel *TEditCompForm::CaptionOf(const QString &name) const
{
    return captions_.value(name);
}

void TEditCompForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs FormShow on the first show only. A later one, such as a restore after minimizing, must
    // not ready Rules anew and overwrite what has been typed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TEditCompForm::FormShow()
{
    GuardedVoid(Module, 539, [&] {
        const WindowStateType &w = WindowState();
        // Has to come first: the box texts, length limits, enabled states and layout below are all
        // taken from what Rules holds after this call.
        Rules.FormShow(BibBoxEnabled(w.SingleCourseShowing, w.XCTimingShowing));
        const EditCompFacts &f = Rules.Facts;
        // 32767 is the usual limit of a QLineEdit. Restoring it before WriteBoxes lets the stored
        // texts in uncut; the narrower limits follow once the texts are there.
        for (QLineEdit *edit : findChildren<QLineEdit *>())
            edit->setMaxLength(32767);
        WriteBoxes();
        // The limits apply to typing; a longer stored text is shown, and kept, whole.
        LimitTypedLength(classEdit, std::max<int>(ClassMaxLength(f), int(classEdit->text().size())));
        // A result of 0 or less means no limit. Otherwise the larger number wins: a limit of 1
        // with a stored text of 6 characters becomes 6.
        if (GenderMaxLength(f) > 0)
            LimitTypedLength(genderEdit, std::max<int>(GenderMaxLength(f), int(genderEdit->text().size())));
        bibEdit->setEnabled(Rules.BibEnabled);
        insertNextButton->setEnabled(CanContinueEditing);
        pageUpButton->setEnabled(CanContinueEditing);
        pageDownButton->setEnabled(CanContinueEditing);
        todEditButton->setEnabled(CanEditTimeOfDay);
        for (int run = 1; run <= MaxRuns; ++run)
            auditButtons[run]->setEnabled(bool(ShowAuditTrail));
        ApplyLayout();
        // Comes after ApplyLayout, since the size hint depends on which boxes are hidden.
        FitWindowToRoom(this, sizeHint());
        nameEdit->setFocus(Qt::OtherFocusReason);
        // Set by hand because the filter may not record this focus: if the window is not active
        // yet, the box gets its focus event with the window activation reason, which eventFilter
        // ignores. Without these two lines a change to the name could then be left without its
        // handler running.
        enteredBox_ = nameEdit;
        enteredText_ = nameEdit->text();
    });
}

void TEditCompForm::ReadBoxes()
{
    // Copies line edits and combos through the table, whose Text gives access to the matching
    // field of Boxes. Labels and buttons are skipped as output only, and the two check boxes are
    // copied separately because they hold a flag and no text.
    EditCompBoxes &b = Rules.Boxes;
    for (const EditCompBoxRow &row : EditCompBoxTable())
        if (QWidget *w = controls_.value(row.Control); qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
            row.Text(b) = TextOf(w);
    b.SnowSeed = snowSeedCheck->isChecked();
    b.PreQualified = preQualifiedCheck->isChecked();
}

void TEditCompForm::WriteBoxes()
{
    EditCompBoxes &b = Rules.Boxes;
    for (const EditCompBoxRow &row : EditCompBoxTable())
        if (QWidget *w = controls_.value(row.Control))
            SetTextOf(w, row.Text(b));
    const QSignalBlocker seed(snowSeedCheck);
    snowSeedCheck->setChecked(b.SnowSeed);
    const QSignalBlocker preQ(preQualifiedCheck);
    preQualifiedCheck->setChecked(b.PreQualified);
}

void TEditCompForm::ApplyLayout()
{
    const EditCompFacts &f = Rules.Facts;
    for (const EditCompVisibilityRow &row : EditCompVisibilityTable()) {
        const QString name = QString::fromLatin1(row.Control);
        // Visibility depends on the competitor as well as on the race, so the layout is worked out
        // again after each rule that Handle runs. Names in the table without a control are passed
        // over.
        const bool shown = row.Shown(f, Rules.EditComp);
        if (QWidget *w = controls_.value(name))
            w->setHidden(!shown);
        if (QLabel *caption = captions_.value(name))
            caption->setHidden(!shown);
    }
    // The round buttons are not in controls_, so they copy the state the loop above has just given
    // their box.
    for (int round = 1; round <= MaxCrossRounds; ++round)
        roundButtons[round]->setHidden(roundEdits[round]->isHidden());
    for (int n = 1; n <= PointsBoxCount; ++n) {
        const PointsCaption caption = PointsColumnCaption(n, f);
        pointsCaptions[n]->setText(caption.Text);
        pointsCaptions[n]->setHidden(!caption.Shown);
        pointsCaptions[n]->setEnabled(caption.Enabled);
    }
    captions_.value(QStringLiteral("Edit3"))->setText(NationalNumberCaption(f));
    nationalPointsLabel->setText(NationalPointsCaption(f));
    captions_.value(QStringLiteral("Edit9"))->setText(ClassCaption(f));
    captions_.value(QStringLiteral("Edit34"))->setText(GenderCaption(f));
    captions_.value(QStringLiteral("Edit41"))->setText(TTRGRCaption(f));
    secondLegLabel->setText(SecondLegCaption(f));
}

// The round trip for a rule. The handler sees the user's input only through Rules.Boxes, so
// reading comes first; it may change any field, so all boxes are written back and the layout
// redone. If the handler throws, the write-back is skipped and the boxes keep what the user typed.
void TEditCompForm::Handle(int line, const std::function<void()> &handler)
{
    GuardedVoid(Module, line, [&] {
        ReadBoxes();
        handler();
        WriteBoxes();
        ApplyLayout();
    });
}

bool TEditCompForm::LookupShown() const
{
    return !lookupPanel->isHidden();
}

void TEditCompForm::ShowLookup()
{
    GuardedVoid(Module, 540, [&] {
        const NameLookup &lookup = Rules.Lookup;
        if (!lookup.Shown) {
            lookupPanel->hide();
            return;
        }
        lookupHeader->setText(lookup.Header);
        lookupList->clear();
        lookupList->addItems(lookup.Lines);
        // The first line is preselected so that Enter in the name box can take it without an arrow
        // key.
        lookupList->setCurrentRow(0);
        lookupPanel->show();
        lookupPanel->raise();
    });
}

void TEditCompForm::CompListBoxClick(int row)
{
    GuardedVoid(Module, 541, [&] {
        // Enter passes the current row, which is -1 when nothing is selected, so the range is
        // tested before item is used.
        if (row < 0 || row >= lookupList->count())
            return;
        // The rule gets the text of the line, not its number. The copy also outlives the list,
        // which ShowLookup may clear afterwards.
        const QString line = lookupList->item(row)->text();
        Handle(542, [this, &line] { Rules.TakeLookupChoice(line); });
        ShowLookup();
    });
}

// Commits a box at most once per visit. The filter calls it on focus loss, and LeaveCurrentBox
// before an action, so the same box can come up twice; a box that is not the entered one counts as
// accepted.
bool TEditCompForm::LeaveBox(QWidget *box)
{
    if (enteredBox_ != box)
        return true;
    // Cleared before the handler runs, so that a focus change during the handler, or the focus
    // loss that follows an early commit, does not run it a second time.
    enteredBox_ = nullptr;
    // Passing through a box changes nothing and asks nothing.
    if (TextOf(box) == enteredText_)
        return true;
    const auto handler = leave_.value(box);
    const bool accepted = !handler || handler();
    // Remembered because the caller in eventFilter drops the result; OKButtonClick needs it later.
    refusedLeave_ = !accepted;
    return accepted;
}

bool TEditCompForm::LeaveCurrentBox()
{
    // Serves actions that start while the focus is still in a box, such as a page key. With no
    // entered box there is nothing to commit.
    return enteredBox_ ? LeaveBox(enteredBox_) : true;
}

// Goes to the next box in tabOrder_ that is shown, enabled and open to Tab, so the read-only boxes
// are skipped. After the last box the focus stays where it is, without wrapping round.
void TEditCompForm::MoveFocusOn(QWidget *from)
{
    const qsizetype at = tabOrder_.indexOf(from);
    if (at < 0)
        return;
    for (qsizetype i = at + 1; i < tabOrder_.size(); ++i) {
        QWidget *next = tabOrder_[i];
        if (next->isVisibleTo(this) && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Returns true on each path, so the key is used up and does not scroll or reach the box. With
// paging disabled it does nothing, not even commit.
bool TEditCompForm::PageKey(QWidget *from, int key)
{
    QPushButton *button = key == Qt::Key_PageUp ? pageUpButton : pageDownButton;
    if (!button->isEnabled())
        return true;
    // The box being left commits its value first, as leaving it for the button would.
    if (!LeaveCurrentBox())
        return true;
    QPointer<QWidget> back = from;
    button->click();
    // If the window is still open after the click, the page move was not carried out, and the user
    // goes back to the box the key came from.
    if (back && isVisible())
        back->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TEditCompForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QWidget *>(watched);
    // Events of anything but a box in this very window go to the base class unhandled.
    if (!box || !IsBox(watched) || box->window() != this)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening a popup or switching windows does not count as entering. Suppose a box entered
        // with "12" now holds "15": after a visit to another window enteredText_ is still "12", so
        // leaving the box still counts as a change.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && enteredBox_ != box) {
            enteredBox_ = box;
            enteredText_ = TextOf(box);
            // Runs after the text has been recorded, so an alteration this handler makes to the
            // box also counts as a change on leaving.
            if (const auto enter = enter_.value(box))
                enter();
        }
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // The result is not used, since the focus has already gone by now; the year of birth
        // handler brings it back itself.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            LeaveBox(box);
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // The press is swallowed so that the dialog does not take Enter as a button press; moving
        // on waits for the release. In the name box with the look-up open, the press takes the
        // selected line first.
        if (IsEnterKey(key->key())) {
            if (box == nameEdit && LookupShown())
                CompListBoxClick(lookupList->currentRow());
            return true;
        }
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown)
            return PageKey(box, key->key());
        // The arrows steer the list while the focus stays in the name box, so typing can go on. At
        // either end the selection stays put.
        if (box == nameEdit && LookupShown() && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int row = lookupList->currentRow() + (key->key() == Qt::Key_Up ? -1 : 1);
            if (row >= 0 && row < lookupList->count())
                lookupList->setCurrentRow(row);
            return true;
        }
        if (box == genderEdit && GenderAsWord(Rules.Facts)) {
            // Tab, Escape and the other keys that type nothing move on or close as anywhere else.
            const bool types = !key->text().isEmpty() && key->text().front().isPrint();
            const bool edits = types || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete;
            // The character goes to the rule instead of the box, and the write-back in Handle
            // shows the outcome. Backspace and Delete are swallowed without a call, so the word
            // cannot be cut into a part of itself.
            if (types)
                Handle(543, [this, key] { Rules.GenderKey(key->text().front()); });
            return edits;
        }
        break;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Holding Enter down yields repeated releases on some platforms; ignoring them makes one
        // press move one box.
        if (IsEnterKey(key->key()) && !key->isAutoRepeat()) {
            MoveFocusOn(box);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void TEditCompForm::OKButtonClick()
{
    GuardedVoid(Module, 544, [&] {
        // A refusal can arrive in two ways. With the focus still in the box, this call runs the
        // handler and returns false. If a mouse click on OK moved the focus first, the handler has
        // already run and enteredBox_ is empty, so this returns true and only refusedLeave_ tells
        // of the refusal.
        const bool left = LeaveCurrentBox();
        if (!left || refusedLeave_) {
            // A refused box has the focus back; nothing else happens.
            refusedLeave_ = false;
            return;
        }
        // Boxes without a leaving handler, such as notes and points, and the check boxes have not
        // necessarily been read since their last change, so this picks them up before the rules
        // decide.
        ReadBoxes();
        const bool accepted = Rules.OKButtonClick();
        WriteBoxes();
        if (accepted)
            accept();
    });
}

void TEditCompForm::InsertNextClick()
{
    // The wish is set before OKButtonClick so that the rules know of it while they decide. The two
    // page buttons and the time-of-day button work the same way, each with its own flag.
    Rules.WantInsertNext = true;
    OKButtonClick();
}

void TEditCompForm::PageUpClick()
{
    Rules.WantPrevious = true;
    OKButtonClick();
}

void TEditCompForm::PageDownClick()
{
    Rules.WantNext = true;
    OKButtonClick();
}

void TEditCompForm::TODEditClick()
{
    Rules.WantTODEdit = true;
    OKButtonClick();
}

void TEditCompForm::EditJudgedRound(int round)
{
    GuardedVoid(Module, 545, [&] {
        // Tested before the round is used as an index; the rounds count from 1.
        if (round < 1 || round > MaxJudgedRounds)
            throw ERangeError("judged round " + std::to_string(round));
        TEditJudgeScoresForm form(this);
        form.HPScores = Rules.EditComp.HalfPRound[round];
        // Only an accepted dialog hands its scores back, and it does so through Handle, so the
        // round's box and the layout are brought up to date with them.
        if (form.exec() == QDialog::Accepted)
            Handle(546, [this, round, &form] { Rules.SetJudgedRound(round, form.HPScores); });
    });
}

void TEditCompForm::EditCrossRound(int round)
{
    GuardedVoid(Module, 547, [&] {
        if (round < 1 || round > MaxCrossRounds)
            throw ERangeError("cross round " + std::to_string(round));
        TEditBXForm form(this);
        // The dialog edits its own BXScore, so cancelling leaves the competitor untouched. Score
        // and round number are both set before exec, because the dialog fills its boxes and ranges
        // from them as it shows.
        form.BXScore = Rules.EditComp.BXRound[round];
        form.BXRoundNum = round;
        if (form.exec() == QDialog::Accepted)
            Handle(548, [this, round, &form] { Rules.SetCrossRound(round, form.BXScore); });
    });
}

} // namespace pistora
