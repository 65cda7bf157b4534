#pragma once

// What the judges' keypad window asks of the Daktronics board: the calls of the Daktronics
// window ("Dak Control"), which the main window hands to the keypad window. A keypad window
// without one keeps its Daktronics buttons disabled.

#include <QString>

namespace pistora {

class DaktronicsBoard {
public:
    virtual ~DaktronicsBoard();
    // Chooses the display type by its place in the window's list (0 = the first).
    virtual void SetDisplayType(int choice) = 0;
    // One text to a frame of the board.
    virtual void SendToDak(int frame, const QString &text) = 0;
    // The series of pages the board turns through.
    virtual void ClearSeries() = 0;
    virtual void AddToSeries(const QString &page) = 0;
    virtual void StartSeries(int frame) = 0;
    // Shows the Daktronics window ("Dak Control").
    virtual void ShowControl() = 0;
};

} // namespace pistora
