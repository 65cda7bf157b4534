#pragma once

#include <QWidget>

namespace pistora {

// The "Zentrova" tab of the main window: registration of the current half with the Zentrova live results.
class TZentrovaTab : public QWidget {
    Q_OBJECT

public:
    explicit TZentrovaTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Zentrova"); }
};

} // namespace pistora
