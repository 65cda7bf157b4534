#pragma once

#include <QApplication>

namespace pistora {

// The application: an exception that escapes any window's event handler is recorded in the error
// trace (" Global Exception!!! " and its class) and the event loop carries on; the user sees nothing.
class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Records an exception that reached the application.
void GlobalExceptionHandler(const std::exception *exception);

} // namespace pistora
