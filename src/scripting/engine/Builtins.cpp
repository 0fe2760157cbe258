/*
 * Keeps built-ins in a vector whose index is the slot, with a hash from lower-cased name to slot;
 * find gives null for an unknown name, and its pointer lasts until the next add.
 */
#include "scripting/engine/Builtins.h"

namespace script {

int BuiltinTable::add(Builtin builtin)
{
    const QString key = builtin.name.toLower();
    // An empty name is refused with the same -1 as a taken one.
    if (key.isEmpty() || m_byName.contains(key))
        return -1;
    m_entries.push_back(std::move(builtin));
    const int slot = int(m_entries.size()) - 1;
    m_byName.insert(key, slot);
    return slot;
}

const Builtin *BuiltinTable::find(const QString &name) const
{
    const auto it = m_byName.constFind(name.toLower());
    return it == m_byName.constEnd() ? nullptr : &m_entries.at(std::size_t(*it));
}

} // namespace script
