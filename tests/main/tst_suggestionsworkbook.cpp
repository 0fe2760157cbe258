/*
 * Exports three suggestions as a spreadsheet and parses the XML back, once with a header row and
 * row numbers and once with neither. The data goes from context() through ExportSuggestions into a
 * file in a temporary environment; a scripted prompter answers the file request and a fixed clock
 * supplies the time in the suggested name. The parsed tree is then checked for sheet name, row
 * count, cell texts and shading. The export options are global settings, so they are set before
 * the call. Expected statistics come from CalcStats, with two literal figures checked apart from
 * it.
 */
#include "support/XmlTree.h"

#include "core/CellHelpers.h"
#include "core/FileTypes.h"
#include "core/Folders.h"
#include "core/GlobalModule.h"
#include "main/NumberSetStatistics.h"
#include "main/SuggestionContext.h"
#include "main/ui/SuggestionActions.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QFile>
#include <QTest>

namespace {

// The order is the column order after the six numbers. The test also uses a title's index to find
// its cell, so a title moved here moves the cell that is read.
const QStringList kStatisticTitles = {QStringLiteral("% Even"),
                                      QStringLiteral("% Odd"),
                                      QStringLiteral("Sum"),
                                      QStringLiteral("High"),
                                      QStringLiteral("Low"),
                                      QStringLiteral("Range"),
                                      QStringLiteral("Median"),
                                      QStringLiteral("Average"),
                                      QStringLiteral("Geometric Mean"),
                                      QStringLiteral("Harmonic Mean"),
                                      QStringLiteral("Truncated Mean"),
                                      QStringLiteral("Winsorized Mean"),
                                      QStringLiteral("Standard Deviation"),
                                      QStringLiteral("Variance (Standard Deviation)"),
                                      QStringLiteral("Population (Standard Deviation)"),
                                      QStringLiteral("Variance (Standard Population Deviation)")};

// A one-bonus-ball lottery: five main numbers and the bonus ball in a suggestion.
SuggestionContext context()
{
    SuggestionContext c;
    // The ampersand has to be escaped in the XML; read back, the sheet name must hold the plain
    // character again.
    c.game.GameName = QStringLiteral("Daily & Lotto");
    c.game.GameID = QStringLiteral("L001");
    c.game.GameType = 1;
    c.game.GameNumbersDrawn = 6;
    c.game.GameNumbersPlayed = 6;
    // The last suggestion is short on purpose: it has two numbers and no bonus ball, so the export
    // has to fill the row up.
    c.suggestions = QStringList{QStringLiteral("01-05-12-23-34 BB:07"),
                                QStringLiteral("02-04-06-08-10 BB:03"), QStringLiteral("03-05")};
    return c;
}

// Takes the cells in document order, so a position in the result is a column only while the row
// leaves no cell out.
QStringList cellTexts(const XmlNode &row)
{
    QStringList texts;
    for (const XmlNode *cell : row.all(QStringLiteral("Cell")))
        texts << cell->child(QStringLiteral("Data")).text;
    return texts;
}

} // namespace

class TestSuggestionsWorkbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportParsedBack_data();
    void exportParsedBack();
};

void TestSuggestionsWorkbook::exportParsedBack_data()
{
    QTest::addColumn<bool>("headerRow");
    QTest::addColumn<bool>("rowNumbers");
    QTest::newRow("header row and row numbers") << true << true;
    QTest::newRow("neither") << false << false;
}

