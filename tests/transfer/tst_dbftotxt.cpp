/*
 * Checks the reading of dBase tables and their conversion to text, first on the reader alone and
 * then through the windows. Tables are built in memory, so a test can change a header byte and
 * expect the reason that goes with it. The last test takes one table the whole way: converted to a
 * text file, that file read by the import window, and the drawings read back from the database.
 */
#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "transfer/ui/import/frmImportDelimited.h"
#include "transfer/ui/utilities/frmDBFtoTXT.h"
#include "transfer/utilities/DbfTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

// A dBase III table written byte by byte: DRAWDATE (8 characters), N1 and N2 (3 each), the
// records given (each with its deletion flag first).
QByteArray table(const QList<QByteArray> &records, int countOverride = -1, int headerExtra = 0)
{
    const int fields = 3;
    // 32 bytes of fixed header, 32 for each field and 1 for the end mark make 129. Any extra bytes
    // are written after the mark and belong to the header length too.
    const int header = 32 + 32 * fields + 1 + headerExtra;
    // The deletion flag and the three field widths: 15 bytes.
    const int recordLength = 1 + 8 + 3 + 3;
    // A negative override means the true count; 0 or more writes a count that need not match the
    // records.
    const int count = countOverride >= 0 ? countOverride : int(records.size());
    QByteArray bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[1] = 124; // last update 2024-05-06
    bytes[2] = 5;
    bytes[3] = 6;
    // Numbers in the header stand low byte first. Two of the count's four bytes are filled here
    // and the upper two stay zero, enough for 65,535 records.
    bytes[4] = char(count & 0xff);
    bytes[5] = char((count >> 8) & 0xff);
    bytes[8] = char(header & 0xff);
    bytes[9] = char(header >> 8);
    bytes[10] = char(recordLength);
    auto descriptor = [&](const QByteArray &name, char type, int width) {
        QByteArray d(32, '\0');
        // Overwrites as many bytes as the name has, so the descriptor stays 32 long and the rest
        // of the name stays zero.
        d.replace(0, name.size(), name);
        d[11] = type;
        d[16] = char(width);
        bytes += d;
    };
    descriptor("DRAWDATE", 'D', 8);
    descriptor("N1", 'N', 3);
    descriptor("N2", 'N', 3);
    bytes += '\r';
    bytes += QByteArray(headerExtra, ' ');
    for (const QByteArray &r : records)
        bytes += r;
    bytes += '\x1a';
    return bytes;
}

// Each record is 15 bytes, with the numbers aligned right by blanks. The star in front marks the
// second one as deleted.
const QList<QByteArray> Records{" 19990802  7 12", "*19990803  1  2", " 19990809 45  3"};

} // namespace

class TestDbfToTxt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsTheTable();
    void refusesATableThatDoesNotAddUp_data();
    void refusesATableThatDoesNotAddUp();
    void convertsAndImports();
};

void TestDbfToTxt::readsTheTable()
{
    QString error;
    const auto t = DbfTable::read(table(Records), &error);
    QVERIFY2(t, qPrintable(error));
    QCOMPARE(t->names, (QList<QByteArray>{"DRAWDATE", "N1", "N2"}));
    QCOMPARE(t->widths, (QList<int>{8, 3, 3}));
    // A deleted record is not dropped but written as a line of empty fields, so three records give
    // three lines after the names. Values keep their full width: 7 comes out with two blanks
    // before it.
    QCOMPARE(t->toText('\t'), QByteArray("DRAWDATE\tN1\tN2\r\t\t\r19990802\t  7\t 12\r19990809\t 45\t  3\r"));
    QCOMPARE(DbfTable::read(table({"*19990802  7 12"}), &error)->toText(','), QByteArray("DRAWDATE,N1,N2\r,,\r"));
}

void TestDbfToTxt::refusesATableThatDoesNotAddUp_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // 129 bytes of header, 45 of records and the end-of-file byte: 175 in all. The rows below each
    // break one thing in it.
    const QByteArray good = table(Records);
    QTest::newRow("shorter than a header") << good.left(20) << QStringLiteral("it is shorter than a table header.");
    QByteArray longHeader = good;
    longHeader[9] = 0x40; // header length 16,513
    QTest::newRow("header past the end") << longHeader << QStringLiteral("its header is longer than the file.");
    QByteArray noField = good;
    // A header of 40 leaves 8 bytes after the fixed 32, too few for a descriptor.
    noField[8] = 40;
    noField[9] = 0;
    QTest::newRow("no field") << noField << QStringLiteral("its header describes no field.");
    QByteArray badRecord = good;
    // The widths add up to 15. Three records of 20 would not fit in the file either, so the reason
    // expected here also requires the widths to be checked before the count.
    badRecord[10] = 20;
    QTest::newRow("record length") << badRecord << QStringLiteral("its record length does not match its field widths.");
    // Four records would need 129 + 60 = 189 bytes, more than the 175 there are.
    QTest::newRow("count past the end") << table(Records, 4) << QStringLiteral("it holds fewer records than its header counts.");
    QByteArray huge = good;
    // Byte 7 is the highest of the count, which becomes 2,147,483,651. That is beyond a signed
    // 32-bit integer, so a reader that let it turn negative would miss the shortage.
    huge[7] = char(0x80); // a count of over two thousand million records
    QTest::newRow("huge count") << huge << QStringLiteral("it holds fewer records than its header counts.");
}

