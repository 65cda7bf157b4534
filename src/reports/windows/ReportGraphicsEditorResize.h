#pragma once

#include "core/model/RaceData.h"
#include "reports/rules/ReportGraphicsEditor.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace pistora {

// "Resize / Move Graphic": moves one picture of a page by its offsets and changes its size, one
// step a click, while the page miniature shows the result. A tool window that stays on top of the
// graphics editor.
class TPositionGraphicForm : public QWidget {
    Q_OBJECT

public:
    explicit TPositionGraphicForm(QWidget *editor = nullptr);

    // The page (1 first, 2 all others) and position (1..5) being changed, in these pictures.
    int PageNum = 1;
    int AdNum = 1;
    ReportGraphicsType *Pictures = nullptr;
    bool Canadian = false;
    // The page drawn without the picture being changed; empty while the window is closed.
    QImage TempImage;
    // Where the picture is drawn now.
    QRect RectTo;
    // Shows the page as it is drawn after each step.
    std::function<void(const QImage &page)> ShowPage;
    // Runs when the window closes.
    std::function<void()> Closed;

    // Starts on a page of this size: the page drawn without the picture, then with it.
    void Start(int page, int position, QSize pageSize);
    void Step(ResizeStep step);
    ResizeButtons Buttons() const { return buttons_; }

    QLabel *positionLabel = nullptr;
    QLabel *sizeLabel = nullptr;
    QToolButton *upButton = nullptr;
    QToolButton *downButton = nullptr;
    QToolButton *leftButton = nullptr;
    QToolButton *rightButton = nullptr;
    QPushButton *biggerButton = nullptr;
    QPushButton *smallerButton = nullptr;
    QPushButton *finishedButton = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void DrawPicture();
    ResizeButtons buttons_;
};

} // namespace pistora
