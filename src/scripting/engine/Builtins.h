#pragma once

#include "scripting/engine/ScriptValue.h"

#include <QHash>

#include <functional>
#include <span>

namespace script {

class ScriptContext;
struct Rt;

// A built-in function of the context: a script calls it by its name (any case) with
// arguments of `params`, in order, and gets a value of `result` (Void: it returns nothing).
// `call` receives the context of the run and the arguments, already of the declared types;
// it fails the call by throwing NativeFailure (or any std::exception), which the script may
// catch with Try.
struct Builtin
{
    QString name;
    std::vector<Type> params;
    Type result = Type::Void;
    std::function<Value(ScriptContext &, std::span<const Value>)> call;
};

// The one table through which names a script does not define reach the host. Its order is
// the slot order; names are unique without regard to case.
class BuiltinTable
{
public:
    // Returns the slot of the new entry, or -1 when the name is already taken.
    int add(Builtin builtin);
    const Builtin *find(const QString &name) const;
    const Builtin &at(int slot) const { return m_entries.at(std::size_t(slot)); }
    int size() const { return int(m_entries.size()); }

private:
    std::vector<Builtin> m_entries;
    QHash<QString, int> m_byName;
};

// The object a host hands to the engine for a run: its table names the built-ins, and every
// built-in call receives the object itself.
//
// While a run calls its built-ins, they report to it through the context; between runs these
// calls do nothing.
// - chargeWork(units): a built-in that loops (over rows, cells, files, characters) charges
//   each turn, about one unit per character or per small row, so a long call still lets the
//   window turn and hears Stop. It may throw to end the run: let the exception pass (a
//   swallowed one is thrown again when the built-in returns).
// - chargeMemory(bytes) / releaseMemory(bytes): what a built-in keeps for the run (grid
//   rows, query results while they are read, pictures) counts against the run's memory
//   budget. Charge before growing; past the budget chargeMemory throws and the run ends with
//   run-time error 5. Give the bytes back when the data goes. Values a built-in returns are
//   counted by the engine itself: release what was charged for them while they were built.
// - memoryRoom(): the bytes the run may still take before its budget is spent (-1 when the
//   run has no limit, or between runs), for work that must be bounded before it starts.
class ScriptContext
{
public:
    virtual ~ScriptContext() = default;
    virtual const BuiltinTable &builtins() const = 0;

    void chargeWork(std::int64_t units);
    void chargeMemory(std::int64_t bytes);
    void releaseMemory(std::int64_t bytes);
    std::int64_t memoryRoom() const;

private:
    friend class Engine;
    Rt *m_run = nullptr; // the run in progress
};

// Memory a built-in charges to the run while it builds something, given back when the
// built-in is done with it (or fails).
class ChargedMemory
{
public:
    explicit ChargedMemory(ScriptContext &run) : m_run(run) {}
    ~ChargedMemory() { m_run.releaseMemory(m_bytes); }
    ChargedMemory(const ChargedMemory &) = delete;
    ChargedMemory &operator=(const ChargedMemory &) = delete;
    void charge(std::int64_t bytes)
    {
        m_run.chargeMemory(bytes);
        m_bytes += bytes;
    }

private:
    ScriptContext &m_run;
    std::int64_t m_bytes = 0;
};

} // namespace script
