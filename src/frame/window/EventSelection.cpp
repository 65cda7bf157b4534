// Choosing the sport and event of the current half, the PGS / PSL options, the race level and the
// para, Telemark and USCSA flags; technical data typed in metres or feet.

#include "frame/window/MainForm.h"

#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/dialogs/ParaClassesForm.h"
#include "frame/widgets/TabControls.h"
#include "frame/tabs/ZentrovaTab.h"
#include "core/base/ErrorTrace.h"
#include "core/model/EventTables.h"
#include "core/base/NumberText.h"
#include "core/model/RaceKinds.h"
#include "core/base/Platform.h"
#include "core/files/ProgramDefaults.h"
#include "core/base/Prompts.h"
#include "core/model/RaceData.h"
#include "core/records/ServiceSettings.h"
#include "core/ports/WindowState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pistora {

namespace {

const char *const Module = "Main";

const QString MastersOnWomenText = QStringLiteral(
    "Sorry, before selecting Masters you \rmust first change sex to Male.\r\rMasters allows you to have both "
    "sexes\rin the same 'race' and to keep consistency\rthey're always kept in the Male data section.");

const QString WholeMetresRefused =
    QStringLiteral(" is not a whole number of metres.\r\rEnter whole metres, or feet as nnnnF.\rThe previous value has "
                   "been kept.");
const QString MetresRefused = QStringLiteral(
    " is not a number of metres.\r\rEnter metres (18.5), or feet as nnnF.\rThe previous value has been kept.");

void SetGroupHeight(TRadioGroup *group, int height)
{
    group->resize(group->width(), height);
}

} // namespace

void TMainForm::UpdateEventWindowState()
{
    WindowStateType &w = WindowState();
    w.SelectedSport = HeaderTab->SportGroup->ItemIndex();
    w.SelectedEvent = HeaderTab->RaceTypeGroup->ItemIndex();
    w.SelectedEventText = HeaderTab->RaceTypeGroup->ItemText();
    w.RankingsByHeat = HeaderTab->RankingsByHeatCheckBox->isChecked();
}

void TMainForm::SetRaceTypeOptions()
{
    GuardedVoid(Module, 5620, [this] {
        TRadioGroup *events = HeaderTab->RaceTypeGroup;
        events->SetItems(EventItems(HeaderTab->SportGroup->ItemIndex()));
        if (!events->Items().isEmpty())
            events->SetItemIndex(0);
        UpdateEventWindowState();
    });
}

void TMainForm::SelectSportAndEvent(HeaderDataType &header)
{
    GuardedVoid(Module, 5624, [&] {
        // The groups change on their own; the header keeps its sport, event and run count, but
        // an alpine code with no event of its own is kept as the slalom it is shown as.
        THeaderTab &t = *HeaderTab;
        const int sport = SportOfHeader(header);
        qint32 raceType = header.RaceType;
        const int event = EventOfHeader(header, &raceType);
        t.SportGroup->SetItemIndex(sport);
        SetRaceTypeOptions();
        t.RaceTypeGroup->SetItemIndex(event);
        SetGroupHeight(t.RaceTypeGroup, EventGroupHeight(sport));
        header.RaceType = raceType;
        UpdateEventWindowState();
    });
}

void TMainForm::SportGroupClick()
{
    GuardedVoid(Module, 5630, [this] {
        if (WindowState().RaceLoading) {
            ShowCompetitorCounts();
            return;
        }
        THeaderTab &t = *HeaderTab;
        const HeaderDataType &h = CurrentHeader();
        const int sport = t.SportGroup->ItemIndex();
        // Between Alpine and Masters Alpine the event list is the same: keep the event.
        const bool sameList = (IsAlpineRace(h) && sport == SportMasters) || (h.Masters && sport == SportAlpine);
        const int event = t.RaceTypeGroup->ItemIndex();
        SetRaceTypeOptions();
        if (sameList)
            t.RaceTypeGroup->SetItemIndex(event);
        UpdateEventWindowState();
        SetGroupHeight(t.RaceTypeGroup, EventGroupHeight(sport));
        // Choosing the event is what the event handler answers.
        if (!RaceTypeGroupClick())
            return;
        ReadHeaderFromMainForm();
        FillPointsListChoices();
        ShowPointsListChoices();
        LoadPointsLists();
        ShowCompetitorCounts();
    });
}

bool TMainForm::RaceTypeGroupClick()
{
    return Guarded(Module, 5640, false, [this] {
        THeaderTab &t = *HeaderTab;
        HeaderDataType &h = CurrentHeader();
        if (Race.CurrentSex == 2 && t.SportGroup->ItemIndex() == SportMasters) {
            ThePrompts().warning(MastersOnWomenText);
            // Back to the half's own sport and event; nothing is stored.
            const int sport = h.Snowboard   ? SportSnowboard
                              : h.XC        ? SportCrossCountry
                              : h.Freestyle ? SportFreeski
                                            : SportAlpine;
            t.SportGroup->SetItemIndex(sport);
            SetRaceTypeOptions();
            HeaderDataType shown = h;
            ApplySportToHeader(shown, sport);
            t.RaceTypeGroup->SetItemIndex(EventOfHeader(shown));
            SetGroupHeight(t.RaceTypeGroup, EventGroupHeight(sport));
            UpdateEventWindowState();
            return false;
        }
        UpdateEventWindowState();
        if (WindowState().RaceLoading)
            return true;
        if (t.RaceTypeGroup->ItemIndex() >= 0 && CurrentHalf().NonComp.RTData.RTRaceID == 0)
            ShowComboText(ZentrovaTab->RTRaceTypeCombo, t.RaceTypeGroup->ItemText());
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        ReadHeaderFromMainForm();
        ConfigureMainFormForRace();
        return true;
    });
}

