// The windows on a small screen: every tab of the main window at the default size and at
// 1024 x 700 shows each caption whole and no control over another, whatever the kind of race
// shows; every window and dialog fits 1024 x 700 and scrolls up and down only, and closes with
// Escape and with its close box.

#include "entries/windows/AgeClassesForm.h"
#include "entries/windows/AssignBXRanksForm.h"
#include "entries/windows/AssignJudgesScoresForm.h"
#include "entries/windows/BibAssignForm.h"
#include "entries/windows/BlockEditForm.h"
#include "entries/windows/EditBXForm.h"
#include "entries/windows/EditCompForm.h"
#include "entries/windows/EditJudgeScoresForm.h"
#include "entries/windows/ExportForm.h"
#include "entries/windows/ImportForm.h"
#include "entries/windows/StartNumberEntryForm.h"
#include "entries/windows/StartTimesForm.h"
#include "frame/dialogs/AboutBox.h"
#include "frame/dialogs/AuditTrailForm.h"
#include "frame/dialogs/DefaultsForm.h"
#include "frame/dialogs/HelpForms.h"
#include "frame/dialogs/MastersGenderForms.h"
#include "frame/dialogs/NewSeasonForm.h"
#include "frame/dialogs/NotesForm.h"
#include "frame/dialogs/OfficialsMatchForm.h"
#include "frame/dialogs/OptionsForm.h"
#include "frame/dialogs/ParaClassesForm.h"
#include "frame/dialogs/SoftwareUpdateForm.h"
#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/FactorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/PointsListReload.h"
#include "frame/window/SettingsTabsController.h"
#include "frame/window/SortMenu.h"
#include "frame/window/StartOrderTools.h"
#include "hardware/rules/TimingStation.h"
#include "hardware/windows/LogSerialOutputForm.h"
#include "hardware/windows/PTBOptionsForm.h"
#include "hardware/windows/PTBReportForm.h"
#include "hardware/windows/RTNMCustomForm.h"
#include "hardware/windows/RTNMDefineForm.h"
#include "hardware/windows/SRT1000Forms.h"
#include "hardware/windows/SerialPortNumbersForm.h"
#include "hardware/windows/SkeynaServerForm.h"
#include "hardware/windows/TAG980Form.h"
#include "hardware/windows/TimerLinkHelpForm.h"
#include "hardware/windows/TimerSimulatorForm.h"
#include "hardware/windows/TimingLogForm.h"
#include "hardware/windows/TimingTestForm.h"
#include "online/windows/CaptureDiagnosticsForm.h"
#include "online/windows/ConnectToUSCSAForm.h"
#include "online/windows/EmailRaceFileForm.h"
#include "online/windows/LoadPointsListForm.h"
#include "online/windows/NewFTPForm.h"
#include "online/windows/SkiDataEMailForm2.h"
#include "online/windows/SkiDataForm.h"
#include "online/windows/SoftwareUpdatesForm.h"
#include "reports/rules/ReportWriter.h"
#include "reports/windows/BXPrintSelectionForm.h"
#include "reports/windows/CondensedReportOptionsForm.h"
#include "reports/windows/GraphicReportPreviewForm.h"
#include "reports/windows/GraphicsReportProgressForm.h"
#include "reports/windows/PrintForm.h"
#include "reports/windows/PrintGraphicsNewForm.h"
#include "reports/windows/PrintGraphicsPreviewForm.h"
#include "reports/windows/ReportGraphicsEditorForm.h"
#include "reports/windows/ReportGraphicsEditorResize.h"
#include "reports/windows/ReportOptionsForm.h"
#include "reports/windows/SeedCardForm.h"
#include "core/records/TimingWindowSettings.h"

#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/model/RaceData.h"
#include "core/ports/MainView.h"
#include "core/ports/WindowState.h"
#include "support/CleanProgram.h"
#include "support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

using namespace pistora;

