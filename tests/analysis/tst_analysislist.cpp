/*
 * Tests the list that shows analysis results: how two cells compare under each cell order, how
 * rows move when a column is sorted, and how the numbers stored beside the texts move with them.
 * The compare test is driven by a table of cases, and the other two build a list and change it
 * step by step, so their later checks depend on the edits and sorts before them.
 */
#include "analysis/TextTableModel.h"
#include "analysis/ui/AnalysisList.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The numbers of every row of `table`, in order.
QList<CellNumbers> numbersOf(const AnalysisTable &table)
{
    // One entry is added per row, even for a row without numbers, so the result lines up with the
    // rows.
    QList<CellNumbers> numbers;
    for (qsizetype row = 0; row < table.rows.size(); ++row)
        numbers.append(table.rows.numbers(row));
    return numbers;
}

} // namespace

// The analysis lists sort each column by its own order, and equal values compare equal.
class tst_AnalysisList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the default locale to one with a comma for thousands and a point for decimals, so
    // cells such as "9,876.000" mean the same on any machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void compareCells_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        // The order travels as an int and is cast back to CellOrder in the test, which spares
        // declaring the enum as a meta type.
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("sign");
        const int text = int(CellOrder::Text);
        const int locale = int(CellOrder::LocaleNumber);
        const int leading = int(CellOrder::LeadingNumber);
        // As text "10" would come before "9", so this case fails if the cells are compared by
        // character.
        QTest::newRow("9 before 10") << u"9"_s << u"10"_s << locale << -1;
        QTest::newRow("thousands") << u"9,876.000"_s << u"10,234.000"_s << locale << -1;
        QTest::newRow("fraction without zero") << u".250"_s << u"1.000"_s << locale << -1;
        QTest::newRow("equal values are equal") << u"12.300"_s << u"12.300"_s << locale << 0;
        QTest::newRow("equal by value, not text") << u"12.30"_s << u"12.300"_s << locale << 0;
        // 12.9 against 12.3 shows that the digits after the point count too; comparing whole parts
        // alone would give 0.
        QTest::newRow("percent by value") << u"12.9"_s << u"12.3"_s << leading << 1;
        QTest::newRow("number column 2 before 10") << u"2"_s << u"10"_s << leading << -1;
        // With the year first and padded months, text order is date order: "07" comes before "10".
        QTest::newRow("dates as text") << u"2015-07-25"_s << u"2015-10-01"_s << text << -1;
        QTest::newRow("empty is 0") << u""_s << u"0"_s << locale << 0;
    }
    void compareCells()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QFETCH(int, sign);
        const int result = CompareCells(a, b, CellOrder(order));
        // Reduces any result to -1, 0 or 1, since just its sign matters: 5 gives 1 - 0 = 1, and -5
        // gives 0 - 1 = -1.
        QCOMPARE((result > 0) - (result < 0), sign);
        const int reverse = CompareCells(b, a, CellOrder(order));
        // Swapping the cells must flip the sign, and equal cells must stay 0; a sort relies on
        // that.
        QCOMPARE((reverse > 0) - (reverse < 0), -sign);
    }

    // Sorting a heading orders by value, keeps each row whole, and the list reads its rows
    // back in the shown order; equal keys keep the order they were added in.
    void sortsRowsByValue()
    {
        AnalysisList list;
        // Watches the model through every change below and reports a broken row or index signal as
        // a test failure.
        QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setHeadings({u"Number"_s, u"Count"_s, u"%"_s});
        list.setOrders(0, 2, CellOrder::LeadingNumber);
        // -1 stands for no sorted column.
        QCOMPARE(list.sortedColumn(), -1);
        const QList<QStringList> rows = {{u"1"_s, u"5"_s, u"12.3"_s},
                                         {u"2"_s, u"7"_s, u"12.9"_s},
                                         {u"10"_s, u"5"_s, u"20.0"_s},
                                         {u"11"_s, u"1"_s, u"3.0"_s}};
        list.setRows(rows);
        list.sortBy(1, Qt::AscendingOrder);
        // The counts are 5, 7, 5 and 1, so the order is rows 3, 0, 2, 1; rows 0 and 2 tie on 5 and
        // stay as added.
        QCOMPARE(list.shownRows(), (QList<QStringList>{rows[3], rows[0], rows[2], rows[1]}));
        list.sortBy(2, Qt::DescendingOrder);
        // By percent downwards the list runs 20.0, 12.9, 12.3, 3.0, which puts number 10 first and
        // 11 last.
        QCOMPARE(list.cell(0, 0), u"10"_s);
        QCOMPARE(list.cell(3, 0), u"11"_s);
        list.sortBy(0, Qt::AscendingOrder);
        // By value 1, 2, 10, 11 is the order the rows were added in; as text 2 would come last.
        QCOMPARE(list.shownRows(), rows);
        QCOMPARE(list.sortedColumn(), 0);

        list.setCell(1, 1, u"9"_s);
        QCOMPARE(list.textModel()->cell(1, 1), u"9"_s);
        // A changed cell sorts by its new value.
        list.sortBy(1, Qt::DescendingOrder);
        QCOMPARE(list.cell(0, 0), u"2"_s);
        // Number 2 stands first with a count of 9. Set to 0, it must drop to the last row, leaving
        // 1 and 10 tied on 5 at the top with 1 ahead, as added.
        list.setCell(0, 1, u"0"_s);
        list.sortBy(1, Qt::DescendingOrder);
        QCOMPARE(list.cell(0, 0), u"1"_s);
        QCOMPARE(list.cell(3, 0), u"2"_s);
        // New headings start unsorted and empty.
        list.setHeadings({u"Day"_s, u"%"_s});
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.sortedColumn(), -1);
        // Three cells under two headings: the third is cut off.
        list.addRow({u"Sunday"_s, u"1"_s, u"dropped"_s});
        QCOMPARE(list.textModel()->rows().texts(0).size(), 2);
    }

    // The numbers cells hold beside their texts follow their rows through a sort into what an
    // export reads; a new text without a number leaves its cell none.
    void numbersFollowTheirRows()
    {
        AnalysisList list;
        QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        list.setHeadings({u"Date"_s, u"Mean"_s});
        list.setOrder(1, CellOrder::LocaleNumber);
        // Two entries of numbers for three rows, so the row "c" has none.
        list.setRows({{u"b"_s, u"2.500"_s}, {u"a"_s, u"1.125"_s}, {u"c"_s, u"x"_s}},
                     {{std::nullopt, 2.5}, {std::nullopt, 1.125}});
        list.addRow({u"d"_s, u"7"_s}, {std::nullopt, 7.0});
        list.sortBy(1, Qt::AscendingOrder);
        const AnalysisTable table = list.table();
        QCOMPARE(table.rows.texts(1), (QStringList{u"a"_s, u"1.125"_s}));
        // The row "x" comes first with no numbers, followed by 1.125, 2.5 and 7.0, so each number
        // has moved with its text.
        QCOMPARE(numbersOf(table),
                 (QList<CellNumbers>{{}, {std::nullopt, 1.125}, {std::nullopt, 2.5}, {std::nullopt, 7.0}}));
        QCOMPARE(list.model()->index(1, 1).data(TextTableModel::NumberRole), QVariant(1.125));
        // A cell without a number answers with an invalid QVariant, not with 0.
        QCOMPARE(list.model()->index(1, 0).data(TextTableModel::NumberRole), QVariant());

        list.sortBy(-1);
        // This cell held 1.125 until now. The new text brings no number, and the old one must not
        // stay behind it.
        list.setCell(1, 1, u"-"_s);
        list.setCell(2, 1, u"0.5"_s, 0.5);
        QCOMPARE(list.textModel()->number(1, 1), std::nullopt);
        QCOMPARE(list.textModel()->number(2, 1), 0.5);
        QCOMPARE(list.textModel()->number(2, 0), std::nullopt);
        list.clearRows();
        list.addRow({u"e"_s, u"1"_s});
        // One row with empty numbers: nothing is left over from the rows cleared above.
        QCOMPARE(numbersOf(list.table()), QList<CellNumbers>{{}});
    }
};

// The include after this line brings in the meta-object code, needed because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_MAIN(tst_AnalysisList)
#include "tst_analysislist.moc"
