/*
 * Shows the timing log page by page, prints it, searches it for a bib, saves it as a text file and
 * copies times from it. The lines are kept outside the window: NewDisplayPage fetches a page by
 * number, and CurrentPage tells which one is shown. The constructor registers the window as the
 * log's view and the destructor withdraws it; in between, ShowNewLine and ShowCleared keep the
 * display in step. The print dialog, the printing and the file opening run through function
 * members set in the constructor, which can be replaced.
 */
#include "hardware/windows/TimingLogForm.h"

#include "core/base/Clock.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/SafeFile.h"
#include "core/base/VersionInfo.h"
#include "core/files/DataFolder.h"
#include "core/model/Defaults.h"
#include "core/records/ServiceSettings.h"
#include "widgets/Application.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShowEvent>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>

namespace pistora {

namespace {

const char *const Module = "TimingLog";

// The page view tells of a mouse release once it has moved the caret.
class PageView : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    // Empty until the owner sets it, so it is tested before each call. The argument is the caret's
    // position in the whole text, not in its line.
    std::function<void(int caret)> MouseUp;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QPlainTextEdit::mouseReleaseEvent(event);
        // A drag that selected text is left alone, so the user's own selection is not replaced by
        // a time.
        if (MouseUp && event->button() == Qt::LeftButton && !textCursor().hasSelection())
            MouseUp(textCursor().position());
    }
};

// The date and time as the system writes them: its short date and its long time (without the
// time zone, which a printed log does not need).
QString SystemDate(const QDateTime &when)
{
    return QLocale::system().toString(when.date(), QLocale::ShortFormat);
}

QString SystemTime(const QDateTime &when)
{
    // In the format string t stands for the time zone. It is removed with the spaces before it, so
    // "HH:mm:ss t" becomes "HH:mm:ss".
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return QLocale::system().toString(when.time(), format.trimmed());
}

} // namespace

