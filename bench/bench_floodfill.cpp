// How long the scripts' flood fill takes over the whole picture of the laboratory's canvas at
// its first size (628 by 283): one region of one colour, the comb whose fill needs a stack
// segment per tooth (314 at once), and the same blank fill through the Fill built-in as a
// script calls it. Each should stay within 10 ms.
#include "scripting/Filler.h"
#include "scripting/HeadlessHost.h"
#include "scripting/Scripter.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr int Width = 628;
constexpr int Height = 283;

// Each turn fills the region with the other of two colours, so every turn fills it whole.
void fillTurns(benchmark::State &state, QImage &image, QPoint seed)
{
    const QRgb colours[2] = {qRgb(255, 0, 0), qRgb(255, 255, 255)};
    int turn = 0;
    qsizetype deepest = 0;
    for (auto _ : state) {
        Filler filler;
        filler.Fill(seed.x(), seed.y(), colours[turn], image);
        deepest = filler.deepestStack();
        turn ^= 1;
    }
    state.counters["pixels"] = double(Width) * Height;
    state.counters["deepest_stack"] = double(deepest);
}

void BM_FillWholePicture(benchmark::State &state)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    fillTurns(state, image, QPoint(Width / 2, Height / 2));
}
BENCHMARK(BM_FillWholePicture)->Unit(benchmark::kMillisecond);

void BM_FillComb(benchmark::State &state)
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    for (int x = 1; x < Width; x += 2)
        for (int y = 1; y < Height; ++y)
            image.setPixel(x, y, qRgb(0, 0, 0));
    fillTurns(state, image, QPoint(0, Height - 1));
}
BENCHMARK(BM_FillComb)->Unit(benchmark::kMillisecond);

void BM_FillBuiltin(benchmark::State &state)
{
    scripting::HeadlessHost host;
    host.canvas().initialize();
    scripting::Scripter scripter(host);
    const script::Builtin *fill = scripter.builtins().find(QStringLiteral("Fill"));
    if (!fill) {
        state.SkipWithError("no Fill built-in");
        return;
    }
    std::vector<script::Value> args{script::Value::integer(10), script::Value::integer(10),
                                    script::Value::integer(0), script::Value::integer(0),
                                    script::Value::integer(0)};
    int turn = 0;
    for (auto _ : state) {
        const int level = turn ? 255 : 0;
        args[2] = args[3] = args[4] = script::Value::integer(level);
        fill->call(scripter, args);
        turn ^= 1;
    }
    if (host.canvas().picture()->image().pixel(Width - 1, Height - 1) !=
        qRgb(turn ? 0 : 255, turn ? 0 : 255, turn ? 0 : 255))
        state.SkipWithError("the picture was not filled whole");
}
BENCHMARK(BM_FillBuiltin)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
