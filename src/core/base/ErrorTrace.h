#pragma once

#include <QString>

#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace pistora {

// Failures inside guarded routines are recorded by class name. typeid names are mangled and
// differ between compilers, so the program's own exceptions carry a stable name of their own.
class PistoraError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual const char *className() const noexcept { return "Exception"; }
};

#define PISTORA_ERROR_CLASS(Name)                                                                 \
    class Name : public PistoraError {                                                            \
    public:                                                                                        \
        using PistoraError::PistoraError;                                                          \
        const char *className() const noexcept override { return #Name; }                         \
    };

PISTORA_ERROR_CLASS(ERangeError)   // an index outside an array's bounds
PISTORA_ERROR_CLASS(EConvertError) // a text that is not the number or date it should be
PISTORA_ERROR_CLASS(EInOutError)   // a file that cannot be read or written
PISTORA_ERROR_CLASS(EListError)    // a list position that does not exist
PISTORA_ERROR_CLASS(EZeroDivide)   // a division by zero that the rules did not foresee

#undef PISTORA_ERROR_CLASS

// The class name a trace entry gives an exception: our own classes by name, the standard
// library's by the nearest class of ours, anything else as "Exception".
QString ExceptionClassName(const std::exception &e);

// The program-wide error trace: entries of module, line number, exception class and local time
// "hh:nn:ss", each ended by a single CR. Appends are serialised, since a worker thread may record
// a failure too, and the main-thread check records calls from other threads.
void LogErrorTrace(const QString &moduleName, int lineNumber, const QString &exceptionClass);
QString ErrorTrace();
void ClearErrorTrace();
bool ErrorTraceOn();
void SetErrorTraceOn(bool on);
// Only for tests and the start-up sequence: replaces the whole text.
void SetErrorTrace(const QString &text);

// Runs `body` inside the program-wide guard: an escaping exception is logged under the module's
// name and the routine's fixed number, and the routine returns `neutral`. Work done before the
// failure stays done. Use it for routines whose callers only need the neutral answer; where a
// caller must act on failure, return a result that says so.
template <typename R, typename Body>
R Guarded(const char *moduleName, int lineNumber, R neutral, Body &&body) noexcept
{
    try {
        return std::forward<Body>(body)();
    } catch (const std::exception &e) {
        LogErrorTrace(QString::fromLatin1(moduleName), lineNumber, ExceptionClassName(e));
    } catch (...) {
        LogErrorTrace(QString::fromLatin1(moduleName), lineNumber, QStringLiteral("Exception"));
    }
    return neutral;
}

template <typename Body>
void GuardedVoid(const char *moduleName, int lineNumber, Body &&body) noexcept
{
    try {
        std::forward<Body>(body)();
    } catch (const std::exception &e) {
        LogErrorTrace(QString::fromLatin1(moduleName), lineNumber, ExceptionClassName(e));
    } catch (...) {
        LogErrorTrace(QString::fromLatin1(moduleName), lineNumber, QStringLiteral("Exception"));
    }
}

// What the application-wide handler records for an exception that escaped an event handler.
void LogGlobalException(const QString &moduleName, int lineNumber, const QString &exceptionClass);

} // namespace pistora
