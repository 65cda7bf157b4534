/*
 * Lists the Vola events found in a folder and lets the user pick one by its row. The folder is
 * kept in ProgramDefaults.VolaPath, and the list is read from it on showing and after a change of
 * folder. Grid rows and entries of rows_ share one index, and that index becomes VolaRaceNumber on
 * OK. A pick is accepted only when VolaOpenRefusal gives no reason against it and link_ reports
 * that the program may go on.
 */
#include "entries/windows/VolaOpenForm.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Prompts.h"
#include "core/files/ProgramDefaults.h"
#include "core/model/Defaults.h"
#include "core/records/ServiceSettings.h"

#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace pistora {

namespace {

constexpr const char *Module = "VolaOpen";

// "C:/Vola" becomes "C:/Vola/", while a folder ending in either kind of slash is left alone. An
// empty text would turn into "/", so the caller returns before that.
QString WithTrailingSeparator(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')) ? folder
                                                                                   : folder + QLatin1Char('/');
}

} // namespace

TVolaOpenForm::TVolaOpenForm(TVola2Form &link, QWidget *parent)
    : QDialog(parent), link_(link)
{
    setObjectName(QStringLiteral("VolaOpenForm"));
    setWindowTitle(QStringLiteral("Open Vola File"));
    auto *layout = new QVBoxLayout(this);
    auto *place = new QHBoxLayout;
    place->addWidget(new QLabel(QStringLiteral("Location for Vola files:"), this));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    place->addWidget(Label3, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("Change"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    place->addWidget(SpeedButton1);
    layout->addLayout(place);
    layout->addWidget(new QLabel(QStringLiteral("Select from available Vola files. If nothing is listed you may need to"), this));
    layout->addWidget(new QLabel(QStringLiteral("the location for the SkiAlp Pro (Vola) files."), this));
    auto *defaults = new QHBoxLayout;
    DefaultLabel = new QLabel(QStringLiteral("Default Location:"), this);
    DefaultPath = new QLabel(DefaultVolaPath(), this);
    defaults->addWidget(DefaultLabel);
    defaults->addWidget(DefaultPath, 1);
    layout->addLayout(defaults);
    // The "#" only makes the text clickable; the real address is looked up at the click.
    Label6 = new QLabel(QStringLiteral("<a href=\"#\">Vola Interface Documentation</a>"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    layout->addWidget(Label6);
    // One heading row and 200 event rows, so that grid row n is event n without any shift.
    Grid = new QTableWidget(201, 4, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Together 560 pixels, which leaves room for margins and a scroll bar in the width of 620 set
    // below.
    const int widths[] = {30, 350, 100, 80};
    for (int c = 0; c < 4; ++c)
        Grid->setColumnWidth(c, widths[c]);
    // The table's own headers are hidden, so the headings are ordinary cells in row 0. That row
    // can be selected too, and OKButtonClick has to ignore it.
    const char *headings[] = {"", "Title", "", "Date"};
    for (int c = 0; c < 4; ++c)
        Grid->setItem(0, c, new QTableWidgetItem(QString::fromLatin1(headings[c])));
    layout->addWidget(Grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    resize(620, 520);

    connect(OKButton, &QPushButton::clicked, this, &TVolaOpenForm::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TVolaOpenForm::SpeedButton1Click);
    connect(Label6, &QLabel::linkActivated, this, [this] { Label6Click(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, &TVolaOpenForm::GridDblClickCell);
}

// There is no test for spontaneous events, so the folder is also read again when the window
// manager restores the window.
void TVolaOpenForm::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TVolaOpenForm::FormShow()
{
    GuardedVoid(Module, 201, [&] {
        // An empty path is filled in memory here; saving it is left to SpeedButton1Click.
        if (ProgramDefaults.VolaPath.isEmpty())
            ProgramDefaults.VolaPath = DefaultVolaPath();
        ListVolaEvents();
    });
}

void TVolaOpenForm::ListVolaEvents()
{
    GuardedVoid(Module, 202, [&] {
        Label3->setText(ProgramDefaults.VolaPath);
        // The default location is shown only when it differs from the one in use. The texts are
        // compared, so the same folder written in another way counts as different.
        const bool elsewhere = ProgramDefaults.VolaPath != DefaultVolaPath();
        DefaultLabel->setVisible(elsewhere);
        DefaultPath->setVisible(elsewhere);
        // The qualifier picks the free function; without it the method would call itself.
        rows_ = pistora::ListVolaEvents(ProgramDefaults.VolaPath);
        // All 200 rows are rewritten, so a shorter list leaves nothing of the one before: value(n)
        // gives an empty entry where there is none. The table deletes the items that are replaced.
        for (int n = 1; n <= 200; ++n) {
            auto *number = new QTableWidgetItem(QString::number(n));
            number->setBackground(palette().alternateBase());
            Grid->setItem(n, 0, number);
            Grid->setItem(n, 1, new QTableWidgetItem(rows_.value(n).Title));
            Grid->setItem(n, 2, new QTableWidgetItem(rows_.value(n).Discipline));
            Grid->setItem(n, 3, new QTableWidgetItem(rows_.value(n).Date));
        }
    });
}

void TVolaOpenForm::OKButtonClick()
{
    GuardedVoid(Module, 203, [&] {
        const int row = Grid->currentRow();
        // Row 0 is the heading and -1 means no current cell; both leave the dialog open.
        if (row < 1 || row > 200)
            return;
        // Set before the checks, so it also changes on a refused pick. It stands for a choice only
        // once the dialog was accepted.
        VolaRaceNumber = row;
        const QString refusal = VolaOpenRefusal(ProgramDefaults.VolaPath, row, rows_.value(row));
        if (!refusal.isEmpty()) {
            ThePrompts().showMessage(refusal, PromptKind::Warning);
            return;
        }
        // Abort while Vola runs cancels the choice; the program carries on.
        if (link_.CheckVolaOpen())
            accept();
        else
            reject();
    });
}

void TVolaOpenForm::GridDblClickCell(int row, int column)
{
    (void)column;
    // OKButtonClick reads the current row, so that has to be the clicked one first. A double click
    // on the heading row ends there without effect.
    Grid->setCurrentCell(row, 0);
    OKButtonClick();
}

void TVolaOpenForm::SpeedButton1Click()
{
    GuardedVoid(Module, 204, [&] {
        const QString folder = ThePrompts().chooseFolder(QStringLiteral("Select a directory"), QDir::rootPath());
        if (folder.isEmpty())
            return;
        // The new path is stored before the list is read, because ListVolaEvents takes it from
        // ProgramDefaults. It is also saved at once, so cancelling the dialog later does not bring
        // the old folder back.
        ProgramDefaults.VolaPath = WithTrailingSeparator(folder);
        SaveDefaults();
        ListVolaEvents();
    });
}

void TVolaOpenForm::Label6Click()
{
    GuardedVoid(Module, 205, [&] {
        const QString address = ServiceSettings().VolaDocumentation;
        // With no address set, the click does nothing. fromUserInput also takes an address written
        // without its scheme.
        if (!address.isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(address));
    });
}

} // namespace pistora
