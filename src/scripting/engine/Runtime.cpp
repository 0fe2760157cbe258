/*
 * Runs the parts of a script that sit beneath its statements: array storage and its memory
 * accounting, limits, errors, and calls to routines and built-ins. Nodes work on one shared Rt.
 * Statements and charged work lower its countdown, and at zero poll() checks Stop, the step budget
 * and memory, then gives the host its turn. A limit ends the run by an exception that TryStmt does
 * not catch, while script errors travel as ScriptThrow, which it does. UserCall evaluates
 * arguments in the caller's frame before it switches to the callee's; NativeCall fills Values and
 * turns a built-in's C++ exceptions into script errors.
 */
#include "scripting/engine/Statements.h"

#include "platform/NumberFormat.h"
#include "platform/ProcessMemory.h"

#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace script {

QString typeName(Type type)
{
    switch (type) {
    case Type::Integer:
        return QStringLiteral("Integer");
    case Type::Double:
        return QStringLiteral("Double");
    case Type::String:
        return QStringLiteral("String");
    case Type::Boolean:
        return QStringLiteral("Boolean");
    case Type::Exception:
        return QStringLiteral("RuntimeException");
    case Type::Void:
        break;
    }
    return {};
}

std::int64_t ArrayObject::size() const
{
    // Only the vector that matches `element` is read. The default branch stands for Boolean and
    // has to agree with withElements() and slotBytes().
    switch (element) {
    case Type::Integer:
        return std::int64_t(ints.size());
    case Type::Double:
        return std::int64_t(doubles.size());
    case Type::String:
        return std::int64_t(strings.size());
    default:
        return std::int64_t(bools.size());
    }
}

namespace {

// Calls `f` with the vector that holds the array's elements.
template <class F> void withElements(ArrayObject &a, F f)
{
    switch (a.element) {
    case Type::Integer:
        f(a.ints);
        break;
    case Type::Double:
        f(a.doubles);
        break;
    case Type::String:
        f(a.strings);
        break;
    default:
        f(a.bools);
        break;
    }
}

} // namespace

namespace {

// One thread for the whole program that frees what runs hand it, in the order they do. One
// thread made once, not one per batch: making a thread waits on the memory map, which the
// freeing of large blocks holds.
class Reclaimer
{
public:
    static Reclaimer &get()
    {
        // Made at the first use, so a program that frees nothing aside never starts the thread. If
        // the thread cannot be made, the exception leaves the static unmade and the next call
        // tries again.
        static Reclaimer reclaimer;
        return reclaimer;
    }
    void take(std::shared_ptr<void> object)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(object));
        }
        m_wake.notify_one();
    }
    // At the program's end, what is still waiting is freed before it goes.
    ~Reclaimer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    Reclaimer() : m_thread([this] { work(); }) {}
    void work()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Waking for m_done alone is not enough to leave: the loop returns once the queue is
            // empty, so what was queued before the end is still freed.
            m_wake.wait(lock, [this] { return m_done || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            std::vector<std::shared_ptr<void>> batch = std::move(m_queue);
            m_queue.clear();
            // The batch is freed with the mutex open. take() then never waits for a long free, and
            // a destructor that itself hands something over, as a big text array's does, can lock
            // the mutex without a deadlock.
            lock.unlock();
            batch.clear();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::shared_ptr<void>> m_queue;
    bool m_done = false;
    std::thread m_thread; // last: it starts working once the rest is made
};

} // namespace

void freeAsideObject(std::shared_ptr<void> object)
{
    // Nothing to free, so the thread is not started for it.
    if (!object)
        return;
    try {
        Reclaimer::get().take(std::move(object));
    } catch (const std::exception &) {
        // No thread or no room for the queue: it is freed here after all.
    }
}

HeldTexts::~HeldTexts()
{
    // Gives back exactly the sum that add() charged.
    m_memory.release(m_bytes);
    // After a normal end the texts stay with their owners, who may still use them. They are moved
    // away only while an exception unwinds. m_long holds plain pointers, so the texts must outlive
    // this object.
    if (m_long.empty() || std::uncaught_exceptions() == 0)
        return;
    try {
        std::vector<QString> texts;
        texts.reserve(m_long.size());
        for (QString *text : m_long)
            texts.push_back(std::move(*text));
        freeAside(std::move(texts));
    } catch (const std::bad_alloc &) {
        // They are freed where they are.
    }
}

