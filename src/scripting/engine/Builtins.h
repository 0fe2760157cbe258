#pragma once

#include "scripting/engine/ScriptValue.h"

#include <QHash>

#include <functional>
#include <span>

namespace script {

class ScriptContext;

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
class ScriptContext
{
public:
    virtual ~ScriptContext() = default;
    virtual const BuiltinTable &builtins() const = 0;
};

} // namespace script
