#pragma once

#include "core/GlobalModule.h"

#include <QString>

#include <exception>
#include <type_traits>

namespace GlobalModule {

// The one error report: names the kind of error and the routine that caught it, passes the
// end of the application or of a stopped worker on untouched (rethrows it), and offers the
// database rebuild for the one known symptom of a damaged database.
void ErrHandler(const QString &moduleCode, std::exception_ptr error);

// "If this problem persists, please contact …": the sentence that ends every error report.
QString SupportSentence();

// True for the end of the application and for a stopped worker's unwinding: the signals
// every handler passes on untouched.
bool IsEndSignal(std::exception_ptr error);

// The two-character kind code of an error, or its class name when it is of no listed kind.
QString ExceptionType(std::exception_ptr error);

// The suggestion run's status line and run log, filtered by the logging level.
void Log(const QString &message, bool detail);

// A short confirmation, unless the user has turned such alerts off.
void DisplayMinorMsg(const QString &message);

// Runs `body` as a routine with module code `code`: stores the code in Modul first (unless
// `storeCode` is false), and reports a runtime error inside it through ErrHandler, after
// which the routine returns `fallback`. Stop and end signals pass through.
template<typename F, typename R = std::invoke_result_t<F>>
R Trap(const char *code, F &&body, R fallback = R{}, bool storeCode = true)
    requires(!std::is_void_v<R>)
{
    if (storeCode)
        Modul = QString::fromLatin1(code);
    try {
        return body();
    } catch (...) {
        ErrHandler(QString::fromLatin1(code), std::current_exception());
        return fallback;
    }
}

template<typename F>
void Trap(const char *code, F &&body, bool storeCode = true)
    requires std::is_void_v<std::invoke_result_t<F>>
{
    if (storeCode)
        Modul = QString::fromLatin1(code);
    try {
        body();
    } catch (...) {
        ErrHandler(QString::fromLatin1(code), std::current_exception());
    }
}

} // namespace GlobalModule
