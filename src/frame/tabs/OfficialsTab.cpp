/*
 * Builds the officials page and keeps its judges' block where the current width allows. The
 * constructor creates the officials and jury straight into one grid, but collects the judges'
 * controls in judgeCells_ with block-relative cells, so that placeJudges can move the whole block
 * beside or under the officials. It measures the width of both arrangements once; after that,
 * resize and layout-request events go through fitJudges, which compares the tab's width with them.
 * The row and box queries give handlers one way to walk the controls or to get from a name box to
 * its number box. They compare widget pointers, so they depend on the constructor having filled
 * the members.
 */
#include "frame/tabs/OfficialsTab.h"

#include "widgets/FieldHooks.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const QString NameHint = QStringLiteral("Last, First (NAT)   or pick from list as last name is entered");

QComboBox *nameBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // Enter moves on; it never adds the text to the box's own list (the history is saved on exit).
    box->setInsertPolicy(QComboBox::NoInsert);
    // The line edit exists only once the box is editable, so this has to follow setEditable;
    // before that, lineEdit() returns null.
    LimitTypedLength(box->lineEdit(), 26);
    box->setToolTip(NameHint);
    box->setMinimumContentsLength(26);
    return box;
}

QLineEdit *edit(QWidget *parent, const char *name, int maxLength)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    LimitTypedLength(e, maxLength);
    return e;
}

