// Handlers of the Run Data and Intermediates / Speed Traps tabs, the judging and heat boxes of the
// Header tab and the judges' rows of the Officials tab, with the two repair commands that swap the
// halves of a race and first and last names.

#include "frame/widgets/FieldHooks.h"
#include "frame/window/MainForm.h"
#include "frame/tabs/OfficialsTab.h"

#include "core/model/ChangeStamps.h"
#include "core/base/ErrorTrace.h"
#include "core/results/Judged.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "frame/rules/RunDataRules.h"
#include "core/base/TextUtils.h"
#include "core/ports/WindowState.h"

#include <QAbstractButton>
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

template <typename T>
T *Find(const TMainForm &form, const char *name)
{
    return form.PageControl1 ? form.PageControl1->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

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

void ConvertTemperature(QLineEdit *edit)
{
    QString text = edit->text();
    if (ConvertFahrenheitText(text))
        edit->setText(text);
}

} // namespace

void TMainForm::Edit46Change()
{
    GuardedVoid(Module, 4674, [&] {
        if (auto *e = Find<QLineEdit>(*this, "Edit46"))
            ConvertTemperature(e);
    });
}

void TMainForm::Edit47Change()
{
    GuardedVoid(Module, 4675, [&] {
        if (auto *e = Find<QLineEdit>(*this, "Edit47"))
            ConvertTemperature(e);
    });
}

void TMainForm::tidyQualifyCount()
{
    GuardedVoid(Module, 4676, [&] {
        if (auto *e = Find<QLineEdit>(*this, "Edit53"))
            e->setText(QString::number(StrToInt64Safe(e->text())));
        ReadHeaderFromMainForm();
    });
}

void TMainForm::checkCurrentRound()
{
    GuardedVoid(Module, 4678, [&] {
        auto *rounds = Find<QComboBox>(*this, "NumberRoundsCombo");
        auto *current = Find<QComboBox>(*this, "CurrentRoundCombo");
        if (rounds && current) {
            const int numberOfRounds = LeadingDigit(rounds->currentText());
            const int round = LeadingDigit(current->currentText());
            if (CheckedCurrentRound(round, numberOfRounds) != round) {
                const QSignalBlocker blocker(current);
                current->setCurrentIndex(numberOfRounds - 1 < current->count() ? numberOfRounds - 1 : -1);
            }
        }
        ReadHeaderFromMainForm();
        SetMainTitle();
        WriteHeaderToMainForm();
    });
}

void TMainForm::checkBestCount()
{
    GuardedVoid(Module, 4680, [&] {
        const HeaderDataType &h = CurrentHalf().NonComp.Header;
        auto *best = Find<QComboBox>(*this, "ScoreBestCombo");
        auto *of = Find<QComboBox>(*this, "ScoreBestOfCombo");
        if (best && of && (IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h))) {
            const int runs = int(StrToInt64Safe(of->currentText()));
            const int count = int(StrToInt64Safe(best->currentText()));
            if (CheckedBestCount(count, runs) != count)
                ShowBoxText(best, QString::number(runs));
        }
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        ConfigureMainFormForRace();
    });
}

void TMainForm::storeReshowAndReshape()
{
    GuardedVoid(Module, 4681, [&] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        ConfigureMainFormForRace();
    });
}

void TMainForm::HalfPAverageBoxClick()
{
    GuardedVoid(Module, 4682, [&] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
    });
}

void TMainForm::HalfPDropHiLowBoxClick()
{
    GuardedVoid(Module, 4683, [&] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
    });
}

void TMainForm::storeAndReshape()
{
    GuardedVoid(Module, 4684, [&] {
        ReadHeaderFromMainForm();
        ConfigureMainFormForRace();
    });
}

