#pragma once

// Undo buffers of the timing screens: when the operator declares the last start or finish impulse
// of a racer false, the removed time waits here for a while so the declaration can be taken back.

#include "core/base/Array1.h"

#include <QtGlobal>

namespace pistora {

inline constexpr int UndoEntries = 5;
// Life of a new entry, in ticks of one second.
inline constexpr qint32 UndoLife = 30;

// One buffer; entry 1 is the newest.
struct FalseImpulseUndoType {
    qint32 UndoCount = 0;
    Array1<qint64, UndoEntries> UndoTimes;        // time of day removed, microseconds
    Array1<qint64, UndoEntries> UndoSystemStarts; // SystemStart removed with a start; 0 for a finish
    Array1<qint32, UndoEntries> UndoLives;        // remaining life in ticks
};

// The six buffers, one per undo button of the timing screens.
extern FalseImpulseUndoType FalseStartUndo;       // single course, UndoFSButton
extern FalseImpulseUndoType FalseFinishUndo;      // single course, UndoFFButton
extern FalseImpulseUndoType LeftFalseStartUndo;   // dual course, LeftUndoFSButton
extern FalseImpulseUndoType LeftFalseFinishUndo;  // dual course, LeftUndoFFButton
extern FalseImpulseUndoType RightFalseStartUndo;  // dual course, RightUndoFSButton
extern FalseImpulseUndoType RightFalseFinishUndo; // dual course, RightUndoFFButton

enum class UndoButton {
    UndoFSButton,
    UndoFFButton,
    LeftUndoFSButton,
    LeftUndoFFButton,
    RightUndoFSButton,
    RightUndoFFButton,
};

// What the buffers ask of the timing screens: show or hide an undo button. The screens install
// one; without it nothing is shown.
class UndoButtonView {
public:
    virtual ~UndoButtonView();
    virtual void SetUndoButtonVisible(UndoButton button, bool visible) = 0;
};

// Installing nullptr removes the view; the caller keeps ownership.
void InstallUndoButtonView(UndoButtonView *view);
// Views of their own, one per screen while it lives (several screens may exist at once); each
// hears of every button and shows those it has. The caller keeps ownership.
void AddUndoButtonView(UndoButtonView *view);
void RemoveUndoButtonView(UndoButtonView *view);

// Newest entry := (time of day, system start, life 30); the older ones move one place on and the
// fifth is dropped. Shows the buffer's button.
void PushFalseImpulse(FalseImpulseUndoType &buffer, qint64 systemStart, qint64 timeOfDay);
// Removes the newest entry; the caller reads entry 1 first and puts its times back.
void UndoFalseImpulse(FalseImpulseUndoType &buffer);
// Removes the oldest entry; hides the button when the buffer is empty.
void DropOldestFalseImpulse(FalseImpulseUndoType &buffer);
// One tick of one second: every entry's life falls by 1. Nothing leaves while the newest entry
// still lives; once it has run out, every entry leaves, oldest first, and the button hides. So an
// operator who declared several false impulses in a row can take back each of them until 30
// ticks after the latest.
void AgeUndoBuffer(FalseImpulseUndoType &buffer);
// Empties the buffer and hides its button.
void ClearUndoBuffer(FalseImpulseUndoType &buffer);
// Shows or hides the button tied to the buffer; any other buffer has no button and is ignored.
void ShowUndoButton(const FalseImpulseUndoType &buffer, bool visible);

} // namespace pistora