namespace {

// The widgets a user sees on the page: shown, and not part of another widget (the edit of a box,
// the scroll bars and viewport of a scroll area).
bool IsPart(const QWidget *w)
{
    // Looks at all ancestors, not just the parent, because the inner widgets of a view or box can
    // sit several levels down. Scroll areas are not in the list, so that controls on a scrolling
    // page still count as controls.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    // Qt names its own helper widgets with a leading qt_, as it does with the viewport of a scroll
    // area.
    return qobject_cast<const QScrollBar *>(w) || w->objectName().startsWith(u"qt_");
}

int TextWidth(const QWidget *w, const QString &text)
{
    // The widest line decides, as a caption may have several. The ampersand that marks a shortcut
    // key is not drawn and must not be counted: "&Open" is measured as "Open".
    int widest = 0;
    QString plain = text;
    plain.remove(u'&');
    for (const QString &line : plain.split(u'\n'))
        widest = qMax(widest, w->fontMetrics().horizontalAdvance(line));
    return widest;
}

// What the widget's text needs beyond the widget; 0 when it fits.
int ClippedBy(const QWidget *w)
{
    // Empty labels have nothing to cut, wrapped ones break to their width, and rich text would be
    // measured with its tags. For the others the result may be negative: a text of 80 with a
    // margin of 2 in a width of 90 gives -6, which the caller takes as fitting.
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
            return 0;
        return TextWidth(label, label->text()) + 2 * label->margin() - label->contentsRect().width();
    }
    // The size hint already includes the indicator and the gap beside it, which the width of the
    // text alone would miss.
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return w->sizeHint().width() - w->width();
    // Allows 6 pixels for the button's edges. A caption of 70 pixels on a button 72 wide gives 70
    // + 6 - 72, so it is cut by 4.
    if (const auto *button = qobject_cast<const QPushButton *>(w))
        return TextWidth(button, button->text()) + 6 - button->width();
    // The title of a group box needs a little of the frame at both ends, hence the 12 pixels.
    if (const auto *box = qobject_cast<const QGroupBox *>(w))
        return box->title().isEmpty() ? 0 : TextWidth(box, box->title()) + 12 - box->width();
    return 0;
}

// Every visible control of the page: a caption cut, or two controls side by side on each other.
QStringList LayoutFaults(QWidget *page)
{
    QStringList faults;
    QList<QWidget *> shown;
    // Visibility is asked relative to the page, so a control counts when nothing between it and
    // the page hides it, even if the page itself is not on screen.
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->isVisibleTo(page) && !IsPart(w))
            shown << w;
    for (QWidget *w : shown)
        if (const int cut = ClippedBy(w); cut > 0)
            faults << QStringLiteral("%1 cut by %2 px").arg(w->objectName().isEmpty() ? w->metaObject()->className()
                                                                                          : w->objectName())
                          .arg(cut);
    // Starting j after i takes each pair once and never compares a control with itself.
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget *a = shown[i];
            QWidget *b = shown[j];
            // Geometry is relative to the parent, so only siblings can be compared. This also
            // keeps a group box from being reported as lying over its own contents.
            if (a->parentWidget() != b->parentWidget())
                continue;
            const QRect overlap = a->geometry().intersected(b->geometry());
            // Controls that share a border line are accepted; an overlap counts only when it is
            // more than one pixel both ways. An overlap of 40 by 1 passes, one of 40 by 2 is a
            // fault.
            if (overlap.width() > 1 && overlap.height() > 1)
                faults << QStringLiteral("%1 over %2").arg(a->objectName(), b->objectName());
        }
    return faults;
}

// What lies beyond the right edge of the window's inside, or of the scroll area it is in: the
// controls a user could only reach by scrolling sideways.
QStringList SidewaysFaults(QWidget *window)
{
    QStringList faults;
    for (QScrollArea *area : window->findChildren<QScrollArea *>()) {
        // A page picture scrolls as its zoom makes it; a small screen's width does not hold a page.
        const auto *picture = qobject_cast<const QLabel *>(area->widget());
        if (!area->isVisibleTo(window) || (picture && !picture->pixmap().isNull()))
            continue;
        // The content is measured as well as the bar, because content can be wider than its view
        // while the bar is switched off, and then its right side could not be reached at all.
        if (area->horizontalScrollBar()->isVisible())
            faults << QStringLiteral("%1 scrolls sideways").arg(area->objectName());
        if (QWidget *content = area->widget(); content && content->width() > area->viewport()->width())
            faults << QStringLiteral("%1 is %2 px wider than its view").arg(area->objectName()).arg(content->width() - area->viewport()->width());
    }
    for (QWidget *w : window->findChildren<QWidget *>()) {
        QWidget *parent = w->parentWidget();
        // A widget whose grandparent is a scroll area is the page inside the viewport. It may
        // reach past the view, and the loop above has already compared its width.
        if (!w->isVisibleTo(window) || w->isWindow() || IsPart(w) || !parent ||
            qobject_cast<QAbstractScrollArea *>(parent->parentWidget()))
            continue;
        // QRect::right is left plus width minus 1, so a control ending flush with its parent gives
        // -1. In a parent 300 wide, a control at 200 with width 102 gives 301 - 300 = 1 and
        // passes, while width 105 gives 4 and is reported.
        if (const int beyond = w->geometry().right() - parent->width(); beyond > 1)
            faults << QStringLiteral("%1 lies %2 px beyond %3").arg(w->objectName(), QString::number(beyond), parent->objectName());
    }
    return faults;
}

