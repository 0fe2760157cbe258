/*
 * Runs version-6 playslip setup files, built in memory as XML, through V6PlayslipImport and checks
 * what comes out. Each test follows one path: settings become XML bytes, read() takes them from a
 * device, and definition() or fileText() then turns what was read into the current form for a
 * chosen lottery. Reading has to come first and to succeed, and it needs a number of columns per
 * board above 0, which is why nearly every input here carries that element. The last test takes
 * the written text on through PlayslipImportTarget to a file on disk.
 */
#include "playslips/PlayslipDefinition.h"
#include "playslips/PlayslipFile.h"
#include "playslips/PlayslipImportTarget.h"
#include "playslips/V6PlayslipImport.h"
#include "support/FixtureDatabase.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

using K = PlayslipDefinition;

namespace {

// A version-6 setup file with these settings under one first-level element.
QByteArray v6File(const QList<QPair<QByteArray, QByteArray>> &settings)
{
    // The settings sit at the third level, inside the root and one group element, which is the
    // depth the importer looks at. Names and values go in unescaped, so a value with an ampersand
    // or an opening angle bracket would make the XML malformed.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<playslip>\n <settings>\n";
    for (const auto &[name, value] : settings)
        xml += "  <" + name + ">" + value + "</" + name + ">\n";
    return xml + " </settings>\n</playslip>\n";
}

// The buffer ends with this call, so the importer has to hold everything it needs once read()
// returns; the tests ask for the definition only afterwards.
V6PlayslipImport::ReadResult readV6(V6PlayslipImport &import, const QByteArray &xml)
{
    QBuffer buffer;
    // The data goes in before open(), because QBuffer ignores setData() on an open buffer.
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    return import.read(buffer);
}

// Name, id, highest main number and highest bonus number. With 10 marks along one side of a board,
// a pool of 49 needs 5 lines of marks, the figure several tests expect.
const PlayslipTargetLottery kLotto49{QStringLiteral("Lotto 6/49"), QStringLiteral("L001"), 49, 0};

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase() first, and
// calls a test once for each row of the slot of the same name ending in _data. Every call makes
// its own V6PlayslipImport, so no row depends on another.
class TestV6PlayslipImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The C locale writes a decimal point, so results do not depend on the machine the tests run
    // on. A test that needs another locale sets it for itself.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // A file of the old program holds its lengths as that program's system wrote them: with a
    // point, or in the form of the system it is read on.
    void lengthsInEitherForm_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("height");
        // In German the point groups thousands, so reading this text by the locale's rules alone
        // would not give 190.5.
        QTest::newRow("point under German") << u"de_DE"_s << QByteArray("190.5");
        QTest::newRow("comma under German") << u"de_DE"_s << QByteArray("190,5");
        QTest::newRow("point under French") << u"fr_FR"_s << QByteArray("190.5");
        QTest::newRow("point under Arabic") << u"ar_EG"_s << QByteArray("190.5");
        QTest::newRow("point under English") << u"en_US"_s << QByteArray("190.5");
    }
    void lengthsInEitherForm()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, height);
        // Set before both read() and definition(), so the row holds whichever of the two turns the
        // text into a number.
        QLocale::setDefault(QLocale(language));
        V6PlayslipImport import;
        const auto result =
            readV6(import, v6File({{"playslip_height", height}, {"columns_per_board_value", "10"}}));
        const PlayslipDefinition d = import.definition(kLotto49, QDateTime(QDate(2026, 1, 2), QTime(9, 30)));
        // Put back before the first comparison: a failing QCOMPARE returns from the function at
        // once and would leave the row's locale in force for the tests that follow.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(result, V6PlayslipImport::ReadResult::Read);
        // The height of the old slip arrives as the width of the new one, with a point under each
        // of the languages.
        QCOMPARE(d.setting(K::SlipWidth).value_or(QString()), u"190.5"_s);
    }

    // A length comes in the number form of the system the file was made on (a decimal comma
    // under de_DE) and goes into the definition in the plain form.
    void lengthsInTheSystemsNumberForm()
    {
        // Stays in force to the end of the test, so that reading, building the definition and
        // writing the text all run under German.
        const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
        V6PlayslipImport import;
        QCOMPARE(readV6(import, v6File({{"playslip_height", "190,5"},
                                        {"first_mark_vertical", "12,5"},
                                        {"columns_per_board_value", "10"}})),
                 V6PlayslipImport::ReadResult::Read);
        const QDateTime made(QDate(2026, 1, 2), QTime(9, 30));
        // 190.5 less 12.5 is 178. Both numbers must have been read with their comma for this to
        // come out, and a whole result is written without decimals.
        QCOMPARE(import.definition(kLotto49, made).setting(K::FirstMarkHor).value_or(QString()),
                 QStringLiteral("178"));
        // The text is written under the German locale too and still has a point. The line end in
        // front of A1 makes the match start at the beginning of a line.
        QVERIFY(import.fileText(kLotto49, made).contains("\nA1:190.5\t// playslip horizontal width\n"));
    }

    // The quarter turn: heights become widths, a vertical position becomes the margin from
    // the slip's width, and the counts follow the chosen lottery.
    void axesSwapped()
    {
        V6PlayslipImport import;
        QCOMPARE(readV6(import, v6File({{"lottery_name", "Old Lotto"},
                                        {"playslip_date", "2004-05-06"},
                                        {"units_of_measure", "False"},
                                        {"playslip_height", "190.5"},
                                        {"playslip_width", "82.5"},
                                        {"first_mark_vertical", "12.5"},
                                        {"first_mark_horizontal", "20.25"},
                                        {"bonus_mark_vertical", "40"},
                                        {"mark_width", "3"},
                                        {"mark_height", "5"},
                                        {"board_delta_vertical", "30"},
                                        {"board_delta_horizontal", "31"},
                                        {"columns_per_board_value", "10"}})),
                 V6PlayslipImport::ReadResult::Read);
        QCOMPARE(import.lotteryName().value_or(u"?"_s), QStringLiteral("Old Lotto"));
        QCOMPARE(import.playslipDate().value_or(u"?"_s), QStringLiteral("2004-05-06"));

        const PlayslipDefinition d = import.definition(kLotto49, QDateTime(QDate(2026, 1, 2), QTime(9, 30)));
        // "False" for the unit means millimetres, code 0.
        QCOMPARE(d.setting(K::Unit).value_or(QString()), QStringLiteral("0"));
        QCOMPARE(d.setting(K::SlipWidth).value_or(QString()), QStringLiteral("190.5"));
        QCOMPARE(d.setting(K::SlipHeight).value_or(QString()), QStringLiteral("82.5"));
        // A position is measured from the other edge after the turn, so it is taken from the
        // slip's new width: 190.5 - 12.5 = 178. The position along the other axis, 20.25, passes
        // over unchanged.
        QCOMPARE(d.setting(K::FirstMarkHor).value_or(QString()), QStringLiteral("178"));
        QCOMPARE(d.setting(K::FirstMarkVer).value_or(QString()), QStringLiteral("20.25"));
        // The first bonus mark turns the same way: 190.5 - 40 = 150.5.
        QCOMPARE(d.setting(K::FirstBonusMarkHor).value_or(QString()), QStringLiteral("150.5"));
        // Sizes and the distances between boards have no edge to be measured from, so they just
        // change places: the old mark height of 5 becomes the width, and the vertical board
        // distance of 30 becomes the horizontal one.
        QCOMPARE(d.setting(K::MarkWidth).value_or(QString()), QStringLiteral("5"));
        QCOMPARE(d.setting(K::MarkHeight).value_or(QString()), QStringLiteral("3"));
        QCOMPARE(d.setting(K::BoardHorInterval).value_or(QString()), QStringLiteral("30"));
        QCOMPARE(d.setting(K::BoardVerInterval).value_or(QString()), QStringLiteral("31"));
        // The old columns per board become the rows. The columns are then worked out from the
        // lottery: 49 numbers in 10 rows need 5 columns, the last of them not full.
        QCOMPARE(d.setting(K::MarkRows).value_or(QString()), QStringLiteral("10"));
        QCOMPARE(d.setting(K::MarkColumns).value_or(QString()), QStringLiteral("5"));
        // The file has no element for the mark direction or the override, so these two values come
        // from the importer.
        QCOMPARE(d.setting(K::MarkDirection).value_or(QString()), QStringLiteral("5"));
        QCOMPARE(d.setting(K::UseOverride).value_or(QString()), QStringLiteral("0"));
        // The setting must be absent, not empty or 0. The check is therefore made on the optional
        // itself, since value_or() would hide the difference.
        QVERIFY(!d.setting(K::BoardDirection)); // the file gave no direction
        QVERIFY(!d.setting(K::PenWeight));

        // The written text: the chosen lottery's name, no A5 and no A28 line, and it reads
        // back as a current definition.
        const QByteArray text = import.fileText(kLotto49, QDateTime(QDate(2026, 1, 2), QTime(9, 30)));
        // The lines are fetched with value(), which gives an empty array past the end, so a text
        // that is too short fails the comparison instead of stopping the program.
        const QList<QByteArray> lines = text.split('\n');
        QCOMPARE(lines.value(0), QByteArray("// QUORVANE V8 PLAYSLIP DEFINITION FILE"));
        QCOMPARE(lines.value(1), QByteArray("// Lotto 6/49"));
        // Only the date and the tab after it are checked; the form of the time that follows is
        // left open.
        QVERIFY(lines.value(2).startsWith("// 2026-01-02\t"));
        QVERIFY(text.contains("\nA1:190.5\t// playslip horizontal width\n"));
        // A6 directly after A4 shows that A5 was left out, as the file gave no board direction. A4
        // is 0 because the file gave no number of boards.
        QVERIFY(text.contains("\nA4:0\t// boards down\nA6:"));
        QVERIFY(text.endsWith("A27:0\t// Do not use override\n"));
        QVERIFY(!text.contains("\nA28"));
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        PlayslipDefinition back;
        // PlayslipFile is the reader for current definitions, so the written text has to satisfy
        // it, header included, and 178 has to survive the way out and back.
        QVERIFY(PlayslipFile().read(buffer, back));
        QCOMPARE(back.setting(K::FirstMarkHor).value_or(QString()), QStringLiteral("178"));
    }

    // boards_rows_per_playslip_value holds the boards in one row, so it gives the boards across
    // directly. The boards down are the count divided by it: 10 boards in rows of 5 give 2. The
    // direction code depends on the True or False of the file and also on the layout, as True
    // gives 2 for 5 across and 2 down, but 8 for a single column of 4.
    void boards_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("across");
        QTest::addColumn<QString>("down");
        QTest::addColumn<QString>("direction"); // empty: no A5

        const auto row = [](const char *name, QList<QPair<QByteArray, QByteArray>> settings, const char *across,
                            const char *down, const char *direction) {
            // Without this element read() would refuse the file. It is added at the end of the
            // lambda's own copy, so the order of the row's settings stays as given.
            settings.append(qMakePair(QByteArray("columns_per_board_value"), QByteArray("10")));
            QTest::newRow(name) << v6File(settings) << QString::fromLatin1(across)
                                << QString::fromLatin1(down) << QString::fromLatin1(direction);
        };
        row("10 boards in rows of 5, True", {{"boards_per_playslip_value", "10"},
            {"boards_rows_per_playslip_value", "5"}, {"board_play_direction", "True"}}, "5", "2", "2");
        row("10 boards in rows of 5, False", {{"boards_per_playslip_value", "10"},
            {"boards_rows_per_playslip_value", "5"}, {"board_play_direction", "False"}}, "5", "2", "5");
        row("4 boards one per row", {{"boards_per_playslip_value", "4"},
            {"boards_rows_per_playslip_value", "1"}, {"board_play_direction", "True"}}, "1", "4", "8");
        // The division drops the remainder: 10 / 3 gives 3 boards down, and the tenth board adds
        // no row. The file names no direction, so none is expected.
        row("10 boards in rows of 3", {{"boards_per_playslip_value", "10"},
            {"boards_rows_per_playslip_value", "3"}}, "3", "3", "");
        // A single row of boards is one board down, as is a single board.
        row("one row of 5 boards", {{"boards_per_playslip_value", "5"},
            {"boards_rows_per_playslip_value", "5"}}, "5", "1", "");
        row("one board", {{"boards_per_playslip_value", "1"},
            {"boards_rows_per_playslip_value", "1"}}, "1", "1", "");
        // The order of the elements does not decide the result.
        row("rows before count", {{"board_play_direction", "True"}, {"boards_rows_per_playslip_value", "5"},
            {"boards_per_playslip_value", "10"}}, "5", "2", "2");
        // A missing count is taken as 0, and 0 / 5 gives 0 boards down.
        row("no board count", {{"boards_rows_per_playslip_value", "5"}}, "5", "0", "");
        // A row length of 0 must not lead to a division by zero; the boards down are then 0
        // whatever the count.
        row("rows of 0", {{"boards_per_playslip_value", "4"},
            {"boards_rows_per_playslip_value", "0"}}, "0", "0", "");
    }
    void boards()
    {
        QFETCH(QByteArray, xml);
        V6PlayslipImport import;
        QCOMPARE(readV6(import, xml), V6PlayslipImport::ReadResult::Read);
        // An empty QDateTime will do here, since only settings are compared and not the date line
        // of the written text.
        const PlayslipDefinition d = import.definition(kLotto49, {});
        QFETCH(QString, across);
        QCOMPARE(d.setting(K::BoardsAcross).value_or(QString()), across);
        QFETCH(QString, down);
        QCOMPARE(d.setting(K::BoardsDown).value_or(QString()), down);
        QFETCH(QString, direction);
        // An absent direction turns into an empty string here, which is how the rows express that
        // no A5 is expected.
        QCOMPARE(d.setting(K::BoardDirection).value_or(QString()), direction);
    }

    void choices_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<QByteArray>("value");
        // Held as an int, the type under which the key is handed to setting() below.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mm") << QByteArray("units_of_measure") << QByteArray("False") << int(K::Unit) << u"0"_s;
        QTest::newRow("inches") << QByteArray("units_of_measure") << QByteArray("True") << int(K::Unit) << u"1"_s;
        // An empty unit gives the same code as True, so inches are what remains when the text is
        // not "False".
        QTest::newRow("empty unit") << QByteArray("units_of_measure") << QByteArray("") << int(K::Unit) << u"1"_s;
        QTest::newRow("oval") << QByteArray("mark_shape") << QByteArray("True") << int(K::Shape) << u"1"_s;
        // "yes" does not count as True, so the shape falls back to block, code 0.
        QTest::newRow("block") << QByteArray("mark_shape") << QByteArray("yes") << int(K::Shape) << u"0"_s;
        // The codes run the other way round from those of the shape: True gives 0 here and 1
        // there.
        QTest::newRow("black") << QByteArray("mark_color") << QByteArray("True") << int(K::Color) << u"0"_s;
        QTest::newRow("blue") << QByteArray("mark_color") << QByteArray("False") << int(K::Color) << u"1"_s;
        // Element names are matched without regard to case.
        QTest::newRow("capitals") << QByteArray("MARK_Shape") << QByteArray("True") << int(K::Shape) << u"1"_s;
        // A count is read from the digits at the start of the text and cut, not rounded: "2.9x"
        // gives 2.
        QTest::newRow("count fraction") << QByteArray("first_row_indent_value") << QByteArray("2.9x") << int(K::MarkOffset) << u"2"_s;
        // A count below zero becomes 0 instead of passing into the definition.
        QTest::newRow("negative count") << QByteArray("bonus_row_indent_value") << QByteArray("-3") << int(K::BonusMarkOffset) << u"0"_s;
    }
    void choices()
    {
        QFETCH(QByteArray, element);
        QFETCH(QByteArray, value);
        V6PlayslipImport import;
        // The added columns let the file through; none of the rows sets that element itself, so
        // the two cannot clash.
        QCOMPARE(readV6(import, v6File({{element, value}, {"columns_per_board_value", "7"}})),
                 V6PlayslipImport::ReadResult::Read);
        QFETCH(int, key);
        QFETCH(QString, expected);
        QCOMPARE(import.definition(kLotto49, {}).setting(key).value_or(QString()), expected);
    }

    // The number of mark columns is the pool divided by the rows, rounded up. With 10 rows, 49 and
    // 50 both need 5 columns and 51 needs a sixth. With 2 bonus rows, 20 numbers need 10 columns
    // and 21 need 11, while a lottery without bonus numbers gets 0.
    void columnsFollowTheLottery_data()
    {
        QTest::addColumn<int>("maxPool");
        QTest::addColumn<int>("maxBonus");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("bonusColumns");
        QTest::newRow("49") << 49 << 20 << u"5"_s << u"10"_s;
        QTest::newRow("50") << 50 << 0 << u"5"_s << u"0"_s;
        QTest::newRow("51") << 51 << 21 << u"6"_s << u"11"_s;
    }
    void columnsFollowTheLottery()
    {
        V6PlayslipImport import;
        QCOMPARE(readV6(import, v6File({{"columns_per_board_value", "10"}, {"bonus_cols_per_board_value", "2"}})),
                 V6PlayslipImport::ReadResult::Read);
        QFETCH(int, maxPool);
        QFETCH(int, maxBonus);
        // The two highest numbers reach the importer only here, with the lottery, so one file that
        // was read can serve lotteries of different sizes.
        const PlayslipDefinition d = import.definition({u"X"_s, u"L002"_s, maxPool, maxBonus}, {});
        QFETCH(QString, columns);
        QCOMPARE(d.setting(K::MarkColumns).value_or(QString()), columns);
        // The old bonus columns become bonus rows by the same quarter turn as the main marks.
        QCOMPARE(d.setting(K::BonusMarkRows).value_or(QString()), QStringLiteral("2"));
        QFETCH(QString, bonusColumns);
        QCOMPARE(d.setting(K::BonusMarkColumns).value_or(QString()), bonusColumns);
    }

    // Refusals: not XML, and a file that leaves the columns per board at 0.
    void refused_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("result");
        // The elements are left open, so the text ends before the XML is well formed.
        QTest::newRow("not xml") << QByteArray("<a><b>") << int(V6PlayslipImport::ReadResult::NotXml);
        // Without any bytes there is no root element, which counts as not being XML rather than as
        // missing columns.
        QTest::newRow("empty") << QByteArray() << int(V6PlayslipImport::ReadResult::NotXml);
        QTest::newRow("columns 0") << v6File({{"columns_per_board_value", "0"}})
                                   << int(V6PlayslipImport::ReadResult::NoColumns);
        // An element that is missing altogether is refused in the same way as one that says 0.
        QTest::newRow("no columns") << v6File({{"playslip_height", "190"}})
                                    << int(V6PlayslipImport::ReadResult::NoColumns);
        // Settings straight under the root are not settings.
        QTest::newRow("too shallow") << QByteArray("<p><columns_per_board_value>7</columns_per_board_value></p>")
                                     << int(V6PlayslipImport::ReadResult::NoColumns);
    }
    void refused()
    {
        QFETCH(QByteArray, xml);
        V6PlayslipImport import;
        QFETCH(int, result);
        QCOMPARE(int(readV6(import, xml)), result);
        // Both kinds of refusal must leave words that can be shown to the user.
        QVERIFY(!import.errorString().isEmpty());
    }

    // A second file starts from nothing: what the first gave does not leak into it.
    void secondFileStartsClean()
    {
        V6PlayslipImport import;
        QCOMPARE(readV6(import, v6File({{"lottery_name", "First"}, {"playslip_height", "190"},
                                        {"board_play_direction", "True"}, {"columns_per_board_value", "9"}})),
                 V6PlayslipImport::ReadResult::Read);
        // The same object reads again, now from a file that has just the element read() insists
        // on.
        QCOMPARE(readV6(import, v6File({{"columns_per_board_value", "7"}})), V6PlayslipImport::ReadResult::Read);
        QVERIFY(!import.lotteryName());
        const PlayslipDefinition d = import.definition(kLotto49, {});
        // A length the file does not give is written as 0, while a missing board direction stays
        // absent. Had the first file leaked through, the width would be 190.
        QCOMPARE(d.setting(K::SlipWidth).value_or(QString()), QStringLiteral("0"));
        QVERIFY(!d.setting(K::BoardDirection));
        // 49 / 7 gives 7 columns. The 9 of the first file would have given 6.
        QCOMPARE(d.setting(K::MarkColumns).value_or(QString()), QStringLiteral("7"));
    }

    // Writing for a lottery found by its name, apostrophe included, replaces its file.
    void savedForTheChosenLottery()
    {
        TempEnvironment env;
        // save() needs this folder to be there already: the version-7 tests show that it fails
        // without it.
        env.makeFolder(QStringLiteral("Documents/Quorvane v8 Files/Playslip Files"));
        FixtureDatabase fixture;
        FixtureDatabase::Lottery l007(u"Jack's Pick"_s, u"L007"_s);
        l007.maxPool = 40;
        l007.maxBonus1 = 12;
        QVERIFY(fixture.addLottery(l007));

        QString refusal;
        // The apostrophe is in the name that is not found as well, so the refusal must come from
        // the missing lottery and must quote the name unchanged.
        QVERIFY(!PlayslipImportTarget::lookup(QStringLiteral("Nobody's"), &refusal));
        QCOMPARE(refusal, QStringLiteral("The lottery \"Nobody's\" could not be found."));
        const auto lottery = PlayslipImportTarget::lookup(QStringLiteral("Jack's Pick"), &refusal);
        QVERIFY(lottery);
        QCOMPARE(lottery->lotId, QStringLiteral("L007"));
        QCOMPARE(lottery->maxBonusPool1, 12);

        const QString path = PlayslipFiles::userPath(lottery->lotId);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\n");
        // Closed before saving, so that the old bytes are on disk and this object holds no handle
        // on the file that is about to be replaced.
        old.close();
        V6PlayslipImport import;
        QCOMPARE(readV6(import, v6File({{"columns_per_board_value", "8"}})), V6PlayslipImport::ReadResult::Read);
        QString error;
        // The text is made for the lottery that was looked up, so its name and highest numbers
        // come from the database and not from the setup file.
        QVERIFY(PlayslipImportTarget::save(lottery->lotId, import.fileText(*lottery, QDateTime::currentDateTime()),
                                           &error));
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        // The new header at the very start shows that the old content was replaced and not added
        // to. The apostrophe stands in the name line as it is.
        QVERIFY(text.startsWith("// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Jack's Pick\n"));
        QVERIFY(text.contains("\nA19:5\t"));

        // An id that could leave the folder names no file.
        QVERIFY(!PlayslipImportTarget::save(QStringLiteral("../x"), "data", &error));
        // The refused id must also come with words in the error text.
        QVERIFY(!error.isEmpty());
    }
};

// A QCoreApplication is enough, as nothing here opens a window. The moc include that follows is
// needed because a class with Q_OBJECT is declared in a source file instead of a header.
QTEST_GUILESS_MAIN(TestV6PlayslipImport)
#include "tst_v6playslipimport.moc"
