/*
 * Logs a failed look-up as an error-trace entry, so that a control named "X" appears as
 * "Controls.X".
 */
#include "widgets/ControlLookup.h"

#include "core/base/ErrorTrace.h"

namespace pistora {

void ReportMissingControl(const QString &name)
{
    LogErrorTrace(QStringLiteral("Controls.") + name, 1, QStringLiteral("EControlMissing"));
}

} // namespace pistora