// QApplication::focusWidget only gives a widget in the active window, so tests that press keys
// need this call. The macros silence the deprecation warning that setActiveWindow brings in newer
// Qt.
void Activate(QWidget *window)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}

// Every window and dialog the program opens, made as their openers make them.
class EveryWindow {
public:
    // The name goes into the trace of a failing test. The pointer that make returns belongs to the
    // caller.
    struct Maker {
        const char *name;
        std::function<QWidget *()> make;
    };

    // Several of the functions capture this and hand out references to the members below, so the
    // EveryWindow object must outlive both the list and the windows made from it.
    std::vector<Maker> Makers()
    {
        return {
            {"TEditClassesForm", [] { return new TEditClassesForm; }},
            {"TAssignBXRanksForm", [] { return new TAssignBXRanksForm; }},
            {"TAssignJudgesScoresForm", [] { return new TAssignJudgesScoresForm; }},
            {"TAssignBibsForm", [] { return new TAssignBibsForm; }},
            {"TBlockEditForm", [] { return new TBlockEditForm; }},
            {"TEditBXForm", [] { return new TEditBXForm; }},
            {"TEditCompForm", [] { return new TEditCompForm; }},
            {"TEditJudgeScoresForm", [] { return new TEditJudgeScoresForm; }},
            {"TExportForm", [] { return new TExportForm; }},
            {"TImportForm", [] { return new TImportForm; }},
            {"TManualStartNumberEntryForm", [] { return new TManualStartNumberEntryForm; }},
            {"TAssignedStartForm", [] { return new TAssignedStartForm; }},
            {"TAboutBox", [] { return new TAboutBox; }},
            {"TAuditForm", [] { return new TAuditForm; }},
            {"TDefaultsForm", [] { return new TDefaultsForm; }},
            {"TCanPointsHelpForm", [] { return new TCanPointsHelpForm; }},
            {"TLogoHelpForm", [] { return new TLogoHelpForm; }},
            {"TParaPointsListInfoForm", [] { return new TParaPointsListInfoForm; }},
            {"TMastersSkiDataSelectForm", [] { return new TMastersSkiDataSelectForm; }},
            {"TMastersFisGenderForm", [] { return new TMastersFisGenderForm; }},
            {"TNewSeasonForm", [] { return new TNewSeasonForm; }},
            {"TNotesForm", [] { return new TNotesForm; }},
            {"TOfficialsMatchForm", [] { return new TOfficialsMatchForm; }},
            {"TOptionsForm", [] { return new TOptionsForm; }},
            {"TParaInfoForm", [] { return new TParaInfoForm; }},
            {"TSoftwareUpdateForm", [] { return new TSoftwareUpdateForm; }},
            {"TReloadFromSeedListOptionsForm", [] { return new TReloadFromSeedListOptionsForm; }},
            {"TMasters2ndRunOptionsSortOnlyForm", [] { return new TMasters2ndRunOptionsSortOnlyForm; }},
            {"TWhichRunForm", [] { return new TWhichRunForm; }},
            {"TLogSerialOutputForm", [this] { return new TLogSerialOutputForm(station.LogOutput); }},
            {"TPTBOptionsForm", [this] { return new TPTBOptionsForm(station.Setup); }},
            {"TPTBReportForm", [this] { return new TPTBReportForm(station.Printer); }},
            {"TRTNMCustomForm", [] { return new TRTNMCustomForm; }},
            {"TRTNMDefineForm", [] { return new TRTNMDefineForm; }},
            {"TSummitSRT1000Form", [this] { return new TSummitSRT1000Form(station.Setup); }},
            {"TSRT1000OptionsForm", [] { return new TSRT1000OptionsForm; }},
            {"TSerialPortNumbersForm", [] { return new TSerialPortNumbersForm; }},
            {"TSkeynaServerForm", [this] { return new TSkeynaServerForm(station.Companion); }},
            {"TTAG980Form", [this] { return new TTAG980Form(timingData); }},
            {"TScoreboardTextFormatsForm", [] { return new TScoreboardTextFormatsForm; }},
            {"TTimerSimulatorForm", [this] { return new TTimerSimulatorForm(station.Link); }},
            {"TTimingLogForm", [this] { return new TTimingLogForm(station.LogOutput); }},
            {"TTimingTestForm", [this] { return new TTimingTestForm(station); }},
            {"TCaptureDiagnosticsSendForm", [] { return new TCaptureDiagnosticsSendForm; }},
            {"TCaptureDiagnosticsForm", [] { return new TCaptureDiagnosticsForm; }},
            {"TEmailRaceFileForm", [] { return new TEmailRaceFileForm; }},
            {"TConnectToUSCSAForm", [] { return new TConnectToUSCSAForm; }},
            {"TLoadPointsListForm", [this] { return new TLoadPointsListForm(&ftp); }},
            {"TNewFTPForm", [] { return new TNewFTPForm; }},
            {"TSkiDataEMailForm2", [] { return new TSkiDataEMailForm2; }},
            {"TSkiDataForm", [] { return new TSkiDataForm; }},
            {"TSoftwareUpdatesForm", [] { return new TSoftwareUpdatesForm; }},
            {"TBXPrintSelectionForm", [] { return new TBXPrintSelectionForm; }},
            {"TCondensedReportOptionsForm", [] { return new TCondensedReportOptionsForm; }},
            {"TGraphicReportPreviewForm",
             [this] { return new TGraphicReportPreviewForm(prepared, ReportPdfInfoType(), QStringLiteral("x")); }},
            {"TGraphicsReportProgressForm", [] { return new TGraphicsReportProgressForm; }},
            {"TPrintForm", [this] { return new TPrintForm(writer); }},
            {"TPrintGraphicsNewForm", [this] { return new TPrintGraphicsNewForm(progress); }},
            {"TPrintGraphicsPreviewForm", [] { return new TPrintGraphicsPreviewForm; }},
            {"TReportHeadersForm", [] { return new TReportHeadersForm; }},
            {"TPositionGraphicForm", [] { return new TPositionGraphicForm; }},
            {"TReportOptionsForm", [] { return new TReportOptionsForm; }},
            {"TSeedCardForm", [] { return new TSeedCardForm; }},
        };
    }