ArrayObject::~ArrayObject()
{
    // An array without a budget was never counted. The walk over the texts stops as soon as
    // sharedTexts reaches zero, so an array with none of them skips its elements.
    if (budget) {
        budget->release(held);
        for (std::size_t k = 0; sharedTexts > 0 && k < strings.size(); ++k) {
            if (countedOnce(strings[k])) {
                budget->dropText(strings[k]);
                --sharedTexts;
            }
        }
    }
    constexpr std::size_t kFreedAside = std::size_t(1) << 16;
    // This has to follow the accounting above, which still reads the elements that are moved away
    // here.
    if (strings.size() >= kFreedAside)
        freeAside(std::move(strings));
}

std::int64_t ArrayObject::slotBytes() const
{
    switch (element) {
    case Type::Integer:
        return sizeof(std::int32_t);
    case Type::Double:
        return sizeof(double);
    case Type::String:
        return sizeof(QString);
    default:
        return sizeof(std::uint8_t);
    }
}

void ArrayObject::resize(std::int64_t n)
{
    const auto count = std::size_t(std::max<std::int64_t>(n, 0));
    // The change is signed and needs the old size, so it comes before the vector changes. An
    // Integer array going from 10 to 4 elements accounts (4 - 10) * 4 = -24 bytes.
    account((std::int64_t(count) - size()) * slotBytes());
    // Texts about to be cut off are dropped from the count while they still exist.
    for (std::size_t k = count; k < strings.size(); ++k)
        dropElement(strings[k]);
    withElements(*this, [count](auto &vector) { vector.resize(count); });
}

void ArrayObject::reserve(std::int64_t n)
{
    const auto count = std::size_t(std::max<std::int64_t>(n, 0));
    // Reserving makes room without accounting for it; the bytes are counted when resize() grows
    // into it.
    withElements(*this, [count](auto &vector) { vector.reserve(count); });
}

void ArrayObject::adopt(std::shared_ptr<MemoryBudget> runBudget)
{
    budget = std::move(runBudget);
    // Counts what the array already holds, slots first and then texts. Adopting an array that has
    // a budget would count it twice, which is why NativeCall tests for that first.
    account(size() * slotBytes());
    for (const QString &s : strings)
        holdElement(s);
}

Value Value::integer(std::int32_t v)
{
    Value r;
    r.type = Type::Integer;
    r.i = v;
    return r;
}
Value Value::real(double v)
{
    Value r;
    r.type = Type::Double;
    r.d = v;
    return r;
}
Value Value::text(QString v)
{
    Value r;
    r.type = Type::String;
    r.s = std::move(v);
    return r;
}
Value Value::boolean(bool v)
{
    Value r;
    r.type = Type::Boolean;
    r.b = v;
    return r;
}
Value Value::array(ArrayRef v)
{
    Value r;
    // The element type is read before `v` is moved from below. A null array becomes Void but still
    // has isArray set.
    r.type = v ? v->element : Type::Void;
    r.isArray = true;
    r.a = std::move(v);
    return r;
}

void Rt::poll()
{
    // Adds the steps since the last poll, including any overshoot: a countdown of 0 adds 256, one
    // of -100 adds 356. A direct call with the countdown still at 200 also adds 256, so such a
    // poll weighs as a full round.
    steps += std::uint64_t(kPollEvery - std::min(countdown, 0));
    countdown = kPollEvery;
    if (stop && stop->load(std::memory_order_relaxed))
        throw RunStopped{false};
    if (budget && steps > budget)
        throw RunStopped{true};
    if (memory->exceeded())
        throw MemoryExhausted{memory->limit()};
    const auto now = std::chrono::steady_clock::now();
    // Reading the process's memory is limited by time, not by polls, as polls can follow each
    // other very quickly.
    if (processCeiling > 0 && now - lastMemoryCheck >= kMemoryCheckEvery) {
        lastMemoryCheck = now;
        checkProcessMemory();
    }
    if (yield) {
        if (now - lastYield >= yieldEvery) {
            // Taken from before the call, so yieldEvery runs from the start of one yield to the
            // start of the next.
            lastYield = now;
            yield();
            // The host may have asked for a stop during its turn; looking again here ends the run
            // before another statement is executed.
            if (stop && stop->load(std::memory_order_relaxed))
                throw RunStopped{false};
        }
    }
}

