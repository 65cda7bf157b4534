/*
 * Window sizes are cut to a fixed limit or the screen's available area, whichever is less in each
 * direction, and tall content goes into a scroll area whose size hints reserve the vertical bar's
 * width. A layout that honours those hints cuts only the height, which matters because the
 * horizontal bar is switched off.
 */
#include "widgets/WindowRoom.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace pistora {

namespace {

class VerticalScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        const QSize content = widget() ? widget()->sizeHint() : QSize();
        return QSize(wholeWidth(), content.height() + 2 * frameWidth());
    }
    QSize minimumSizeHint() const override
    {
        return QSize(wholeWidth(), QScrollArea::minimumSizeHint().height());
    }

private:
    int wholeWidth() const
    {
        // The larger of both hints counts, and the bar is added even while hidden: content 400
        // wide, a 15 wide bar and no frame give 415.
        const QSize content = widget() ? widget()->minimumSizeHint().expandedTo(widget()->sizeHint()) : QSize();
        return content.width() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    }
};

} // namespace

QSize WindowRoom(const QWidget *window)
{
    QSize room(1024, 700);
    // A null window, or one without a screen, falls back to the primary screen; with none at all,
    // 1024 x 700 stands.
    const QScreen *screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        room = room.boundedTo(screen->availableGeometry().size());
    return room;
}

void FitWindowToRoom(QWidget *window, QSize wanted)
{
    window->resize(wanted.boundedTo(WindowRoom(window)));
}

QScrollArea *VerticalScrollArea(QWidget *content, QWidget *parent)
{
    auto *area = new VerticalScroll(parent);
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes from box to box; the area scrolls to the box that has the focus.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    return area;
}

void ShowBeside(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace pistora
