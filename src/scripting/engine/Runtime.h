#pragma once

#include "scripting/engine/Builtins.h"
#include "scripting/engine/ScriptValue.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace script {

// One variable of a number or Boolean type, or the address of a by-reference parameter.
union Slot {
    std::int32_t i;
    double d;
    bool b;
    void *p;
};

// The variables of one running routine (or of the main program: the globals).
struct Frame
{
    Slot *num = nullptr;
    QString *str = nullptr;
    ArrayRef *arr = nullptr;
};

// Variables of nested calls live in fixed chunks, so that a frame never moves while a
// deeper call runs and addresses of variables stay valid for by-reference parameters.
template <class T> class SlotStack
{
public:
    static constexpr std::size_t kChunk = 1 << 14;
    struct Mark
    {
        std::size_t chunk, top;
    };
    Mark mark() const { return {m_chunk, m_top}; }
    T *push(std::size_t n)
    {
        if (m_chunks.empty())
            m_chunks.push_back(std::make_unique<T[]>(kChunk));
        if (m_top + n > kChunk) {
            ++m_chunk;
            if (m_chunk == m_chunks.size())
                m_chunks.push_back(std::make_unique<T[]>(kChunk));
            m_top = 0;
        }
        T *p = m_chunks[m_chunk].get() + m_top;
        m_top += n;
        return p;
    }
    void release(Mark m) { m_chunk = m.chunk, m_top = m.top; }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    std::size_t m_chunk = 0, m_top = 0;
};

// A run-time exception on its way to a Try or to the host.
struct ScriptThrow
{
    RuntimeError error;
};

// The host stopped the run, or its step budget ran out: nothing in the script catches this.
struct RunStopped : RunEnding
{
    explicit RunStopped(bool budget) : budget(budget) {}
    bool budget;
};

enum class Flow : std::uint8_t { Normal, Exit, Continue, Return };

// Limits that keep any script inside the machine: a text or an array beyond them fails with a
// run-time exception instead of exhausting memory.
constexpr std::int64_t kMaxTextLength = 64 * 1024 * 1024;
constexpr std::int64_t kMaxArrayLength = 16 * 1024 * 1024;
constexpr int kMaxCallDepth = 100000;
constexpr int kPollEvery = 256;
// How often a run compares what the process holds with its ceiling: often enough that no
// uncounted growth gets far past it, rarely enough to cost nothing measurable.
constexpr std::chrono::milliseconds kMemoryCheckEvery{10};

// The state of one run, which every node of the compiled program works on.
struct Rt
{
    Frame globals;
    Frame cur;
    SlotStack<Slot> nums;
    SlotStack<QString> strs;
    SlotStack<ArrayRef> arrs;

    int line = 0;
    int flowTarget = 0; // the loop an Exit or Continue is meant for
    int depth = 0;
    const char *stackLimit = nullptr;

    Slot ret{};
    QString retStr;
    ArrayRef retArr;

    std::int32_t countdown = kPollEvery;
    std::int64_t work = 0; // units charged since the countdown last moved (below 256)
    std::uint64_t steps = 0;
    std::uint64_t budget = 0; // 0: no limit
    const std::atomic<bool> *stop = nullptr;
    std::function<void()> yield;
    std::function<void(const QString &)> print;
    std::chrono::steady_clock::time_point lastYield;
    std::chrono::milliseconds yieldEvery{40};
    ScriptContext *context = nullptr;
    std::mt19937_64 random; // seeded by the engine for each run
    std::shared_ptr<MemoryBudget> memory = std::make_shared<MemoryBudget>();
    // The backstop behind the budget: the most private memory the whole process may hold
    // during the run (what it held when the run began plus the budget; 0: none). It sees
    // what no count does, such as temporaries and data a built-in keeps without charging.
    std::int64_t processCeiling = 0;
    std::chrono::steady_clock::time_point lastMemoryCheck;

