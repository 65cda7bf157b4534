// Handlers of the Run Data and Intermediates / Speed Traps tabs, the judging and heat boxes of the
// Header tab and the judges' rows of the Officials tab, with the two repair commands that swap the
// halves of a race and first and last names.

#include "frame/window/MainForm.h"

#include "frame/window/CompetitorListView.h"
#include "frame/window/RaceFileView.h"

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
    return text.isEmpty() || !text.at(0).isDigit() ? 0 : std::max(0, text.at(0).digitValue());
}

void ShowBoxText(QComboBox *box, const QString &text)
{
    const QSignalBlocker blocker(box);
    const int index = box->findText(text);
    box->setCurrentIndex(index);
    if (box->isEditable())
        box->setEditText(text);
}

const NonCompType &OtherHalf()
{
    return Race.Sex[OtherGender(Race)].NonComp;
}

} // namespace

void TMainForm::convertFahrenheit(QLineEdit *edit)
{
    GuardedVoid(Module, 2001, [&] {
        QString text = edit->text();
        if (ConvertFahrenheitText(text))
            edit->setText(text);
    });
}

void TMainForm::tidyQualifyCount()
{
    GuardedVoid(Module, 2002, [&] {
        QLineEdit *count = HeaderTab->qualifySecondRunEdit;
        count->setText(QString::number(StrToInt64Safe(count->text())));
        ReadHeaderFromMainForm();
    });
}

void TMainForm::checkCurrentRound()
{
    GuardedVoid(Module, 2003, [&] {
        const QComboBox *rounds = HeaderTab->roundsBox;
        QComboBox *current = HeaderTab->currentRoundBox;
        const int numberOfRounds = LeadingDigit(rounds->currentText());
        const int round = LeadingDigit(current->currentText());
        if (CheckedCurrentRound(round, numberOfRounds) != round) {
            const QSignalBlocker blocker(current);
            current->setCurrentIndex(numberOfRounds - 1 < current->count() ? numberOfRounds - 1 : -1);
        }
        ReadHeaderFromMainForm();
        FileView().SetMainTitle();
        WriteHeaderToMainForm();
    });
}

void TMainForm::checkBestCount()
{
    GuardedVoid(Module, 2004, [&] {
        const HeaderDataType &h = CurrentHalf().NonComp.Header;
        if (IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h)) {
            const int runs = int(StrToInt64Safe(HeaderTab->bestOfBox->currentText()));
            const int count = int(StrToInt64Safe(HeaderTab->bestCountBox->currentText()));
            if (CheckedBestCount(count, runs) != count)
                ShowBoxText(HeaderTab->bestCountBox, QString::number(runs));
        }
        storeReshowAndReshape();
    });
}

void TMainForm::storeReshowAndReshape()
{
    GuardedVoid(Module, 2005, [&] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        ConfigureMainFormForRace();
    });
}

void TMainForm::storeAndReshape()
{
    GuardedVoid(Module, 2006, [&] {
        ReadHeaderFromMainForm();
        ConfigureMainFormForRace();
    });
}

void TMainForm::copyJudgeFromOtherHalf(QToolButton *sender)
{
    GuardedVoid(Module, 2007, [&] {
        const QList<TOfficialsTab::JudgeRow> rows = OfficialsTab->JudgeRows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].CopyButton == sender) {
                const OfficialType &judge = OtherHalf().Header.HalfPJudge[i + 1];
                const QSignalBlocker nameBlocker(rows[i].NameBox);
                const QSignalBlocker numberBlocker(rows[i].NumberBox);
                rows[i].NameBox->setEditText(judge.Name);
                rows[i].NumberBox->setText(judge.USSANum);
                ReadHeaderFromMainForm();
            }
    });
}

void TMainForm::copyJudgeFunctionFromOtherHalf(QToolButton *sender)
{
    GuardedVoid(Module, 2008, [&] {
        const QList<TOfficialsTab::JudgeRow> rows = OfficialsTab->JudgeRows();
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].CopyFunctionButton == sender) {
                const QSignalBlocker blocker(rows[i].FunctionBox);
                rows[i].FunctionBox->setText(OtherHalf().Header.HalfPJudgeFunction[i + 1]);
                ReadHeaderFromMainForm();
            }
    });
}

void TMainForm::copyRunDataFromOtherHalf()
{
    GuardedVoid(Module, 2009, [&] {
        const NonCompType &from = OtherHalf();
        NonCompType &to = CurrentHalf().NonComp;
        if (&from == &to)
            return;
        // An empty other half would only clear this one: ask first.
        if (CopiedRunDataEmpty(from) && !CopiedRunDataEmpty(to) &&
            !ThePrompts().confirmYesNo(EmptyRunDataQuestion()))
            return;
        CopyRunDataFromOtherHalf(from, to);
        ListView().RefreshRaceView();
    });
}