    // Gives the report preview one blank page, so that it opens on a report that is not empty.
    EveryWindow() { prepared.Pages.append(PreparedPageType()); }

private:
    // These are what some windows are built on. As members they last for the whole test, longer
    // than a window that is made and deleted within one turn of a loop.
    TimingStation station;
    TimingDataType timingData;
    TGraphicsReportProgressForm progress;
    TNewFTPForm ftp;
    TReportWriter writer;
    PreparedReportType prepared;
};

// Holds a real main window for each test. The form is a member and so is already built when SetUp
// runs, and it is destroyed only after TearDown. The prompts are declared before it and therefore
// outlive it.
class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        // Set by hand, since these tests do not go through the program's start-up steps.
        form.Life()->Started = true;
        InstallMainView(&form.View());
    }
    void TearDown() override
    {
        // The installed view belongs to the form, so the global pointer is cleared while the form
        // still exists.
        InstallMainView(nullptr);
        test::ResetProgramGlobals();
    }

    test::ScriptedPrompts prompts;
    TMainForm form;
};

} // namespace

TEST_F(WindowLayout, EveryTabShowsItsCaptionsWholeAndNoControlOverAnother)
{
    // Each entry sets only the header fields that make its kind of race, and relies on the header
    // having been cleared just before.
    const struct {
        const char *name;
        std::function<void(HeaderDataType &)> kind;
    } races[] = {
        {"alpine slalom", [](HeaderDataType &h) { h.RaceType = 2, h.NumRuns = 2; }},
        {"alpine downhill at a FIS level, national body NAT",
         [](HeaderDataType &h) { h.RaceType = 1, h.NumRuns = 1, h.RaceLevel = u'F', h.LGB = QStringLiteral("NAT"); }},
        {"Alpine Combined, Canadian, USCSA and para",
         [](HeaderDataType &h) {
             // Country, USCSA and para are switched on together, so that the controls they call
             // for have to find room at the same time.
             h.RaceType = 5, h.NumRuns = 2, h.Country = QStringLiteral("CAN"), h.USCSAEvent = true, h.ParaEvent = true;
             h.SCEventOne = QStringLiteral("Downhill"), h.SCEventTwo = QStringLiteral("Super-G");
         }},
        {"snowboard halfpipe with six judges",
         [](HeaderDataType &h) {
             h.Snowboard = true, h.RaceType = 4, h.NumRuns = 2, h.SnowboardNumJudges = 6, h.SnowboardRounds = 3;
         }},
        {"snowboardcross", [](HeaderDataType &h) { h.Snowboard = true, h.RaceType = 5, h.SnowboardRounds = 3; }},
        {"snowboard PGS", [](HeaderDataType &h) { h.Snowboard = true, h.RaceType = 6, h.NumRuns = 2; }},
        {"freeski slopestyle", [](HeaderDataType &h) { h.Freestyle = true, h.RaceType = 3, h.NumRuns = 2; }},
        {"cross-country pursuit", [](HeaderDataType &h) { h.XC = true, h.XCRaceType = 3, h.NumRuns = 2; }},
        {"masters giant slalom", [](HeaderDataType &h) { h.Masters = true, h.RaceType = 3, h.NumRuns = 2; }},
    };
    form.show();
    // Sizes are not final until the window is on screen, so the default size is read only after
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QSize defaultSize = form.size();
    for (const QSize size : {defaultSize, QSize(1024, 700)}) {
        form.resize(size);
        QApplication::processEvents();
        // A window does not shrink below its minimum, so a tab that needs more than 1024 pixels
        // would show here as a width beyond the one asked for.
        EXPECT_LE(form.width(), qMax(size.width(), 1024)) << "the window fits 1024 pixels";
        for (const auto &race : races) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(QString::fromLatin1(race.name)).arg(size.width()).arg(size.height()).toStdString());
            // Without this, flags would pile up from race to race: Snowboard from the halfpipe
            // entry would still be set when the freeski entry adds Freestyle.
            ClearSexHalf(Race.Sex[1]);
            race.kind(Race.Sex[1].NonComp.Header);
            form.HeaderTab->sportGroup->SetItemIndex(-1);
            // The header was changed directly in the model, so the view, the tabs and the grid
            // have to be brought up to date before anything is measured.
            form.CompetitorList()->RefreshRaceView();
            form.SettingsTabs()->ConfigureMainFormForRace();
            form.CompetitorList()->FillCompetitorGrid();
            for (int page = 0; page < form.PageControl1->count(); ++page) {
                form.PageControl1->setCurrentIndex(page);
                // A page gets its layout when it becomes the current one, and the pending events
                // must run before its geometry means anything.
                QApplication::processEvents();
                QWidget *content = form.PageControl1->widget(page);
                // Faults are gathered into one message for each tab and checked with EXPECT, so a
                // single run tells about all tabs and races instead of stopping at the first.
                const QStringList faults = LayoutFaults(content);
                EXPECT_TRUE(faults.isEmpty()) << form.PageControl1->tabText(page).toStdString() << ": "
                                              << faults.join(QStringLiteral(", ")).toStdString();
                // A 1024 pixel screen shows the whole width of every tab.
                const QStringList sideways = size == QSize(1024, 700) ? SidewaysFaults(&form) : QStringList();
                EXPECT_TRUE(sideways.isEmpty()) << form.PageControl1->tabText(page).toStdString() << ": "
                                                << sideways.join(QStringLiteral(", ")).toStdString();
            }
        }
    }
}

