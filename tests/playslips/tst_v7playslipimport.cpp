/*
 * Feeds version-7 playslip definition texts to V7PlayslipImport and checks the text it hands back
 * for the current version. Unlike the version-6 import, nothing is converted here: the first line
 * decides whether the text is accepted and is exchanged for the current header, and the other
 * lines pass through. The second and third lines also serve as labels for the lottery and the
 * date. The final test saves the contents through PlayslipImportTarget and reads the file back
 * with PlayslipFile.
 */
#include "playslips/PlayslipFile.h"
#include "playslips/PlayslipImportTarget.h"
#include "playslips/V7PlayslipImport.h"
#include "support/TempEnvironment.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The result is returned without a check, so that the same helper serves for accepted and refused
// texts. The importer must keep the text itself, since the buffer is gone after the call.
V7PlayslipImport::ReadResult readV7(V7PlayslipImport &import, const QByteArray &text)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    return import.read(buffer);
}

} // namespace

class TestV7PlayslipImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The file is kept line for line under the current header, whatever its line ends.
    void accepted_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("lottery");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QByteArray>("written");
        // A label is what follows the two slashes, with the blank in front and the tab inside it
        // kept. Settings and special marks, as in the S000 line, pass through untouched.
        QTest::newRow("lf") << QByteArray("// QUORVANE V7 PLAYSLIP DEFINITION FILE\n// Old Lotto\n// 2019-03-04\t10:15\n"
                                          "A0:0\t// UOM = mm\nS000:Quick Pick\t10\t20\t// Special mark 0\n")
                            << u" Old Lotto"_s << u" 2019-03-04\t10:15"_s
                            << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Old Lotto\n// 2019-03-04\t10:15\n"
                                          "A0:0\t// UOM = mm\nS000:Quick Pick\t10\t20\t// Special mark 0\n");
        // A carriage return alone ends a line, and the last line gets a line end although the
        // source has none.
        QTest::newRow("cr, no last line end") << QByteArray("// QUORVANE V7 PLAYSLIP DEFINITION FILE\r// A\r// B\rA1:3")
                                              << u" A"_s << u" B"_s
                                              << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// A\n// B\nA1:3\n");
        // The pair counts as one line end; taken as two it would put an empty line after each
        // line. There is no third line, so the date label is empty.
        QTest::newRow("crlf") << QByteArray("// QUORVANE V7 PLAYSLIP DEFINITION FILE\r\n// A\r\n")
                              << u" A"_s << QString()
                              << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// A\n");
        QTest::newRow("header only") << QByteArray("// QUORVANE V7 PLAYSLIP DEFINITION FILE\n") << QString() << QString()
                                     << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n");
        // A line of two slashes has nothing after them, and "x" is shorter than the slashes
        // themselves. Both give an empty label without reading past the end, and both lines still
        // appear in the output.
        QTest::newRow("short lines") << QByteArray("// QUORVANE V7 PLAYSLIP DEFINITION FILE\n//\nx\n") << QString()
                                     << QString() << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n//\nx\n");
    }
    void accepted()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, lottery);
        QFETCH(QString, date);
        QFETCH(QByteArray, written);
        V7PlayslipImport import;
        QCOMPARE(readV7(import, text), V7PlayslipImport::ReadResult::Read);
        // Qt treats a null and an empty string as equal, so the rows need not say which of the two
        // a missing label is.
        QCOMPARE(import.lotteryLabel(), lottery);
        QCOMPARE(import.dateLabel(), date);
        QCOMPARE(import.contents(), written);
    }

    // Anything but the exact version-7 header is refused, and what was read before stays.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("text");
        // A file that is already in the current form is refused too.
        QTest::newRow("current header") << QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// X\n");
        // One blank after the header is enough for a refusal, so the line is compared whole and
        // not by its start.
        QTest::newRow("trailing blank") << QByteArray("// QUORVANE V7 PLAYSLIP DEFINITION FILE \n// X\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("xml") << QByteArray("<?xml version=\"1.0\"?><a/>");
    }
    void refused()
    {
        QFETCH(QByteArray, text);
        V7PlayslipImport import;
        // A good text goes in first, so that there is something a refused text could overwrite.
        QCOMPARE(readV7(import, "// QUORVANE V7 PLAYSLIP DEFINITION FILE\n// Kept\n"), V7PlayslipImport::ReadResult::Read);
        QCOMPARE(readV7(import, text), V7PlayslipImport::ReadResult::NotV7);
        QCOMPARE(import.errorString(), u"This does not appear to be a valid Quorvane V7 Playslip definition file."_s);
        // The refused text must leave the earlier label alone, although the error text has
        // changed.
        QCOMPARE(import.lotteryLabel(), u" Kept"_s);
    }

    // The imported file reads as a current definition, replaces an earlier one of that
    // lottery, and a missing folder is a failure, not a success.
    void savedAsCurrentDefinition()
    {
        // The Playslip Files folder is deliberately not made yet: the first save has to meet a
        // missing folder.
        TempEnvironment env;
        V7PlayslipImport import;
        QCOMPARE(readV7(import, "// QUORVANE V7 PLAYSLIP DEFINITION FILE\n// Old\n// 2019-03-04\t10:15\nA3:2\t// boards across\n"),
                 V7PlayslipImport::ReadResult::Read);
        QString error;
        QVERIFY(!PlayslipImportTarget::save(u"L004"_s, import.contents(), &error));
        QVERIFY(!error.isEmpty());

        // Making the file also provides the folder, so the next save differs from the failed one
        // in just this respect and has an earlier file to replace.
        env.makeFile(u"Documents/Quorvane v8 Files/Playslip Files/L004.dat"_s, "earlier\n");
        QVERIFY(PlayslipImportTarget::save(u"L004"_s, import.contents(), &error));
        QFile file(PlayslipFiles::userPath(u"L004"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        PlayslipDefinition definition;
        // The earlier content was no definition, so this succeeds only with the new text in place
        // and the current header on it.
        QVERIFY(PlayslipFile().read(file, definition));
        // The A3 line of the old file is the setting for the boards across, and its trailing
        // comment is not part of the value.
        QCOMPARE(definition.setting(PlayslipDefinition::BoardsAcross).value_or(QString()), u"2"_s);
    }
};

QTEST_GUILESS_MAIN(TestV7PlayslipImport)
#include "tst_v7playslipimport.moc"
