/*
 * Names the program and keeps its event loop running when an event handler throws: notify catches
 * the exception and passes it to GlobalExceptionHandler, which logs it. The other functions build
 * the message for a second start and open links, where a failure becomes a warning to the user and
 * a false result.
 */
#include "widgets/Application.h"

#include "core/base/ErrorTrace.h"
#include "core/base/Platform.h"
#include "core/base/Prompts.h"

#include <QMessageBox>
#include <QTimer>

namespace pistora {

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    NameTheProgram();
}

void NameTheProgram()
{
    QCoreApplication::setApplicationName(QStringLiteral("Pistora"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    // No display name of its own: the desktop would add it to every window title, and the main
    // window's title already names the program.
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // Passed as a pointer so that the catch-all below can use the same handler with nullptr,
        // when there is no class name to log.
        GlobalExceptionHandler(&e);
    } catch (...) {
        GlobalExceptionHandler(nullptr);
    }
    // Reached only after an exception: the event is reported as not handled.
    return false;
}

QMessageBox *AlreadyRunningMessage(QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Pistora"),
                                DisplayText(QStringLiteral("Pistora Software\r\rProgram is already running. You can "
                                                           "not start more than one instance")),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("AlreadyRunningMessage"));
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Shown over the running program's window, even where the desktop keeps a new window behind
    // the active one.
    QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    // The zero timer waits for the event loop, which lets the caller show the box first. With the
    // box as its context, the call is dropped if the box is deleted before then.
    QTimer::singleShot(0, box, [box] {
        box->raise();
        box->activateWindow();
    });
    return box;
}

bool OpenLink(const QString &url)
{
    return Guarded("Main", 902, false, [&] {
        // An empty address is caught before the desktop is asked, because the two failures need
        // different warnings.
        if (url.isEmpty()) {
            ThePrompts().warning(QStringLiteral("The address of this page is not set on this computer."));
            return false;
        }
        if (OpenWithDesktop(url))
            return true;
        ThePrompts().warning(DesktopCannotOpenText(url, QStringLiteral("Please open it in a web browser.")));
        return false;
    });
}

QString DesktopCannotOpenText(const QString &target, const QString &instead)
{
    return QStringLiteral("The desktop could not open\r\r") + target + QStringLiteral("\r\r") + instead;
}

void GlobalExceptionHandler(const std::exception *exception)
{
    LogGlobalException(QStringLiteral("Main"), 901,
                       exception ? ExceptionClassName(*exception) : QStringLiteral("Exception"));
}

} // namespace pistora
