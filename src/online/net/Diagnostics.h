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

// The capture switch as the defaults file keeps it: taken once the defaults are read, and
// stored with the switch whenever the user changes it.
void TakeCaptureSetting();
void SetCapture(bool on);

// Total and available physical memory in bytes (0 when unknown).
qint64 TotalPhysicalMemory();
qint64 AvailablePhysicalMemory();

// The maker's diagnostics page.
inline const QString DiagnosticsPage = QStringLiteral("OndrelDiagnosticsCapture.php");

// A box of the send window as the page takes it: "," becomes " -" and "'" becomes "`".
QString DiagnosticsBoxText(const QString &text);

// The form body of the post. Every value is encoded, so a "&" or "=" typed in a box or received
// from a timer stays inside its own field.
QString DiagnosticsFormBody(const QString &software, const QString &name, const QString &email,
                            const QString &comments, const QString &diagnostics);

struct DiagnosticsSendResult {
    bool Sent = false; // the page answered with success
    QString Reply;     // its answer
    QString Failure;   // why it was not sent, for the user
};

// Posts the captured text with the boxes (as DiagnosticsBoxText gives them) to the diagnostics
// page of the maker's site; nothing is sent when the site is not set.
DiagnosticsSendResult PostDiagnostics(const QString &software, const QString &name, const QString &email,
                                      const QString &comments);

} // namespace pistora
