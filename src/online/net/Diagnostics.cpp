/*
 * Collects diagnostic text in one shared capture object while capturing is on, and posts it with
 * the user's details to the diagnostics page. The capture switch is taken from the online settings
 * or set together with them. Two helpers read the machine's memory figures from sysinfo.
 */
#include "online/net/Diagnostics.h"

#include "core/base/ErrorTrace.h"
#include "core/records/OnlineSettings.h"
#include "core/records/ServiceSettings.h"
#include "online/net/HttpClient.h"

#include <sys/sysinfo.h>

namespace pistora {

namespace {

const char *const Module = "CaptureDiagnostics";

} // namespace

DiagnosticsCaptureType &DiagnosticsCapture()
{
    // Created on the first call and returned by reference, so callers read and change the same
    // object.
    static DiagnosticsCaptureType capture;
    return capture;
}

void AddToDiagnostics(const QString &text)
{
    // Text that arrives while capture is off is dropped. Each kept entry ends with a carriage
    // return.
    DiagnosticsCaptureType &d = DiagnosticsCapture();
    if (d.Capture)
        d.Diagnostics += text + QChar(0x0D);
}

void TakeCaptureSetting()
{
    DiagnosticsCapture().Capture = OnlineSettings.CaptureDiagnostics;
}

// Sets both copies, so a later TakeCaptureSetting does not undo the choice.
void SetCapture(bool on)
{
    DiagnosticsCapture().Capture = on;
    OnlineSettings.CaptureDiagnostics = on;
}

qint64 TotalPhysicalMemory()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    // sysinfo counts in blocks of mem_unit bytes. Widening before the multiplication keeps large
    // results whole: 2,000,000 blocks of 4096 bytes give 8,192,000,000, more than 32 bits hold. A
    // failed call gives 0.
    return qint64(info.totalram) * info.mem_unit;
}

qint64 AvailablePhysicalMemory()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    // Counts free and buffer memory only.
    return qint64(info.freeram + info.bufferram) * info.mem_unit;
}

// "O'Neil, Ann" becomes "O`Neil - Ann".
QString DiagnosticsBoxText(const QString &text)
{
    QString out = text;
    out.replace(u',', QStringLiteral(" -"));
    out.replace(u'\'', u'`');
    return out;
}

QString DiagnosticsFormBody(const QString &software, const QString &name, const QString &email,
                            const QString &comments, const QString &diagnostics)
{
    return QStringLiteral("&software=") + FormEncode(software) + QStringLiteral("&name=") + FormEncode(name) +
           QStringLiteral("&email=") + FormEncode(email) + QStringLiteral("&comment=") + FormEncode(comments) +
           QStringLiteral("&data=") + FormEncode(diagnostics);
}

DiagnosticsSendResult PostDiagnostics(const QString &software, const QString &name, const QString &email,
                                      const QString &comments)
{
    DiagnosticsSendResult out;
    GuardedVoid(Module, 101, [&] {
        const QString page = PageUrl(ServiceSettings().MakerSite, DiagnosticsPage);
        if (page.isEmpty()) {
            out.Failure = QStringLiteral("No address is set for the diagnostics page.");
            return;
        }
        // Only the three typed fields go through DiagnosticsBoxText; the software name and
        // captured text are just form-encoded.
        const HttpResultType result =
            PostFormAndWait(page, DiagnosticsFormBody(software, DiagnosticsBoxText(name), DiagnosticsBoxText(email),
                                                      DiagnosticsBoxText(comments), DiagnosticsCapture().Diagnostics));
        out.Sent = result.Ok();
        out.Reply = out.Sent ? ReplyText(result.Body).trimmed() : QString();
        if (!out.Sent)
            out.Failure = result.FailureText();
    });
    // Makes sure a result that is not Sent carries a reason, even when the guarded step left none.
    if (!out.Sent && out.Failure.isEmpty())
        out.Failure = QStringLiteral("The diagnostics could not be sent.");
    return out;
}

} // namespace pistora
