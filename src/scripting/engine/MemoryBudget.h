#pragma once

#include <QString>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace script {

// The base of what ends a run from inside (a stop, a spent step or memory budget): no Try in
// the script catches it, and native code that catches everything lets it pass
// (`catch (const script::RunEnding &) { throw; }`).
struct RunEnding
{
};

// Thrown when a run would hold more memory than its budget: the run ends with run-time
// error 5.
struct MemoryExhausted : RunEnding
{
    explicit MemoryExhausted(std::int64_t limit) : limit(limit) {}
    std::int64_t limit;
};

// The heap a text of `length` UTF-16 units takes, with its block's header; an empty text
// takes none.
inline std::int64_t textBytes(std::int64_t length)
{
    return length > 0 ? 2 * length + 32 : 0;
}
inline std::int64_t textBytes(const QString &text)
{
    return textBytes(text.size());
}

// Variables and elements that hold a text of at least this many characters share its
// characters (an assignment copies no text), so the budget counts such a text once for all of
// them; a shorter one is counted for each holder, which costs less than keeping track of it.
constexpr qsizetype kSharedTextLength = 64;
inline bool countedOnce(const QString &text)
{
    return text.size() >= kSharedTextLength;
}

// The memory one run may hold at once: its texts, its arrays, and what built-ins keep for
// it (grid rows, query results, pictures). Counts are estimates of the heap each value
// takes; a run past its limit ends instead of pushing the machine into swap or the kernel's
// out-of-memory killer.
class MemoryBudget
{
public:
    explicit MemoryBudget(std::int64_t limit = 0) : m_limit(limit) {}

    // Adds bytes the run now holds (a negative count gives bytes back). Past the limit the
    // count stays as it was, the budget remembers it was exceeded, and MemoryExhausted is
    // thrown.
    void charge(std::int64_t bytes)
    {
        if (bytes <= 0) {
            release(-bytes);
            return;
        }
        if (m_limit > 0 && m_used + bytes > m_limit) {
            m_exceeded = true;
            throw MemoryExhausted{m_limit};
        }
        m_used += bytes;
    }
    void release(std::int64_t bytes) { m_used = std::max<std::int64_t>(0, m_used - bytes); }

    // A variable or an element now holds `text`: its characters are charged unless another
    // holder shares them already (past the limit nothing changes and MemoryExhausted is
    // thrown). dropText() is called with the same text before the holder lets go of it or
    // changes it.
    void holdText(const QString &text)
    {
        if (!countedOnce(text)) {
            charge(textBytes(text));
            return;
        }
        const auto [block, fresh] = m_shared.try_emplace(text.constData(), 0);
        if (fresh) {
            try {
                charge(textBytes(text));
            } catch (...) {
                m_shared.erase(block);
                throw;
            }
        }
        ++block->second;
    }
    void dropText(const QString &text)
    {
        if (!countedOnce(text)) {
            release(textBytes(text));
            return;
        }
        const auto block = m_shared.find(text.constData());
        if (block == m_shared.end())
            return;
        if (--block->second == 0) {
            release(textBytes(text));
            m_shared.erase(block);
        }
    }

    std::int64_t used() const { return m_used; }
    std::int64_t limit() const { return m_limit; } // 0: no limit
    // True once a charge failed: the run ends even if a built-in swallowed the exception.
    bool exceeded() const { return m_exceeded; }
    // The run's memory ran out by another measure (what the whole process holds).
    void setExceeded() { m_exceeded = true; }

private:
    std::int64_t m_limit;
    std::int64_t m_used = 0;
    bool m_exceeded = false;
    // The characters of each long text held, with the number of its holders.
    std::unordered_map<const QChar *, std::int64_t> m_shared;
};

} // namespace script
