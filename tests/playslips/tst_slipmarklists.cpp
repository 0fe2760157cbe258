/*
 * Tests the special mark and override lists of a playslip as text files and as cells the user
 * edits. The first half sends bytes through the readers and lists through the writers, and checks
 * that cell texts survive unchanged, even where they are no numbers. The second half deals with
 * coordinates, where a cell carries both its shown text and an exact value, so that switching
 * between inches and millimetres loses nothing. The final tables settle when a typed name and two
 * coordinates are enough to add a mark.
 */
#include "playslips/SlipMarkLists.h"

#include "platform/LineEnd.h"
#include "support/FailingDevice.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_SlipMarkLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Coordinates are passed without a locale in several tests, and their rows count on the
    // decimal point.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void specialMarkLines_data();
    void specialMarkLines();
    void overrideLines_data();
    void overrideLines();
    void filesReadBackWhatWasWritten();
    void unreadableFileIsReported();
    void unitSwitchesDoNotDrift_data();
    void unitSwitchesDoNotDrift();
    void editedTextIsReadAfresh();
    void addNeedsNameAndPositiveCoordinates_data();
    void addNeedsNameAndPositiveCoordinates();
    void addTakesTheUserForm_data();
    void addTakesTheUserForm();
};

namespace {

SpecialMark sm(const char *name, const char *h, const char *v)
{
    return {QString::fromUtf8(name), QString::fromUtf8(h), QString::fromUtf8(v)};
}

OverrideMark om(const char *id, const char *name, const char *h, const char *v)
{
    return {QString::fromUtf8(id), QString::fromUtf8(name), QString::fromUtf8(h), QString::fromUtf8(v)};
}

// QVERIFY returns without a value when it fails, so it cannot stand in a function that returns a
// list. A failed read is therefore only logged here, and the comparing is left to the caller.
QList<SpecialMark> readSpecial(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QList<SpecialMark> marks;
    QString error;
    if (!SlipMarkText::readSpecialMarks(buffer, marks, error))
        qWarning() << error;
    return marks;
}

QList<OverrideMark> readOverride(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QList<OverrideMark> marks;
    QString error;
    if (!SlipMarkText::readOverrides(buffer, marks, error))
        qWarning() << error;
    return marks;
}

} // namespace

// A line counts as a special mark only if tabs split it into exactly three fields. Other lines are
// skipped silently, without making the read fail.
void tst_SlipMarkLists::specialMarkLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<SpecialMark>>("expected");

    // Only the line end is cut off. The blanks around 88.50 belong to the cell and stay.
    QTest::newRow("three fields as they stand") << QByteArray("Quick Pick\t24.0\t 88.50 \r\n")
                                                << QList<SpecialMark>{sm("Quick Pick", "24.0", " 88.50 ")};
    QTest::newRow("empty cells still three fields") << QByteArray("\t\t\n") << QList<SpecialMark>{sm("", "", "")};
    // The tab at the end of the B line opens a fourth, empty field, which is enough to have the
    // line skipped.
    QTest::newRow("empty line, two and four fields skipped")
        << QByteArray("\nA\t1\nB\t1\t2\t\nC\t1\t2\n") << QList<SpecialMark>{sm("C", "1", "2")};
    // The header has one field, the units line two, and the S000 line four because of its trailing
    // comment, so no line of such a file passes for a mark.
    QTest::newRow("a definition file adds nothing")
        << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\nA0:0\t// Units\nS000:Extra\t10.00\t20.00\t// Special mark 0\n")
        << QList<SpecialMark>{};
}

void tst_SlipMarkLists::specialMarkLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<SpecialMark>, expected);
    QCOMPARE(readSpecial(file), expected);
}

