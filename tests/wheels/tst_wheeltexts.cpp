/*
 * Runs small wheel texts through ImportedWheel, PastedWheel and WheelLines and compares the shape,
 * lines or refusal that comes back. Each _data function fills a table, and Qt Test calls the
 * function of the same name once per row; QFETCH there picks columns by name and type, so both
 * must change together. The one test without a table holds its texts inline. Inputs live in
 * memory, and each run builds its own reader.
 */
#include "wheels/ImportedWheel.h"
#include "wheels/PastedWheel.h"
#include "wheels/WheelLines.h"

#include <QBuffer>
#include <QTest>

// The readers of wheels kept as text elsewhere (the importer's and the creator's), and the
// check that refuses lines contradicting the name they would be stored under.
class TestWheelTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importedText_data();
    void importedText();
    void pastedText_data();
    void pastedText();
    void pastedTextAsWheelFile();
    void formRefusal_data();
    void formRefusal();
};

void TestWheelTexts::importedText_data()
{
    QTest::addColumn<QByteArray>("input");
    // Empty means the text is no wheel; importedText() derives the expected isWheel() from it.
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("separatorName");
    QTest::addColumn<int>("k");
    // Highest number within the first k fields of the lines: the row with slashes expects 5, so
    // 5/6 adds its leading 5 but not the 6.
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("b");
    QTest::addColumn<QStringList>("wheelLines");
    QTest::newRow("commas, blanks around numbers, CR LF")
        << QByteArray("1, 2, 3\r\n4 ,5,6\r\n 2,5,9 \r\n") << QStringLiteral(",") << QStringLiteral(", [comma]") << 3
        << 9 << 3 << QStringList{QStringLiteral("1\t2\t3"), QStringLiteral("4\t5\t6"), QStringLiteral("2\t5\t9")};
    // Every line has its separator replaced, not only the first; a line written with another
    // one keeps it.
    QTest::newRow("dashes on every line, one line with slashes")
        << QByteArray("1-2\n3-4\n5/6\n") << QStringLiteral("-") << QStringLiteral("- [dash]") << 2 << 5 << 3
        << QStringList{QStringLiteral("1\t2"), QStringLiteral("3\t4"), QStringLiteral("5/6")};
    // The line splits into 1, empty, 2, empty, 3, so k is 5 while the highest number stays 3.
    QTest::newRow("two blanks make an empty field")
        << QByteArray("1  2  3\n") << QStringLiteral(" ") << QStringLiteral("[space]") << 5 << 3 << 1
        << QStringList{QStringLiteral("1\t\t2\t\t3")};
    // The first line sets k to 2, so 99 does not raise v above 4, yet it stays in the line. A
    // letter has no display name.
    QTest::newRow("a letter is a separator too; fields past k count for nothing")
        << QByteArray("1x2\n3x4x99\n") << QStringLiteral("x") << QString() << 2 << 4 << 2
        << QStringList{QStringLiteral("1\t2"), QStringLiteral("3\t4\t99")};
    // The blank line counts towards b, giving 3; pasted text skips such lines.
    QTest::newRow("blank line kept as a ticket") << QByteArray("1;2\n\n3;4") << QStringLiteral(";")
                                                 << QStringLiteral("; [semicolon]") << 2 << 4 << 3
                                                 << QStringList{QStringLiteral("1\t2"), QString(), QStringLiteral("3\t4")};
    // The first line alone decides: 123 has no separator, so the comma below it is not taken and
    // the counts stay 0. Reading still succeeds and keeps the lines.
    QTest::newRow("digits only: no wheel") << QByteArray("123\n4,5\n") << QString() << QString() << 0 << 0 << 0
                                           << QStringList{QStringLiteral("123"), QStringLiteral("4,5")};
    QTest::newRow("empty first line: no wheel") << QByteArray("\n1,2\n") << QString() << QString() << 0 << 0 << 0
                                                << QStringList{QString(), QStringLiteral("1,2")};
}

void TestWheelTexts::importedText()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, separator);
    QFETCH(QString, separatorName);
    QFETCH(int, k);
    QFETCH(int, v);
    QFETCH(int, b);
    QFETCH(QStringList, wheelLines);
    // Handed over unopened, so read() has to open it; the buffer works on input itself, which must
    // outlive it.
    QBuffer buffer(&input);
    ImportedWheel wheel;
    QVERIFY(wheel.read(buffer));
    QCOMPARE(wheel.separator(), separator);
    QCOMPARE(wheel.isWheel(), !separator.isEmpty());
    QCOMPARE(ImportedWheel::SeparatorName(wheel.separator()), separatorName);
    QCOMPARE(wheel.numbersPerTicket(), k);
    QCOMPARE(wheel.poolSize(), v);
    QCOMPARE(wheel.tickets(), b);
    QCOMPARE(wheel.wheelLines(), wheelLines);

    // The same object is read again: empty input must fail with a message even after a successful
    // read.
    QByteArray nothing;
    QBuffer empty(&nothing);
    QVERIFY(!wheel.read(empty));
    QVERIFY(!wheel.errorString().isEmpty());
}

