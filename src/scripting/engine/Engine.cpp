/*
 * Compiles a script's source on demand and runs the resulting program on the calling thread,
 * turning each way a run can end into a state and, for errors, a host callback. Compilation and
 * run each get an Rt of their own, set up by prepare() with the shared stop flag, the yield
 * callback and the memory budget. Because onYield can call back into the engine halfway through,
 * m_state and m_compiling decide which of those calls take effect. The compiled program is kept
 * until the source changes, the context's built-in table differs or reset() drops it.
 */
#include "scripting/engine/Engine.h"

#include "scripting/engine/Compiler.h"

#include "platform/ProcessMemory.h"

#include <new>

#include <pthread.h>

namespace script {

namespace {

// The lowest address the engine lets a script's calls reach on this thread's stack: a
// reserve below it is kept for the work around a call, so deep recursion ends in a run-time
// exception the script can catch instead of a crash.
const char *stackFloor()
{
    std::size_t reserve = 512 * 1024;
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        void *low = nullptr;
        std::size_t size = 0;
        const bool ok = pthread_attr_getstack(&attr, &low, &size) == 0;
        pthread_attr_destroy(&attr);
        // The stack must exceed 1 MB, twice the smallest reserve, for its real bounds to be used.
        // An 8 MB stack keeps a quarter, 2 MB, and leaves calls the upper 6 MB; a 1.5 MB stack
        // keeps the full 512 KB, since a quarter would be less.
        if (ok && low && size > reserve * 2) {
            reserve = std::max(reserve, size / 4);
            return static_cast<const char *>(low) + reserve;
        }
    }
    // Without usable bounds, the limit is set 256 KB below the current frame, as the stack grows
    // downwards.
    return static_cast<const char *>(__builtin_frame_address(0)) - 256 * 1024;
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// `name`, which the compiler keeps in lower case, as the zero-based line `line` of `source`
// spells it; `name` itself when that line does not hold it as a whole word.
QString writtenName(const QString &source, int line, const QString &name)
{
    qsizetype start = 0;
    // Each turn moves past one line break; start turns -1 when the source has fewer lines than
    // asked for, and the name then comes back as given.
    for (int i = 0; i < line && start >= 0; ++i) {
        start = source.indexOf(u'\n', start);
        if (start >= 0)
            ++start;
    }
    if (start < 0 || name.isEmpty())
        return name;
    const qsizetype end = source.indexOf(u'\n', start);
    const QStringView text = QStringView(source).mid(start, (end < 0 ? source.size() : end) - start);
    for (qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(name, at + 1, Qt::CaseInsensitive)) {
        const qsizetype after = at + name.size();
        // Both neighbours must be outside a name: looking for "count" in "Counter = Count" passes
        // over the first match and returns the second.
        if ((at == 0 || !isNameCharacter(text.at(at - 1))) &&
            (after == text.size() || !isNameCharacter(text.at(after))))
            return text.mid(at, name.size()).toString();
    }
    return name;
}

} // namespace

Engine::Engine() = default;
Engine::~Engine() = default;

void Engine::setSource(const QString &source)
{
    // Setting the same text again keeps the compiled program.
    if (source != m_source)
        dropProgram();
    m_source = source;
}

void Engine::setContext(ScriptContext *context)
{
    m_context = context;
}

void Engine::prepare(Rt &rt)
{
    rt.stop = &m_stop;
    rt.yield = onYield;
    rt.yieldEvery = m_yieldEvery;
    rt.lastYield = std::chrono::steady_clock::now();
    rt.memory = std::make_shared<MemoryBudget>(m_memoryBudget);
    if (m_memoryBudget > 0) {
        // What the process holds now, without what earlier work freed, is the base of the
        // backstop.
        ProcessMemory::returnFreeMemory();
        const std::int64_t held = ProcessMemory::residentBytes();
        // A negative reading sets no ceiling, which leaves only the budget's own count.
        if (held >= 0)
            rt.processCeiling = held + m_memoryBudget;
        rt.lastMemoryCheck = rt.lastYield;
    }
}

bool Engine::compile()
{
    if (m_compiling)
        return false;
    // During a run the flag stays as it is, or a compile() called from onYield would wipe out a
    // stop the run has yet to see.
    if (m_state != Running)
        m_stop.store(false);
    return compileSource();
}

bool Engine::compileSource()
{
    const BuiltinTable *table = m_context ? &m_context->builtins() : nullptr;
    // A program fits only the table it was compiled against, so a context with another table
    // forces a new compilation even for unchanged source.
    if (m_program && m_compiledWith == table)
        return true;
    dropProgram();
    // Compiling yields like a run: the host may give the engine another source meanwhile, and
    // a run asked for then waits for this one.
    const QString source = m_source;
    // Clears the flag on every way out, exceptions included. It lives to the end of the function,
    // so a run() called from an error callback below still finds m_compiling set and returns at
    // once.
    struct Compiling
    {
        bool &flag;
        explicit Compiling(bool &flag) : flag(flag) { flag = true; }
        ~Compiling() { flag = false; }
    } compiling{m_compiling};
    Rt rt;
    prepare(rt);
    CompileError error;
    try {
        SyntaxTree tree = parse(source, rt);
        std::shared_ptr<Program> program;
        try {
            program = script::compile(tree, table, rt);
        } catch (...) {
            freeAside(std::move(tree));
            throw;
        }
        freeAside(std::move(tree));
        // The source may have been replaced during a yield; a program built from the old text is
        // then discarded and false returned, with no error event.
        if (source == m_source) {
            m_program = std::move(program);
            m_compiledWith = table;
            return true;
        }
        freeAsideObject(std::move(program));
        return false;
    } catch (const CompileError &e) {
        error = e;
    } catch (const RunStopped &) {
        // A compilation started from onYield inside a run must not overwrite that run's Running
        // state.
        if (m_state != Running)
            m_state = Aborted;
        return false;
    } catch (const MemoryExhausted &e) {
        if (m_state != Running)
            m_state = Aborted;
        if (onRuntimeError)
            onRuntimeError(rt.line,
                           RuntimeError{ErrOutOfMemory,
                                        QStringLiteral("Compiling the script needs more memory than a run "
                                                       "may use (%1 MB).")
                                            .arg(e.limit / (1024 * 1024)),
                                        rt.line});
        return false;
    } catch (const std::bad_alloc &) {
        error = CompileError{0, 23, QStringLiteral("The compiler ran out of memory on this script."), {}};
    }
    if (m_state != Running)
        m_state = Aborted;
    // An error carrying only a number takes its standard text; one with a name has that name,
    // spelled as in the source, put into its message.
    if (error.message.isEmpty())
        error.message = compileErrorText(error.number);
    else if (!error.name.isEmpty())
        error.message = error.message.arg(writtenName(source, error.line, error.name));
    if (onCompileError)
        onCompileError(error.line, error.number, error.message);
    return false;
}

void Engine::dropProgram()
{
    freeAsideObject(std::move(m_program));
    // The move alone need not empty the pointer, and compileSource() takes a non-null m_program
    // for a usable one.
    m_program.reset();
}

void Engine::reset()
{
    dropProgram();
    m_compiledWith = nullptr;
    if (m_state != Running)
        m_state = Ready;
}

void Engine::run()
{
    if (m_state == Running || m_compiling)
        return;
    // Cleared once, before compiling, and not again before the script starts, so a stop that
    // arrives during compilation is not lost.
    m_stop.store(false);
    m_steps = 0;
    if (!compileSource())
        return;
    m_state = Running;
    Rt rt;
    prepare(rt);
    rt.budget = m_budget;
    rt.print = onPrint;
    rt.context = m_context;
    rt.stackLimit = stackFloor();
    rt.random.seed(m_seed ? m_seed : std::random_device{}());
    // This run's own share keeps the program alive if onYield leads to setSource() or reset().
    const std::shared_ptr<Program> program = m_program;
    Program &p = *program;
    RuntimeError error;
    bool failed = false;
    bool stopped = false;
    {
        // The globals, released when the run ends however it ends.
        std::vector<Slot> nums(std::size_t(p.nNum), Slot{});
        std::vector<QString> strs(std::size_t(p.nStr));
        std::vector<ArrayRef> arrs(std::size_t(p.nArr));
        rt.globals = Frame{nums.data(), strs.data(), arrs.data()};
        // Built-ins reach the run through the context while it lasts.
        struct ContextRun
        {
            // Holds the context the run began with, since setContext() may change m_context
            // meanwhile. Declared after the globals, it is destroyed before them, so the context
            // lets go of the run first.
            ScriptContext *context;
            ~ContextRun()
            {
                if (context)
                    context->m_run = nullptr;
            }
        } contextRun{m_context};
        if (m_context)
            m_context->m_run = &rt;
        rt.cur = rt.globals;
        try {
            p.main.run(rt);
        } catch (const ScriptThrow &thrown) {
            failed = true;
            error = thrown.error;
        } catch (const RunStopped &s) {
            // A plain stop ends as Aborted without an error event; only an exceeded step budget is
            // also reported as a failure.
            stopped = true;
            if (s.budget) {
                failed = true;
                error = RuntimeError{ErrStepBudget, QStringLiteral("The script ran past its step budget."),
                                     rt.line};
            }
        } catch (const MemoryExhausted &e) {
            failed = true;
            error = RuntimeError{ErrOutOfMemory,
                                 QStringLiteral("The script needs more memory than a run may use (%1 MB for its "
                                                "texts, arrays and the data its built-ins keep).")
                                     .arg(e.limit / (1024 * 1024)),
                                 rt.line};
        } catch (const std::bad_alloc &) {
            failed = true;
            error = RuntimeError{ErrOutOfMemory, QStringLiteral("Out of memory."), rt.line};
        }
        rt.retStr.clear();
        rt.retArr.reset();
    }
    // Adds the steps counted down since the last poll: if the countdown started at 1000 and stands
    // at 940, 60 are added.
    m_steps = rt.steps + std::uint64_t(kPollEvery - rt.countdown);
    m_state = failed || stopped ? Aborted : Completed;
    // Reported last, with the globals released and the state no longer Running, so the callback
    // may start another run.
    if (failed && onRuntimeError)
        onRuntimeError(error.line, error);
}

} // namespace script