void TestSuggestionsWorkbook::exportParsedBack()
{
    QFETCH(bool, headerRow);
    QFETCH(bool, rowNumbers);
    TempEnvironment env;
    // The suggested name uses the date and 18:05 as 1805; the ten seconds do not appear in it.
    const FixedClock clock(QDateTime(QDate(2024, 3, 1), QTime(18, 5, 10)));
    GlobalModule::settings.DefaultFileLoc = QStringLiteral("documents");
    GlobalModule::settings.ExcelRows = headerRow;
    GlobalModule::settings.ExcelColumns = rowNumbers;
    GlobalModule::settings.ExcelCol = 4;
    // Exporting replaces an earlier file whatever Conflict says.
    GlobalModule::settings.Conflict = QStringLiteral("APPEND");
    // If the export were added to this text instead of replacing it, the file would not be
    // well-formed XML and parseXml would fail below.
    const QString path = env.makeFile(QStringLiteral("out.xls"), "an earlier export");

    ScopedPrompter prompter;
    // The answer must be queued before the export starts, because the export asks for the file
    // during the call.
    prompter->queueFile(path);
    const SuggestionContext c = context();
    SuggestionActions::ExportSuggestions(nullptr, c);
    // The whole list is compared, so an extra message, such as an error, fails the test too.
    QCOMPARE(prompter->messages(),
             QStringList{QStringLiteral(
                 "Suggestions and statistics have been saved as a Microsoft Excel spreadsheet.")});
    // Without a save request, value(0) yields a default entry, and the comparisons below fail
    // instead of reading past the end.
    const FileRequest request = prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).value(0).file;
    QCOMPARE(request.title, QStringLiteral("Export as Microsoft Excel spreadsheet"));
    QCOMPARE(request.initialFolder, GlobalModule::GetDefFileLoc(QStringLiteral("Spreadsheets")));
    QCOMPARE(request.suggestedName, QStringLiteral("Daily & Lotto (2024-03-01, 1805) Suggestions.xls"));
    QCOMPARE(request.filters, QStringList{FileTypes::filter(QStringLiteral("Excel"))});

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    // The row and style pointers collected below point into this tree, so root must outlive them.
    const XmlNode root = parseXml(file.readAll(), &error);
    QVERIFY2(!root.isNull(), qPrintable(error));
    const XmlNode &sheet = root.child(QStringLiteral("Worksheet"));
    QCOMPARE(sheet.attr(QStringLiteral("ss:Name")), QStringLiteral("Daily & Lotto"));
    QList<const XmlNode *> rows = sheet.child(QStringLiteral("Table")).all(QStringLiteral("Row"));
    QCOMPARE(rows.size(), c.suggestions.size() + (headerRow ? 1 : 0));
    // Its size, 1 or 0, is also the offset of the first number column in every later lookup.
    const QStringList prefix = rowNumbers ? QStringList{QStringLiteral("#")} : QStringList();

    // The shaded style: the one whose interior has a colour.
    QString shadedStyle;
    // The style is found by its colour, so the test does not depend on the ID the export picks.
    // The file is expected to hold the hex colour in capitals.
    for (const XmlNode *style : root.child(QStringLiteral("Styles")).all(QStringLiteral("Style")))
        if (style->child(QStringLiteral("Interior")).attr(QStringLiteral("ss:Color")) ==
            GlobalModule::GetExcelColor(4).name(QColor::HexRgb).toUpper())
            shadedStyle = style->attr(QStringLiteral("ss:ID"));
    // With an empty ID, cells that carry no style could count as shaded.
    QVERIFY(!shadedStyle.isEmpty());
    const auto shadedCells = [&](const XmlNode &row) {
        int shaded = 0;
        for (const XmlNode *cell : row.all(QStringLiteral("Cell")))
            shaded += cell->attr(QStringLiteral("ss:StyleID")) == shadedStyle;
        return shaded;
    };
    // Six numbers and sixteen statistics make 22 columns, or 23 with row numbers.
    const int columns = int(prefix.size()) + 6 + 16;

    if (headerRow) {
        // Taking the header out makes index i in rows match suggestion i in both cases. The node
        // itself stays in the tree, so the reference remains good.
        const XmlNode &header = *rows.takeFirst();
        QCOMPARE(cellTexts(header),
                 prefix + GlobalModule::GetHeaderString(6, 1, 1).split(u'\t') + kStatisticTitles);
        // The comparison above relies on GetHeaderString; these literals pin the headings down
        // without it, with the bonus ball last.
        QCOMPARE(cellTexts(header).mid(prefix.size(), 6),
                 (QStringList{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3"),
                              QStringLiteral("N4"), QStringLiteral("N5"), QStringLiteral("B1")}));
        QCOMPARE(shadedCells(header), 0);
    }

    // These are the cells expected for each suggestion, without leading zeros. "03-05" becomes 3,
    // 5 and four zeros, the last one in the bonus column.
    const QList<QStringList> numbers = {{QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("12"),
                                         QStringLiteral("23"), QStringLiteral("34"), QStringLiteral("7")},
                                        {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("6"),
                                         QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("3")},
                                        {QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("0"),
                                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}};
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList cells = cellTexts(*rows.at(i));
        const QStringList ordinal = rowNumbers ? QStringList{QString::number(i + 1)} : QStringList();
        // CalcStats is given the six numbers each followed by a tab, the last included, and its
        // result splits into one text per statistic.
        const QStringList statistics =
            NumberSetStatistics::CalcStats(c.game, numbers.at(i).join(u'\t') + u'\t').split(u'\t');
        QCOMPARE(cells, ordinal + numbers.at(i) + statistics);
        // Shading follows the suggestion's ordinal: the first, third ... are shaded whole.
        QCOMPARE(shadedCells(*rows.at(i)), i % 2 == 0 ? columns : 0);
    }
    // The statistics leave the bonus ball out: 1 + 5 + 12 + 23 + 34.
    const QStringList first = cellTexts(*rows.first());
    // Sum has index 2, so its cell is 1 + 6 + 2 = 9 with row numbers and 8 without. Counting the
    // bonus ball 7 would give 82.
    QCOMPARE(first.at(prefix.size() + 6 + kStatisticTitles.indexOf(QStringLiteral("Sum"))),
             QStringLiteral("75"));
    QCOMPARE(first.at(prefix.size() + 6 + kStatisticTitles.indexOf(QStringLiteral("High"))),
             QStringLiteral("34"));
}

QTEST_MAIN(TestSuggestionsWorkbook)
#include "tst_suggestionsworkbook.moc"
