#pragma once

// Windows that fit a small screen: 1024 x 768 with a taskbar and the window's own frame, and the
// windows that stay open beside the main window.

#include <QSize>

class QScrollArea;
class QWidget;

namespace pistora {

// The most a window's inside may take: what a 1024 x 768 screen leaves beside its taskbar and
// the window's frame, less where the screen the window opens on is smaller.
QSize WindowRoom(const QWidget *window);
// Gives a window the size it asks for, or less, within WindowRoom.
void FitWindowToRoom(QWidget *window, QSize wanted);
// A scroll area for content that scrolls up and down only: it asks for the whole width of its
// content (and the scroll bar), and for the content's height, which a window may then cut.
QScrollArea *VerticalScrollArea(QWidget *content, QWidget *parent);
// Shows a window that stays open beside the main window, in front and with the keyboard.
void ShowBeside(QWidget *window);

} // namespace pistora
