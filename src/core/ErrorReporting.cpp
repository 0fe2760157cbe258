/*
 * Turns caught exceptions into a message for the user and filters what reaches the status line and
 * the run log. Trap hands the caught error to ErrHandler, which first lets end and stop signals
 * through, then gets the kind code from ExceptionType and shows either the rebuild question or the
 * general report. The shared Modul holds the last recorded routine code, and ExceptionType itself
 * overwrites it, so the order of these steps matters.
 */
#include "core/ErrorReporting.h"

#include "core/Features.h"
#include "core/Maker.h"
#include "core/RunLog.h"
#include "core/RuntimeErrors.h"
#include "platform/Prompt.h"
#include "platform/Worker.h"

#include <cstdlib>
#include <cxxabi.h>
#include <new>
#include <typeindex>
#include <typeinfo>
#include <utility>

namespace GlobalModule {

namespace {

// Kind codes by exact class: a class derived from a listed one is not that kind.
const std::pair<std::type_index, const char *> kKinds[] = {
    {typeid(EndException), "00"},
    {typeid(FunctionNotFoundException), "01"},
    {typeid(IllegalCastException), "02"},
    {typeid(KeyNotFoundException), "05"},
    {typeid(NilObjectException), "06"},
    {typeid(OutOfBoundsException), "09"},
    {typeid(OutOfMemoryException), "0A"},
    {typeid(std::bad_alloc), "0A"},
    {typeid(ScriptEngineRunningException), "0B"},
    {typeid(RegExException), "0C"},
    {typeid(StackOverflowException), "11"},
    {typeid(ThreadAlreadyRunningException), "12"},
    {typeid(TypeMismatchException), "13"},
    {typeid(UnsupportedFormatException), "14"},
    {typeid(XmlException), "15"},
    {typeid(XmlReaderException), "16"},
    {typeid(XmlStreamException), "17"},
};

QString demangled(const std::type_info &type)
{
    int status = 0;
    // The demangler allocates the name with malloc, so it has to be released with std::free; after
    // a failure the pointer is null, the raw type name is used and freeing does nothing.
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString result = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return result;
}

// The class of the error held by `error`, or null when there is none to name.
const std::type_info *errorType(std::exception_ptr error)
{
    if (!error)
        return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (...) {
        // The type is read inside the handler because only there is the exception current; the
        // type_info itself outlives the handler.
        return abi::__cxa_current_exception_type();
    }
}

} // namespace

bool IsEndSignal(std::exception_ptr error)
{
    if (!error)
        return false;
    // Rethrowing is the way to inspect an exception_ptr. Unlike the lookup in kKinds, these
    // handlers also match derived classes.
    try {
        std::rethrow_exception(error);
    } catch (const EndException &) {
        return true;
    } catch (const StopSignal &) {
        return true;
    } catch (...) {
        return false;
    }
}

QString ExceptionType(std::exception_ptr error)
{
    Modul = QStringLiteral("0A0");
    const std::type_info *type = errorType(error);
    if (!type)
        return {};
    for (const auto &[kind, code] : kKinds) {
        if (kind == std::type_index(*type))
            return QString::fromLatin1(code);
    }
    return demangled(*type);
}

void ErrHandler(const QString &moduleCode, std::exception_ptr error)
{
    // Read before ExceptionType runs, which sets Modul to "0A0" and would make the report name the
    // wrong routine.
    const QString module = moduleCode.isEmpty() ? Modul.get() : moduleCode;
    // Rethrown from inside Trap's handler, the signal leaves Trap without reaching its fallback.
    if (IsEndSignal(error))
        std::rethrow_exception(error);

    const QString kind = ExceptionType(error);
    Prompt::beep();
    if (kind == QLatin1String("06") && module == QLatin1String("087")) {
        Question question;
        question.icon = PromptIcon::Stop;
        question.message = QStringLiteral("Your database structure appears to have become corrupted. "
                                          "Would you like to force a rebuild of the database?");
        question.actionCaption = QStringLiteral("Yes");
        question.alternateCaption = QStringLiteral("No");
        if (Prompt::ask(question) == Answer::Action)
            Features::open(QStringLiteral("frmDelDatabase"));
        // Either answer ends here, so the general report does not follow the question.
        return;
    }
    Prompt::message(QStringLiteral("An exception of type '") + kind + QStringLiteral("' in module '") + module +
                    QStringLiteral("' has been trapped. ") + SupportSentence());
}

QString SupportSentence()
{
    return QStringLiteral("If this problem persists, please contact ") + Maker::supportAddress() +
           QStringLiteral(" with the error code.");
}

void Log(const QString &message, bool detail)
{
    Trap("09C", [&] {
        const int level = settings.Logging;
        // Levels 0 and 1 take only messages without detail, level 2 takes both kinds, and other
        // levels take none. Level 0 then stops at LOG_MSG, while 1 and 2 also write to the run
        // log.
        const bool shown = (level == 0 && !detail) || (level == 1 && !detail) || level == 2;
        if (!shown)
            return;
        LOG_MSG = message;
        if (level == 0)
            return;
        if (!tLog().writeLine(message))
            throw NilObjectException("no run log is open");
    });
}

void DisplayMinorMsg(const QString &message)
{
    if (!settings.HideAlerts)
        Prompt::message(message);
}

} // namespace GlobalModule
