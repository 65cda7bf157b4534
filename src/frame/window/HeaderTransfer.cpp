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
#include "core/results/Judged.h"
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
    return tab.sportGroup->ItemIndex() == SportOfHeader(h) && tab.eventGroup->ItemIndex() == EventOfHeader(h);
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
        Row(line, [&] { t.raceNameEdit->setText(h.RaceName); });
        Row(line, [&] {
            if (t.sportGroup->ItemIndex() < 0 || !GroupsShowHeader(t, h))
                SelectSportAndEvent(h);
            UpdateEventWindowState();
        });
        Row(line, [&] { t.raceLevelBox->setCurrentIndex(RaceLevelItemOfLetter(h.RaceLevel)); });
        Row(line, [&] {
            // The level box belongs to board and freeski races; elsewhere it shows nothing, so
            // that a level left from another half is never read into this one.
            ShowComboItem(t.snowboardLevelBox, h.Snowboard || h.Freestyle ? h.SnowboardLevel - 1 : -1);
        });
        Row(line, [&] { t.overwritePointsRangeCheck->setChecked(h.SnowboardOverwritePtsRange); });
        Row(line, [&] { ShowNumber(t.maxPointsEdit, h.SnowboardOverwriteMaxPts); });
        Row(line, [&] { ShowNumber(t.minPointsEdit, h.SnowboardOverwriteMinPts); });
        Row(line, [&] { t.scoredCheck->setChecked(h.ScoredRace); });
        Row(line, [&] { ShowNumber(t.qualifySecondRunEdit, h.NumQual2ndRun); });
        Row(line, [&] { t.techniqueGroup->SetItemIndex(h.XCClassic ? 0 : 1); });
        Row(line, [&] { t.distanceEdit->setText(h.XCDistance); });
        Row(line, [&] {
            t.uscsaCheck->setChecked(h.USCSAEvent);
            ShowUSCSAControls(h.USCSAEvent);
        });
        Row(line, [&] { t.telemarkCheck->setChecked(h.TelemarkEvent); });
        Row(line, [&] { t.paraCheck->setChecked(h.ParaEvent); });

        // 2. and 3. Round items and the repairs of judged and cross events.
        const bool judged = JudgedEvent(h);
        const bool cross = IsCrossEvent(h);
        Row(line, [&] {
            if (judged || cross)
                ReplaceComboItems(t.roundsBox, NumberRoundsItems(cross));
        });
        Row(line, [&] { RepairJudgedSettings(h, judged, cross); });

        // 4. Block J.
        Row(line, [&] { ShowComboItem(t.roundsBox, h.SnowboardRounds - 1); });
        Row(line, [&] { ShowComboItem(t.currentRoundBox, h.SnowboardCurrentRound - 1); });
        Row(line, [&] {
            ReplaceComboItems(t.judgesBox, NumberJudgesItems(cross));
            ShowComboText(t.judgesBox, QString::number(cross ? h.BXNumberInHeat : h.SnowboardNumJudges));
        });
        Row(line, [&] {
            ReplaceComboItems(t.bestCountBox, ScoreBestItems(cross, h.BXNumberInHeat));
            ShowComboText(t.bestCountBox, QString::number(cross ? h.BXNumberAdvance : h.SnowboardNumBest));
        });
        Row(line, [&] {
            if (!cross)
                return;
            t.heatSummaryLabel->setText(QString());
            t.heatSummaryLabel->setGeometry(443, 388, 300, 70);
            t.heatSummaryLabel->setText(QString(CrossHeatSummary(h)).replace(u'\r', u'\n'));
        });
        Row(line, [&] { t.consolationHeatCheck->setChecked(h.BXConsolationHeat); });
        Row(line, [&] { ShowComboText(t.bestOfBox, QString::number(h.SnowboardBestOf)); });

        // 5. Block B.
        Row(line, [&] { ShowDate(t.raceDatePicker, h.RaceDate); });
        Row(line, [&] { ShowComboText(t.topSeedBox, QString::number(h.NumInTopSeed)); });
        Row(line, [&] { ShowComboText(t.reverseSecondRunBox, QString::number(h.NumToReverse)); });
        Row(line, [&] { t.raceFeeEdit->setText(HundredthsOrNoneText(h.RaceFee)); });
        Row(line, [&] { t.raceCodeEdit->setText(h.USSARaceCode); });
        Row(line, [&] { t.womenRaceCodeEdit->setText(h.USSARaceCodeF); });
        Row(line, [&] { t.nationalPenaltyEdit->setText(HundredthsOrNoneText(h.USSAAppPenalty)); });
        Row(line, [&] { t.fisCodeEdit->setText(h.FisRaceCode); });
        Row(line, [&] { t.fisPenaltyEdit->setText(HundredthsOrNoneText(h.FISAppPenalty)); });
        Row(line, [&] { t.courseNameEdit->setText(h.RaceLocation); });
        Row(line, [&] { ShowBlankZero(t.startElevationEdit, h.StartElev); });
        Row(line, [&] { ShowBlankZero(t.finishElevationEdit, h.FinishElev); });
        Row(line, [&] {
            t.verticalDropLabel->setText(BlankZeroText(qint64(h.StartElev) - h.FinishElev));
            t.verticalDropLabel->setVisible(!h.XC);
        });
        Row(line, [&] { ShowBlankZero(t.courseLengthEdit, h.CrsLength); });
        Row(line, [&] { t.homologationEdit->setText(nc.RunData[1].Homologation); });
        Row(line, [&] { t.secondCourseNameEdit->setText(h.SCRaceLocation); });
        Row(line, [&] { ShowBlankZero(t.secondStartElevationEdit, h.SCStartElev); });
        Row(line, [&] { ShowBlankZero(t.secondFinishElevationEdit, h.SCFinishElev); });
        Row(line, [&] { t.secondVerticalDropLabel->setText(BlankZeroText(qint64(h.SCStartElev) - h.SCFinishElev)); });
        Row(line, [&] { ShowBlankZero(t.secondCourseLengthEdit, h.SCCrsLength); });
        Row(line, [&] { t.secondHomologationEdit->setText(nc.RunData[2].Homologation); });
        Row(line, [&] { ShowComboText(t.combinedFirstEventBox, h.SCEventOne.isEmpty() ? ChooseEvent : h.SCEventOne); });
        Row(line,
            [&] { ShowComboText(t.combinedSecondEventBox, h.SCEventTwo.isEmpty() ? ChooseEvent : h.SCEventTwo); });
        Row(line, [&] {
            if (QAction *item = Action(QStringLiteral("StartListforhandtimers1")))
                item->setVisible(!h.Masters && !IsFISLevel(h.RaceLevel));
        });
        Row(line, [&] { t.governingBodyEdit->setText(h.GoverningBody); });
        Row(line, [&] { t.listBodyEdit->setText(h.LGB); });
        Row(line, [&] { t.countryEdit->setText(h.Country); });
        Row(line, [&] { ShowComboText(t.stateBox, h.State); });
        Row(line, [&] { ShowComboText(t.divisionBox, h.Division); });
        Row(line, [&] { ShowComboText(t.clubBox, h.ClubName); });
        Row(line, [&] { ShowComboText(t.skiAreaBox, h.SkiAreaName); });
        Row(line, [&] { ShowComboText(t.timingEquipmentBox, h.TimingEquipment); });

        // 6. Weather group and the Intermediates / Speed Traps tab.
        TRunDataTab &r = *RunDataTab;
        TIntervalsTab &iv = *IntervalsTab;
        Row(line, [&] { ShowComboText(r.weatherBox, h.Weather); });
        Row(line, [&] { ShowComboText(r.snowBox, h.Snow); });
        Row(line, [&] { ShowBlankZero(r.startTempEdit, h.StartTemp); });
        Row(line, [&] { ShowBlankZero(r.finishTempEdit, h.FinishTemp); });
        Row(line, [&] { ShowComboItem(iv.intermediatesBox, h.NumIntervals); });
        Row(line, [&] { ShowComboItem(iv.speedTrapsBox, h.ST.STNumSTs); });
        for (int i = 1; i <= MaxSpeedTraps; ++i) {
            Row(line, [&] { iv.speedTrapLengthEdits[i]->setText(HundredthsText(h.ST.STLength[i])); });
            Row(line, [&] { iv.speedTrapDescriptionEdits[i]->setText(h.ST.STDescription[i]); });
        }
        Row(line, [&] { ShowComboItem(iv.distanceUnitsBox, h.ST.STDistanceUnits); });
        Row(line, [&] { ShowComboItem(iv.speedUnitsBox, h.ST.STSpeedUnits); });

        // 7. Notes.
        Row(line, [&] { WriteNotesToForm(nc.Notes); });

        // 8. The run groups and the Factors / Lists tab.
        Row(line, [&] { ShowTime(r.firstRunStartPicker, nc.RunData[1].StartTime); });
        Row(line, [&] { ShowBlankZero(r.firstRunGatesEdit, nc.RunData[1].NumGates); });
        Row(line, [&] { ShowBlankZero(r.firstRunDirectionChangesEdit, nc.RunData[1].NumDirChanges); });
        for (int i = 1; i <= MaxForerunners; ++i)
            Row(line, [&] { ShowName(r.firstRunForerunnerBoxes[i], nc.RunData[1].Forunner[i].Name); });
        Row(line, [&] { ShowTime(r.secondRunStartPicker, nc.RunData[2].StartTime); });
        Row(line, [&] { ShowBlankZero(r.secondRunGatesEdit, nc.RunData[2].NumGates); });
        Row(line, [&] { ShowBlankZero(r.secondRunDirectionChangesEdit, nc.RunData[2].NumDirChanges); });
        for (int i = 1; i <= 5; ++i)
            Row(line, [&] { ShowName(r.secondRunForerunnerBoxes[i], nc.RunData[2].Forunner[i].Name); });

        TFactorsTab &f = *FactorsTab;
        FFactorsDataType &ff = nc.FFactors;
        for (int code = 1; code <= 6; ++code) {
            Row(line, [&] { ShowNumber(f.fValueEdits[code], ff.FNumber[code]); });
            Row(line, [&] { ShowNumber(f.nationalMaxSeedEdits[code], ff.USSAMaxSeed[code]); });
            Row(line, [&] { ShowNumber(f.fisMaxSeedEdits[code], ff.FISMaxSeed[code]); });
        }
        Row(line, [&] {
            // Cross-country F-values that were never set take the usual ones, in the record too.
            const qint32 defaults[] = {800, 1000, 600};
            for (int i = 1; i <= 3; ++i)
                if (ff.XCFNumber[i] == 0)
                    ff.XCFNumber[i] = defaults[i - 1];
        });
        Row(line, [&] { ShowNumber(f.massStartFValueEdit, ff.XCFNumber[1]); });
        Row(line, [&] { ShowNumber(f.sprintFValueEdit, ff.XCFNumber[2]); });
        Row(line, [&] { ShowNumber(f.otherFValueEdit, ff.XCFNumber[3]); });
        Row(line, [&] { ShowNumber(f.norAmAdderEdit, ff.CategoryAdder[1]); });
        Row(line, [&] { ShowNumber(f.nationalChampsAdderEdit, ff.CategoryAdder[2]); });
        Row(line, [&] { ShowNumber(f.otherFISAdderEdit, ff.CategoryAdder[3]); });
        Row(line, [&] { ShowNumber(f.ssaAdderEdit, ff.CategoryAdder[4]); });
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
                    o.tdFISNumberEdit->setText(nc.Officials.TDFISNumber);
            });
        const QList<TOfficialsTab::JudgeRow> judges = o.JudgeRows();
        Row(line, [&] {
            ShowName(o.headJudgeNameBox, h.HalfPHeadJudge.Name);
            o.headJudgeNumberEdit->setText(h.HalfPHeadJudge.USSANum);
        });
        for (int i = 0; i < judges.size() && i < MaxJudges; ++i)
            Row(line, [&] {
                ShowName(judges[i].NameBox, h.HalfPJudge[i + 1].Name);
                judges[i].NumberBox->setText(h.HalfPJudge[i + 1].USSANum);
            });
        Row(line, [&] {
            ShowName(o.juryOneNameBox, h.XCJury[1].Name);
            o.juryOneNumberEdit->setText(h.XCJury[1].USSANum);
            ShowName(o.juryTwoNameBox, h.XCJury[2].Name);
            o.juryTwoNumberEdit->setText(h.XCJury[2].USSANum);
        });
        for (int i = 0; i < judges.size() && i < MaxJudges; ++i)
            Row(line, [&] {
                if (h.HalfPJudgeFunction[i + 1].isEmpty())
                    h.HalfPJudgeFunction[i + 1] = DefaultJudgeFunctions[i];
                judges[i].FunctionBox->setText(h.HalfPJudgeFunction[i + 1]);
            });

        // 10. Block T.
        Row(line, [&] { t.inclinationEdit->setText(HundredthsText(h.HalfPInclination)); });
        Row(line, [&] { t.pipeLengthEdit->setText(HundredthsText(h.HalfPLength)); });
        Row(line, [&] { t.pipeWidthEdit->setText(HundredthsText(h.HalfPWidth)); });
        Row(line, [&] { t.qualifierBestOfTwoCheck->setChecked(h.BXBest); });
        Row(line, [&] { t.ttrCheck->setChecked(h.TTR); });
        Row(line, [&] { t.swapSnowboardFreeskiCheck->setChecked(h.SwapSnowboardFreeski); });
        Row(line, [&] { t.averageScoresCheck->setChecked(h.HalfPAverage); });
        Row(line, [&] { t.dropHighLowCheck->setChecked(h.HalfPDropHiLow); });
        Row(line, [&] { ShowNumber(t.jumpsEdit, h.SSJumps); });
        Row(line, [&] { t.optionsPerTableEdit->setText(TrimBlanks(h.SSOptionsTable)); });
        Row(line, [&] { ShowNumber(t.railsEdit, h.SSRails); });
        Row(line, [&] { ShowNumber(t.optionsPerRailEdit, h.SSOPtionsRail); });
        Row(line, [&] { ShowNumber(t.railOneEdit, h.SSRailOne); });
        Row(line, [&] { ShowNumber(t.railTwoEdit, h.SSRailTwo); });
        Row(line, [&] { ShowNumber(t.railThreeEdit, h.SSRailThree); });

        // 11. The Zentrova tab, its set-up, the FIS live tab.
        TZentrovaTab &z = *ZentrovaTab;
        const RTDataType &rt = nc.RTData;
        Row(line, [&] { ShowComboText(z.countryBox, rt.RTCountry); });
        Row(line, [&] { ShowComboText(z.stateBox, rt.RTState); });
        Row(line, [&] { z.resortEdit->setText(rt.RTResort); });
        Row(line, [&] { z.raceNameEdit->setText(rt.RTRaceName); });
        Row(line, [&] { z.userIdEdit->setText(rt.RTUserID); });
        Row(line, [&] { z.ShowPassword(rt.RTPassword); });
        Row(line, [&] { ShowComboText(z.raceTypeBox, rt.RTRaceType); });
        Row(line, [&] { z.genderLabel->setText(rt.RTSex); });
        Row(line,
            [&] { z.raceDatePicker->setDate(rt.RTDate == 0 ? FromDateValue(TodayDate()) : FromDateValue(rt.RTDate)); });
        Row(line, [&] { z.raceTimePicker->setTime(rt.RTTime == 0 ? QTime(5, 0) : TimeOfDay(rt.RTTime)); });
        Row(line,
            [&] { ShowComboText(z.locationLogoBox, rt.RTLocationLogo.isEmpty() ? ChooseLogo : rt.RTLocationLogo); });
        Row(line, [&] { ShowComboText(z.raceLogoBox, rt.RTRaceLogo.isEmpty() ? ChooseLogo : rt.RTRaceLogo); });
        Row(line, [&] { z.sendDataCheck->setChecked(!rt.RTDontSend); });
        Row(line, [&] { z.disableChatterCheck->setChecked(rt.RTDisableChatter); });
        Row(line, [&] { SetRT(); });
        TFISLiveTab &fl = *FISLiveTab;
        Row(line, [&] { fl.registeredByGroup->SetItemIndex(nc.FISLiveData.FISLiveWhoRegistered); });
        Row(line, [&] { fl.passwordEdit->setText(nc.FISLiveData.FISLivePassword); });
        Row(line, [&] { fl.sendDataCheck->setChecked(nc.FISLiveData.FISLiveSending); });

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
        Row(line, [&] { h.RaceName = t.raceNameEdit->text(); });
        Row(line, [&] {
            const int sport = t.sportGroup->ItemIndex();
            ApplySportToHeader(h, sport);
            if (sport >= 0 && sport <= SportFreeski)
                ApplyEventToHeader(h, sport, t.eventGroup->ItemIndex(), t.qualifierBestOfTwoCheck->isChecked(),
                                   t.parallelQualifyingGroup->ItemIndex());
        });
        Row(line, [&] {
            QStringList items;
            for (int i = 0; i < t.raceLevelBox->count(); ++i)
                items << t.raceLevelBox->itemText(i);
            h.RaceLevel = RaceLevelFromComboText(t.raceLevelBox->currentText(), items, h.RaceLevel);
        });
        Row(line, [&] {
            const int item = t.snowboardLevelBox->findText(t.snowboardLevelBox->currentText(),
                                                           Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (item >= 0 && !t.snowboardLevelBox->currentText().isEmpty())
                h.SnowboardLevel = item + 1;
        });
        Row(line, [&] { h.SnowboardOverwritePtsRange = t.overwritePointsRangeCheck->isChecked(); });
        Row(line,
            [&] { TakeInteger(t.maxPointsEdit, h.SnowboardOverwriteMaxPts, Caption(t.maxPointsLabel, {}), refused); });
        Row(line,
            [&] { TakeInteger(t.minPointsEdit, h.SnowboardOverwriteMinPts, Caption(t.minPointsLabel, {}), refused); });
        Row(line, [&] {
            if (!h.XC)
                return;
            const int technique = t.techniqueGroup->ItemIndex();
            h.XCClassic = technique == 0;
            h.RaceType = technique + 1;
        });
        Row(line, [&] {
            if (h.XC)
                h.XCDistance = t.distanceEdit->text();
        });

        // Block J, into the cross-event or the judged-event fields by the event just taken. A
        // rounds box that shows nothing (a count it has no item for) keeps the field.
        Row(line, [&] {
            if (!t.roundsBox->currentText().isEmpty())
                h.SnowboardRounds = LeadingNumber(t.roundsBox->currentText());
        });
        Row(line, [&] {
            if (!t.currentRoundBox->currentText().isEmpty())
                h.SnowboardCurrentRound = LeadingNumber(t.currentRoundBox->currentText());
        });
        Row(line, [&] {
            const bool cross = IsCrossEvent(h);
            TakeInteger(t.judgesBox, cross ? h.BXNumberInHeat : h.SnowboardNumJudges,
                        Caption(cross ? t.heatSizeLabel : t.judgesLabel, {}), refused);
            TakeInteger(t.bestCountBox, cross ? h.BXNumberAdvance : h.SnowboardNumBest,
                        Caption(cross ? t.advancingLabel : t.bestCountLabel, {}), refused);
        });
        Row(line, [&] { h.BXConsolationHeat = t.consolationHeatCheck->isChecked(); });
        Row(line, [&] { TakeInteger(t.bestOfBox, h.SnowboardBestOf, QStringLiteral("Runs"), refused); });
        Row(line, [&] {
            h.ScoredRace = t.scoredCheck->isChecked();
            // A national-level masters race is never scored.
            if (h.Masters && h.RaceLevel == u'U')
                h.ScoredRace = false;
        });
        Row(line, [&] {
            TakeInteger(t.qualifySecondRunEdit, h.NumQual2ndRun, Caption(t.qualifySecondRunLabel, {}), refused);
        });

        // Block B.
        Row(line, [&] { TakeDate(t.raceDatePicker, h.RaceDate); });
        Row(line, [&] { TakeInteger(t.topSeedBox, h.NumInTopSeed, Caption(t.topSeedLabel, {}), refused); });
        Row(line,
            [&] { TakeInteger(t.reverseSecondRunBox, h.NumToReverse, Caption(t.reverseSecondRunLabel, {}), refused); });
        Row(line,
            [&] { TakeHundredths(t.raceFeeEdit, h.RaceFee, QStringLiteral("Race Fee"), refused, ZeroShown::AsNone); });
        Row(line, [&] { h.USSARaceCode = t.raceCodeEdit->text(); });
        Row(line, [&] { h.USSARaceCodeF = t.womenRaceCodeEdit->text(); });
        Row(line, [&] {
            TakeHundredths(t.nationalPenaltyEdit, h.USSAAppPenalty, Caption(t.nationalPenaltyLabel, {}), refused,
                           ZeroShown::AsNone);
        });
        Row(line, [&] { h.FisRaceCode = t.fisCodeEdit->text(); });
        Row(line, [&] {
            TakeHundredths(t.fisPenaltyEdit, h.FISAppPenalty, Caption(t.fisPenaltyLabel, {}), refused,
                           ZeroShown::AsNone);
        });
        Row(line, [&] { h.RaceLocation = t.courseNameEdit->text(); });
        Row(line, [&] { TakeMetres(t.startElevationEdit, h.StartElev, Caption(t.startElevationLabel, {}), refused); });
        Row(line,
            [&] { TakeMetres(t.finishElevationEdit, h.FinishElev, Caption(t.finishElevationLabel, {}), refused); });
        Row(line, [&] { TakeMetres(t.courseLengthEdit, h.CrsLength, Caption(t.courseLengthLabel, {}), refused); });
        Row(line, [&] { nc.RunData[1].Homologation = t.homologationEdit->text(); });
        Row(line, [&] { h.SCRaceLocation = t.secondCourseNameEdit->text(); });
        Row(line,
            [&] { TakeMetres(t.secondStartElevationEdit, h.SCStartElev, QStringLiteral("Start Elevation"), refused); });
        Row(line, [&] {
            TakeMetres(t.secondFinishElevationEdit, h.SCFinishElev, QStringLiteral("Finish Elevation"), refused);
        });
        Row(line, [&] {
            TakeMetres(t.secondCourseLengthEdit, h.SCCrsLength, Caption(t.secondCourseLengthLabel, {}), refused);
        });
        Row(line, [&] { nc.RunData[2].Homologation = t.secondHomologationEdit->text(); });
        Row(line, [&] {
            const QString one = t.combinedFirstEventBox->currentText();
            h.SCEventOne = one == ChooseEvent ? QString() : one;
        });
        Row(line, [&] {
            const QString two = t.combinedSecondEventBox->currentText();
            h.SCEventTwo = two == ChooseEvent ? QString() : two;
        });
        Row(line, [&] { TakeMetres(t.heightDifferenceEdit, h.XCHD, QStringLiteral("Height Diff."), refused); });
        Row(line, [&] { TakeMetres(t.maximumClimbEdit, h.XCMC, QStringLiteral("Maximum Climb"), refused); });
        Row(line, [&] { TakeMetres(t.totalClimbEdit, h.XCTC, QStringLiteral("Total Climb"), refused); });
        Row(line, [&] { h.ExtraLineForReport = TrimBlanks(t.reportLineEdit->text()); });
        Row(line, [&] { h.PGSHowQualify = t.parallelQualifyingGroup->ItemIndex(); });
        Row(line, [&] { h.PGSNumQualify = t.numberToQualifyBox->currentIndex(); });
        Row(line, [&] { h.PGSPSL = t.parallelEventGroup->ItemIndex(); });
        Row(line, [&] { h.GoverningBody = t.governingBodyEdit->text(); });
        Row(line, [&] { h.LGB = t.listBodyEdit->text(); });
        Row(line, [&] { h.Country = t.countryEdit->text(); });
        Row(line, [&] { h.State = t.stateBox->currentText(); });
        Row(line, [&] { h.Division = t.divisionBox->currentText(); });
        Row(line, [&] { h.ClubName = t.clubBox->currentText(); });
        Row(line, [&] { h.SkiAreaName = t.skiAreaBox->currentText(); });
        Row(line, [&] { h.TimingEquipment = t.timingEquipmentBox->currentText(); });

        // Weather group and the Intermediates / Speed Traps tab.
        TRunDataTab &r = *RunDataTab;
        TIntervalsTab &iv = *IntervalsTab;
        Row(line, [&] { h.Weather = r.weatherBox->currentText(); });
        Row(line, [&] { h.Snow = r.snowBox->currentText(); });
        Row(line, [&] { TakeTemperature(r.startTempEdit, h.StartTemp, Caption(r.startTempLabel, {}), refused); });
        Row(line, [&] { TakeTemperature(r.finishTempEdit, h.FinishTemp, Caption(r.finishTempLabel, {}), refused); });
        Row(line, [&] {
            const QString count = iv.intermediatesBox->currentText();
            h.NumIntervals = count == u"none" ? 0 : qint32(StrToInt64Safe(count));
        });
        Row(line, [&] { h.ST.STNumSTs = qMax(0, iv.speedTrapsBox->currentIndex()); });
        for (int i = 1; i <= MaxSpeedTraps; ++i) {
            Row(line, [&] {
                TakeHundredths(iv.speedTrapLengthEdits[i], h.ST.STLength[i], QStringLiteral("Speed Trap Length"),
                               refused, ZeroShown::AsNumber);
                iv.speedTrapLengthEdits[i]->setText(HundredthsText(h.ST.STLength[i]));
            });
            Row(line, [&] { h.ST.STDescription[i] = iv.speedTrapDescriptionEdits[i]->text(); });
        }
        Row(line, [&] { h.ST.STDistanceUnits = qMax(0, iv.distanceUnitsBox->currentIndex()); });
        Row(line, [&] { h.ST.STSpeedUnits = qMax(0, iv.speedUnitsBox->currentIndex()); });

        // The three flags of block A, and the notes.
        Row(line, [&] { h.USCSAEvent = t.uscsaCheck->isChecked(); });
        Row(line, [&] { h.TelemarkEvent = t.telemarkCheck->isChecked(); });
        Row(line, [&] { h.ParaEvent = t.paraCheck->isChecked(); });
        Row(line, [&] { ReadNotesFromForm(nc.Notes); });

        // The run groups and the Factors / Lists tab.
        Row(line, [&] { TakeTime(r.firstRunStartPicker, nc.RunData[1].StartTime); });
        Row(line, [&] {
            TakeInteger(r.firstRunGatesEdit, nc.RunData[1].NumGates, Caption(r.firstRunGatesLabel, {}), refused, true);
        });
        Row(line, [&] {
            TakeInteger(r.firstRunDirectionChangesEdit, nc.RunData[1].NumDirChanges,
                        Caption(r.firstRunDirectionChangesLabel, {}), refused, true);
        });
        for (int i = 1; i <= MaxForerunners; ++i)
            Row(line, [&] { nc.RunData[1].Forunner[i].Name = r.firstRunForerunnerBoxes[i]->currentText(); });
        Row(line, [&] { TakeTime(r.secondRunStartPicker, nc.RunData[2].StartTime); });
        Row(line, [&] {
            TakeInteger(r.secondRunGatesEdit, nc.RunData[2].NumGates, Caption(r.secondRunGatesLabel, {}), refused,
                        true);
        });
        Row(line, [&] {
            TakeInteger(r.secondRunDirectionChangesEdit, nc.RunData[2].NumDirChanges,
                        Caption(r.secondRunDirectionChangesLabel, {}), refused, true);
        });
        for (int i = 1; i <= 5; ++i)
            Row(line, [&] { nc.RunData[2].Forunner[i].Name = r.secondRunForerunnerBoxes[i]->currentText(); });

        TFactorsTab &f = *FactorsTab;
        FFactorsDataType &ff = nc.FFactors;
        const QLabel *columns[] = {f.downhillLabel, f.slalomLabel,   f.giantSlalomLabel,
                                   f.superGLabel,   f.combinedLabel, f.kinderKombiLabel};
        for (int code = 1; code <= 6; ++code) {
            const QString column = Caption(columns[code - 1], {});
            Row(line, [&] {
                TakeInteger(f.fValueEdits[code], ff.FNumber[code], Caption(f.fValuesLabel, {}) + u' ' + column,
                            refused);
            });
            Row(line, [&] {
                TakeInteger(f.nationalMaxSeedEdits[code], ff.USSAMaxSeed[code],
                            Caption(f.nationalMaxSeedLabel, {}) + u' ' + column, refused);
            });
            Row(line, [&] {
                TakeInteger(f.fisMaxSeedEdits[code], ff.FISMaxSeed[code],
                            Caption(f.fisMaxSeedLabel, {}) + u' ' + column, refused);
            });
        }
        Row(line,
            [&] { TakeInteger(f.massStartFValueEdit, ff.XCFNumber[1], Caption(f.massStartFValueLabel, {}), refused); });
        Row(line, [&] { TakeInteger(f.sprintFValueEdit, ff.XCFNumber[2], Caption(f.sprintFValueLabel, {}), refused); });
        Row(line, [&] { TakeInteger(f.otherFValueEdit, ff.XCFNumber[3], Caption(f.otherFValueLabel, {}), refused); });
        Row(line, [&] { TakeInteger(f.norAmAdderEdit, ff.CategoryAdder[1], Caption(f.norAmAdderLabel, {}), refused); });
        Row(line, [&] {
            TakeInteger(f.nationalChampsAdderEdit, ff.CategoryAdder[2], Caption(f.nationalChampsAdderLabel, {}),
                        refused);
        });
        Row(line,
            [&] { TakeInteger(f.otherFISAdderEdit, ff.CategoryAdder[3], Caption(f.otherFISAdderLabel, {}), refused); });
        Row(line, [&] { TakeInteger(f.ssaAdderEdit, ff.CategoryAdder[4], Caption(f.ssaAdderLabel, {}), refused); });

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
                    nc.Officials.TDFISNumber = o.tdFISNumberEdit->text();
            });
        const QList<TOfficialsTab::JudgeRow> judges = o.JudgeRows();
        Row(line, [&] {
            h.HalfPHeadJudge.Name = o.headJudgeNameBox->currentText();
            h.HalfPHeadJudge.USSANum = o.headJudgeNumberEdit->text();
        });
        for (int i = 0; i < judges.size() && i < MaxJudges; ++i)
            Row(line, [&] {
                h.HalfPJudge[i + 1].Name = judges[i].NameBox->currentText();
                h.HalfPJudge[i + 1].USSANum = judges[i].NumberBox->text();
                h.HalfPJudgeFunction[i + 1] = judges[i].FunctionBox->text();
            });

        Row(line, [&] {
            TakeHundredths(t.inclinationEdit, h.HalfPInclination, Caption(t.inclinationLabel, {}), refused,
                           ZeroShown::AsNumber);
        });
        Row(line,
            [&] { TakeHundredthsMetres(t.pipeLengthEdit, h.HalfPLength, Caption(t.pipeLengthLabel, {}), refused); });
        Row(line, [&] { TakeHundredthsMetres(t.pipeWidthEdit, h.HalfPWidth, Caption(t.pipeWidthLabel, {}), refused); });
        Row(line, [&] { h.BXBest = t.qualifierBestOfTwoCheck->isChecked(); });
        Row(line, [&] { h.TTR = t.ttrCheck->isChecked(); });
        Row(line, [&] { h.SwapSnowboardFreeski = t.swapSnowboardFreeskiCheck->isChecked(); });
        Row(line, [&] { h.HalfPAverage = t.averageScoresCheck->isChecked(); });
        Row(line, [&] { h.HalfPDropHiLow = t.dropHighLowCheck->isChecked(); });
        Row(line, [&] { TakeInteger(t.jumpsEdit, h.SSJumps, QStringLiteral("Jumps"), refused); });
        Row(line, [&] { h.SSOptionsTable = TrimBlanks(t.optionsPerTableEdit->text()); });
        Row(line, [&] { TakeInteger(t.railsEdit, h.SSRails, QStringLiteral("Rails"), refused); });
        Row(line,
            [&] { TakeInteger(t.optionsPerRailEdit, h.SSOPtionsRail, QStringLiteral("Options per Rail"), refused); });
        Row(line, [&] { TakeInteger(t.railOneEdit, h.SSRailOne, QStringLiteral("Rail 1"), refused); });
        Row(line, [&] { TakeInteger(t.railTwoEdit, h.SSRailTwo, QStringLiteral("Rail 2"), refused); });
        Row(line, [&] { TakeInteger(t.railThreeEdit, h.SSRailThree, QStringLiteral("Rail 3"), refused); });
        Row(line, [&] {
            h.XCJury[1].Name = o.juryOneNameBox->currentText();
            h.XCJury[1].USSANum = o.juryOneNumberEdit->text();
            h.XCJury[2].Name = o.juryTwoNameBox->currentText();
            h.XCJury[2].USSANum = o.juryTwoNumberEdit->text();
        });

        // The Zentrova and FIS live tabs.
        TZentrovaTab &z = *ZentrovaTab;
        RTDataType &rt = nc.RTData;
        Row(line, [&] { rt.RTCountry = z.countryBox->currentText(); });
        Row(line, [&] { rt.RTState = z.stateBox->currentText(); });
        Row(line, [&] { rt.RTResort = z.resortEdit->text(); });
        Row(line, [&] { rt.RTRaceName = z.raceNameEdit->text(); });
        Row(line, [&] { rt.RTUserID = z.userIdEdit->text(); });
        Row(line, [&] {
            // The box shows what the half holds (after a reopen only a row of "*"); only a
            // password the user typed replaces it.
            if (z.PasswordTyped())
                rt.RTPassword = z.passwordEdit->text();
        });
        Row(line, [&] { rt.RTRaceType = z.raceTypeBox->currentText(); });
        Row(line, [&] { rt.RTSex = z.genderLabel->text(); });
        Row(line, [&] { TakeDate(z.raceDatePicker, rt.RTDate); });
        Row(line, [&] { TakeTime(z.raceTimePicker, rt.RTTime); });
        Row(line, [&] {
            const QString logo = z.locationLogoBox->currentText();
            rt.RTLocationLogo = logo == ChooseLogo ? QString() : logo;
        });
        Row(line, [&] {
            const QString logo = z.raceLogoBox->currentText();
            rt.RTRaceLogo = logo == ChooseLogo ? QString() : logo;
        });
        Row(line, [&] { rt.RTDontSend = !z.sendDataCheck->isChecked(); });
        Row(line, [&] { rt.RTDisableChatter = z.disableChatterCheck->isChecked(); });
        TFISLiveTab &fl = *FISLiveTab;
        Row(line, [&] { nc.FISLiveData.FISLiveWhoRegistered = fl.registeredByGroup->ItemIndex(); });
        Row(line, [&] { nc.FISLiveData.FISLivePassword = fl.passwordEdit->text(); });
        // The sending flag belongs to the box's own handler; the box only shows it again.
        Row(line, [&] { fl.sendDataCheck->setChecked(nc.FISLiveData.FISLiveSending); });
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
        if (z.countryBox->currentText().isEmpty())
            ShowComboText(z.countryBox, t.countryEdit->text());
        if (z.stateBox->currentText().isEmpty())
            ShowComboText(z.stateBox, t.stateBox->currentText());
        if (z.resortEdit->text().isEmpty())
            z.resortEdit->setText(t.skiAreaBox->currentText());
        if (z.raceTypeBox->currentText().isEmpty() && t.eventGroup->ItemIndex() >= 0)
            ShowComboText(z.raceTypeBox, t.eventGroup->ItemText());
        z.genderLabel->setText(CapitalizeWords(GenderName(Race).toLower()));
        z.registerButton->setText(registered ? QStringLiteral("Un-Register Race") : QStringLiteral("Register Race"));
        for (QWidget *w : z.ListingControls())
            w->setEnabled(!registered);
        z.sendDataCheck->setEnabled(registered);
        z.disableChatterCheck->setEnabled(registered);
    });
}

} // namespace pistora