// Overrides are read more loosely than special marks: missing fields are filled with empty text, a
// fifth field is dropped, and even an empty line gives a mark with four empty cells.
void tst_SlipMarkLists::overrideLines_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<OverrideMark>>("expected");

    QTest::newRow("key only, empty line")
        << QByteArray("1-0-5\n\n") << QList<OverrideMark>{om("1-0-5", "", "", ""), om("", "", "", "")};
    QTest::newRow("a definition line keeps its prefix, drops its comment")
        << QByteArray("O000:1-0-1\tBoard 1, number 1\t24.00\t88.50\t// Override mark\n")
        << QList<OverrideMark>{om("O000:1-0-1", "Board 1, number 1", "24.00", "88.50")};
}

void tst_SlipMarkLists::overrideLines()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<OverrideMark>, expected);
    QCOMPARE(readOverride(file), expected);
}

void tst_SlipMarkLists::filesReadBackWhatWasWritten()
{
    // A repeated name, a coordinate of "x" and empty cells are deliberate: the files hold the cell
    // texts as they stand, so ".50" must not come back as "0.50".
    const QList<SpecialMark> special{sm("Quick Pick", ".50", "1.250"), sm("Quick Pick", "x", ""), sm("", "3", "4")};
    const QList<OverrideMark> overrides{om("1-0-1", "Board 1, number 1", "24.00", "88.50"), om("", "", "", "")};
    const QString end = PlatformLineEnd();
    QCOMPARE(SlipMarkText::specialMarksText({}, end), QString());
    // An empty override is still written with its three tabs, so it keeps its line and reads back
    // as an empty mark.
    QCOMPARE(SlipMarkText::overridesText(overrides, end),
             QStringLiteral("1-0-1\tBoard 1, number 1\t24.00\t88.50") + end + QStringLiteral("\t\t\t") + end);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("marks.txt"));
    QString error;
    QVERIFY(SlipMarkText::writeFile(path, SlipMarkText::specialMarksText(special, end), error));
    QFile file(path);
    // Opened without the Text flag, the file hands over its line ends as written, so the reader
    // has to cope with those of the platform.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(readSpecial(file.readAll()), special);
    // The same QFile object is opened again below, and opening it while it is still open would
    // fail.
    file.close();

    QVERIFY(SlipMarkText::writeFile(path, SlipMarkText::overridesText(overrides, end), error));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(readOverride(file.readAll()), overrides);

    // The parent folder is not there and is not created, so the write has to fail and name the
    // path.
    QVERIFY(!SlipMarkText::writeFile(dir.filePath(QStringLiteral("missing/marks.txt")), QStringLiteral("x"), error));
    QVERIFY(error.contains(QStringLiteral("missing/marks.txt")));
}

void tst_SlipMarkLists::unreadableFileIsReported()
{
    FailingDevice device("A\t1\t2\n");
    QList<SpecialMark> marks;
    QString error;
    QVERIFY(!SlipMarkText::readSpecialMarks(device, marks, error));
    QVERIFY(!error.isEmpty());
    // The bytes given to the device include a complete, valid line, yet no mark may be handed out:
    // a failed read leaves no partial list.
    QVERIFY(marks.isEmpty());
}

// Rounded texts alone would drift. 88.5 mm shows as 3.484 inches, and 3.484 * 25.4 = 88.4936 would
// come back as 88.49. The exact value behind the text prevents this.
void tst_SlipMarkLists::unitSwitchesDoNotDrift_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inches");

    QTest::newRow("24 mm") << "24" << "0.945";
    QTest::newRow("88.5 mm") << "88.5" << "3.484";
    QTest::newRow("10.01 mm") << "10.01" << "0.394";
    QTest::newRow("-10 mm") << "-10" << "-0.394";
}