void TMainForm::copyJudgeFromOtherHalf(QToolButton *sender)
{
    GuardedVoid(Module, 4686, [&] {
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
    GuardedVoid(Module, 4687, [&] {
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
    GuardedVoid(Module, 4688, [&] {
        const NonCompType &from = OtherHalf();
        NonCompType &to = CurrentHalf().NonComp;
        if (&from == &to)
            return;
        // An empty other half would only clear this one: ask first.
        if (CopiedRunDataEmpty(from) && !CopiedRunDataEmpty(to) &&
            !ThePrompts().confirmYesNo(EmptyRunDataQuestion()))
            return;
        CopyRunDataFromOtherHalf(from, to);
        RefreshRaceView();
    });
}

void TMainForm::copyIntervalsFromOtherHalf()
{
    GuardedVoid(Module, 4690, [&] {
        const HeaderDataType &other = OtherHalf().Header;
        const auto select = [this](const char *name, int index) {
            if (auto *box = Find<QComboBox>(*this, name)) {
                const QSignalBlocker blocker(box);
                box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
            }
        };
        select("NumIntervalsCombo", other.NumIntervals);
        select("NumSTCombo", other.ST.STNumSTs);
        NumSTComboChange();
        const char *lengths[] = {"STLength1Edit", "STLength2Edit", "STLength3Edit"};
        const char *descriptions[] = {"STDescription1Edit", "STDescription2Edit", "STDescription3Edit"};
        for (int i = 1; i <= MaxSpeedTraps; ++i) {
            if (auto *e = Find<QLineEdit>(*this, lengths[i - 1]))
                e->setText(ScaledToText(other.ST.STLength[i], 0, 2));
            if (auto *e = Find<QLineEdit>(*this, descriptions[i - 1]))
                e->setText(other.ST.STDescription[i]);
        }
        select("STDistanceUnitsCombo", other.ST.STDistanceUnits);
        select("STSpeedUnitsCombo", other.ST.STSpeedUnits);
        ReadHeaderFromMainForm();
    });
}

void TMainForm::showInputMappingState()
{
    GuardedVoid(Module, 4692, [&] {
        const bool mapping = WindowState().InputMappingAvailable;
        if (auto *button = Find<QAbstractButton>(*this, "MappingButton"))
            button->setEnabled(mapping);
        for (const char *name : {"Label146", "Label196"})
            if (auto *label = Find<QLabel>(*this, name))
                label->setVisible(!mapping);
    });
}

void TMainForm::NumSTComboChange()
{
    GuardedVoid(Module, 4693, [&] { ConfigureMainFormForRace(); });
}

void TMainForm::swapHalves()
{
    GuardedVoid(Module, 4694, [&] {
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
        FillCompetitorGrid();
        RefreshRaceView();
    });
}

void TMainForm::swapFirstLastNames()
{
    GuardedVoid(Module, 4696, [&] {
        SexType &half = CurrentHalf();
        if (half.NumberComps <= 1)
            return;
        if (!ThePrompts().confirmOkCancel(SwapFirstLastNamesQuestion()))
            return;
        const int first = std::max(1, GridSelectionStart());
        const int last = std::min(half.NumberComps, GridSelectionEnd());
        for (int i = first; i <= last; ++i)
            half.Comp[i].Name = SwapFirstLastName(half.Comp[i].Name);
        FillCompetitorGrid();
    });
}

void TMainForm::showUSCSAInfo()
{
    GuardedVoid(Module, 4698, [&] { ThePrompts().information(USCSAEventInformation()); });
}

void TMainForm::showZentrovaSendDataInfo()
{
    GuardedVoid(Module, 4699, [&] { ThePrompts().information(ZentrovaSendDataInformation()); });
}

void InstallRunDataHandlers(TMainForm &form)
{
    TMainForm *f = &form;
    if (auto *e = Find<QLineEdit>(form, "Edit46"))
        QObject::connect(e, &QLineEdit::textEdited, f, [f] { f->Edit46Change(); });
    if (auto *e = Find<QLineEdit>(form, "Edit47"))
        QObject::connect(e, &QLineEdit::textEdited, f, [f] { f->Edit47Change(); });
    if (auto *e = Find<QLineEdit>(form, "Edit53"))
        OnExit(e, [f] { f->tidyQualifyCount(); });
    for (const char *name : {"NumberRoundsCombo", "CurrentRoundCombo"})
        if (auto *box = Find<QComboBox>(form, name))
            OnExit(box, [f] { f->checkCurrentRound(); });
    for (const char *name : {"ScoreBestCombo", "ScoreBestOfCombo"})
        if (auto *box = Find<QComboBox>(form, name))
            OnExit(box, [f] { f->checkBestCount(); });
    if (auto *box = Find<QComboBox>(form, "NumberJudgesCombo"))
        OnExit(box, [f] { f->storeReshowAndReshape(); });
    const struct {
        const char *name;
        void (TMainForm::*handler)();
    } clicks[] = {{"HalfPAverageBox", &TMainForm::HalfPAverageBoxClick},
                  {"HalfPDropHiLowBox", &TMainForm::HalfPDropHiLowBoxClick},
                  {"SBOverwritePtsRangeCheck", &TMainForm::storeAndReshape},
                  {"CopyRunDataButton", &TMainForm::copyRunDataFromOtherHalf},
                  {"CopyIntervalSpeedDataButton", &TMainForm::copyIntervalsFromOtherHalf},
                  {"SpeedButton33", &TMainForm::showUSCSAInfo},
                  {"SpeedButton1", &TMainForm::showZentrovaSendDataInfo}};
    for (const auto &c : clicks)
        if (auto *button = Find<QAbstractButton>(form, c.name))
            QObject::connect(button, &QAbstractButton::clicked, f, [f, h = c.handler] { (f->*h)(); });
    for (const TOfficialsTab::JudgeRow &r : form.OfficialsTab->JudgeRows()) {
        QToolButton *name = r.CopyButton;
        QToolButton *function = r.CopyFunctionButton;
        QObject::connect(name, &QToolButton::clicked, f, [f, name] { f->copyJudgeFromOtherHalf(name); });
        QObject::connect(function, &QToolButton::clicked, f,
                         [f, function] { f->copyJudgeFunctionFromOtherHalf(function); });
    }
    if (auto *box = Find<QComboBox>(form, "NumSTCombo"))
        QObject::connect(box, &QComboBox::activated, f, [f] { f->NumSTComboChange(); });
    QObject::connect(form.PageControl1, &QTabWidget::currentChanged, f, [f](int index) {
        if (QWidget *page = f->PageControl1->widget(index); page && page->objectName() == u"TabSheetIntervals")
            f->showInputMappingState();
    });
    form.SetCommand(QStringLiteral("SwapCompetitorstotheotherSex1"), [f] { f->swapHalves(); });
    form.SetCommand(QStringLiteral("SwapFirstLastNames1"), [f] { f->swapFirstLastNames(); });
}

} // namespace pistora