void Rt::checkProcessMemory()
{
    std::int64_t held = ProcessMemory::residentBytes();
    if (held <= processCeiling)
        return;
    // Memory freed but kept by the allocator is not the run's: give it back and look again.
    ProcessMemory::returnFreeMemory();
    held = ProcessMemory::residentBytes();
    if (held <= processCeiling)
        return;
    memory->setExceeded();
    // The limit reported is the run's own budget, not processCeiling.
    throw MemoryExhausted{memory->limit()};
}

void Rt::raise(int number, const QString &message) const
{
    // `line` was set by Block::run() before the current statement, so the error carries that
    // statement's line.
    throw ScriptThrow{RuntimeError{number, message, line}};
}

void raiseBounds(Rt &rt, std::int64_t index, std::int64_t size)
{
    // The message names the last valid index: an array of 5 elements gives "0 to 4".
    rt.raise(ErrOutOfBounds,
             QStringLiteral("Index %1 is outside the array's bounds (0 to %2).").arg(index).arg(size - 1));
}

QString doubleText(double v)
{
    if (v == 0)
        return QStringLiteral("0"); // also for -0
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
    return QString::number(v, 'g', 15);
}

std::optional<double> doubleFromText(const QString &text)
{
    if (const std::optional<double> value = PlainNumber(text))
        return value;
    // These are the words QString::number() writes for such values, so what doubleText() gives can
    // be read back. Blanks around them are ignored, but case counts.
    const QString word = text.trimmed();
    if (word == u"inf")
        return std::numeric_limits<double>::infinity();
    if (word == u"-inf")
        return -std::numeric_limits<double>::infinity();
    if (word == u"nan")
        return std::numeric_limits<double>::quiet_NaN();
    return std::nullopt;
}

QString ToText::evalStr(Rt &rt)
{
    switch (a->type) {
    case Type::Integer:
        return QString::number(a->evalInt(rt));
    case Type::Double:
        return doubleText(a->evalDbl(rt));
    case Type::Boolean:
        return a->evalBool(rt) ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return a->evalStr(rt);
    }
}

void Expr::evalVoid(Rt &rt)
{
    // Tested first because an array node's `type` is that of its elements and would pick a number
    // or text eval below.
    if (isArray) {
        evalArr(rt);
        return;
    }
    switch (type) {
    case Type::Integer:
        evalInt(rt);
        break;
    case Type::Double:
        evalDbl(rt);
        break;
    case Type::Boolean:
        evalBool(rt);
        break;
    case Type::String:
        evalStr(rt);
        break;
    default:
        evalInt(rt); // a Sub call: its node does its work in any eval
        break;
    }
}

Flow SizeArray::exec(Rt &rt)
{
    // The bound is inclusive: 9 gives 10 elements and -1 an empty array, while -2 gives n = -1 and
    // raises. Widening before the addition keeps the largest Integer from overflowing.
    const std::int64_t n = std::int64_t(upper->evalInt(rt)) + 1;
    if (n < 0 || n > kMaxArrayLength)
        rt.raise(n < 0 ? ErrInvalidArgument : ErrOutOfMemory,
                 QStringLiteral("An array cannot have %1 elements.").arg(n));
    ArrayRef &ref = *static_cast<ArrayRef *>(arr->address(rt));
    // A fresh array replaces the reference, so others who share the old one keep it as it was.
    // Without `fresh` the shared object itself changes size.
    if (fresh || !ref)
        ref = rt.newArray(arr->type);
    // A big array is made 65,536 elements at a time, the run polled between them, as
    // filling hundreds of megabytes takes longer than the host may wait (a million elements of
    // texts at a time took up to 200 ms).
    constexpr std::int64_t kStep = 1 << 16;
    // Room for the final size is made once; growing step by step would otherwise move the elements
    // again and again.
    if (ref->size() < n)
        ref->reserve(n);
    // Works in both directions: from 0 to 150,000 the sizes are 65,536, 131,072 and 150,000. If a
    // poll ends the run in between, the array keeps the size reached, with its count matching.
    for (std::int64_t size = ref->size(); size != n;) {
        const std::int64_t step = std::min(std::abs(n - size), kStep);
        size += size < n ? step : -step;
        ref->resize(size);
        // A full step of 65,536 units takes 256 off the countdown, which is enough to force a poll
        // each time.
        rt.charge(step);
    }
    return Flow::Normal;
}