QToolButton *copyButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("<"));
    b->setToolTip(hint);
    // A click leaves the focus in the field being edited, and the Tab key passes the button by.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *label(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    // Without a name the label keeps an empty object name and can't be found by one; captions that
    // nothing looks up are made this way.
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TOfficialsTab::TOfficialsTab(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabSheetOfficials"));
    auto *grid = new QGridLayout(this);
    grid_ = grid;
    const QString copyHint = QStringLiteral("Copy from other sex");

    // Column captions.
    grid->addWidget(label(this, QStringLiteral("Name")), 0, 1);
    officialsNumberCaption = label(this, QStringLiteral("USSA Number"), "Label15");
    grid->addWidget(officialsNumberCaption, 0, 2);
    // Created here but not yet put in the grid: it belongs to the judges' block and gets its cell
    // through judgeCells_ below.
    judgesNumberCaption = label(this, QStringLiteral("USSA Number"), "Label121");

    // The officials, in tab order. Widgets are created in the order Enter moves through them.
    struct OfficialSpec {
        // One table row describes one line of the page. The double pointers hold the addresses of
        // the tab's members, so the loop can create a widget and store it in the right member: the
        // first row creates ComboBox6 and leaves it in tdNameBox.
        const char *caption;
        const char *captionName; // the rules by race type name some of the captions
        QComboBox **name;
        const char *nameName;
        QLineEdit **number;
        const char *numberName;
        int numberLength;
        QToolButton **copy;
        const char *copyName;
    };
    // The order here sets the grid rows, the focus order and the order of officialLabels_.
    // OfficialRows picks captions by position in that list, so an entry added or moved here must
    // be added or moved there as well.
    const OfficialSpec officials[] = {
        {"Technical Delegate", nullptr, &tdNameBox, "ComboBox6", &tdNumberEdit, "Edit14", 8, &tdCopyButton,
         "SpeedButton4"},
        {"Referee", "Label2", &refereeNameBox, "ComboBox7", &refereeNumberEdit, "Edit15", 8, &refereeCopyButton,
         "SpeedButton5"},
        {"Assistant Ref", "Label3", &assistantRefNameBox, "ComboBox8", &assistantRefNumberEdit, "Edit16", 8,
         &assistantRefCopyButton, "SpeedButton6"},
        {"Chief of Race", "Label4", &chiefOfRaceNameBox, "ComboBox9", &chiefOfRaceNumberEdit, "Edit17", 8,
         &chiefOfRaceCopyButton, "SpeedButton7"},
        {"Chief of Course", nullptr, &chiefOfCourseNameBox, "ComboBox10", &chiefOfCourseNumberEdit, "Edit18", 8,
         &chiefOfCourseCopyButton, "SpeedButton8"},
        {"Start Referee", "Label6", &startRefereeNameBox, "ComboBox11", &startRefereeNumberEdit, "Edit19", 8,
         &startRefereeCopyButton, "SpeedButton9"},
        {"Finish Referee", "Label7", &finishRefereeNameBox, "ComboBox12", &finishRefereeNumberEdit, "Edit20", 8,
         &finishRefereeCopyButton, "SpeedButton10"},
        {"Course Setter 1", "Label8", &courseSetterOneNameBox, "ComboBox13", &courseSetterOneNumberEdit, "Edit21", 8,
         &courseSetterOneCopyButton, "SpeedButton11"},
        {"Course Setter 2", "Label9", &courseSetterTwoNameBox, "ComboBox14", &courseSetterTwoNumberEdit, "Edit22", 8,
         &courseSetterTwoCopyButton, "SpeedButton12"},
        {"Race Administrator", nullptr, &raceAdminNameBox, "ComboBox15", &raceAdminNumberEdit, "Edit23", 8,
         &raceAdminCopyButton, "SpeedButton13"},
        {"Chief of T + C", nullptr, &chiefOfTCNameBox, "ComboBox16", &chiefOfTCNumberEdit, "Edit24", 8,
         &chiefOfTCCopyButton, "SpeedButton14"},
        {"Packet Assembler", nullptr, &packetAssemblerNameBox, "ComboBox18", &packetAssemblerPhoneEdit, "Edit26", 14,
         &packetAssemblerCopyButton, "SpeedButton16"},
    };
    // Row 0 holds the column captions. The twelve officials take rows 1 to 12, which leaves row at
    // 13 for the first jury member.
    int row = 1;
    for (const OfficialSpec &o : officials) {
        QLabel *caption = label(this, QString::fromLatin1(o.caption), o.captionName);
        // Kept in table order, because the captions have no members of their own and OfficialRows
        // finds them by index.
        officialLabels_ << caption;
        grid->addWidget(caption, row, 0);
        *o.name = nameBox(this, o.nameName);
        grid->addWidget(*o.name, row, 1);
        *o.number = edit(this, o.numberName, o.numberLength);
        grid->addWidget(*o.number, row, 2);
        // This compares addresses of members, not widgets, so it tells which table entry is being
        // handled. The extra number box is created between the number and the copy button, which
        // puts it right after the TD's number in the focus order.
        if (o.name == &tdNameBox) {
            tdFISNumberEdit = edit(this, "Edit2", 4);
            tdFISNumberLabel = label(this, QStringLiteral("TD FIS Number"), "Label26");
            grid->addWidget(tdFISNumberLabel, row, 4);
            grid->addWidget(tdFISNumberEdit, row, 5);
        }
        if (o.name == &packetAssemblerNameBox)
            grid->addWidget(label(this, QStringLiteral("Phone #")), row, 4);
        *o.copy = copyButton(this, o.copyName, copyHint);
        grid->addWidget(*o.copy, row, 3);
        ++row;
    }

    // The jury of a cross-country race.
    juryOneLabel = label(this, QStringLiteral("Jury Member #1"), "Label46");
    grid->addWidget(juryOneLabel, row, 0);
    juryOneNameBox = nameBox(this, "ComboBox19");
    grid->addWidget(juryOneNameBox, row, 1);
    juryOneNumberEdit = edit(this, "Edit6", 8);
    grid->addWidget(juryOneNumberEdit, row, 2);
    juryOneCopyButton = copyButton(this, "SpeedButton27", copyHint);
    grid->addWidget(juryOneCopyButton, row, 3);
    ++row;
    juryTwoLabel = label(this, QStringLiteral("Jury Member #2"), "Label53");
    grid->addWidget(juryTwoLabel, row, 0);
    juryTwoNameBox = nameBox(this, "ComboBox50");
    grid->addWidget(juryTwoNameBox, row, 1);
    juryTwoNumberEdit = edit(this, "Edit68", 8);
    grid->addWidget(juryTwoNumberEdit, row, 2);
    juryTwoCopyButton = copyButton(this, "SpeedButton28", copyHint);
    grid->addWidget(juryTwoCopyButton, row, 3);
    ++row;

    grid->addWidget(label(this, QStringLiteral("Format should be:   Last, First     (NAT)")), row, 0, 1, 3);
    ++row;
    copyOfficialsButton = copyButton(this, "CopyOfficialsButton", QStringLiteral("Copy from other gender"));
    grid->addWidget(copyOfficialsButton, row, 0);
    grid->addWidget(label(this, QStringLiteral("Copy all settings for this screen from other gender")), row, 1, 1, 3);
    ++row;
    // The first free row under the officials: jury in 13 and 14, format hint in 15, copy line in
    // 16, so this is 17. placeJudges counts from it, so it must be set before the first call
    // there.
    officialsRows_ = row;

    // The judges, to the right of the officials where the tab is wide enough, else under them
    // (placeJudges); their cells here are those of their own block.
    judgesCaption = label(this, QStringLiteral("Judges"), "Label119");
    // Each entry is a widget with its row and column inside the block. Row 0 is for captions, row
    // 1 for the head judge, and the lettered judges follow from row 2. A control left out of this
    // list would never be given a grid cell.
    judgeCells_.append({judgesCaption, 0, 1});
    judgeCells_.append({judgesNumberCaption, 0, 2});
    judgeCopyCaption = label(this, QStringLiteral("Copy"), "Label120");
    judgeCells_.append({judgeCopyCaption, 0, 3});
    judgeFunctionCaption = label(this, QStringLiteral("Judge Function"), "Label122");
    judgeCells_.append({judgeFunctionCaption, 0, 4});
    headJudgeLabel = label(this, QStringLiteral("Head"), "Label128");
    judgeCells_.append({headJudgeLabel, 1, 0});
    headJudgeNameBox = nameBox(this, "ComboBox49");
    judgeCells_.append({headJudgeNameBox, 1, 1});
    headJudgeNumberEdit = edit(this, "Edit64", 8);
    judgeCells_.append({headJudgeNumberEdit, 1, 2});
    headJudgeCopyButton = copyButton(this, "SpeedButton26", copyHint);
    judgeCells_.append({headJudgeCopyButton, 1, 3});

    // Component names of judges A..F: name, number, function, name copy, function copy, and the
    // captions of the row and of the function.
    const struct {
        const char *name, *number, *function, *copy, *copyFunction, *caption, *functionCaption;
    } judges[MaxJudges] = {
        {"ComboBox34", "Edit54", "Edit59", "SpeedButton3", "SpeedButton21", "Label114", "Label123"},
        {"ComboBox35", "Edit55", "Edit60", "SpeedButton17", "SpeedButton22", "Label115", "Label124"},
        {"ComboBox36", "Edit56", "Edit61", "SpeedButton18", "SpeedButton23", "Label116", "Label125"},
        {"ComboBox37", "Edit57", "Edit62", "SpeedButton19", "SpeedButton24", "Label117", "Label126"},
        {"ComboBox38", "Edit58", "Edit63", "SpeedButton20", "SpeedButton25", "Label118", "Label127"},
        {"ComboBox1", "Edit79", "Edit80", "SpeedButton31", "SpeedButton32", "Label165", "Label166"},
    };
    // The members count from 1 and the name table from 0. For i = 1 the caption is "- A -" and the
    // block row is 2; for i = 6 they are "- F -" and 7. The same caption text is used twice,
    // before the name and before the function.
    for (int i = 1; i <= MaxJudges; ++i) {
        const auto &j = judges[i - 1];
        const int jrow = i + 1;
        const QString caption = QStringLiteral("- %1 -").arg(QChar(u'A' + (i - 1)));
        judgeLabels[i] = label(this, caption, j.caption);
        judgeCells_.append({judgeLabels[i], jrow, 0});
        judgeNameBoxes[i] = nameBox(this, j.name);
        judgeCells_.append({judgeNameBoxes[i], jrow, 1});
        judgeNumberEdits[i] = edit(this, j.number, 8);
        judgeCells_.append({judgeNumberEdits[i], jrow, 2});
        judgeCopyButtons[i] = copyButton(this, j.copy, copyHint);
        judgeCells_.append({judgeCopyButtons[i], jrow, 3});
        judgeFunctionLabels[i] = label(this, caption, j.functionCaption);
        judgeCells_.append({judgeFunctionLabels[i], jrow, 4});
        judgeFunctionEdits[i] = edit(this, j.function, 20);
        judgeCells_.append({judgeFunctionEdits[i], jrow, 5});
        judgeFunctionCopyButtons[i] = copyButton(this, j.copyFunction, copyHint);
        judgeCells_.append({judgeFunctionCopyButtons[i], jrow, 6});
    }

    // The widths that each way takes.
    placeJudges(false);
    // The layout is recalculated at once, so that the minimum width read next belongs to the
    // arrangement just made.
    grid_->activate();
    underWidth_ = grid_->minimumSize().width();
    // Measured second so that the tab starts with the judges beside, in agreement with
    // judgesBeside_. Both widths are needed before fitJudges or minimumSizeHint can give a useful
    // answer.
    placeJudges(true);
    grid_->activate();
    besideWidth_ = grid_->minimumSize().width();

    // The look-up panel floats over the tab at the place the handlers give it.
    lookupPanel = new QFrame(this);
    lookupPanel->setObjectName(QStringLiteral("OfficialLookupPanel"));
    lookupPanel->setFrameShape(QFrame::Box);
    lookupPanel->setAutoFillBackground(true);
    auto *panelLayout = new QVBoxLayout(lookupPanel);
    panelLayout->addWidget(label(lookupPanel, QStringLiteral("Officials")));
    lookupList = new QListWidget(lookupPanel);
    lookupList->setObjectName(QStringLiteral("OfficialsListBox"));
    lookupList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The typing stays in the name box; the list is worked by the box's arrow keys or a click.
    lookupList->setFocusPolicy(Qt::NoFocus);
    panelLayout->addWidget(lookupList);
    auto *panelHelp =
        label(lookupPanel,
              QStringLiteral("Click to select or use  up and down arrow to choose and [Ctrl] [Enter] to accept"));
    panelHelp->setWordWrap(true);
    panelLayout->addWidget(panelHelp);
    // The height matters to LookupPanelPlace, which subtracts it to put the panel above the head
    // judge's box.
    lookupPanel->resize(520, 260);
    lookupPanel->hide();
}

