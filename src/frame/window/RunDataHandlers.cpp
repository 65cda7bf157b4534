// Handlers of the Run Data and Intermediates / Speed Traps tabs, the judging and heat boxes of the
// Header tab and the judges' rows of the Officials tab, with the two repair commands that swap the
// halves of a race and first and last names.

#include "frame/window/RunDataController.h"

#include "frame/window/HeaderFieldsController.h"
#include "frame/window/MainForm.h"
#include "frame/window/CompetitorListView.h"
#include "frame/window/RaceFileView.h"
#include "frame/window/SettingsTabsView.h"

#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/IntervalsTab.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "frame/tabs/ZentrovaTab.h"
#include "widgets/FieldHooks.h"

#include "core/model/ChangeStamps.h"
#include "core/base/ErrorTrace.h"
#include "core/model/RaceKinds.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "frame/rules/RunDataRules.h"
#include "core/base/TextUtils.h"
#include "core/ports/WindowState.h"

#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace pistora {

namespace {

constexpr const char *Module = "Main";

// The number a selection box's text begins with ("2 - Semi-Finals" is 2); 0 without a digit.
int LeadingDigit(const QString &text)
{
    // Only the first character is looked at, so "12 - x" would give 1; the boxes read this way
    // have to keep to single-digit numbers.
    return text.isEmpty() || !text.at(0).isDigit() ? 0 : std::max(0, text.at(0).digitValue());
}

// Shows a text without setting off the box's own handlers. A text that is not among the entries
// gives index -1, which clears the selection; an editable box still shows the text then.
void ShowBoxText(QComboBox *box, const QString &text)
{
    const QSignalBlocker blocker(box);
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    if (box->isEditable())
        box->setEditText(text);
}

// A reference into Race, not a copy: copyRunDataFromOtherHalf compares its address with the
// current half's.
const NonCompType &OtherHalf()
{
    return Race.Sex[OtherGender(Race)].NonComp;
}

} // namespace

void TRunDataController::convertFahrenheit(QLineEdit *edit)
{
    GuardedVoid(Module, 2001, [&] {
        QString text = edit->text();
        // The field is written only when the text was converted, so ordinary typing is left alone.
        // setText does not emit textEdited, the signal this handler is connected to, so the
        // handler does not call itself.
        if (ConvertFahrenheitText(text))
            edit->setText(text);
    });
}

void TRunDataController::tidyQualifyCount()
{
    GuardedVoid(Module, 2002, [&] {
        QLineEdit *count = shell_.HeaderTab->qualifySecondRunEdit;
        // The text goes through a number and back before the read-back, so the field and the half
        // end up with the same plain number.
        count->setText(QString::number(StrToInt64Safe(count->text())));
        tabs_.ReadHeaderFromMainForm();
    });
}

void TRunDataController::checkCurrentRound()
{
    GuardedVoid(Module, 2003, [&] {
        const QComboBox *rounds = shell_.HeaderTab->roundsBox;
        QComboBox *current = shell_.HeaderTab->currentRoundBox;
        const int numberOfRounds = LeadingDigit(rounds->currentText());
        const int round = LeadingDigit(current->currentText());
        // A round the check does not accept is replaced by the last one. Entries count from 0, so
        // with 3 rounds the box goes to index 2. With no rounds chosen the index is -1, and a box
        // with too few entries is also set to -1: nothing selected.
        if (CheckedCurrentRound(round, numberOfRounds) != round) {
            const QSignalBlocker blocker(current);
            current->setCurrentIndex(numberOfRounds - 1 < current->count() ? numberOfRounds - 1 : -1);
        }
        // The read-back comes first, so that the half already holds the new round when the title
        // is set and the tabs are written from it.
        tabs_.ReadHeaderFromMainForm();
        shell_.FileView().SetMainTitle();
        tabs_.WriteHeaderToMainForm();
    });
}

void TRunDataController::checkBestCount()
{
    GuardedVoid(Module, 2004, [&] {
        // The limit on the count applies to judged events only; other races go straight on to the
        // storing.
        const HeaderDataType &h = CurrentHalf().NonComp.Header;
        if (IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h)) {
            const int runs = int(StrToInt64Safe(shell_.HeaderTab->bestOfBox->currentText()));
            const int count = int(StrToInt64Safe(shell_.HeaderTab->bestCountBox->currentText()));
            // A count the check changes is replaced by the number of runs: if 3 is turned down
            // with 2 runs, the box shows 2. This has to happen before the storing below, which
            // reads the box.
            if (CheckedBestCount(count, runs) != count)
                ShowBoxText(shell_.HeaderTab->bestCountBox, QString::number(runs));
        }
        storeReshowAndReshape();
    });
}

void TRunDataController::storeReshowAndReshape()
{
    GuardedVoid(Module, 2005, [&] {
        // The order matters: writing first would put the half's old values over what the user has
        // just entered, and the shape is taken from the half, so it comes last.
        tabs_.ReadHeaderFromMainForm();
        tabs_.WriteHeaderToMainForm();
        tabs_.ConfigureMainFormForRace();
    });
}

