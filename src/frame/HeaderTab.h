#pragma once

#include <QWidget>

namespace pistora {

// The "Header" tab of the main window: the race header of the current half: sport, event, level, names, codes, course data.
class THeaderTab : public QWidget {
    Q_OBJECT

public:
    explicit THeaderTab(QWidget *parent = nullptr);

    static QString Caption() { return QStringLiteral("Header"); }
};

} // namespace pistora
