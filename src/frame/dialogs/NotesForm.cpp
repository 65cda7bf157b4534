/*
 * Shows the race notes in a tabbed tool window and converts them between the race's form and the
 * editor's. WriteNotes loads a NotesType into the five memos and ReadNotes collects them again,
 * together with the tab last shown. Edits stay in the memos until ReadNotes is called. SetHeaders
 * keeps the caption and tab titles in step with the active tab and with the current sex, which it
 * reads from the shared Race.
 */
#include "frame/dialogs/NotesForm.h"

#include "core/base/ErrorTrace.h"
#include "widgets/DialogButtons.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

namespace pistora {

namespace {

const QString FAQText = QStringLiteral(
    "What are the notes for?\n"
    "Anything worth keeping with the race: reminders, what happened during a run, phone numbers, "
    "changes to make later.\n"
    "\n"
    "This window stays on top while you work in the other windows, so you can keep typing in it "
    "during timing.\n"
    "\n"
    "There are separate notes for the men and for the ladies. They are kept with the race file and "
    "follow a change of sex.\n"
    "\n"
    "There are 5 tabs (pages) for each gender.\n"
    "\n"
    "Open the notes from the menu, with Ctrl-N, or with the Notes button of the timing screens.");

// The CR LF pairs must be replaced first: starting with the single CRs would turn each pair into
// two line breaks. A CR left over after that is a line break of its own.
QString FromRaceText(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Expects bare LF, as toPlainText returns it; text that already had CR LF would come out as CR CR
// LF.
QString ToRaceText(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

} // namespace

TNotesForm::TNotesForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NotesForm"));
    setWindowTitle(QStringLiteral("Notes"));
    CloseOnEscape(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (int i = 0; i < 5; ++i) {
        TabSheet[i] = new QWidget(PageControl1);
        TabSheet[i]->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        Memo[i] = new QPlainTextEdit(TabSheet[i]);
        Memo[i]->setObjectName(QStringLiteral("Memo%1").arg(i + 1));
        Memo[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        auto *layout = new QVBoxLayout(TabSheet[i]);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(Memo[i]);
        PageControl1->addTab(TabSheet[i], QStringLiteral("   %1").arg(i + 1));
    }
    FAQSheet = new QWidget(PageControl1);
    FAQSheet->setObjectName(QStringLiteral("FAQSheet"));
    FAQMemo = new QPlainTextEdit(FAQText, FAQSheet);
    FAQMemo->setObjectName(QStringLiteral("FAQMemo"));
    FAQMemo->setReadOnly(true);
    auto *faqLayout = new QVBoxLayout(FAQSheet);
    faqLayout->setContentsMargins(0, 0, 0, 0);
    faqLayout->addWidget(FAQMemo);
    PageControl1->addTab(FAQSheet, QStringLiteral("FAQ"));
    PageControl1->setCurrentIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl1);
    resize(420, 300);
    move(1, 1);
    // Connected once the tabs exist, so adding them does not run SetHeaders on a half-built
    // window. The direct call below sets the first titles.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { SetHeaders(); });
    SetHeaders();
}

void TNotesForm::SetHeaders()
{
    GuardedVoid("Notes", 101, [this] {
        setWindowTitle(Race.CurrentSex == 1 ? QStringLiteral("Notes - Men") : QStringLiteral("Notes - Women"));
        const int active = PageControl1->currentIndex();
        // Only the five note tabs are retitled. With the FAQ active, index 5, none reads "Page n"
        // and no memo takes the focus.
        for (int i = 0; i < 5; ++i)
            PageControl1->setTabText(i, i == active ? QStringLiteral("Page %1").arg(i + 1) : QStringLiteral("   %1").arg(i + 1));
        if (active >= 0 && active < 5 && isVisible())
            Memo[active]->setFocus();
    });
}

void TNotesForm::WriteNotes(const NotesType &notes)
{
    GuardedVoid("Notes", 102, [&] {
        // NotesType counts its pages from 1 and the memos count from 0, so Page[1] goes to
        // Memo[0].
        for (int i = 0; i < 5; ++i)
            Memo[i]->setPlainText(FromRaceText(notes.Page[i + 1]));
        // Setting the text puts the cursor at the start; moving it to the end lets typing on the
        // first page continue after the existing notes.
        QTextCursor end = Memo[0]->textCursor();
        end.movePosition(QTextCursor::End);
        Memo[0]->setTextCursor(end);
        // The count is 6 with the FAQ, so 0 to 5 are accepted; another value leaves the current
        // tab as it is.
        if (notes.CurrentPage >= 0 && notes.CurrentPage < PageControl1->count())
            PageControl1->setCurrentIndex(notes.CurrentPage);
        // setCurrentIndex emits nothing when the tab stays the same, but the sex in the caption
        // may have changed, so the headers are set here too.
        SetHeaders();
    });
}

void TNotesForm::ReadNotes(NotesType &notes) const
{
    GuardedVoid("Notes", 103, [&] {
        for (int i = 0; i < 5; ++i)
            notes.Page[i + 1] = ToRaceText(Memo[i]->toPlainText());
        notes.CurrentPage = PageControl1->currentIndex();
    });
}

// The widget already counts as visible here, so SetHeaders can give the active memo the focus it
// withholds while the window is hidden.
void TNotesForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    SetHeaders();
}

} // namespace pistora
