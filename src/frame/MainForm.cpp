/*
 * Builds the main window: nine tab pages, four status panels, a timer and the File menu. A static
 * table is turned into menus and disabled actions, which are kept in maps under the menu path and
 * the item name. SetCommand stores a handler under an item name and enables its action; a click
 * looks the handler up and runs it with exceptions caught and logged. An event filter turns left
 * clicks on the status bar into a signal.
 */
#include "MainForm.h"

#include "CompetitorsTab.h"
#include "FISLiveTab.h"
#include "FactorsTab.h"
#include "HeaderTab.h"
#include "IntervalsTab.h"
#include "OfficialsTab.h"
#include "RunDataTab.h"
#include "SkeynaTab.h"
#include "ZentrovaTab.h"
#include "core/ErrorTrace.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

namespace pistora {

namespace {

// The File menu as designed (its first 15 items; recent files follow them).
const MenuEntryType FileMenu[] = {
    {"&File", "New1", "&New Race"},
    {"&File", "Open1", "&Open Race"},
    {"&File", "OpenVolaFile1", "Open &Vola Race"},
    {"&File", "Save1", "Sa&ve", "Ctrl+Alt+S"},
    {"&File", "SaveAs1", "Save &As"},
    {"&File/Copy Race", "Tospecify1", "To... (specify)"},
    {"&File/Copy Race", "Fromspecify1", "From... (specify)"},
    {"&File", "EMailRaceFile1", "Email Race File"},
    {"&File", "", ""},
    {"&File", "ChangeSex1", "Change &Gender", "Ctrl+S"},
    {"&File", "SwapCompetitorstotheotherSex1", "Swap all data with the other Gender"},
    {"&File", "", ""},
    {"&File", "Import1", "&Import"},
    {"&File", "Export1", "&Export"},
    {"&File", "", ""},
    {"&File", "Exit1", "E&xit"},
};

} // namespace

// PageControl1 must exist before buildPages runs, because the pages take it as their parent. The
// widgets and the timer have Qt parents, which delete them.
TMainForm::TMainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Pistora"));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    setCentralWidget(PageControl1);
    buildPages();

    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // Panel 1 alone has a stretch factor, so it takes the spare width of the status bar.
        statusBar()->addWidget(panels_[i], i == 1 ? 1 : 0);
    }
    // The panels ignore mouse clicks, so every click reaches the status bar itself once.
    statusBar()->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Sets the interval only; the constructor neither starts the timer nor connects it.
    Timer1->setInterval(300);

    buildMenus();
}

TMainForm::~TMainForm() = default;

// The addTab order fixes the tab indexes, from Competitors at 0 to Skeyna at 8. A page inserted in
// between shifts the ones after it.
void TMainForm::buildPages()
{
    CompetitorsTab = new TCompetitorsTab(PageControl1);
    HeaderTab = new THeaderTab(PageControl1);
    FactorsTab = new TFactorsTab(PageControl1);
    OfficialsTab = new TOfficialsTab(PageControl1);
    RunDataTab = new TRunDataTab(PageControl1);
    IntervalsTab = new TIntervalsTab(PageControl1);
    ZentrovaTab = new TZentrovaTab(PageControl1);
    FISLiveTab = new TFISLiveTab(PageControl1);
    SkeynaTab = new TSkeynaTab(PageControl1);
    PageControl1->addTab(CompetitorsTab, TCompetitorsTab::Caption());
    PageControl1->addTab(HeaderTab, THeaderTab::Caption());
    PageControl1->addTab(FactorsTab, TFactorsTab::Caption());
    PageControl1->addTab(OfficialsTab, TOfficialsTab::Caption());
    PageControl1->addTab(RunDataTab, TRunDataTab::Caption());
    PageControl1->addTab(IntervalsTab, TIntervalsTab::Caption());
    PageControl1->addTab(ZentrovaTab, TZentrovaTab::Caption());
    PageControl1->addTab(FISLiveTab, TFISLiveTab::Caption());
    PageControl1->addTab(SkeynaTab, TSkeynaTab::Caption());
}

void TMainForm::buildMenus()
{
    addMenuEntries(FileMenu, int(std::size(FileMenu)));
}

// A menu is created at the first row that names its path, which also fixes its place among the
// items. A parent menu therefore needs a row ahead of its submenu's rows.
void TMainForm::addMenuEntries(const MenuEntryType *entries, int count)
{
    for (int i = 0; i < count; ++i) {
        const MenuEntryType &e = entries[i];
        const QString path = QString::fromUtf8(e.Path);
        QMenu *menu = menus_.value(path);
        if (!menu) {
            // For "&File/Copy Race" the slash is at 5, giving the caption "Copy Race" and the
            // parent path "&File". Without a slash the result is -1, and mid(0) keeps the whole
            // path.
            const int slash = path.lastIndexOf(u'/');
            const QString caption = path.mid(slash + 1);
            if (slash < 0) {
                menu = menuBar()->addMenu(caption);
            } else {
                QMenu *parentMenu = menus_.value(path.left(slash));
                // A submenu whose parent path is unknown goes on the menu bar itself.
                menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            }
            menus_.insert(path, menu);
        }
        const QString name = QString::fromUtf8(e.Name);
        // An empty name marks a separator, which gets no action and no map entry.
        if (name.isEmpty()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(QString::fromUtf8(e.Caption));
        action->setObjectName(name);
        if (e.Shortcut)
            action->setShortcut(QKeySequence(QString::fromUtf8(e.Shortcut)));
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, name] {
            // Looked up at click time, so a handler set or replaced after the menu was built is
            // the one that runs.
            const auto handler = handlers_.value(name);
            if (!handler)
                return;
            // An event handler never lets an exception reach the event loop.
            try {
                handler();
            } catch (const std::exception &e) {
                LogGlobalException(QStringLiteral("Main"), 3471, ExceptionClassName(e));
            } catch (...) {
                LogGlobalException(QStringLiteral("Main"), 3471, QStringLiteral("Exception"));
            }
        });
        actions_.insert(name, action);
    }
}

QAction *TMainForm::Action(const QString &name) const
{
    return actions_.value(name);
}

QMenu *TMainForm::Menu(const QString &path) const
{
    return menus_.value(path);
}

// A second call for a name replaces its handler. A name without an action is stored all the same,
// so HasCommand can be true where Action returns null.
void TMainForm::SetCommand(const QString &name, std::function<void()> handler)
{
    handlers_.insert(name, std::move(handler));
    if (QAction *a = actions_.value(name))
        a->setEnabled(true);
}

bool TMainForm::HasCommand(const QString &name) const
{
    return handlers_.contains(name);
}

// Gives null outside 0 to 3; StatusPanelText then returns an empty string and SetStatusText does
// nothing.
QLabel *TMainForm::StatusPanel(int index) const
{
    return index >= 0 && index < 4 ? panels_[index] : nullptr;
}

QString TMainForm::StatusPanelText(int index) const
{
    const QLabel *panel = StatusPanel(index);
    return panel ? panel->text() : QString();
}

void TMainForm::SetStatusText(int panel, const QString &text)
{
    if (QLabel *p = StatusPanel(panel); p && p->text() != text)
        p->setText(text);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // The event still goes to the base class afterwards, so the filter watches clicks without
    // consuming them.
    if (watched == statusBar() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            Q_EMIT statusBarClicked();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace pistora