bool TOfficialsTab::JudgesBeside() const
{
    return judgesBeside_;
}

// Returns a position in the tab's own coordinates and moves nothing. A null box, or a jury box,
// counts as an official here because IsJudgeNameBox answers false for it.
QPoint TOfficialsTab::LookupPanelPlace(const QComboBox *nameBox) const
{
    // Over the officials' numbers for an official; over the officials' names, just above the
    // judges, for a judge.
    if (!IsJudgeNameBox(nameBox))
        return QPoint(575, 40);
    if (judgesBeside_)
        return QPoint(190, 40);
    // The panel's bottom edge meets the top of the head judge's box: with the box at y = 500 and a
    // height of 260 it starts at 240. With the box at y = 200 the result would be -60, and the
    // clamp keeps it at 0.
    return QPoint(190, qMax(0, headJudgeNameBox->y() - lookupPanel->height()));
}

// Moves the judges' block by taking its widgets out of the grid and adding them again at an
// offset. removeWidget leaves the widgets alive with the tab as parent, and does nothing for one
// not yet in the grid, as on the first call.
void TOfficialsTab::placeJudges(bool beside)
{
    judgesBeside_ = beside;
    for (const JudgeCell &cell : std::as_const(judgeCells_))
        grid_->removeWidget(cell.Widget);
    // Beside: from column 7, after a gap; under: in the officials' columns, which they match.
    const int top = beside ? 0 : officialsRows_ + 1;
    // Judge A's name box has block cell (2, 1). Beside, it goes to grid cell (2, 8); under, with
    // officialsRows_ at 17 and top at 18, it goes to (20, 1).
    const int left = beside ? 7 : 0;
    for (const JudgeCell &cell : std::as_const(judgeCells_))
        grid_->addWidget(cell.Widget, top + cell.Row, left + cell.Column);
    // Column 6 is the empty gap when the judges are beside. When they are under, it holds their
    // function copy buttons, so the forced width is dropped.
    grid_->setColumnMinimumWidth(6, beside ? 20 : 0);
    // A grid keeps its rows and their stretch after widgets leave, so the stretch of the previous
    // arrangement is cleared first. Otherwise two rows would share the spare height and open a
    // hole in the page.
    for (int r = 0; r < grid_->rowCount(); ++r)
        grid_->setRowStretch(r, 0);
    // The empty row after the content takes the spare height and keeps the lines together at the
    // top. Beside, that is row 17; under, with six judges in rows 18 to 25, it is row 26.
    grid_->setRowStretch(beside ? officialsRows_ : top + MaxJudges + 2, 1);
}

