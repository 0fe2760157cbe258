// How long the Wheel Editor takes to open the largest wheel the program makes, 6 numbers of
// 24 with 33,649 tickets: from choosing it in the wheel list to the grid laid out and its
// first screen painted. The goal is within a second.
#include "WidgetBenchmarkMain.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"
#include "wheels/ui/frmWheel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

const QString kWheel = QStringLiteral("6-24-33649-5-5.dat");
constexpr int kTickets = 33649;

// The wheel file and its row in a private data folder and database. The tickets are a
// stand-in of the right size and shape: the editor shows a wheel, it does not check it.
struct LargestWheel
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    bool ok = false;

    LargestWheel()
    {
        const QString path = GlobalModule::WheelFilePath(kWheel, QStringLiteral("PROG"));
        QByteArray text;
        for (int i = 0; i < kTickets; ++i) {
            for (int k = 0; k < 6; ++k)
                text += QByteArray::number(1 + (i / (k + 1) + 4 * k) % 24) + (k < 5 ? '\t' : '\n');
        }
        QFile file(path);
        ok = env.isValid() && fx.isValid() && QDir().mkpath(QFileInfo(path).path()) &&
             file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush() &&
             GlobalModule::InsertWheel(fx.db(), kWheel, QStringLiteral("PROG")) && fx.db().Commit();
    }
};

void BM_OpenLargestWheel(benchmark::State &state)
{
    LargestWheel wheel;
    if (!wheel.ok) {
        state.SkipWithError("the wheel could not be set up");
        return;
    }
    frmWheel window;
    window.show();
    auto *filter = window.findChild<QComboBox *>(QStringLiteral("popWheelLimiter"));
    auto *wheels = window.findChild<QComboBox *>(QStringLiteral("popWheel"));
    auto *grid = window.findChild<QAbstractItemView *>(QStringLiteral("listData"));
    filter->setCurrentText(QStringLiteral("(all wheels)"));
    const int choice = wheels->findData(kWheel);
    if (choice < 1) {
        state.SkipWithError("the wheel is not listed");
        return;
    }
    // The grid is on the second tab: shown, as the user sees it after choosing a wheel.
    window.findChild<QTabWidget *>(QStringLiteral("TabPanel1"))->setCurrentIndex(1);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        wheels->setCurrentIndex(choice);
        grid->doItemsLayout();
        grid->viewport()->repaint();
        state.PauseTiming();
        if (grid->model()->rowCount() != kTickets)
            state.SkipWithError("the grid does not hold every ticket");
        wheels->setCurrentIndex(0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLargestWheel)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

QV_WIDGET_BENCHMARK_MAIN()
