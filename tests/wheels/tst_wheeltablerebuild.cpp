/*
 * Checks the rebuilding of the WHEELS table, which is cleared and then filled from the user's
 * wheel files and, after those, from the shipped catalogue. Unusable files and lines are collected
 * in a report and do not stop the run, whereas a missing catalogue makes the whole rebuild fail
 * and leaves the old rows. The main test sets up one example of each case and compares the report,
 * the status texts, the table and the summary. Files have to be in place before the run, since it
 * reads the folders as they are at that moment.
 */
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"
#include "wheels/WheelLibrary.h"
#include "wheels/WheelTableRebuild.h"

#include <QTest>

using namespace GlobalModule;

namespace {

QStringList rows(Database &db)
{
    QStringList out;
    // The five number columns follow the order of the file name, so a row for 3-7-7-2-3 reads
    // 3|7|7|2|3 between description and location.
    const auto set = db.SQLSelect(QStringLiteral("select wheelname, wheeldesc, numbersdrawn, numbersperwheel, "
                                                 "numberoftickets, numbersmatch, ifnumbersdrawn, wheellocation "
                                                 "from WHEELS order by wheelname"));
    for (const auto &row : set->rows()) {
        QStringList fields;
        for (const QVariant &value : row)
            fields << value.toString();
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

const QString kUserFolder = QStringLiteral("Documents/Quorvane v8 Files/Wheels/");

} // namespace

class TestWheelTableRebuild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nameTest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("candidate");
        QTest::addColumn<bool>("wheel");
        // The first test wants at least six characters and the extension .dat in either case:
        // "a.dat" has five and fails, "ab.dat" has six and passes though it is no wheel name.
        QTest::newRow("five characters") << "a.dat" << false << false;
        QTest::newRow("six characters") << "ab.dat" << true << false;
        QTest::newRow("capital extension") << "6-10-20-3-6.DAT" << true << true;
        QTest::newRow("other extension") << "6-10-20-3-6.txt" << false << false;
        QTest::newRow("wheel") << "6-10-20-3-6.dat" << true << true;
    }

    void nameTest()
    {
        QFETCH(QString, name);
        QFETCH(bool, candidate);
        QFETCH(bool, wheel);
        QCOMPARE(WheelTableRebuild::IsCandidateName(name), candidate);
        // A file becomes a row only if it passes both tests. What IsWheelName says about names
        // that fail the first is left open here.
        QCOMPARE(candidate && IsWheelName(name), wheel);
    }

