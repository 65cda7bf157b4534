/*
 * Hands out the installed settings windows, or a shared do-nothing instance when none is
 * installed, so callers need no null check.
 */
#include "core/ports/SettingsWindows.h"

namespace pistora {

SettingsWindows::~SettingsWindows() = default;

namespace {

SettingsWindows &NoWindows()
{
    static SettingsWindows none;
    return none;
}

SettingsWindows *Installed = nullptr;

} // namespace

SettingsWindows &TheSettingsWindows()
{
    return Installed ? *Installed : NoWindows();
}

void InstallSettingsWindows(SettingsWindows *windows)
{
    Installed = windows;
}

} // namespace pistora
