#include <QApplication>
#include <QMessageBox>

#include "core/Platform.h"
#include "core/Prompts.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationName(QStringLiteral("Pistora"));

    pistora::SingleInstanceLock instance;
    if (!instance.tryAcquire()) {
        QMessageBox::warning(nullptr, QStringLiteral("Pistora"),
                             pistora::DisplayText(QStringLiteral(
                                 "Pistora Software\r\rProgram is already running. You can not start more "
                                 "than one instance")));
        return 1;
    }

    QMessageBox::information(nullptr, QStringLiteral("Pistora"),
                             QStringLiteral("Pistora 8.04\n\nThis build holds the race core only; it has "
                                            "no main window."));
    return 0;
}
