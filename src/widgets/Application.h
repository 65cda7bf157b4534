#pragma once

#include <QApplication>

class QMessageBox;

namespace pistora {

// The application: an exception that escapes any window's event handler is recorded in the error
// trace (" Global Exception!!! " and its class) and the event loop carries on; the user sees nothing.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// The program's and its maker's names, which the settings, message boxes and window titles use.
void NameTheProgram();

// Records an exception that reached the application.
void GlobalExceptionHandler(const std::exception *exception);

// The message of a second start ("Program is already running"): an error box that comes up over
// every other window, the running program's among them, and takes the focus when it shows.
QMessageBox *AlreadyRunningMessage(QWidget *parent = nullptr);

// Opens a web page or file with the desktop's own opener; when the page has no address set, or
// the desktop cannot open it, the user is told so. False when nothing was opened.
bool OpenLink(const QString &url);
// What the user is told when the desktop has no opener for a page or file: the address or path,
// then what to do instead.
QString DesktopCannotOpenText(const QString &target, const QString &instead);

} // namespace pistora
