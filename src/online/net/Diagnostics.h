#pragma once

#include <QString>

namespace pistora {

// The diagnostics capture: when switched on, the program collects lines for the maker's
// diagnostics page.
struct DiagnosticsCaptureType {
    bool Capture = false; // "Capture Diagnostics"
    QString Diagnostics;  // the collected text, lines ended by CR
};

DiagnosticsCaptureType &DiagnosticsCapture();

// Appends the text and CR while capture is on.
void AddToDiagnostics(const QString &text);

// Total and available physical memory in bytes (0 when unknown).
qint64 TotalPhysicalMemory();
qint64 AvailablePhysicalMemory();

} // namespace pistora
