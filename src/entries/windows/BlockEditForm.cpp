/*
 * Shows a dialog that sets chosen fields on a block of competitors in one go. The constructor
 * builds one grid row per field, and FormShow, run when the dialog shows, refills the choice
 * lists, resets the boxes, settles the block and hides the rows the current race does not use.
 * OKButtonClick gathers the boxes into one value, hands it to ApplyBlockEdit with the block and
 * the layout, shows the value again, and then closes or puts the focus in the refused box.
 * BlockStart, BlockFinish and layout_ carry state from the show to OK, so FormShow has to run
 * first.
 */
#include "entries/windows/BlockEditForm.h"

#include "core/base/ErrorTrace.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "BlockEdit";

// The object name does real work: RowShown and the refused-box search in OKButtonClick find a
// control by it, so it has to stay unique in the dialog and match the names the rules hand back.
QLineEdit *Edit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QComboBox *EditableCombo(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // Without NoInsert, pressing Enter in an editable combo would add the typed text to its list,
    // which is meant to hold only the choices FormShow loads.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QString ComboText(const QComboBox *box)
{
    return box->currentText();
}

} // namespace

TBlockEditForm::TBlockEditForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BlockEditForm"));
    // The block is not known until the dialog shows, so the caption starts from a count of 0 and
    // FormShow sets it again.
    setWindowTitle(BlockEditCaption(0));
    auto *outer = new QVBoxLayout(this);
    auto *leaveHint = new QLabel(QStringLiteral("Leave blank to stay unchanged, enter a * (asterisk) to clear a field"), this);
    leaveHint->setObjectName(QStringLiteral("Label1"));
    outer->addWidget(leaveHint);
    blockLabel = new QLabel(this);
    blockLabel->setObjectName(QStringLiteral("Label2"));
    QFont bold = blockLabel->font();
    bold.setBold(true);
    blockLabel->setFont(bold);
    outer->addWidget(blockLabel);

    grid_ = new QGridLayout;
    outer->addLayout(grid_);
    teamCombo = EditableCombo(this, "TeamCombo");
    clubCombo = EditableCombo(this, "ClubCombo");
    classCombo = EditableCombo(this, "ClassCombo");
    amountEdit = Edit(this, "AmountPaidEdit");
    notesEdit = Edit(this, "NotesEdit");
    publishedStartEdit = Edit(this, "PublishedStartEdit");
    actualStartEdit = Edit(this, "ActualStartEdit");
    run2Edit = Edit(this, "Run2Edit");
    distanceEdit = Edit(this, "DistanceEdit");
    xcSeedEdit = Edit(this, "XCSeedEdit");
    sexEdit = Edit(this, "SexEdit");
    heatEdit = Edit(this, "HeatEdit");
    custom1Edit = Edit(this, "Custom1Edit");
    custom2Edit = Edit(this, "Custom2Edit");
    uscsaClassCombo = PlaceListCombo(this, "USCSAClassCombo", 0, 0, 140, BlockEditUSCSAItems());

    AddRow(QStringLiteral("Team/Area/Nation"), teamCombo);
    AddRow(QStringLiteral("Club/Quota"), clubCombo);
    AddRow(QStringLiteral("Class"), classCombo);
    AddRow(QStringLiteral("Sex (M/F)"), sexEdit);
    AddRow(QStringLiteral("Amount Paid"), amountEdit, QStringLiteral("Give amount paid or C for Comp"));
    AddRow(QStringLiteral("Notes"), notesEdit);
    AddRow(QStringLiteral("Published Start Time"), publishedStartEdit);
    AddRow(QStringLiteral("Actual Start Time"), actualStartEdit);
    // AddRow stores the caption as the first part of a row, so index 0 is the caption label. This
    // has to come after the AddRow call for the same box; before it the list would be empty and
    // the label null, and FormShow would then skip setting its text.
    actualStartLabel = qobject_cast<QLabel *>(rowParts_.value(actualStartEdit).value(0));
    AddRow(QStringLiteral("2nd Run Start"), run2Edit);
    AddRow(QStringLiteral("Distance"), distanceEdit);
    AddRow(QStringLiteral("Seed"), xcSeedEdit);
    AddRow(QStringLiteral("Heat"), heatEdit);
    AddRow(QStringLiteral("Custom 1"), custom1Edit);
    AddRow(QStringLiteral("Custom 2"), custom2Edit);
    AddRow(QStringLiteral("USCSA Class"), uscsaClassCombo, QStringLiteral("Must have a USCSA Number to set to A or B"));
    timesHint = new QLabel(QStringLiteral("Times as hh:mm:ss.ttt or a subset"), this);
    timesHint->setObjectName(QStringLiteral("TimesHintLabel"));
    outer->addWidget(timesHint);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKButton"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);

    // Amount and sex are the two boxes with a rule of their own here: the rule gets the text and
    // its result replaces it. The other boxes reach ApplyBlockEdit as typed.
    OnExit(amountEdit, [this] { amountEdit->setText(LeaveBlockAmount(amountEdit->text())); });
    OnExit(sexEdit, [this] { sexEdit->setText(LeaveBlockSex(sexEdit->text())); });
    connect(okButton, &QPushButton::clicked, this, &TBlockEditForm::OKButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TBlockEditForm::AddRow(const QString &caption, QWidget *control, const QString &hint)
{
    // An empty QGridLayout already reports one row, so the first control lands in row 1 and each
    // later call takes the next free row.
    const int row = grid_->rowCount();
    auto *label = new QLabel(caption, this);
    label->setBuddy(control);
    grid_->addWidget(label, row, 0);
    grid_->addWidget(control, row, 1);
    QList<QWidget *> parts{label};
    if (!hint.isEmpty()) {
        auto *hintLabel = new QLabel(hint, this);
        grid_->addWidget(hintLabel, row, 2);
        parts << hintLabel;
    }
    rowParts_.insert(control, parts);
}

void TBlockEditForm::ShowRow(QWidget *control, bool shown)
{
    control->setVisible(shown);
    for (QWidget *part : rowParts_.value(control))
        part->setVisible(shown);
}

bool TBlockEditForm::RowShown(const QString &control) const
{
    const QWidget *w = findChild<QWidget *>(control);
    // isHidden tells whether the row itself was hidden, whereas isVisible would also be false
    // while the dialog is not on screen. An unknown name gives false.
    return w && !w->isHidden();
}

void TBlockEditForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimized window is
    // restored. Running FormShow then would wipe what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TBlockEditForm::FormShow()
{
    GuardedVoid(Module, 201, [&] {
        const BlockEditChoices choices = BlockEditChoicesOf(CurrentHalf());
        ReplaceComboItems(teamCombo, choices.Teams);
        ReplaceComboItems(clubCombo, choices.Clubs);
        ReplaceComboItems(classCombo, choices.Classes);
        // This follows the list refills because adding items to an empty QComboBox selects the
        // first one, and its text would otherwise stand in the box as if chosen.
        ShowBoxes(BlockEditBoxes());
        if (ReadGridSelection)
            ReadGridSelection(BlockStart, BlockFinish);
        // Both ends belong to the block: rows 3 to 7 give 7 - 3 + 1 = 5, and the initial 1 and 0
        // give 0.
        const int n = BlockFinish - BlockStart + 1;
        setWindowTitle(BlockEditCaption(n));
        blockLabel->setText(BlockEditBlockText(n));

        // Kept in a member so that OK applies the edit with the same layout the user saw.
        layout_ = BlockEditLayoutFor(CurrentHeader());
        ShowRow(publishedStartEdit, layout_.PublishedStart);
        ShowRow(actualStartEdit, layout_.ActualStart);
        if (actualStartLabel)
            actualStartLabel->setText(layout_.ActualStartCaption());
        ShowRow(run2Edit, layout_.Run2Start);
        ShowRow(distanceEdit, layout_.XCFields);
        ShowRow(xcSeedEdit, layout_.XCFields);
        timesHint->setVisible(layout_.XCFields);
        ShowRow(heatEdit, layout_.Heat);
        ShowRow(uscsaClassCombo, layout_.USCSAClass);
        teamCombo->setFocus(Qt::OtherFocusReason);
    });
}

BlockEditBoxes TBlockEditForm::Boxes() const
{
    // Hidden rows are read as well; layout_, passed beside the boxes on OK, says which rows were
    // in use.
    BlockEditBoxes b;
    b.Team = ComboText(teamCombo);
    b.Club = ComboText(clubCombo);
    b.Class = ComboText(classCombo);
    b.Amount = amountEdit->text();
    b.Notes = notesEdit->text();
    b.PublishedStart = publishedStartEdit->text();
    b.ActualStart = actualStartEdit->text();
    b.Run2Start = run2Edit->text();
    b.Distance = distanceEdit->text();
    b.XCSeed = xcSeedEdit->text();
    b.Sex = sexEdit->text();
    b.Heat = heatEdit->text();
    b.Custom1 = custom1Edit->text();
    b.Custom2 = custom2Edit->text();
    b.USCSAClass = uscsaClassCombo->currentText();
    return b;
}

void TBlockEditForm::ShowBoxes(const BlockEditBoxes &b)
{
    teamCombo->setEditText(b.Team);
    clubCombo->setEditText(b.Club);
    classCombo->setEditText(b.Class);
    amountEdit->setText(b.Amount);
    notesEdit->setText(b.Notes);
    publishedStartEdit->setText(b.PublishedStart);
    actualStartEdit->setText(b.ActualStart);
    run2Edit->setText(b.Run2Start);
    distanceEdit->setText(b.Distance);
    xcSeedEdit->setText(b.XCSeed);
    sexEdit->setText(b.Sex);
    heatEdit->setText(b.Heat);
    custom1Edit->setText(b.Custom1);
    custom2Edit->setText(b.Custom2);
    ShowComboText(uscsaClassCombo, b.USCSAClass);
}

void TBlockEditForm::OKButtonClick()
{
    GuardedVoid(Module, 202, [&] {
        BlockEditBoxes boxes = Boxes();
        // The boxes are shown again after the call, refused or not, so the user sees the texts as
        // ApplyBlockEdit left them.
        const BlockEditOutcome outcome = ApplyBlockEdit(CurrentHalf(), BlockStart, BlockFinish, boxes, layout_);
        ShowBoxes(boxes);
        if (!outcome.RefusedBox.isEmpty()) {
            if (auto *box = findChild<QWidget *>(outcome.RefusedBox))
                box->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The grid is refilled only when something was stored; an OK that stores nothing still
        // closes the dialog.
        if (outcome.Stored)
            TheMainView().FillCompetitorGrid();
        accept();
    });
}

} // namespace pistora
