/*
 * Runs small scripts through the real script engine and checks what the grid, drawing, text
 * measuring and tab built-ins print, report and leave in the host. Most tests build a list of
 * script lines, pass it to the run helper, and compare the printed lines, the reported codes and
 * the run-time errors it collects. Tests that look at the grid or at single pixels create the host
 * themselves, because that is where both live and a run only borrows it. Slots ending in _data
 * supply the rows for the slot of the same name. Two tests go round the helper, one to control
 * yielding and stopping, the other to set step and memory budgets.
 */
#include "scripting/HeadlessHost.h"
#include "scripting/Scripter.h"
#include "scripting/engine/Engine.h"
#include "scripting/ui/GridCellDelegate.h"
#include "support/ScriptRun.h"
#include "support/ScriptedPrompter.h"
#include "support/TestLocale.h"

#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

using scripting::HeadlessHost;
using scripting::Scripter;

namespace {

// Converts as UTF-8, so a script line may carry text outside ASCII as escaped bytes, as the string
// direction test does.
QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list << QString::fromUtf8(text);
    return list;
}

// What one run left behind: its printed lines, the failures reported by code ("06:441"), and
// the run-time errors that reached the script's host.
struct RunResult
{
    // One entry for each Print that ran. The values of a Print with commas arrive in one entry
    // joined by tabs, so "Print GetWidth, GetHeight" gives "628\t282".
    QStringList printed;
    // Kept in the order the failures happened. A message that doesn't have the expected form is
    // kept whole.
    QStringList reports;
    // Holds compile errors too, so comparing this list with an empty one also proves that the
    // script compiled.
    QStringList runtimeErrors;
    int deepestFillStack = -1; // of the run's last Fill, -1 when none ran
};

// Runs the script with a new Scripter and Engine on the caller's host, so only what the host keeps
// carries over to a later run. The callbacks capture the result by reference and have to be set
// before engine.run(). Nothing is asserted here: the caller decides which failures are expected.
RunResult run(HeadlessHost &host, const QStringList &script)
{
    ScopedPrompter prompter;
    RunResult result;
    Scripter scripter(host);
    script::Engine engine;
    engine.setContext(&scripter);
    engine.setSource(script.join(u'\n'));
    engine.onPrint = [&](const QString &text) { result.printed << text; };
    // The "compile" prefix and the line number tell these entries from run-time errors, which are
    // stored as the bare message.
    engine.onCompileError = [&](int line, int number, const QString &message) {
        result.runtimeErrors << QStringLiteral("compile %1 line %2: %3").arg(number).arg(line).arg(message);
    };
    engine.onRuntimeError = [&](int, const script::RuntimeError &error) {
        result.runtimeErrors << error.message;
    };
    engine.run();
    // The two captured words make up the short code: a message with type '06' in module '441'
    // becomes "06:441". Being static, the pattern is compiled once for all runs.
    static const QRegularExpression report(QStringLiteral("type '(\\w+)' in module '(\\w+)'"));
    // A message without the pattern goes in unshortened, so an unexpected one shows its full text
    // in the failed comparison instead of vanishing.
    for (const QString &message : prompter->messages()) {
        const QRegularExpressionMatch match = report.match(message);
        result.reports << (match.hasMatch() ? match.captured(1) + u':' + match.captured(2) : message);
    }
    // Read before scripter goes out of scope, since the filler is reached through it. The pointer
    // is tested because it can be null.
    if (scripter.mFiller)
        result.deepestFillStack = int(scripter.mFiller->deepestStack());
    return result;
}

// For tests that need only the result. The host is destroyed on return, taking its grid and
// picture with it, so a test that inspects those has to use the overload above.
RunResult run(const QStringList &script)
{
    HeadlessHost host;
    return run(host, script);
}

} // namespace

