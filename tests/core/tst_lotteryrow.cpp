/*
 * Writes LOTTERIES rows into a fixture database, through its helper or with plain SQL, commits
 * them and reads them back through LotteryRow. One test feeds a single selected row to Read and
 * compares field by field; the others go through Find and ReadAll, which also judge a row by its
 * relations to the others. The two data-driven tests pair an SQL change with a piece of the
 * refusal text it must cause, where an empty piece means that nothing may be refused. Each test
 * case builds its own environment first and its own database second, so no rows pass from one case
 * to the next.
 */
#include "core/LotteryRelations.h"
#include "core/LotteryRow.h"
#include "lottery/VirtualLotteries.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/LotteryFamily.h"
#include "support/TempEnvironment.h"

#include <QTest>

// Every reader of a lottery's rules gets them through LotteryRow::Read: each column must land
// in its own field, so a row whose values all differ shows any mix-up.
class TestLotteryRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyColumnLandsInItsField()
    {
        // Locals are destroyed in reverse order, so the database declared after the environment is
        // gone before the environment is.
        TempEnvironment env;
        FixtureDatabase fx;
        // The code V007 is given once, yet the checks below expect it both as the table and as the
        // LOTID. It begins with V because the type set on the next line has to match the first
        // letter of the table's name.
        FixtureDatabase::Lottery l(QStringLiteral("Joe's Lotto"), QStringLiteral("V007"));
        l.tableType = QStringLiteral("V");
        l.lotteryType = 2;
        l.numbersDrawn = 8;
        l.minPool = 3;
        l.maxPool = 44;
        l.minBonus1 = 5;
        l.maxBonus1 = 21;
        l.minBonus2 = 6;
        l.maxBonus2 = 12;
        // 0x22 is 34 in decimal, bits 1 and 5. It lies below 128, the first value refused for this
        // column further down.
        l.drawingDays = 0x22;
        // The leading zero matters: a reader that went through a number would give back 930, and
        // the comparison below would fail.
        l.drawTime = QStringLiteral("0930");
        l.virtualMember = QStringLiteral("V900");
        QVERIFY(fx.addLottery(l));
        // These six columns are filled by a direct update of the stored row, with the table name
        // bound as a parameter. It has to follow addLottery, since an update that matches no row
        // changes nothing and still succeeds.
        QVERIFY(fx.db().SQLExecute(
            QStringLiteral(
                "update LOTTERIES set PARAMETERS = 'p=1', URL = 'https://x.invalid/', CHECKNUMBERS = 1029, "
                "ASSERTCALC = 'a', REJ = 'r', NUDGE = 'n' where LOTTERYTABLE = ?"),
            {l.table}));
        QVERIFY(fx.db().Commit());

        // The query has neither a condition nor an order, so the test relies on the lottery added
        // above being the first row it yields.
        const auto rows = fx.db().SQLSelect(QStringLiteral("select * from LOTTERIES"));
        QVERIFY(rows && !rows->atEnd());
        // Read takes the row the result stands on, which is why atEnd is ruled out first. It gets
        // no database, so it can judge the row's own values but not its relations to other rows.
        const LotteryRow::Checked read = LotteryRow::Read(*rows);
        QVERIFY2(read.row, qPrintable(read.problem));
        // This refers into what read holds, so read must stay in scope as long as row is used. The
        // check before it leaves the test when there is no row, and so guards the dereference.
        const LotteryRow &row = *read.row;
        QCOMPARE(row.table, QStringLiteral("V007"));
        QCOMPARE(row.lotId, QStringLiteral("V007"));
        QCOMPARE(row.name, QStringLiteral("Joe's Lotto"));
        QCOMPARE(row.tableType, QStringLiteral("V"));
        QVERIFY(row.isVirtual());
        // No lottery V900 was added here. Read still passes the name on, because the name itself
        // is well formed.
        QCOMPARE(row.virtualMember, QStringLiteral("V900"));
        QCOMPARE(row.lotteryType, 2);
        QCOMPARE(row.drawingDays, 0x22);
        QCOMPARE(row.drawTime, QStringLiteral("0930")); // a text, kept as given
        QCOMPARE(row.minPool, 3);
        QCOMPARE(row.maxPool, 44);
        QCOMPARE(row.minBonus1, 5);
        QCOMPARE(row.maxBonus1, 21);
        QCOMPARE(row.minBonus2, 6);
        QCOMPARE(row.maxBonus2, 12);
        QCOMPARE(row.numbersDrawn, 8);
        // This test sets neither this value nor the field size, so the 6 here and the 2 further
        // down are what a fixture lottery reads as when left alone.
        QCOMPARE(row.numbersPlayed, 6);
        QCOMPARE(row.parameters, QStringLiteral("p=1"));
        QCOMPARE(row.url, QStringLiteral("https://x.invalid/"));
        QCOMPARE(row.fieldSize, 2);
        QCOMPARE(row.checkSettings, 1029);
        QCOMPARE(row.assertCalc, QStringLiteral("a"));
        QCOMPARE(row.rejections, QStringLiteral("r"));
        QCOMPARE(row.nudge, QStringLiteral("n"));
    }

    // The rows the program writes itself read: a virtual lottery made of two lotteries keeps
    // "MUL" as its drawing time and no field size.
    void virtualLotteryReads()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        // Both lotteries have to be stored before the candidates are asked for, because that list
        // is handed on to Create as the members.
        QVERIFY(fx.addLottery(FixtureDatabase::Lottery(QStringLiteral("Midday"), QStringLiteral("L001"))));
        QVERIFY(fx.addLottery(FixtureDatabase::Lottery(QStringLiteral("Evening"), QStringLiteral("L002"))));
        const auto members = VirtualLotteries::Candidates(fx.db());
        QVERIFY(members && members->size() == 2);
        // Create answers with a problem text, and an empty one means success. Comparing it with an
        // empty string makes a failure print its reason.
        QCOMPARE(VirtualLotteries::Create(fx.db(), *members, QStringLiteral("Both (VL)")), QString());

        // Unlike Checked, Found holds its row directly and not behind a pointer or optional, so
        // test it as a condition before using the row.
        const LotteryRow::Found found =
            LotteryRow::Find(fx.db(), LotteryRow::Key::Name, QStringLiteral("Both (VL)"));
        QVERIFY2(found, qPrintable(found.problem));
        QVERIFY(found.row.isVirtual());
        QCOMPARE(found.row.drawTime, QStringLiteral("MUL"));
    }

    // A row holds only what the program stores in a definition; anything else written into it
    // (by a script, by hand, by another program) is named, and no row comes back. The values
    // at the edges of what the program makes still read.
    void onlyWhatTheProgramStoresReads_data()
    {
        // The assignment is the text after "set" in an update of the one lottery. It may name
        // several columns where the values are only accepted together.
        QTest::addColumn<QString>("assignment");
        QTest::addColumn<QString>("problem"); // empty: the row reads
        QTest::newRow("drawn below one") << "NUMBERSDRAWN = -3"
                                         << "NUMBERSDRAWN is -3";
        // This value still fits an int, so it is the range check that has to refuse it and not the
        // conversion.
        QTest::newRow("drawn at the int's end") << "NUMBERSDRAWN = 2147483647"
                                                << "NUMBERSDRAWN is 2147483647";
        // 4294967302 is 2 to the power of 32, plus 6. Cut to 32 bits it would become a believable
        // 6, so the expected text wants the whole number back.
        QTest::newRow("drawn beyond an int") << "NUMBERSDRAWN = 4294967302"
                                             << "NUMBERSDRAWN is 4294967302";
        // Subtracting these two limits would overflow an int. The lower limit is expected to be
        // named first, before the two are compared.
        QTest::newRow("widest pool") << "MINPOOLNUMBER = -2147483648, MAXPOOLNUMBER = 2147483647"
                                     << "MINPOOLNUMBER is -2147483648";
        QTest::newRow("inverted pool") << "MINPOOLNUMBER = 49, MAXPOOLNUMBER = 1"
                                       << "MAXPOOLNUMBER is 1, lower";
        QTest::newRow("unknown type") << "LOTTERYTYPE = 99999"
                                      << "LOTTERYTYPE is 99999";
        QTest::newRow("drawn as a word") << "NUMBERSDRAWN = 'six'"
                                         << "NUMBERSDRAWN holds \"six\"";
        // The fraction must be refused, not rounded down to 6.
        QTest::newRow("drawn as a fraction") << "NUMBERSDRAWN = 6.5"
                                             << "NUMBERSDRAWN holds \"6.5\"";
        // The bytes are the characters 49, so a reader that turned the blob into text would see a
        // good number. The way the value is stored counts too.
        QTest::newRow("pool as a blob") << "MAXPOOLNUMBER = x'3439'"
                                        << "MAXPOOLNUMBER holds";
        QTest::newRow("days beyond the week") << "DRAWINGDAYS = 128"
                                              << "DRAWINGDAYS is 128";
        QTest::newRow("field size") << "FIELDSIZE = 100"
                                    << "FIELDSIZE is 100, but the digits of a number lie between 0 and 3";
        // Three columns change together: MUL is only accepted for a virtual lottery, and the type
        // V only with a table whose name begins with V.
        QTest::newRow("virtual lottery's time") << "DRAWTIME = 'MUL', LOTTERYTABLE = 'V001', TABLETYPE = 'V'"
                                                << "";
        QTest::newRow("a lottery's time of many") << "DRAWTIME = 'MUL'"
                                                  << "DRAWTIME is \"MUL\"";
        // The name begins with L, so the check of the kind alone would let it pass; the characters
        // after L001 are what make it invalid.
        QTest::newRow("table name") << "LOTTERYTABLE = 'L001; drop'"
                                    << "not a valid table name";
        QTest::newRow("virtual member") << "VIRTUALMEMBER = 'V1 x'"
                                        << "VIRTUALMEMBER \"V1 x\" is not a valid table name";
        QTest::newRow("time past midnight") << "DRAWTIME = '2500'"
                                            << "DRAWTIME is \"2500\"";
        // SQLite builds the million characters itself, which keeps the statement short. Only the
        // start of the message is compared, since the value has to be shortened in it.
        QTest::newRow("time of a megabyte") << "DRAWTIME = printf('%.1000000c', '1')"
                                            << "DRAWTIME is";
        QTest::newRow("time with a colon") << "DRAWTIME = '21:00'"
                                           << "DRAWTIME is \"21:00\"";
        // Three digits without a leading zero, written as a number, are still accepted.
        QTest::newRow("older version's time") << "DRAWTIME = 930"
                                              << "";
        QTest::newRow("no time") << "DRAWTIME = null"
                                 << "";
        QTest::newRow("empty bonus pools") << "MINBONUSPOOLNUMBER1 = null, MAXBONUSPOOLNUMBER1 = null"
                                           << "";
        QTest::newRow("virtual lottery's field size")
            << "FIELDSIZE = null, LOTTERYTABLE = 'V001', TABLETYPE = 'V'"
            << "";
        // TABLETYPE is the kind of its table, as the program writes it: the first letter of the
        // table's name, D, L or V. The main window would refill a plain lottery said to be
        // virtual from members it has none of, and so empty it.
        QTest::newRow("plain lottery said virtual")
            << "TABLETYPE = 'V'"
            << "TABLETYPE is \"V\", but the kind of its drawing table L001 is \"L\"";
        QTest::newRow("type in lower case")
            << "TABLETYPE = 'v'"
            << "TABLETYPE is \"v\", but the kind of its drawing table L001 is \"L\"";
        QTest::newRow("no type") << "TABLETYPE = null"
                                 << "TABLETYPE is empty, but the kind of its drawing table L001 is \"L\"";
        QTest::newRow("unknown type letter") << "TABLETYPE = 'X'"
                                             << "TABLETYPE is \"X\", but the kind";
        // The byte is the letter L, so the message shows the very letter that is wanted. The row
        // is refused all the same, because the value is a blob and not a text.
        QTest::newRow("type as a blob") << "TABLETYPE = x'4c'"
                                        << "TABLETYPE is \"L\", but the kind";
        QTest::newRow("virtual type on a built-in table") << "LOTTERYTABLE = 'D001', TABLETYPE = 'V'"
                                                          << "the kind of its drawing table D001 is \"D\"";
        // Here type and first letter agree, so comparing the two would find nothing. The letter
        // itself has to be one of the known kinds.
        QTest::newRow("table of no kind")
            << "LOTTERYTABLE = 'X001', TABLETYPE = 'X'"
            << "LOTTERYTABLE \"X001\" begins with none of the letters D, L and V";
        // SQLite reads a table's name in either case, as older versions sometimes wrote it.
        QTest::newRow("table in lower case") << "LOTTERYTABLE = 'l001'"
                                             << "";
        // The kind is the first letter in upper case, so l001 gives L. The type is compared
        // exactly, and l is refused although it equals the letter as written in the table's name.
        QTest::newRow("table in lower case, type too")
            << "LOTTERYTABLE = 'l001', TABLETYPE = 'l'"
            << "TABLETYPE is \"l\", but the kind of its drawing table l001 is \"L\"";
        QTest::newRow("largest pool") << "MINPOOLNUMBER = 0, MAXPOOLNUMBER = 999"
                                      << "";
    }
    void onlyWhatTheProgramStoresReads()
    {
        QFETCH(QString, assignment);
        QFETCH(QString, problem);
        TempEnvironment env;
        FixtureDatabase fx;
        QVERIFY(fx.addLottery(FixtureDatabase::Lottery(QStringLiteral("Lotto"), QStringLiteral("L001"))));
        // The clause is appended because column names cannot be bound as parameters. There is no
        // condition, so it changes each row in the table, here the one lottery just added.
        QVERIFY(fx.db().SQLExecute(QStringLiteral("update LOTTERIES set ") + assignment));
        QVERIFY(fx.db().Commit());

        // The lookup goes by name because several of the assignments change LOTTERYTABLE, while
        // none touches LOTTERYNAME.
        const LotteryRow::Found found =
            LotteryRow::Find(fx.db(), LotteryRow::Key::Name, QStringLiteral("Lotto"));
        // The empty case needs its own branch: each string contains the empty one, so the check
        // further down would prove nothing for it.
        if (problem.isEmpty()) {
            QVERIFY2(found, qPrintable(found.problem));
            return;
        }
        // A Found that is merely false would not say why. The outcome has to show that the row was
        // there and was refused.
        QCOMPARE(found.outcome, LotteryRow::Found::Damaged);
        QVERIFY2(found.problem.contains(problem), qPrintable(found.problem));
        QVERIFY(found.problem.size() < 200); // a megabyte is not repeated to the user
        QVERIFY(found.message(QStringLiteral("Lotto"))
                    .startsWith(u"The lottery \"Lotto\" cannot be used: its definition is damaged ("));
    }

    // A row is read with its relations to the others, as another program may have left them:
    // every row a broken relation takes in is refused by Find (both ends: the lottery whose table
    // a second row names, and that row), each row it leaves alone still reads, the one-call check
    // of the table names it, and the lists get every row with its reason.
    void relationsBetweenRows_data()
    {
        // The statements run on the lotteries of AddLotteryFamily. VIRTUALMEMBER stands in the
        // member's row and names the table of the virtual lottery it belongs to, so a broken link
        // is written at the member's end but takes in both.
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("refused"); // the lotteries Find refuses
        QTest::addColumn<QString>("problem");     // in each refusal and the table's; empty: none
        // The second row has a LOTID and a name of its own, so the shared table is the only clash.
        // The names differ in case alone, and SQLite takes both for the same table.
        QTest::newRow("two rows, one table")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, "
               "MAXPOOLNUMBER) "
               "values ('l001', 'S', 'Shadow', 'L', 6, 49)"
            << QStringList{QStringLiteral("Lotto"), QStringLiteral("Shadow")}
            << "\"Lotto\" names the drawing table L001 and \"Shadow\" names it as \"l001\"";
        // One name is listed for two rows. Both carry it, so the loop over the listed rows expects
        // each of them to be refused.
        QTest::newRow("two rows, one name")
            << "update LOTTERIES set LOTTERYNAME = 'Lotto' where LOTTERYTABLE = 'L002'"
            << QStringList{QStringLiteral("Lotto")} << "two lotteries are named \"Lotto\"";
        // The text looked for is itself an SQL statement: the refusal has to contain an update
        // that would give the second row another name.
        QTest::newRow("two rows, one name letter case aside")
            << "update LOTTERIES set LOTTERYNAME = 'LOTTO' where LOTTERYTABLE = 'L002'"
            << QStringList{QStringLiteral("Lotto"), QStringLiteral("LOTTO")}
            << "update LOTTERIES set LOTTERYNAME = 'new name' where LOTTERYTABLE = 'L002'";
        QTest::newRow("two rows, one LOTID letter case aside")
            << "update LOTTERIES set LOTID = 'v004' where LOTTERYTABLE = 'L003'"
            << QStringList{QStringLiteral("Lotto C"), QStringLiteral("Lotto BC")}
            << "\"Lotto C\" and \"Lotto BC\" have the LOTIDs \"v004\" and \"V004\"";
        QTest::newRow("a member that is virtual")
            << "insert into LOTTERIES (LOTTERYTABLE, LOTID, LOTTERYNAME, TABLETYPE, NUMBERSDRAWN, "
               "MAXPOOLNUMBER, "
               "DRAWTIME, VIRTUALMEMBER) values ('V005', 'V005', 'Lotto BCD', 'V', 6, 49, 'MUL', 'V004')"
            << QStringList{QStringLiteral("Lotto BC"), QStringLiteral("Lotto BCD")}
            << "\"Lotto BCD\" is a virtual lottery, and a virtual lottery is no member of another";
        // Here both ends of the relation are the same row, so only one lottery is refused.
        QTest::newRow("a member that is itself")
            << "update LOTTERIES set VIRTUALMEMBER = 'V004' where LOTTERYTABLE = 'V004'"
            << QStringList{QStringLiteral("Lotto BC")} << "\"Lotto BC\" is a member of itself";
        QTest::newRow("a member of a plain lottery")
            << "update LOTTERIES set VIRTUALMEMBER = 'L001' where LOTTERYTABLE = 'L002'"
            << QStringList{QStringLiteral("Lotto"), QStringLiteral("Lotto B")}
            << "\"Lotto B\" is a member of \"Lotto\" (L001), which is no virtual lottery";
        // V004 and v004 are one table to SQLite, but the link between a member and its virtual
        // lottery has to match letter for letter.
        QTest::newRow("a member in another case")
            << "update LOTTERIES set VIRTUALMEMBER = 'v004' where LOTTERYTABLE = 'L002'"
            << QStringList{QStringLiteral("Lotto B"), QStringLiteral("Lotto BC")}
            << "names the drawing table V004 of \"Lotto BC\" only in other letter case";
        // A virtual lottery left behind (by an import of only some lotteries) joins nothing.
        QTest::newRow("a member of a missing virtual lottery")
            << "update LOTTERIES set VIRTUALMEMBER = 'V009' where LOTTERYTABLE = 'L001'" << QStringList()
            << "";
        // Dropping the table leaves the row in LOTTERIES as it was, and the row still reads: these
        // checks do not ask whether the drawing table exists.
        QTest::newRow("a member without its drawing table") << "drop table L003" << QStringList() << "";
    }
    void relationsBetweenRows()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, refused);
        QFETCH(QString, problem);
        TempEnvironment env;
        FixtureDatabase fx;
        QVERIFY(AddLotteryFamily(fx));
        // The commit only runs when the statement succeeded.
        QVERIFY(fx.db().SQLExecute(statement) && fx.db().Commit());

        QString error;
        // An empty optional means that the list as a whole could not be read. A damaged row does
        // not cause that: it comes as an entry with a name and a problem but no row.
        const std::optional<QList<LotteryRow::Listed>> listed = LotteryRow::ReadAll(fx.db(), &error);
        QVERIFY2(listed, qPrintable(error));
        for (const LotteryRow::Listed &entry : *listed) {
            const QString shown = entry.name + QStringLiteral(": ") + entry.problem;
            // In a case that refuses nothing the list is empty, so no entry gets in here and each
            // one has to read.
            if (refused.contains(entry.name)) {
                QVERIFY2(!entry.row && entry.problem.contains(problem), qPrintable(shown));
                continue;
            }
            QVERIFY2(entry.row, qPrintable(shown));
            // Find must agree with the list. The lookup uses the table name from the row just
            // read, so this covers a second key besides the name.
            const LotteryRow::Found found =
                LotteryRow::Find(fx.db(), LotteryRow::Key::Table, entry.row->table);
            QVERIFY2(found, qPrintable(found.problem));
        }
        // The loop above only sees what ReadAll returned, and would not notice a refused lottery
        // missing from it. Asking Find for each expected name closes that gap.
        for (const QString &name : refused) {
            const LotteryRow::Found found = LotteryRow::Find(fx.db(), LotteryRow::Key::Name, name);
            QCOMPARE(found.outcome, LotteryRow::Found::Damaged);
            QVERIFY2(found.problem.contains(problem), qPrintable(found.problem));
        }
        // TableProblem gives one text for the whole table, empty when no relation is broken. The
        // two cases are told apart because a search for an empty text would succeed on any answer.
        const QString table = LotteryRelations::TableProblem(fx.db());
        QVERIFY2(problem.isEmpty() ? table.isEmpty() : table.contains(problem), qPrintable(table));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestLotteryRow)
#include "tst_lotteryrow.moc"