void TestDbfToTxt::refusesATableThatDoesNotAddUp()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!DbfTable::read(bytes, &error));
    QCOMPARE(error, QStringLiteral("This file is not a dBase table that can be read: ") + reason);
}

// The window converts a table to CR-ended TAB text, refuses a damaged one without writing,
// and the tab-separated import reads what it wrote.
void TestDbfToTxt::convertsAndImports()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    FixtureDatabase::Lottery pair;
    pair.name = QStringLiteral("Pair");
    pair.table = QStringLiteral("L000");
    // Matches the two number columns, N1 and N2, of the table to be imported.
    pair.numbersDrawn = 2;
    QVERIFY(fx.addLottery(pair));

    frmDBFtoTXT window;
    window.show();
    auto *select = window.findChild<QPushButton *>(QStringLiteral("btnSelect"));
    auto *convert = window.findChild<QPushButton *>(QStringLiteral("btnConvert"));
    QVERIFY(!convert->isEnabled());
    prompter->queueFile(env.makeFile(QStringLiteral("lotto.csv"), "x"));
    QTest::mouseClick(select, Qt::LeftButton);
    QCOMPARE(prompter->messages().last(), QStringLiteral("This does not appear to be a .dbf file."));
    QVERIFY(!convert->isEnabled());

    // A wrong record length passes the selection, with the extension in capitals, and shows only
    // when the table is read. So the convert button is on and the refusal comes after the output
    // name was asked for.
    QByteArray damaged = table(Records);
    damaged[10] = 20;
    prompter->queueFile(env.makeFile(QStringLiteral("BAD.DBF"), damaged));
    QTest::mouseClick(select, Qt::LeftButton);
    QVERIFY(convert->isEnabled());
    const QString badOut = env.root() + QStringLiteral("/bad.txt");
    prompter->queueFile(badOut);
    QTest::mouseClick(convert, Qt::LeftButton);
    QVERIFY(prompter->messages().last().startsWith(QStringLiteral("This file is not a dBase table")));
    QVERIFY(!QFile::exists(badOut));
    // The name offered keeps the table's own and changes the extension.
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).last().file.suggestedName,
             QStringLiteral("BAD.txt"));

    prompter->queueFile(env.makeFile(QStringLiteral("lotto.dbf"), table(Records)));
    QTest::mouseClick(select, Qt::LeftButton);
    const QString text = env.root() + QStringLiteral("/lotto.txt");
    prompter->queueFile(text);
    QTest::mouseClick(convert, Qt::LeftButton);
    QCOMPARE(prompter->messages().last(), QStringLiteral("DBF file has been converted."));
    // Opened without text mode, so the CR line ends are compared as written.
    QFile out(text);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray("DRAWDATE\tN1\tN2\r\t\t\r19990802\t  7\t 12\r19990809\t 45\t  3\r"));

    // Year Month Day without separators, the names line skipped, the empty record line
    // passed over.
    frmImportDelimited import{frmImportDelimited::Kind::Tab};
    import.show();
    import.findChild<QComboBox *>(QStringLiteral("popSelectLottery"))->setCurrentText(QStringLiteral("Pair"));
    import.findChild<QComboBox *>(QStringLiteral("popDateFormat"))->setCurrentIndex(5);
    import.findChild<QComboBox *>(QStringLiteral("popDateSeparator"))->setCurrentIndex(16);
    import.findChild<QCheckBox *>(QStringLiteral("chkIgnore"))->setChecked(true);
    // The file just converted goes in unchanged; nothing is adapted for the import.
    prompter->queueFile(text);
    QTest::mouseClick(import.findChild<QPushButton *>(QStringLiteral("btnSelect")), Qt::LeftButton);
    QTest::mouseClick(import.findChild<QPushButton *>(QStringLiteral("btnImport")), Qt::LeftButton);
    // Three record lines were read, but the deleted record's holds just tabs, so two drawings are
    // stored.
    QCOMPARE(prompter->messages().last(), QStringLiteral("Importation was successful. 2 drawings were stored."));
    const auto rs = GlobalModule::db()->SQLSelect(QStringLiteral("select DRAWDATE, N1, N2 from L000 order by 1"));
    QVERIFY(rs);
    QCOMPARE(rs->RecordCount(), 2);
    // The run-together 19990802 is stored with dashes, and the padded numbers come back as
    // integers.
    QCOMPARE(rs->rows().at(0), (QVector<QVariant>{QStringLiteral("1999-08-02"), 7, 12}));
    QCOMPARE(rs->rows().at(1), (QVector<QVariant>{QStringLiteral("1999-08-09"), 45, 3}));
}

QTEST_MAIN(TestDbfToTxt)
#include "tst_dbftotxt.moc"
