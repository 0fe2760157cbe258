// Script source text: any bytes are compiled and, when they compile, run under a step
// budget with a context of a few built-ins. Compile and run-time errors are fine; a crash,
// a hang past the budget or a sanitizer report is a finding.

#include "scripting/engine/Engine.h"

#include <QString>

namespace {

class FuzzContext : public script::ScriptContext
{
public:
    FuzzContext()
    {
        using script::Type;
        using script::Value;
        m_table.add(
            {QStringLiteral("Twice"),
             {Type::Integer},
             Type::Integer,
             [](script::ScriptContext &, std::span<const Value> a) { return Value::integer(a[0].i * 2); }});
        m_table.add({QStringLiteral("Fails"),
                     {Type::String},
                     Type::String,
                     [](script::ScriptContext &, std::span<const Value> a) -> Value {
                         throw script::NativeFailure{script::ErrBuiltinFailed, a[0].s};
                     }});
    }
    const script::BuiltinTable &builtins() const override { return m_table; }

private:
    script::BuiltinTable m_table;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static FuzzContext context;
    script::Engine engine;
    engine.setContext(&context);
    engine.setSource(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    engine.setStepBudget(20000);
    engine.setMemoryBudget(256 * 1024 * 1024); // well inside libFuzzer's limit on the process
    engine.setRandomSeed(1);
    qsizetype printed = 0;
    engine.onPrint = [&](const QString &text) { printed += text.size(); };
    engine.run();
    if (engine.state() != script::Engine::Completed && engine.state() != script::Engine::Aborted)
        __builtin_trap();
    return 0;
}
