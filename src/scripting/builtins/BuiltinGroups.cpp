/*
 * Turns C++ callables into script built-ins and files them in a group under their lower-cased
 * names. A coded built-in runs inside a guard that sorts what its body throws: the end of a run
 * and run-time exceptions pass through, a Refusal becomes a message, and the rest goes to the
 * error report. A plain one has no guard, so whatever its body throws leaves the call.
 */
#include "scripting/builtins/BuiltinGroups.h"

#include "core/ErrorReporting.h"
#include "platform/Prompt.h"

namespace scripting::builtins {

namespace {

script::Builtin makeBuiltin(const char *name, std::initializer_list<script::Type> params, script::Type result,
                            Body body)
{
    script::Builtin builtin;
    builtin.name = QString::fromLatin1(name);
    builtin.params.assign(params.begin(), params.end());
    builtin.result = result;
    // The cast is unchecked: a built-in made here must be called with a context that is a
    // Scripter.
    builtin.call = [body = std::move(body)](script::ScriptContext &context, Args args) {
        return body(static_cast<Scripter &>(context), args);
    };
    return builtin;
}

} // namespace

script::Value EmptyResult(script::Type type)
{
    switch (type) {
    case script::Type::Integer:
        return script::Value::integer(0);
    case script::Type::Double:
        return script::Value::real(0);
    case script::Type::String:
        return script::Value::text(QString());
    case script::Type::Boolean:
        return script::Value::boolean(false);
    // Void, like any type without a case above, gives a default-constructed Value.
    default:
        return {};
    }
}

void Refuse(const QString &message)
{
    throw Refusal{message};
}

// Throws a NativeFailure, not a Refusal, so addCoded's guard hands it on to the script and shows
// no message.
void RequireNoNul(QStringView text, const QString &what)
{
    if (text.contains(QChar(0)))
        throw script::NativeFailure{
            script::ErrInvalidArgument,
            QStringLiteral("%1 holds the character Chr(0), where the system would take "
                           "it to end: nothing was done with it.")
                .arg(what)};
}

void addCoded(Group &group, const char *name, std::initializer_list<script::Type> params, script::Type result,
              const char *code, Body body)
{
    // Only the pointer `code` is captured, so its text must outlive the built-in, as a string
    // literal does.
    auto guarded = [body = std::move(body), result, code](Scripter &scripter, Args args) {
        try {
            return body(scripter, args);
        } catch (const script::RunEnding &) {
            throw; // the run is over: a stop or a spent budget is not the built-in's failure
        } catch (const script::NativeFailure &) {
            throw; // a run's own limit (a text past its length): the script sees the run-time exception
        } catch (const Refusal &refusal) {
            Prompt::beep();
            // One arg() call fills both places, so a "%2" inside the message, say from a file
            // name, stays as it is.
            Prompt::message(QStringLiteral("%1 (error code %2)").arg(refusal.message, QLatin1String(code)));
            return EmptyResult(result);
        } catch (...) {
            GlobalModule::ErrHandler(QString::fromLatin1(code), std::current_exception());
            return EmptyResult(result);
        }
    };
    // "WriteFile" is filed as "writefile" while the Builtin keeps its spelling; a later name
    // differing only in case replaces the entry.
    group.insert(QString::fromLatin1(name).toLower(), makeBuiltin(name, params, result, std::move(guarded)));
}

void addPlain(Group &group, const char *name, std::initializer_list<script::Type> params, script::Type result,
              Body body)
{
    group.insert(QString::fromLatin1(name).toLower(), makeBuiltin(name, params, result, std::move(body)));
}

} // namespace scripting::builtins