TTimingLogForm::TTimingLogForm(TimingLogOutput &log, QWidget *parent) : QDialog(parent), Log(log)
{
    setObjectName(QStringLiteral("TimingLogForm"));
    setWindowTitle(QStringLiteral("Timing Log"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    auto *view = new PageView(this);
    view->setObjectName(QStringLiteral("PageMemo"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setFont(ReportFixedFont(9));
    view->MouseUp = [this](int caret) { PageMemoMouseUp(caret); };
    PageMemo = view;

    PageLabel = new QLabel(this);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PrevButton = new QPushButton(QStringLiteral("Prev. Page"), this);
    PrevButton->setObjectName(QStringLiteral("PrevButton"));
    NextButton = new QPushButton(QStringLiteral("Next Page"), this);
    NextButton->setObjectName(QStringLiteral("NextButton"));
    PrintButton = new QPushButton(QStringLiteral("&Print"), this);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    FindButton = new QPushButton(QStringLiteral("&Find"), this);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    NotepadButton = new QPushButton(QStringLiteral("Open in Notepad"), this);
    NotepadButton->setObjectName(QStringLiteral("NotepadButton"));
    TODLabel = new QLabel(TODLabelText, this);
    TODLabel->setObjectName(QStringLiteral("TODLabel"));
    PleaseWaitPanel = new QLabel(QStringLiteral("Printing, please wait . ."), this);
    PleaseWaitPanel->setObjectName(QStringLiteral("PleaseWaitPanel"));
    PleaseWaitPanel->setAlignment(Qt::AlignCenter);
    PleaseWaitPanel->setFrameShape(QFrame::Panel);
    PleaseWaitPanel->hide();
    TODTimer = new QTimer(this);
    TODTimer->setObjectName(QStringLiteral("TODTimer"));
    // A single shot restores the label's normal text three seconds after a time was copied.
    TODTimer->setSingleShot(true);
    TODTimer->setInterval(3000);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(PrevButton);
    buttons->addWidget(PageLabel);
    buttons->addWidget(NextButton);
    buttons->addStretch(1);
    buttons->addWidget(FindButton);
    buttons->addWidget(PrintButton);
    buttons->addWidget(NotepadButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TODLabel);
    layout->addWidget(PageMemo, 1);
    layout->addWidget(PleaseWaitPanel);
    layout->addLayout(buttons);
    resize(720, 600);

    // The defaults for the three replaceable functions. They are set before the window becomes the
    // log's view, so a page to be printed finds them in place.
    AskPrintDialog = [this](QPrinter &printer, int maxPage, TimingLogPrintChoice &choice) {
        return askSystemPrintDialog(printer, maxPage, choice);
    };
    PrintJob = [this](const QString &jobTitle, const PrintedPageType &page) { return printOnPrinter(jobTitle, page); };
    OpenFile = [](const QString &path) { return OpenWithDesktop(path); };

    connect(PrevButton, &QPushButton::clicked, this, [this] { NewDisplayPage(CurrentPage - 1); });
    connect(NextButton, &QPushButton::clicked, this, [this] { NewDisplayPage(CurrentPage + 1); });
    connect(PrintButton, &QPushButton::clicked, this, &TTimingLogForm::PrintButtonClick);
    connect(FindButton, &QPushButton::clicked, this, &TTimingLogForm::FindButtonClick);
    connect(NotepadButton, &QPushButton::clicked, this, &TTimingLogForm::NotepadButtonClick);
    connect(TODTimer, &QTimer::timeout, this, [this] { TODLabel->setText(TODLabelText); });

    // Comes after all widgets exist, since the log can call the window from here on.
    Log.SetView(this);
    // A new run starts with an empty log; a race file read later fills it.
    ClearLog();
    UpdatePageLabel();
}

TTimingLogForm::~TTimingLogForm()
{
    // Without this the log would keep a pointer to a destroyed window. The log is held by
    // reference, so it must still exist at this point.
    Log.SetView(nullptr);
}

// Made at first use and then kept. The printer chosen in the print dialog therefore also serves
// the pages that PrintLogPage prints later without a dialog.
QPrinter &TTimingLogForm::Printer()
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void TTimingLogForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. The page being read is kept then; otherwise the window opens on the last page.
    if (event->spontaneous())
        return;
    NewDisplayPage(NumPagesInLog());
}

void TTimingLogForm::UpdatePageLabel()
{
    GuardedVoid(Module, 301, [&] {
        const int pages = NumPagesInLog();
        PageLabel->setText(TimingLogPageLabel(CurrentPage, pages));
        // NewDisplayPage does not check its number, so disabling the buttons at the first and last
        // page is what keeps their steps inside the log.
        PrevButton->setEnabled(CurrentPage > 1);
        NextButton->setEnabled(CurrentPage < pages);
    });
}

void TTimingLogForm::NewDisplayPage(int PageNum)
{
    GuardedVoid(Module, 302, [&] {
        CurrentPage = PageNum;
        PageMemo->setPlainText(TimingLogPage(PageNum).join(QLatin1Char('\n')));
        UpdatePageLabel();
    });
}

// Expects the line to be in the log already, as the counts below include it. A hidden window skips
// the work because showEvent loads the last page anyway.
void TTimingLogForm::ShowNewLine(const QString &line)
{
    GuardedVoid(Module, 303, [&] {
        if (!isVisible())
            return;
        // The view stays on its page: a line that opens the next page only raises the total.
        if (NumPagesInLog() == CurrentPage) {
            // A remainder of 1 means that the line is the first of its page, so it replaces the
            // text. With page 1 shown and a count of 1 it is the log's first line; at a count of 2
            // the line is appended.
            if (TimingLogCount() % TimingLogPageLines == 1)
                PageMemo->setPlainText(line);
            else
                PageMemo->appendPlainText(line);
        }
        UpdatePageLabel();
    });
}

void TTimingLogForm::ShowCleared()
{
    GuardedVoid(Module, 304, [&] {
        PageMemo->clear();
        // A hidden window only needs its label and buttons updated; its page is chosen when it is
        // next shown.
        if (isVisible())
            NewDisplayPage(1);
        else
            UpdatePageLabel();
    });
}

// Reads the clock once, so the date and the time belong to the same moment even at midnight. It
// runs anew for each printed page, so the pages of a long print can carry different times.
TimingLogPrintInfo TTimingLogForm::printInfo() const
{
    const QDateTime now = TheClock().now();
    TimingLogPrintInfo info;
    info.Version = QStringLiteral("Version ") + VersionNumber;
    info.RaceFile = ProgramDefaults.CurrentRace;
    info.Date = SystemDate(now);
    info.Time = SystemTime(now);
    info.WebAddress = ServiceSettings().MakerSite;
    return info;
}

QStringList TTimingLogForm::PrintedPageLines(int page, int pageTotal) const
{
    return TimingLogPrintedPage(page, pageTotal, printInfo());
}

// Prints one page with a page total of 0, as the final number is not known while the log still
// grows. A failure goes to the error trace and not to a prompt, which would stop the timing.
void TTimingLogForm::PrintLogPage(int page)
{
    GuardedVoid(Module, 305, [&] {
        // Printed as the page fills, on the printer in force, without a dialog: the timing
        // screen that logged the line goes on at once.
        if (PrintJob && !PrintJob(PrintJobTitle(page), PrintedPageType{page, PrintedPageLines(page, 0)}))
            LogErrorTrace(QString::fromLatin1(Module), 306, QStringLiteral("EInOutError"));
    });
}

void TTimingLogForm::PrintButtonClick()
{
    GuardedVoid(Module, 307, [&] {
        // Counted once before the dialog opens, so the range limit, the loop and the total on each
        // page agree even when lines are logged meanwhile.
        const int pages = NumPagesInLog();
        TimingLogPrintChoice choice;
        if (!AskPrintDialog || !AskPrintDialog(Printer(), pages, choice))
            return;
        PleaseWaitPanel->show();
        // The destructor hides the panel on every way out: the refused collate question, a failed
        // page, an exception or the normal end.
        struct HidePanel {
            QLabel *panel;
            ~HidePanel() { panel->hide(); }
        } hide{PleaseWaitPanel};
        if (choice.Collate &&
            ThePrompts().ask(QStringLiteral("Collate not available here!\r\rContinue ?"), PromptKind::Confirmation,
                             {PromptButton::Yes, PromptButton::No}, PromptButton::Yes) != PromptButton::Yes)
            return;
        // At least one copy is printed even if the dialog reports 0. Each copy runs through the
        // chosen pages in order, so two copies of pages 1 to 3 come out as 1, 2, 3, 1, 2, 3.
        for (int copy = 1; copy <= std::max(1, choice.Copies); ++copy) {
            for (int page = 1; page <= pages; ++page) {
                if (!choice.Range.Contains(page))
                    continue;
                // The first failed page ends the whole print, further copies included. Pages
                // before it were jobs of their own and have been sent already.
                if (!PrintJob(PrintJobTitle(page), PrintedPageType{page, PrintedPageLines(page, pages)})) {
                    ThePrompts().error(QStringLiteral("Page ") + QString::number(page) +
                                       QStringLiteral(" of the timing log could not be printed."));
                    return;
                }
            }
        }
    });
}

// Asks for the range and copies and hands them back in choice, which stays untouched on Cancel.
// The printer object is kept between prints, so its settings are put to known values first;
// otherwise the last print's range or copies would turn up in the dialog.
bool TTimingLogForm::askSystemPrintDialog(QPrinter &printer, int maxPage, TimingLogPrintChoice &choice)
{
    printer.setOutputFileName(QString());
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(1, 1);
    QPrintDialog dialog(&printer, this);
    // The pages and copies are printed here, one job per page, so the choices must reach us and
    // not the print system.
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, maxPage);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Anything but an explicit page range counts as all pages, and the from and to numbers then
    // need not mean anything.
    choice.Range.AllPages = printer.printRange() != QPrinter::PageRange;
    choice.Range.FromPage = printer.fromPage();
    choice.Range.ToPage = printer.toPage();
    choice.Copies = printer.copyCount();
    choice.Collate = printer.collateCopies();
    // The copies are counted by the loop in PrintButtonClick, so the printer must go back to one.
    // With 2 left here, two copies would give four sheets of each page.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    return true;
}

bool TTimingLogForm::printOnPrinter(const QString &jobTitle, const PrintedPageType &page)
{
    QPrinter &printer = Printer();
    // Set before the painter begins, because the job takes its name when it starts.
    printer.setDocName(jobTitle);
    // Each begin starts a job of its own and each end sends it.
    QPainter painter;
    // Fails when the printer cannot start a job. The caller decides whether that means a message
    // or a trace entry.
    if (!painter.begin(&printer))
        return false;
    PaintPrintedPage(painter, printer, page, ReportFixedFont(10));
    // The job is finished here, so this result also counts as success or failure of the page.
    return painter.end();
}

void TTimingLogForm::FindButtonClick()
{
    GuardedVoid(Module, 308, [&] {
        QString bib;
        if (!ThePrompts().inputQuery(QStringLiteral("Find"), QStringLiteral("Bib to find :"), bib))
            return;
        ThePrompts().information(FindBibInLog(bib));
    });
}

// Saves the log in the documents folder and then opens the file. It writes the file afresh on each
// click, so what opens is the log as it stands now.
void TTimingLogForm::NotepadButtonClick()
{
    GuardedVoid(Module, 309, [&] {
        if (MyDocumentsFolder.isEmpty()) {
            ThePrompts().error(QStringLiteral("Unable to determine 'My Documents' path"));
            return;
        }
        const QString path = TimingLogFilePath(MyDocumentsFolder);
        const QDateTime now = TheClock().now();
        const QString created = SystemDate(now) + QStringLiteral(", ") + SystemTime(now);
        const QByteArray bytes = TimingLogFileBytes(MainTitleText(ProgramDefaults.CurrentRace), created);
        QString error;
        // Returning on a failed write keeps a file left from an earlier click from being opened as
        // if it were the present log.
        if (!WriteFileSafely(path, bytes, &error)) {
            ThePrompts().error(QStringLiteral("Unable to write the timing log to") + QStringLiteral("\r\r") + path);
            return;
        }
        // Where no desktop opener exists, the file is written all the same: say where.
        if (OpenFile && !OpenFile(path))
            ThePrompts().warning(DesktopCannotOpenText(
                path, QStringLiteral("The timing log has been saved there: please open it with a text editor.")));
    });
}

// Copies the time of day under the caret to the clipboard and selects it, so the user sees what
// was taken. A click on anything else leaves the clipboard, the selection and the label alone.
void TTimingLogForm::PageMemoMouseUp(int caret)
{
    GuardedVoid(Module, 310, [&] {
        // A line break counts as one character both here and in caret positions, so the caret can
        // index this text directly.
        const QString text = PageMemo->toPlainText();
        const TextSpan word = TimeOfDayWordAt(text, caret);
        if (word.Length == 0)
            return;
        QTextCursor cursor = PageMemo->textCursor();
        cursor.setPosition(word.Start);
        // The first call set the anchor at the word's start; KeepAnchor stretches the selection
        // from there to its end. The other way round nothing would be selected.
        cursor.setPosition(word.Start + word.Length, QTextCursor::KeepAnchor);
        PageMemo->setTextCursor(cursor);
        const QString time = text.mid(word.Start, word.Length);
        QGuiApplication::clipboard()->setText(time);
        TODLabel->setText(TODCopiedText(time));
        // Starting a running timer restarts it, so a second copy within three seconds shows its
        // message for the full time.
        TODTimer->start();
    });
}

} // namespace pistora
