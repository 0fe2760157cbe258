/*
 * Builds mark workbooks from two small fixed tables, reads the written result back with
 * readWorkbook() and compares names, widths, cells, shading and page setup with the expected ones.
 * A _data slot supplies the switches and the expected sheet; the slot of the same name turns them
 * into Options, calls Build() and checks the outcome. The tests share just a constant moment and
 * the two table functions, so they can run alone or in another order. Suggested file names are
 * compared as plain strings, without a workbook.
 */
#include "support/WrittenWorkbook.h"

#include "core/Dates.h"
#include "playslips/PlayslipMarkWorkbook.h"
#include "spreadsheet/ExcelExporterWorkbook.h"
#include "spreadsheet/SheetName.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Marks = PlayslipMarkWorkbook::Marks;

namespace {

// Fixed, so that the footer and the creation stamp can be compared exactly. The one-digit month,
// day, hour and minute show the zero padding: 2024-03-09T08:05:00Z.
const QDateTime kMarkMoment(QDate(2024, 3, 9), QTime(8, 5, 0));

// Headings first, then the rows. The positions come as text in the forms the number conversion has
// to cope with: "12.50" becomes 12.5, "-1.25" keeps its sign, ".500" becomes 0.5 and "7" has no
// point at all. "Draws: 2" holds a colon itself, so its cell reads "Draws: 2:S" and the type
// letter is what follows the last colon.
PlayslipMarkWorkbook::MarkTable specialTable()
{
    return {{u"Mark Name"_s, u"H"_s, u"V"_s},
            {{u"Quick Pick"_s, u"12.50"_s, u"3.00"_s},
             {u"Draws: 2"_s, u"-1.25"_s, u"140.00"_s},
             {u"Bonus"_s, u".500"_s, u"7"_s}}};
}

// One column more than specialTable(), with the key in front. A key such as "1-1-1" looks like a
// date to a spreadsheet program, so it has to arrive as a string cell.
PlayslipMarkWorkbook::MarkTable overrideTable()
{
    return {{u"ID"_s, u"Mark Name"_s, u"H"_s, u"V"_s},
            {{u"1-0-7"_s, u"Board 1, number 7"_s, u"12.50"_s, u"30.00"_s},
             {u"1-1-1"_s, u"Bonus board 1, number 1"_s, u"40.00"_s, u"30.00"_s}}};
}

} // namespace