TEST_F(WindowLayout, TheWindowFitsASmallScreenAndEveryTabScrolls)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The minimum size is checked apart from the present size, because a larger minimum would keep
    // the resize below from taking effect.
    EXPECT_LE(form.minimumSizeHint().width(), 1024);
    EXPECT_LE(form.minimumSizeHint().height(), 700);
    EXPECT_LE(form.width(), 1024);
    // The window may open up to 768 high, while its minimum must allow 700.
    EXPECT_LE(form.height(), 768);
    form.resize(1024, 700);
    QApplication::processEvents();
    // An exact match shows that no tab's minimum width pushed the window wider than asked.
    EXPECT_EQ(form.width(), 1024);
    for (int page = 0; page < form.PageControl1->count(); ++page) {
        SCOPED_TRACE(form.PageControl1->tabText(page).toStdString());
        EXPECT_NE(qobject_cast<QScrollArea *>(form.PageControl1->widget(page)), nullptr)
            << "each tab's content scrolls";
    }
}

TEST_F(WindowLayout, GridTitlesAndParaFactorsShowWhole)
{
    Race.Sex[1].NonComp.Header.RaceType = 2;
    Race.Sex[1].NonComp.Header.NumRuns = 2;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.CompetitorList()->FillCompetitorGrid();
    QHeaderView *titles = form.CompetitorsTab->CompGrid->horizontalHeader();
    for (int col = 0; col < titles->count(); ++col) {
        const QString title = form.CompetitorsTab->CompGrid->Model()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        // Blanks around a title do not count, and 6 pixels are kept for the edges of the section.
        // A title of 50 pixels needs a column of at least 56.
        EXPECT_GE(titles->sectionSize(col), titles->fontMetrics().horizontalAdvance(title.trimmed()) + 6)
            << title.toStdString();
    }

    // The dialog has the form as its parent but lives on the stack. It is destroyed at the end of
    // the test, before the form, and so takes itself off the parent's list of children in time.
    TParaInfoForm para(&form);
    para.FillParaGrid();
    para.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&para));
    QTableWidget *grid = para.ParaGrid;
    // With no horizontal bar the columns fit the grid together; the loop below then checks that
    // none was squeezed narrower than its title to achieve that.
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << "every factor column in view";
    for (int col = 0; col < grid->columnCount(); ++col)
        EXPECT_GE(grid->horizontalHeader()->sectionSize(col),
                  grid->horizontalHeader()->fontMetrics().horizontalAdvance(grid->horizontalHeaderItem(col)->text()))
            << col;
}

