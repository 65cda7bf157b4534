// Moving a half's non-competitor part between the race and the settings tabs of the main window:
// the Header, Factors / Lists, Officials, Run Data, Intermediates / Speed Traps, Zentrova and
// FIS live tabs, and the notes window.

#include "frame/window/HeaderTransfer.h"

#include "frame/window/MainForm.h"
#include "frame/window/LiveResultsView.h"
#include "frame/window/PointsListsController.h"
#include "frame/window/SettingsTabsController.h"

#include "frame/dialogs/NotesForm.h"
#include "frame/tabs/FISLiveTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/tabs/IntervalsTab.h"
#include "frame/tabs/OfficialsTab.h"
#include "frame/tabs/RunDataTab.h"
#include "frame/tabs/ZentrovaTab.h"
#include "widgets/TabControls.h"

#include "core/base/ErrorTrace.h"
#include "core/base/NumberText.h"
#include "frame/rules/HeaderRules.h"
#include "core/model/RaceKinds.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/files/RaceSession.h"
#include "core/model/EventTables.h"
#include "core/model/RaceData.h"
#include "core/ports/WindowState.h"
#include "core/results/Judged.h"
#include "core/results/RaceCodes.h"
#include "frame/rules/HeaderRules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimeEdit>

namespace pistora {

namespace {

// Module and the line constants below label error records: RunTransferRows logs a failed row as
// Module plus "." plus the row's name with WriteLine or ReadLine, and the controller methods pass
// the same values to GuardedVoid. The line number therefore tells a failed show (2701) from a
// failed read-back (2702), and the row name tells which field it was.
const char *const Module = "USSALib";
constexpr int WriteLine = 2701;
constexpr int ReadLine = 2702;
constexpr int WriteNotesLine = 2703;
constexpr int ReadNotesLine = 2704;

// These two prompts are compared by exact text when a box is read back, so they work as sentinels
// as well as captions. A stored value equal to the prompt would come back as empty, and the same
// constant has to be used for showing and for taking.
const QString ChooseEvent = QStringLiteral("choose");
const QString ChooseLogo = QStringLiteral("click button below then select...");

// ---- Showing ----

void ShowNumber(QLineEdit *edit, qint64 value)
{
    ShowEditText(edit, QString::number(value));
}

// Zero becomes an empty edit here, while ShowNumber writes "0". The integer readers take a
// matching blankZero flag, so that a refused entry is put back in the same style the row first
// showed.
void ShowBlankZero(QLineEdit *edit, qint64 value)
{
    ShowEditText(edit, BlankZeroText(value));
}

// A stored date outside the picker's range is shown as it is, never the range's end.
void ShowDate(QDateEdit *picker, DateTimeValue value)
{
    ShowPickerDate(picker, FromDateValue(value));
}

// Only the clock part is kept and the day is dropped. Showing a time and testing whether it was
// changed both go through this function, so a stored value that also carries a date does not count
// as changed because of that date.
QTime TimeOfDay(DateTimeValue value)
{
    return FromDateTimeValue(value).time();
}

void ShowTime(QTimeEdit *picker, DateTimeValue value)
{
    picker->setTime(TimeOfDay(value));
}

// ---- Reading back ----

QString Caption(const QLabel *label, const QString &fallback)
{
    // Surrounding blanks are cut from the label, and a missing or blank label yields the fallback.
    // The callers here pass an empty fallback, so a field with a blank label is refused with an
    // empty name.
    return label && !label->text().trimmed().isEmpty() ? label->text().trimmed() : fallback;
}

// A whole number back into `field`; a text that is not one is refused and the edit shows the
// field again (as a blank-zero number when `blankZero`).
void TakeInteger(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbersType &refused,
                 bool blankZero = false)
{
    // The text is parsed into a local first, so that a refused entry cannot leave a half-read
    // number in the field. On refusal the typed text is recorded before the edit is overwritten
    // with the kept value; the other order would put the old value into the message instead of
    // what the user typed.
    qint32 value = 0;
    if (ReadIntegerText(edit->text(), value)) {
        field = value;
        return;
    }
    refused.Add(what, edit->text());
    ShowEditText(edit, blankZero ? BlankZeroText(field) : QString::number(field));
}

// The combo box version follows the same steps as the one for edits but has no blank-zero form: a
// refused text is always replaced by the field's number, including "0".
void TakeInteger(QComboBox *box, qint32 &field, const QString &what, RefusedNumbersType &refused)
{
    qint32 value = 0;
    if (ReadIntegerText(box->currentText(), value)) {
        field = value;
        return;
    }
    refused.Add(what, box->currentText());
    ShowComboText(box, QString::number(field));
}

// Tells TakeHundredths how the row shows a zero, so that a refused entry is replaced in the row's
// own style: AsNone goes through HundredthsOrNoneText, AsNumber writes the plain two-decimal
// number.
enum class ZeroShown { AsNone, AsNumber };

// The field holds hundredths as a whole number, so 1234 stands for 12.34. An accepted entry
// changes only the field and the edit keeps the user's typing; the edit is rewritten only when the
// text is refused.
void TakeHundredths(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbersType &refused, ZeroShown zero)
{
    qint32 value = 0;
    if (ReadHundredthsText(edit->text(), value)) {
        field = value;
        return;
    }
    refused.Add(what, edit->text());
    ShowEditText(edit, zero == ZeroShown::AsNone ? HundredthsOrNoneText(field) : HundredthsText(field));
}

// Distance fields also take feet ("3281F"), in case the field is read back before its own exit
// handler has rewritten it in metres.
void TakeMetres(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbersType &refused)
{
    // Three outcomes are possible. An invalid text is refused and the stored value shown again, a
    // plain number is stored and the edit left alone, and a converted one is stored and the edit
    // rewritten in metres. For "3281F" that means about 1000 metres in both places, so a second
    // read-back no longer sees feet.
    const WholeMetresEntry entry = ReadWholeMetres(edit->text());
    if (entry.Kind == TypedValue::Invalid) {
        refused.Add(what, edit->text());
        ShowEditText(edit, BlankZeroText(field));
        return;
    }
    field = entry.Metres;
    if (entry.Kind == TypedValue::Converted)
        ShowEditText(edit, entry.Text);
}

// The same three outcomes as TakeMetres, but the field is in hundredths of a metre and zero is put
// back as a number with two decimals, not as a blank. Feet are replaced in the edit by their
// converted text, so the control and the field agree afterwards.
void TakeHundredthsMetres(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbersType &refused)
{
    const HundredthsMetresEntry entry = ReadHundredthsMetres(edit->text());
    if (entry.Kind == TypedValue::Invalid) {
        refused.Add(what, edit->text());
        ShowEditText(edit, HundredthsText(field));
        return;
    }
    field = entry.Hundredths;
    if (entry.Kind == TypedValue::Converted)
        ShowEditText(edit, entry.Text);
}

// Temperatures also take Fahrenheit ("-4F").
void TakeTemperature(QLineEdit *edit, qint32 &field, const QString &what, RefusedNumbersType &refused)
{
    // An empty result means the text was no Fahrenheit entry, and the edit is then read as it
    // stands. Otherwise the edit is rewritten first and TakeInteger reads the new text: "-4F"
    // becomes -20 in the edit and then -20 in the field. A refused text is put back with zero as a
    // blank, as the row shows it.
    const QString celsius = FahrenheitEntryToCelsius(edit->text());
    if (!celsius.isEmpty())
        ShowEditText(edit, celsius);
    TakeInteger(edit, field, what, refused, true);
}

// A picker shows whole seconds of a stored value; the value is taken back only when the user
// changed what the picker shows, so reading back an untouched picker changes nothing.
void TakeDate(QDateEdit *picker, DateTimeValue &field)
{
    // The comparison uses the same conversion as the show, so equal dates leave the stored value
    // bit for bit as it was. Assigning without the test would replace it by a freshly converted
    // one even where nobody touched the picker.
    if (picker->date() != FromDateValue(field))
        field = ToDateValue(picker->date());
}

void TakeTime(QTimeEdit *picker, DateTimeValue &field)
{
    // A changed time is stored as a fraction of a day: 09:30 is 34,200,000 ms, and divided by
    // 86,400,000 that gives about 0.3958. The result lies between 0 and 1 and carries no date.
    if (picker->time() != TimeOfDay(field))
        field = double(picker->time().msecsSinceStartOfDay()) / 86400000.0;
}

// The sport of the header as the Discipline and Event groups would give it back.
bool GroupsShowHeader(const THeaderTab &tab, const HeaderDataType &h)
{
    // Both indexes have to match, since the event index only has a meaning within its sport. The
    // SportAndEvent row uses this to leave groups alone that already show the header.
    return tab.sportGroup->ItemIndex() == SportOfHeader(h) && tab.eventGroup->ItemIndex() == EventOfHeader(h);
}

// Halfpipe, slopestyle and big air count as judged here. Cross events are not among them, and the
// judging rows test those separately with IsCrossEvent, because the same boxes then hold heat
// settings.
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
// Index of the last entry of OfficialRowFields, counted from 0. The number box of that row holds a
// phone number instead of a USSANum, so this constant has to move along if rows are added or
// reordered.
constexpr int PacketAssemblerRow = 11;

// Counted from 0 while the judges are counted from 1, so judge 1 gets "Motion" and judges 4 to 6
// all get "Overall Impression". The texts are used only where the half holds an empty function.
const QString DefaultJudgeFunctions[MaxJudges] = {QStringLiteral("Motion"),
                                                  QStringLiteral("Rotation"),
                                                  QStringLiteral("Amplitude"),
                                                  QStringLiteral("Overall Impression"),
                                                  QStringLiteral("Overall Impression"),
                                                  QStringLiteral("Overall Impression")};

// ---- Rows ----

using Step = std::function<void(const TransferContext &)>;
// Accessors take the form or the half as an argument at each call instead of holding a control or
// field. That lets a single list of rows, built once, serve whichever half is passed in its
// context.
template <typename C>
using ControlOf = std::function<C *(const TMainForm &)>;
// Returns a reference, so one accessor serves both directions: Show reads through it and Take
// assigns through it.
template <typename F>
using FieldOf = std::function<F &(NonCompType &)>;
// What the refusal message calls a field: the caption of its label as the tab shows it, or a
// fixed text.
using CaptionOf = std::function<QString(const TMainForm &)>;

// Maps a tab type to the form's member of that type. The primary template is declared but has no
// body, so a tab used with In or LabelOf needs its own specialization below, or the program does
// not build. The Officials tab has none, because its rows reach their controls directly.
template <typename Tab>
Tab &TabOf(const TMainForm &form);
template <>
THeaderTab &TabOf(const TMainForm &form)
{
    return *form.HeaderTab;
}
template <>
TFactorsTab &TabOf(const TMainForm &form)
{
    return *form.FactorsTab;
}
template <>
TRunDataTab &TabOf(const TMainForm &form)
{
    return *form.RunDataTab;
}
template <>
TIntervalsTab &TabOf(const TMainForm &form)
{
    return *form.IntervalsTab;
}
template <>
TZentrovaTab &TabOf(const TMainForm &form)
{
    return *form.ZentrovaTab;
}
template <>
TFISLiveTab &TabOf(const TMainForm &form)
{
    return *form.FISLiveTab;
}

// The counterpart of TabOf for the half: it picks the part of NonCompType that a member pointer
// belongs to. Run data, factors and officials have no specialization, as their rows index arrays
// or nested members with lambdas of their own.
template <typename Section>
Section &SectionOf(NonCompType &half);
template <>
HeaderDataType &SectionOf(NonCompType &half)
{
    return half.Header;
}
template <>
RTDataType &SectionOf(NonCompType &half)
{
    return half.RTData;
}
template <>
FISLiveDataType &SectionOf(NonCompType &half)
{
    return half.FISLiveData;
}

// A control of a tab by its member.
template <typename Tab, typename C>
ControlOf<C> In(C *Tab::*member)
{
    // The member pointer is copied into the lambda and resolved at each call. The pointer can
    // therefore come from a local table, such as the one in AddRuns, that is gone by the time the
    // row runs.
    return [member](const TMainForm &form) { return TabOf<Tab>(form).*member; };
}

// A field of a section of the half by its member.
template <typename Section, typename F>
FieldOf<F> Of(F Section::*member)
{
    // The explicit reference return type matters: without it the lambda would return a copy, and a
    // Take would assign to a temporary instead of to the half.
    return [member](NonCompType &half) -> F & { return SectionOf<Section>(half).*member; };
}

// The controls a row reads back.
using ControlsOf = std::function<QList<const QObject *>(const TMainForm &)>;

// Lists the row's one control. The list is what change tracking works on: it is recorded after a
// show, compared before a take, and used to find the tab the row sits on. A row that reads a
// control it does not list can miss a change in it.
template <typename C>
ControlsOf Reads(ControlOf<C> control)
{
    return [control](const TMainForm &form) { return QList<const QObject *>{control(form)}; };
}

// The same and the Discipline and Event groups, for a field whose meaning follows the event.
template <typename C>
ControlsOf ReadsWithEvent(ControlOf<C> control)
{
    // With the groups in the list, changing only the sport or event already causes the row to be
    // taken back. Otherwise a box left untouched would be skipped, although its content now
    // belongs to another field or is wanted for the first time.
    return [control](const TMainForm &form) {
        return QList<const QObject *>{control(form), form.HeaderTab->sportGroup, form.HeaderTab->eventGroup};
    };
}

template <typename Tab>
CaptionOf LabelOf(QLabel *Tab::*label)
{
    // The caption is looked up when the row is taken, not when the list is built, so a refusal
    // names the field as its label reads at that moment.
    return [label](const TMainForm &form) { return Caption(TabOf<Tab>(form).*label, {}); };
}

// Serves fields for which no label is looked up. The text is converted once and kept in the
// lambda, so the row does not depend on the caller's pointer.
CaptionOf Fixed(const char *caption)
{
    return [text = QString::fromLatin1(caption)](const TMainForm &) { return text; };
}

// The simplest kind of row and the pattern for the builders that follow: a name for the error log,
// a Show step, a Take step, and the list of controls that decides whether Take runs. The accessors
// are captured by value, because the row outlives this call.
TransferRowType Text(const QString &name, ControlOf<QLineEdit> edit, FieldOf<QString> field)
{
    return {name, [=](const TransferContext &c) { ShowEditText(edit(c.Form), field(c.Half)); },
            [=](const TransferContext &c) { field(c.Half) = edit(c.Form)->text(); }, Reads(edit)};
}

TransferRowType BoxText(const QString &name, ControlOf<QComboBox> box, FieldOf<QString> field)
{
    return {name, [=](const TransferContext &c) { ShowComboText(box(c.Form), field(c.Half)); },
            [=](const TransferContext &c) { field(c.Half) = box(c.Form)->currentText(); }, Reads(box)};
}

// A box that shows `prompt` for an empty field and gives it back as empty.
TransferRowType PromptedBoxText(const QString &name, ControlOf<QComboBox> box, FieldOf<QString> field,
                                const QString &prompt)
{
    return {name,
            [=](const TransferContext &c) {
                // The prompt goes only into the box and never into the field. Showing an empty
                // field and reading it back gives an empty field again, so the prompt does not
                // count as something filled in.
                const QString &value = field(c.Half);
                ShowComboText(box(c.Form), value.isEmpty() ? prompt : value);
            },
            [=](const TransferContext &c) {
                const QString text = box(c.Form)->currentText();
                field(c.Half) = text == prompt ? QString() : text;
            },
            Reads(box)};
}

TransferRowType Check(const QString &name, ControlOf<QCheckBox> box, FieldOf<bool> field)
{
    return {name, [=](const TransferContext &c) { box(c.Form)->setChecked(field(c.Half)); },
            [=](const TransferContext &c) { field(c.Half) = box(c.Form)->isChecked(); }, Reads(box)};
}

// Take dereferences the context's Refused, so any context used for taking has to supply a list.
// The one used for showing passes null, which works because the Show steps do not touch it.
TransferRowType Integer(const QString &name, ControlOf<QLineEdit> edit, FieldOf<qint32> field, CaptionOf caption)
{
    return {name, [=](const TransferContext &c) { ShowNumber(edit(c.Form), field(c.Half)); },
            [=](const TransferContext &c) { TakeInteger(edit(c.Form), field(c.Half), caption(c.Form), *c.Refused); },
            Reads(edit)};
}

// 0 shows as an empty box.
TransferRowType BlankZeroInteger(const QString &name, ControlOf<QLineEdit> edit, FieldOf<qint32> field,
                                 CaptionOf caption)
{
    return {
        name, [=](const TransferContext &c) { ShowBlankZero(edit(c.Form), field(c.Half)); },
        [=](const TransferContext &c) { TakeInteger(edit(c.Form), field(c.Half), caption(c.Form), *c.Refused, true); },
        Reads(edit)};
}

TransferRowType BoxInteger(const QString &name, ControlOf<QComboBox> box, FieldOf<qint32> field, CaptionOf caption)
{
    return {name, [=](const TransferContext &c) { ShowComboText(box(c.Form), QString::number(field(c.Half))); },
            [=](const TransferContext &c) { TakeInteger(box(c.Form), field(c.Half), caption(c.Form), *c.Refused); },
            Reads(box)};
}

// The field is the box's item index; no item taken back is 0.
TransferRowType ItemIndex(const QString &name, ControlOf<QComboBox> box, FieldOf<qint32> field)
{
    // An index of -1, meaning no selection, is stored as 0, the same as the first item. Without
    // the qMax a box with nothing selected would put -1 into the field.
    return {name, [=](const TransferContext &c) { ShowComboItem(box(c.Form), field(c.Half)); },
            [=](const TransferContext &c) { field(c.Half) = qMax(0, box(c.Form)->currentIndex()); }, Reads(box)};
}

// Whole metres, 0 shown as an empty box; feet are taken too.
TransferRowType Metres(const QString &name, ControlOf<QLineEdit> edit, FieldOf<qint32> field, CaptionOf caption)
{
    return {name, [=](const TransferContext &c) { ShowBlankZero(edit(c.Form), field(c.Half)); },
            [=](const TransferContext &c) { TakeMetres(edit(c.Form), field(c.Half), caption(c.Form), *c.Refused); },
            Reads(edit)};
}

// Hundredths shown with two decimals, 0 as "none".
TransferRowType HundredthsOrNone(const QString &name, ControlOf<QLineEdit> edit, FieldOf<qint32> field,
                                 CaptionOf caption)
{
    return {name, [=](const TransferContext &c) { ShowEditText(edit(c.Form), HundredthsOrNoneText(field(c.Half))); },
            [=](const TransferContext &c) {
                TakeHundredths(edit(c.Form), field(c.Half), caption(c.Form), *c.Refused, ZeroShown::AsNone);
            },
            Reads(edit)};
}

// Metres with two decimals; feet are taken too.
TransferRowType HundredthsMetres(const QString &name, ControlOf<QLineEdit> edit, FieldOf<qint32> field,
                                 CaptionOf caption)
{
    return {name, [=](const TransferContext &c) { ShowEditText(edit(c.Form), HundredthsText(field(c.Half))); },
            [=](const TransferContext &c) {
                TakeHundredthsMetres(edit(c.Form), field(c.Half), caption(c.Form), *c.Refused);
            },
            Reads(edit)};
}

// Whole degrees Celsius, 0 shown as an empty box; Fahrenheit is taken too.
TransferRowType Temperature(const QString &name, ControlOf<QLineEdit> edit, FieldOf<qint32> field, CaptionOf caption)
{
    return {
        name, [=](const TransferContext &c) { ShowBlankZero(edit(c.Form), field(c.Half)); },
        [=](const TransferContext &c) { TakeTemperature(edit(c.Form), field(c.Half), caption(c.Form), *c.Refused); },
        Reads(edit)};
}

TransferRowType Time(const QString &name, ControlOf<QTimeEdit> picker, FieldOf<DateTimeValue> field)
{
    return {name, [=](const TransferContext &c) { ShowTime(picker(c.Form), field(c.Half)); },
            [=](const TransferContext &c) { TakeTime(picker(c.Form), field(c.Half)); }, Reads(picker)};
}

// Leaves Take null and names no controls. Such a row runs at its place among the shows to prepare
// items, repair fields or set labels, and is passed over both when reading back and when fills are
// looked for.
TransferRowType ShowOnly(const QString &name, Step show)
{
    return {name, std::move(show), nullptr};
}

// Removes only the Show step. The row keeps its controls, so whatever another step puts into them
// is still recorded as the shown state and a later edit is still noticed.
TransferRowType TakeOnly(TransferRowType row)
{
    row.Show = nullptr;
    return row;
}

THeaderTab &HeaderOf(const TransferContext &c)
{
    return *c.Form.HeaderTab;
}

HeaderDataType &HeaderFieldsOf(const TransferContext &c)
{
    return c.Half.Header;
}

QString Numbered(const char *name, int i)
{
    // Produces names such as "HalfPJudge3". They are the row names that appear in the error log,
    // where the number tells which array element failed.
    return QString::fromLatin1(name) + QString::number(i);
}

// The Header tab's race rows: name, sport, event, level, scoring and the cross-country technique
// and distance, and the USCSA, Telemark and para flags. The sport and event come back first, as
// the rows after them depend on them.
void AddRaceRows(QList<TransferRowType> &rows)
{
    using H = HeaderDataType;
    using T = THeaderTab;
    rows << Text(QStringLiteral("RaceName"), In(&T::raceNameEdit), Of(&H::RaceName));
    rows << TransferRowType{QStringLiteral("SportAndEvent"),
                            [](const TransferContext &c) {
                                const THeaderTab &t = HeaderOf(c);
                                // The groups are set only when nothing is selected or they differ
                                // from the header; the window state is updated in either case. The
                                // rows that follow are shown with the groups already in step with
                                // the half.
                                if (t.sportGroup->ItemIndex() < 0 || !GroupsShowHeader(t, HeaderFieldsOf(c)))
                                    c.Form.SettingsTabs()->SelectSportAndEvent(HeaderFieldsOf(c));
                                c.Form.SettingsTabs()->UpdateEventWindowState();
                            },
                            [](const TransferContext &c) {
                                const THeaderTab &t = HeaderOf(c);
                                HeaderDataType &h = HeaderFieldsOf(c);
                                const int sport = t.sportGroup->ItemIndex();
                                // The sport goes into the header before the event. The event is
                                // then applied only for sports 0 to SportFreeski; for any other
                                // index, including -1 for no selection, the header gets the sport
                                // step alone. The best-of-two check and the qualifying group are
                                // passed along, which is why both are among the row's controls
                                // although other rows read them too.
                                ApplySportToHeader(h, sport);
                                if (sport >= 0 && sport <= SportFreeski)
                                    ApplyEventToHeader(h, sport, t.eventGroup->ItemIndex(),
                                                       t.qualifierBestOfTwoCheck->isChecked(),
                                                       t.parallelQualifyingGroup->ItemIndex());
                            },
                            [](const TMainForm &f) {
                                const THeaderTab &t = *f.HeaderTab;
                                return QList<const QObject *>{t.sportGroup, t.eventGroup, t.qualifierBestOfTwoCheck,
                                                              t.parallelQualifyingGroup};
                            }};
    rows << TransferRowType{QStringLiteral("RaceLevel"),
                            [](const TransferContext &c) {
                                HeaderOf(c).raceLevelBox->setCurrentIndex(
                                    RaceLevelItemOfLetter(HeaderFieldsOf(c).RaceLevel));
                            },
                            [](const TransferContext &c) {
                                const QComboBox *box = HeaderOf(c).raceLevelBox;
                                QStringList items;
                                // The item texts are collected so that RaceLevelFromComboText can
                                // match the box's text against them. The level already in the
                                // header is handed over as well, as the value to fall back on.
                                for (int i = 0; i < box->count(); ++i)
                                    items << box->itemText(i);
                                HeaderDataType &h = HeaderFieldsOf(c);
                                h.RaceLevel = RaceLevelFromComboText(box->currentText(), items, h.RaceLevel);
                            },
                            Reads(In(&T::raceLevelBox))};
    rows << TransferRowType{
        QStringLiteral("SnowboardLevel"),
        [](const TransferContext &c) {
            const HeaderDataType &h = HeaderFieldsOf(c);
            // The level box belongs to board and freeski races; elsewhere it shows nothing, so
            // that a level left from another half is never read into this one.
            ShowComboItem(HeaderOf(c).snowboardLevelBox, h.Snowboard || h.Freestyle ? h.SnowboardLevel - 1 : -1);
        },
        [](const TransferContext &c) {
            const QComboBox *box = HeaderOf(c).snowboardLevelBox;
            // The field counts from 1 and the items from 0, so the second item is stored as 2. The
            // text has to match an item exactly, including case; an empty or unknown text leaves
            // the level as it is. That goes with the show, where -1 clears the box for other
            // sports.
            const int item = box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (item >= 0 && !box->currentText().isEmpty())
                HeaderFieldsOf(c).SnowboardLevel = item + 1;
        },
        Reads(In(&T::snowboardLevelBox))};
    rows << Check(QStringLiteral("SnowboardOverwritePtsRange"), In(&T::overwritePointsRangeCheck),
                  Of(&H::SnowboardOverwritePtsRange));
    rows << Integer(QStringLiteral("SnowboardOverwriteMaxPts"), In(&T::maxPointsEdit), Of(&H::SnowboardOverwriteMaxPts),
                    LabelOf(&T::maxPointsLabel));
    rows << Integer(QStringLiteral("SnowboardOverwriteMinPts"), In(&T::minPointsEdit), Of(&H::SnowboardOverwriteMinPts),
                    LabelOf(&T::minPointsLabel));
    rows << TransferRowType{
        QStringLiteral("ScoredRace"),
        [](const TransferContext &c) { HeaderOf(c).scoredCheck->setChecked(HeaderFieldsOf(c).ScoredRace); },
        [](const TransferContext &c) {
            // The RaceLevel row comes earlier in the list, so the level tested here is the one
            // just taken. The sport group and the level box are listed as controls for the same
            // reason: choosing a masters sport or level U has to clear the flag even if the check
            // box itself was not touched.
            HeaderDataType &h = HeaderFieldsOf(c);
            h.ScoredRace = HeaderOf(c).scoredCheck->isChecked();
            // A national-level masters race is never scored.
            if (h.Masters && h.RaceLevel == u'U')
                h.ScoredRace = false;
        },
        [](const TMainForm &f) {
            const THeaderTab &t = *f.HeaderTab;
            return QList<const QObject *>{t.scoredCheck, t.sportGroup, t.raceLevelBox};
        }};
    rows << Integer(QStringLiteral("NumQual2ndRun"), In(&T::qualifySecondRunEdit), Of(&H::NumQual2ndRun),
                    LabelOf(&T::qualifySecondRunLabel));
    // The cross-country rows come back only for a cross-country race, as the sport just taken says.
    rows << TransferRowType{
        QStringLiteral("XCClassic"),
        [](const TransferContext &c) { HeaderOf(c).techniqueGroup->SetItemIndex(HeaderFieldsOf(c).XCClassic ? 0 : 1); },
        [](const TransferContext &c) {
            HeaderDataType &h = HeaderFieldsOf(c);
            if (!h.XC)
                return;
            // One choice feeds two fields. The first item gives XCClassic true and RaceType 1, the
            // second gives false and RaceType 2. The test of XC before it keeps both fields
            // untouched for other sports.
            const int technique = HeaderOf(c).techniqueGroup->ItemIndex();
            h.XCClassic = technique == 0;
            h.RaceType = technique + 1;
        },
        ReadsWithEvent(In(&T::techniqueGroup))};
    rows << TransferRowType{
        QStringLiteral("XCDistance"),
        [](const TransferContext &c) { ShowEditText(HeaderOf(c).distanceEdit, HeaderFieldsOf(c).XCDistance); },
        [](const TransferContext &c) {
            HeaderDataType &h = HeaderFieldsOf(c);
            if (h.XC)
                h.XCDistance = HeaderOf(c).distanceEdit->text();
        },
        ReadsWithEvent(In(&T::distanceEdit))};
    rows << TransferRowType{
        QStringLiteral("USCSAEvent"),
        [](const TransferContext &c) {
            // Besides ticking the box, the show switches the controls that go with the flag, so
            // their visibility follows the half and not whatever was shown before.
            const bool uscsa = HeaderFieldsOf(c).USCSAEvent;
            HeaderOf(c).uscsaCheck->setChecked(uscsa);
            c.Form.SettingsTabs()->ShowUSCSAControls(uscsa);
        },
        [](const TransferContext &c) { HeaderFieldsOf(c).USCSAEvent = HeaderOf(c).uscsaCheck->isChecked(); },
        Reads(In(&T::uscsaCheck))};
    rows << Check(QStringLiteral("TelemarkEvent"), In(&T::telemarkCheck), Of(&H::TelemarkEvent));
    rows << Check(QStringLiteral("ParaEvent"), In(&T::paraCheck), Of(&H::ParaEvent));
}

// The judged and cross events: their round items and repairs first, then the boxes, which hold
// the heat set-up on a cross event and the judging set-up on a judged one.
void AddJudgingRows(QList<TransferRowType> &rows)
{
    using H = HeaderDataType;
    using T = THeaderTab;
    // Has to run before the SnowboardRounds row, which selects by index: with the items of the
    // other kind of event still in the box, the index would point at the wrong entry. For events
    // that are neither judged nor cross the old items stay.
    rows << ShowOnly(QStringLiteral("RoundItems"), [](const TransferContext &c) {
        const HeaderDataType &h = HeaderFieldsOf(c);
        const bool cross = IsCrossEvent(h);
        if (JudgedEvent(h) || cross)
            ReplaceComboItems(HeaderOf(c).roundsBox, NumberRoundsItems(cross));
    });
    // The repairs are written into the half, so that the box rows after this one show repaired
    // values. RunTransferRows puts the half back once all rows are shown; a repaired value is
    // stored only when it is read back from its box.
    rows << ShowOnly(QStringLiteral("JudgedRepairs"), [](const TransferContext &c) {
        HeaderDataType &h = HeaderFieldsOf(c);
        RepairJudgedSettings(h, JudgedEvent(h), IsCrossEvent(h));
    });
    // A rounds box that shows nothing (a count it has no item for) keeps the field.
    rows << TransferRowType{
        QStringLiteral("SnowboardRounds"),
        [](const TransferContext &c) { ShowComboItem(HeaderOf(c).roundsBox, HeaderFieldsOf(c).SnowboardRounds - 1); },
        [](const TransferContext &c) {
            // Show selects by position, so 3 rounds is item 2, while Take reads the number at the
            // start of the item's text. The text may therefore say more than the bare number.
            const QString text = HeaderOf(c).roundsBox->currentText();
            if (!text.isEmpty())
                HeaderFieldsOf(c).SnowboardRounds = LeadingNumber(text);
        },
        Reads(In(&T::roundsBox))};
    rows << TransferRowType{QStringLiteral("SnowboardCurrentRound"),
                            [](const TransferContext &c) {
                                ShowComboItem(HeaderOf(c).currentRoundBox, HeaderFieldsOf(c).SnowboardCurrentRound - 1);
                            },
                            [](const TransferContext &c) {
                                const QString text = HeaderOf(c).currentRoundBox->currentText();
                                if (!text.isEmpty())
                                    HeaderFieldsOf(c).SnowboardCurrentRound = LeadingNumber(text);
                            },
                            Reads(In(&T::currentRoundBox))};
    rows << TransferRowType{QStringLiteral("JudgesOrHeatSize"),
                            [](const TransferContext &c) {
                                // One box serves two fields: heat size on a cross event, number of
                                // judges otherwise. The items are replaced before the text is set,
                                // because they differ between the two.
                                const HeaderDataType &h = HeaderFieldsOf(c);
                                const bool cross = IsCrossEvent(h);
                                QComboBox *box = HeaderOf(c).judgesBox;
                                ReplaceComboItems(box, NumberJudgesItems(cross));
                                ShowComboText(box, QString::number(cross ? h.BXNumberInHeat : h.SnowboardNumJudges));
                            },
                            [](const TransferContext &c) {
                                HeaderDataType &h = HeaderFieldsOf(c);
                                const THeaderTab &t = HeaderOf(c);
                                // Decided from the header and not from the window. The
                                // SportAndEvent row has already been taken by now, so a switch
                                // from a judged to a cross event sends the box's number to
                                // BXNumberInHeat, and a refusal names the label that belongs to
                                // that meaning.
                                const bool cross = IsCrossEvent(h);
                                TakeInteger(t.judgesBox, cross ? h.BXNumberInHeat : h.SnowboardNumJudges,
                                            Caption(cross ? t.heatSizeLabel : t.judgesLabel, {}), *c.Refused);
                            },
                            ReadsWithEvent(In(&T::judgesBox))};
    rows << TransferRowType{QStringLiteral("BestOrAdvancing"),
                            [](const TransferContext &c) {
                                const HeaderDataType &h = HeaderFieldsOf(c);
                                const bool cross = IsCrossEvent(h);
                                QComboBox *box = HeaderOf(c).bestCountBox;
                                // On a cross event the choices depend on the heat size, which is
                                // why the row for the heat size stands before this one. The list
                                // has to be rebuilt before the text is set.
                                ReplaceComboItems(box, ScoreBestItems(cross, h.BXNumberInHeat));
                                ShowComboText(box, QString::number(cross ? h.BXNumberAdvance : h.SnowboardNumBest));
                            },
                            [](const TransferContext &c) {
                                HeaderDataType &h = HeaderFieldsOf(c);
                                const THeaderTab &t = HeaderOf(c);
                                const bool cross = IsCrossEvent(h);
                                TakeInteger(t.bestCountBox, cross ? h.BXNumberAdvance : h.SnowboardNumBest,
                                            Caption(cross ? t.advancingLabel : t.bestCountLabel, {}), *c.Refused);
                            },
                            ReadsWithEvent(In(&T::bestCountBox))};
    rows << ShowOnly(QStringLiteral("HeatSummary"), [](const TransferContext &c) {
        const HeaderDataType &h = HeaderFieldsOf(c);
        if (!IsCrossEvent(h))
            return;
        QLabel *label = HeaderOf(c).heatSummaryLabel;
        label->setText(QString());
        label->setGeometry(SpreadLeft(label->parentWidget(), 443), 388, 300, 70);
        // The summary separates its lines with carriage returns, and a label needs line feeds to
        // break them.
        label->setText(QString(CrossHeatSummary(h)).replace(u'\r', u'\n'));
    });
    rows << Check(QStringLiteral("BXConsolationHeat"), In(&T::consolationHeatCheck), Of(&H::BXConsolationHeat));
    rows << BoxInteger(QStringLiteral("SnowboardBestOf"), In(&T::bestOfBox), Of(&H::SnowboardBestOf), Fixed("Runs"));
}

// Date, codes, penalties, course data and the place of the race.
void AddCourseRows(QList<TransferRowType> &rows)
{
    using H = HeaderDataType;
    using T = THeaderTab;
    rows << TransferRowType{
        QStringLiteral("RaceDate"),
        [](const TransferContext &c) { ShowDate(HeaderOf(c).raceDatePicker, HeaderFieldsOf(c).RaceDate); },
        [](const TransferContext &c) { TakeDate(HeaderOf(c).raceDatePicker, HeaderFieldsOf(c).RaceDate); },
        Reads(In(&T::raceDatePicker))};
    rows << BoxInteger(QStringLiteral("NumInTopSeed"), In(&T::topSeedBox), Of(&H::NumInTopSeed),
                       LabelOf(&T::topSeedLabel));
    rows << BoxInteger(QStringLiteral("NumToReverse"), In(&T::reverseSecondRunBox), Of(&H::NumToReverse),
                       LabelOf(&T::reverseSecondRunLabel));
    rows << HundredthsOrNone(QStringLiteral("RaceFee"), In(&T::raceFeeEdit), Of(&H::RaceFee), Fixed("Race Fee"));
    rows << Text(QStringLiteral("USSARaceCode"), In(&T::raceCodeEdit), Of(&H::USSARaceCode));
    rows << Text(QStringLiteral("USSARaceCodeF"), In(&T::womenRaceCodeEdit), Of(&H::USSARaceCodeF));
    rows << HundredthsOrNone(QStringLiteral("USSAAppPenalty"), In(&T::nationalPenaltyEdit), Of(&H::USSAAppPenalty),
                             LabelOf(&T::nationalPenaltyLabel));
    rows << Text(QStringLiteral("FisRaceCode"), In(&T::fisCodeEdit), Of(&H::FisRaceCode));
    rows << HundredthsOrNone(QStringLiteral("FISAppPenalty"), In(&T::fisPenaltyEdit), Of(&H::FISAppPenalty),
                             LabelOf(&T::fisPenaltyLabel));
    rows << Text(QStringLiteral("RaceLocation"), In(&T::courseNameEdit), Of(&H::RaceLocation));
    rows << Metres(QStringLiteral("StartElev"), In(&T::startElevationEdit), Of(&H::StartElev),
                   LabelOf(&T::startElevationLabel));
    rows << Metres(QStringLiteral("FinishElev"), In(&T::finishElevationEdit), Of(&H::FinishElev),
                   LabelOf(&T::finishElevationLabel));
    rows << ShowOnly(QStringLiteral("VerticalDrop"), [](const TransferContext &c) {
        const HeaderDataType &h = HeaderFieldsOf(c);
        QLabel *drop = HeaderOf(c).verticalDropLabel;
        // Widened to 64 bits before subtracting, so that two extreme elevations cannot overflow. A
        // start at 2400 and a finish at 1800 show 600; equal elevations give 0, which shows as
        // blank. The label is hidden for cross-country, where it has no use.
        drop->setText(BlankZeroText(qint64(h.StartElev) - h.FinishElev));
        drop->setVisible(!h.XC);
    });
    rows << Metres(QStringLiteral("CrsLength"), In(&T::courseLengthEdit), Of(&H::CrsLength),
                   LabelOf(&T::courseLengthLabel));
    // The homologation numbers belong to the runs and not to the header, so these two rows need
    // accessors of their own. Index 1 is the first course and index 2 the second.
    rows << Text(QStringLiteral("RunData1.Homologation"), In(&T::homologationEdit),
                 [](NonCompType &half) -> QString & { return half.RunData[1].Homologation; });
    rows << Text(QStringLiteral("SCRaceLocation"), In(&T::secondCourseNameEdit), Of(&H::SCRaceLocation));
    rows << Metres(QStringLiteral("SCStartElev"), In(&T::secondStartElevationEdit), Of(&H::SCStartElev),
                   Fixed("Start Elevation"));
    rows << Metres(QStringLiteral("SCFinishElev"), In(&T::secondFinishElevationEdit), Of(&H::SCFinishElev),
                   Fixed("Finish Elevation"));
    rows << ShowOnly(QStringLiteral("SCVerticalDrop"), [](const TransferContext &c) {
        const HeaderDataType &h = HeaderFieldsOf(c);
        HeaderOf(c).secondVerticalDropLabel->setText(BlankZeroText(qint64(h.SCStartElev) - h.SCFinishElev));
    });
    rows << Metres(QStringLiteral("SCCrsLength"), In(&T::secondCourseLengthEdit), Of(&H::SCCrsLength),
                   LabelOf(&T::secondCourseLengthLabel));
    rows << Text(QStringLiteral("RunData2.Homologation"), In(&T::secondHomologationEdit),
                 [](NonCompType &half) -> QString & { return half.RunData[2].Homologation; });
    rows << PromptedBoxText(QStringLiteral("SCEventOne"), In(&T::combinedFirstEventBox), Of(&H::SCEventOne),
                            ChooseEvent);
    rows << PromptedBoxText(QStringLiteral("SCEventTwo"), In(&T::combinedSecondEventBox), Of(&H::SCEventTwo),
                            ChooseEvent);
    rows << ShowOnly(QStringLiteral("HandTimersStartList"), [](const TransferContext &c) {
        // The menu entry is looked up by name and may be absent, hence the test. It is visible
        // only when the race is neither masters nor at a FIS level.
        const HeaderDataType &h = HeaderFieldsOf(c);
        if (QAction *item = c.Form.Commands().Action(QStringLiteral("StartListforhandtimers1")))
            item->setVisible(!h.Masters && !IsFISLevel(h.RaceLevel));
    });
    // The window configuration shows these; they are only taken back here.
    rows << TakeOnly(Metres(QStringLiteral("XCHD"), In(&T::heightDifferenceEdit), Of(&H::XCHD), Fixed("Height Diff.")));
    rows << TakeOnly(Metres(QStringLiteral("XCMC"), In(&T::maximumClimbEdit), Of(&H::XCMC), Fixed("Maximum Climb")));
    rows << TakeOnly(Metres(QStringLiteral("XCTC"), In(&T::totalClimbEdit), Of(&H::XCTC), Fixed("Total Climb")));
    // Like the three rows before it, this has no Show step. The text loses its surrounding blanks
    // on the way into the header, so an entry of blanks alone is stored as empty.
    rows << TransferRowType{QStringLiteral("ExtraLineForReport"), nullptr,
                            [](const TransferContext &c) {
                                HeaderFieldsOf(c).ExtraLineForReport = TrimBlanks(HeaderOf(c).reportLineEdit->text());
                            },
                            Reads(In(&T::reportLineEdit))};
    // The same group is also read by the SportAndEvent row. Both rows list it, and as the changed
    // rows are chosen before any is taken, one change brings both back.
    rows << TransferRowType{QStringLiteral("PGSHowQualify"), nullptr,
                            [](const TransferContext &c) {
                                HeaderFieldsOf(c).PGSHowQualify = HeaderOf(c).parallelQualifyingGroup->ItemIndex();
                            },
                            Reads(In(&T::parallelQualifyingGroup))};
    rows << TransferRowType{QStringLiteral("PGSNumQualify"), nullptr,
                            [](const TransferContext &c) {
                                HeaderFieldsOf(c).PGSNumQualify = HeaderOf(c).numberToQualifyBox->currentIndex();
                            },
                            Reads(In(&T::numberToQualifyBox))};
    rows << TransferRowType{QStringLiteral("PGSPSL"), nullptr,
                            [](const TransferContext &c) {
                                HeaderFieldsOf(c).PGSPSL = HeaderOf(c).parallelEventGroup->ItemIndex();
                            },
                            Reads(In(&T::parallelEventGroup))};
    rows << Text(QStringLiteral("GoverningBody"), In(&T::governingBodyEdit), Of(&H::GoverningBody));
    rows << Text(QStringLiteral("LGB"), In(&T::listBodyEdit), Of(&H::LGB));
    rows << Text(QStringLiteral("Country"), In(&T::countryEdit), Of(&H::Country));
    rows << BoxText(QStringLiteral("State"), In(&T::stateBox), Of(&H::State));
    rows << BoxText(QStringLiteral("Division"), In(&T::divisionBox), Of(&H::Division));
    rows << BoxText(QStringLiteral("ClubName"), In(&T::clubBox), Of(&H::ClubName));
    rows << BoxText(QStringLiteral("SkiAreaName"), In(&T::skiAreaBox), Of(&H::SkiAreaName));
    rows << BoxText(QStringLiteral("TimingEquipment"), In(&T::timingEquipmentBox), Of(&H::TimingEquipment));
}

// The Run Data tab's weather group and the Intermediates / Speed Traps tab.
void AddWeatherAndIntervals(QList<TransferRowType> &rows)
{
    using H = HeaderDataType;
    using R = TRunDataTab;
    using I = TIntervalsTab;
    rows << BoxText(QStringLiteral("Weather"), In(&R::weatherBox), Of(&H::Weather));
    rows << BoxText(QStringLiteral("Snow"), In(&R::snowBox), Of(&H::Snow));
    rows << Temperature(QStringLiteral("StartTemp"), In(&R::startTempEdit), Of(&H::StartTemp),
                        LabelOf(&R::startTempLabel));
    rows << Temperature(QStringLiteral("FinishTemp"), In(&R::finishTempEdit), Of(&H::FinishTemp),
                        LabelOf(&R::finishTempLabel));
    rows << TransferRowType{QStringLiteral("NumIntervals"),
                            [](const TransferContext &c) {
                                // The count is used directly as the item index, which fits because
                                // the first item is "none" for 0. Reading back goes by text, so
                                // "none" has to be caught before the conversion to a number.
                                ShowComboItem(c.Form.IntervalsTab->intermediatesBox, HeaderFieldsOf(c).NumIntervals);
                            },
                            [](const TransferContext &c) {
                                const QString count = c.Form.IntervalsTab->intermediatesBox->currentText();
                                HeaderFieldsOf(c).NumIntervals = count == u"none" ? 0 : qint32(StrToInt64Safe(count));
                            },
                            Reads(In(&I::intermediatesBox))};
    rows << ItemIndex(QStringLiteral("STNumSTs"), In(&I::speedTrapsBox),
                      [](NonCompType &half) -> qint32 & { return half.Header.ST.STNumSTs; });
    // The arrays of controls and of fields are both used from index 1, up to and including
    // MaxSpeedTraps. The index is captured by value, so each row keeps its own trap number after
    // the loop has ended.
    for (int i = 1; i <= MaxSpeedTraps; ++i) {
        rows << TransferRowType{
            Numbered("STLength", i),
            [i](const TransferContext &c) {
                ShowEditText(c.Form.IntervalsTab->speedTrapLengthEdits[i], HundredthsText(HeaderFieldsOf(c).ST.STLength[i]));
            },
            [i](const TransferContext &c) {
                QLineEdit *edit = c.Form.IntervalsTab->speedTrapLengthEdits[i];
                qint32 &length = HeaderFieldsOf(c).ST.STLength[i];
                TakeHundredths(edit, length, QStringLiteral("Speed Trap Length"), *c.Refused, ZeroShown::AsNumber);
                // The edit is written again even when the entry was accepted, so the user sees the
                // stored form: a length of 4000 hundredths always reads with two decimals, however
                // it was typed.
                ShowEditText(edit, HundredthsText(length));
            },
            [i](const TMainForm &f) { return QList<const QObject *>{f.IntervalsTab->speedTrapLengthEdits[i]}; }};
        rows << Text(
            Numbered("STDescription", i),
            [i](const TMainForm &form) { return form.IntervalsTab->speedTrapDescriptionEdits[i]; },
            [i](NonCompType &half) -> QString & { return half.Header.ST.STDescription[i]; });
    }
    rows << ItemIndex(QStringLiteral("STDistanceUnits"), In(&I::distanceUnitsBox),
                      [](NonCompType &half) -> qint32 & { return half.Header.ST.STDistanceUnits; });
    rows << ItemIndex(QStringLiteral("STSpeedUnits"), In(&I::speedUnitsBox),
                      [](NonCompType &half) -> qint32 & { return half.Header.ST.STSpeedUnits; });
}

// The Run Data tab's two run groups.
void AddRuns(QList<TransferRowType> &rows)
{
    using R = TRunDataTab;
    // Describes the two run groups as data, so that both get the same rows in the same order. The
    // table is local, and the rows copy what they need from it: the run number and the member
    // pointers. The last value limits the forerunner rows, since the second run goes up to 5 and
    // not to MaxForerunners.
    const struct {
        int Run;
        QTimeEdit *R::*Start;
        QLineEdit *R::*Gates;
        QLabel *R::*GatesLabel;
        QLineEdit *R::*DirectionChanges;
        QLabel *R::*DirectionChangesLabel;
        int Forerunners;
    } runs[] = {{1, &R::firstRunStartPicker, &R::firstRunGatesEdit, &R::firstRunGatesLabel,
                 &R::firstRunDirectionChangesEdit, &R::firstRunDirectionChangesLabel, MaxForerunners},
                {2, &R::secondRunStartPicker, &R::secondRunGatesEdit, &R::secondRunGatesLabel,
                 &R::secondRunDirectionChangesEdit, &R::secondRunDirectionChangesLabel, 5}};
    for (const auto &run : runs) {
        const int n = run.Run;
        const QString prefix = QStringLiteral("RunData%1.").arg(n);
        rows << Time(prefix + QStringLiteral("StartTime"), In(run.Start),
                     [n](NonCompType &half) -> DateTimeValue & { return half.RunData[n].StartTime; });
        rows << BlankZeroInteger(
            prefix + QStringLiteral("NumGates"), In(run.Gates),
            [n](NonCompType &half) -> qint32 & { return half.RunData[n].NumGates; }, LabelOf(run.GatesLabel));
        rows << BlankZeroInteger(
            prefix + QStringLiteral("NumDirChanges"), In(run.DirectionChanges),
            [n](NonCompType &half) -> qint32 & { return half.RunData[n].NumDirChanges; },
            LabelOf(run.DirectionChangesLabel));
        for (int i = 1; i <= run.Forerunners; ++i)
            rows << BoxText(
                prefix + Numbered("Forunner", i),
                [n, i](const TMainForm &form) {
                    const TRunDataTab &r = *form.RunDataTab;
                    // The two runs keep their forerunner boxes in separate arrays, so the run
                    // number picks the array and i picks the box, counted from 1. The field side
                    // needs no such choice, since RunData is itself indexed by run.
                    return n == 1 ? r.firstRunForerunnerBoxes[i] : r.secondRunForerunnerBoxes[i];
                },
                [n, i](NonCompType &half) -> QString & { return half.RunData[n].Forunner[i].Name; });
    }
}

// The Factors / Lists tab, and the half's points-list choices in its boxes.
void AddFactors(QList<TransferRowType> &rows)
{
    using F = TFactorsTab;
    using FF = FFactorsDataType;
    // Each entry names an array of edits, the matching array of the half and the label of its line
    // on the tab. With the six columns this gives 18 rows, named for example "FNumber1" to
    // "FNumber6". The second dimensions differ, 6 edits against 10 stored values, and only 1 to 6
    // are transferred.
    const struct {
        const char *Name;
        Array1<QLineEdit *, 6> F::*Edits;
        Array1<qint32, 10> FF::*Field;
        QLabel *F::*RowLabel;
    } disciplines[] = {{"FNumber", &F::fValueEdits, &FF::FNumber, &F::fValuesLabel},
                       {"USSAMaxSeed", &F::nationalMaxSeedEdits, &FF::USSAMaxSeed, &F::nationalMaxSeedLabel},
                       {"FISMaxSeed", &F::fisMaxSeedEdits, &FF::FISMaxSeed, &F::fisMaxSeedLabel}};
    // The order has to match the discipline codes 1 to 6, with code 1 at position 0. It is used
    // only for the captions in refusals: a wrong order would store the right numbers but blame the
    // wrong column.
    QLabel *F::*const columns[] = {&F::downhillLabel, &F::slalomLabel,   &F::giantSlalomLabel,
                                   &F::superGLabel,   &F::combinedLabel, &F::kinderKombiLabel};
    for (int code = 1; code <= 6; ++code)
        for (const auto &d : disciplines) {
            const auto edits = d.Edits;
            const auto field = d.Field;
            const auto rowLabel = d.RowLabel;
            const auto column = columns[code - 1];
            rows << Integer(
                Numbered(d.Name, code),
                [edits, code](const TMainForm &form) { return (form.FactorsTab->*edits)[code]; },
                [field, code](NonCompType &half) -> qint32 & { return (half.FFactors.*field)[code]; },
                [rowLabel, column](const TMainForm &form) {
                    // A single label does not identify a cell of the grid, so the message joins
                    // the line's caption and the column's caption with a blank between them.
                    const TFactorsTab &f = *form.FactorsTab;
                    return Caption(f.*rowLabel, {}) + u' ' + Caption(f.*column, {});
                });
        }
    rows << ShowOnly(QStringLiteral("XCFNumberDefaults"), [](const TransferContext &c) {
        // Cross-country F-values that were never set show the usual ones (a fill of the tab).
        const qint32 defaults[] = {800, 1000, 600};
        for (int i = 1; i <= 3; ++i)
            if (c.Half.FFactors.XCFNumber[i] == 0)
                c.Half.FFactors.XCFNumber[i] = defaults[i - 1];
    });
    // Both tables are in field order, counted from 0 while the fields count from 1, so row
    // "XCFNumber1" uses xc[0] and row "CategoryAdder4" uses adders[3].
    const struct {
        QLineEdit *F::*Edit;
        QLabel *F::*Label;
    } xc[] = {{&F::massStartFValueEdit, &F::massStartFValueLabel},
              {&F::sprintFValueEdit, &F::sprintFValueLabel},
              {&F::otherFValueEdit, &F::otherFValueLabel}},
      adders[] = {{&F::norAmAdderEdit, &F::norAmAdderLabel},
                  {&F::nationalChampsAdderEdit, &F::nationalChampsAdderLabel},
                  {&F::otherFISAdderEdit, &F::otherFISAdderLabel},
                  {&F::ssaAdderEdit, &F::ssaAdderLabel}};
    for (int i = 1; i <= 3; ++i)
        rows << Integer(
            Numbered("XCFNumber", i), In(xc[i - 1].Edit),
            [i](NonCompType &half) -> qint32 & { return half.FFactors.XCFNumber[i]; }, LabelOf(xc[i - 1].Label));
    for (int i = 1; i <= 4; ++i)
        rows << Integer(
            Numbered("CategoryAdder", i), In(adders[i - 1].Edit),
            [i](NonCompType &half) -> qint32 & { return half.FFactors.CategoryAdder[i]; },
            LabelOf(adders[i - 1].Label));
    // The boxes take the choices back through their own handlers.
    rows << ShowOnly(QStringLiteral("PointsListChoices"),
                     [](const TransferContext &c) { c.Form.PointsLists()->ShowPointsListChoices(); });
}

// The Officials tab: officials, head judge, judges, jury and the judges' functions.
void AddOfficials(QList<TransferRowType> &rows)
{
    // Runs in step with OfficialRowFields and with the rows returned by OfficialRows(). The loop
    // counts by OfficialRowFields and uses i as index into all three, so an official added or
    // moved in one place has to be added or moved in the others. Otherwise names are stored under
    // the wrong office or an index runs past an end.
    const char *const names[] = {"TD",         "Ref",       "AsstRef",   "ChiefOfRace",
                                 "ChiefOfCrs", "StartRef",  "FinishRef", "CrsSetter1",
                                 "CrsSetter2", "RaceAdmin", "ChiefOfTC", "PacketAssembler"};
    for (int i = 0; i < int(std::size(OfficialRowFields)); ++i) {
        const auto person = OfficialRowFields[i];
        rows << TransferRowType{QStringLiteral("Officials.") + QString::fromLatin1(names[i]),
                                [i, person](const TransferContext &c) {
                                    const TOfficialsTab &o = *c.Form.OfficialsTab;
                                    const TOfficialsTab::PersonRow row = o.OfficialRows().at(i);
                                    const OfficialsDataType &officials = c.Half.Officials;
                                    ShowComboText(row.NameBox, (officials.*person).Name);
                                    // The number box has two meanings: a phone number in the
                                    // packet assembler's row and the person's USSANum in the
                                    // others. The Take step makes the same distinction.
                                    ShowEditText(row.NumberBox, i == PacketAssemblerRow ? officials.PacketAssemblerPhone
                                                                                        : (officials.*person).USSANum);
                                    // Only the first row, the TD, has a second number. It is
                                    // shown, taken and listed as a control under the same
                                    // condition, so that changing just that number also brings the
                                    // row back.
                                    if (i == 0)
                                        ShowEditText(o.tdFISNumberEdit, officials.TDFISNumber);
                                },
                                [i, person](const TransferContext &c) {
                                    const TOfficialsTab &o = *c.Form.OfficialsTab;
                                    const TOfficialsTab::PersonRow row = o.OfficialRows().at(i);
                                    OfficialsDataType &officials = c.Half.Officials;
                                    (officials.*person).Name = row.NameBox->currentText();
                                    if (i == PacketAssemblerRow)
                                        officials.PacketAssemblerPhone = row.NumberBox->text();
                                    else
                                        (officials.*person).USSANum = row.NumberBox->text();
                                    if (i == 0)
                                        officials.TDFISNumber = o.tdFISNumberEdit->text();
                                },
                                [i](const TMainForm &f) {
                                    const TOfficialsTab &o = *f.OfficialsTab;
                                    const TOfficialsTab::PersonRow row = o.OfficialRows().at(i);
                                    QList<const QObject *> controls{row.NameBox, row.NumberBox};
                                    if (i == 0)
                                        controls << o.tdFISNumberEdit;
                                    return controls;
                                }};
    }
    rows << TransferRowType{QStringLiteral("HalfPHeadJudge"),
                            [](const TransferContext &c) {
                                const TOfficialsTab &o = *c.Form.OfficialsTab;
                                const OfficialType &judge = HeaderFieldsOf(c).HalfPHeadJudge;
                                ShowComboText(o.headJudgeNameBox, judge.Name);
                                ShowEditText(o.headJudgeNumberEdit, judge.USSANum);
                            },
                            [](const TransferContext &c) {
                                const TOfficialsTab &o = *c.Form.OfficialsTab;
                                OfficialType &judge = HeaderFieldsOf(c).HalfPHeadJudge;
                                judge.Name = o.headJudgeNameBox->currentText();
                                judge.USSANum = o.headJudgeNumberEdit->text();
                            },
                            [](const TMainForm &f) {
                                const TOfficialsTab &o = *f.OfficialsTab;
                                return QList<const QObject *>{o.headJudgeNameBox, o.headJudgeNumberEdit};
                            }};
    for (int i = 1; i <= MaxJudges; ++i)
        rows << TransferRowType{Numbered("HalfPJudge", i),
                                [i](const TransferContext &c) {
                                    const TOfficialsTab &o = *c.Form.OfficialsTab;
                                    const OfficialType &judge = HeaderFieldsOf(c).HalfPJudge[i];
                                    ShowComboText(o.judgeNameBoxes[i], judge.Name);
                                    ShowEditText(o.judgeNumberEdits[i], judge.USSANum);
                                },
                                [i](const TransferContext &c) {
                                    const TOfficialsTab &o = *c.Form.OfficialsTab;
                                    OfficialType &judge = HeaderFieldsOf(c).HalfPJudge[i];
                                    judge.Name = o.judgeNameBoxes[i]->currentText();
                                    judge.USSANum = o.judgeNumberEdits[i]->text();
                                },
                                [i](const TMainForm &f) {
                                    const TOfficialsTab &o = *f.OfficialsTab;
                                    return QList<const QObject *>{o.judgeNameBoxes[i], o.judgeNumberEdits[i]};
                                }};
    // The two jury members share one row, so a change in any of the four controls takes all four
    // back. The other controls still show what the half holds, or a newer entry, so nothing is
    // lost by it.
    rows << TransferRowType{QStringLiteral("XCJury"),
                            [](const TransferContext &c) {
                                const TOfficialsTab &o = *c.Form.OfficialsTab;
                                const HeaderDataType &h = HeaderFieldsOf(c);
                                ShowComboText(o.juryOneNameBox, h.XCJury[1].Name);
                                ShowEditText(o.juryOneNumberEdit, h.XCJury[1].USSANum);
                                ShowComboText(o.juryTwoNameBox, h.XCJury[2].Name);
                                ShowEditText(o.juryTwoNumberEdit, h.XCJury[2].USSANum);
                            },
                            [](const TransferContext &c) {
                                const TOfficialsTab &o = *c.Form.OfficialsTab;
                                HeaderDataType &h = HeaderFieldsOf(c);
                                h.XCJury[1].Name = o.juryOneNameBox->currentText();
                                h.XCJury[1].USSANum = o.juryOneNumberEdit->text();
                                h.XCJury[2].Name = o.juryTwoNameBox->currentText();
                                h.XCJury[2].USSANum = o.juryTwoNumberEdit->text();
                            },
                            [](const TMainForm &f) {
                                const TOfficialsTab &o = *f.OfficialsTab;
                                return QList<const QObject *>{o.juryOneNameBox, o.juryOneNumberEdit, o.juryTwoNameBox,
                                                              o.juryTwoNumberEdit};
                            }};
    for (int i = 1; i <= MaxJudges; ++i)
        rows << TransferRowType{Numbered("HalfPJudgeFunction", i),
                                [i](const TransferContext &c) {
                                    // An empty function shows the usual one (a fill of the tab).
                                    const QString &function = HeaderFieldsOf(c).HalfPJudgeFunction[i];
                                    // The usual text goes only into the edit while the field stays
                                    // empty. NoteShownFills then finds that reading the row back
                                    // would change the half and remembers it as a fill, so that it
                                    // is not mistaken for an entry of the user.
                                    ShowEditText(c.Form.OfficialsTab->judgeFunctionEdits[i],
                                                 function.isEmpty() ? DefaultJudgeFunctions[i - 1] : function);
                                },
                                [i](const TransferContext &c) {
                                    HeaderFieldsOf(c).HalfPJudgeFunction[i] =
                                        c.Form.OfficialsTab->judgeFunctionEdits[i]->text();
                                },
                                [i](const TMainForm &f) {
                                    return QList<const QObject *>{f.OfficialsTab->judgeFunctionEdits[i]};
                                }};
}

// The Header tab's halfpipe and slopestyle data and the judged-event flags.
void AddPipeAndSlopestyleRows(QList<TransferRowType> &rows)
{
    using H = HeaderDataType;
    using T = THeaderTab;
    rows << TransferRowType{QStringLiteral("HalfPInclination"),
                            [](const TransferContext &c) {
                                ShowEditText(HeaderOf(c).inclinationEdit,
                                             HundredthsText(HeaderFieldsOf(c).HalfPInclination));
                            },
                            [](const TransferContext &c) {
                                const THeaderTab &t = HeaderOf(c);
                                // A slope value and not a distance, so it goes through the plain
                                // hundredths reader, which does no conversion from feet, unlike
                                // the pipe length and width after it.
                                TakeHundredths(t.inclinationEdit, HeaderFieldsOf(c).HalfPInclination,
                                               Caption(t.inclinationLabel, {}), *c.Refused, ZeroShown::AsNumber);
                            },
                            Reads(In(&T::inclinationEdit))};
    rows << HundredthsMetres(QStringLiteral("HalfPLength"), In(&T::pipeLengthEdit), Of(&H::HalfPLength),
                             LabelOf(&T::pipeLengthLabel));
    rows << HundredthsMetres(QStringLiteral("HalfPWidth"), In(&T::pipeWidthEdit), Of(&H::HalfPWidth),
                             LabelOf(&T::pipeWidthLabel));
    // Shares its check box with the SportAndEvent row, which passes the same state to
    // ApplyEventToHeader. This row comes later in the list, so its value is the one that remains
    // in BXBest.
    rows << Check(QStringLiteral("BXBest"), In(&T::qualifierBestOfTwoCheck), Of(&H::BXBest));
    rows << Check(QStringLiteral("TTR"), In(&T::ttrCheck), Of(&H::TTR));
    rows << Check(QStringLiteral("SwapSnowboardFreeski"), In(&T::swapSnowboardFreeskiCheck),
                  Of(&H::SwapSnowboardFreeski));
    rows << Check(QStringLiteral("HalfPAverage"), In(&T::averageScoresCheck), Of(&H::HalfPAverage));
    rows << Check(QStringLiteral("HalfPDropHiLow"), In(&T::dropHighLowCheck), Of(&H::HalfPDropHiLow));
    rows << Integer(QStringLiteral("SSJumps"), In(&T::jumpsEdit), Of(&H::SSJumps), Fixed("Jumps"));
    rows << TransferRowType{QStringLiteral("SSOptionsTable"),
                            [](const TransferContext &c) {
                                ShowEditText(HeaderOf(c).optionsPerTableEdit, TrimBlanks(HeaderFieldsOf(c).SSOptionsTable));
                            },
                            [](const TransferContext &c) {
                                HeaderFieldsOf(c).SSOptionsTable = TrimBlanks(HeaderOf(c).optionsPerTableEdit->text());
                            },
                            Reads(In(&T::optionsPerTableEdit))};
    rows << Integer(QStringLiteral("SSRails"), In(&T::railsEdit), Of(&H::SSRails), Fixed("Rails"));
    rows << Integer(QStringLiteral("SSOPtionsRail"), In(&T::optionsPerRailEdit), Of(&H::SSOPtionsRail),
                    Fixed("Options per Rail"));
    rows << Integer(QStringLiteral("SSRailOne"), In(&T::railOneEdit), Of(&H::SSRailOne), Fixed("Rail 1"));
    rows << Integer(QStringLiteral("SSRailTwo"), In(&T::railTwoEdit), Of(&H::SSRailTwo), Fixed("Rail 2"));
    rows << Integer(QStringLiteral("SSRailThree"), In(&T::railThreeEdit), Of(&H::SSRailThree), Fixed("Rail 3"));
}

// The Zentrova tab, its set-up by the registration state, and the FIS live tab; the window takes
// the shape of the race last.
void AddOnlineTabs(QList<TransferRowType> &rows)
{
    using RT = RTDataType;
    using Z = TZentrovaTab;
    using FL = TFISLiveTab;
    using FLD = FISLiveDataType;
    rows << BoxText(QStringLiteral("RTCountry"), In(&Z::countryBox), Of(&RT::RTCountry));
    rows << BoxText(QStringLiteral("RTState"), In(&Z::stateBox), Of(&RT::RTState));
    rows << Text(QStringLiteral("RTResort"), In(&Z::resortEdit), Of(&RT::RTResort));
    rows << Text(QStringLiteral("RTRaceName"), In(&Z::raceNameEdit), Of(&RT::RTRaceName));
    rows << Text(QStringLiteral("RTUserID"), In(&Z::userIdEdit), Of(&RT::RTUserID));
    // Names no controls on purpose or not, the effect is that RunTransferRows calls its Take at
    // each read-back and NoteShownFills leaves it out. The test of PasswordTyped inside Take is
    // then the only thing that decides whether the stored password is replaced.
    rows << TransferRowType{
        QStringLiteral("RTPassword"),
        [](const TransferContext &c) { c.Form.ZentrovaTab->ShowPassword(c.Half.RTData.RTPassword); },
        [](const TransferContext &c) {
            // The box shows what the half holds (after a reopen only a row of
            // "*"); only a password the user typed replaces it.
            const TZentrovaTab &z = *c.Form.ZentrovaTab;
            if (z.PasswordTyped())
                c.Half.RTData.RTPassword = z.passwordEdit->text();
        }};
    rows << BoxText(QStringLiteral("RTRaceType"), In(&Z::raceTypeBox), Of(&RT::RTRaceType));
    rows << TransferRowType{
        QStringLiteral("RTSex"),
        [](const TransferContext &c) { c.Form.ZentrovaTab->genderLabel->setText(c.Half.RTData.RTSex); },
        [](const TransferContext &c) { c.Half.RTData.RTSex = c.Form.ZentrovaTab->genderLabel->text(); },
        Reads(In(&Z::genderLabel))};
    rows << TransferRowType{
        QStringLiteral("RTDate"),
        [](const TransferContext &c) {
            const DateTimeValue date = c.Half.RTData.RTDate;
            // A date of 0 means none was set, and today is shown in its place. Reading it back
            // differs from the stored 0, so the row is noted as a fill and today's date is stored
            // only once something on the tab has been changed.
            c.Form.ZentrovaTab->raceDatePicker->setDate(date == 0 ? FromDateValue(TodayDate()) : FromDateValue(date));
        },
        [](const TransferContext &c) { TakeDate(c.Form.ZentrovaTab->raceDatePicker, c.Half.RTData.RTDate); },
        Reads(In(&Z::raceDatePicker))};
    rows << TransferRowType{
        QStringLiteral("RTTime"),
        [](const TransferContext &c) {
            const DateTimeValue time = c.Half.RTData.RTTime;
            // An unset time shows as 05:00, by the same rule as the date. If it is taken back
            // later, 5 hours are stored as 5/24, about 0.2083.
            c.Form.ZentrovaTab->raceTimePicker->setTime(time == 0 ? QTime(5, 0) : TimeOfDay(time));
        },
        [](const TransferContext &c) { TakeTime(c.Form.ZentrovaTab->raceTimePicker, c.Half.RTData.RTTime); },
        Reads(In(&Z::raceTimePicker))};
    rows << PromptedBoxText(QStringLiteral("RTLocationLogo"), In(&Z::locationLogoBox), Of(&RT::RTLocationLogo),
                            ChooseLogo);
    rows << PromptedBoxText(QStringLiteral("RTRaceLogo"), In(&Z::raceLogoBox), Of(&RT::RTRaceLogo), ChooseLogo);
    rows << TransferRowType{
        QStringLiteral("RTDontSend"),
        [](const TransferContext &c) { c.Form.ZentrovaTab->sendDataCheck->setChecked(!c.Half.RTData.RTDontSend); },
        [](const TransferContext &c) { c.Half.RTData.RTDontSend = !c.Form.ZentrovaTab->sendDataCheck->isChecked(); },
        Reads(In(&Z::sendDataCheck))};
    rows << Check(QStringLiteral("RTDisableChatter"), In(&Z::disableChatterCheck), Of(&RT::RTDisableChatter));
    // Has to follow the rows above: it fills only those boxes that are still empty after the
    // half's own values have been shown, and it takes the texts from the Header tab, whose rows
    // ran earlier.
    rows << ShowOnly(QStringLiteral("ZentrovaSetUp"), [](const TransferContext &c) { c.Form.SettingsTabs()->SetRT(); });
    rows << TransferRowType{
        QStringLiteral("FISLiveWhoRegistered"),
        [](const TransferContext &c) {
            c.Form.FISLiveTab->registeredByGroup->SetItemIndex(c.Half.FISLiveData.FISLiveWhoRegistered);
        },
        [](const TransferContext &c) {
            c.Half.FISLiveData.FISLiveWhoRegistered = c.Form.FISLiveTab->registeredByGroup->ItemIndex();
        },
        Reads(In(&FL::registeredByGroup))};
    rows << Text(QStringLiteral("FISLivePassword"), In(&FL::passwordEdit), Of(&FLD::FISLivePassword));
    // The sending flag belongs to the box's own handler; reading back only shows it again.
    const Step showSending = [](const TransferContext &c) {
        c.Form.FISLiveTab->sendDataCheck->setChecked(c.Half.FISLiveData.FISLiveSending);
        c.Form.FISLiveTab->ShowSendingState();
    };
    // The same step is used for both directions, and there is no list of controls, so each
    // read-back sets the box again from the half. It never writes to the half.
    rows << TransferRowType{QStringLiteral("FISLiveSending"), showSending, showSending};
    // Stands last because it adjusts the window to everything shown before it. It also fills the
    // controls of the rows that are only taken back, which is why the shown state is recorded
    // after all rows have run and not row by row.
    rows << ShowOnly(QStringLiteral("RaceShape"),
                     [](const TransferContext &c) { c.Form.SettingsTabs()->ConfigureMainFormForRace(); });
}

// The order of the calls is the order in which rows are shown and taken, and several rows depend
// on it: sport and event before whatever asks for the kind of event, judging repairs before the
// boxes that show them, header texts before the Zentrova set-up, and the window's shape at the
// end. A new row has to stand after those whose fields it tests.
QList<TransferRowType> BuildSettingsRows()
{
    QList<TransferRowType> rows;
    AddRaceRows(rows);
    AddJudgingRows(rows);
    AddCourseRows(rows);
    AddWeatherAndIntervals(rows);
    rows << TransferRowType{QStringLiteral("Notes"),
                            [](const TransferContext &c) { c.Form.SettingsTabs()->WriteNotesToForm(c.Half.Notes); },
                            [](const TransferContext &c) { c.Form.SettingsTabs()->ReadNotesFromForm(c.Half.Notes); },
                            [](const TMainForm &f) {
                                QList<const QObject *> controls;
                                // The notes window may not exist. The list is then empty, no
                                // control can count as changed, and the notes are not taken back.
                                // With the window open, its page control is listed beside the
                                // memos.
                                if (const TNotesForm *notes = f.NotesForm) {
                                    for (const QPlainTextEdit *memo : notes->Memo)
                                        controls << memo;
                                    controls << notes->PageControl1;
                                }
                                return controls;
                            }};
    AddRuns(rows);
    AddFactors(rows);
    AddOfficials(rows);
    AddPipeAndSlopestyleRows(rows);
    AddOnlineTabs(rows);
    return rows;
}

} // namespace

const QList<TransferRowType> &SettingsTransferRows()
{
    // Built on the first call and kept until the program ends. The addresses of its rows stay
    // valid, and ShownFills relies on that: it keeps pointers to rows between a show and a later
    // read-back.
    static const QList<TransferRowType> rows = BuildSettingsRows();
    return rows;
}

namespace {

QList<const QObject *> ControlsOfRow(const TransferRowType &row, const TransferContext &context)
{
    // A row without a control function gives an empty list, so callers can loop over the result
    // without testing. RowChanged makes its own test, because there a missing function has to mean
    // "always take".
    return row.Controls ? row.Controls(context.Form) : QList<const QObject *>();
}

// Stores what the row's controls show now as the state to compare with later. It runs after a show
// for all rows, and after a take for the rows just taken, so that one edit is not seen as a change
// again at the next read-back.
void RecordControls(const TransferRowType &row, const TransferContext &context)
{
    for (const QObject *control : ControlsOfRow(row, context))
        if (control)
            context.Shown->Record(control);
}

// A row is taken back when the user (or a handler acting for them) changed one of its controls.
bool RowChanged(const TransferRowType &row, const TransferContext &context)
{
    // Without a recorded state, or without known controls, nothing can be compared, so the row is
    // taken to be on the safe side of losing an entry. A control function that returns an empty
    // list is another matter and ends in false.
    if (!context.Shown || !row.Controls)
        return true;
    for (const QObject *control : ControlsOfRow(row, context))
        if (control && context.Shown->Changed(control))
            return true;
    return false;
}

// The tab page that holds the row's controls, or the window for one outside the tabs (the notes).
const QObject *TabOfRow(const TransferRowType &row, const TransferContext &context)
{
    // The first entry that is a widget decides; the rest of the row is taken to sit on the same
    // page. Entries that are null or no widgets are passed over, and if none is left the result is
    // null, which no set of changed tabs contains.
    for (const QObject *control : ControlsOfRow(row, context)) {
        const auto *widget = qobject_cast<const QWidget *>(control);
        if (!widget)
            continue;
        for (int i = 0; i < context.Form.PageControl1->count(); ++i)
            if (const QWidget *page = context.Form.TabPage(i); page && page->isAncestorOf(widget))
                return page;
        return widget->window();
    }
    return nullptr;
}

// A row whose Take, run on what the half holds, would change it shows a fill. A half shown anew
// starts with no tab changed.
void NoteShownFills(const QList<TransferRowType> &rows, const TransferContext &context)
{
    ShownFillsType &fills = *context.Fills;
    // Halves are told apart by address. If the same half is shown again the changed tabs are kept,
    // so fills that appear later on a tab the user has already edited are still taken with the
    // next read-back.
    if (fills.Half != &context.Half) {
        fills.Half = &context.Half;
        fills.ChangedTabs.clear();
    }
    fills.Rows.clear();
    const NonCompType &held = context.Half;
    // The trial works on a copy, so the real half is not touched, and with a refusal list of its
    // own, so that nothing found here reaches the user. Its context names neither shown state nor
    // fills. Each row is tried against the original values, because the copy is reset after a row
    // that changed it; otherwise all rows after the first fill would look like fills too.
    NonCompType trial = held;
    RefusedNumbersType ignored;
    const TransferContext trialContext{context.Form, trial, &ignored};
    for (const TransferRowType &row : rows) {
        // Rows without controls are left out: the password row and the FIS sending row. They are
        // run at each read-back anyway, so there is nothing to hold back for them.
        if (!row.Take || !row.Controls)
            continue;
        try {
            row.Take(trialContext);
        } catch (...) {
            // A row that cannot be taken back fills nothing in.
        }
        if (trial == held)
            continue;
        fills.Rows << ShownFillsType::FillType{&row, TabOfRow(row, context)};
        trial = held;
    }
}

} // namespace

// Runs the list in one direction. Showing goes through four stages: run the Show steps, record the
// controls, restore the half, note the fills. Taking chooses the rows first, by changed controls
// and by fills on changed tabs, then runs them in list order and records them again. Shown and
// Fills may be null: without Shown all rows with a Take are taken, and without Fills no defaults
// are tracked.
void RunTransferRows(const QList<TransferRowType> &rows, TransferDirection direction, const TransferContext &context)
{
    const bool showing = direction == TransferDirection::Show;
    const int line = showing ? WriteLine : ReadLine;
    // Each row is guarded separately, so one that throws is logged under its name and the others
    // still run. The log gets the class of a standard exception, or just "Exception" for anything
    // else.
    const auto run = [&](const TransferRowType &row, const std::function<void(const TransferContext &)> &step) {
        try {
            step(context);
        } catch (const std::exception &e) {
            LogErrorTrace(QString::fromLatin1(Module) + u'.' + row.Name, line, ExceptionClassName(e));
        } catch (...) {
            LogErrorTrace(QString::fromLatin1(Module) + u'.' + row.Name, line, QStringLiteral("Exception"));
        }
    };
    if (showing) {
        // The rows repair and fill in as they show (later rows show what earlier ones filled), but
        // only looking at a half must never change it.
        const NonCompType held = context.Half;
        for (const TransferRowType &row : rows)
            if (row.Show)
                run(row, row.Show);
        // What every control shows once all rows (the Zentrova set-up and the window
        // configuration last) have filled theirs.
        if (context.Shown)
            for (const TransferRowType &row : rows)
                RecordControls(row, context);
        // Comes before NoteShownFills, which compares against this half: with the filled-in values
        // still in it, reading the controls back would show no difference and no fill would be
        // found.
        context.Half = held;
        if (context.Fills)
            NoteShownFills(rows, context);
        return;
    }
    // Which rows changed is decided before any is taken back: rows share the sport and event
    // groups, and a row's Take may rewrite its control.
    QSet<const TransferRowType *> taken;
    for (const TransferRowType &row : rows)
        if (row.Take && RowChanged(row, context))
            taken << &row;
    // The fills belong to one half, so they are used only when that same half is read back.
    // Example: judge 1 has no function and the edit shows "Motion". As long as nothing on the
    // Officials tab is changed, the field stays empty. Once the user types a TD's name there, the
    // tab counts as changed and "Motion" is stored together with the name.
    if (ShownFillsType *fills = context.Fills; fills && fills->Half == &context.Half) {
        for (const TransferRowType *row : std::as_const(taken))
            if (const QObject *tab = TabOfRow(*row, context))
                fills->ChangedTabs << tab;
        // A fill leaves the list once its tab has changed, and its row joins those to be taken. It
        // is therefore stored one time; afterwards its controls are recorded and the row is
        // treated like any other. Fills on tabs without a change stay in the list for a later
        // read-back.
        fills->Rows.removeIf([&](const ShownFillsType::FillType &fill) {
            if (!fills->ChangedTabs.contains(fill.Tab))
                return false;
            taken << fill.Row;
            return true;
        });
    }
    // In the rows' own order: the sport and event come back before the rows that depend on them.
    QList<const TransferRowType *> changed;
    // The set has no order of its own, so the chosen rows are collected again by walking the list.
    // Taking them in the set's order could, for example, read the judges box before the event that
    // decides which field it fills.
    for (const TransferRowType &row : rows)
        if (taken.contains(&row))
            changed << &row;
    for (const TransferRowType *row : changed)
        run(*row, row->Take);
    // Done after all Take steps, not after each, since they may rewrite controls: a refused text
    // is replaced by the kept value and feet by metres. That final content is what the next
    // read-back has to compare with.
    if (context.Shown)
        for (const TransferRowType *row : changed)
            RecordControls(*row, context);
}

bool TSettingsTabsController::ChangedSinceShown(const QObject *control) const
{
    // Compares with the state recorded at the last show, or at the last read-back that took the
    // control's row, so an entry that has been stored no longer counts as changed.
    return ShownSettings.Changed(control);
}

// The versions without an argument work on the half that is current at the time of the call. The
// others take a half explicitly, which allows the controls to be moved to or from a half that the
// caller names.
void TSettingsTabsController::WriteHeaderToMainForm()
{
    WriteHeaderToMainForm(CurrentHalf().NonComp);
}

void TSettingsTabsController::ReadHeaderFromMainForm()
{
    ReadHeaderFromMainForm(CurrentHalf().NonComp);
}

void TSettingsTabsController::WriteHeaderToMainForm(NonCompType &nc)
{
    GuardedVoid(Module, WriteLine, [&] {
        // The read-back stays off while the controls are half written (a focus change caused by
        // hiding a field would otherwise store it).
        // A half shown while a race loads or the half switches is shown anew: no tab of it
        // has been changed yet.
        if (WindowState().RaceLoading)
            ShownFills.ChangedTabs.clear();
        // Set only after the test above, which needs the value the caller left. The old value
        // returns when the scope ends, also after an exception, so a show within a longer load
        // does not switch the read-back on too early.
        const QScopedValueRollback<bool> loading(WindowState().RaceLoading, true);
        RunTransferRows(SettingsTransferRows(), TransferDirection::Show,
                        TransferContext{shell_, nc, nullptr, &ShownSettings, &ShownFills});
    });
}

void TSettingsTabsController::ReadHeaderFromMainForm(NonCompType &nc)
{
    // While controls are being filled their content belongs partly to the old half and partly to
    // the new one. WriteHeaderToMainForm sets this flag for its own duration, so a read-back
    // started by a control's handler in the middle of a show ends here and changes nothing.
    if (WindowState().RaceLoading)
        return;
    RefusedNumbersType refused;
    GuardedVoid(Module, ReadLine, [&] {
        RunTransferRows(SettingsTransferRows(), TransferDirection::Take,
                        TransferContext{shell_, nc, &refused, &ShownSettings, &ShownFills});
    });

    // The refusals of all rows are gathered into one message, shown after the whole read-back. By
    // then the kept values are already in the fields and back in the controls, so the message only
    // informs.
    if (!refused.Lines.isEmpty()) {
        // Opening the message can move the focus and start another read-back while it is still on
        // screen. That inner one still stores and restores values, but the flag stops it from
        // opening a second message on top of the first. The rollback clears the flag when the
        // message is closed.
        static bool showing = false;
        if (showing)
            return;
        const QScopedValueRollback<bool> once(showing, true);
        ThePrompts().warning(QStringLiteral("Not a valid number, the previous value has been kept:\r\r") +
                             refused.Lines.join(u'\r'));
    }
}

void TSettingsTabsController::WriteNotesToForm(const NotesType &notes)
{
    GuardedVoid(Module, WriteNotesLine, [&] {
        // Without a notes window there is nowhere to show the notes, and the read-back does the
        // same test, so the notes in the half stay as they are.
        if (!shell_.NotesForm)
            return;
        shell_.NotesForm->WriteNotes(notes);
    });
}

void TSettingsTabsController::ReadNotesFromForm(NotesType &notes)
{
    // NotesType is filled in place. When the window does not exist the caller's notes are left
    // unchanged and are not emptied, so a half read back without the window keeps its notes.
    GuardedVoid(Module, ReadNotesLine, [&] {
        if (!shell_.NotesForm)
            return;
        shell_.NotesForm->ReadNotes(notes);
    });
}

// Prepares the Zentrova tab from the Header tab and the registration state. Only empty boxes are
// filled, so what the half holds or the user typed is kept; the gender label is the exception and
// is set each time. It writes to controls only. During a show the filled boxes are found
// afterwards by NoteShownFills and reach the half with a later read-back.
void TSettingsTabsController::SetRT()
{
    GuardedVoid("Main", 1301, [this] {
        TZentrovaTab &z = *shell_.ZentrovaTab;
        const THeaderTab &t = *shell_.HeaderTab;
        // A race ID other than 0 is what counts as registered. It drives the button's caption and
        // which controls can be used: before registering, the listing can be edited and sending is
        // disabled; afterwards it is the other way round, until the race is un-registered.
        const bool registered = CurrentHalf().NonComp.RTData.RTRaceID != 0;
        if (z.countryBox->currentText().isEmpty())
            ShowComboText(z.countryBox, t.countryEdit->text());
        if (z.stateBox->currentText().isEmpty())
            ShowComboText(z.stateBox, t.stateBox->currentText());
        if (z.resortEdit->text().isEmpty())
            ShowEditText(z.resortEdit, t.skiAreaBox->currentText());
        // An event has to be selected, otherwise there is no item text to copy. The box then stays
        // empty and can still be filled by a later call.
        if (z.raceTypeBox->currentText().isEmpty() && t.eventGroup->ItemIndex() >= 0)
            ShowComboText(z.raceTypeBox, t.eventGroup->ItemText());
        z.genderLabel->setText(CapitalizeWords(GenderName(Race).toLower()));
        z.registerButton->setText(registered ? QStringLiteral("Un-Register Race") : QStringLiteral("Register Race"));
        for (QWidget *w : z.ListingControls())
            w->setEnabled(!registered);
        z.sendDataCheck->setEnabled(registered);
        z.disableChatterCheck->setEnabled(registered);
        shell_.LiveView().SetRTLink();
    });
}

} // namespace pistora