void TMainForm::PGSQualifyingRadioClick()
{
    GuardedVoid(Module, 5644, [this] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        ReadHeaderFromMainForm();
        ConfigureMainFormForRace();
    });
}

void TMainForm::PGSPSLRadioClick()
{
    PGSQualifyingRadioClick();
}

void TMainForm::SetDualCourseOpener(std::function<void()> open)
{
    DualCourseOpener = std::move(open);
    if (DualCourseOpener)
        SetCommand(QStringLiteral("PGSDualQualifier1"), [this] { PGSDualQualifier1Click(); });
}

void TMainForm::PGSDualQualifier1Click()
{
    GuardedVoid(Module, 5646, [this] {
        ReadHeaderFromMainForm();
        if (CurrentHalf().NumberComps == 0) {
            ThePrompts().warning(QStringLiteral("Sorry, can't time a race without any competitors"));
            return;
        }
        // One timing screen at a time: they all take the same impulses.
        if (WindowState().AnyTimingScreenShowing()) {
            ThePrompts().information(QStringLiteral("Already Timing!"));
            return;
        }
        if (DualCourseOpener)
            DualCourseOpener();
        FillCompetitorGrid();
    });
}

void TMainForm::ComboBox20Change()
{
    GuardedVoid(Module, 5648, [this] {
        THeaderTab &t = *HeaderTab;
        if (!t.ScoredCheckBox->isChecked() && t.ComboBox20->currentIndex() > 0)
            t.ScoredCheckBox->setChecked(true);
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
    });
}

void TMainForm::TelemarkCheckBoxClick()
{
    GuardedVoid(Module, 5650, [this] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
    });
}

void TMainForm::ParaEventCheckBoxClick()
{
    GuardedVoid(Module, 5651, [this] {
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
        if (HeaderTab->ParaEventCheckBox->isChecked()) {
            QDir().mkpath(PointsListsFolder());
            FillPointsListChoices();
        }
    });
}

void TMainForm::ParaEventButtonClick()
{
    GuardedVoid(Module, 5652, [this] {
        TParaInfoForm dialog(this);
        dialog.exec();
    });
}

void TMainForm::ShowUSCSAControls(bool shown)
{
    GuardedVoid(Module, 5653, [&] {
        HeaderTab->USCSAShowClass->setVisible(shown);
        HeaderTab->USCSAShowNumber->setVisible(shown);
        FactorsTab->USCSADownloadButton->setVisible(shown);
        FactorsTab->USCSALabel1->setVisible(shown);
        FactorsTab->USCSALabel2->setVisible(shown);
        FactorsTab->USCSADownloadHelpButton->setVisible(shown);
        if (auto *send = CompetitorsTab->findChild<QWidget *>(QStringLiteral("SendUSCSAButton")))
            send->setVisible(shown);
        WindowState().USCSAOutputForVideoVisible = shown;
    });
}

void TMainForm::USCSACheckBoxClick()
{
    GuardedVoid(Module, 5654, [this] {
        ShowUSCSAControls(HeaderTab->USCSACheckBox->isChecked());
        ReadHeaderFromMainForm();
        WriteHeaderToMainForm();
    });
}

void TMainForm::USCSAShowClassClick()
{
    FillCompetitorGrid();
}

void TMainForm::AlpineCombinedLinkLabelClick()
{
    GuardedVoid(Module, 5656, [] {
        const QString url = PageUrl(ServiceSettings().MakerSite, QStringLiteral("AlpineCombinedResults.php"));
        if (!url.isEmpty())
            OpenWithDesktop(url);
    });
}

namespace {

// Rewrites a distance field typed in whole metres or feet; false (after telling the user, with
// the field showing `kept` again) when the text is neither.
bool RewriteWholeMetres(QLineEdit *edit, qint32 kept)
{
    const WholeMetresEntry entry = ReadWholeMetres(edit->text());
    if (entry.Kind == TypedValue::Invalid) {
        const QString typed = edit->text();
        edit->setText(BlankZeroText(kept));
        ThePrompts().warning(typed + WholeMetresRefused);
        return false;
    }
    edit->setText(entry.Text);
    return true;
}

} // namespace

void TMainForm::Edit11Exit(QLineEdit *sender)
{
    GuardedVoid(Module, 5660, [&] {
        HeaderDataType &h = CurrentHeader();
        RewriteWholeMetres(sender, sender == HeaderTab->Edit12 ? h.FinishElev : h.StartElev);
        ReadHeaderFromMainForm();
        HeaderTab->Label68->setText(BlankZeroText(qint64(h.StartElev) - h.FinishElev));
    });
}