    void rebuildsFromUserFilesAndCatalogue()
    {
        TempEnvironment env;
        FixtureDatabase fixture;
        Database &db = fixture.db();
        // No file or catalogue line backs this row, so it has to disappear. Its absence from the
        // final table shows that the old rows were cleared.
        QVERIFY(InsertWheel(db, QStringLiteral("9-9-9-9-9.dat"), QStringLiteral("DOCS")) && db.Commit());
        env.makeFile(kUserFolder + QStringLiteral("a.dat"));               // too short: not looked at
        env.makeFile(kUserFolder + QStringLiteral("ab.dat"));              // taken, but not a wheel name
        env.makeFile(kUserFolder + QStringLiteral("6-10-20-3-6.DAT"));     // keeps its capitals
        env.makeFile(kUserFolder + QStringLiteral("3-7-7-2-3.dat"));       // also in the catalogue
        env.makeFile(kUserFolder + QStringLiteral("notes.txt"));
        env.makeFile(kUserFolder + QStringLiteral("sub/5-6-6-3-5.dat"));   // subfolders are not seen
        env.makeFile(QStringLiteral("App/Wheels/wheelmap.dat"),
                     "3-7-7-2-3.dat\tFano\t3\t7\t7\t2\t3\n"                       // the user's copy stands
                     "\n"                                                         // 2: empty
                     "5-10-6-3-5.dat\tdesc\t5\t10\n"                              // 3: too few fields
                     "5-10-6-3-5.dat\tdesc\t5\t10\tsix\t3\t5\n"                   // 4: letters
                     "6-49-1234-4-6.dat\tit's grouped\t6\t49\t1234\t4\t6\textra\n" // extra field ignored
                     "../../x.dat\tescape\t1\t1\t1\t1\t1\n"                       // 6: not a wheel name
                     "6-10-20-3-6.dat\tmismatch\t6\t10\t21\t3\t6\r\n"             // 7: numbers differ
                     "5-6-6-3-5.dat\tsix\t5\t6\t6\t3\t5\n"
                     "5-6-6-3-5.dat\tagain\t5\t6\t6\t3\t5\n");                    // 9: twice
        QStringList statuses;
        const auto report = WheelTableRebuild::Run(db, [&](const QString &s) { statuses << s; });
        QVERIFY2(report.done, qPrintable(report.error));
        // The two user rows are 6-10-20-3-6.DAT and 3-7-7-2-3.dat. The two catalogue rows are
        // 6-49-1234-4-6.dat and the first 5-6-6-3-5.dat.
        QCOMPARE(report.userRows, 2);
        QCOMPARE(report.catalogueRows, 2);
        QCOMPARE(report.skippedFiles, QStringList{QStringLiteral("ab.dat: not a wheel name (k-v-b-t-m.dat)")});
        QCOMPARE(report.skippedLines.size(), 6);
        for (const auto &[index, start] : {std::pair{0, "line 2:"}, {1, "line 3:"}, {2, "line 4:"},
                                           {3, "line 6: \"../../x.dat\" is not"}, {4, "line 7: its numbers"},
                                           {5, "line 9: UNIQUE"}})
            QVERIFY2(report.skippedLines.at(index).startsWith(QLatin1String(start)),
                     qPrintable(report.skippedLines.at(index)));
        // Files are announced in order of name, and before their names are fully checked, so
        // ab.dat gets a status although it is skipped. The catalogue has one status for all its
        // lines.
        QCOMPARE(statuses, (QStringList{QStringLiteral("Clearing WHEELS table..."),
                                        QStringLiteral("Loading 3-7-7-2-3.dat from DOCS..."),
                                        QStringLiteral("Loading 6-10-20-3-6.DAT from DOCS..."),
                                        QStringLiteral("Loading ab.dat from DOCS..."),
                                        QStringLiteral("Populating wheels table, please wait . . .")}));
        // Rows from user files get a description built from the name, while catalogue rows keep
        // the one in their line. The first row therefore does not say "Fano", which shows that the
        // user's copy stood.
        QCOMPARE(rows(db),
                 (QStringList{
                     QStringLiteral("3-7-7-2-3.dat|7 wheeled suggestions (2 numbers match if 3/7 numbers drawn)|3|7|7|2|3|DOCS"),
                     QStringLiteral("5-6-6-3-5.dat|six|5|6|6|3|5|PROG"),
                     QStringLiteral("6-10-20-3-6.DAT|20 wheeled suggestions (3 numbers match if 6/10 numbers drawn)|6|10|20|3|6|DOCS"),
                     QStringLiteral("6-49-1234-4-6.dat|it's grouped|6|49|1234|4|6|PROG"),
                 }));
        QVERIFY(!db.InTransaction());
        const QString summary = WheelTableRebuild::Summary(report);
        QVERIFY(summary.startsWith(QStringLiteral("WHEELS table has been successfully rebuilt.\n\n"
                                                  "These wheel files in your wheel folder could not be added:\n"
                                                  "ab.dat: ")));
        QVERIFY(summary.contains(QStringLiteral("\n\nThese lines of the wheel catalogue could not be added:\nline 2:")));
    }

    void failureLeavesTheTableAsItWas()
    {
        TempEnvironment env;
        FixtureDatabase fixture;
        Database &db = fixture.db();
        QVERIFY(InsertWheel(db, QStringLiteral("9-9-9-9-9.dat"), QStringLiteral("PROG")) && db.Commit());
        // This file alone would give a valid row. It must not appear afterwards, as the rebuild is
        // all or nothing.
        env.makeFile(kUserFolder + QStringLiteral("6-10-20-3-6.dat"));
        // No catalogue.
        const auto report = WheelTableRebuild::Run(db);
        QVERIFY(!report.done);
        QVERIFY2(report.error.contains(QStringLiteral("wheelmap.dat")), qPrintable(report.error));
        // One row, the old one: neither the clearing nor the user's wheel may survive the failure,
        // and no transaction may stay open.
        QCOMPARE(rows(db).size(), 1);
        QVERIFY(rows(db).first().startsWith(QStringLiteral("9-9-9-9-9.dat|")));
        QVERIFY(!db.InTransaction());
    }

    void longListsAreCut()
    {
        // The report is filled by hand, as the summary needs nothing but its fields.
        WheelTableRebuild::Report report;
        report.done = true;
        for (int i = 1; i <= 25; ++i)
            report.skippedLines << QStringLiteral("line %1: x").arg(i);
        const QStringList lines = WheelTableRebuild::Summary(report).split(QLatin1Char('\n'));
        QCOMPARE(lines.last(), QStringLiteral("… and 5 more."));
        QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("line 20: x"));
    }
};

QTEST_GUILESS_MAIN(TestWheelTableRebuild)
#include "tst_wheeltablerebuild.moc"