// Qt Test runs the private slots as tests and calls the matching _data slot first, so a new test
// must be a private slot and its data slot must carry the same name plus _data.
class TestPlayslipMarkWorkbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The spreadsheet settings decide the heading row (and with it the column widths), the
    // running number and the colour of the odd data rows; names and keys stay text, positions
    // become plain numbers.
    void layouts_data()
    {
        QTest::addColumn<int>("marks");
        QTest::addColumn<bool>("headerRow");
        QTest::addColumn<bool>("rowNumbers");
        // Chooses the colour of the first data row: 4 gives #98F898, 0 gives #FFD700 and -1 leaves
        // the row plain. Zero is therefore a real colour and does not mean "off".
        QTest::addColumn<int>("shading");
        QTest::addColumn<QStringList>("widths");
        // A cell is written as its content, a colon and its type: S for a string, N for a number.
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QStringList>("firstDataShading");

        const QStringList plain4{u"-"_s, u"-"_s, u"-"_s, u"-"_s};
        QTest::newRow("special marks, everything on")
            << int(Marks::Special) << true << true << 4 << QStringList{u"50"_s, u"150"_s, u"50"_s, u"50"_s}
            << QList<QStringList>{{u"#:S"_s, u"Mark Name:S"_s, u"H:S"_s, u"V:S"_s},
                                  {u"1:N"_s, u"Quick Pick:S"_s, u"12.5:N"_s, u"3:N"_s},
                                  {u"2:N"_s, u"Draws: 2:S"_s, u"-1.25:N"_s, u"140:N"_s},
                                  {u"3:N"_s, u"Bonus:S"_s, u"0.5:N"_s, u"7:N"_s}}
            << QStringList(4, u"#98F898"_s);
        // Without a heading row no column widths are expected either, and the data starts at row
        // 0.
        QTest::newRow("special marks, no heading row")
            << int(Marks::Special) << false << true << -1 << QStringList()
            << QList<QStringList>{{u"1:N"_s, u"Quick Pick:S"_s, u"12.5:N"_s, u"3:N"_s},
                                  {u"2:N"_s, u"Draws: 2:S"_s, u"-1.25:N"_s, u"140:N"_s},
                                  {u"3:N"_s, u"Bonus:S"_s, u"0.5:N"_s, u"7:N"_s}}
            << plain4;
        // The ID is part of the data, so it stays when the running number is off. The name is then
        // the second column and takes the 150 width; in the next case "#" pushes it, and the
        // width, to third place.
        QTest::newRow("overrides, no number column")
            << int(Marks::Overrides) << true << false << 0 << QStringList{u"50"_s, u"150"_s, u"50"_s, u"50"_s}
            << QList<QStringList>{{u"ID:S"_s, u"Mark Name:S"_s, u"H:S"_s, u"V:S"_s},
                                  {u"1-0-7:S"_s, u"Board 1, number 7:S"_s, u"12.5:N"_s, u"30:N"_s},
                                  {u"1-1-1:S"_s, u"Bonus board 1, number 1:S"_s, u"40:N"_s, u"30:N"_s}}
            << QStringList(4, u"#FFD700"_s);
        QTest::newRow("overrides, everything on")
            << int(Marks::Overrides) << true << true << -1
            << QStringList{u"50"_s, u"50"_s, u"150"_s, u"50"_s, u"50"_s}
            << QList<QStringList>{{u"#:S"_s, u"ID:S"_s, u"Mark Name:S"_s, u"H:S"_s, u"V:S"_s},
                                  {u"1:N"_s, u"1-0-7:S"_s, u"Board 1, number 7:S"_s, u"12.5:N"_s, u"30:N"_s},
                                  {u"2:N"_s, u"1-1-1:S"_s, u"Bonus board 1, number 1:S"_s, u"40:N"_s,
                                   u"30:N"_s}}
            << QStringList(5, u"-"_s);
    }
    void layouts()
    {
        QFETCH(int, marks);
        QFETCH(bool, headerRow);
        QFETCH(bool, rowNumbers);
        QFETCH(int, shading);
        QFETCH(QStringList, widths);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QStringList, firstDataShading);

        PlayslipMarkWorkbook::Options options;
        options.lotteryName = u"Jack's Lotto"_s;
        options.moment = kMarkMoment;
        options.headerRow = headerRow;
        options.rowNumbers = rowNumbers;
        options.shading = shading;
        const Marks kind = Marks(marks);
        const auto workbook = PlayslipMarkWorkbook::Build(
            kind, options, kind == Marks::Special ? specialTable() : overrideTable());
        const WrittenWorkbook w = readWorkbook(*workbook);
        // A null root leaves nothing to look up, so the test stops here instead of failing on the
        // details below.
        QVERIFY(!w.root.isNull());

        QCOMPARE(w.sheetName(), u"Jack's Lotto"_s);
        QCOMPARE(w.widths(), widths);
        // Compared before the loop, so that the loop does not ask for rows the sheet lacks.
        QCOMPARE(w.rows().size(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(w.cells(i), rows.at(i));
        // The heading shifts the data by one row: with it, row 1 has the chosen colour and row 2
        // is plain; without it, rows 0 and 1. The heading itself stays uncoloured in both colour
        // cases.
        const int firstData = headerRow ? 1 : 0;
        if (headerRow)
            QCOMPARE(w.shading(0), QStringList(rows.first().size(), u"-"_s));
        QCOMPARE(w.shading(firstData), firstDataShading);
        QCOMPARE(w.shading(firstData + 1), QStringList(rows.first().size(), u"-"_s));
        const XmlNode &setup = w.root.at(u"Worksheet/WorksheetOptions/PageSetup"_s);
        // In spreadsheet header codes &L and &R start the left and right parts, &P is the page
        // number and &N the page count.
        QCOMPARE(setup.child(u"Header"_s).attr(u"x:Data"_s), u"&LJack's Lotto&RPage &P of &N"_s);
        // The date and time go through the program's own long formats, so this checks where they
        // stand in the footer and not how they are spelled.
        QCOMPARE(setup.child(u"Footer"_s).attr(u"x:Data"_s),
                 u"&L"_s + GlobalModule::LongDate(kMarkMoment.date()) + u", "_s +
                     GlobalModule::LongTime(kMarkMoment.time()) + u"&RQuorvane"_s);
        QCOMPARE(w.root.at(u"DocumentProperties/Created"_s).text, u"2024-03-09T08:05:00Z"_s);
    }

    // An empty list still gives its heading row, or nothing at all without one.
    void emptyList()
    {
        PlayslipMarkWorkbook::Options options;
        options.lotteryName = u"Jack's Lotto"_s;
        const PlayslipMarkWorkbook::MarkTable empty{{u"Mark Name"_s, u"H"_s, u"V"_s}, {}};
        // Options starts with the heading row switched on; the single row counted here depends on
        // that default.
        QCOMPARE(readWorkbook(*PlayslipMarkWorkbook::Build(Marks::Special, options, empty)).rows().size(), 1);
        options.headerRow = false;
        QCOMPARE(readWorkbook(*PlayslipMarkWorkbook::Build(Marks::Special, options, empty)).rows().size(), 0);
    }

    // A lottery's name may hold what neither a sheet name nor a file name may: the sheet is
    // named as spreadsheet programs accept it, the file stays in the chosen folder.
    void namesFromTheLottery_data()
    {
        QTest::addColumn<QString>("lottery");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("specialFile");
        QTest::addColumn<QString>("overridesFile");
        QTest::newRow("plain") << u"Jack's Lotto"_s << u"Jack's Lotto"_s
                               << u"Jack's Lotto Playslip Special Marks.xls"_s
                               << u"Jack's Lotto Playslip Overrides.xls"_s;
        // The two rules differ: the sheet name loses / : [ ] * and ?, while the file name has just
        // the slash and the colon replaced and keeps the brackets, star and question mark.
        QTest::newRow("forbidden characters") << u"Day/Night: [NY] *?"_s << u"Day_Night_ _NY_ __"_s
                                              << u"Day_Night_ [NY] *? Playslip Special Marks.xls"_s
                                              << u"Day_Night_ [NY] *? Playslip Overrides.xls"_s;
        // The name has 39 characters and the sheet keeps the first 31, ending in "char". In the
        // file name the three characters "../" become two underscores, so it can't lead out of the
        // folder; its length is not cut.
        QTest::newRow("long and climbing")
            << u"../A lottery name of forty characters!!"_s << u".._A lottery name of forty char"_s
            << u"__A lottery name of forty characters!! Playslip Special Marks.xls"_s
            << u"__A lottery name of forty characters!! Playslip Overrides.xls"_s;
    }
    void namesFromTheLottery()
    {
        QFETCH(QString, lottery);
        QFETCH(QString, sheet);
        QFETCH(QString, specialFile);
        QFETCH(QString, overridesFile);
        PlayslipMarkWorkbook::Options options;
        options.lotteryName = lottery;
        const WrittenWorkbook w =
            readWorkbook(*PlayslipMarkWorkbook::Build(Marks::Overrides, options, overrideTable()));
        QCOMPARE(w.sheetName(), sheet);
        QVERIFY(w.sheetName().size() <= SheetName::MaxLength);
        QCOMPARE(PlayslipMarkWorkbook::SuggestedFileName(Marks::Special, lottery), specialFile);
        QCOMPARE(PlayslipMarkWorkbook::SuggestedFileName(Marks::Overrides, lottery), overridesFile);
    }
};

// A core application without a GUI is enough here. The moc include has to follow the class,
// because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TestPlayslipMarkWorkbook)
#include "tst_playslipmarkworkbook.moc"