TEST_F(WindowLayout, TheWindowComesBackWhereItWasLeft)
{
    // The data folder is a new temporary one, so the test neither reads nor changes what the
    // program keeps elsewhere.
    QTemporaryDir data;
    DataFolder = data.path();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The event loop runs after the resize and move, and the geometry is read back instead of
    // taken from the numbers here, because the window system may adjust what was asked for.
    form.resize(700, 520);
    form.move(40, 30);
    QApplication::processEvents();
    const QRect left = form.geometry();
    // Closing goes through the life cycle object, and it must agree to close before a second
    // window can be expected to open in the same place.
    ASSERT_TRUE(form.Life()->FormClose());
    form.hide();

    // A second main window stands for the next start of the program. It has to take its place from
    // what was stored, as nothing is passed to it directly.
    TMainForm again;
    again.Life()->Started = true;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), left.size());
    EXPECT_EQ(again.geometry().topLeft(), left.topLeft());
    // The temporary folder is deleted with its object at the end of the test, so the global must
    // not go on naming it.
    DataFolder.clear();
}

TEST_F(WindowLayout, EveryWindowAndDialogFitsASmallScreenAndScrollsUpAndDownOnly)
{
    const QSize small(1024, 700);
    EveryWindow windows;
    for (const EveryWindow::Maker &maker : windows.Makers()) {
        SCOPED_TRACE(maker.name);
        // Each window is deleted at the end of its turn, before the next one is made.
        std::unique_ptr<QWidget> window(maker.make());
        window->show();
        QApplication::processEvents();
        EXPECT_LE(window->width(), small.width()) << "opens wider than the screen";
        EXPECT_LE(window->height(), small.height()) << "opens taller than the screen";
        // A minimum can come from the layout or be set on the window, and the larger one counts in
        // each direction. A hint of 600 x 400 with a set minimum of 800 x 300 gives 800 x 400.
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        EXPECT_LE(least.width(), small.width()) << "cannot be made narrow enough";
        EXPECT_LE(least.height(), small.height()) << "cannot be made low enough";
        // This only ever shrinks: a window of 640 x 480 keeps its size, and one of 1100 x 650
        // becomes 1024 x 650.
        window->resize(window->size().boundedTo(small));
        QApplication::processEvents();
        const QStringList faults = SidewaysFaults(window.get());
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral(", ")).toStdString();
        window->hide();
    }
}