Flow ClearVar::exec(Rt &rt)
{
    void *p = var->address(rt);
    if (var->isArray)
        *static_cast<ArrayRef *>(p) = rt.newArray(var->type);
    else if (var->type == Type::String)
        rt.store(*static_cast<QString *>(p), QString());
    else
        static_cast<Slot *>(p)->d = 0;
    return Flow::Normal;
}

Flow PrintStmt::exec(Rt &rt)
{
    QString text;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const QString part = parts[k]->evalStr(rt);
        if (k == 0) {
            text = part; // shared, not copied
            continue;
        }
        static const QString tab = QStringLiteral("\t");
        text = joinTexts(rt, joinTexts(rt, std::move(text), tab), part);
    }
    // The parts have been evaluated by now, so their calls take effect even when no print function
    // is set.
    if (rt.print) {
        rt.print(text);
        // The host reads the whole text (the laboratory keeps it in its output): as much work.
        rt.charge(text.size());
    }
    return Flow::Normal;
}

Flow TryStmt::exec(Rt &rt)
{
    Flow f = Flow::Normal;
    const int depth = rt.depth;
    try {
        // Only ScriptThrow is caught below. A RunStopped passes straight through, and then neither
        // the handler nor `finally` runs.
        f = body.run(rt);
    } catch (ScriptThrow &thrown) {
        rt.depth = depth;
        if (!hasCatch) {
            finally.run(rt);
            throw;
        }
        // Only `number` is tested, so whoever builds the node must set `message` along with it.
        // The text goes through store() to be counted against the memory budget.
        if (number) {
            static_cast<Slot *>(number->address(rt))->i = thrown.error.number;
            rt.store(*static_cast<QString *>(message->address(rt)), thrown.error.message);
        }
        // An error raised inside the handler still has to run `finally` before it travels on.
        try {
            f = handler.run(rt);
        } catch (ScriptThrow &) {
            finally.run(rt);
            throw;
        }
    }
    const Flow g = finally.run(rt);
    // An Exit, Continue or Return in `finally` replaces the body's or handler's own; when
    // `finally` ends normally, a Return from the body still takes effect.
    return g != Flow::Normal ? g : f;
}

Flow RaiseStmt::exec(Rt &rt)
{
    const std::int32_t n = number->evalInt(rt);
    QString text = message ? message->evalStr(rt) : QString();
    if (text.isEmpty())
        text = QStringLiteral("The script raised error %1.").arg(n);
    // raise() never returns, so no Flow is given back.
    rt.raise(n, text);
}

