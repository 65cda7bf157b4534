/*
 * Pages, prints and searches the timing log, and passes each new line on to the log's window, the
 * automatic print and an echo port. The page, search and file functions only compute text from the
 * log's lines. A TimingLogOutput registers itself when it is created, as the log's listener and as
 * its serial port, and from then on is called for added lines and for a cleared log. Port choices
 * first ask SerialPortHolders who else uses or has stored the number, so that two devices do not
 * claim one port.
 */
#include "hardware/rules/TimingLog.h"

#include "core/base/Cp1252.h"
#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"
#include "core/base/TextUtils.h"
#include "core/model/Defaults.h"
#include "core/records/TimingWindowSettings.h"
#include "hardware/rules/SerialPort.h"
#include "hardware/rules/TimerSetup.h"

#include <QFileInfo>

#include <memory>

namespace pistora {

namespace {

const char *const Module = "TimingLog";

// The output created last. An older one that is destroyed later finds itself replaced here and
// leaves the newer one's registrations alone.
TimingLogOutput *outputInForce = nullptr;

bool IsWordEnd(QChar c)
{
    return c == u' ' || c == u'\n' || c == u'\r';
}

} // namespace

QStringList TimingLogPage(int page)
{
    return Guarded(Module, 201, QStringList(), [&] {
        const QStringList &lines = TimingLogLines();
        const qsizetype first = qsizetype(page - 1) * TimingLogPageLines;
        if (page < 1 || first >= lines.size())
            return QStringList();
        // mid stops at the end of the list, so the last page may be shorter than the others.
        return lines.mid(first, TimingLogPageLines);
    });
}

QString TimingLogPageLabel(int currentPage, int pages)
{
    return QStringLiteral("Page ") + QString::number(currentPage) + QStringLiteral(" of ") + QString::number(pages);
}

QStringList TimingLogPrintedPage(int page, int pageTotal, const TimingLogPrintInfo &info)
{
    return Guarded(Module, 202, QStringList(), [&] {
        QString pagePart = QStringLiteral(" - Page ") + QString::number(page);
        // A total of 0 leaves out the " of n" part, for a print where the number of pages is not
        // given.
        if (pageTotal > 0)
            pagePart += QStringLiteral(" of ") + QString::number(pageTotal);
        QStringList out;
        out << QStringLiteral("Timing Log for Alpine/Snowboard/Cross Country ") + info.Version + QStringLiteral(" - ") +
                   QFileInfo(FromStoredPath(info.RaceFile)).fileName();
        out << QStringLiteral("Printed ") + info.Date + QStringLiteral(", ") + info.Time + pagePart;
        out << QString();
        const QStringList lines = TimingLogPage(page);
        // A short page is filled up with blank lines, so the footer stands at the same height on
        // each sheet.
        for (int k = 0; k < TimingLogPageLines; ++k)
            out << (k < lines.size() ? lines[k] : QString());
        out << QString() << QString();
        QString footer = QStringLiteral("Timing and Scoring Software by Quorvel, Inc.");
        if (!info.WebAddress.isEmpty())
            footer += QStringLiteral("   ") + info.WebAddress;
        out << footer;
        return out;
    });
}

// Gives the page that the newest line has just completed, or 0 for nothing to print. With P lines
// a page, count 3P gives page 3 and 3P + 1 gives 0, so a page is due only at the line that fills
// it.
int TimingLogPageToAutoPrint(int count, bool OKToPrint, bool autoPrintOption)
{
    if (!OKToPrint || !autoPrintOption || count <= 0 || count % TimingLogPageLines != 0)
        return 0;
    return count / TimingLogPageLines;
}

// The blank after the number keeps bib 1 from matching "bib 12". Both spellings are tried because
// contains() is case-sensitive.
bool TimingLogLineHasBib(const QString &line, const QString &bib)
{
    return line.contains(QStringLiteral("bib ") + bib + QLatin1Char(' ')) ||
           line.contains(QStringLiteral("Bib ") + bib + QLatin1Char(' '));
}

QString FindBibInLog(const QString &bib)
{
    return Guarded(Module, 203, QString(), [&] {
        QString found;
        for (const QString &line : TimingLogLines())
            if (TimingLogLineHasBib(line, bib))
                found += QStringLiteral("\r") + TrimBlanks(line);
        // Each hit adds at least its CR, so an empty text means that no line matched.
        if (found.isEmpty())
            return bib + QStringLiteral("\r") + QStringLiteral("Sorry, bib not found");
        return QStringLiteral("Results of Find for bib ") + bib + QStringLiteral("\r\r") + found;
    });
}

TextSpan TimeOfDayWordAt(const QString &text, int caret)
{
    return Guarded(Module, 204, TextSpan(), [&] {
        if (caret < 0 || caret > text.size())
            return TextSpan();
        // A line end ends a word too: a time at the end of a line is copied without the next
        // line's first word.
        int start = caret;
        while (start > 0 && !IsWordEnd(text[start - 1]))
            --start;
        // The caret stands between two characters: the first loop looks at the one before it, this
        // one at the one after it. A caret at either edge of a word therefore still finds the
        // word.
        int end = caret;
        while (end < text.size() && !IsWordEnd(text[end]))
            ++end;
        const QStringView word = QStringView(text).mid(start, end - start);
        // A time of day such as 12:34:56.789 has two colons and one point; 1:02.34 has one colon
        // and is refused. Between two blanks the word is empty and is refused too.
        if (word.count(u':') != 2 || word.count(u'.') != 1)
            return TextSpan();
        // The span is start and length. In "bib 7 12:34:56.789" with the caret at 8, the start is
        // 6 and the length 12.
        return TextSpan{start, end - start};
    });
}

QString TODCopiedText(const QString &time)
{
    return QString(20, QLatin1Char(' ')) + time + QStringLiteral(" Copied to ClipBoard");
}

QString TimingLogFilePath(const QString &documentsFolder)
{
    return JoinPath(documentsFolder, QStringLiteral("QuorvelTimingLog.txt"));
}

QByteArray TimingLogFileBytes(const QString &mainCaption, const QString &created)
{
    return Guarded(Module, 205, QByteArray(), [&] {
        QString text = QStringLiteral("Timing Log for ") + mainCaption + QStringLiteral("\r\n");
        text += QStringLiteral("Created ") + created + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
        for (const QString &line : TimingLogLines())
            text += line + QStringLiteral("\r\n");
        return ToCp1252(text);
    });
}

// ---------------------------------------------------------------------------------------------

TimingLogView::~TimingLogView() = default;

// Sets the echo port up but does not open it; that waits for OpenLogSerialPort or
// ChooseLogSerialPort. The registrations come last, because a log line may arrive as soon as the
// listener is installed and needs the port object.
TimingLogOutput::TimingLogOutput(QObject *parent) : QObject(parent)
{
    EchoPort = new SerialPort(QStringLiteral("Timing Log"), this);
    SerialSettings settings;
    settings.Baud = 9600;
    settings.Parity = QLatin1Char('N');
    settings.DataBits = 8;
    settings.StopBits = 1;
    settings.DtrRtsOff = true;
    EchoPort->SetSettings(settings);
    EchoPort->SetTxCapacity(4096);
    outputInForce = this;
    InstallTimingLogListener(this);
    InstallLogSerialPort(this);
}

TimingLogOutput::~TimingLogOutput()
{
    if (outputInForce != this)
        return;
    outputInForce = nullptr;
    InstallTimingLogListener(nullptr);
    // The log's serial port can be replaced separately from the listener, so it is taken out only
    // if it is still this object.
    if (TheLogSerialPort() == this)
        InstallLogSerialPort(nullptr);
}

void TimingLogOutput::LineAdded(const QString &line, bool OKToPrint)
{
    // Each output on its own, so that a failing one never keeps the line from the others.
    GuardedVoid(Module, 206, [&] {
        if (view_)
            view_->ShowNewLine(line);
    });
    GuardedVoid(Module, 207, [&] {
        // The count must already include the new line, or the page it completes would be missed.
        // Lines replayed into the log are shown in the window, but neither printed nor echoed.
        const int page = TimingLogPageToAutoPrint(TimingLogCount(), OKToPrint && !TimingLogReplaying(),
                                                  ProgramDefaults.Options.AutoPrintLog);
        if (page != 0 && view_)
            view_->PrintLogPage(page);
    });
    GuardedVoid(Module, 208, [&] {
        if (!TimingLogReplaying())
            Echo(line);
    });
}

void TimingLogOutput::LogCleared()
{
    GuardedVoid(Module, 209, [&] {
        if (view_)
            view_->ShowCleared();
    });
}

void TimingLogOutput::Echo(const QString &line)
{
    GuardedVoid(Module, 210, [&] {
        // When too little room is left in the send buffer, the line is dropped whole rather than
        // waited for, so a slow or stalled device does not hold up the timing.
        if (!EchoPort->IsOpen() || EchoPort->FreeTxSpace() <= TimingLogEchoMinFree)
            return;
        EchoPort->WriteText(line + QStringLiteral("\r\n"));
    });
}

// Takes the number as given: no check for conflicts, no message, and the stored setting stays as
// it is. False means only that the port is not open yet, so it also covers an open that is still
// pending.
bool TimingLogOutput::OpenLogSerialPort(int port)
{
    return Guarded(Module, 211, false, [&] {
        // Makes an earlier choice out of date, so that the late result of its open is no longer
        // reported.
        ++choices_;
        EchoPort->SetPortNumber(port);
        if (port == 0) {
            EchoPort->Close();
            return false;
        }
        return EchoPort->Open() == SerialPort::OpenResult::Opened;
    });
}

// Joins the ports in use now with the stored settings, so a number set for a device that is closed
// or unplugged still counts as taken. The asker's own name is left out, so a port does not
// conflict with its own setting. This works only while the names in the table equal those given to
// the SerialPort objects.
QStringList SerialPortHolders(int port, const SerialPort *asker, const TimingDataType &t)
{
    QStringList users = SerialPort::UsersOf(port, asker);
    // 0 stands for no port. Without this return, each setting left at 0 would be listed as a
    // holder.
    if (port == 0)
        return users;
    const QString own = asker ? asker->Name() : QString();
    const struct {
        int number;
        const char *name;
    } stored[] = {{t.TimerSerialPort, "Timer"},
                  {t.TimerSerialPortTwo, "2nd Timer"},
                  {t.SBSerialPort, "Scoreboard"},
                  {t.CustomSBPort, "Custom Scoreboard"},
                  {ProgramDefaults.DakPortNum, "Daktronics"},
                  {ProgramDefaults.CodiPortNum, "CODI"},
                  {TimingWindowSettings.LogSerialPort, "Timing Log"}};
    for (const auto &s : stored) {
        const QString name = QString::fromLatin1(s.name);
        // A device that both has the port open and has it stored is named once.
        if (s.number == port && name != own && !users.contains(name))
            users << name;
    }
    return users;
}

bool ChooseOutputPort(SerialPort &port, int number, QStringList *conflicts)
{
    // The old port is given up before the new number is checked, so a refused choice leaves the
    // port closed with number 0.
    port.Close();
    port.SetPortNumber(0);
    if (number <= 0)
        return true;
    const QStringList holders = SerialPortHolders(number, &port, ProgramDefaults.TimingData);
    if (conflicts)
        *conflicts = holders;
    if (!holders.isEmpty())
        return false;
    port.SetPortNumber(number);
    // The result is not looked at: true means that the number was free to take, not that the
    // device opened. `conflicts` is written only for a number above 0.
    port.Open();
    return true;
}

QStringList TimingLogOutput::PortConflicts(int port) const
{
    return Guarded(Module, 212, QStringList(), [&] {
        // With a set-up attached, its working copy is asked, so a timer port chosen there counts
        // before it reaches the defaults.
        return SerialPortHolders(port, EchoPort, setup_ ? setup_->TimingData : ProgramDefaults.TimingData);
    });
}

// Stores the user's choice, then opens it. A conflict resets the setting to 0 after a warning,
// while a port that cannot be opened keeps its setting, so PortsChanged can open it when the
// device appears.
void TimingLogOutput::ChooseLogSerialPort(int port)
{
    GuardedVoid(Module, 213, [&] {
        const int choice = ++choices_;
        TimingWindowSettings.LogSerialPort = port;
        EchoPort->Close();
        if (port != 0 && !PortConflicts(port).isEmpty()) {
            ThePrompts().warning(SerialPortTakenText());
            TimingWindowSettings.LogSerialPort = 0;
        }
        const int chosen = TimingWindowSettings.LogSerialPort;
        EchoPort->SetPortNumber(chosen);
        if (chosen == 0)
            return;
        switch (EchoPort->Open()) {
        case SerialPort::OpenResult::Opened:
            break;
        case SerialPort::OpenResult::Failed:
            reportNotFound(chosen);
            break;
        case SerialPort::OpenResult::Pending: {
            // The device's quiet time after a close runs; the answer comes with the open.
            auto connection = std::make_shared<QMetaObject::Connection>();
            *connection = connect(EchoPort, &SerialPort::OpenFinished, this,
                                  [this, chosen, choice, connection](bool opened) {
                                      disconnect(*connection);
                                      // If port 3 is choice 5 and the user then picks port 4 as
                                      // choice 6, a late failure of port 3 compares 5 with 6 and
                                      // stays silent.
                                      if (!opened && choice == choices_)
                                          reportNotFound(chosen);
                                  });
            break;
        }
        }
    });
}

void TimingLogOutput::reportNotFound(int port)
{
    ThePrompts().error(QStringLiteral("Serial Port ") + QString::number(port) + QStringLiteral(" cannot be found"));
}

void TimingLogOutput::PortsChanged()
{
    GuardedVoid(Module, 214, [&] {
        const int port = TimingWindowSettings.LogSerialPort;
        // Opens only a port that is set, closed, not already being opened and present. The number
        // must also match the setting. A failed open here gives no message, as the user did not
        // ask for it.
        if (port == 0 || EchoPort->IsOpen() || EchoPort->OpenPending() || EchoPort->PortNumber() != port ||
            !EchoPort->DevicePresent())
            return;
        EchoPort->Open();
    });
}

bool TimingLogOutput::Active() const
{
    return EchoPort->IsOpen();
}

int TimingLogOutput::WriteBufFree() const
{
    return int(EchoPort->FreeTxSpace());
}

// Unlike Echo, this checks neither that the port is open nor the free space; Active and
// WriteBufFree give the caller both answers beforehand.
void TimingLogOutput::WriteText(const QByteArray &text)
{
    EchoPort->WriteBytes(text);
}

} // namespace pistora