void TestWheelTexts::pastedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("b");
    QTest::newRow("one line") << QStringLiteral("1-2-3-4-5-6") << 6 << 6 << 1;
    QTest::newRow("k from the first line") << QStringLiteral("3-7-12\r\n1-2\r\n") << 3 << 12 << 2;
    // Splitting leaves an empty fourth field, so k is 4 though only three numbers are there.
    QTest::newRow("trailing dash is a field") << QStringLiteral("1-2-3-\n") << 4 << 3 << 1;
    QTest::newRow("fields past k ignored, empty lines skipped")
        << QStringLiteral("1-2\n\n\r3-4-50\n") << 2 << 4 << 2;
    // Only the dash separates here, so k is 1 and the leading 7 is the number that counts.
    QTest::newRow("a TAB line is one field") << QStringLiteral("7\t8\t9") << 1 << 7 << 1;
    QTest::newRow("only empty lines") << QStringLiteral("\n\n\r\n") << 0 << 0 << 0;
    // Fields and lines are counted even without a number in them; v of 0 is what makes isWheel()
    // false.
    QTest::newRow("letters") << QStringLiteral("a-b\nc-d") << 2 << 0 << 2;
}

void TestWheelTexts::pastedText()
{
    QFETCH(QString, text);
    QFETCH(int, k);
    QFETCH(int, v);
    QFETCH(int, b);
    const PastedWheel::Shape shape = PastedWheel::Analyse(text);
    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    QCOMPARE(shape, (PastedWheel::Shape{k, v, b}));
    QCOMPARE(shape.isWheel(), k > 0 && v > 0 && b > 0);
}

void TestWheelTexts::pastedTextAsWheelFile()
{
    // A loaded file: TABs and blanks become dashes, every line ends with a line feed.
    QByteArray file("1\t2 3\r\n4  5\n\n");
    QBuffer buffer(&file);
    // Each TAB or blank gives its own dash, so the two blanks between 4 and 5 become 4--5; CR LF
    // shrinks to one line feed and the empty last line stays.
    QCOMPARE(PastedWheel::LoadText(buffer), QStringLiteral("1-2-3\n4--5\n\n"));

    // Stored: blanks around the text and each number dropped, dashes turned into TABs; a line
    // of blanks stays a line, whatever line ends surround it.
    QCOMPARE(PastedWheel::FileLines(QStringLiteral("  1-2 -3\r\t\n4 - 5-6\r\n\n")),
             (QStringList{QStringLiteral("1\t2\t3"), QString(), QStringLiteral("4\t5\t6")}));
}

void TestWheelTexts::formRefusal_data()
{
    // Read as k-v-b-t-m: 2-4-2-3-2.dat means 2 numbers per ticket from 4, 2 tickets, and 3 matches
    // of 2 drawn.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    // Empty when nothing is refused; otherwise the whole message, compared word for word.
    QTest::addColumn<QString>("refusal");
    const QStringList fine{QStringLiteral("1\t2"), QStringLiteral("3\t4")};
    QTest::newRow("fits") << QStringLiteral("2-4-2-2-2.dat") << fine << QString();
    QTest::newRow("t not given") << QStringLiteral("2-4-2-0-2.dat") << fine
                                 << QStringLiteral("The guarantee is incomplete: give both how many numbers match "
                                                   "and how many are drawn.");
    QTest::newRow("m not given") << QStringLiteral("2-4-2-2-0.dat") << fine
                                 << QStringLiteral("The guarantee is incomplete: give both how many numbers match "
                                                   "and how many are drawn.");
    QTest::newRow("t above m") << QStringLiteral("2-4-2-3-2.dat") << fine
                               << QStringLiteral("3 numbers cannot match when only 2 are drawn.");
    QTest::newRow("blank line") << QStringLiteral("1-4-3-1-1.dat")
                                << QStringList{QStringLiteral("1"), QStringLiteral(" "), QStringLiteral("4")}
                                << QStringLiteral("Line 2 is empty.");
    QTest::newRow("above v") << QStringLiteral("2-4-2-2-2.dat") << QStringList{QStringLiteral("1\t2"), QStringLiteral("3\t5")}
                             << QStringLiteral("Line 2 holds \"5\", which is not a number from 1 to 4.");
    QTest::newRow("zero") << QStringLiteral("2-4-2-2-2.dat") << QStringList{QStringLiteral("0\t2"), QStringLiteral("3\t4")}
                          << QStringLiteral("Line 1 holds \"0\", which is not a number from 1 to 4.");
    QTest::newRow("empty field") << QStringLiteral("2-4-2-2-2.dat")
                                 << QStringList{QStringLiteral("1\t"), QStringLiteral("3\t4")}
                                 << QStringLiteral("Line 1 holds \"\", which is not a number from 1 to 4.");
    // QString::toInt() would take +3 as 3, so a bare conversion does not satisfy this row.
    QTest::newRow("sign and blank") << QStringLiteral("2-4-2-2-2.dat")
                                    << QStringList{QStringLiteral("1\t2"), QStringLiteral("+3\t 4")}
                                    << QStringLiteral("Line 2 holds \"+3\", which is not a number from 1 to 4.");
    // What the library's save refuses itself (counts of lines and fields) is left to it.
    QTest::newRow("counts are the save's business")
        << QStringLiteral("3-4-5-2-2.dat") << fine << QString();
}

void TestWheelTexts::formRefusal()
{
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    QFETCH(QString, refusal);
    QCOMPARE(WheelLines::FormRefusal(name, lines), refusal);
}

// Creates just a QCoreApplication, so no display is needed; the moc include follows because the
// Q_OBJECT class sits in a .cpp file.
QTEST_GUILESS_MAIN(TestWheelTexts)
#include "tst_wheeltexts.moc"