void TRunDataController::storeAndReshape()
{
    GuardedVoid(Module, 2006, [&] {
        // Stored first because the shape follows the half's data. The tabs are not written again,
        // so the controls keep their text as entered.
        tabs_.ReadHeaderFromMainForm();
        tabs_.ConfigureMainFormForRace();
    });
}

void TRunDataController::copyJudgeFromOtherHalf(QToolButton *sender)
{
    GuardedVoid(Module, 2007, [&] {
        const QList<TOfficialsTab::JudgeRow> rows = shell_.OfficialsTab->JudgeRows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].CopyButton == sender) {
                // The rows count from 0 and the stored judges from 1, so row 0 takes judge 1.
                const OfficialType &judge = OtherHalf().Header.HalfPJudge[i + 1];
                // Name and number change as a pair: with both boxes silent, no handler can store
                // the new name with the old number. The one read-back after them stores both.
                const QSignalBlocker nameBlocker(rows[i].NameBox);
                const QSignalBlocker numberBlocker(rows[i].NumberBox);
                rows[i].NameBox->setEditText(judge.Name);
                rows[i].NumberBox->setText(judge.USSANum);
                tabs_.ReadHeaderFromMainForm();
            }
    });
}

void TRunDataController::copyJudgeFunctionFromOtherHalf(QToolButton *sender)
{
    GuardedVoid(Module, 2008, [&] {
        const QList<TOfficialsTab::JudgeRow> rows = shell_.OfficialsTab->JudgeRows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].CopyFunctionButton == sender) {
                const QSignalBlocker blocker(rows[i].FunctionBox);
                // The same offset as for the names: row 0 shows function 1. Only the control is
                // filled here, and the read-back then stores it in the current half.
                rows[i].FunctionBox->setText(OtherHalf().Header.HalfPJudgeFunction[i + 1]);
                tabs_.ReadHeaderFromMainForm();
            }
    });
}

void TRunDataController::copyRunDataFromOtherHalf()
{
    GuardedVoid(Module, 2009, [&] {
        const NonCompType &from = OtherHalf();
        NonCompType &to = CurrentHalf().NonComp;
        // When both references lead to the same record there is nothing to copy.
        if (&from == &to)
            return;
        // An empty other half would only clear this one: ask first.
        if (CopiedRunDataEmpty(from) && !CopiedRunDataEmpty(to) &&
            !ThePrompts().confirmYesNo(EmptyRunDataQuestion()))
            return;
        // The copy goes straight into the half, past the controls. They show the old values until
        // the refresh, and a read-back before it would store those over the copy.
        CopyRunDataFromOtherHalf(from, to);
        shell_.ListView().RefreshRaceView();
    });
}

// Works the other way round from copyRunDataFromOtherHalf: the other half's values are put into
// the controls, and one read-back at the end stores them in the current half.
void TRunDataController::copyIntervalsFromOtherHalf()
{
    GuardedVoid(Module, 2010, [&] {
        const HeaderDataType &other = OtherHalf().Header;
        TIntervalsTab &iv = *shell_.IntervalsTab;
        // An index the box does not have clears the selection: with 5 entries, 0 to 4 are taken
        // and 5 becomes -1. The signals are blocked so that no handler acts on a half-filled tab.
        const auto select = [](QComboBox *box, int index) {
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        };
        select(iv.intermediatesBox, other.NumIntervals);
        select(iv.speedTrapsBox, other.ST.STNumSTs);
        // The speed-trap rows follow the count.
        tabs_.ConfigureMainFormForRace();
        // Every row is filled, whatever the count of traps; the edits and the stored arrays are
        // both used from index 1.
        for (int i = 1; i <= MaxSpeedTraps; ++i) {
            iv.speedTrapLengthEdits[i]->setText(ScaledToText(other.ST.STLength[i], 0, 2));
            iv.speedTrapDescriptionEdits[i]->setText(other.ST.STDescription[i]);
        }
        select(iv.distanceUnitsBox, other.ST.STDistanceUnits);
        select(iv.speedUnitsBox, other.ST.STSpeedUnits);
        tabs_.ReadHeaderFromMainForm();
    });
}

void TRunDataController::showInputMappingState()
{
    GuardedVoid(Module, 2011, [&] {
        const bool mapping = WindowState().InputMappingAvailable;
        shell_.Commands().SetButtonEnabled(shell_.IntervalsTab->inputMappingButton, mapping);
        // The note is made of three widgets, which show and hide together, just when the button is
        // disabled.
        shell_.IntervalsTab->noTimerNote->setVisible(!mapping);
        shell_.IntervalsTab->timerSetupLink->setVisible(!mapping);
        shell_.IntervalsTab->noTimerNoteEnd->setVisible(!mapping);
    });
}

