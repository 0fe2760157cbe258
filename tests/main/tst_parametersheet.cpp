/*
 * Prints the parameter sheet of a run through SuggestionActions::PrintParameters and reads the
 * resulting PDF back as text. The sheet draws on three sources: the SuggestionContext, the
 * RunParameters and the ranges and rejected numbers stored in the lottery's database row. Scripted
 * answers take the place of the page setup and print dialogs, so they must be queued before the
 * call. The text is then split into copies, and in each the expected lines must turn up in order.
 */
#include "core/Dates.h"
#include "core/GlobalModule.h"
#include "engine/RunParameters.h"
#include "main/SuggestionContext.h"
#include "main/ui/SuggestionActions.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QTest>

namespace {

// GameID has to be the L001 that printedSheet gives its fixture lottery, since the stored ranges
// belong to that row. The date and the drawing count are ready-made texts that appear on the sheet
// as they stand.
SuggestionContext context()
{
    SuggestionContext c;
    c.game.GameName = QStringLiteral("Daily Lotto");
    c.game.GameID = QStringLiteral("L001");
    c.nextDrawingDate = QStringLiteral("Saturday, March 2, 2024");
    c.scopeCount = QStringLiteral("1,234 drawings");
    return c;
}

// SliderDepth counts from zero, so 11 is printed as depth 12. With everything set, the first
// radNLD button gives a deviation of one sigma; left at the defaults, the sheet shows three.
RunParameters parameters(bool everything)
{
    RunParameters p;
    p.ScopeStart = QDate(2010, 1, 5);
    p.SliderDepth = 11;
    p.Engine = 2;
    p.Sectors = 4;
    p.ThermalSize = 7;
    p.AnalysisType = 1;
    if (everything) {
        p.chkAssertion.fill(true);
        p.chkFilters.fill(true);
        p.chkLimiters.fill(true);
        p.radNLD = {true, false, false};
    }
    return p;
}

// The lines of `text` with the runs of blanks that pdftotext's layout puts in squeezed.
QStringList lines(const QString &text)
{
    QStringList result;
    for (const QString &line : text.split(u'\n')) {
        // Without this the comparison would depend on how pdftotext spaces its columns. Blank
        // lines are dropped too, so the number of lines reflects printed text and can be divided
        // by the number of copies.
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            result << simple;
    }
    return result;
}

} // namespace

class TestParameterSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    void printedSheet_data();
    void printedSheet();
};

void TestParameterSheet::printedSheet_data()
{
    QTest::addColumn<bool>("everything");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("expected"); // lines in this order, not necessarily adjacent

    // The date is built with LongDate, the other lines are fixed English text. That is why
    // initTestCase selects the English locale before any data is made.
    const QStringList head = {
        QStringLiteral("Daily Lotto"),
        QStringLiteral("Projection Parameters for the drawing on Saturday, March 2, 2024:"),
        QStringLiteral("Scope: Begin at ") + GlobalModule::LongDate(QDate(2010, 1, 5)) +
            QStringLiteral(" (1,234 drawings)"),
        QStringLiteral("Neural/Analysis Depth: 12"),
        QStringLiteral("Analysis Engine"),
        QStringLiteral("Analysis Mode: Distribution"),
        QStringLiteral("Sectors: 4"),
        QStringLiteral("Sampling Size: 7"),
        QStringLiteral("Analysis Engine: Deep Pattern Recognition (neural network)")};

    // The page count covers the whole PDF: three copies of a sheet that fits on one page make 3
    // pages, whereas the single copy of the full sheet below takes 2.
    QTest::newRow("nothing on, three copies")
        << false << 3 << 3
        << head + QStringList{QStringLiteral("Filters: Assertion"),
                              QStringLiteral("No assertation filters are set."),
                              QStringLiteral("Filters: Rejection"),
                              QStringLiteral("No rejection filters are set."),
                              QStringLiteral("Filters: Limitation"),
                              QStringLiteral("Limitation Deviation: \u00b13 \u03c3"),
                              QStringLiteral("No limitation filters are set.")};
    // Every switch on and every range asserted is longer than a page: the sheet goes on over
    // a second page instead of running off the bottom.
    QTest::newRow("everything on continues on a second page")
        << true << 1 << 2
        << head + QStringList{QStringLiteral("Filters: Assertion"),
                              QStringLiteral("Adjacent 2"),
                              QStringLiteral("Calculations"),
                              QStringLiteral("Arithmetic Mean: from 1 to 11"),
                              QStringLiteral("Winsorized Mean: from 10 to 20"),
                              QStringLiteral("Sum: from 100 to 180"),
                              QStringLiteral("Filters: Rejection"),
                              QStringLiteral("Prior Drawn Numbers"),
                              QStringLiteral("Repeat"),
                              QStringLiteral("User Defined: 3, 17, 22, 41"),
                              QStringLiteral("Filters: Limitation"),
                              QStringLiteral("Limitation Deviation: \u00b11 \u03c3"),
                              QStringLiteral("Arithmetic Mean"),
                              QStringLiteral("Winsorized Mean")};
}

void TestParameterSheet::printedSheet()
{
    QFETCH(bool, everything);
    QFETCH(int, copies);
    QFETCH(int, pages);
    QFETCH(QStringList, expected);

    TempEnvironment env;
    FixtureDatabase fixture;
    FixtureDatabase::Lottery lottery;
    lottery.name = QStringLiteral("Daily Lotto");
    lottery.table = QStringLiteral("L001");
    QVERIFY(fixture.addLottery(lottery));
    // ASSERTCALC holds a bit mask, then 11 lower limits, then the 11 matching upper limits. 2047
    // has all 11 bits set. The first pair is 1 and 11, the arithmetic mean; the tenth is 10 and
    // 20, the Winsorized mean; the last is 100 and 180, the sum. Changing the number of limits
    // shifts the pairs.
    QVERIFY(fixture.db().SQLExecute(
        QStringLiteral("UPDATE LOTTERIES SET ASSERTCALC = ?, REJ = ? WHERE LOTID = ?"),
        {QStringLiteral("2047,1,2,3,4,5,6,7,8,9,10,100,11,12,13,14,15,16,17,18,19,20,180"),
         QStringLiteral("3,17,22,41"), QStringLiteral("L001")}));
    QVERIFY(fixture.db().Commit());

    ScopedPrompter prompter;
    prompter->queuePageSetup(true);
    prompter->queuePrintDialog(true, {}, copies);
    SuggestionActions::PrintParameters(nullptr, context(), parameters(everything));
    QCOMPARE(prompter->messages(), QStringList());

    const QString text = pdfText(prompter->printedPdf());
    QCOMPARE(pdfPageCount(prompter->printedPdf()), pages);
    const QStringList printed = lines(text);
    // The copies are taken to be identical, so an equal share of the lines belongs to each. If one
    // copy had extra lines, the slices would be shifted and the search below would fail.
    const int perCopy = int(printed.size()) / copies;
    for (int copy = 0; copy < copies; ++copy) {
        const QStringList sheet = printed.mid(copy * perCopy, perCopy);
        int at = 0;
        for (const QString &line : expected) {
            const int found = int(sheet.indexOf(line, at));
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("missing or out of order: ") + line));
            // Searching on from the line after the last match enforces the order and keeps one
            // printed line from serving two expected ones. Other lines may stand in between.
            at = found + 1;
        }
    }
    // Nothing from the "nothing set" lines where something is set.
    if (everything)
        QVERIFY(!text.contains(QStringLiteral("are set.")));
}

QTEST_MAIN(TestParameterSheet)
#include "tst_parametersheet.moc"