    void poll();
    // Ends the run with MemoryExhausted when the process holds more than processCeiling.
    void checkProcessMemory();
    // Counts work in proportion to its size (characters, elements, rows) toward the next
    // poll: 256 units weigh as much as one statement. Every loop over a long text or a big
    // array charges as it goes, so no stretch of work keeps the host from its turn.
    void charge(std::int64_t units)
    {
        work += units;
        if (work < 256)
            return;
        countdown -= std::int32_t(std::min<std::int64_t>(work >> 8, 1 << 20));
        work &= 255;
        if (countdown <= 0)
            poll();
    }
    // Puts a text into a variable, counting the change against the memory budget.
    void store(QString &variable, QString value)
    {
        memory->holdText(value);
        memory->dropText(variable);
        variable = std::move(value);
    }
    // A new, empty array of the run, counted against its memory budget.
    ArrayRef newArray(Type element) const { return std::make_shared<ArrayObject>(element, memory); }
    [[noreturn]] void raise(int number, const QString &message) const;
    void checkText(std::int64_t length) const
    {
        if (length > kMaxTextLength)
            raise(ErrOutOfMemory, QStringLiteral("The text would be longer than the engine allows."));
    }
};

// Frees what a run or a compilation lets go of on a thread of its own: freeing millions of
// texts or nodes, or hundreds of megabytes, takes longer than the window may wait (a run
// ending, Stop), and nothing waits for it.
void freeAsideObject(std::shared_ptr<void> object);
// Moves `object` (texts, a syntax tree, a compiled program) to that thread to be freed there.
template <class T> void freeAside(T &&object)
{
    static_assert(!std::is_lvalue_reference_v<T>, "freeAside takes what it is given");
    try {
        freeAsideObject(std::make_shared<std::decay_t<T>>(std::move(object)));
    } catch (const std::bad_alloc &) {
        // No room to move it: it is freed where it is.
    }
}

// Fresh texts a node keeps while it evaluates its other operands (the left side of a
// concatenation while a call on its right recurses) count against the run's budget until the
// node lets go of them. A text shared with a variable is counted there already. When the run
// ends while they are held (an error, Stop), the long ones are freed aside.
class HeldTexts
{
public:
    explicit HeldTexts(Rt &rt) : m_memory(*rt.memory) {}
    HeldTexts(const HeldTexts &) = delete;
    HeldTexts &operator=(const HeldTexts &) = delete;
    ~HeldTexts();
    void add(QString &text)
    {
        if (!text.isDetached())
            return;
        const std::int64_t bytes = textBytes(text);
        m_memory.charge(bytes);
        m_bytes += bytes;
        if (bytes >= kLongText)
            m_long.push_back(&text);
    }

private:
    static constexpr std::int64_t kLongText = std::int64_t(1) << 20;
    MemoryBudget &m_memory;
    std::int64_t m_bytes = 0;
    std::vector<QString *> m_long;
};

// ---- compiled program: expressions and statements

struct Expr
{
    Type type = Type::Void;
    bool isArray = false;
    bool isConst = false; // a literal or a folded constant
    virtual ~Expr() = default;
    virtual std::int32_t evalInt(Rt &) { return 0; }
    virtual double evalDbl(Rt &rt) { return type == Type::Integer ? double(evalInt(rt)) : 0.0; }
    virtual bool evalBool(Rt &) { return false; }
    virtual QString evalStr(Rt &) { return {}; }
    virtual ArrayRef evalArr(Rt &) { return {}; }
    // The variable behind a name: its slot (Slot, QString or ArrayRef), or null.
    virtual void *address(Rt &) { return nullptr; }
    // Evaluates for its effect only (a call used as a statement).
    void evalVoid(Rt &rt);
};
using ExprPtr = std::unique_ptr<Expr>;

struct Stmt
{
    int line = 0;
    virtual ~Stmt() = default;
    virtual Flow exec(Rt &rt) = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct Block
{
    std::vector<StmtPtr> list;
    Flow run(Rt &rt) const
    {
        for (const StmtPtr &s : list) {
            rt.line = s->line;
            if (--rt.countdown <= 0)
                rt.poll();
            const Flow f = s->exec(rt);
            if (f != Flow::Normal)
                return f;
        }
        return Flow::Normal;
    }
};

// A compiled Sub or Function.
struct Routine
{
    QString name;
    Type result = Type::Void;
    int nNum = 0, nStr = 0, nArr = 0;
    Block body;
};

// The compiled script: the main program's statements and its routines.
struct Program
{
    int nNum = 0, nStr = 0, nArr = 0; // globals
    Block main;
    std::vector<std::unique_ptr<Routine>> routines;
    std::vector<ExprPtr> keep; // nodes shared by several statements
};

} // namespace script