TEST_F(WindowLayout, TheCompetitorsTabShowsItsButtonsAndHiddenCountAndColumnsWrapOnANarrowWindow)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(1024, 700);
    Race.Sex[1].NonComp.Header.USCSAEvent = true;
    // A count above zero brings up the hidden label. It is set before the refresh calls, which
    // carry it from the model to the tab.
    Race.Sex[1].NumberHidden = 12;
    form.CompetitorList()->RefreshRaceView();
    form.SettingsTabs()->ConfigureMainFormForRace();
    form.CompetitorList()->FillCompetitorGrid();
    form.ShowTab(form.CompetitorsTab);
    QApplication::processEvents();
    ASSERT_TRUE(form.CompetitorsTab->HiddenLabel->isVisibleTo(&form));
    // Comparing with an empty list, instead of asking whether it is empty, makes a failure print
    // the faults themselves.
    EXPECT_EQ(SidewaysFaults(&form), QStringList());
    EXPECT_EQ(LayoutFaults(form.CompetitorsTab), QStringList());

    // On a wide screen the right columns stand beside the others again.
    const auto *factors = static_cast<const TWrappingPanel *>(form.FactorsTab->factorsPanel);
    // Each tab is brought to the front before its columns are asked about, so that its layout has
    // followed the present width.
    form.ShowTab(form.HeaderTab);
    QApplication::processEvents();
    EXPECT_FALSE(form.HeaderTab->ColumnBeside());
    form.resize(1600, 900);
    QApplication::processEvents();
    EXPECT_TRUE(form.HeaderTab->ColumnBeside());
    form.ShowTab(form.FactorsTab);
    QApplication::processEvents();
    EXPECT_TRUE(factors->ColumnBeside());
    // Going back to the narrow size checks that the columns wrap again, and not only that they
    // were wrapped at first.
    form.resize(1024, 700);
    QApplication::processEvents();
    EXPECT_FALSE(factors->ColumnBeside());
}

TEST_F(WindowLayout, EveryWindowClosesWithEscapeAndWithItsCloseBox)
{
    EveryWindow windows;
    for (const EveryWindow::Maker &maker : windows.Makers()) {
        SCOPED_TRACE(maker.name);
        std::unique_ptr<QWidget> window(maker.make());
        window->show();
        Activate(window.get());
        QApplication::processEvents();
        QWidget *focus = QApplication::focusWidget();
        // Escape goes to the field with the focus, as it would from a keyboard, because a field
        // that swallows the key is what could keep the window open. If the focus is elsewhere, the
        // window itself gets the key.
        QTest::keyClick(focus && focus->window() == window.get() ? focus : window.get(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible()) << "Escape leaves it open, with the focus in "
                                          << (focus ? focus->objectName().toStdString() : "nothing");
        // The same object is shown again after Escape and freed by its pointer at the end of the
        // turn, so closing may hide a window made here but must not delete it.
        window->show();
        QApplication::processEvents();
        window->close();
        QApplication::processEvents();
        EXPECT_FALSE(window->isVisible()) << "the close box leaves it open";
    }
}

// Tab from a tab's first field until the focus leaves the tab or comes back: the fields in the
// order reached, and the fields that take the focus but were never reached. A field that keeps
// Tab is a test failure.
struct TabWalkType {
    // An editable box is listed as the box and not as the edit inside it, so callers can look for
    // the fields they know.
    QList<QWidget *> Visited;
    QStringList Missed;
};

TabWalkType WalkTab(QWidget *tab)
{
    TabWalkType walk;
    QList<QWidget *> stops;
    // A stop is a field that Tab should reach: visible, enabled, taking focus by Tab, not passing
    // its focus to another widget, and not an inner piece of a larger control.
    for (QWidget *w : tab->findChildren<QWidget *>())
        if (w->isVisibleTo(tab) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
            !IsPart(w))
            stops << w;
    if (stops.isEmpty())
        return walk;
    // The order of findChildren is that of the object tree, not that of the Tab key. The walk
    // therefore starts at the first stop met along the focus chain, which is a ring, so arriving
    // back at the tab ends the search.
    QWidget *start = stops.first();
    for (QWidget *w = tab->nextInFocusChain(); w != tab; w = w->nextInFocusChain())
        if (stops.contains(w)) {
            start = w;
            break;
        }
    start->setFocus(Qt::TabFocusReason);
    // The limit only makes sure that the walk ends whatever the focus does; normally one of the
    // breaks below comes first.
    for (int step = 0; step < 400; ++step) {
        QWidget *at = QApplication::focusWidget();
        // A widget with a focus proxy is followed to the widget that really takes the keys, as the
        // stops hold no proxied widgets.
        while (at && at->focusProxy())
            at = at->focusProxy();
        // The walk is over when nothing has the focus, when it has left the tab, or when it is
        // back at the start. The first step is exempt from the last test, since it begins on the
        // start field.
        if (!at || !tab->isAncestorOf(at) || (step > 0 && at == start))
            break;
        if (QWidget *owner = at->parentWidget();
            owner && (qobject_cast<QComboBox *>(owner) || qobject_cast<QAbstractSpinBox *>(owner)))
            at = owner;
        // Meeting a field again that is not the start means that Tab did not move on or runs in a
        // smaller circle, which would go on until the step limit.
        if (walk.Visited.contains(at)) {
            ADD_FAILURE() << at->objectName().toStdString() << " keeps Tab";
            break;
        }
        walk.Visited << at;
        // The key goes to the widget that really has the focus, as at may by now be the box around
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget *w : stops)
        if (!walk.Visited.contains(w)) {
            // Tab stops at one item of a radio group; the arrows choose among them.
            const auto sameGroup = [w](const QWidget *v) {
                return qobject_cast<const QRadioButton *>(v) && v->parentWidget() == w->parentWidget();
            };
            // In a group of three radio buttons with one visited, the other two are not missed. If
            // none of the three was visited, all three are reported.
            if (!qobject_cast<QRadioButton *>(w) || std::none_of(walk.Visited.cbegin(), walk.Visited.cend(), sameGroup))
                walk.Missed << w->objectName();
        }
    return walk;
}

TEST_F(WindowLayout, TabWalksEverySettingsTabAndStopsAtEveryFieldOnce)
{
    const struct {
        const char *name;
        std::function<void(HeaderDataType &)> kind;
    } races[] = {
        {"alpine slalom at a FIS level", [](HeaderDataType &h) { h.RaceType = 2, h.NumRuns = 2, h.RaceLevel = u'F'; }},
        {"snowboard halfpipe with six judges",
         [](HeaderDataType &h) {
             h.Snowboard = true, h.RaceType = 4, h.NumRuns = 2, h.SnowboardNumJudges = 6, h.SnowboardRounds = 3;
         }},
        {"cross-country pursuit", [](HeaderDataType &h) { h.XC = true, h.XCRaceType = 3, h.NumRuns = 2; }},
    };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Activate(&form);
    for (const auto &race : races) {
        ClearSexHalf(Race.Sex[1]);
        race.kind(Race.Sex[1].NonComp.Header);
        form.CompetitorList()->RefreshRaceView();
        form.SettingsTabs()->ConfigureMainFormForRace();
        // The walk leaves out page 0 and begins with the second tab.
        for (int page = 1; page < form.PageControl1->count(); ++page) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(QString::fromLatin1(race.name), form.PageControl1->tabText(page)).toStdString());
            form.PageControl1->setCurrentIndex(page);
            QApplication::processEvents();
            const TabWalkType walk = WalkTab(form.TabPage(page));
            EXPECT_TRUE(walk.Missed.isEmpty()) << "never reached: " << walk.Missed.join(QStringLiteral(", ")).toStdString();
            // The prompts add up over the whole test, so a question asked while leaving any field
            // fails this check and names its text.
            EXPECT_EQ(prompts.texts, QStringList()) << "passing through the fields asks nothing";
        }
    }
}