void TRunDataController::swapHalves()
{
    GuardedVoid(Module, 2012, [&] {
        // As the half switch: never while a screen times this race or live results wait to be
        // sent for a half, and a masters race stays in half 1.
        const QString refusal = SwapHalvesRefusal(Race, WindowState().AnyTimingScreenShowing(), RTQueueCount());
        // An empty text means that the swap is allowed. The refusal is checked before the
        // question, so the user is not asked to confirm something that cannot be done.
        if (!refusal.isEmpty()) {
            ThePrompts().warning(refusal);
            return;
        }
        if (!ThePrompts().confirmYesNo(SwapHalvesQuestion()))
            return;
        SwapHalves(Race);
        // The swap changes only the data in Race. Until the grid is filled and the view refreshed,
        // the window still shows the race as it was before.
        shell_.ListView().FillCompetitorGrid();
        shell_.ListView().RefreshRaceView();
    });
}

void TRunDataController::swapFirstLastNames()
{
    GuardedVoid(Module, 2013, [&] {
        SexType &half = CurrentHalf();
        if (half.NumberComps <= 1)
            return;
        if (!ThePrompts().confirmOkCancel(SwapFirstLastNamesQuestion()))
            return;
        // Cuts the selection down to rows that hold competitors, who count from 1: rows 0 to 12
        // with 10 competitors become 1 to 10. A selection wholly below the list gives a first row
        // past the last, and the loop does not run.
        const int first = std::max(1, shell_.ListView().GridSelectionStart());
        const int last = std::min(half.NumberComps, shell_.ListView().GridSelectionEnd());
        for (int i = first; i <= last; ++i)
            half.Comp[i].Name = SwapFirstLastName(half.Comp[i].Name);
        shell_.ListView().FillCompetitorGrid();
    });
}

void TRunDataController::showUSCSAInfo()
{
    GuardedVoid(Module, 2014, [&] { ThePrompts().information(USCSAEventInformation()); });
}

void TRunDataController::showZentrovaSendDataInfo()
{
    GuardedVoid(Module, 2015, [&] { ThePrompts().information(ZentrovaSendDataInformation()); });
}

// Reaches into the Header, Run Data, Intermediates, Zentrova and Officials tabs, so the shell must
// have built them before. The commands keep a plain pointer to this object, which therefore has to
// live as long as they can be called.
TRunDataController::TRunDataController(TMainForm &shell, SettingsTabsView &tabs, SettingsFieldsView &fields)
    : shell_(shell), tabs_(tabs), fields_(fields)
{
    const THeaderTab *t = shell_.HeaderTab;
    for (QLineEdit *e : {shell_.RunDataTab->finishTempEdit, shell_.RunDataTab->startTempEdit})
        connect(e, &QLineEdit::textEdited, this, [this, e] { convertFahrenheit(e); });
    OnExit(t->qualifySecondRunEdit, [this] { tidyQualifyCount(); });
    for (QComboBox *box : {t->roundsBox, t->currentRoundBox})
        OnExit(box, [this] { checkCurrentRound(); });
    for (QComboBox *box : {t->bestCountBox, t->bestOfBox})
        OnExit(box, [this] { checkBestCount(); });
    OnExit(t->judgesBox, [this] { storeReshowAndReshape(); });
    for (QCheckBox *box : {t->averageScoresCheck, t->dropHighLowCheck})
        connect(box, &QCheckBox::clicked, this, [this] { fields_.storeAndReshowSettingsTabs(); });
    connect(t->overwritePointsRangeCheck, &QCheckBox::clicked, this, [this] { storeAndReshape(); });
    shell_.Commands().SetButtonCommand(shell_.RunDataTab->copyRunDataButton, [this] { copyRunDataFromOtherHalf(); });
    shell_.Commands().SetButtonCommand(shell_.IntervalsTab->copyIntervalsButton, [this] { copyIntervalsFromOtherHalf(); });
    shell_.Commands().SetButtonCommand(t->uscsaInfoButton, [this] { showUSCSAInfo(); });
    shell_.Commands().SetButtonCommand(shell_.ZentrovaTab->sendDataInfoButton, [this] { showZentrovaSendDataInfo(); });
    for (const TOfficialsTab::JudgeRow &r : shell_.OfficialsTab->JudgeRows()) {
        // Each command captures its own button by value, and the handler finds the row again by
        // comparing that pointer.
        QToolButton *name = r.CopyButton;
        QToolButton *function = r.CopyFunctionButton;
        shell_.Commands().SetButtonCommand(name, [this, name] { copyJudgeFromOtherHalf(name); });
        shell_.Commands().SetButtonCommand(function, [this, function] { copyJudgeFunctionFromOtherHalf(function); });
    }
    // The speed-trap rows follow the count.
    connect(shell_.IntervalsTab->speedTrapsBox, &QComboBox::activated, this,
            [this] { tabs_.ConfigureMainFormForRace(); });
    // The mapping state is read anew each time the tab comes to the front, since it may have
    // changed while another tab was showing.
    connect(shell_.PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (shell_.TabPage(index) == shell_.IntervalsTab)
            showInputMappingState();
    });
    shell_.Commands().SetCommand(QStringLiteral("SwapCompetitorstotheotherSex1"), [this] { swapHalves(); });
    shell_.Commands().SetCommand(QStringLiteral("SwapFirstLastNames1"), [this] { swapFirstLastNames(); });
}

void TMainForm::showInputMappingState()
{
    // Does nothing as long as the controller has not been created.
    if (runData_)
        runData_->showInputMappingState();
}

} // namespace pistora
