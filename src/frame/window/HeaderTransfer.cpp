// Moving a half's non-competitor part between the race and the settings tabs of the main window:
// the Header, Factors / Lists, Officials, Run Data, Intermediates / Speed Traps, Zentrova and
// FIS live tabs, and the notes window.

#include "frame/window/MainForm.h"

#include "frame/tabs/FISLiveTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/IntervalsTab.h"
#include "frame/dialogs/NotesForm.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "frame/widgets/TabControls.h"
#include "frame/tabs/ZentrovaTab.h"
#include "core/base/ErrorTrace.h"
#include "core/model/EventTables.h"
#include "core/base/NumberText.h"
#include "frame/rules/HeaderRules.h"
#include "core/model/RaceKinds.h"
#include "core/base/Prompts.h"
#include "core/results/RaceCodes.h"
#include "core/model/RaceData.h"
#include "core/files/RaceSession.h"
#include "core/base/TextUtils.h"
#include "core/ports/WindowState.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimeEdit>

namespace pistora {

namespace {

const char *const Module = "USSALib";
constexpr int WriteLine = 3905;
constexpr int ReadLine = 3906;
constexpr int WriteNotesLine = 3907;
constexpr int ReadNotesLine = 3908;

const QString ChooseEvent = QStringLiteral("choose");
const QString ChooseLogo = QStringLiteral("click button below then select...");

// Each row runs on its own, so that a row that fails is logged and the others still go through:
// a tab half written would show the previous half's values, and the next read-back would store
// them into this half.
template <class Body> void Row(int line, Body &&body)
{
    GuardedVoid(Module, line, std::forward<Body>(body));
}

// ---- Showing ----

void ShowNumber(QLineEdit *edit, qint64 value)
{
    edit->setText(QString::number(value));
}

void ShowBlankZero(QLineEdit *edit, qint64 value)
{
    edit->setText(BlankZeroText(value));
}

void ShowDate(QDateEdit *picker, DateTimeValue value)
{
    picker->setDate(FromDateValue(value));
}

QTime TimeOfDay(DateTimeValue value)
{
    return FromDateTimeValue(value).time();
}

void ShowTime(QTimeEdit *picker, DateTimeValue value)
{
    picker->setTime(TimeOfDay(value));
}

void ShowName(QComboBox *box, const QString &name)
{
    ShowComboText(box, name);
}

// ---- Reading back ----

// The numbers of one read-back that were refused; shown together once the read is over.
struct RefusedNumbers {
    QStringList Lines;

