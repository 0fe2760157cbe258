#pragma once

#include "scripting/Scripter.h"
#include "scripting/engine/Engine.h"

#include <QStringList>

// One script run as the laboratory makes it: a fresh Scripter over `host`, the source run to
// its end on the calling thread, and what it printed and raised collected. Link qv_scripting.
struct ScriptRun
{
    QStringList printed;
    int compileNumber = 0; // 0: it compiled
    int runtimeNumber = 0; // 0: no uncaught run-time error
    QString runtimeMessage;
    script::Engine::State state = script::Engine::Ready;

    // The printed texts, one per line.
    QString output() const { return printed.join(QLatin1Char('\n')); }
};

inline ScriptRun RunScript(scripting::ScriptHost &host, const QString &source)
{
    ScriptRun run;
    scripting::Scripter context(host);
    script::Engine engine;
    engine.setContext(&context);
    engine.setSource(source);
    engine.onPrint = [&](const QString &text) { run.printed << text; };
    engine.onCompileError = [&](int, int number, const QString &) { run.compileNumber = number; };
    engine.onRuntimeError = [&](int, const script::RuntimeError &error) {
        run.runtimeNumber = error.number;
        run.runtimeMessage = error.message;
    };
    engine.run();
    run.state = engine.state();
    return run;
}
