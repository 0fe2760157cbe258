// The Database Browser's search runs at every keystroke: each edit of the term builds the
// statement, runs it over the page's table and shows the first record with its caption. Over
// a WHEELS table of 10,000 rows one keystroke should take well under 20 ms.
#include "WidgetBenchmarkMain.h"

#include "database/ui/frmDataBrowser.h"
#include "database/ui/frmSearch.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

void BM_SearchKeystrokeOverWheels(benchmark::State &state)
{
    TempEnvironment env;
    FixtureDatabase fx;
    Database &db = fx.db();
    for (int i = 0; i < int(state.range(0)); ++i)
        db.SQLExecute(
            QStringLiteral("insert into wheels (wheelname, wheeldesc, numbersdrawn, numbersperwheel, "
                           "numberoftickets, numbersmatch, wheellocation) values (?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("Wheel %1").arg(i, 5, 10, QLatin1Char('0')),
             QStringLiteral("%1 numbers, %2 tickets").arg(10 + i % 30).arg(i % 97), 3 + i % 4, 10 + i % 30,
             i % 97, 3, QStringLiteral("Wheels/w%1.txt").arg(i)});
    db.Commit();

    frmDataBrowser browser;
    browser.setAttribute(Qt::WA_DeleteOnClose, false);
    browser.show();
    browser.tabMain->setCurrentIndex(2);
    browser.bevSearch[2]->click();
    frmSearch *search = browser.search;
    search->popField->setCurrentText(QStringLiteral("WHEELDESC"));
    search->popOrder->setCurrentText(QStringLiteral("WHEELNAME"));
    // The user types "tickets" and deletes it again: one search per edit.
    const QString word = QStringLiteral("tickets");
    qsizetype length = 0;
    int step = 1;
    for (auto _ : state) {
        length += step;
        if (length == word.size() || length == 0)
            step = -step;
        search->txtSearchTerm->setText(word.left(length));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SearchKeystrokeOverWheels)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

QV_WIDGET_BENCHMARK_MAIN();