TEST_F(WindowLayout, TabWalksTheHeaderTabAsItReads)
{
    HeaderDataType &h = Race.Sex[1].NonComp.Header;
    h.RaceType = 2, h.NumRuns = 2, h.RaceLevel = u'F';
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Activate(&form);
    form.CompetitorList()->RefreshRaceView();
    form.SettingsTabs()->ConfigureMainFormForRace();
    form.ShowTab(form.HeaderTab);
    QApplication::processEvents();
    THeaderTab *tab = form.HeaderTab;
    const QList<QWidget *> visited = WalkTab(tab).Visited;
    // value gives a null pointer for an empty list, so a walk that visited nothing fails here
    // without reading past the end.
    ASSERT_EQ(visited.value(0), tab->raceNameEdit);

    // The Event group beside Discipline comes next to it, before the fields under both.
    const auto first = [&](const QWidget *group) {
        for (int i = 0; i < visited.size(); ++i)
            if (group->isAncestorOf(visited[i]))
                return i;
        return -1;
    };
    const int discipline = first(tab->sportGroup);
    const int event = first(tab->eventGroup);
    ASSERT_GE(discipline, 0);
    ASSERT_GE(event, 0);
    EXPECT_LT(discipline, event);
    // The comparisons form a chain in which each later field must have a higher index than the one
    // before. A field that was never visited has index -1 and so fails as the later of its pair.
    EXPECT_LT(event, visited.indexOf(tab->raceLevelBox));
    EXPECT_LT(visited.indexOf(tab->raceLevelBox), visited.indexOf(tab->courseNameEdit));
    EXPECT_LT(visited.indexOf(tab->courseNameEdit), visited.indexOf(tab->governingBodyEdit));
}