QSize TOfficialsTab::minimumSizeHint() const
{
    // The judges go under the officials where the tab is too narrow for them beside.
    QSize least = QWidget::minimumSizeHint();
    // While the judges are beside, the layout asks for the full width, and a window that honoured
    // it could never get narrow enough for fitJudges to move them. The smaller width is therefore
    // reported while the head judge is shown.
    if (!headJudgeNameBox->isHidden())
        least.setWidth(qMin(least.width(), underWidth_));
    return least;
}

bool TOfficialsTab::event(QEvent *event)
{
    // The base class handles the event first, so the layout has been brought up to date before the
    // fit is checked. Moving the judges can cause another layout request, but the cycle ends there
    // because fitJudges does nothing when the arrangement already suits.
    const bool done = QWidget::event(event);
    // Judges shown or hidden by the race type.
    if (event->type() == QEvent::LayoutRequest)
        fitJudges();
    return done;
}

void TOfficialsTab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitJudges();
}

// The head judge's name box stands for the whole block: when it is hidden no room is needed and
// the judges count as beside at any width. Otherwise a width equal to besideWidth_ is already
// enough.
void TOfficialsTab::fitJudges()
{
    const bool beside = headJudgeNameBox->isHidden() || width() >= besideWidth_;
    if (beside != judgesBeside_) {
        placeJudges(beside);
        // The size hint depends on the arrangement, so the parent's layout is told to ask for it
        // again.
        updateGeometry();
    }
}

