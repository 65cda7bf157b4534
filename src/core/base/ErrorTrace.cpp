/*
 * Keeps one process-wide text of failures and the switch that turns recording on, both guarded by
 * one mutex. Mutex, text and switch are function-local statics built on first use, so code that
 * runs during static initialisation can already use them. Entries come in through LogErrorTrace,
 * which drops them while the switch is off, as it is at the start. Reading, clearing and replacing
 * the text work whatever the switch says.
 */
#include "core/base/ErrorTrace.h"

#include <QMutex>
#include <QMutexLocker>

#include <ios>
#include <new>
#include <typeinfo>

#include "core/base/Clock.h"

namespace pistora {

namespace {

QMutex &traceMutex()
{
    static QMutex mutex;
    return mutex;
}

QString &traceText()
{
    static QString text;
    return text;
}

bool &traceOn()
{
    static bool on = false;
    return on;
}

// Counted in UTF-16 units. A text of 999 still takes a whole entry; from 1000 on new ones are
// dropped, so the earliest failures are the ones kept.
constexpr int TraceLimit = 1000;

} // namespace

QString ExceptionClassName(const std::exception &e)
{
    if (auto own = dynamic_cast<const PistoraError *>(&e))
        return QString::fromLatin1(own->className());
    if (dynamic_cast<const std::out_of_range *>(&e))
        return QStringLiteral("ERangeError");
    if (dynamic_cast<const std::invalid_argument *>(&e))
        return QStringLiteral("EConvertError");
    if (dynamic_cast<const std::bad_alloc *>(&e))
        return QStringLiteral("EOutOfMemory");
    if (dynamic_cast<const std::ios_base::failure *>(&e))
        return QStringLiteral("EInOutError");
    // For example, a std::length_error matches none of the casts and ends up here.
    return QStringLiteral("Exception");
}

void LogErrorTrace(const QString &moduleName, int lineNumber, const QString &exceptionClass)
{
    try {
        QMutexLocker lock(&traceMutex());
        if (!traceOn())
            return;
        QString &text = traceText();
        // The limit is tested before the entry goes in, so the text may end a little over it.
        if (text.size() >= TraceLimit)
            return;
        const QString clock = FormatClockHHNNSS(TheClock().timeOfDayMicro());
        text += moduleName + u' ' + QString::number(lineNumber) + u' ' + exceptionClass + u' ' +
                clock + QChar(0x0D);
    } catch (...) {
        // Recording a failure must never become a failure of its own.
    }
}

void LogGlobalException(const QString &moduleName, int lineNumber, const QString &exceptionClass)
{
    // The marker brings its own leading blank, so two blanks follow the line number in the entry.
    LogErrorTrace(moduleName, lineNumber, QStringLiteral(" Global Exception!!! ") + exceptionClass);
}

QString ErrorTrace()
{
    QMutexLocker lock(&traceMutex());
    // The copy is made before the lock is released, and later appends do not change it.
    return traceText();
}

void ClearErrorTrace()
{
    QMutexLocker lock(&traceMutex());
    traceText().clear();
}

void SetErrorTrace(const QString &text)
{
    QMutexLocker lock(&traceMutex());
    // The new text is not cut to TraceLimit; a longer one blocks further entries until it is
    // cleared or replaced.
    traceText() = text;
}

bool ErrorTraceOn()
{
    QMutexLocker lock(&traceMutex());
    return traceOn();
}

void SetErrorTraceOn(bool on)
{
    QMutexLocker lock(&traceMutex());
    traceOn() = on;
}

} // namespace pistora
