/*
 * Shows a small tool window in which a bib is typed, its competitor is looked up, and a start
 * number is stored for it. Each change of the bib text runs the lookup, which moves the main
 * window's grid and fills the second box. There is no OK button: moving the focus does the work,
 * since entering the second box checks the bib and leaving it stores the number. The two boxes
 * hold all the state between these steps.
 */
#include "entries/windows/StartNumberEntryForm.h"

#include "core/base/ErrorTrace.h"
#include "core/ports/WindowState.h"
#include "entries/rules/StartNumberEntryRules.h"
#include "widgets/FieldHooks.h"
#include "widgets/DialogButtons.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "ManualStartNumberEntry";

// Read again for each lookup, check and store, so that each one follows the window state of that
// moment.
ForerunnerForms Forms()
{
    const WindowStateType &w = WindowState();
    return ForerunnerFormsWhile(w.SingleCourseShowing, w.SingleCourseRun);
}

} // namespace

TManualStartNumberEntryForm::TManualStartNumberEntryForm(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool)
{
    setObjectName(QStringLiteral("ManualStartNumberEntryForm"));
    setWindowTitle(QStringLiteral("Assign Start Numbers"));
    CloseOnEscape(this);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(new QLabel(QStringLiteral("Give Bib Number, and then Start Number"), this));
    auto *grid = new QGridLayout;
    outer->addLayout(grid);
    grid->addWidget(new QLabel(QStringLiteral("Bib"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Start Number"), this), 0, 1);
    bibEdit = new QLineEdit(this);
    bibEdit->setObjectName(QStringLiteral("BibEdit"));
    startNumberEdit = new QLineEdit(this);
    startNumberEdit->setObjectName(QStringLiteral("StartNumberEdit"));
    grid->addWidget(bibEdit, 1, 0);
    grid->addWidget(startNumberEdit, 1, 1);
    outer->addWidget(new QLabel(QStringLiteral("Note:"), this));
    outer->addWidget(new QLabel(QStringLiteral("This does not check for duplicates"), this));

    connect(bibEdit, &QLineEdit::textChanged, this, &TManualStartNumberEntryForm::BibChange);
    OnKeyPress(bibEdit, [this](QKeyEvent *key) {
        if (!IsEnterKey(key->key()))
            return false;
        startNumberEdit->setFocus(Qt::TabFocusReason);
        return true;
    });
    // Enter stores the number as well: moving the focus to the bib box triggers the exit hook
    // below, which runs LeaveStartNumber.
    OnKeyPress(startNumberEdit, [this](QKeyEvent *key) {
        if (!IsEnterKey(key->key()))
            return false;
        bibEdit->setFocus(Qt::TabFocusReason);
        return true;
    });
    OnEnter(startNumberEdit, [this] { EnterStartNumber(); });
    OnExit(startNumberEdit, [this] { LeaveStartNumber(); });
}

void TManualStartNumberEntryForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window restored by the window manager keeps what it held.
    if (event->spontaneous())
        return;
    GuardedVoid(Module, 201, [&] {
        {
            // Without the blocker, clearing the bib would run BibChange and look up an empty bib.
            // The other box has no change handler and needs none.
            const QSignalBlocker blocker(bibEdit);
            bibEdit->clear();
        }
        startNumberEdit->clear();
        bibEdit->setFocus(Qt::OtherFocusReason);
    });
}

void TManualStartNumberEntryForm::BibChange()
{
    GuardedVoid(Module, 202, [&] {
        // Cleared before the lookup, so an unknown bib does not keep the number of the one before.
        // Typing 12 looks up 1 first, then 12, and the grid may move twice.
        startNumberEdit->clear();
        const StartNumberBib found = FindStartNumberBib(bibEdit->text(), Forms());
        if (!found.Found)
            return;
        if (SelectGridRow)
            SelectGridRow(found.Position);
        startNumberEdit->setText(found.StartNumber);
    });
}

bool TManualStartNumberEntryForm::EnterStartNumber()
{
    return Guarded(Module, 203, false, [&] {
        // The qualifier is needed because this method hides the free function of the same name.
        if (pistora::EnterStartNumber(bibEdit->text(), Forms()))
            return true;
        // Moved after the focus change that is running now has ended.
        QTimer::singleShot(0, this, [this] { bibEdit->setFocus(Qt::OtherFocusReason); });
        return false;
    });
}

void TManualStartNumberEntryForm::LeaveStartNumber()
{
    GuardedVoid(Module, 204, [&] {
        int position = 0;
        // The position is used for the grid only after a successful store.
        if (!StoreStartNumber(bibEdit->text(), startNumberEdit->text(), position, Forms()))
            return;
        if (SelectGridRow)
            SelectGridRow(position);
    });
}

} // namespace pistora
