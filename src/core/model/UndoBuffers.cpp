/*
 * Keeps withdrawn start and finish times in small fixed buffers so that a false-impulse
 * declaration can be reverted for a limited time. A push fills slot 1 and shows the button, ticks
 * wear the entries down, and an undo or the expiry removes them and hides the button with the last
 * one. Slots 1 to UndoCount are in use, newest first, and the shifting code relies on that.
 */
#include "core/model/UndoBuffers.h"

#include "core/base/ErrorTrace.h"

#include <QList>

#include <optional>

namespace pistora {

FalseImpulseUndoType FalseStartUndo;
FalseImpulseUndoType FalseFinishUndo;
FalseImpulseUndoType LeftFalseStartUndo;
FalseImpulseUndoType LeftFalseFinishUndo;
FalseImpulseUndoType RightFalseStartUndo;
FalseImpulseUndoType RightFalseFinishUndo;

UndoButtonView::~UndoButtonView() = default;

namespace {

const char *const Module = "USSALib";

UndoButtonView *installedView = nullptr;
QList<UndoButtonView *> addedViews;

// Buffers are told apart by address, not content, so a copy of one of the six has no button.
std::optional<UndoButton> ButtonOf(const FalseImpulseUndoType &buffer)
{
    if (&buffer == &FalseStartUndo)
        return UndoButton::UndoFSButton;
    if (&buffer == &FalseFinishUndo)
        return UndoButton::UndoFFButton;
    if (&buffer == &LeftFalseStartUndo)
        return UndoButton::LeftUndoFSButton;
    if (&buffer == &LeftFalseFinishUndo)
        return UndoButton::LeftUndoFFButton;
    if (&buffer == &RightFalseStartUndo)
        return UndoButton::RightUndoFSButton;
    if (&buffer == &RightFalseFinishUndo)
        return UndoButton::RightUndoFFButton;
    return std::nullopt;
}

// UndoCount is a public field that serves as a slot index, so it is checked before any slot is
// touched.
void CheckCount(const FalseImpulseUndoType &buffer)
{
    if (buffer.UndoCount < 0 || buffer.UndoCount > UndoEntries)
        throw ERangeError("undo count " + std::to_string(buffer.UndoCount));
}

} // namespace

void InstallUndoButtonView(UndoButtonView *view)
{
    installedView = view;
}

void AddUndoButtonView(UndoButtonView *view)
{
    if (view && !addedViews.contains(view))
        addedViews.append(view);
}

void RemoveUndoButtonView(UndoButtonView *view)
{
    addedViews.removeAll(view);
}

void ShowUndoButton(const FalseImpulseUndoType &buffer, bool visible)
{
    GuardedVoid(Module, 1401, [&] {
        const std::optional<UndoButton> button = ButtonOf(buffer);
        if (!button)
            return;
        if (installedView)
            installedView->SetUndoButtonVisible(*button, visible);
        for (UndoButtonView *view : addedViews)
            view->SetUndoButtonVisible(*button, visible);
    });
}

void PushFalseImpulse(FalseImpulseUndoType &buffer, qint64 systemStart, qint64 timeOfDay)
{
    GuardedVoid(Module, 1402, [&] {
        CheckCount(buffer);
        // Runs from slot 5 down so that a slot is read before it is overwritten; counting up would
        // spread the newest entry over the whole buffer.
        for (int i = UndoEntries; i >= 2; --i) {
            buffer.UndoTimes[i] = buffer.UndoTimes[i - 1];
            buffer.UndoSystemStarts[i] = buffer.UndoSystemStarts[i - 1];
            buffer.UndoLives[i] = buffer.UndoLives[i - 1];
        }
        buffer.UndoTimes[1] = timeOfDay;
        buffer.UndoSystemStarts[1] = systemStart;
        buffer.UndoLives[1] = UndoLife;
        if (buffer.UndoCount < UndoEntries)
            ++buffer.UndoCount;
        ShowUndoButton(buffer, true);
    });
}

void DropOldestFalseImpulse(FalseImpulseUndoType &buffer)
{
    GuardedVoid(Module, 1403, [&] {
        CheckCount(buffer);
        if (buffer.UndoCount <= 0)
            return;
        const int oldest = buffer.UndoCount;
        buffer.UndoTimes[oldest] = 0;
        buffer.UndoSystemStarts[oldest] = 0;
        buffer.UndoLives[oldest] = 0;
        --buffer.UndoCount;
        if (buffer.UndoCount == 0)
            ShowUndoButton(buffer, false);
    });
}

void UndoFalseImpulse(FalseImpulseUndoType &buffer)
{
    GuardedVoid(Module, 1404, [&] {
        CheckCount(buffer);
        // Counts up, the opposite of a push. Afterwards the last used slot is a duplicate, which
        // the drop below clears; with a single entry the loop is idle and the drop removes that
        // entry itself.
        for (int i = 2; i <= buffer.UndoCount; ++i) {
            buffer.UndoTimes[i - 1] = buffer.UndoTimes[i];
            buffer.UndoSystemStarts[i - 1] = buffer.UndoSystemStarts[i];
            buffer.UndoLives[i - 1] = buffer.UndoLives[i];
        }
        DropOldestFalseImpulse(buffer);
    });
}

void AgeUndoBuffer(FalseImpulseUndoType &buffer)
{
    GuardedVoid(Module, 1405, [&] {
        CheckCount(buffer);
        for (int i = buffer.UndoCount; i >= 1; --i)
            --buffer.UndoLives[i];
        // Slot 1 was pushed last and has the longest life, so it decides for the whole buffer.
        // Lives of 30 and 20 become 0 and -10 after 30 ticks, and both entries leave in this loop.
        while (buffer.UndoCount > 0 && buffer.UndoLives[1] < 1)
            DropOldestFalseImpulse(buffer);
    });
}

void ClearUndoBuffer(FalseImpulseUndoType &buffer)
{
    GuardedVoid(Module, 1406, [&] {
        // Assigning into the same object keeps its address, so the button can still be found.
        buffer = FalseImpulseUndoType();
        ShowUndoButton(buffer, false);
    });
}

} // namespace pistora
