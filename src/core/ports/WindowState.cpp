/*
 * Holds the one WindowStateType object, created on the first call.
 */
#include "core/ports/WindowState.h"

namespace pistora {

WindowStateType &WindowState()
{
    static WindowStateType state;
    return state;
}

} // namespace pistora
