/*
 * Runs the age class dialog as a layer of widgets over Rules, which holds the tables being edited
 * until OK. Showing the dialog loads Rules from ProgramDefaults, and DrawRows then copies Rules
 * into the widgets. The list choice and the arrows follow one order: copy the description boxes
 * into Rules, let Rules make the change, redraw. The order matters because DrawRows rewrites the
 * boxes, so text not yet copied would be lost. Rows count from 1 to MaxClassItems, in the widget
 * arrays as in Rules.
 */
#include "entries/windows/AgeClassesForm.h"

#include "core/base/ErrorTrace.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/RaceData.h"
#include "widgets/FieldHooks.h"
#include "widgets/TabControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "EditClasses";

// Auto-repeat makes a held arrow send clicked again and again, so the connected handler runs once
// per repeat. The parent passed in owns the button.
QToolButton *Arrow(QWidget *parent, Qt::ArrowType arrow, const QString &name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    return button;
}

} // namespace

TEditClassesForm::TEditClassesForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EditClassesForm"));
    setWindowTitle(QStringLiteral("Classes"));
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left);

    listChoiceRadio = new TRadioGroup(QString(), this, 2);
    listChoiceRadio->setObjectName(QStringLiteral("ListChoiceRadio"));
    // The order fixes the indexes: 0 is Regular and 1 is Masters, which DrawRows and
    // ListChoiceRadioClick rely on.
    listChoiceRadio->SetItems({QStringLiteral("Regular"), QStringLiteral("Masters")});
    left->addWidget(listChoiceRadio);

    auto *rows = new QGridLayout;
    left->addLayout(rows);
    for (int i = 1; i <= MaxClassItems; ++i) {
        rowCaptions[i] = new QLabel(this);
        rowCaptions[i]->setObjectName(QStringLiteral("Label%1").arg(i));
        rowCaptions[i]->setMinimumWidth(100);
        descriptionEdits[i] = new QLineEdit(this);
        descriptionEdits[i]->setObjectName(QStringLiteral("Edit%1").arg(i));
        // Both arrows of a row sit in one small widget, so DrawRows can show or hide the pair
        // through the parent of either button.
        auto *upDown = new QWidget(this);
        upDown->setObjectName(QStringLiteral("UpDown%1").arg(i));
        auto *pair = new QHBoxLayout(upDown);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(0);
        downButtons[i] = Arrow(upDown, Qt::DownArrow, QStringLiteral("Down"));
        upButtons[i] = Arrow(upDown, Qt::UpArrow, QStringLiteral("Up"));
        pair->addWidget(downButtons[i]);
        pair->addWidget(upButtons[i]);
        rows->addWidget(rowCaptions[i], i, 0);
        rows->addWidget(descriptionEdits[i], i, 1);
        rows->addWidget(upDown, i, 2);
        // i is captured by value, so each lambda keeps its own row after the loop ends: leaving
        // the box of row 3 stores description 3.
        OnExit(descriptionEdits[i], [this, i] { Rules.SetDescription(i, descriptionEdits[i]->text()); });
        connect(downButtons[i], &QToolButton::clicked, this, [this, i] { UpDownClick(i, false); });
        connect(upButtons[i], &QToolButton::clicked, this, [this, i] { UpDownClick(i, true); });
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    left->addLayout(buttons);

    mastersOptions = new QGroupBox(QStringLiteral("Masters Options"), this);
    mastersOptions->setObjectName(QStringLiteral("MastersOptions"));
    auto *masters = new QVBoxLayout(mastersOptions);
    auto *minimum = new QHBoxLayout;
    minimumAgeLabel = new QLabel(mastersOptions);
    minimumAgeLabel->setObjectName(QStringLiteral("MinimumAgeLabel"));
    mastersDown = Arrow(mastersOptions, Qt::DownArrow, QStringLiteral("MastersDown"));
    mastersUp = Arrow(mastersOptions, Qt::UpArrow, QStringLiteral("MastersUp"));
    minimum->addWidget(minimumAgeLabel);
    minimum->addWidget(mastersDown);
    minimum->addWidget(mastersUp);
    masters->addLayout(minimum);
    usMastersButton = new QPushButton(QStringLiteral("Set for US Masters"), mastersOptions);
    usMastersButton->setObjectName(QStringLiteral("USMastersButton"));
    fisMastersButton = new QPushButton(QStringLiteral("Set for FIS Masters"), mastersOptions);
    fisMastersButton->setObjectName(QStringLiteral("FISMastersButton"));
    masters->addWidget(usMastersButton);
    masters->addWidget(fisMastersButton);
    masters->addStretch();
    outer->addWidget(mastersOptions);

    connect(listChoiceRadio, &TRadioGroup::Click, this, &TEditClassesForm::ListChoiceRadioClick);
    // The lambdas supply the direction. Connected directly, the handler would take the checked
    // state sent by clicked as its up argument, which is false for both of these buttons.
    connect(mastersDown, &QToolButton::clicked, this, [this] { MastersUpDownClick(false); });
    connect(mastersUp, &QToolButton::clicked, this, [this] { MastersUpDownClick(true); });
    connect(usMastersButton, &QPushButton::clicked, this, &TEditClassesForm::SetForUSMastersClick);
    connect(fisMastersButton, &QPushButton::clicked, this, &TEditClassesForm::SetForFISMastersClick);
    connect(okButton, &QPushButton::clicked, this, &TEditClassesForm::BitBtn1Click);
    // Cancel has nothing to undo: the edits stay in Rules until BitBtn1Click calls Accept, and the
    // next showing loads Rules from the defaults again.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// A spontaneous show comes from the window system, for example when a minimized window is
// restored. Loading again then would throw away the edits in progress, so FormShow runs just for
// shows made by the program.
void TEditClassesForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TEditClassesForm::FormShow()
{
    GuardedVoid(Module, 201, [&] {
        Rules.FormShow(ProgramDefaults, CurrentHeader().Masters);
        DrawRows();
    });
}

void TEditClassesForm::StoreDescriptions()
{
    // Hidden rows are skipped because DrawRows has emptied their boxes; storing those would pass
    // blank descriptions to Rules.
    for (int i = 1; i <= MaxClassItems; ++i)
        if (Rules.RowShown(i))
            Rules.SetDescription(i, descriptionEdits[i]->text());
}

void TEditClassesForm::DrawRows()
{
    GuardedVoid(Module, 202, [&] {
        // Rules readies its rows before anything is read from it, since the row tests, captions
        // and descriptions below all come from there.
        Rules.PrepareRows();
        listChoiceRadio->SetItemIndex(Rules.MastersShown() ? 1 : 0);
        for (int i = 1; i <= MaxClassItems; ++i) {
            const bool shown = Rules.RowShown(i);
            rowCaptions[i]->setVisible(shown);
            descriptionEdits[i]->setVisible(shown);
            upButtons[i]->parentWidget()->setVisible(shown);
            rowCaptions[i]->setText(Rules.RowCaption(i));
            descriptionEdits[i]->setText(shown ? Rules.ClassData.ClassItem[i].ClassDescription : QString());
        }
        const bool masters = Rules.MastersShown();
        minimumAgeLabel->setText(QStringLiteral("Minimum Age: ") + QString::number(Rules.MinimumAge()));
        // The dialog is refitted just when the masters box appears or goes, so an ordinary redraw
        // leaves its size alone. isVisibleTo tells whether the box would show along with the
        // dialog, so the test also holds while the dialog itself is hidden.
        if (mastersOptions->isVisibleTo(this) != masters) {
            mastersOptions->setVisible(masters);
            adjustSize();
        }
    });
}

void TEditClassesForm::ListChoiceRadioClick()
{
    GuardedVoid(Module, 203, [&] {
        // The radio group already has the new choice here, but Rules still has the old list.
        // Storing first puts the typed text in the table it was typed for; after ChooseList it
        // would land in the other one.
        StoreDescriptions();
        Rules.ChooseList(listChoiceRadio->ItemIndex() == 1 ? EditClassesRules::List::Masters
                                                          : EditClassesRules::List::Regular);
        DrawRows();
    });
}

void TEditClassesForm::UpDownClick(int row, bool up)
{
    GuardedVoid(Module, 204, [&] {
        // A tool button does not take the focus when clicked, so the box being typed in may not
        // have been left yet. Its text is fetched here before DrawRows overwrites it.
        StoreDescriptions();
        if (up)
            Rules.Up(row);
        else
            Rules.Down(row);
        DrawRows();
    });
}

void TEditClassesForm::MastersUpDownClick(bool up)
{
    GuardedVoid(Module, 205, [&] {
        StoreDescriptions();
        if (up)
            Rules.MastersUp();
        else
            Rules.MastersDown();
        DrawRows();
    });
}

void TEditClassesForm::SetForUSMastersClick()
{
    GuardedVoid(Module, 206, [&] {
        // The description boxes are not copied first here: Rules sets up the table and DrawRows
        // fills the boxes from the result.
        Rules.SetForUSMasters();
        DrawRows();
    });
}

void TEditClassesForm::SetForFISMastersClick()
{
    GuardedVoid(Module, 207, [&] {
        Rules.SetForFISMasters();
        DrawRows();
    });
}

void TEditClassesForm::BitBtn1Click()
{
    GuardedVoid(Module, 208, [&] {
        // Enter can press this default button while the focus is still in a description box, so
        // the boxes are read once more before Accept hands the tables to ProgramDefaults.
        StoreDescriptions();
        Rules.Accept(ProgramDefaults);
        SaveDefaults();
        // Closing comes last, after the defaults have been updated and SaveDefaults has returned.
        accept();
    });
}

} // namespace pistora