namespace {

// Releases a callee's variables however its call ends, and gives the caller back its frame.
class CallFrame
{
public:
    CallFrame(Rt &rt, const Routine &r)
        : m_rt(rt), m_saved(rt.cur), m_line(rt.line), m_nums(rt.nums.mark()), m_strs(rt.strs.mark()),
          m_arrs(rt.arrs.mark()), m_nStr(r.nStr), m_nArr(r.nArr)
    {
        frame.num = rt.nums.push(std::size_t(r.nNum));
        // Chunks are reused, so the slots may hold an earlier call's numbers. Texts and arrays
        // need no clearing here because the destructor leaves theirs empty.
        std::memset(static_cast<void *>(frame.num), 0, sizeof(Slot) * std::size_t(r.nNum));
        if (r.nStr)
            frame.str = rt.strs.push(std::size_t(r.nStr));
        if (r.nArr)
            frame.arr = rt.arrs.push(std::size_t(r.nArr));
        ++rt.depth;
    }
    ~CallFrame()
    {
        // release() below only moves the stack's top and destroys nothing. Each text must be
        // uncounted and emptied here, or its memory would stay held and the next call would find
        // it in its variables.
        for (int k = 0; k < m_nStr; ++k) {
            m_rt.memory->dropText(frame.str[k]);
            frame.str[k] = QString();
        }
        for (int k = 0; k < m_nArr; ++k)
            frame.arr[k].reset();
        m_rt.nums.release(m_nums);
        m_rt.strs.release(m_strs);
        m_rt.arrs.release(m_arrs);
        m_rt.cur = m_saved;
        // The callee's statements changed the line; with the old one back, a later error in the
        // caller's statement names the right place.
        m_rt.line = m_line;
        --m_rt.depth;
    }
    Frame frame;

private:
    Rt &m_rt;
    Frame m_saved;
    int m_line;
    SlotStack<Slot>::Mark m_nums;
    SlotStack<QString>::Mark m_strs;
    SlotStack<ArrayRef>::Mark m_arrs;
    int m_nStr, m_nArr;
};

} // namespace

void UserCall::invoke(Rt &rt)
{
    const char probe = 0;
    // A local's address shows how far the native stack, which grows downward, has been used. This
    // catches deep nesting of expressions that the count of calls alone would miss.
    if (&probe < rt.stackLimit || rt.depth >= kMaxCallDepth)
        rt.raise(ErrStackOverflow, QStringLiteral("Stack overflow: the calls nest too deeply."));
    // The frame is reserved now, but rt.cur stays the caller's while arguments are evaluated. A
    // call inside an argument takes its variables above this frame and releases them again.
    CallFrame call(rt, *routine);
    Frame &f = call.frame;
    for (ArgBind &a : args) {
        switch (a.kind) {
        case ArgBind::Int:
            f.num[a.slot].i = a.e->evalInt(rt);
            break;
        case ArgBind::Dbl:
            f.num[a.slot].d = a.e->evalDbl(rt);
            break;
        case ArgBind::Bool:
            f.num[a.slot].b = a.e->evalBool(rt);
            break;
        case ArgBind::Str:
            rt.store(f.str[a.slot], a.e->evalStr(rt));
            break;
        case ArgBind::Arr:
            f.arr[a.slot] = a.e->evalArr(rt);
            break;
        case ArgBind::Ref:
            // By reference, the slot holds the address of the caller's variable. It stays valid
            // because the chunks never move.
            f.num[a.slot].p = a.e->address(rt);
            break;
        }
    }
    rt.cur = f;
    // Results are cleared after the arguments, whose own calls may have left values here. A
    // function that never sets its result thus gives 0, an empty text or an empty array.
    rt.ret.d = 0;
    if (routine->result == Type::String)
        rt.retStr.clear();
    rt.retArr.reset();
    // The Flow is dropped: a Return ends this body and must not end the caller's block too.
    routine->body.run(rt);
    if (isArray && !rt.retArr)
        rt.retArr = rt.newArray(type);
}

namespace {

// Characters of a text, or elements of an array.
std::int64_t valueSize(const Value &v)
{
    if (v.isArray)
        return v.a ? v.a->size() : 0;
    return v.type == Type::String ? v.s.size() : 0;
}

} // namespace

void NativeCall::call(Rt &rt, Value &out)
{
    // Most calls take a few arguments: those Values live on the stack, the rest in a vector.
    const std::size_t argc = args.size();
    if (argc <= 4) {
        Value argv[4];
        callWith(rt, argv, out);
    } else {
        std::vector<Value> argv(argc);
        callWith(rt, argv.data(), out);
    }
}

