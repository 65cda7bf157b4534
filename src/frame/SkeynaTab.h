#pragma once

#include <QWidget>

namespace pistora {

// The "Skeyna" tab of the main window: the companion program's link.
class TSkeynaTab : public QWidget {
    Q_OBJECT

public:
    explicit TSkeynaTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Skeyna"); }
};

} // namespace pistora
