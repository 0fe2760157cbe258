#pragma once

#include "core/GlobalModule.h"
#include "scripting/ScriptDatabase.h"
#include "scripting/Scripter.h"
#include "scripting/engine/Engine.h"

#include <QStringList>

// One script run as the laboratory makes it: a fresh Scripter over `host`, the source run to
// its end on the calling thread and its writes committed, and what it printed and raised
// collected. Link qv_scripting.
struct ScriptRun
{
    QStringList printed;
    int compileNumber = 0; // 0: it compiled
    int compileLine = 0;
    int runtimeNumber = 0; // 0: no uncaught run-time error
    int runtimeLine = 0;
    QString runtimeMessage;
    QString unsaved; // why the run's writes could not be committed
    script::Engine::State state = script::Engine::Ready;

    // The printed texts, one per line.
    QString output() const { return printed.join(QLatin1Char('\n')); }
};

// `stepBudget` (0: none) ends a script caught in a loop with a run-time error instead of a hang;
// `memoryBudget` replaces the engine's own when above 0.
inline ScriptRun RunScript(scripting::ScriptHost &host, const QString &source, std::uint64_t stepBudget = 0,
                           std::int64_t memoryBudget = 0)
{
    ScriptRun run;
    scripting::Scripter context(host);
    script::Engine engine;
    engine.setContext(&context);
    engine.setSource(source);
    engine.setStepBudget(stepBudget);
    if (memoryBudget > 0)
        engine.setMemoryBudget(memoryBudget);
    engine.onPrint = [&](const QString &text) { run.printed << text; };
    engine.onCompileError = [&](int line, int number, const QString &) {
        run.compileNumber = number;
        run.compileLine = line;
    };
    engine.onRuntimeError = [&](int line, const script::RuntimeError &error) {
        run.runtimeNumber = error.number;
        run.runtimeLine = line;
        run.runtimeMessage = error.message;
    };
    engine.run();
    run.state = engine.state();
    run.unsaved = scripting::ScriptDatabase::FinishRun(GlobalModule::db(), host,
                                                       run.state != script::Engine::Completed);
    return run;
}
