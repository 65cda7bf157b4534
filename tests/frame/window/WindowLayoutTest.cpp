// The main window on a small screen: every tab at the default size and at 1024 x 700 shows each
// caption whole and no control over another, whatever the kind of race shows.

#include "frame/dialogs/ParaClassesForm.h"
#include "frame/tabs/CompetitorsTab.h"
#include "frame/tabs/HeaderTab.h"
#include "frame/window/CompetitorListController.h"
#include "frame/window/LifeCycleController.h"
#include "frame/window/MainForm.h"
#include "frame/window/SettingsTabsController.h"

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

#include <functional>

using namespace pistora;

namespace {

// The widgets a user sees on the page: shown, and not part of another widget (the edit of a box,
// the scroll bars and viewport of a scroll area).
bool IsPart(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    return qobject_cast<const QScrollBar *>(w) || w->objectName().startsWith(u"qt_");
}

int TextWidth(const QWidget *w, const QString &text)
{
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
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->text().isEmpty() || label->wordWrap() || Qt::mightBeRichText(label->text()))
            return 0;
        return TextWidth(label, label->text()) + 2 * label->margin() - label->contentsRect().width();
    }
    if (qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w))
        return w->sizeHint().width() - w->width();
    if (const auto *button = qobject_cast<const QPushButton *>(w))
        return TextWidth(button, button->text()) + 6 - button->width();
    if (const auto *box = qobject_cast<const QGroupBox *>(w))
        return box->title().isEmpty() ? 0 : TextWidth(box, box->title()) + 12 - box->width();
    return 0;
}

// Every visible control of the page: a caption cut, or two controls side by side on each other.
QStringList LayoutFaults(QWidget *page)
{
    QStringList faults;
    QList<QWidget *> shown;
    for (QWidget *w : page->findChildren<QWidget *>())
        if (w->isVisibleTo(page) && !IsPart(w))
            shown << w;
    for (QWidget *w : shown)
        if (const int cut = ClippedBy(w); cut > 0)
            faults << QStringLiteral("%1 cut by %2 px").arg(w->objectName().isEmpty() ? w->metaObject()->className()
                                                                                          : w->objectName())
                          .arg(cut);
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget *a = shown[i];
            QWidget *b = shown[j];
            if (a->parentWidget() != b->parentWidget())
                continue;
            const QRect overlap = a->geometry().intersected(b->geometry());
            if (overlap.width() > 1 && overlap.height() > 1)
                faults << QStringLiteral("%1 over %2").arg(a->objectName(), b->objectName());
        }
    return faults;
}

class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ResetProgramGlobals();
        form.Life()->Started = true;
        InstallMainView(&form.View());
    }
    void TearDown() override
    {
        InstallMainView(nullptr);
        test::ResetProgramGlobals();
    }

    test::ScriptedPrompts prompts;
    TMainForm form;
};

} // namespace

TEST_F(WindowLayout, EveryTabShowsItsCaptionsWholeAndNoControlOverAnother)
{
    const struct {
        const char *name;
        std::function<void(HeaderDataType &)> kind;
    } races[] = {
        {"alpine slalom", [](HeaderDataType &h) { h.RaceType = 2, h.NumRuns = 2; }},
        {"alpine downhill at a FIS level, national body NAT",
         [](HeaderDataType &h) { h.RaceType = 1, h.NumRuns = 1, h.RaceLevel = u'F', h.LGB = QStringLiteral("NAT"); }},
        {"Alpine Combined, Canadian, USCSA and para",
         [](HeaderDataType &h) {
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QSize defaultSize = form.size();
    for (const QSize size : {defaultSize, QSize(1024, 700)}) {
        form.resize(size);
        QApplication::processEvents();
        EXPECT_LE(form.width(), qMax(size.width(), 1024)) << "the window fits 1024 pixels";
        for (const auto &race : races) {
            SCOPED_TRACE(QStringLiteral("%1 at %2x%3").arg(QString::fromLatin1(race.name)).arg(size.width()).arg(size.height()).toStdString());
            ClearSexHalf(Race.Sex[1]);
            race.kind(Race.Sex[1].NonComp.Header);
            form.HeaderTab->sportGroup->SetItemIndex(-1);
            form.CompetitorList()->RefreshRaceView();
            form.SettingsTabs()->ConfigureMainFormForRace();
            form.CompetitorList()->FillCompetitorGrid();
            for (int page = 0; page < form.PageControl1->count(); ++page) {
                form.PageControl1->setCurrentIndex(page);
                QApplication::processEvents();
                QWidget *content = form.PageControl1->widget(page);
                const QStringList faults = LayoutFaults(content);
                EXPECT_TRUE(faults.isEmpty()) << form.PageControl1->tabText(page).toStdString() << ": "
                                              << faults.join(QStringLiteral(", ")).toStdString();
            }
        }
    }
}

TEST_F(WindowLayout, TheWindowFitsASmallScreenAndEveryTabScrolls)
{
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_LE(form.minimumSizeHint().width(), 1024);
    EXPECT_LE(form.minimumSizeHint().height(), 700);
    EXPECT_LE(form.width(), 1024);
    EXPECT_LE(form.height(), 768);
    form.resize(1024, 700);
    QApplication::processEvents();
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
        EXPECT_GE(titles->sectionSize(col), titles->fontMetrics().horizontalAdvance(title.trimmed()) + 6)
            << title.toStdString();
    }

    TParaInfoForm para(&form);
    para.FillParaGrid();
    para.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&para));
    QTableWidget *grid = para.ParaGrid;
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << "every factor column in view";
    for (int col = 0; col < grid->columnCount(); ++col)
        EXPECT_GE(grid->horizontalHeader()->sectionSize(col),
                  grid->horizontalHeader()->fontMetrics().horizontalAdvance(grid->horizontalHeaderItem(col)->text()))
            << col;
}

TEST_F(WindowLayout, TheWindowComesBackWhereItWasLeft)
{
    QTemporaryDir data;
    DataFolder = data.path();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.resize(700, 520);
    form.move(40, 30);
    QApplication::processEvents();
    const QRect left = form.geometry();
    ASSERT_TRUE(form.Life()->FormClose());
    form.hide();

    TMainForm again;
    again.Life()->Started = true;
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), left.size());
    EXPECT_EQ(again.geometry().topLeft(), left.topLeft());
    DataFolder.clear();
}
