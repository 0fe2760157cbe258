/*
 * Checks the printed summary of a playslip's settings at two levels. Body() turns Fields into a
 * list of lines, which sheetText() flattens into one string for comparison with text put together
 * from the section constants. Print() is run through a PageLayer with a scripted print dialog, and
 * the text of the resulting PDF shows where the pages break. Both start from sample(), which the
 * tests then adjust, so a change to one of its values has to be repeated in the section constants.
 */
#include "platform/PageLayer.h"
#include "playslips/PlayslipSettingsSheet.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;
using PlayslipSettingsSheet::Fields;
using PlayslipSettingsSheet::Line;

namespace {

// The body as it reads on paper: one text line per line ("/" before an italic heading, the
// indent as spaces, a mark's positions after " | "), a blank line for each further advance.
QString sheetText(const QList<Line> &lines)
{
    // The advance is the number of newlines after the text: 1 just ends the line, 2 leaves one
    // blank line below it. An x of 20 to 29 gives the two spaces seen in the expected text, and a
    // heading's x is ignored.
    QString out;
    for (const Line &line : lines) {
        out += line.kind == Line::Kind::Heading ? u"/"_s : QString(line.x / 10, u' ');
        out += line.text;
        if (line.kind == Line::Kind::Mark)
            out += u" | H: "_s + line.h + u" V: "_s + line.v;
        out += QString(line.advance, u'\n');
    }
    return out;
}

// Bonus fields and an override row are filled in although the bonus and override switches are left
// alone. The cases that expect those sections to be absent thus prove that the switches decide,
// not whether there is data.
Fields sample()
{
    Fields f;
    f.lottery = u"Jack's Lotto"_s;
    f.slipWidth = u"82.50"_s;
    f.slipHeight = u"190.00"_s;
    f.boardsAcross = u"1"_s;
    f.boardsDown = u"5"_s;
    f.boardPlayDirection = u"Top to bottom"_s;
    f.firstMarkHor = u"10.00"_s;
    f.firstMarkVer = u"20.00"_s;
    // Values are text and are printed as they come, so this one appears as ".00" without a leading
    // zero.
    f.boardHorInterval = u".00"_s;
    f.boardVerInterval = u"35.00"_s;
    f.firstBonusMarkHor = u"60.00"_s;
    f.firstBonusMarkVer = u"22.00"_s;
    f.markWidth = u"3.00"_s;
    f.markHeight = u""_s; // an empty field prints its label alone
    f.shape = u"Oval"_s;
    f.color = u"Black"_s;
    f.markPlayDirection = u"Left to right, then top to bottom"_s;
    f.markHorInterval = u"6.00"_s;
    f.markVerInterval = u"3.00"_s;
    f.markRows = u"10"_s;
    f.markColumns = u"8"_s;
    f.markOffset = u"0"_s;
    f.bonusMarkHorInterval = u"5.00"_s;
    f.bonusMarkVerInterval = u"4.00"_s;
    f.bonusMarkRows = u"2"_s;
    f.bonusMarkColumns = u"5"_s;
    f.bonusMarkOffset = u"1"_s;
    f.overrides = {{u"Board 1, number 1"_s, u"10.00"_s, u"20.00"_s}};
    return f;
}

// Relies on Fields starting out in millimetres, as sample() does not set the unit.
const QString kHead = u"/Playslip Settings\nUnit of Measure: millimeters\n"
                      "  Playslip Horizontal Size (H): 82.50\n  Playslip Vertical Size (V): 190.00\n\n"_s;
const QString kBoards = u"/Board Properties\n  Boards Across: 1\n  Boards Down: 5\n"
                        "  Board Play Direction: Top to bottom\n  1st Mark Horizontal Margin: 10.00\n"
                        "  1st Mark Vertical Margin: 20.00\n  Board Horizontal Interval: .00\n"
                        "  Board Vertical Interval: 35.00\n\n"_s;
const QString kBonusBoards = u"/Bonus Board Properties\n  1st Bonus Mark Horizontal Margin: 60.00\n"
                             "  1st Bonus Mark Vertical Margin: 22.00\n\n"_s;
// Split from kMarkLook because the shape line, and for an X the pen weight too, goes between the
// two. The blank after "Mark Vertical Size:" belongs to the label and stays when the value is
// empty.
const QString kMarkSize = u"/Mark Attributes\n  Mark Horizontal Size: 3.00\n  Mark Vertical Size: \n"_s;
const QString kMarkLook =
    u"  Mark Color: Black\n  Mark Play Direction: Left to right, then top to bottom\n\n"_s;
const QString kMarks = u"/Mark Properties\n  Mark Horizontal Interval: 6.00\n  Mark Vertical Interval: 3.00\n"
                       "  Mark Number of Rows: 10\n  Mark Number of Columns: 8\n  First Mark Offset: 0\n\n"_s;
const QString kBonusMarks = u"/Bonus Mark Properties\n  Bonus Mark Horizontal Interval: 5.00\n"
                            "  Bonus Mark Vertical Interval: 4.00\n  Bonus Mark Number of Rows: 2\n"
                            "  Bonus Mark Number of Columns: 5\n  First Bonus Mark Offset: 1\n\n"_s;
// Ends with a single newline, unlike the sections above, so no blank line follows the last special
// mark.
const QString kSpecial = u"/Special Marks\n  Quick Pick | H: 70.00 V: 5.00\n"_s;

} // namespace

class TestPlayslipSettingsSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sections by the lottery's kind, the shape and the override switch; values as shown.
    void body_data()
    {
        QTest::addColumn<bool>("bonus");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("special");
        QTest::addColumn<bool>("allowOverride");
        QTest::addColumn<QString>("expected");
        QTest::newRow("standard, oval")
            << false << QString() << false << false
            << kHead + kBoards + kMarkSize + u"  Mark Shape: Oval\n"_s + kMarkLook + kMarks;
        // The X shape alone brings the pen weight line; the oval above has none.
        QTest::newRow("bonus, X with special marks")
            << true << u"X"_s << true << false
            << kHead + kBoards + kBonusBoards + kMarkSize +
                   u"  Mark Shape: X\n  Mark Pen Weight: 3 pixels\n"_s + kMarkLook + kMarks + kBonusMarks +
                   kSpecial;
        // The lottery has a bonus here, yet with overrides allowed the board, bonus and mark
        // sections all disappear. What remains is the head, the special marks and the list of
        // coordinates.
        QTest::newRow("override") << true << QString() << true << true
                                  << kHead + kSpecial +
                                         u"\n/Override Mark Coordinates\n"
                                         "  Board 1, number 1 | H: 10.00 V: 20.00\n"_s;
        // The override section brings its own blank line in front. kHead already ends with one, so
        // two blank lines stand between them when there are no special marks.
        QTest::newRow("override, no special marks")
            << false << QString() << false << true
            << kHead + u"\n/Override Mark Coordinates\n  Board 1, number 1 | H: 10.00 V: 20.00\n"_s;
    }
    void body()
    {
        QFETCH(bool, bonus);
        QFETCH(QString, shape);
        QFETCH(bool, special);
        QFETCH(bool, allowOverride);
        QFETCH(QString, expected);
        Fields f = sample();
        f.isBonus = bonus;
        // An empty shape in the data means that the sample's "Oval" stays.
        if (!shape.isEmpty()) {
            f.shape = shape;
            f.penWeight = u"3"_s;
        }
        if (special)
            f.specialMarks = {{u"Quick Pick"_s, u"70.00"_s, u"5.00"_s}};
        f.allowOverride = allowOverride;
        QCOMPARE(sheetText(PlayslipSettingsSheet::Body(f)), expected);
    }

    // A list goes on at the top of the next page without its heading; one that fills its
    // page exactly leaves no empty page behind.
    void longListsGoOnOverPages()
    {
        // Prints a sheet with the given number of override rows and returns the text of its pages,
        // one entry a page. Overrides are allowed so that the list follows straight after the
        // short head. If the page can't begin, the result is empty and the size checks below fail.
        auto print = [](int rows) {
            Fields f = sample();
            f.allowOverride = true;
            f.overrides.clear();
            for (int i = 1; i <= rows; ++i)
                f.overrides << PlayslipSettingsSheet::MarkRow{u"Row %1"_s.arg(i), u"1.00"_s, u"2.00"_s};
            ScopedPrompter prompter;
            // The answer has to be waiting before begin(), since no user is there to accept the
            // dialog.
            prompter->queuePrintDialog(true);
            PageLayer page;
            if (!page.begin())
                return QStringList();
            PlayslipSettingsSheet::Print(page, f, QDateTime(QDate(2024, 3, 9), QTime(8, 5)));
            page.end();
            QStringList pages = pdfText(prompter->printedPdf()).split(u'\f');
            // A form feed ends each page's text, so one page splits into its text and an empty
            // piece; that last piece is dropped to make the size the page count.
            pages.removeLast();
            return pages;
        };
        const QStringList many = print(200);
        QVERIFY(many.size() > 1);
        // The multiline option lets ^ match at every line start, not just at the start of the
        // page. Being static, the expression can be used in the lambda below without a capture.
        static const QRegularExpression rowLine(u"^\\s*Row (\\d+)"_s, QRegularExpression::MultilineOption);
        auto rowsOn = [](const QString &page) {
            QList<int> numbers;
            for (auto it = rowLine.globalMatch(page); it.hasNext();)
                numbers << it.next().captured(1).toInt();
            return numbers;
        };
        const QList<int> first = rowsOn(many.at(0));
        // Measured and not fixed, because the number of rows that fit depends on fonts and paper.
        // As the rows count from 1, a last number equal to the count means that the page lost none
        // at its end.
        const int perFirstPage = int(first.size());
        QCOMPARE(first.last(), perFirstPage);
        QCOMPARE(rowsOn(many.at(1)).first(), perFirstPage + 1);
        QVERIFY(!many.at(1).contains(u"Override Mark Coordinates"_s));

        // The measured count now hits the page's edge: exactly that many rows make one page, and
        // one more makes a second page holding that row alone.
        QCOMPARE(print(perFirstPage).size(), 1);
        const QStringList oneMore = print(perFirstPage + 1);
        QCOMPARE(oneMore.size(), 2);
        QCOMPARE(rowsOn(oneMore.at(1)), QList<int>{perFirstPage + 1});
    }

    // The unit is named once, in words; an empty override list keeps its heading.
    void unitAndEmptyOverrides()
    {
        Fields f = sample();
        f.millimetres = false;
        f.allowOverride = true;
        f.overrides.clear();
        const QString text = sheetText(PlayslipSettingsSheet::Body(f));
        QVERIFY(text.contains(u"Unit of Measure: inches\n"_s));
        // Nothing may follow the heading, neither a row nor a further blank line.
        QVERIFY(text.endsWith(u"\n/Override Mark Coordinates\n"_s));
    }
};

// Unlike a guiless main, this one creates a GUI application, which the printing in
// longListsGoOnOverPages() needs for its fonts.
QTEST_MAIN(TestPlayslipSettingsSheet)
#include "tst_playslipsettingssheet.moc"