void NativeCall::callWith(Rt &rt, Value *argv, Value &out)
{
    const int argc = int(args.size());
    HeldTexts held(rt); // fresh texts given, held until the call returns
    for (int k = 0; k < argc; ++k) {
        Value &v = argv[k];
        Expr &e = *args[std::size_t(k)];
        if (e.isArray) {
            v.isArray = true;
            v.type = e.type;
            v.a = e.evalArr(rt);
            continue;
        }
        // `wants` decides which eval is called, so the value arrives in the field the callee
        // reads.
        v.type = wants[std::size_t(k)];
        switch (v.type) {
        case Type::Integer:
            v.i = e.evalInt(rt);
            break;
        case Type::Double:
            v.d = e.evalDbl(rt);
            break;
        case Type::Boolean:
            v.b = e.evalBool(rt);
            break;
        default:
            v.s = e.evalStr(rt);
            // `held` keeps a pointer to this text; argv belongs to call() and so outlives it.
            held.add(v.s);
            break;
        }
    }
    out.type = type;
    out.isArray = isArray;
    // `fn` works on Rt directly and returns at once. The charging, polling and type conversion
    // below are for built-ins.
    if (!builtin) {
        fn(rt, argv, argc, out);
        return;
    }
    try {
        out = builtin->call(*rt.context, std::span<const Value>(argv, std::size_t(argc)));
    } catch (const NativeFailure &failure) {
        rt.raise(failure.number, failure.message);
    } catch (const std::bad_alloc &) {
        // This handler must stand before the one for std::exception, its base class. As script
        // errors, these failures can be caught by a Try.
        rt.raise(ErrOutOfMemory, QStringLiteral("Out of memory."));
    } catch (const std::exception &e) {
        rt.raise(ErrBuiltinFailed, QString::fromLocal8Bit(e.what()));
    }
    // An array the host made has no budget yet; from here on it counts against the run's.
    if (out.isArray && out.a && !out.a->budget)
        out.a->adopt(rt.memory);
    // The table is the one door to the host, so a built-in's work is estimated here from the
    // sizes it took and gave; built-ins that loop over rows charge their turns themselves.
    std::int64_t work = valueSize(out);
    for (int k = 0; k < argc; ++k)
        work += valueSize(argv[k]);
    // For example, a text of 1,000 characters taken and one of 24 given make 1,024 units, or 4 off
    // the countdown.
    rt.charge(work);
    rt.poll(); // a built-in may take long: give the host its turn
    // The host's value is read as the declared type, whatever it set.
    if (type == Type::Double && out.type == Type::Integer)
        out.d = out.i;
    else if (type == Type::Integer && out.type == Type::Double)
        out.i = toInt32(out.d);
}

std::int32_t NativeCall::evalInt(Rt &rt)
{
    Value out;
    call(rt, out);
    return out.i;
}
double NativeCall::evalDbl(Rt &rt)
{
    Value out;
    call(rt, out);
    return type == Type::Integer ? double(out.i) : out.d;
}
bool NativeCall::evalBool(Rt &rt)
{
    Value out;
    call(rt, out);
    return out.b;
}
QString NativeCall::evalStr(Rt &rt)
{
    Value out;
    call(rt, out);
    return std::move(out.s);
}
ArrayRef NativeCall::evalArr(Rt &rt)
{
    Value out;
    call(rt, out);
    // Callers get an empty array instead of null when the function set none.
    if (!out.a)
        out.a = rt.newArray(type);
    return std::move(out.a);
}

} // namespace script

namespace script {

void ScriptContext::chargeWork(std::int64_t units)
{
    // Without a run there is nothing to charge. During one, charge() may poll, so this call can
    // leave by an exception that ends the run.
    if (m_run)
        m_run->charge(units);
}

void ScriptContext::chargeMemory(std::int64_t bytes)
{
    if (m_run)
        m_run->memory->charge(bytes);
}

void ScriptContext::releaseMemory(std::int64_t bytes)
{
    // Takes back what chargeMemory() counted, so the caller has to pass the same number of bytes.
    if (m_run)
        m_run->memory->release(bytes);
}

std::int64_t ScriptContext::memoryRoom() const
{
    // -1 means that no limit applies, which differs from 0, no room left. With a limit of 100 and
    // 130 used, the result is 0, not -30.
    if (!m_run || m_run->memory->limit() <= 0)
        return -1;
    return std::max<std::int64_t>(0, m_run->memory->limit() - m_run->memory->used());
}

} // namespace script
