#include "analysis/PackedRows.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Packed rows give back each cell's text and number as they went in, through a change of one
// cell's length and a reordering.
class tst_PackedRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsTextsAndNumbers()
    {
        PackedRows rows;
        rows.append({u"2015-07-22"_s, u"30"_s, QString(), u"19.600"_s}, {std::nullopt, 30.0, std::nullopt, 19.6});
        rows << QStringList{u"x"_s} << QStringList{};
        rows.append({u"a"_s, u"b"_s});
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.texts(0), (QStringList{u"2015-07-22"_s, u"30"_s, QString(), u"19.600"_s}));
        QCOMPARE(rows.numbers(0), (CellNumbers{std::nullopt, 30.0, std::nullopt, 19.6}));
        QCOMPARE(rows.texts(1), QStringList{u"x"_s});
        QCOMPARE(rows.cellCount(2), 0);
        QCOMPARE(rows.numbers(3), CellNumbers());
        QCOMPARE(rows.cell(0, 4), QString());
        QCOMPARE(rows.cell(9, 0), QString());
        QCOMPARE(rows.number(0, 2), std::nullopt);

        // A longer text moves every later cell; a shorter one too.
        PackedRows copy = rows;
        rows.setCell(0, 1, u"3000"_s, std::nullopt);
        rows.setCell(1, 0, QString(), 1.5);
        QCOMPARE(rows.texts(0), (QStringList{u"2015-07-22"_s, u"3000"_s, QString(), u"19.600"_s}));
        QCOMPARE(rows.number(0, 1), std::nullopt);
        QCOMPARE(rows.texts(1), QStringList{QString()});
        QCOMPARE(rows.number(1, 0), 1.5);
        QCOMPARE(rows.texts(3), (QStringList{u"a"_s, u"b"_s}));
        // The copy kept what it had.
        QCOMPARE(copy.cell(0, 1), u"30"_s);
        QCOMPARE(copy.cell(1, 0), u"x"_s);

        const PackedRows picked = rows.picked({3, 0});
        QCOMPARE(picked.size(), 2);
        QCOMPARE(picked.texts(0), (QStringList{u"a"_s, u"b"_s}));
        QCOMPARE(picked.numbers(1), (CellNumbers{std::nullopt, std::nullopt, std::nullopt, 19.6}));
    }
};

QTEST_GUILESS_MAIN(tst_PackedRows)
#include "tst_packedrows.moc"