void tst_SlipMarkLists::unitSwitchesDoNotDrift()
{
    QFETCH(QString, typed);
    QFETCH(QString, inches);

    SlipCoordinate cell = SlipCoordinates::typed(typed, SlipUnit::Millimeters);
    // The round trip is compared with the text that typed() leaves in the cell, not with the raw
    // input, because typed() may already have formatted it.
    const QString shown = cell.text;
    // Twenty rounds would let even a small error per switch add up until it shows in the text.
    for (int round = 0; round < 20; ++round) {
        cell = SlipCoordinates::converted(cell, SlipUnit::Millimeters, SlipUnit::Inches);
        QCOMPARE(cell.text, inches);
        cell = SlipCoordinates::converted(cell, SlipUnit::Inches, SlipUnit::Millimeters);
        QCOMPARE(cell.text, shown);
    }
}

void tst_SlipMarkLists::editedTextIsReadAfresh()
{
    // A cell changed by hand after its last formatting converts from what it shows now.
    SlipCoordinate cell = SlipCoordinates::typed(QStringLiteral("24"), SlipUnit::Millimeters);
    // Only the text changes here, while the exact value still belongs to 24. Converting from that
    // old value would give 0.945 instead of the 1.000 that 25.4 mm makes.
    cell.text = QStringLiteral("25.4");
    QCOMPARE(SlipCoordinates::converted(cell, SlipUnit::Millimeters, SlipUnit::Inches).text, QStringLiteral("1.000"));
    // A text from a file has no exact value yet.
    QCOMPARE(SlipCoordinates::converted({QStringLiteral("1"), {}}, SlipUnit::Inches, SlipUnit::Millimeters),
             (SlipCoordinate{QStringLiteral("25.40"), 25.4}));
}

// The name only has to be non-empty, so blanks pass. Each coordinate must read as a number above
// zero.
void tst_SlipMarkLists::addNeedsNameAndPositiveCoordinates_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("v");
    QTest::addColumn<bool>("enabled");

    // A number may lack its leading zero, and reading stops at the first character that does not
    // fit, so "12abc" counts as 12.
    QTest::newRow("all given") << "Quick Pick" << ".5" << "12abc" << true;
    QTest::newRow("name of blanks") << "  " << "1" << "1" << true;
    QTest::newRow("no name") << "" << "1" << "1" << false;
    QTest::newRow("empty H") << "A" << "" << "1" << false;
    QTest::newRow("zero V") << "A" << "1" << "0" << false;
    QTest::newRow("negative H") << "A" << "-1" << "1" << false;
    QTest::newRow("V not a number") << "A" << "1" << "x1" << false;
    // In the English locale the comma ends the number, which leaves 0, and that is not positive.
    // The same text is accepted in the German row below, where the comma is the decimal sign.
    QTest::newRow("decimal comma reads its whole part") << "A" << "0,5" << "1" << false;
}

void tst_SlipMarkLists::addTakesTheUserForm_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("h");
    QTest::newRow("German") << u"de_DE"_s << u"0,5"_s;
    QTest::newRow("French") << u"fr_FR"_s << u",5"_s;
    QTest::newRow("Arabic") << u"ar_EG"_s << u"\u0660\u066B\u0665"_s;
}

void tst_SlipMarkLists::addTakesTheUserForm()
{
    QFETCH(QString, language);
    QFETCH(QString, h);
    QVERIFY(SlipCoordinates::canAddSpecialMark(u"Quick Pick"_s, h, h, QLocale(language)));
    // Zero stays refused in each of these languages, so the acceptance above comes from the value
    // that was read and not from a looser check.
    QVERIFY(!SlipCoordinates::canAddSpecialMark(u"Quick Pick"_s, h, u"0"_s, QLocale(language)));
}

void tst_SlipMarkLists::addNeedsNameAndPositiveCoordinates()
{
    QFETCH(QString, name);
    QFETCH(QString, h);
    QFETCH(QString, v);
    QFETCH(bool, enabled);
    QCOMPARE(SlipCoordinates::canAddSpecialMark(name, h, v), enabled);
}

QTEST_GUILESS_MAIN(tst_SlipMarkLists)
#include "tst_slipmarklists.moc"
