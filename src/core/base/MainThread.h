#pragma once

// One thread owns the race, the windows and the prompts: the thread that runs the application's
// event loop. The routines that touch them check it at their door.

namespace pistora {

// True on the thread of the application object; also true while there is no application object
// (a tool or test without an event loop runs on one thread).
bool OnMainThread();

// True on the main thread. Elsewhere the call is recorded in the error trace as
// "module line EThreadError hh:nn:ss" (while the trace is on), and a debug build stops at an
// assertion; a release build carries on, so a stray call costs a trace entry, not the race.
bool CheckMainThread(const char *moduleName, int lineNumber);

} // namespace pistora
