/*
 * Wraps Qt's event delivery so that an exception thrown by an event handler is logged and does not
 * leave notify.
 */
#include "frame/widgets/Application.h"

#include "core/base/ErrorTrace.h"

namespace pistora {

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Pistora"));
    setOrganizationName(QStringLiteral("Quorvel"));
    setApplicationDisplayName(QStringLiteral("Pistora"));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // Passed on by address, because the handler takes null for anything not derived from
        // std::exception.
        GlobalExceptionHandler(&e);
    } catch (...) {
        GlobalExceptionHandler(nullptr);
    }
    // Reached only after an exception; the event is reported as not handled.
    return false;
}

void GlobalExceptionHandler(const std::exception *exception)
{
    LogGlobalException(QStringLiteral("Main"), 901,
                       exception ? ExceptionClassName(*exception) : QStringLiteral("Exception"));
}

} // namespace pistora
