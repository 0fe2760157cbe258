/*
 * Checks how stored playslip settings turn into rows of choice lists. A direction scheme has to
 * offer its texts with its own one selected, and that text has to lead back to the same scheme.
 * Other settings become a row number according to their kind: a count of 1 is row 0, an offset or
 * shape index is the row itself, and a length has no list and gives -1.
 */
#include "playslips/PlayDirections.h"
#include "playslips/PlayslipDefinition.h"

#include <QTest>

using Def = PlayslipDefinition;

class TestPlayslipDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void directionRows_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("chosenText");
        QTest::newRow("two-way, first") << 0 << 8 << "Left to right, then top to bottom";
        QTest::newRow("two-way, last") << 7 << 8 << "Bottom to top, then right to left";
        QTest::newRow("one board across") << 9 << 2 << "Bottom to top";
        QTest::newRow("one row of boards") << 10 << 2 << "Left to right";
        // A row count of -1 stands for no offer at all; directionRows() then stops before it reads
        // the empty optional.
        QTest::newRow("past the schemes") << 12 << -1 << "";
        QTest::newRow("negative") << -1 << -1 << "";
    }

    void directionRows()
    {
        QFETCH(int, scheme);
        QFETCH(int, rowCount);
        QFETCH(QString, chosenText);
        const std::optional<DirectionOffer> rows = PlayDirections::StoredOffer(scheme);
        QCOMPARE(rows.has_value(), rowCount > 0);
        if (!rows)
            return;
        QCOMPARE(rows->texts().size(), rowCount);
        // value() gives an empty text for a row out of range, so a wrong selection fails the
        // comparison instead of stopping the program.
        QCOMPARE(rows->texts().value(rows->selected), chosenText);
        // The text chosen maps back to the scheme the writer stores.
        QCOMPARE(Def::schemeOf(chosenText), scheme);
    }

    void listRows_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("row");
        QTest::newRow("count 4 chooses row \"4\"") << int(Def::BoardsAcross) << "4" << 3;
        QTest::newRow("pen weight 1") << int(Def::PenWeight) << "1" << 0;
        QTest::newRow("count that is no number") << int(Def::MarkRows) << "" << -1;
        QTest::newRow("offset 0 chooses row \"0\"") << int(Def::MarkOffset) << "0" << 0;
        QTest::newRow("shape index") << int(Def::Shape) << "5" << 5;
        // 3.9 is cut to 3, which sits at row 3 - 1 = 2.
        QTest::newRow("fraction cut") << int(Def::BonusMarkColumns) << "3.9" << 2;
        // Taking one off the lowest int must not wrap round to a large positive row.
        QTest::newRow("huge count stays in range") << int(Def::BoardsDown) << "-1e300" << INT_MIN;
        QTest::newRow("a length is no list") << int(Def::SlipWidth) << "190.5" << -1;
    }

    void listRows()
    {
        QFETCH(int, key);
        QFETCH(QString, value);
        QFETCH(int, row);
        Def d;
        d.setSetting(key, value);
        QCOMPARE(d.listRow(key), row);
    }
};

QTEST_GUILESS_MAIN(TestPlayslipDefinition)
#include "tst_playslipdefinition.moc"