void TMainForm::Edit27Exit()
{
    GuardedVoid(Module, 5661, [this] {
        RewriteWholeMetres(HeaderTab->Edit27, CurrentHeader().CrsLength);
        ReadHeaderFromMainForm();
    });
}

void TMainForm::XCHDEditExit(QLineEdit *sender)
{
    GuardedVoid(Module, 5662, [&] {
        const HeaderDataType &h = CurrentHeader();
        const qint32 kept = sender == HeaderTab->XCMCEdit ? h.XCMC : sender == HeaderTab->XCTCEdit ? h.XCTC : h.XCHD;
        RewriteWholeMetres(sender, kept);
        ReadHeaderFromMainForm();
    });
}

void TMainForm::Edit85Exit(QLineEdit *sender)
{
    GuardedVoid(Module, 5663, [&] {
        HeaderDataType &h = CurrentHeader();
        RewriteWholeMetres(sender, sender == HeaderTab->Edit86 ? h.SCFinishElev : h.SCStartElev);
        ReadHeaderFromMainForm();
        HeaderTab->Label177->setText(BlankZeroText(qint64(h.SCStartElev) - h.SCFinishElev));
    });
}

void TMainForm::Edit88Exit()
{
    GuardedVoid(Module, 5664, [this] {
        RewriteWholeMetres(HeaderTab->Edit88, CurrentHeader().SCCrsLength);
        ReadHeaderFromMainForm();
    });
}

void TMainForm::Edit66Exit(QLineEdit *sender)
{
    GuardedVoid(Module, 5665, [&] {
        const HeaderDataType &h = CurrentHeader();
        const HundredthsMetresEntry entry = ReadHundredthsMetres(sender->text());
        if (entry.Kind == TypedValue::Invalid) {
            const QString typed = sender->text();
            sender->setText(HundredthsText(sender == HeaderTab->Edit67 ? h.HalfPWidth : h.HalfPLength));
            ThePrompts().warning(typed + MetresRefused);
        } else {
            sender->setText(entry.Text);
        }
        ReadHeaderFromMainForm();
    });
}

void TMainForm::InstallHeaderTabs()
{
    THeaderTab *t = HeaderTab;
    connect(t->SportGroup, &TRadioGroup::Click, this, [this] { SportGroupClick(); });
    connect(t->RaceTypeGroup, &TRadioGroup::Click, this, [this] { RaceTypeGroupClick(); });
    connect(t->SportGroup, &TRadioGroup::ItemIndexChanged, this, [this] { UpdateEventWindowState(); });
    connect(t->RaceTypeGroup, &TRadioGroup::ItemIndexChanged, this, [this] { UpdateEventWindowState(); });
    connect(t->RankingsByHeatCheckBox, &QCheckBox::toggled, this, [this] { UpdateEventWindowState(); });
    connect(t->PGSQualifyingRadio, &TRadioGroup::Click, this, [this] { PGSQualifyingRadioClick(); });
    connect(t->PGSPSLRadio, &TRadioGroup::Click, this, [this] { PGSPSLRadioClick(); });
    connect(t->ComboBox20, &QComboBox::activated, this, [this] { ComboBox20Change(); });
    connect(t->TelemarkCheckBox, &QCheckBox::clicked, this, [this] { TelemarkCheckBoxClick(); });
    connect(t->ParaEventCheckBox, &QCheckBox::clicked, this, [this] { ParaEventCheckBoxClick(); });
    connect(t->ParaEventButton, &QPushButton::clicked, this, [this] { ParaEventButtonClick(); });
    connect(t->USCSACheckBox, &QCheckBox::clicked, this, [this] { USCSACheckBoxClick(); });
    connect(t->USCSAShowClass, &QCheckBox::clicked, this, [this] { USCSAShowClassClick(); });
    connect(t->USCSAShowNumber, &QCheckBox::clicked, this, [this] { USCSAShowClassClick(); });
    t->AlpineCombinedLinkLabel->setText(QStringLiteral("<a href=\"#\">click here</a>"));
    connect(t->AlpineCombinedLinkLabel, &QLabel::linkActivated, this, [this] { AlpineCombinedLinkLabelClick(); });
    for (QLineEdit *e : {t->Edit11, t->Edit12})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { Edit11Exit(e); });
    connect(t->Edit27, &QLineEdit::editingFinished, this, [this] { Edit27Exit(); });
    for (QLineEdit *e : {t->XCHDEdit, t->XCMCEdit, t->XCTCEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { XCHDEditExit(e); });
    for (QLineEdit *e : {t->Edit85, t->Edit86})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { Edit85Exit(e); });
    connect(t->Edit88, &QLineEdit::editingFinished, this, [this] { Edit88Exit(); });
    for (QLineEdit *e : {t->Edit66, t->Edit67})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { Edit66Exit(e); });
    UpdateEventWindowState();
}

} // namespace pistora
