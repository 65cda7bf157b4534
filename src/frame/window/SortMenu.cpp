// The Sort pop-up of the Competitors tab: every entry reorders the grid's range of the current
// half with one ordering and redraws the grid; none runs while a timing screen shows.

#include "frame/window/SortMenu.h"

#include "frame/tabs/CompetitorsTab.h"
#include "frame/window/CompetitorListController.h"

#include "frame/window/MainForm.h"
#include "core/base/ErrorTrace.h"
#include "frame/rules/SortCommands.h"
#include "core/order/StartOrder.h"
#include "reports/windows/Masters2ndRunOptionsForm.h"
#include "widgets/RadioGroups.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pistora {

// --- Masters second-run options -----------------------------------------------------------------

TMasters2ndRunOptionsSortOnlyForm::TMasters2ndRunOptionsSortOnlyForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Masters2ndRunOptionsSortOnlyForm"));
    setWindowTitle(MastersSortOptionsCaption);
    Label1 = MastersSecondRunExplanation(this);
    // NamedRadioGroup ties the buttons to dnf_, where each button's id is its place in this list.
    // The sort gets that id as a number, so changing the order of the texts changes what a choice
    // means.
    DNFRadio = NamedRadioGroup(this, "DNFRadio", MastersDNFCaption,
                               {QStringLiteral("Placed at the end of their class"),
                                QStringLiteral("Placed after all competitors with times")},
                               dnf_);
    TimeOrderRadio = NamedRadioGroup(this, "TimeOrderRadio", MastersTimeOrderCaption, MastersTimeOrderItems, timeOrder_);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Enter presses OK, so the choices standing from last time can be taken at once.
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DNFRadio);
    layout->addWidget(TimeOrderRadio);
    layout->addLayout(buttons);
}

int TMasters2ndRunOptionsSortOnlyForm::DNFIndex() const
{
    // The id is -1 when no button is checked.
    return dnf_->checkedId();
}

int TMasters2ndRunOptionsSortOnlyForm::TimeOrderIndex() const
{
    return timeOrder_->checkedId();
}

void TMasters2ndRunOptionsSortOnlyForm::SetDNFIndex(int index)
{
    // An index without a button leaves the present choice as it is.
    if (QAbstractButton *b = dnf_->button(index))
        b->setChecked(true);
}

void TMasters2ndRunOptionsSortOnlyForm::SetTimeOrderIndex(int index)
{
    if (QAbstractButton *b = timeOrder_->button(index))
        b->setChecked(true);
}

// --- The pop-up ---------------------------------------------------------------------------------

void TCompetitorListController::installSortMenu()
{
    TCompetitorsTab &tab = *shell_.CompetitorsTab;
    QMenu *popup = tab.SortPopUp;
    QHash<QStringList, QMenu *> menus;
    // The empty path stands for the pop-up itself. It ends the recursion in menuFor, which
    // shortens a path until it finds a menu that exists.
    menus.insert(QStringList(), popup);
    // Submenus and entries in table order, so each submenu sits where its first entry does.
    QHash<QStringList, QString> submenuNames;
    for (const SortSubmenuType &s : SortSubmenus())
        submenuNames.insert(s.Path, s.Name);
    // A lambda cannot call itself by name, so it is handed to itself as an argument. For the path
    // {A, B} with neither made yet, it asks for {A}, which asks for the empty path and gets the
    // pop-up; then A is added to the pop-up, and B to A.
    const auto menuFor = [&](const QStringList &path, const auto &self) -> QMenu * {
        if (QMenu *m = menus.value(path))
            return m;
        QMenu *parent = self(path.mid(0, path.size() - 1), self);
        QMenu *m = parent->addMenu(path.last());
        const QString name = submenuNames.value(path);
        m->setObjectName(name);
        // The menu's action carries the name too, since that is what SortMenuItem returns for a
        // submenu.
        m->menuAction()->setObjectName(name);
        SortMenuItems.insert(name, m->menuAction());
        // Storing the menu lets the next entry with this path join it instead of starting a second
        // submenu with the same caption.
        menus.insert(path, m);
        return m;
    };
    for (const SortCommandType &c : SortCommands()) {
        QMenu *menu = menuFor(c.Path, menuFor);
        QAction *a = menu->addAction(c.Caption);
        a->setObjectName(c.Name);
        SortMenuItems.insert(c.Name, a);
        // The name is copied into the connection, so a click does not depend on the table entry
        // still being in place; SortMenuClick looks the command up again.
        const QString name = c.Name;
        connect(a, &QAction::triggered, this, [this, name] { SortMenuClick(name); });
    }
    shell_.Commands().SetButtonCommand(tab.SortButton, [this] { SortButtonMouseUp(); });
    // The main window is its parent and deletes it.
    Masters2ndRunOptionsSortOnlyForm = new TMasters2ndRunOptionsSortOnlyForm(&shell_);
}

QAction *TCompetitorListController::SortMenuItem(const QString &name) const
{
    // An unknown name gives null, so callers must test the result.
    return SortMenuItems.value(name);
}

void TCompetitorListController::SortButtonMouseUp()
{
    GuardedVoid("Main", 2101, [this] {
        // Just below the button's left end, as the pop-up opens over the grid.
        QPushButton *button = shell_.CompetitorsTab->SortButton;
        // popup() returns at once, and the chosen entry arrives later through its triggered
        // signal.
        shell_.CompetitorsTab->SortPopUp->popup(button->mapToGlobal(QPoint(8, button->height())));
    });
}

void TCompetitorListController::SortMenuClick(const QString &name)
{
    GuardedVoid("Main", 2102, [this, &name] {
        // Each entry of the menu comes through here, so this one test of the timing screens also
        // covers the two special commands below, which do not repeat it.
        const SortCommandType *command = FindSortCommand(name);
        if (!command || RefuseReorderWhileTiming())
            return;
        switch (command->Kind) {
        case SortCommandKind::Ordering:
            // A false result means there is nothing new to show, and the grid is left alone.
            if (RunSortCommand(*command, GridSelectionStart(), GridSelectionEnd()))
                FillCompetitorGrid();
            break;
        case SortCommandKind::MastersSecondRunOptions:
            Masters2ndRunSortOptions1Click();
            break;
        case SortCommandKind::BibboOnFirst:
            Bibboon1st1Click();
            break;
        }
    });
}

void TCompetitorListController::Masters2ndRunSortOptions1Click()
{
    GuardedVoid("Main", 2103, [this] {
        // Cancel sorts nothing, but the buttons keep what was clicked, as the same window is used
        // again.
        if (!Masters2ndRunOptionsSortOnlyForm || Masters2ndRunOptionsSortOnlyForm->exec() != QDialog::Accepted)
            return;
        // The time order goes before the DNF choice, the reverse of their order in the window.
        // Both are plain numbers, so the compiler would not notice a swap: the second time order
        // with the first DNF choice is passed as 1, 0.
        SortMastersSecondRun(GridSelectionStart(), GridSelectionEnd(), Masters2ndRunOptionsSortOnlyForm->TimeOrderIndex(),
                             Masters2ndRunOptionsSortOnlyForm->DNFIndex());
        FillCompetitorGrid();
    });
}

void TCompetitorListController::Bibboon1st1Click()
{
    GuardedVoid("Main", 2104, [this] {
        if (BibboOnFirst(GridSelectionStart(), GridSelectionEnd()))
            FillCompetitorGrid();
    });
}

} // namespace pistora
