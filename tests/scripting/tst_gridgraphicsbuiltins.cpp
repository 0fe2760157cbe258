#include "scripting/HeadlessHost.h"
#include "scripting/Scripter.h"
#include "scripting/engine/Engine.h"
#include "support/ScriptedPrompter.h"

#include <QRegularExpression>
#include <QTest>

using scripting::HeadlessHost;
using scripting::Scripter;

namespace {

QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// What one run left behind: its printed lines, the failures reported by code ("06:441"), and
// the run-time errors that reached the script's host.
struct RunResult
{
    QStringList printed;
    QStringList reports;
    QStringList runtimeErrors;
    int deepestFillStack = -1; // of the run's last Fill, -1 when none ran
};

RunResult run(HeadlessHost &host, const QStringList &script)
{
    ScopedPrompter prompter;
    RunResult result;
    Scripter scripter(host);
    script::Engine engine;
    engine.setContext(&scripter);
    engine.setSource(script.join(u'\n'));
    engine.onPrint = [&](const QString &text) { result.printed << text; };
    engine.onCompileError = [&](int line, int number, const QString &message) {
        result.runtimeErrors << QStringLiteral("compile %1 line %2: %3").arg(number).arg(line).arg(message);
    };
    engine.onRuntimeError = [&](int, const script::RuntimeError &error) {
        result.runtimeErrors << error.message;
    };
    engine.run();
    static const QRegularExpression report(QStringLiteral("type '(\\w+)' in module '(\\w+)'"));
    for (const QString &message : prompter->messages()) {
        const QRegularExpressionMatch match = report.match(message);
        result.reports << (match.hasMatch() ? match.captured(1) + u':' + match.captured(2) : message);
    }
    if (scripter.mFiller)
        result.deepestFillStack = int(scripter.mFiller->deepestStack());
    return result;
}

RunResult run(const QStringList &script)
{
    HeadlessHost host;
    return run(host, script);
}

} // namespace

class TestGridGraphicsBuiltins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void grid_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("reports");

        QTest::newRow("a row keeps its text whole in column 0")
            << lines({"GridAddRow(\"a,b\")", "Print GridFetchCell(0, 0)",
                      "Print \"[\" & GridFetchCell(0, 1) & \"]\""})
            << lines({"a,b", "[]"}) << QStringList();
        QTest::newRow("cells posted into added rows")
            << lines({"GridSetColNumber(3)", "GridAddRow(\"x\")", "GridAddRow(\"y\")",
                      "GridPostCell(1, 2, \"z\")",
                      "Print GridFetchCell(1, 0) & GridFetchCell(1, 2) & GridFetchCell(0, 2)"})
            << lines({"yz"}) << QStringList();
        QTest::newRow("a row or column outside the grid is refused and the script goes on")
            << lines({"GridAddRow(\"r0\")", "GridAddRow(\"r1\")", "GridPostCell(3, 0, \"no\")",
                      "Print \"[\" & GridFetchCell(3, 0) & \"]\"", "GridPostCell(0, 5, \"no\")",
                      "Print GridFetchCell(0, -1)", "Print \"after\""})
            << lines({"[]", "", "after"}) << lines({"09:3FE", "09:3FC", "09:3FE", "09:3FC"});
        QTest::newRow("clearing keeps the columns and headings")
            << lines({"GridSetColNumber(2)", "GridSetHeadings(1, \"Sum\")", "GridAddRow(\"a\")",
                      "GridClearAll", "GridAddRow(\"b\")", "Print GridFetchCell(0, 0)",
                      "GridPostCell(0, 1, \"c\")", "Print GridFetchCell(0, 1)", "Print GridFetchCell(1, 0)"})
            << lines({"b", "c", ""}) << lines({"09:3FC"});
        QTest::newRow("column counts outside 0 to 256 are refused")
            << lines({"GridSetColNumber(-1)", "GridSetColNumber(257)", "GridSetColNumber(0)",
                      "GridAddRow(\"a\")", "Print \"[\" & GridFetchCell(0, 0) & \"]\""})
            << lines({"[]"}) << lines({"09:3FF", "09:3FF", "09:3FC"});
        QTest::newRow("headings and settings of missing columns are refused")
            << lines({"GridSetHeadings(5, \"x\")", "GridColAlignment(7, 1)", "GridColAlignOffset(-2, 4)"})
            << QStringList() << lines({"09:400", "09:3FA", "09:3FB"});
        QTest::newRow("a widths text that is no widths is refused")
            << lines({"GridColWidths(\"50,wide,*\")"}) << QStringList() << lines({"14:3FD"});
    }
    void grid()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, reports);
        const RunResult result = run(script);
        QCOMPARE(result.runtimeErrors, QStringList());
        QCOMPARE(result.printed, printed);
        QCOMPARE(result.reports, reports);
    }

    void gridLayout()
    {
        HeadlessHost host;
        const RunResult result = run(
            host,
            lines({"GridSetColNumber(4)", "GridSetHeadings(-1, \"Date\" + Chr(9) + \"N1\" + Chr(9) + \"N2\")",
                   "GridSetHeadings(3, \"Sum\")", "GridColWidths(\"50,25%,*,2*\")", "GridColAlignment(0, 1)",
                   "GridColAlignment(3, 3)", "GridColAlignment(2, 2)", "GridColAlignOffset(3, -4)",
                   "GridAddRow(\"2026-01-02\")", "GridPostCell(0, 3, \"12\")"}));
        QCOMPARE(result.reports, QStringList());
        const ScriptGrid &grid = host.grid();
        QCOMPARE(grid.columnCount(), 4);
        QCOMPARE(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
        QCOMPARE(grid.heading(2), QStringLiteral("N2"));
        QCOMPARE(grid.heading(3), QStringLiteral("Sum"));
        QCOMPARE(grid.pixelWidths(400), (QList<int>{50, 100, 83, 166}));
        QCOMPARE(grid.columnWidthsText(), QStringLiteral("50,25%,*,2*"));
        const auto aligned = [&](int column) {
            return grid.data(grid.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(aligned(0), Qt::AlignLeft);
        QCOMPARE(aligned(1), Qt::AlignLeft);
        QCOMPARE(aligned(2), Qt::AlignHCenter);
        QCOMPARE(aligned(3), Qt::AlignRight);
        QCOMPARE(grid.alignOffset(3), -4);
        QCOMPARE(grid.data(grid.index(0, 3)).toString(), QStringLiteral("12"));
    }

    void tabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("shown");
        QTest::newRow("Source Code") << 1 << 0;
        QTest::newRow("Graphics") << 4 << 3;
        QTest::newRow("Batch") << 5 << 4;
    }
    void tabs()
    {
        QFETCH(int, tab);
        QFETCH(int, shown);
        HeadlessHost host;
        run(host, {QStringLiteral("ShowTab(%1)").arg(tab)});
        QCOMPARE(host.shownTab, shown);
    }
};

QTEST_MAIN(TestGridGraphicsBuiltins)
#include "tst_gridgraphicsbuiltins.moc"