    void Add(const QString &what, const QString &typed) { Lines << what + QStringLiteral(": ") + typed; }
};

QString Caption(const QLabel *label, const QString &fallback)
{
    return label && !label->text().trimmed().isEmpty() ? label->text().trimmed() : fallback;
}

// A whole number back into `field`; a text that is not one is refused and the edit shows the
// field again (as a blank-zero number when `blankZero`).
void TakeInteger(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbers &refused, bool blankZero = false)
{
    qint32 value = 0;
    if (ReadIntegerText(edit->text(), value)) {
        field = value;
        return;
    }
    refused.Add(what, edit->text());
    edit->setText(blankZero ? BlankZeroText(field) : QString::number(field));
}

void TakeInteger(QComboBox *box, qint32 &field, const QString &what, RefusedNumbers &refused)
{
    qint32 value = 0;
    if (ReadIntegerText(box->currentText(), value)) {
        field = value;
        return;
    }
    refused.Add(what, box->currentText());
    ShowComboText(box, QString::number(field));
}

enum class ZeroShown { AsNone, AsNumber };

void TakeHundredths(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbers &refused, ZeroShown zero)
{
    qint32 value = 0;
    if (ReadHundredthsText(edit->text(), value)) {
        field = value;
        return;
    }
    refused.Add(what, edit->text());
    edit->setText(zero == ZeroShown::AsNone ? HundredthsOrNoneText(field) : HundredthsText(field));
}

// Distance fields also take feet ("3281F"), in case the field is read back before its own exit
// handler has rewritten it in metres.
void TakeMetres(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbers &refused)
{
    const WholeMetresEntry entry = ReadWholeMetres(edit->text());
    if (entry.Kind == TypedValue::Invalid) {
        refused.Add(what, edit->text());
        edit->setText(BlankZeroText(field));
        return;
    }
    field = entry.Metres;
    if (entry.Kind == TypedValue::Converted)
        edit->setText(entry.Text);
}

void TakeHundredthsMetres(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbers &refused)
{
    const HundredthsMetresEntry entry = ReadHundredthsMetres(edit->text());
    if (entry.Kind == TypedValue::Invalid) {
        refused.Add(what, edit->text());
        edit->setText(HundredthsText(field));
        return;
    }
    field = entry.Hundredths;
    if (entry.Kind == TypedValue::Converted)
        edit->setText(entry.Text);
}

// Temperatures also take Fahrenheit ("-4F").
void TakeTemperature(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbers &refused)
{
    const QString celsius = FahrenheitEntryToCelsius(edit->text());
    if (!celsius.isEmpty())
        edit->setText(celsius);
    TakeInteger(edit, field, what, refused, true);
}

// A picker shows whole seconds of a stored value; the value is taken back only when the user
// changed what the picker shows, so reading back an untouched picker changes nothing.
void TakeDate(QDateEdit *picker, DateTimeValue &field)
{
    if (picker->date() != FromDateValue(field))
        field = ToDateValue(picker->date());
}

void TakeTime(QTimeEdit *picker, DateTimeValue &field)
{
    if (picker->time() != TimeOfDay(field))
        field = double(picker->time().msecsSinceStartOfDay()) / 86400000.0;
}

// The sport of the header as the Discipline and Event groups would give it back.
bool GroupsShowHeader(const THeaderTab &tab, const HeaderDataType &h)
{
    return tab.SportGroup->ItemIndex() == SportOfHeader(h) && tab.RaceTypeGroup->ItemIndex() == EventOfHeader(h);
}

bool JudgedEvent(const HeaderDataType &h)
{
    return IsHalfpipe(h) || IsSlopestyle(h) || IsBigAir(h);
}

// The officials' rows of the Officials tab, in its row order.
OfficialType OfficialsDataType::*const OfficialRowFields[] = {
    &OfficialsDataType::TD,          &OfficialsDataType::Ref,        &OfficialsDataType::AsstRef,
    &OfficialsDataType::ChiefOfRace, &OfficialsDataType::ChiefOfCrs, &OfficialsDataType::StartRef,
    &OfficialsDataType::FinishRef,   &OfficialsDataType::CrsSetter1, &OfficialsDataType::CrsSetter2,
    &OfficialsDataType::RaceAdmin,   &OfficialsDataType::ChiefOfTC,  &OfficialsDataType::PacketAssembler,
};
constexpr int PacketAssemblerRow = 11;

const QString DefaultJudgeFunctions[MaxJudges] = {QStringLiteral("Motion"),
                                                  QStringLiteral("Rotation"),
                                                  QStringLiteral("Amplitude"),
                                                  QStringLiteral("Overall Impression"),
                                                  QStringLiteral("Overall Impression"),
                                                  QStringLiteral("Overall Impression")};

} // namespace

void TMainForm::WriteHeaderToMainForm()
{
    WriteHeaderToMainForm(CurrentHalf().NonComp);
}

void TMainForm::ReadHeaderFromMainForm()
{
    ReadHeaderFromMainForm(CurrentHalf().NonComp);
}

void TMainForm::WriteHeaderToMainForm(NonCompType &nc)
{
    GuardedVoid(Module, WriteLine, [&] {
        // The read-back stays off while the controls are half written (a focus change caused by
        // hiding a field would otherwise store it).
        const QScopedValueRollback<bool> loading(WindowState().RaceLoading, true);
        HeaderDataType &h = nc.Header;
        THeaderTab &t = *HeaderTab;
        const int line = WriteLine;

        // 1. Race name, sport and event, the rest of block A.
        Row(line, [&] { t.Edit3->setText(h.RaceName); });
        Row(line, [&] {
            if (t.SportGroup->ItemIndex() < 0 || !GroupsShowHeader(t, h))
                SelectSportAndEvent(h);
            UpdateEventWindowState();
        });
        Row(line, [&] { t.ComboBox20->setCurrentIndex(RaceLevelItemOfLetter(h.RaceLevel)); });
        Row(line, [&] {
            // The level box belongs to board and freeski races; elsewhere it shows nothing, so
            // that a level left from another half is never read into this one.
            ShowComboItem(t.SnowboardLevelCombo, h.Snowboard || h.Freestyle ? h.SnowboardLevel - 1 : -1);
        });
        Row(line, [&] { t.SBOverwritePtsRangeCheck->setChecked(h.SnowboardOverwritePtsRange); });
        Row(line, [&] { ShowNumber(t.SBPointsMaxEdit, h.SnowboardOverwriteMaxPts); });
        Row(line, [&] { ShowNumber(t.SBPointsMinEdit, h.SnowboardOverwriteMinPts); });
        Row(line, [&] { t.ScoredCheckBox->setChecked(h.ScoredRace); });
        Row(line, [&] { ShowNumber(t.Edit53, h.NumQual2ndRun); });
        Row(line, [&] { t.ClassicOrFree->SetItemIndex(h.XCClassic ? 0 : 1); });
        Row(line, [&] { t.XCDistanceEdit->setText(h.XCDistance); });
        Row(line, [&] {
            t.USCSACheckBox->setChecked(h.USCSAEvent);
            ShowUSCSAControls(h.USCSAEvent);
        });
        Row(line, [&] { t.TelemarkCheckBox->setChecked(h.TelemarkEvent); });
        Row(line, [&] { t.ParaEventCheckBox->setChecked(h.ParaEvent); });

        // 2. and 3. Round items and the repairs of judged and cross events.
        const bool judged = JudgedEvent(h);
        const bool cross = IsCrossEvent(h);
        Row(line, [&] {
            if (judged || cross)
                ReplaceComboItems(t.NumberRoundsCombo, NumberRoundsItems(cross));
        });
        Row(line, [&] { RepairJudgedSettings(h, judged, cross); });

        // 4. Block J.
        Row(line, [&] { ShowComboItem(t.NumberRoundsCombo, h.SnowboardRounds - 1); });
        Row(line, [&] { ShowComboItem(t.CurrentRoundCombo, h.SnowboardCurrentRound - 1); });
        Row(line, [&] {
            ReplaceComboItems(t.NumberJudgesCombo, NumberJudgesItems(cross));
            ShowComboText(t.NumberJudgesCombo, QString::number(cross ? h.BXNumberInHeat : h.SnowboardNumJudges));
        });
        Row(line, [&] {
            ReplaceComboItems(t.ScoreBestCombo, ScoreBestItems(cross, h.BXNumberInHeat));
            ShowComboText(t.ScoreBestCombo, QString::number(cross ? h.BXNumberAdvance : h.SnowboardNumBest));
        });
        Row(line, [&] {
            if (!cross)
                return;
            t.BXInfoLabel->setText(QString());
            t.BXInfoLabel->setGeometry(443, 388, 300, 70);
            t.BXInfoLabel->setText(QString(CrossHeatSummary(h)).replace(u'\r', u'\n'));
        });
        Row(line, [&] { t.CheckBox2->setChecked(h.BXConsolationHeat); });
        Row(line, [&] { ShowComboText(t.ScoreBestOfCombo, QString::number(h.SnowboardBestOf)); });

        // 5. Block B.
        Row(line, [&] { ShowDate(t.DateTimePicker1, h.RaceDate); });
        Row(line, [&] { ShowComboText(t.ComboBox22, QString::number(h.NumInTopSeed)); });
        Row(line, [&] { ShowComboText(t.ReverseCombo, QString::number(h.NumToReverse)); });
        Row(line, [&] { t.Edit5->setText(HundredthsOrNoneText(h.RaceFee)); });
        Row(line, [&] { t.Edit7->setText(h.USSARaceCode); });
        Row(line, [&] { t.USSARaceCodeFemaleEdit->setText(h.USSARaceCodeF); });
        Row(line, [&] { t.Edit8->setText(HundredthsOrNoneText(h.USSAAppPenalty)); });
        Row(line, [&] { t.FISCodeEdit->setText(h.FisRaceCode); });
        Row(line, [&] { t.Edit10->setText(HundredthsOrNoneText(h.FISAppPenalty)); });
        Row(line, [&] { t.Edit4->setText(h.RaceLocation); });
        Row(line, [&] { ShowBlankZero(t.Edit11, h.StartElev); });
        Row(line, [&] { ShowBlankZero(t.Edit12, h.FinishElev); });
        Row(line, [&] {
            t.Label68->setText(BlankZeroText(qint64(h.StartElev) - h.FinishElev));
            t.Label68->setVisible(!h.XC);
        });
        Row(line, [&] { ShowBlankZero(t.Edit27, h.CrsLength); });
        Row(line, [&] { t.Edit51->setText(nc.RunData[1].Homologation); });
        Row(line, [&] { t.Edit84->setText(h.SCRaceLocation); });
        Row(line, [&] { ShowBlankZero(t.Edit85, h.SCStartElev); });
        Row(line, [&] { ShowBlankZero(t.Edit86, h.SCFinishElev); });
        Row(line, [&] { t.Label177->setText(BlankZeroText(qint64(h.SCStartElev) - h.SCFinishElev)); });
        Row(line, [&] { ShowBlankZero(t.Edit88, h.SCCrsLength); });
        Row(line, [&] { t.Edit87->setText(nc.RunData[2].Homologation); });
        Row(line, [&] { ShowComboText(t.SCEvent1Combo, h.SCEventOne.isEmpty() ? ChooseEvent : h.SCEventOne); });
        Row(line, [&] { ShowComboText(t.SCEvent2Combo, h.SCEventTwo.isEmpty() ? ChooseEvent : h.SCEventTwo); });
        Row(line, [&] {
            if (QAction *item = Action(QStringLiteral("StartListforhandtimers1")))
                item->setVisible(!h.Masters && !IsFISLevel(h.RaceLevel));
        });
        Row(line, [&] { t.Edit43->setText(h.GoverningBody); });
        Row(line, [&] { t.Edit44->setText(h.LGB); });
        Row(line, [&] { t.Edit45->setText(h.Country); });
        Row(line, [&] { ShowComboText(t.ComboBox21, h.State); });
        Row(line, [&] { ShowComboText(t.ComboBox23, h.Division); });
        Row(line, [&] { ShowComboText(t.ComboBox24, h.ClubName); });
        Row(line, [&] { ShowComboText(t.ComboBox25, h.SkiAreaName); });
        Row(line, [&] { ShowComboText(t.ComboBox26, h.TimingEquipment); });

        // 6. Weather group and the Intermediates / Speed Traps tab.
        TRunDataTab &r = *RunDataTab;
        TIntervalsTab &iv = *IntervalsTab;
        Row(line, [&] { ShowComboText(r.ComboBox28, h.Weather); });
        Row(line, [&] { ShowComboText(r.ComboBox27, h.Snow); });
        Row(line, [&] { ShowBlankZero(r.Edit47, h.StartTemp); });
        Row(line, [&] { ShowBlankZero(r.Edit46, h.FinishTemp); });
        Row(line, [&] { ShowComboItem(iv.NumIntervalsCombo, h.NumIntervals); });
        Row(line, [&] { ShowComboItem(iv.NumSTCombo, h.ST.STNumSTs); });
        for (int i = 1; i <= MaxSpeedTraps; ++i) {
            Row(line, [&] { iv.STLengthEdits[i]->setText(HundredthsText(h.ST.STLength[i])); });
            Row(line, [&] { iv.STDescriptionEdits[i]->setText(h.ST.STDescription[i]); });
        }
        Row(line, [&] { ShowComboItem(iv.STDistanceUnitsCombo, h.ST.STDistanceUnits); });
        Row(line, [&] { ShowComboItem(iv.STSpeedUnitsCombo, h.ST.STSpeedUnits); });

        // 7. Notes.
        Row(line, [&] { WriteNotesToForm(nc.Notes); });

        // 8. The run groups and the Factors / Lists tab.
        Row(line, [&] { ShowTime(r.DateTimePicker3, nc.RunData[1].StartTime); });
        Row(line, [&] { ShowBlankZero(r.Edit13, nc.RunData[1].NumGates); });
        Row(line, [&] { ShowBlankZero(r.Edit50, nc.RunData[1].NumDirChanges); });
        for (int i = 1; i <= MaxForerunners; ++i)
            Row(line, [&] { ShowName(r.FirstRunForerunners[i], nc.RunData[1].Forunner[i].Name); });
        Row(line, [&] { ShowTime(r.DateTimePicker2, nc.RunData[2].StartTime); });
        Row(line, [&] { ShowBlankZero(r.Edit48, nc.RunData[2].NumGates); });
        Row(line, [&] { ShowBlankZero(r.Edit52, nc.RunData[2].NumDirChanges); });
        for (int i = 1; i <= 5; ++i)
            Row(line, [&] { ShowName(r.SecondRunForerunners[i], nc.RunData[2].Forunner[i].Name); });

        TFactorsTab &f = *FactorsTab;
        FFactorsDataType &ff = nc.FFactors;
        for (int code = 1; code <= 6; ++code) {
            Row(line, [&] { ShowNumber(f.FNumberEdits[code], ff.FNumber[code]); });
            Row(line, [&] { ShowNumber(f.USSAMaxSeedEdits[code], ff.USSAMaxSeed[code]); });
            Row(line, [&] { ShowNumber(f.FISMaxSeedEdits[code], ff.FISMaxSeed[code]); });
        }
        Row(line, [&] {
            // Cross-country F-values that were never set take the usual ones, in the record too.
            const qint32 defaults[] = {800, 1000, 600};
            for (int i = 1; i <= 3; ++i)
                if (ff.XCFNumber[i] == 0)
                    ff.XCFNumber[i] = defaults[i - 1];
        });
        Row(line, [&] { ShowNumber(f.Edit69, ff.XCFNumber[1]); });
        Row(line, [&] { ShowNumber(f.Edit70, ff.XCFNumber[2]); });
        Row(line, [&] { ShowNumber(f.Edit71, ff.XCFNumber[3]); });
        Row(line, [&] { ShowNumber(f.Edit40, ff.CategoryAdder[1]); });
        Row(line, [&] { ShowNumber(f.Edit41, ff.CategoryAdder[2]); });
        Row(line, [&] { ShowNumber(f.Edit42, ff.CategoryAdder[3]); });
        Row(line, [&] { ShowNumber(f.SSAAdderEdit, ff.CategoryAdder[4]); });
        Row(line, [&] { ShowPointsListChoices(); });

        // 9. Officials, judges, jury and judge functions.
        TOfficialsTab &o = *OfficialsTab;
        const QList<TOfficialsTab::PersonRow> officials = o.OfficialRows();
        for (int i = 0; i < officials.size() && i < int(std::size(OfficialRowFields)); ++i)
            Row(line, [&] {
                const OfficialType &person = nc.Officials.*OfficialRowFields[i];
                ShowName(officials[i].NameBox, person.Name);
                officials[i].NumberBox->setText(i == PacketAssemblerRow ? nc.Officials.PacketAssemblerPhone
                                                                        : person.USSANum);
                if (i == 0)
                    o.Edit2->setText(nc.Officials.TDFISNumber);
            });
        const QList<TOfficialsTab::JudgeRow> judges = o.JudgeRows();
        Row(line, [&] {
            ShowName(o.ComboBox49, h.HalfPHeadJudge.Name);
            o.Edit64->setText(h.HalfPHeadJudge.USSANum);
        });
        for (int i = 0; i < judges.size() && i < MaxJudges; ++i)
            Row(line, [&] {
                ShowName(judges[i].NameBox, h.HalfPJudge[i + 1].Name);
                judges[i].NumberBox->setText(h.HalfPJudge[i + 1].USSANum);
            });
        Row(line, [&] {
            ShowName(o.ComboBox19, h.XCJury[1].Name);
            o.Edit6->setText(h.XCJury[1].USSANum);
            ShowName(o.ComboBox50, h.XCJury[2].Name);
            o.Edit68->setText(h.XCJury[2].USSANum);
        });
        for (int i = 0; i < judges.size() && i < MaxJudges; ++i)
            Row(line, [&] {
                if (h.HalfPJudgeFunction[i + 1].isEmpty())
                    h.HalfPJudgeFunction[i + 1] = DefaultJudgeFunctions[i];
                judges[i].FunctionBox->setText(h.HalfPJudgeFunction[i + 1]);
            });

        // 10. Block T.
        Row(line, [&] { t.Edit65->setText(HundredthsText(h.HalfPInclination)); });
        Row(line, [&] { t.Edit66->setText(HundredthsText(h.HalfPLength)); });
        Row(line, [&] { t.Edit67->setText(HundredthsText(h.HalfPWidth)); });
        Row(line, [&] { t.BXBestCheckBox->setChecked(h.BXBest); });
        Row(line, [&] { t.TTRCheckBox->setChecked(h.TTR); });
        Row(line, [&] { t.SwapSnowboardFreeskiCheckBox->setChecked(h.SwapSnowboardFreeski); });
        Row(line, [&] { t.HalfPAverageBox->setChecked(h.HalfPAverage); });
        Row(line, [&] { t.HalfPDropHiLowBox->setChecked(h.HalfPDropHiLow); });
        Row(line, [&] { ShowNumber(t.Edit72, h.SSJumps); });
        Row(line, [&] { t.Edit73->setText(TrimBlanks(h.SSOptionsTable)); });
        Row(line, [&] { ShowNumber(t.Edit74, h.SSRails); });
        Row(line, [&] { ShowNumber(t.Edit75, h.SSOPtionsRail); });
        Row(line, [&] { ShowNumber(t.Edit76, h.SSRailOne); });
        Row(line, [&] { ShowNumber(t.Edit77, h.SSRailTwo); });
        Row(line, [&] { ShowNumber(t.Edit78, h.SSRailThree); });

        // 11. The Zentrova tab, its set-up, the FIS live tab.
        TZentrovaTab &z = *ZentrovaTab;
        const RTDataType &rt = nc.RTData;
        Row(line, [&] { ShowComboText(z.RTCountryCombo, rt.RTCountry); });
        Row(line, [&] { ShowComboText(z.RTStateCombo, rt.RTState); });
        Row(line, [&] { z.RTResortEdit->setText(rt.RTResort); });
        Row(line, [&] { z.RTRaceNameEdit->setText(rt.RTRaceName); });
        Row(line, [&] { z.RTUserIDEdit->setText(rt.RTUserID); });
        Row(line, [&] { z.ShowPassword(rt.RTPassword); });
        Row(line, [&] { ShowComboText(z.RTRaceTypeCombo, rt.RTRaceType); });
        Row(line, [&] { z.RTSexLabel->setText(rt.RTSex); });
        Row(line,
            [&] { z.RTDatePicker->setDate(rt.RTDate == 0 ? FromDateValue(TodayDate()) : FromDateValue(rt.RTDate)); });
        Row(line, [&] { z.RTTimePicker->setTime(rt.RTTime == 0 ? QTime(5, 0) : TimeOfDay(rt.RTTime)); });
        Row(line, [&] {
            ShowComboText(z.RTLocationLogoCombo, rt.RTLocationLogo.isEmpty() ? ChooseLogo : rt.RTLocationLogo);
        });
        Row(line, [&] { ShowComboText(z.RTRaceLogoCombo, rt.RTRaceLogo.isEmpty() ? ChooseLogo : rt.RTRaceLogo); });
        Row(line, [&] { z.RTSendDataCheckbox->setChecked(!rt.RTDontSend); });
        Row(line, [&] { z.RTDisableChatterCheckBox->setChecked(rt.RTDisableChatter); });
        Row(line, [&] { SetRT(); });
        TFISLiveTab &fl = *FISLiveTab;
        Row(line, [&] { fl.FISLiveRadio->SetItemIndex(nc.FISLiveData.FISLiveWhoRegistered); });
        Row(line, [&] { fl.FISLivePWEdit->setText(nc.FISLiveData.FISLivePassword); });
        Row(line, [&] { fl.FISLiveCheckBox->setChecked(nc.FISLiveData.FISLiveSending); });

        // 12. The window takes the shape of the race.
        Row(line, [&] { ConfigureMainFormForRace(); });
    });
}

void TMainForm::ReadHeaderFromMainForm(NonCompType &nc)
{
    if (WindowState().RaceLoading)
        return;
    RefusedNumbers refused;
    GuardedVoid(Module, ReadLine, [&] {
        HeaderDataType &h = nc.Header;
        THeaderTab &t = *HeaderTab;
        const int line = ReadLine;

        // Block A: name, sport, event and level first; the cross-country rows by the sport just taken.
        Row(line, [&] { h.RaceName = t.Edit3->text(); });
        Row(line, [&] {
            const int sport = t.SportGroup->ItemIndex();
            ApplySportToHeader(h, sport);
            if (sport >= 0 && sport <= SportFreeski)
                ApplyEventToHeader(h, sport, t.RaceTypeGroup->ItemIndex(), t.BXBestCheckBox->isChecked(),
                                   t.PGSQualifyingRadio->ItemIndex());
        });
        Row(line, [&] {
            QStringList items;
            for (int i = 0; i < t.ComboBox20->count(); ++i)
                items << t.ComboBox20->itemText(i);
            h.RaceLevel = RaceLevelFromComboText(t.ComboBox20->currentText(), items, h.RaceLevel);
        });
        Row(line, [&] {
            const int item = t.SnowboardLevelCombo->findText(t.SnowboardLevelCombo->currentText(),
                                                             Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (item >= 0 && !t.SnowboardLevelCombo->currentText().isEmpty())
                h.SnowboardLevel = item + 1;
        });
        Row(line, [&] { h.SnowboardOverwritePtsRange = t.SBOverwritePtsRangeCheck->isChecked(); });
        Row(line,
            [&] { TakeInteger(t.SBPointsMaxEdit, h.SnowboardOverwriteMaxPts, Caption(t.Label167, {}), refused); });
        Row(line,
            [&] { TakeInteger(t.SBPointsMinEdit, h.SnowboardOverwriteMinPts, Caption(t.Label168, {}), refused); });
        Row(line, [&] {
            if (!h.XC)
                return;
            const int technique = t.ClassicOrFree->ItemIndex();
            h.XCClassic = technique == 0;
            h.RaceType = technique + 1;
        });
        Row(line, [&] {
            if (h.XC)
                h.XCDistance = t.XCDistanceEdit->text();
        });

        // Block J, into the cross-event or the judged-event fields by the event just taken. A
        // rounds box that shows nothing (a count it has no item for) keeps the field.
        Row(line, [&] {
            if (!t.NumberRoundsCombo->currentText().isEmpty())
                h.SnowboardRounds = LeadingNumber(t.NumberRoundsCombo->currentText());
        });
        Row(line, [&] {
            if (!t.CurrentRoundCombo->currentText().isEmpty())
                h.SnowboardCurrentRound = LeadingNumber(t.CurrentRoundCombo->currentText());
        });
        Row(line, [&] {
            const bool cross = IsCrossEvent(h);
            TakeInteger(t.NumberJudgesCombo, cross ? h.BXNumberInHeat : h.SnowboardNumJudges,
                        Caption(cross ? t.Label136 : t.Label109, {}), refused);
            TakeInteger(t.ScoreBestCombo, cross ? h.BXNumberAdvance : h.SnowboardNumBest,
                        Caption(cross ? t.Label137 : t.Label110, {}), refused);
        });
        Row(line, [&] { h.BXConsolationHeat = t.CheckBox2->isChecked(); });
        Row(line, [&] { TakeInteger(t.ScoreBestOfCombo, h.SnowboardBestOf, QStringLiteral("Runs"), refused); });
        Row(line, [&] {
            h.ScoredRace = t.ScoredCheckBox->isChecked();
            // A national-level masters race is never scored.
            if (h.Masters && h.RaceLevel == u'U')
                h.ScoredRace = false;
        });
        Row(line, [&] { TakeInteger(t.Edit53, h.NumQual2ndRun, Caption(t.Label104, {}), refused); });

        // Block B.
        Row(line, [&] { TakeDate(t.DateTimePicker1, h.RaceDate); });
        Row(line, [&] { TakeInteger(t.ComboBox22, h.NumInTopSeed, Caption(t.Label51, {}), refused); });
        Row(line, [&] { TakeInteger(t.ReverseCombo, h.NumToReverse, Caption(t.Label164, {}), refused); });
        Row(line, [&] { TakeHundredths(t.Edit5, h.RaceFee, QStringLiteral("Race Fee"), refused, ZeroShown::AsNone); });
        Row(line, [&] { h.USSARaceCode = t.Edit7->text(); });
        Row(line, [&] { h.USSARaceCodeF = t.USSARaceCodeFemaleEdit->text(); });
        Row(line,
            [&] { TakeHundredths(t.Edit8, h.USSAAppPenalty, Caption(t.Label55, {}), refused, ZeroShown::AsNone); });
        Row(line, [&] { h.FisRaceCode = t.FISCodeEdit->text(); });
        Row(line,
            [&] { TakeHundredths(t.Edit10, h.FISAppPenalty, Caption(t.Label57, {}), refused, ZeroShown::AsNone); });
        Row(line, [&] { h.RaceLocation = t.Edit4->text(); });
        Row(line, [&] { TakeMetres(t.Edit11, h.StartElev, Caption(t.Label59, {}), refused); });
        Row(line, [&] { TakeMetres(t.Edit12, h.FinishElev, Caption(t.Label60, {}), refused); });
        Row(line, [&] { TakeMetres(t.Edit27, h.CrsLength, Caption(t.Label62, {}), refused); });
        Row(line, [&] { nc.RunData[1].Homologation = t.Edit51->text(); });
        Row(line, [&] { h.SCRaceLocation = t.Edit84->text(); });
        Row(line, [&] { TakeMetres(t.Edit85, h.SCStartElev, QStringLiteral("Start Elevation"), refused); });
        Row(line, [&] { TakeMetres(t.Edit86, h.SCFinishElev, QStringLiteral("Finish Elevation"), refused); });
        Row(line, [&] { TakeMetres(t.Edit88, h.SCCrsLength, Caption(t.Label180, {}), refused); });
        Row(line, [&] { nc.RunData[2].Homologation = t.Edit87->text(); });
        Row(line, [&] {
            const QString one = t.SCEvent1Combo->currentText();
            h.SCEventOne = one == ChooseEvent ? QString() : one;
        });
        Row(line, [&] {
            const QString two = t.SCEvent2Combo->currentText();
            h.SCEventTwo = two == ChooseEvent ? QString() : two;
        });
        Row(line, [&] { TakeMetres(t.XCHDEdit, h.XCHD, QStringLiteral("Height Diff."), refused); });
        Row(line, [&] { TakeMetres(t.XCMCEdit, h.XCMC, QStringLiteral("Maximum Climb"), refused); });
        Row(line, [&] { TakeMetres(t.XCTCEdit, h.XCTC, QStringLiteral("Total Climb"), refused); });
        Row(line, [&] { h.ExtraLineForReport = TrimBlanks(t.ExtraLineForReportEdit->text()); });
        Row(line, [&] { h.PGSHowQualify = t.PGSQualifyingRadio->ItemIndex(); });
        Row(line, [&] { h.PGSNumQualify = t.PGSNumQualifyCombo->currentIndex(); });
        Row(line, [&] { h.PGSPSL = t.PGSPSLRadio->ItemIndex(); });
        Row(line, [&] { h.GoverningBody = t.Edit43->text(); });
        Row(line, [&] { h.LGB = t.Edit44->text(); });
        Row(line, [&] { h.Country = t.Edit45->text(); });
        Row(line, [&] { h.State = t.ComboBox21->currentText(); });
        Row(line, [&] { h.Division = t.ComboBox23->currentText(); });
        Row(line, [&] { h.ClubName = t.ComboBox24->currentText(); });
        Row(line, [&] { h.SkiAreaName = t.ComboBox25->currentText(); });
        Row(line, [&] { h.TimingEquipment = t.ComboBox26->currentText(); });

        // Weather group and the Intermediates / Speed Traps tab.
        TRunDataTab &r = *RunDataTab;
        TIntervalsTab &iv = *IntervalsTab;
        Row(line, [&] { h.Weather = r.ComboBox28->currentText(); });
        Row(line, [&] { h.Snow = r.ComboBox27->currentText(); });
        Row(line, [&] { TakeTemperature(r.Edit47, h.StartTemp, Caption(r.Label72, {}), refused); });
        Row(line, [&] { TakeTemperature(r.Edit46, h.FinishTemp, Caption(r.Label73, {}), refused); });
        Row(line, [&] {
            const QString count = iv.NumIntervalsCombo->currentText();
            h.NumIntervals = count == u"none" ? 0 : qint32(StrToInt64Safe(count));
        });
        Row(line, [&] { h.ST.STNumSTs = qMax(0, iv.NumSTCombo->currentIndex()); });
        for (int i = 1; i <= MaxSpeedTraps; ++i) {
            Row(line, [&] {
                TakeHundredths(iv.STLengthEdits[i], h.ST.STLength[i], QStringLiteral("Speed Trap Length"), refused,
                               ZeroShown::AsNumber);
                iv.STLengthEdits[i]->setText(HundredthsText(h.ST.STLength[i]));
            });
            Row(line, [&] { h.ST.STDescription[i] = iv.STDescriptionEdits[i]->text(); });
        }
        Row(line, [&] { h.ST.STDistanceUnits = qMax(0, iv.STDistanceUnitsCombo->currentIndex()); });
        Row(line, [&] { h.ST.STSpeedUnits = qMax(0, iv.STSpeedUnitsCombo->currentIndex()); });

        // The three flags of block A, and the notes.
        Row(line, [&] { h.USCSAEvent = t.USCSACheckBox->isChecked(); });
        Row(line, [&] { h.TelemarkEvent = t.TelemarkCheckBox->isChecked(); });
        Row(line, [&] { h.ParaEvent = t.ParaEventCheckBox->isChecked(); });
        Row(line, [&] { ReadNotesFromForm(nc.Notes); });

        // The run groups and the Factors / Lists tab.
        Row(line, [&] { TakeTime(r.DateTimePicker3, nc.RunData[1].StartTime); });
        Row(line, [&] { TakeInteger(r.Edit13, nc.RunData[1].NumGates, Caption(r.Label80, {}), refused, true); });
        Row(line, [&] { TakeInteger(r.Edit50, nc.RunData[1].NumDirChanges, Caption(r.Label76, {}), refused, true); });
        for (int i = 1; i <= MaxForerunners; ++i)
            Row(line, [&] { nc.RunData[1].Forunner[i].Name = r.FirstRunForerunners[i]->currentText(); });
        Row(line, [&] { TakeTime(r.DateTimePicker2, nc.RunData[2].StartTime); });
        Row(line, [&] { TakeInteger(r.Edit48, nc.RunData[2].NumGates, Caption(r.Label82, {}), refused, true); });
        Row(line, [&] { TakeInteger(r.Edit52, nc.RunData[2].NumDirChanges, Caption(r.Label103, {}), refused, true); });
        for (int i = 1; i <= 5; ++i)
            Row(line, [&] { nc.RunData[2].Forunner[i].Name = r.SecondRunForerunners[i]->currentText(); });

        TFactorsTab &f = *FactorsTab;
        FFactorsDataType &ff = nc.FFactors;
        const QLabel *columns[] = {f.Label22, f.Label23, f.Label24, f.Label25, f.Label169, f.Label170};
        for (int code = 1; code <= 6; ++code) {
            const QString column = Caption(columns[code - 1], {});
            Row(line, [&] {
                TakeInteger(f.FNumberEdits[code], ff.FNumber[code], Caption(f.Label17, {}) + u' ' + column, refused);
            });
            Row(line, [&] {
                TakeInteger(f.USSAMaxSeedEdits[code], ff.USSAMaxSeed[code], Caption(f.Label20, {}) + u' ' + column,
                            refused);
            });
            Row(line, [&] {
                TakeInteger(f.FISMaxSeedEdits[code], ff.FISMaxSeed[code], Caption(f.Label21, {}) + u' ' + column,
                            refused);
            });
        }
        Row(line, [&] { TakeInteger(f.Edit69, ff.XCFNumber[1], Caption(f.Label142, {}), refused); });
        Row(line, [&] { TakeInteger(f.Edit70, ff.XCFNumber[2], Caption(f.Label143, {}), refused); });
        Row(line, [&] { TakeInteger(f.Edit71, ff.XCFNumber[3], Caption(f.Label144, {}), refused); });
        Row(line, [&] { TakeInteger(f.Edit40, ff.CategoryAdder[1], Caption(f.Label29, {}), refused); });
        Row(line, [&] { TakeInteger(f.Edit41, ff.CategoryAdder[2], Caption(f.Label30, {}), refused); });
        Row(line, [&] { TakeInteger(f.Edit42, ff.CategoryAdder[3], Caption(f.Label31, {}), refused); });
        Row(line, [&] { TakeInteger(f.SSAAdderEdit, ff.CategoryAdder[4], Caption(f.SSAAdderLabel, {}), refused); });

        // The Officials tab, block T and the jury.
        TOfficialsTab &o = *OfficialsTab;
        const QList<TOfficialsTab::PersonRow> officials = o.OfficialRows();
        for (int i = 0; i < officials.size() && i < int(std::size(OfficialRowFields)); ++i)
            Row(line, [&] {
                OfficialType &person = nc.Officials.*OfficialRowFields[i];
                person.Name = officials[i].NameBox->currentText();
                if (i == PacketAssemblerRow)
                    nc.Officials.PacketAssemblerPhone = officials[i].NumberBox->text();
                else
                    person.USSANum = officials[i].NumberBox->text();
                if (i == 0)
                    nc.Officials.TDFISNumber = o.Edit2->text();
            });
        const QList<TOfficialsTab::JudgeRow> judges = o.JudgeRows();
        Row(line, [&] {
            h.HalfPHeadJudge.Name = o.ComboBox49->currentText();
            h.HalfPHeadJudge.USSANum = o.Edit64->text();
        });
        for (int i = 0; i < judges.size() && i < MaxJudges; ++i)
            Row(line, [&] {
                h.HalfPJudge[i + 1].Name = judges[i].NameBox->currentText();
                h.HalfPJudge[i + 1].USSANum = judges[i].NumberBox->text();
                h.HalfPJudgeFunction[i + 1] = judges[i].FunctionBox->text();
            });

        Row(line, [&] {
            TakeHundredths(t.Edit65, h.HalfPInclination, Caption(t.Label130, {}), refused, ZeroShown::AsNumber);
        });
        Row(line, [&] { TakeHundredthsMetres(t.Edit66, h.HalfPLength, Caption(t.Label131, {}), refused); });
        Row(line, [&] { TakeHundredthsMetres(t.Edit67, h.HalfPWidth, Caption(t.Label132, {}), refused); });
        Row(line, [&] { h.BXBest = t.BXBestCheckBox->isChecked(); });
        Row(line, [&] { h.TTR = t.TTRCheckBox->isChecked(); });
        Row(line, [&] { h.SwapSnowboardFreeski = t.SwapSnowboardFreeskiCheckBox->isChecked(); });
        Row(line, [&] { h.HalfPAverage = t.HalfPAverageBox->isChecked(); });
        Row(line, [&] { h.HalfPDropHiLow = t.HalfPDropHiLowBox->isChecked(); });
        Row(line, [&] { TakeInteger(t.Edit72, h.SSJumps, QStringLiteral("Jumps"), refused); });
        Row(line, [&] { h.SSOptionsTable = TrimBlanks(t.Edit73->text()); });
        Row(line, [&] { TakeInteger(t.Edit74, h.SSRails, QStringLiteral("Rails"), refused); });
        Row(line, [&] { TakeInteger(t.Edit75, h.SSOPtionsRail, QStringLiteral("Options per Rail"), refused); });
        Row(line, [&] { TakeInteger(t.Edit76, h.SSRailOne, QStringLiteral("Rail 1"), refused); });
        Row(line, [&] { TakeInteger(t.Edit77, h.SSRailTwo, QStringLiteral("Rail 2"), refused); });
        Row(line, [&] { TakeInteger(t.Edit78, h.SSRailThree, QStringLiteral("Rail 3"), refused); });
        Row(line, [&] {
            h.XCJury[1].Name = o.ComboBox19->currentText();
            h.XCJury[1].USSANum = o.Edit6->text();
            h.XCJury[2].Name = o.ComboBox50->currentText();
            h.XCJury[2].USSANum = o.Edit68->text();
        });

        // The Zentrova and FIS live tabs.
        TZentrovaTab &z = *ZentrovaTab;
        RTDataType &rt = nc.RTData;
        Row(line, [&] { rt.RTCountry = z.RTCountryCombo->currentText(); });
        Row(line, [&] { rt.RTState = z.RTStateCombo->currentText(); });
        Row(line, [&] { rt.RTResort = z.RTResortEdit->text(); });
        Row(line, [&] { rt.RTRaceName = z.RTRaceNameEdit->text(); });
        Row(line, [&] { rt.RTUserID = z.RTUserIDEdit->text(); });
        Row(line, [&] {
            // The box shows what the half holds (after a reopen only a row of "*"); only a
            // password the user typed replaces it.
            if (z.PasswordTyped())
                rt.RTPassword = z.RTPasswordEdit->text();
        });
        Row(line, [&] { rt.RTRaceType = z.RTRaceTypeCombo->currentText(); });
        Row(line, [&] { rt.RTSex = z.RTSexLabel->text(); });
        Row(line, [&] { TakeDate(z.RTDatePicker, rt.RTDate); });
        Row(line, [&] { TakeTime(z.RTTimePicker, rt.RTTime); });
        Row(line, [&] {
            const QString logo = z.RTLocationLogoCombo->currentText();
            rt.RTLocationLogo = logo == ChooseLogo ? QString() : logo;
        });
        Row(line, [&] {
            const QString logo = z.RTRaceLogoCombo->currentText();
            rt.RTRaceLogo = logo == ChooseLogo ? QString() : logo;
        });
        Row(line, [&] { rt.RTDontSend = !z.RTSendDataCheckbox->isChecked(); });
        Row(line, [&] { rt.RTDisableChatter = z.RTDisableChatterCheckBox->isChecked(); });
        TFISLiveTab &fl = *FISLiveTab;
        Row(line, [&] { nc.FISLiveData.FISLiveWhoRegistered = fl.FISLiveRadio->ItemIndex(); });
        Row(line, [&] { nc.FISLiveData.FISLivePassword = fl.FISLivePWEdit->text(); });
        // The sending flag belongs to the box's own handler; the box only shows it again.
        Row(line, [&] { fl.FISLiveCheckBox->setChecked(nc.FISLiveData.FISLiveSending); });
    });

    if (!refused.Lines.isEmpty()) {
        static bool showing = false;
        if (showing)
            return;
        const QScopedValueRollback<bool> once(showing, true);
        ThePrompts().warning(QStringLiteral("Not a valid number, the previous value has been kept:\r\r") +
                             refused.Lines.join(u'\r'));
    }
}

void TMainForm::WriteNotesToForm(const NotesType &notes)
{
    GuardedVoid(Module, WriteNotesLine, [&] {
        if (!NotesForm)
            return;
        NotesForm->WriteNotes(notes);
    });
}

void TMainForm::ReadNotesFromForm(NotesType &notes)
{
    GuardedVoid(Module, ReadNotesLine, [&] {
        if (!NotesForm)
            return;
        NotesForm->ReadNotes(notes);
    });
}

void TMainForm::SetRT()
{
    GuardedVoid("Main", 2448, [this] {
        TZentrovaTab &z = *ZentrovaTab;
        const THeaderTab &t = *HeaderTab;
        const bool registered = CurrentHalf().NonComp.RTData.RTRaceID != 0;
        if (z.RTCountryCombo->currentText().isEmpty())
            ShowComboText(z.RTCountryCombo, t.Edit45->text());
        if (z.RTStateCombo->currentText().isEmpty())
            ShowComboText(z.RTStateCombo, t.ComboBox21->currentText());
        if (z.RTResortEdit->text().isEmpty())
            z.RTResortEdit->setText(t.ComboBox25->currentText());
        if (z.RTRaceTypeCombo->currentText().isEmpty() && t.RaceTypeGroup->ItemIndex() >= 0)
            ShowComboText(z.RTRaceTypeCombo, t.RaceTypeGroup->ItemText());
        z.RTSexLabel->setText(CapitalizeWords(GenderName(Race).toLower()));
        z.RTRegisterRaceButton->setText(registered ? QStringLiteral("Un-Register Race")
                                                   : QStringLiteral("Register Race"));
        for (QWidget *w : z.ListingControls())
            w->setEnabled(!registered);
        z.RTSendDataCheckbox->setEnabled(registered);
        z.RTDisableChatterCheckBox->setEnabled(registered);
    });
}

} // namespace pistora
