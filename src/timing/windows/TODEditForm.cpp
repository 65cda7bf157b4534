/*
 * Edits one competitor's times for both runs on a working copy, TODComp, and stores it by a merge.
 * The constructor lays out one line edit per entry of the TODFields table, so the index in that
 * table links field, edit and paste button. ShowTODFields writes the copy into the controls;
 * ReadTODFields parses them back and shows the result again. FinishedShow is the gate between the
 * two: while it is false, signals from the controls are ignored. Showing the window takes the
 * audit texts that OK compares with, and EditTimeOfDayAt wraps the whole course from slot to
 * store.
 */
#include "timing/windows/TODEditForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/model/EditCompStore.h"
#include "core/results/RunStatus.h"
#include "timing/rules/TODEditRules.h"
#include "widgets/DialogButtons.h"
#include "widgets/TabControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "TODEdit";

QLabel *Title(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Works in two passes: first the two run boxes with their empty grids, then the table's fields,
// each put into the grid of its run. No times are filled in here; showEvent does that, so TODComp
// must be set before the window is shown.
TTODEditForm::TTODEditForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TODEditForm"));
    setWindowTitle(QStringLiteral("Time of Day / Intermediate / Speed Trap Edit"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto *outer = new QVBoxLayout(this);
    CompLabel = new QLabel(this);
    CompLabel->setObjectName(QStringLiteral("CompLabel"));
    QFont bold = CompLabel->font();
    bold.setBold(true);
    CompLabel->setFont(bold);
    outer->addWidget(CompLabel);

    auto *runs = new QHBoxLayout;
    outer->addLayout(runs);
    // Kept for the second pass and indexed by run - 1, whereas TODComp.Time is indexed by the run
    // number itself.
    QGridLayout *grids[2] = {};
    QGridLayout *traps[2] = {};
    QGridLayout *backups[2] = {};
    for (int run = 1; run <= 2; ++run) {
        auto *box = new QGroupBox(run == 1 ? QStringLiteral("Run 1") : QStringLiteral("Run 2"), this);
        box->setObjectName(QStringLiteral("Run%1Box").arg(run));
        runs->addWidget(box);
        auto *column = new QVBoxLayout(box);
        auto *grid = new QGridLayout;
        grids[run - 1] = grid;
        column->addLayout(grid);
        // Spans two columns, the edit and its paste button; column 3 holds the elapsed time.
        grid->addWidget(Title(QStringLiteral("Time of Day"), box), 0, 1, 1, 2);
        grid->addWidget(Title(QStringLiteral("Elapsed from Start"), box), 0, 3);

        auto *statusRow = new QHBoxLayout;
        column->addLayout(statusRow);
        auto *radio = new TRadioGroup(QStringLiteral("Status"), box, 2);
        radio->setObjectName(QStringLiteral("Run%1StatusRadio").arg(run));
        radio->SetItems(TODStatusItems());
        statusRow->addWidget(radio);
        auto *eet = new QCheckBox(QStringLiteral("From EET"), box);
        eet->setObjectName(QStringLiteral("Run%1EET").arg(run));
        statusRow->addWidget(eet);
        (run == 1 ? Run1StatusRadio : Run2StatusRadio) = radio;
        (run == 1 ? Run1EET : Run2EET) = eet;
        connect(radio, &TRadioGroup::Click, this, [this, run] { StatusRadioClick(run); });
        // The clicked signal comes only from the user, so the setChecked in ShowTODFields does not
        // lead back here.
        connect(eet, &QCheckBox::clicked, this, [this] { ReadTODFields(); });

        auto *trapBox = new QGroupBox(QStringLiteral("Speed Trap"), box);
        column->addWidget(trapBox);
        traps[run - 1] = new QGridLayout(trapBox);
        // Columns of the trap grid: 0 the number, 1 and 2 the start with its paste button, 3 and 4
        // the end with its own, 5 the speed. Row 0 has the titles, so trap n stands in row n.
        traps[run - 1]->addWidget(Title(QStringLiteral("Start"), trapBox), 0, 1, 1, 2);
        traps[run - 1]->addWidget(Title(QStringLiteral("End"), trapBox), 0, 3, 1, 2);
        for (int n = 1; n <= MaxSpeedTraps; ++n) {
            traps[run - 1]->addWidget(new QLabel(QString::number(n), trapBox), n, 0);
            auto *speed = new QLabel(trapBox);
            speed->setObjectName(QStringLiteral("Run%1Speed%2Label").arg(run).arg(n));
            SpeedLabel[run - 1][n - 1] = speed;
            traps[run - 1]->addWidget(speed, n, 5);
        }

        auto *backupGrid = new QGridLayout;
        backups[run - 1] = backupGrid;
        column->addLayout(backupGrid);
        backupGrid->addWidget(Title(QStringLiteral("Start and"), box), 0, 1);
        backupGrid->addWidget(Title(QStringLiteral("Finish,"), box), 0, 2);
        backupGrid->addWidget(Title(QStringLiteral("or Elapsed"), box), 0, 3);
        backupGrid->addWidget(new QLabel(QStringLiteral("Hand Time"), box), 1, 0);
        backupGrid->addWidget(new QLabel(QStringLiteral("System B Time"), box), 2, 0);
    }

    // The time rows: start, intermediates, finish in the run's grid.
    const QList<TODFieldType> &fields = TODFields();
    // The next free row of each run's grid, below the titles in row 0. Rows are given out as the
    // fields come, so the table's order is the order on the screen.
    int gridRow[2] = {1, 1};
    for (int i = 0; i < fields.size(); ++i) {
        const TODFieldType &f = fields[i];
        // The window is only the first parent; adding the edit to a grid below moves it into the
        // box that owns the grid.
        auto *edit = new QLineEdit(this);
        edit->setObjectName(f.Control);
        // Holds for pasted text as well: setText cuts it at 20 characters.
        edit->setMaxLength(20);
        // Appended for every field, in table order: ShowTODFields, ReadTODFields and PasteClick
        // rely on edits_[i] belonging to fields[i].
        edits_ << edit;
        // Comes with Enter and when the edit loses the focus, so an entry is parsed as soon as the
        // user leaves it.
        connect(edit, &QLineEdit::editingFinished, this, [this] { ReadTODFields(); });
        QPushButton *paste = nullptr;
        if (f.Paste) {
            paste = new QPushButton(QStringLiteral("Paste"), this);
            paste->setObjectName(f.Control + QStringLiteral("Paste"));
            paste->setToolTip(QStringLiteral("Paste from Clipboard"));
            paste->setAutoDefault(false);
            // A button that took the focus would end the entry being typed and have all fields
            // read before the paste.
            paste->setFocusPolicy(Qt::NoFocus);
            connect(paste, &QPushButton::clicked, this, [this, i] { PasteClick(i); });
        }
        const int r = f.Run - 1;
        switch (f.What) {
        case TODFieldType::Start:
        case TODFieldType::Interval:
        case TODFieldType::Finish: {
            QGridLayout *grid = grids[r];
            const int row = gridRow[r]++;
            const QString title = f.What == TODFieldType::Start    ? QStringLiteral("Start")
                                  : f.What == TODFieldType::Finish ? QStringLiteral("Finish")
                                                                   : QStringLiteral("Int %1").arg(f.Index);
            grid->addWidget(new QLabel(title, this), row, 0);
            grid->addWidget(edit, row, 1);
            // The table must ask for a paste button for the start, intermediate, finish and speed
            // fields, because these cases add it without a test; the hand and backup fields below
            // are placed without one.
            grid->addWidget(paste, row, 2);
            if (f.What != TODFieldType::Start) {
                auto *label = new QLabel(this);
                if (f.What == TODFieldType::Finish) {
                    label->setObjectName(QStringLiteral("Run%1FinishLabel").arg(f.Run));
                    FinishLabel[r] = label;
                } else {
                    label->setObjectName(QStringLiteral("Run%1Int%2Label").arg(f.Run).arg(f.Index));
                    IntLabel[r][f.Index - 1] = label;
                }
                grid->addWidget(label, row, 3);
            }
            break;
        }
        case TODFieldType::SpeedStart:
        case TODFieldType::SpeedEnd: {
            const int column = f.What == TODFieldType::SpeedStart ? 1 : 3;
            traps[r]->addWidget(edit, f.Index, column);
            traps[r]->addWidget(paste, f.Index, column + 1);
            break;
        }
        default: {
            // The six kinds from HandStart on must stay consecutive in the enum, three for the
            // hand time and then three for System B. A kind four after HandStart gives k = 4,
            // hence row 1 + 1 = 2 and column 1 + 1 = 2, the finish of the second line.
            const int k = int(f.What) - int(TODFieldType::HandStart); // 0..5
            backups[r]->addWidget(edit, 1 + k / 3, 1 + k % 3);
            break;
        }
        }
    }

    auto *bottom = new QHBoxLayout;
    outer->addLayout(bottom);
    HowToButton = new QPushButton(QStringLiteral("How to Enter Times Quickly"), this);
    HowToButton->setObjectName(QStringLiteral("HowToButton"));
    Audit1Button = new QPushButton(QStringLiteral("1st Run Audit (0)"), this);
    Audit1Button->setObjectName(QStringLiteral("Audit1Button"));
    Audit2Button = new QPushButton(QStringLiteral("2nd Run Audit (0)"), this);
    Audit2Button->setObjectName(QStringLiteral("Audit2Button"));
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    for (QPushButton *b : {HowToButton, Audit1Button, Audit2Button, OKButton, CancelButton}) {
        // Enter ends a time entry; it never closes the window.
        b->setAutoDefault(false);
        b->setDefault(false);
        bottom->addWidget(b);
    }
    connect(HowToButton, &QPushButton::clicked, this, [] { ThePrompts().information(HowToEnterTimesText()); });
    // Reads the fields first, so the viewer gets the copy as typed so far and not as it was at
    // opening. Without a viewer the button only does this reading.
    auto audit = [this](int run) {
        GuardedVoid(Module, 206, [&] {
            ReadTODFields();
            if (ShowAuditTrail)
                ShowAuditTrail(TODComp, run);
        });
    };
    connect(Audit1Button, &QPushButton::clicked, this, [audit] { audit(1); });
    connect(Audit2Button, &QPushButton::clicked, this, [audit] { audit(2); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TTODEditForm::ShowTODFields()
{
    GuardedVoid(Module, 201, [this] {
        // The former state is put back instead of plain true, because ReadTODFields,
        // StatusRadioClick and showEvent call this with the gate closed and open it themselves.
        const bool wasFinished = FinishedShow;
        FinishedShow = false; // the filling's own signals change nothing
        CompLabel->setText(TODComp.Bib + QStringLiteral("    ") + TODComp.Name);
        const QList<TODFieldType> &fields = TODFields();
        for (int i = 0; i < fields.size(); ++i)
            edits_[i]->setText(TODFieldText(TODFieldValue(TODComp, fields[i])));
        for (int run = 1; run <= 2; ++run) {
            const TimeType &r = TODComp.Time[run];
            StatusRadio(run)->SetItemIndex(TODStatusItem(r.Status));
            (run == 1 ? Run1EET : Run2EET)->setChecked(r.FromEET);
            // Run 1 has a label for each intermediate up to MaxIntervals, run 2 for three. The
            // labels are created along with their fields, so the table must contain every one
            // reached here.
            for (int n = 1; n <= (run == 1 ? MaxIntervals : 3); ++n)
                IntLabel[run - 1][n - 1]->setText(TODIntermediateLabel(TODComp, run, n));
            FinishLabel[run - 1]->setText(TODFinishLabel(TODComp, run));
            for (int n = 1; n <= MaxSpeedTraps; ++n)
                SpeedLabel[run - 1][n - 1]->setText(TODSpeedLabel(r, n));
        }
        FinishedShow = wasFinished;
    });
}

// Takes all controls into TODComp, not only the one that changed, and then fills them again, so
// the user sees each entry as it was understood. It does nothing while the gate is closed.
void TTODEditForm::ReadTODFields()
{
    GuardedVoid(Module, 202, [this] {
        if (!FinishedShow)
            return;
        FinishedShow = false; // a warning box takes the focus: its editingFinished must not re-enter
        const QList<TODFieldType> &fields = TODFields();
        for (int i = 0; i < fields.size(); ++i) {
            // A reference into TODComp, so the assignment below changes the working copy; the
            // parser gets the former value along with the text.
            qint64 &value = TODFieldValue(TODComp, fields[i]);
            value = ParseTODField(edits_[i]->text(), value);
        }
        for (int run = 1; run <= 2; ++run) {
            const int item = StatusRadio(run)->ItemIndex();
            // With no item selected the record keeps the status it has.
            if (item >= 0)
                TODComp.Time[run].Status = TODItemStatus(item);
            TODComp.Time[run].FromEET = (run == 1 ? Run1EET : Run2EET)->isChecked();
        }
        ShowTODFields();
        // ShowTODFields leaves the gate as it found it, closed, so it has to be opened here or
        // later entries would be ignored.
        FinishedShow = true;
    });
}

void TTODEditForm::StatusRadioClick(int run)
{
    GuardedVoid(Module, 203, [this, run] {
        if (!FinishedShow)
            return;
        // Taken before the reading, which fills the radio group again from the record; what is
        // applied below has to be the item the user clicked.
        const int item = StatusRadio(run)->ItemIndex();
        ReadTODFields();
        // ReadTODFields has opened the gate again. It is closed for the status change and the
        // refill, so that signals from the radio group do not start another round.
        FinishedShow = false;
        TODStatusClick(TODComp, run, item);
        ShowTODFields();
        FinishedShow = true;
    });
}

void TTODEditForm::PasteClick(int field)
{
    GuardedVoid(Module, 204, [this, field] {
        // An index outside the list gives null here instead of failing.
        QLineEdit *edit = edits_.value(field);
        if (!edit)
            return;
        edit->clear();
        edit->setText(QApplication::clipboard()->text().trimmed());
        // Setting the text from code emits no editingFinished, so the reading has to be called by
        // hand.
        ReadTODFields();
    });
}

void TTODEditForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    GuardedVoid(Module, 205, [this] {
        // The gate stays closed until the first filling is complete; otherwise half-filled
        // controls could be read back into the copy.
        FinishedShow = false;
        ShowTODFields();
        // The state before any change by the user, index 0 for run 1. OKButtonClick passes it on
        // so the audit lines can be made against it.
        for (int run = 1; run <= 2; ++run)
            OriginalTimeForAudit[run - 1] = TODAuditText(TODComp, run);
        // Both counts are set only at showing; they do not change while the user edits.
        Audit1Button->setText(QStringLiteral("1st Run Audit (") + QString::number(AuditLineCount(TODComp.Time[1])) +
                              QLatin1Char(')'));
        Audit2Button->setText(QStringLiteral("2nd Run Audit (") + QString::number(AuditLineCount(TODComp.Time[2])) +
                              QLatin1Char(')'));
        FinishedShow = true;
    });
}

void TTODEditForm::OKButtonClick()
{
    GuardedVoid(Module, 207, [this] {
        ReadTODFields();
        // Has to come after the last reading and before accept: the lines are added to TODComp
        // itself, so they are stored together with the edited times.
        AddTODEditAuditLines(TODComp, OriginalTimeForAudit);
        accept();
    });
}

// Returns true only when the edited record was really stored. An unused slot gives false without a
// window, and a cancelled window gives false with the working copy dropped.
bool EditTimeOfDayAt(int position, const AuditTrailViewer &showAudit, QWidget *parent)
{
    return Guarded(Module, 208, false, [&] {
        SexType &half = CurrentHalf();
        if (!CompetitorSlotInUse(half, position))
            return false;
        // A copy and not a reference: it must keep the state from before the edit, which the store
        // call needs beside the edited record and the current half.
        const CompetitorType original = half.Comp[position];
        TTODEditForm form(parent);
        form.TODComp = original;
        form.ShowAuditTrail = showAudit;
        if (form.exec() != QDialog::Accepted)
            return false;
        // The half is asked for again after the window has closed, so the store works on the one
        // that is current now.
        const EditStoreResult stored = StoreEditedCompetitor(CurrentHalf(), position, original, form.TODComp);
        // A message can come with a successful store as well as with a refused one; the kind of
        // box tells them apart.
        if (const QString message = MergeMessage(stored); !message.isEmpty())
            ThePrompts().showMessage(message, stored.Stored ? PromptKind::Information : PromptKind::Warning);
        return stored.Stored;
    });
}

} // namespace pistora