// Qt Test calls each private slot as a test, once per row where a _data slot exists. A failed
// QCOMPARE or QVERIFY returns from the slot at once, so later checks may rely on earlier ones,
// such as a size checked before indexing.
class TestGridGraphicsBuiltins : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected results include English message text and numbers grouped with commas, such as
    // 65,536, so the locale is fixed before the first test runs.
    void initTestCase() { useEnglishLocale(); }
    // Each row gives a script, the lines it should print and the codes it should report, the last
    // two in the order they occur. Refused calls appear only in the reports; they raise no
    // run-time error.
    void grid_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("reports");

        // The comma doesn't split the text into cells. Column 1 reads as empty without a report,
        // so a grid that was never given a column count already has a second column.
        QTest::newRow("a row keeps its text whole in column 0")
            << lines({"GridAddRow(\"a,b\")", "Print GridFetchCell(0, 0)",
                      "Print \"[\" & GridFetchCell(0, 1) & \"]\""})
            << lines({"a,b", "[]"}) << QStringList();
        // Rows and columns count from zero: cell (1, 2) is the third cell of the second row. The
        // first row has nothing there, so the three fetches join to "yz".
        QTest::newRow("cells posted into added rows")
            << lines({"GridSetColNumber(3)", "GridAddRow(\"x\")", "GridAddRow(\"y\")",
                      "GridPostCell(1, 2, \"z\")",
                      "Print GridFetchCell(1, 0) & GridFetchCell(1, 2) & GridFetchCell(0, 2)"})
            << lines({"yz"}) << QStringList();
        // Of the four bad calls, the two posts report 3FE and the two fetches 3FC. A refused fetch
        // still returns an empty string, which is why "[]" and an empty line are printed before
        // "after".
        QTest::newRow("a row or column outside the grid is refused and the script goes on")
            << lines({"GridAddRow(\"r0\")", "GridAddRow(\"r1\")", "GridPostCell(3, 0, \"no\")",
                      "Print \"[\" & GridFetchCell(3, 0) & \"]\"", "GridPostCell(0, 5, \"no\")",
                      "Print GridFetchCell(0, -1)", "Print \"after\""})
            << lines({"[]", "", "after"}) << lines({"09:3FE", "09:3FC", "09:3FE", "09:3FC"});
        // After the clear, "b" becomes row 0 and column 1 still accepts a cell. Row 1 doesn't
        // exist with just one row added since, so the last fetch prints an empty line and reports
        // 3FC.
        QTest::newRow("clearing keeps the columns and headings")
            << lines({"GridSetColNumber(2)", "GridSetHeadings(1, \"Sum\")", "GridAddRow(\"a\")",
                      "GridClearAll", "GridAddRow(\"b\")", "Print GridFetchCell(0, 0)",
                      "GridPostCell(0, 1, \"c\")", "Print GridFetchCell(0, 1)", "Print GridFetchCell(1, 0)"})
            << lines({"b", "c", ""}) << lines({"09:3FC"});
        // Zero is a valid count, so just the first two calls report 3FF. With no columns, adding a
        // row passes without a report, but even cell (0, 0) is then out of range, hence the final
        // 3FC.
        QTest::newRow("column counts outside 0 to 256 are refused")
            << lines({"GridSetColNumber(-1)", "GridSetColNumber(257)", "GridSetColNumber(0)",
                      "GridAddRow(\"a\")", "Print \"[\" & GridFetchCell(0, 0) & \"]\""})
            << lines({"[]"}) << lines({"09:3FF", "09:3FF", "09:3FC"});
        // Each of the three built-ins reports its own code for a missing column, which shows which
        // call was refused.
        QTest::newRow("headings and settings of missing columns are refused")
            << lines({"GridSetHeadings(5, \"x\")", "GridColAlignment(7, 1)", "GridColAlignOffset(-2, 4)"})
            << QStringList() << lines({"09:400", "09:3FA", "09:3FB"});
        // One bad entry is enough to refuse the text, although "50" and "*" are valid beside it.
        // The report has type 14, unlike the 09 of the range failures above.
        QTest::newRow("a widths text that is no widths is refused")
            << lines({"GridColWidths(\"50,wide,*\")"}) << QStringList() << lines({"14:3FD"});
    }
    void grid()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, reports);
        const RunResult result = run(script);
        // Compared first, so a script that fails to compile or stops early shows its error rather
        // than a puzzling difference in printed lines.
        QCOMPARE(result.runtimeErrors, QStringList());
        QCOMPARE(result.printed, printed);
        QCOMPARE(result.reports, reports);
    }

    void gridLayout()
    {
        HeadlessHost host;
        // Column -1 sets several headings at once from a tab-separated text, starting at column 0.
        // Three are given for four columns, and column 3 gets its heading from a call of its own.
        const RunResult result = run(
            host,
            lines({"GridSetColNumber(4)", "GridSetHeadings(-1, \"Date\" + Chr(9) + \"N1\" + Chr(9) + \"N2\")",
                   "GridSetHeadings(3, \"Sum\")", "GridColWidths(\"50,25%,*,2*\")", "GridColAlignment(0, 1)",
                   "GridColAlignment(3, 3)", "GridColAlignment(2, 2)", "GridColAlignOffset(3, -4)",
                   "GridAddRow(\"2026-01-02\")", "GridPostCell(0, 3, \"12\")"}));
        QCOMPARE(result.reports, QStringList());
        const ScriptGrid &grid = host.grid();
        QCOMPARE(grid.columnCount(), 4);
        QCOMPARE(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
        QCOMPARE(grid.heading(2), QStringLiteral("N2"));
        QCOMPARE(grid.heading(3), QStringLiteral("Sum"));
        // Of 400 pixels, 50 are fixed and 25% takes 100. The remaining 250 are shared one to two
        // between "*" and "2*", giving 83.3 and 166.7, which are cut to 83 and 166. The widths
        // therefore add up to 399, not 400.
        QCOMPARE(grid.pixelWidths(400), (QList<int>{50, 100, 83, 166}));
        QCOMPARE(grid.columnWidthsText(), QStringLiteral("50,25%,*,2*"));
        // Masks off the vertical part, so the checks hold whatever vertical alignment the model
        // adds to the flags.
        const auto aligned = [&](int column) {
            return grid.data(grid.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
                   Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(aligned(0), Qt::AlignLeft);
        // The script never sets column 1, so this checks the default. The other three show the
        // script's numbers: 1 is left, 2 centre and 3 right.
        QCOMPARE(aligned(1), Qt::AlignLeft);
        QCOMPARE(aligned(2), Qt::AlignHCenter);
        QCOMPARE(aligned(3), Qt::AlignRight);
        QCOMPARE(grid.alignOffset(3), -4);
        // The model gives the same offset through a data role, so code that knows just the model
        // interface can read it too.
        QCOMPARE(grid.data(grid.index(0, 3), ScriptGrid::AlignOffsetRole).toInt(), -4);
        QCOMPARE(grid.data(grid.index(0, 3)).toString(), QStringLiteral("12"));
    }

    // The view moves a cell's text by its column's offset, away from the side it is aligned to.
    void alignOffsetMovesTheText_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QRect>("expected");
        // The cell covers x from 100 to 179. Left aligned, an offset of 6 moves the left edge to
        // 106 and keeps the right one, leaving 74 pixels; right aligned, the left edge stays and
        // the right one moves in. Centred text has no side to move from, so the whole rectangle
        // shifts and keeps its width.
        const QRect cell(100, 20, 80, 18);
        QTest::newRow("left, right by 6") << int(Qt::AlignLeft) << 6 << QRect(106, 20, 74, 18);
        QTest::newRow("right, left by 6") << int(Qt::AlignRight) << 6 << QRect(100, 20, 74, 18);
        QTest::newRow("centre, moved right") << int(Qt::AlignHCenter) << 6 << cell.translated(6, 0);
        // A negative offset widens the rectangle past the cell's right edge: 80 + 4 = 84 pixels.
        QTest::newRow("negative offset on the right") << int(Qt::AlignRight) << -4 << QRect(100, 20, 84, 18);
    }
    void alignOffsetMovesTheText()
    {
        QFETCH(int, alignment);
        QFETCH(int, offset);
        QFETCH(QRect, expected);
        QCOMPARE(GridCellDelegate::TextRect(QRect(100, 20, 80, 18), Qt::Alignment(alignment), offset),
                 expected);
    }

    // Every built-in that needs the picture fails under its own code before the first
    // InitializeGraphics, returns its empty result, and the script goes on.
    void beforeInitializeGraphics_data()
    {
        // The code column leaves out the "06:" that these failures share; the test adds it. Calls
        // that return a value are wrapped in Print so that their empty result can be checked.
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("code");
        QTest::newRow("DrawRect") << "DrawRect(1, 1, 5, 5)"
                                  << "441";
        QTest::newRow("SetColor") << "SetColor(1, 2, 3)"
                                  << "453";
        QTest::newRow("DrawString") << "DrawString(\"a\", 1, 10, 0, False)"
                                    << "444";
        QTest::newRow("Fill") << "Fill(1, 1, 255, 0, 0)"
                              << "435";
        QTest::newRow("DrawStopIcon") << "DrawStopIcon(0, 0)"
                                      << "443";
        QTest::newRow("GetPixel") << "Print \"[\" & GetPixel(1, 1) & \"]\""
                                  << "439";
        QTest::newRow("GetStringWidth") << "Print GetStringWidth(\"abc\")"
                                        << "44C";
        QTest::newRow("GetTextAscent") << "Print GetTextAscent"
                                       << "44D";
        QTest::newRow("GetStringDirection") << "Print GetStringDirection(\"abc\")"
                                            << "448";
    }
    void beforeInitializeGraphics()
    {
        QFETCH(QString, call);
        QFETCH(QString, code);
        // The call is made twice to show that the first failure doesn't silence the second. The
        // closing Print proves that the script went on.
        const RunResult result = run({call, call, QStringLiteral("Print \"on\"")});
        QCOMPARE(result.runtimeErrors, QStringList());
        QCOMPARE(result.reports, QStringList(2, QStringLiteral("06:") + code));
        QCOMPARE(result.printed.last(), QStringLiteral("on"));
        // Calls that return nothing leave just "on" in the list, so the loop has nothing to check
        // for them. The others print "[]" for an empty string or "0" for a number, once per call.
        for (const QString &printed : result.printed.mid(0, result.printed.size() - 1))
            QVERIFY(printed == QLatin1String("[]") || printed == QLatin1String("0"));
    }

    void canvasSize()
    {
        HeadlessHost host;
        // Both sizes are available before InitializeGraphics. GetHeight gives one less than the
        // number of rows: the picture has 283 rows and the script sees 282, which is the last
        // valid y. GetWidth gives the full 628, so the last valid x is one less, 627.
        QCOMPARE(run(host, lines({"Print GetWidth, GetHeight", "InitializeGraphics"})).printed,
                 lines({"628\t282"}));
        QCOMPARE(host.canvas().picture()->image().size(), QSize(628, 283));
        // Resizing the canvas changes what the script reads at once, 300 giving 299. The picture
        // keeps its old size because the second script doesn't call InitializeGraphics.
        host.canvas().setSize(QSize(700, 300));
        QCOMPARE(run(host, lines({"Print GetWidth, GetHeight"})).printed, lines({"700\t299"}));
        QCOMPARE(host.canvas().picture()->image().size(), QSize(628, 283));
    }

    void pixels_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QString>("pixel");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("a pixel set is read back")
            << lines({"DrawPixel(5, 7, 255, 128, 0)", "Print GetPixel(5, 7)"}) << "255,128,0"
            << QStringList();
        // This is the bottom right pixel of the 628 by 283 picture, so it also shows that the last
        // row and column can be read.
        QTest::newRow("a new picture is white")
            << lines({"Print GetPixel(627, 282)"}) << "255,255,255" << QStringList();
        QTest::newRow("black") << lines({"SetColor(0, 0, 0)", "FillRect(0, 0, 3, 3)", "Print GetPixel(2, 2)"})
                               << "0,0,0" << QStringList();
        // A rectangle of width 4 from 10 covers 10 to 13, so 13 takes the colour and 14 stays
        // white.
        QTest::newRow("the current colour fills")
            << lines({"SetColor(1, 2, 3)", "FillRect(10, 10, 4, 4)",
                      "Print GetPixel(13, 13) & \"/\" & GetPixel(14, 14)"})
            << "1,2,3/255,255,255" << QStringList();
        // The cleared square covers 5 and 6 in each direction; pixel (7, 7) keeps the red painted
        // before.
        QTest::newRow("cleared back to white")
            << lines({"SetColor(255, 0, 0)", "FillRect(0, 0, 20, 20)", "ClearRect(5, 5, 2, 2)",
                      "Print GetPixel(6, 6) & \"/\" & GetPixel(7, 7)"})
            << "255,255,255/255,0,0" << QStringList();
        // Column 628 is the first one past the right edge. These range failures have type 09,
        // unlike the 06 reported when there is no picture yet, and the refused GetPixel prints an
        // empty line.
        QTest::newRow("outside the picture") << lines({"DrawPixel(628, 0, 1, 1, 1)", "Print GetPixel(-1, 0)"})
                                             << "" << lines({"09:434", "09:439"});
    }
    void pixels()
    {
        QFETCH(QStringList, script);
        QFETCH(QString, pixel);
        QFETCH(QStringList, reports);
        const RunResult result = run(QStringList{QStringLiteral("InitializeGraphics")} + script);
        QCOMPARE(result.printed, QStringList{pixel});
        QCOMPARE(result.reports, reports);
    }

    // Outlines lie inside their rectangle, one pen thick; filled shapes cover it.
    void shapes()
    {
        HeadlessHost host;
        // All shapes go into one picture, spaced apart so that each can be checked alone. The pen
        // is set back to 1 by 1 before the lines, or they would be drawn with the 3 by 2 pen.
        const RunResult result = run(
            host, lines({"InitializeGraphics", "SetColor(0, 0, 255)", "DrawRect(10, 10, 20, 10)",
                         "SetPenWidth(3)", "SetPenHeight(2)", "DrawRect(50, 10, 20, 10)", "SetPenWidth(1)",
                         "SetPenHeight(1)", "DrawLine(100, 5, 110, 5)", "DrawLine(100, 8, 100, 18)",
                         "FillOval(200, 0, 40, 40)", "DrawOval(300, 0, 40, 40)",
                         "FillRoundRect(400, 0, 40, 40, 20, 20)", "DrawRoundRect(450, 0, 40, 40, 20, 20)",
                         "DrawCautionIcon(0, 100)", "DrawNoteIcon(40, 100)", "DrawStopIcon(80, 100)"}));
        QCOMPARE(result.reports, QStringList());
        const QImage &image = host.canvas().picture()->image();
        const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
        const auto at = [&](int x, int y) { return image.pixel(x, y); };
        // A one-pixel outline on all four sides, the inside and the outside untouched.
        for (QPoint p : {QPoint(10, 10), QPoint(29, 10), QPoint(10, 19), QPoint(29, 19), QPoint(20, 10)})
            QCOMPARE(at(p.x(), p.y()), blue);
        // The rectangle covers x 10 to 29 and y 10 to 19. The first two points lie just inside its
        // outline, the other three just outside.
        for (QPoint p : {QPoint(11, 11), QPoint(28, 18), QPoint(30, 10), QPoint(10, 20), QPoint(9, 9)})
            QCOMPARE(at(p.x(), p.y()), white);
        // Pen width 3 on the sides, pen height 2 on top and bottom.
        QCOMPARE(at(52, 15), blue);
        // The rectangle starts at x 50 and y 10, so its left side covers 50 to 52 and its top rows
        // 10 and 11. The right side covers 67 to 69, which makes 66 the last white column.
        QCOMPARE(at(53, 15), white);
        QCOMPARE(at(60, 11), blue);
        QCOMPARE(at(60, 12), white);
        QCOMPARE(at(67, 15), blue);
        QCOMPARE(at(66, 15), white);
        // Lines from end to end.
        QCOMPARE(at(100, 5), blue);
        // Both end points belong to a line: one from 100 to 110 colours 11 pixels, and 111 stays
        // white.
        QCOMPARE(at(110, 5), blue);
        QCOMPARE(at(111, 5), white);
        QCOMPARE(at(100, 18), blue);
        QCOMPARE(at(100, 19), white);
        // A filled oval covers its middle, not the corners of its rectangle; an outline leaves
        // the middle alone and keeps inside the rectangle.
        QCOMPARE(at(220, 20), blue);
        QCOMPARE(at(201, 1), white);
        QCOMPARE(at(320, 20), white);
        // Halfway down, the outline touches the first and last columns of its rectangle, 300 and
        // 339, and doesn't reach 340.
        QCOMPARE(at(300, 20), blue);
        QCOMPARE(at(339, 20), blue);
        QCOMPARE(at(340, 20), white);
        QCOMPARE(at(420, 20), blue);
        // The rounding cuts off the corner pixel of the filled shape, and of the outlined one
        // checked below.
        QCOMPARE(at(400, 0), white);
        QCOMPARE(at(450, 20), blue);
        QCOMPARE(at(470, 20), white);
        QCOMPARE(at(450, 0), white);
        // Each icon draws inside its 32 by 32 square and leaves the rest alone.
        for (int left : {0, 40, 80}) {
            // Counts pixels that are no longer white. More than 200 of the 1,024 must change,
            // which rules out a blank or nearly blank icon without tying the test to its exact
            // look.
            int changed = 0;
            for (int y = 100; y < 132; ++y)
                for (int x = left; x < left + 32; ++x)
                    changed += at(x, y) != white;
            QVERIFY2(changed > 200, qPrintable(QString::number(left)));
            // Checks the rows directly above and below the square along its full width.
            for (int x = left; x < left + 32; ++x) {
                QCOMPARE(at(x, 99), white);
                QCOMPARE(at(x, 132), white);
            }
        }
    }

    // Text metrics follow the drawing state, whatever fonts the machine has.
    void textMetrics()
    {
        const RunResult result = run(lines(
            {"InitializeGraphics",
             "Print GetStringWidth(\"W\"), GetStringWidth(\"WWWW\"), GetStringWidth(\"\")",
             "Print GetTextAscent, GetTextHeight, GetStringHeight(\"one line\", 0)",
             "Print GetStringHeight(\"one\" + Chr(10) + \"two\", 0), GetStringHeight(\"a b c d e f g h\", 1)",
             "SetTextSize(36)", "Print GetStringWidth(\"W\"), GetTextAscent, GetTextHeight", "SetBold(True)",
             "SetItalic(True)", "SetUnderline(True)", "SetFont(\"No Such Font At All\")",
             "Print GetTextHeight > 0",
             "Print GetStringDirection(\"abc\"), GetStringDirection(\"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d\")"}));
        QCOMPARE(result.reports, QStringList());
        // The script has six Print statements, and the checks below pick their lines by position.
        QCOMPARE(result.printed.size(), 6);
        // Splits one printed line at its tabs and returns the values as integers.
        const auto numbers = [&](int line) {
            QList<int> values;
            for (const QString &field : result.printed.at(line).split(u'\t'))
                values << field.toInt();
            return values;
        };
        const QList<int> widths = numbers(0), heights = numbers(1), wrapped = numbers(2), large = numbers(3);
        QVERIFY(widths[0] > 0);
        // Leaves room for a single width rounded up by less than a pixel: if one W measures 12,
        // four may measure from 44 to 48.
        QVERIFY(widths[1] >= 4 * widths[0] - 4 && widths[1] <= 4 * widths[0]);
        QCOMPARE(widths[2], 0);
        QVERIFY(heights[0] > 0 && heights[1] > heights[0]);
        // A wrap width of 0 means no wrapping, so a single line is exactly as tall as
        // GetTextHeight says.
        QCOMPARE(heights[2], heights[1]);
        // Chr(10) starts a new line even without wrapping. One pixel of difference is allowed for
        // rounding.
        QVERIFY(qAbs(wrapped[0] - 2 * heights[1]) <= 1);
        // At a width of one pixel, each of the eight letters needs a line of its own. The 8
        // subtracted allows a pixel of rounding per line.
        QVERIFY(wrapped[1] >= 8 * heights[1] - 8);
        // Size 36 is three times the initial 12. Asking just for more than double keeps the check
        // independent of the font in use.
        QVERIFY(large[0] > 2 * widths[0] && large[1] > 2 * heights[0] && large[2] > 2 * heights[1]);
        // The unknown font name is accepted without a report and still leaves a font that can be
        // measured.
        QCOMPARE(result.printed.at(4), QStringLiteral("True"));
        QCOMPARE(result.printed.at(5), QStringLiteral("0\t1"));
    }

    // The longest text the measures take, at a huge size too: the width is the sum of its
    // characters' (no overflow), one line is as tall as any, and wrapping a long text gives
    // the height of laying it out whole.
    void longTextMeasures()
    {
        // Sixteen doublings make s 65,536 characters long. Replacing each "WWWW" by seven
        // characters turns that into 114,688 mixed characters, so t can be cut to exactly 65,536
        // and u to 8,192.
        const RunResult result = run(
            lines({"InitializeGraphics", "Dim s As String = \"W\"", "For i As Integer = 1 To 16", "s = s & s",
                   "Next", "Dim t As String = Left(ReplaceAll(s, \"WWWW\", \"Wm, iW \"), 65536)",
                   "Dim u As String = Left(t, 8192)",
                   "Print GetStringHeight(\"W\", 0), GetStringHeight(t, 0), GetStringHeight(u, 300)",
                   "Print GetStringHeight(u + Chr(13) + Chr(10) + u, 300)", "SetTextSize(1000)",
                   "Print GetStringWidth(\"W\"), GetStringWidth(s)"}));
        QVERIFY2(result.runtimeErrors.isEmpty(), qPrintable(result.runtimeErrors.join(u'\n')));
        QCOMPARE(result.printed.size(), 3);
        const QStringList heights = result.printed.at(0).split(u'\t'),
                          widths = result.printed.at(2).split(u'\t');
        // However long the text is, without wrapping it stays one line as tall as a single W.
        QCOMPARE(heights.at(1), heights.at(0));
        // Two copies joined by a carriage return and a line feed are exactly twice as tall, so the
        // pair counts as one break; two breaks would add an empty line.
        QCOMPARE(result.printed.at(1).toInt(), 2 * heights.at(2).toInt());

        // The first 8192 characters of t laid out whole, as the picture does (a point a pixel).
        const QString u = QStringLiteral("Wm, iW ").repeated(8192 / 4).left(8192);
        // Must match the drawing state after InitializeGraphics, since the script measures u
        // before it changes the text size.
        QFont font = QGuiApplication::font();
        font.setPointSizeF(12);
        QTextOption wrap;
        // Breaks at word boundaries, and inside a word just when no boundary fits the width.
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Nothing is painted here; the image only gives the layout its resolution. 2,835 dots per
        // metre times 0.0254 is about 72 dots per inch, which makes a point one pixel.
        QImage dots(1, 1, QImage::Format_RGB32);
        dots.setDotsPerMeterX(2835);
        dots.setDotsPerMeterY(2835);
        QTextLayout exact(u, font, &dots);
        exact.setTextOption(wrap);
        exact.beginLayout();
        double height = 0;
        // Each line gets its width before the next is created, because the width decides where the
        // following line starts. Heights are added unrounded and rounded up once at the end;
        // rounding line by line would let the error grow with the number of lines.
        for (QTextLine line = exact.createLine(); line.isValid(); line = exact.createLine()) {
            line.setLineWidth(300);
            height += line.height();
        }
        exact.endLayout();
        QCOMPARE(heights.at(2).toInt(), int(std::ceil(height)));

        // At size 1000 the total runs to tens of millions: a W measured at 944 puts the sum above
        // 61,800,448 and at most at 61,865,984. An overflow on the way would land far outside that
        // range.
        const double one = widths.at(0).toDouble(), all = widths.at(1).toDouble();
        QVERIFY2(all > 65536 * (one - 1) && all <= 65536 * one, qPrintable(result.printed.at(2)));
    }

    void drawString()
    {
        HeadlessHost host;
        // The fourth argument is the width, 0 for none, and the last one chooses condensing over
        // wrapping. The second and third texts differ only in that flag and in where they start.
        run(host, lines({"InitializeGraphics", "SetTextSize(20)", "DrawString(\"Hg\", 10, 50, 0, False)",
                         "DrawString(\"one two three four\", 200, 50, 40, False)",
                         "DrawString(\"one two three four\", 400, 50, 40, True)"}));
        const QImage &image = host.canvas().picture()->image();
        // True if a pixel in the area isn't pure white, so smoothed edges count as ink too. Both
        // loops include the last row and column, because bottom() and right() of a QRect lie
        // inside it.
        const auto inked = [&](QRect area) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255))
                        return true;
            return false;
        };
        // Starts at x with its base line at y: ink above the line, only a descender below.
        QVERIFY(inked(QRect(10, 35, 40, 15)));
        // Columns 0 to 8 stay blank, so nothing is drawn to the left of the starting x of 10.
        QVERIFY(!inked(QRect(0, 0, 9, 200)));
        QVERIFY(!inked(QRect(10, 60, 60, 100)));
        // Wrapped to 40 pixels: several lines, none wider; condensed: one line.
        QVERIFY(inked(QRect(200, 75, 40, 40)));
        // The 40 pixels end at column 239. Checking from 241 leaves a column of slack for smoothed
        // edges.
        QVERIFY(!inked(QRect(241, 0, 100, 200)));
        // From 10 pixels below the base line down there is no ink, so the condensed text has not
        // wrapped to a second line.
        QVERIFY(!inked(QRect(400, 60, 200, 100)));
        QVERIFY(!inked(QRect(441, 0, 100, 200)));
    }

    // The text built-ins lay out at most 65,536 characters: a longer text fails the call as an
    // exception the script may catch, at once, instead of holding the run for seconds.
    void longTextsAreRefused_data()
    {
        // The calls use a variable s, which the test's script fills before the call is run.
        QTest::addColumn<QString>("call");
        QTest::newRow("DrawString") << QStringLiteral("DrawString(s, 0, 20, 0, False)");
        QTest::newRow("DrawString condensed") << QStringLiteral("DrawString(s, 0, 20, 100, True)");
        QTest::newRow("GetStringWidth") << QStringLiteral("Print GetStringWidth(s)");
        QTest::newRow("GetStringHeight") << QStringLiteral("Print GetStringHeight(s, 100)");
    }
    void longTextsAreRefused()
    {
        QFETCH(QString, call);
        const QStringList longText = lines({"InitializeGraphics", "Dim s As String = \"W\"",
                                            "For i As Integer = 1 To 22", "s = s & s", "Next"});
        // Twenty-two doublings give 4,194,304 characters, the number the message quotes. With no
        // Try around it, the exception ends the run and arrives as its single run-time error.
        RunResult result = run(longText + QStringList{call});
        QCOMPARE(result.runtimeErrors.size(), 1);
        QVERIFY2(result.runtimeErrors.at(0).contains(QStringLiteral("at most 65,536 characters; this text has "
                                                                    "4,194,304")),
                 qPrintable(result.runtimeErrors.at(0)));
        // Exactly 65,536 characters is still accepted. If the call did fail, the Catch branch
        // would print its message last, and the comparison would show that instead of "laid out".
        result = run(longText + lines({"s = Left(s, 65536)", "Try"}) + QStringList{call} +
                     lines({"Print \"laid out\"", "Catch e", "Print e.Message", "End Try"}));
        QCOMPARE(result.runtimeErrors, QStringList());
        QCOMPARE(result.printed.last(), QStringLiteral("laid out"));
    }
    // The built-ins pass a script's numbers on unchecked: sizes far outside the picture,
    // negative ones and huge pens and text draw what falls inside it, and the run goes on.
    void extremeValues()
    {
        HeadlessHost host;
        // 2147483647 is the largest 32-bit integer, so adding a position to such a width or height
        // goes past the integer range.
        const RunResult result = run(host, lines({"InitializeGraphics",
                                                  "SetPenWidth(2147483647)",
                                                  "SetPenHeight(-5)",
                                                  "DrawLine(-2147483647, 0, 2147483647, 282)",
                                                  "DrawRect(-10, -10, 2147483647, 2147483647)",
                                                  "DrawRect(10, 10, 2147483647, 2147483647)",
                                                  "FillRect(2147483647, 0, 2147483647, 5)",
                                                  "DrawOval(0, 0, -300, 2000000000)",
                                                  "DrawRoundRect(5, 5, 100, 100, -7, 2147483647)",
                                                  "FillRoundRect(5, 5, -100, 100, 2147483647, 0)",
                                                  "FillOval(-2147483647, -2147483647, 10, 10)",
                                                  "ClearRect(0, 0, -1, -1)",
                                                  "SetTextSize(1000000)",
                                                  "DrawString(\"W\", 0, 200, -5, True)",
                                                  "SetTextSize(-3)",
                                                  "DrawString(\"W\", 0, 200, 0, False)",
                                                  "Print GetTextHeight > 0",
                                                  "SetColor(-1, 300, 70000)",
                                                  "FillRect(0, 0, 1, 1)",
                                                  "Print GetPixel(0, 0)"}));
        QCOMPARE(result.runtimeErrors, QStringList());
        // The last Print has to run, but its value is left open: the test doesn't pin down what
        // out-of-range colour parts become.
        QCOMPARE(result.printed.size(), 2);
        QCOMPARE(result.printed.at(0), QStringLiteral("True"));
    }

    // A second InitializeGraphics starts again: a white picture and the first drawing state.
    void initializeAgain()
    {
        HeadlessHost host;
        // The colour, text size and pen are all changed first. The height at size 40 is kept in h
        // so that the script itself can compare it with the height after the restart.
        const RunResult result =
            run(host, lines({"InitializeGraphics", "SetColor(255, 0, 0)", "SetTextSize(40)", "SetPenWidth(5)",
                             "FillRect(0, 0, 10, 10)", "Dim h As Integer = GetTextHeight",
                             "InitializeGraphics", "Print GetPixel(5, 5)", "DrawLine(0, 20, 5, 20)",
                             "Print GetPixel(0, 20)", "Print GetPixel(0, 21)", "Print GetTextHeight < h"}));
        // The line comes out black, and row 21 below it is white, so both the colour and the pen
        // are back to their first values.
        QCOMPARE(result.printed, lines({"255,255,255", "0,0,0", "255,255,255", "True"}));
    }

    // Fill recolours the region of the seed's colour through edge neighbours.
    void fill_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QPoint>("seed");
        // The four values are sampled at (20, 20) inside the box, (10, 10) on its border, (5, 5)
        // outside it and (0, 282) in the bottom left corner.
        QTest::addColumn<QStringList>("printed");
        // The outline covers 10 to 29 in both directions and is one pixel thick, so a single leak
        // would show on the other side.
        const QStringList box = lines({"DrawRect(10, 10, 20, 20)"});
        QTest::newRow("inside a one-pixel border")
            << box << QPoint(15, 15)
            << QStringList{QStringLiteral("255,0,0\t0,0,0\t255,255,255\t255,255,255")};
        QTest::newRow("outside the border, from the first row")
            << box << QPoint(300, 0) << QStringList{QStringLiteral("255,255,255\t0,0,0\t255,0,0\t255,0,0")};
        QTest::newRow("outside the border, from the last row")
            << box << QPoint(627, 282) << QStringList{QStringLiteral("255,255,255\t0,0,0\t255,0,0\t255,0,0")};
        // The seed's colour here is the black of the outline, so just the border turns red and the
        // white on both sides stays.
        QTest::newRow("the border itself")
            << box << QPoint(10, 10)
            << QStringList{QStringLiteral("255,255,255\t255,0,0\t255,255,255\t255,255,255")};
        // The picture is red before the fill. When old and new colour are the same, filled pixels
        // can't be told from unfilled ones, so the fill has to leave the picture as it is and
        // still end.
        QTest::newRow("a seed of the new colour fills nothing")
            << lines({"SetColor(255, 0, 0)", "FillRect(0, 0, 628, 283)", "SetColor(0, 0, 0)",
                      "DrawRect(10, 10, 20, 20)"})
            << QPoint(15, 15) << QStringList{QStringLiteral("255,0,0\t0,0,0\t255,0,0\t255,0,0")};
        // Unlike DrawPixel at the same place, Fill reports nothing here: the test expects an empty
        // report list for every row.
        QTest::newRow("a seed outside the picture fills nothing")
            << box << QPoint(628, 0)
            << QStringList{QStringLiteral("255,255,255\t0,0,0\t255,255,255\t255,255,255")};
        QTest::newRow("a near colour stops the fill")
            << lines({"SetColor(0, 0, 1)", "FillRect(0, 0, 628, 100)", "SetColor(0, 0, 0)"}) << QPoint(0, 282)
            << QStringList{QStringLiteral("0,0,1\t0,0,1\t0,0,1\t255,0,0")};
    }
    void fill()
    {
        QFETCH(QStringList, script);
        QFETCH(QPoint, seed);
        QFETCH(QStringList, printed);
        const RunResult result = run(
            QStringList{QStringLiteral("InitializeGraphics")} + script +
            QStringList{QStringLiteral("Fill(%1, %2, 255, 0, 0)").arg(seed.x()).arg(seed.y()),
                        QStringLiteral(
                            "Print GetPixel(20, 20), GetPixel(10, 10), GetPixel(5, 5), GetPixel(0, 282)")});
        QCOMPARE(result.reports, QStringList());
        QCOMPARE(result.printed, printed);
    }

    // A comb of one-pixel teeth across the whole picture: the fill from its last row needs a
    // stack segment per tooth, far more than 257 at once, and still fills the region whole.
    void fillsACombWhole()
    {
        HeadlessHost host;
        // The teeth stand at x = 1, 3 and so on to 627, 314 in all, from row 1 down to the last
        // row. Row 0 stays open and is the only link between the gaps, so the fill has to climb
        // from the bottom of column 0 and come down again in every other gap.
        const RunResult result =
            run(host, lines({"InitializeGraphics", "Dim x As Integer", "For x = 1 To GetWidth - 1 Step 2",
                             "  DrawLine(x, 1, x, GetHeight)", "Next", "Fill(0, GetHeight, 0, 200, 0)"}));
        QCOMPARE(result.reports, QStringList());
        // Makes sure that the case really needs a deep stack; with fewer teeth the picture could
        // come out right without testing that.
        QVERIFY2(result.deepestFillStack > 257, qPrintable(QString::number(result.deepestFillStack)));
        const QImage &image = host.canvas().picture()->image();
        // Teeth are the odd columns below row 0 and stay black; all else must be green. QFAIL
        // names the first wrong pixel and leaves the test.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != (x % 2 == 1 && y > 0 ? qRgb(0, 0, 0) : qRgb(0, 200, 0)))
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
    }

    // A fill charges the pixels it goes through: yielding at every poll, the host has many turns
    // during one Fill of the picture, and a Stop asked in one of them ends the run there.
    void fillYieldsAndStops_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("to its end") << false;
        QTest::newRow("stopped") << true;
    }
    void fillYieldsAndStops()
    {
        QFETCH(bool, stop);
        // Sets up the engine by hand because the run helper offers no way to set the yield
        // interval, stop the run or read its final state.
        ScopedPrompter prompter;
        HeadlessHost host;
        Scripter scripter(host);
        script::Engine engine;
        engine.setContext(&scripter);
        engine.setYieldEvery(std::chrono::milliseconds(0));
        engine.setSource(
            lines({"InitializeGraphics", "Print 1", "Fill(1, 1, 0, 200, 0)", "Print 2"}).join(u'\n'));
        QStringList printed;
        engine.onPrint = [&](const QString &text) { printed << text; };
        int yields = 0; // while the fill runs
        engine.onYield = [&] {
            // Counts just the turns between the two Prints, when exactly one line has been
            // printed, so turns before or after the fill don't distort the number.
            yields += printed.size() == 1;
            // Asks for the stop from inside the callback, while the fill is under way, and not on
            // the first turn but on the second.
            if (stop && yields == 2)
                engine.stop();
        };
        engine.run();
        if (stop) {
            // Neither the second Print nor another yield may follow the stop, so the count stays
            // at 2.
            QCOMPARE(engine.state(), script::Engine::Aborted);
            QCOMPARE(printed, QStringList{QStringLiteral("1")});
            QCOMPARE(yields, 2);
            return;
        }
        QCOMPARE(engine.state(), script::Engine::Completed);
        const QImage &image = host.canvas().picture()->image();
        // The picture has 628 × 283 = 177,724 pixels; divided by 65,536 in whole numbers that is
        // 2, so at least two turns are required. The stopped case depends on the second one.
        QVERIFY2(yields >= image.width() * image.height() / 65536, qPrintable(QString::number(yields)));
        // The last pixel is far from the seed at (1, 1), so its colour shows that the fill carried
        // on to the end after its yields.
        QCOMPARE(image.pixel(image.width() - 1, image.height() - 1), qRgb(0, 200, 0));
    }

    // What a run adds to the grid, and the picture it makes, count against its memory budget:
    // rows without end end the run with error 5, while rows cleared as they go, a cell written
    // over and over, and pictures made again and again stay within it.
    void gridAndPictureCountAgainstTheMemoryBudget_data()
    {
        QTest::addColumn<QString>("source");
        // The run-time error number expected at the end, 0 for a run that completes.
        QTest::addColumn<int>("error");
        // Ten doublings make t 1,024 characters, or 2 KiB as UTF-16. The 8 MiB budget is worth
        // about 4,096 such texts.
        const QString row =
            QStringLiteral("Dim t As String = \"x\"\nDim k As Integer\nFor k = 1 To 10\n  t = t & t\nNext\n");
        QTest::newRow("rows without end")
            << row + QStringLiteral("While True\n  GridAddRow(t)\nWend") << int(script::ErrOutOfMemory);
        // The 20,000 rows add up to some 40 MB of text, but at most 100 exist at a time. The run
        // passes only if clearing gives their memory back to the budget.
        QTest::newRow("rows cleared as they go")
            << row + QStringLiteral("Dim i As Integer\nFor i = 1 To 20000\n  GridAddRow(t)\n"
                                    "  If i Mod 100 = 0 Then GridClearAll\nNext")
            << 0;
        // Just one text is held at a time, so replacing a cell must release what the old text was
        // charged.
        QTest::newRow("one cell written over")
            << row + QStringLiteral("GridSetColNumber(2)\nGridAddRow(\"\")\nDim i As Integer\n"
                                    "For i = 1 To 20000\n  GridPostCell(0, 1, t)\nNext")
            << 0;
        // At four bytes a pixel one picture takes about 0.7 MB. Fifty would exceed the budget if
        // the replaced ones stayed charged.
        QTest::newRow("pictures made again")
            << QStringLiteral("Dim i As Integer\nFor i = 1 To 50\n  InitializeGraphics\nNext") << 0;
    }
    void gridAndPictureCountAgainstTheMemoryBudget()
    {
        QFETCH(QString, source);
        QFETCH(int, error);
        ScopedPrompter prompter;
        HeadlessHost host;
        // The step budget ends in error 8 a run that nothing else would end.
        const ScriptRun run = RunScript(host, source, 10'000'000, 8 * 1024 * 1024);
        // Checked first, since a script that didn't compile could otherwise pass for one that ran
        // without an error.
        QCOMPARE(run.compileNumber, 0);
        QCOMPARE(run.runtimeNumber, error);
    }

    // The grid and the picture belong to the window: the next run finds them as they were.
    void outlastARun()
    {
        HeadlessHost host;
        run(host, lines({"GridAddRow(\"kept\")", "InitializeGraphics", "DrawPixel(1, 1, 9, 8, 7)"}));
        // The second run has its own Scripter and Engine and doesn't call InitializeGraphics, so
        // both values can only come from the shared host.
        QCOMPARE(run(host, lines({"Print GridFetchCell(0, 0), GetPixel(1, 1)"})).printed,
                 lines({"kept\t9,8,7"}));
    }

    void tabs_data()
    {
        // Scripts count tabs from 1 and the host from 0, so ShowTab(4) leaves shownTab at 3.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("shown");
        QTest::newRow("Source Code") << 1 << 0;
        QTest::newRow("Graphics") << 4 << 3;
        QTest::newRow("Batch") << 5 << 4;
    }
    void tabs()
    {
        QFETCH(int, tab);
        QFETCH(int, shown);
        HeadlessHost host;
        run(host, {QStringLiteral("ShowTab(%1)").arg(tab)});
        QCOMPARE(host.shownTab, shown);
    }
};

QTEST_MAIN(TestGridGraphicsBuiltins)
#include "tst_gridgraphicsbuiltins.moc"