// Builds a fresh list of pointers in the order of the constructor's table; the widgets stay owned
// by the tab. The jury and the judges are not in it, so code that needs those must handle them
// separately.
QList<TOfficialsTab::PersonRow> TOfficialsTab::OfficialRows() const
{
    const auto caption = [this](int row) { return officialLabels_.value(row); };
    return {{caption(0), tdNameBox, tdNumberEdit, tdCopyButton},
            {caption(1), refereeNameBox, refereeNumberEdit, refereeCopyButton},
            {caption(2), assistantRefNameBox, assistantRefNumberEdit, assistantRefCopyButton},
            {caption(3), chiefOfRaceNameBox, chiefOfRaceNumberEdit, chiefOfRaceCopyButton},
            {caption(4), chiefOfCourseNameBox, chiefOfCourseNumberEdit, chiefOfCourseCopyButton},
            {caption(5), startRefereeNameBox, startRefereeNumberEdit, startRefereeCopyButton},
            {caption(6), finishRefereeNameBox, finishRefereeNumberEdit, finishRefereeCopyButton},
            {caption(7), courseSetterOneNameBox, courseSetterOneNumberEdit, courseSetterOneCopyButton},
            {caption(8), courseSetterTwoNameBox, courseSetterTwoNumberEdit, courseSetterTwoCopyButton},
            {caption(9), raceAdminNameBox, raceAdminNumberEdit, raceAdminCopyButton},
            {caption(10), chiefOfTCNameBox, chiefOfTCNumberEdit, chiefOfTCCopyButton},
            {caption(11), packetAssemblerNameBox, packetAssemblerPhoneEdit, packetAssemblerCopyButton}};
}

QList<TOfficialsTab::JudgeRow> TOfficialsTab::JudgeRows() const
{
    QList<JudgeRow> rows;
    // The result counts from 0, so judge A, at index 1 in the member arrays, is entry 0 here.
    for (int i = 1; i <= MaxJudges; ++i)
        rows << JudgeRow{judgeNameBoxes[i], judgeNumberEdits[i], judgeFunctionEdits[i], judgeCopyButtons[i],
                         judgeFunctionCopyButtons[i]};
    return rows;
}

// The order is officials, the two jury members, the head judge, then the lettered judges: 12 + 2 +
// 1 + 6 = 21 boxes.
QList<QComboBox *> TOfficialsTab::LookupNameBoxes() const
{
    QList<QComboBox *> boxes;
    for (const PersonRow &r : OfficialRows())
        boxes << r.NameBox;
    boxes << juryOneNameBox << juryTwoNameBox << headJudgeNameBox;
    for (const JudgeRow &r : JudgeRows())
        boxes << r.NameBox;
    return boxes;
}

// Searches by widget identity, group by group, and ignores the text in the box. Null and foreign
// boxes both give null, so callers must check the result.
QLineEdit *TOfficialsTab::NumberBoxOf(const QComboBox *nameBox) const
{
    if (!nameBox)
        return nullptr;
    for (const PersonRow &r : OfficialRows())
        if (r.NameBox == nameBox)
            return r.NumberBox;
    if (nameBox == juryOneNameBox)
        return juryOneNumberEdit;
    if (nameBox == juryTwoNameBox)
        return juryTwoNumberEdit;
    if (nameBox == headJudgeNameBox)
        return headJudgeNumberEdit;
    for (const JudgeRow &r : JudgeRows())
        if (r.NameBox == nameBox)
            return r.NumberBox;
    return nullptr;
}

bool TOfficialsTab::IsJudgeNameBox(const QComboBox *nameBox) const
{
    if (!nameBox)
        return false;
    if (nameBox == headJudgeNameBox)
        return true;
    for (const JudgeRow &r : JudgeRows())
        if (r.NameBox == nameBox)
            return true;
    return false;
}

} // namespace pistora
