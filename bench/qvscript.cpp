// qvscript: runs a script of the laboratory's language without a window.
//
//   qvscript FILE [--steps N]
//
// Printed text goes to standard output, one line per Print; a compile or run-time error
// block goes to standard error and the exit status is 1. --steps bounds the run.

#include "scripting/engine/Engine.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void writeTo(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

QString errorBlock(const char *title, int line, int number, const QString &message)
{
    return QString::fromLatin1(title) + QStringLiteral("\n\tLine # %1\n\tError # %2\n\tError: %3\n")
                                            .arg(line + 1)
                                            .arg(number)
                                            .arg(message);
}

} // namespace

int main(int argc, char **argv)
{
    const char *path = nullptr;
    std::uint64_t steps = 0;
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--steps") == 0 && k + 1 < argc)
            steps = std::strtoull(argv[++k], nullptr, 10);
        else if (!path)
            path = argv[k];
        else
            path = nullptr, k = argc;
    }
    if (!path) {
        std::fputs("usage: qvscript FILE [--steps N]\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "qvscript: cannot read %s: %s\n", path, qPrintable(file.errorString()));
        return 2;
    }
    script::Engine engine;
    engine.setSource(QString::fromUtf8(file.readAll()));
    engine.setStepBudget(steps);
    bool failed = false;
    engine.onPrint = [](const QString &text) { writeTo(stdout, text + u'\n'); };
    engine.onCompileError = [&](int line, int number, const QString &message) {
        failed = true;
        writeTo(stderr, errorBlock("Compiler Error.", line, number, message));
    };
    engine.onRuntimeError = [&](int line, const script::RuntimeError &error) {
        failed = true;
        writeTo(stderr, errorBlock("Runtime Error.", line, error.number, error.message));
    };
    engine.run();
    std::fflush(stdout);
    return failed || engine.state() != script::Engine::Completed ? 1 : 0;
}
