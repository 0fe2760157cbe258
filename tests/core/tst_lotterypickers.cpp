/*
 * Checks the combo boxes that let a user pick a lottery or a line ending, and the name lists
 * behind them. Tests put lotteries into a FixtureDatabase, show a picker and compare its rows,
 * since a lottery picker is filled when first shown and again when LotteryListNotice is sent. Two
 * properties decide what is listed: the first letter of the table name, D for built-in, L for
 * hand-defined and V for virtual, and the number of the lottery type. ChooserLotteryNames and
 * IsLotto are tested without a widget.
 */
#include "core/GlobalModule.h"
#include "core/LotteryListNotice.h"
#include "core/LotteryLists.h"
#include "core/ui/LotteryPickers.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"

#include <QSignalSpy>
#include <QTest>

using namespace GlobalModule;

namespace {

const QString kPlaceholder = QStringLiteral("(Select lottery from this list)");

// The placeholder is a row like the others, so expected lists have to start with it.
QStringList rowsOf(const QComboBox &box)
{
    QStringList rows;
    for (int i = 0; i < box.count(); ++i)
        rows << box.itemText(i);
    return rows;
}

// The table's first letter sets the class of lottery and the type number sets the game. An omitted
// type is 0, which counts as a lotto.
bool add(FixtureDatabase &fx, const QString &name, const QString &table, int type = 0)
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = table;
    l.tableType = table.left(1);
    l.lotteryType = type;
    l.numbersDrawn = 3;
    return fx.addLottery(l);
}

// Built-in Zed (lotto) and Alpha (pick 3), hand-defined midi (keno) and Bingo (pick 4),
// virtual Virtual (lotto).
bool addMixed(FixtureDatabase &fx)
{
    // The rows go in out of alphabetical order, so the sorted lists expected later cannot come
    // from insertion order by chance. The chain stops at the first row that fails.
    return add(fx, QStringLiteral("Zed"), QStringLiteral("D001")) &&
           add(fx, QStringLiteral("Alpha"), QStringLiteral("D002"), 3) &&
           add(fx, QStringLiteral("midi"), QStringLiteral("L000"), 6) &&
           add(fx, QStringLiteral("Bingo"), QStringLiteral("L001"), 4) &&
           add(fx, QStringLiteral("Virtual"), QStringLiteral("V002"));
}

template <typename Picker> QStringList shownRows(Picker &picker)
{
    // Showing comes first because a picker that was never shown has no rows at all.
    picker.show();
    return rowsOf(picker);
}

} // namespace

class TestLotteryPickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pickersListTheirLotteriesByName()
    {
        FixtureDatabase fx;
        QVERIFY(addMixed(fx));
        popSelLottery lottery;
        popSelAllLottery all;
        popSelLotto lotto;
        // Sorting ignores letter case: midi stands between Bingo and Zed, where a plain character
        // comparison would put it last.
        QCOMPARE(shownRows(lottery),
                 (QStringList{kPlaceholder, QStringLiteral("Alpha"), QStringLiteral("Bingo"),
                              QStringLiteral("midi"), QStringLiteral("Zed")}));
        QCOMPARE(shownRows(all),
                 (QStringList{kPlaceholder, QStringLiteral("Alpha"), QStringLiteral("Bingo"),
                              QStringLiteral("midi"), QStringLiteral("Virtual"), QStringLiteral("Zed")}));
        // Alpha and Bingo drop out by their types 3 and 4. Virtual has type 0 like Zed and drops
        // out for being virtual.
        QCOMPARE(shownRows(lotto),
                 (QStringList{kPlaceholder, QStringLiteral("midi"), QStringLiteral("Zed")}));
        // The list's type is spelled out because the three pointers have different types, from
        // which no common one could be deduced.
        for (const QComboBox *box : std::initializer_list<const QComboBox *>{&lottery, &all, &lotto}) {
            QCOMPARE(box->currentIndex(), 0);
            QCOMPARE(box->toolTip(), QStringLiteral("Select lottery"));
        }
    }

    // The rows are those present when the window first shows the picker.
    void filledOnceWhenFirstShown()
    {
        FixtureDatabase fx;
        popSelLottery picker;
        // Attached before the first showing, so the step from no current row, -1, to the
        // placeholder at 0 would be counted if it were signalled.
        QSignalSpy changes(&picker, &QComboBox::currentIndexChanged);
        QCOMPARE(picker.count(), 0);
        // Added after construction but before the first showing, and so still listed. Late comes
        // afterwards and stays out, even when the picker is hidden and shown again.
        QVERIFY(add(fx, QStringLiteral("Early"), QStringLiteral("L000")));
        picker.show();
        QVERIFY(add(fx, QStringLiteral("Late"), QStringLiteral("L001")));
        picker.hide();
        picker.show();
        QCOMPARE(rowsOf(picker), (QStringList{kPlaceholder, QStringLiteral("Early")}));
        QCOMPARE(changes.count(), 0);
    }

    // An open picker follows the lottery list: a lottery created joins it and the chosen one
    // stays chosen without a change signal; a chosen lottery deleted gives way to the
    // placeholder with one. A picker not shown yet waits for its first showing, and the
    // line-end list keeps its rows.
    void openPickerFollowsTheLotteryList()
    {
        FixtureDatabase fx;
        QVERIFY(add(fx, QStringLiteral("Early"), QStringLiteral("L000")));
        popSelAllLottery picker;
        popSelLottery unseen;
        popSelEOL lineEnds;
        picker.show();
        lineEnds.show();
        // Chosen before the spy is attached, so the test's own choice is not counted.
        picker.setCurrentIndex(1);
        QSignalSpy changes(&picker, &QComboBox::currentIndexChanged);

        // Alpha sorts before Early and moves it from row 1 to row 2. Keeping the old index would
        // therefore select the wrong lottery; the choice has to be found again among the new rows.
        QVERIFY(add(fx, QStringLiteral("Alpha"), QStringLiteral("L001")));
        LotteryListNotice::send();
        QCOMPARE(rowsOf(picker),
                 (QStringList{kPlaceholder, QStringLiteral("Alpha"), QStringLiteral("Early")}));
        QCOMPARE(picker.currentText(), QStringLiteral("Early"));
        QCOMPARE(changes.count(), 0);
        QCOMPARE(unseen.count(), 0);
        QCOMPARE(lineEnds.count(), 3);

        QVERIFY(fx.db().SQLExecute(QStringLiteral("delete from LOTTERIES where LOTTERYNAME = 'Early'")));
        // The deletion is committed before the notice goes out, because the notice is what makes
        // the picker read the list again.
        QVERIFY(fx.db().Commit());
        LotteryListNotice::send();
        QCOMPARE(rowsOf(picker), (QStringList{kPlaceholder, QStringLiteral("Alpha")}));
        QCOMPARE(picker.currentIndex(), 0);
        // The spy has counted since before the first notice, so the total is none for the addition
        // and one for the deletion.
        QCOMPARE(changes.count(), 1);
    }

    // An empty list is not treated as a failure: the picker still has a row that can be the
    // current one.
    void noLotteriesLeavesThePlaceholder()
    {
        FixtureDatabase fx;
        popSelAllLottery picker;
        QCOMPARE(shownRows(picker), QStringList{kPlaceholder});
        QCOMPARE(picker.currentIndex(), 0);
    }

    // At most 64 built-in rows are read, before the game test; all others are listed.
    void builtInRowsCappedAt64()
    {
        FixtureDatabase fx;
        // Seventy rows, six more than the cap, named Built 00 to Built 69 in tables D000 to D069.
        for (int i = 0; i < 70; ++i)
            QVERIFY(add(fx, QStringLiteral("Built %1").arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(add(fx, QStringLiteral("Hand"), QStringLiteral("L000")));
        QVERIFY(add(fx, QStringLiteral("Virtual"), QStringLiteral("V001")));
        popSelLottery lottery;
        popSelAllLottery all;
        // The placeholder, 64 built-in rows and Hand make 66; the other picker adds Virtual for
        // 67. The chooser list has no placeholder, so it comes to 66.
        QCOMPARE(shownRows(lottery).size(), 1 + 64 + 1);
        QCOMPARE(shownRows(all).size(), 1 + 64 + 2);
        QVERIFY(rowsOf(all).contains(QStringLiteral("Hand")));
        QVERIFY(rowsOf(all).contains(QStringLiteral("Virtual")));
        QCOMPARE(ChooserLotteryNames(7).size(), 64 + 2);
    }

    // Modes 5 and 6 apply the game kind to virtual lotteries as well: Virtual, type 0, joins mode
    // 5, and Virtual Pick, type 3, joins mode 6. Mode 0 gives no names.
    void chooserModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("1 lotto") << 1 << QStringList{QStringLiteral("midi"), QStringLiteral("Zed")};
        QTest::newRow("2 digit") << 2 << QStringList{QStringLiteral("Alpha"), QStringLiteral("Bingo")};
        QTest::newRow("3 not virtual") << 3
                                       << QStringList{QStringLiteral("Alpha"), QStringLiteral("Bingo"),
                                                      QStringLiteral("midi"), QStringLiteral("Zed")};
        QTest::newRow("4 virtual") << 4
                                   << QStringList{QStringLiteral("Virtual"), QStringLiteral("Virtual Pick")};
        QTest::newRow("5 lotto and virtual")
            << 5 << QStringList{QStringLiteral("midi"), QStringLiteral("Virtual"), QStringLiteral("Zed")};
        QTest::newRow("6 digit and virtual")
            << 6
            << QStringList{QStringLiteral("Alpha"), QStringLiteral("Bingo"), QStringLiteral("Virtual Pick")};
        QTest::newRow("7 all") << 7 << QStringList{QStringLiteral("Alpha"),        QStringLiteral("Bingo"),
                                                   QStringLiteral("midi"),         QStringLiteral("Virtual"),
                                                   QStringLiteral("Virtual Pick"), QStringLiteral("Zed")};
        QTest::newRow("0 none") << 0 << QStringList();
    }
    void chooserModes()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, names);
        FixtureDatabase fx;
        QVERIFY(addMixed(fx));
        // addMixed has a virtual lotto only. Without a virtual digit game, nothing would show that
        // mode 5 leaves such a lottery out and mode 6 takes it in.
        QVERIFY(add(fx, QStringLiteral("Virtual Pick"), QStringLiteral("V003"), 3));
        QCOMPARE(ChooserLotteryNames(mode), names);
    }

    void isLotto()
    {
        QList<int> lotto;
        // The loop runs past both ends of the accepted numbers, so -1 and 15 to 17 are shown to be
        // refused, along with the gaps at 3, 4 and 10 to 13.
        for (int type = -1; type <= 17; ++type) {
            if (popSelLotto::IsLotto(type))
                lotto << type;
        }
        QCOMPARE(lotto, (QList<int>{0, 1, 2, 5, 6, 7, 8, 9, 14}));
    }

    void lineEndPicker()
    {
        popSelEOL picker;
        // There is no placeholder here: the first row is a real choice and is current from the
        // start.
        QCOMPARE(shownRows(picker),
                 (QStringList{QStringLiteral("Unix/Linux/Mac OS X (LF)"), QStringLiteral("Macintosh (CR)"),
                              QStringLiteral("DOS/Windows (CR+LF)")}));
        QCOMPARE(picker.currentIndex(), 0);
        // The picker's code is left in Modul although nothing failed.
        QCOMPARE(Modul.get(), QStringLiteral("3C5"));
    }

    // Without a connection the picker keeps its placeholder and the failure is reported
    // with the picker's code.
    void noConnectionReported()
    {
        setDb(nullptr);
        ScopedPrompter prompter;
        popSelLotto picker;
        // The failure is dealt with inside show(), so control comes back to the caller with the
        // placeholder in place.
        QCOMPARE(shownRows(picker), QStringList{kPlaceholder});
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().at(0).contains(QStringLiteral("'06' in module '3A5'")));
    }
};

// Widgets need a full GUI application object, which QTEST_MAIN creates and the guiless form does
// not.
QTEST_MAIN(TestLotteryPickers)
#include "tst_lotterypickers.moc"
