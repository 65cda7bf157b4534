#include "online/net/Diagnostics.h"

#include <sys/sysinfo.h>

namespace pistora {

DiagnosticsCaptureType &DiagnosticsCapture()
{
    static DiagnosticsCaptureType capture;
    return capture;
}

void AddToDiagnostics(const QString &text)
{
    DiagnosticsCaptureType &d = DiagnosticsCapture();
    if (d.Capture)
        d.Diagnostics += text + QChar(0x0D);
}

qint64 TotalPhysicalMemory()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return qint64(info.totalram) * info.mem_unit;
}

qint64 AvailablePhysicalMemory()
{
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return 0;
    return qint64(info.freeram + info.bufferram) * info.mem_unit;
}

} // namespace pistora
