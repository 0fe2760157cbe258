#pragma once

#include "scripting/engine/Builtins.h"
#include "scripting/engine/ScriptValue.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace script {

struct Program;
struct Rt;

// The script engine: source text and a context in, a compiled program run statement by
// statement, with events for printed text and for errors. Plain logic: the laboratory
// window, batch runs, the qvscript runner and the fuzz target all drive it.
//
// run() works on the calling thread. While a script runs, the engine calls `onYield` at
// least every 40 ms, where a window's host lets its event loop turn; stop(), from any thread
// or from onYield, ends the run at its next step with state Aborted.
// A run's memory budget unless the host sets another: room for the biggest single text and
// array with plenty to spare, yet far from what takes a desktop machine into swap.
constexpr std::int64_t kDefaultMemoryBudget = std::int64_t(1) << 30;

class Engine
{
public:
    enum State : int { Ready = 0, Running = 1, Completed = 2, Aborted = 3 };

    Engine();
    ~Engine();

    void setSource(const QString &source);
    QString source() const { return m_source; }
    // The object whose built-ins the script may call; the engine does not own it.
    void setContext(ScriptContext *context);
    ScriptContext *context() const { return m_context; }

    // Compiles the source when it is not compiled yet; false after a compile error, a stop, or
    // when compiling needs more memory than a run may use (a run-time error 5). Compiling
    // yields through onYield and hears stop() as a run does.
    bool compile();
    // Compiles when needed, then runs the script to its end, an uncaught error or a stop.
    // Asked for while a run is in progress (from onYield), it does nothing.
    void run();
    // Forgets the compiled program: the next run compiles the source anew.
    void reset();
    State state() const { return m_state; }
    void stop() { m_stop.store(true); }

    // At most this many steps (statements, loop turns, calls) per run; 0: no limit.
    void setStepBudget(std::uint64_t steps) { m_budget = steps; }
    std::uint64_t stepsOfLastRun() const { return m_steps; }
    // At most this many bytes held at once by a run's texts, arrays and built-ins' data
    // (grid rows, query results, pictures); past it the run ends with run-time error 5.
    // Behind that count, the run also ends with error 5 once the whole process holds more
    // than it did when the run began plus the budget. 0: no limit.
    void setMemoryBudget(std::int64_t bytes) { m_memoryBudget = bytes; }
    std::int64_t memoryBudget() const { return m_memoryBudget; }
    // How long a run or a compilation works at most between two calls of onYield (40 ms
    // unless set); 0 yields at every poll.
    void setYieldEvery(std::chrono::milliseconds every) { m_yieldEvery = every; }
    // Fixes the sequence of Rnd for a run (tests); 0 takes a fresh seed every run.
    void setRandomSeed(std::uint64_t seed) { m_seed = seed; }

    // Events.
    std::function<void(const QString &text)> onPrint;
    std::function<void(int line, int number, const QString &message)> onCompileError;
    std::function<void(int line, const RuntimeError &error)> onRuntimeError;
    std::function<void()> onYield;

private:
    bool compileSource();
    // Lets go of the compiled program; a big one is freed on a thread of its own.
    void dropProgram();
    // Gives a run or a compilation its stop flag, yields and memory budget.
    void prepare(Rt &rt);

    QString m_source;
    ScriptContext *m_context = nullptr;
    const BuiltinTable *m_compiledWith = nullptr;
    std::shared_ptr<Program> m_program; // shared with a run in progress, which a reset leaves alone
    State m_state = Ready;
    bool m_compiling = false;
    std::atomic<bool> m_stop{false};
    std::uint64_t m_budget = 0;
    std::uint64_t m_steps = 0;
    std::uint64_t m_seed = 0;
    std::int64_t m_memoryBudget = kDefaultMemoryBudget;
    std::chrono::milliseconds m_yieldEvery{40};
};

// The text of a compile error number (1 to 167); empty for any other number.
QString compileErrorText(int number);

} // namespace script