void TMainForm::copyIntervalsFromOtherHalf()
{
    GuardedVoid(Module, 2010, [&] {
        const HeaderDataType &other = OtherHalf().Header;
        TIntervalsTab &iv = *IntervalsTab;
        const auto select = [](QComboBox *box, int index) {
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
        };
        select(iv.intermediatesBox, other.NumIntervals);
        select(iv.speedTrapsBox, other.ST.STNumSTs);
        // The speed-trap rows follow the count.
        ConfigureMainFormForRace();
        for (int i = 1; i <= MaxSpeedTraps; ++i) {
            iv.speedTrapLengthEdits[i]->setText(ScaledToText(other.ST.STLength[i], 0, 2));
            iv.speedTrapDescriptionEdits[i]->setText(other.ST.STDescription[i]);
        }
        select(iv.distanceUnitsBox, other.ST.STDistanceUnits);
        select(iv.speedUnitsBox, other.ST.STSpeedUnits);
        ReadHeaderFromMainForm();
    });
}

void TMainForm::showInputMappingState()
{
    GuardedVoid(Module, 2011, [&] {
        const bool mapping = WindowState().InputMappingAvailable;
        SetButtonEnabled(IntervalsTab->inputMappingButton, mapping);
        IntervalsTab->noTimerNote->setVisible(!mapping);
        IntervalsTab->timerSetupLink->setVisible(!mapping);
        IntervalsTab->noTimerNoteEnd->setVisible(!mapping);
    });
}

void TMainForm::swapHalves()
{
    GuardedVoid(Module, 2012, [&] {
        // As the half switch: never while a screen times this race or live results wait to be
        // sent for a half, and a masters race stays in half 1.
        const QString refusal = SwapHalvesRefusal(Race, WindowState().AnyTimingScreenShowing(), RTQueueCount());
        if (!refusal.isEmpty()) {
            ThePrompts().warning(refusal);
            return;
        }
        if (!ThePrompts().confirmYesNo(SwapHalvesQuestion()))
            return;
        SwapHalves(Race);
        ListView().FillCompetitorGrid();
        ListView().RefreshRaceView();
    });
}

void TMainForm::swapFirstLastNames()
{
    GuardedVoid(Module, 2013, [&] {
        SexType &half = CurrentHalf();
        if (half.NumberComps <= 1)
            return;
        if (!ThePrompts().confirmOkCancel(SwapFirstLastNamesQuestion()))
            return;
        const int first = std::max(1, ListView().GridSelectionStart());
        const int last = std::min(half.NumberComps, ListView().GridSelectionEnd());
        for (int i = first; i <= last; ++i)
            half.Comp[i].Name = SwapFirstLastName(half.Comp[i].Name);
        ListView().FillCompetitorGrid();
    });
}

void TMainForm::showUSCSAInfo()
{
    GuardedVoid(Module, 2014, [&] { ThePrompts().information(USCSAEventInformation()); });
}

void TMainForm::showZentrovaSendDataInfo()
{
    GuardedVoid(Module, 2015, [&] { ThePrompts().information(ZentrovaSendDataInformation()); });
}

void TMainForm::installRunDataHandlers()
{
    const THeaderTab *t = HeaderTab;
    for (QLineEdit *e : {RunDataTab->finishTempEdit, RunDataTab->startTempEdit})
        connect(e, &QLineEdit::textEdited, this, [this, e] { convertFahrenheit(e); });
    OnExit(t->qualifySecondRunEdit, [this] { tidyQualifyCount(); });
    for (QComboBox *box : {t->roundsBox, t->currentRoundBox})
        OnExit(box, [this] { checkCurrentRound(); });
    for (QComboBox *box : {t->bestCountBox, t->bestOfBox})
        OnExit(box, [this] { checkBestCount(); });
    OnExit(t->judgesBox, [this] { storeReshowAndReshape(); });
    for (QCheckBox *box : {t->averageScoresCheck, t->dropHighLowCheck})
        connect(box, &QCheckBox::clicked, this, [this] { storeAndReshowSettingsTabs(); });
    connect(t->overwritePointsRangeCheck, &QCheckBox::clicked, this, [this] { storeAndReshape(); });
    SetButtonCommand(RunDataTab->copyRunDataButton, [this] { copyRunDataFromOtherHalf(); });
    SetButtonCommand(IntervalsTab->copyIntervalsButton, [this] { copyIntervalsFromOtherHalf(); });
    SetButtonCommand(t->uscsaInfoButton, [this] { showUSCSAInfo(); });
    SetButtonCommand(ZentrovaTab->sendDataInfoButton, [this] { showZentrovaSendDataInfo(); });
    for (const TOfficialsTab::JudgeRow &r : OfficialsTab->JudgeRows()) {
        QToolButton *name = r.CopyButton;
        QToolButton *function = r.CopyFunctionButton;
        SetButtonCommand(name, [this, name] { copyJudgeFromOtherHalf(name); });
        SetButtonCommand(function, [this, function] { copyJudgeFunctionFromOtherHalf(function); });
    }
    // The speed-trap rows follow the count.
    connect(IntervalsTab->speedTrapsBox, &QComboBox::activated, this, [this] { ConfigureMainFormForRace(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (TabPage(index) == IntervalsTab)
            showInputMappingState();
    });
    SetCommand(QStringLiteral("SwapCompetitorstotheotherSex1"), [this] { swapHalves(); });
    SetCommand(QStringLiteral("SwapFirstLastNames1"), [this] { swapFirstLastNames(); });
}

} // namespace pistora
