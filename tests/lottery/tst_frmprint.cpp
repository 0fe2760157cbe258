/*
 * Drives the history print window through its own controls and judges the result by the text and
 * page count of the PDF it writes. Fixture fills a database, opens the window and answers its
 * dialogs from a queue, so a test calls setUp(), then choose(), then print(), and reads pages()
 * last. drawingLines() reduces a page to its drawing rows, which the tests compare with the rows
 * they expect. The clock stands still at kMoment, so the printed stamp can be compared as exact
 * text.
 */
#include "core/Dates.h"
#include "core/GlobalModule.h"
#include "core/ui/LotteryPickers.h"
#include "lottery/HistoryPrintout.h"
#include "lottery/ui/maintenance/frmPrint.h"
#include "support/FixedClock.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TypedDate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The expected stamp in longHistoryOverSeveralPages is built from this same value, so the two
// agree however long the printing takes.
const QDateTime kMoment(QDate(2017, 5, 4), QTime(14, 32, 10));

// "Joe's Lotto" (L000, 6 numbers) with drawings on 1, 4 and 8 March 2015, "Long" (L001, 3
// numbers) with `longHistory` daily drawings from 1 January 2000, "Empty" (L002) and the
// virtual lottery "Evening (VL)" (V003), whose table holds two drawings of 2 March 2015.
struct Fixture
{
    // Members are destroyed in reverse order, so the window goes before the database, clock,
    // prompter and environment declared above it. Keep it below them.
    TempEnvironment env;
    ScopedPrompter prompter;
    FixedClock clock{kMoment};
    FixtureDatabase fx;
    std::unique_ptr<frmPrint> window;

    // A false result can leave `window` null, so a test must verify the result before it touches
    // the window. With the default of 0, "Long" has no drawings.
    bool setUp(int longHistory = 0)
    {
        FixtureDatabase::Lottery joe;
        joe.name = QStringLiteral("Joe's Lotto");
        joe.table = QStringLiteral("L000");
        FixtureDatabase::Lottery longOne;
        longOne.name = QStringLiteral("Long");
        longOne.table = QStringLiteral("L001");
        longOne.numbersDrawn = 3;
        FixtureDatabase::Lottery empty;
        empty.name = QStringLiteral("Empty");
        empty.table = QStringLiteral("L002");
        FixtureDatabase::Lottery evening;
        evening.name = QStringLiteral("Evening (VL)");
        evening.table = QStringLiteral("V003");
        evening.tableType = QStringLiteral("V");
        // The && chain stops at the first failure, and the later steps test `ok` before they
        // insert, so nothing more is added to a database that is already wrong.
        bool ok = fx.isValid() && fx.addLottery(joe) && fx.addLottery(longOne) && fx.addLottery(empty) &&
                  fx.addLottery(evening);
        // The dates are stored out of order (4, 1, 8 March), so a printout in date order cannot
        // come from the order of insertion.
        const QList<QPair<const char *, QList<int>>> joes = {{"2015-03-04", {4, 14, 22, 35, 41, 49}},
                                                             {"2015-03-01", {1, 2, 3, 4, 5, 6}},
                                                             {"2015-03-08", {7, 8, 9, 10, 11, 12}}};
        for (const auto &[date, numbers] : joes)
            ok = ok && fx.addDrawing(QStringLiteral("L000"), QLatin1String(date), QStringLiteral("2100"), numbers);
        // The 19:30 drawing goes in before the 12:00 one. Only sorting by time within the day can
        // bring 1-1-1-1-1-1 out first.
        ok = ok && fx.addDrawing(QStringLiteral("V003"), QStringLiteral("2015-03-02 1930"), QStringLiteral("1930"),
                                 {9, 9, 9, 9, 9, 9}) &&
             fx.addDrawing(QStringLiteral("V003"), QStringLiteral("2015-03-02 1200"), QStringLiteral("1200"),
                           {1, 1, 1, 1, 1, 1});
        // Day i is 1 January 2000 plus i, and its first number is i % 10: i = 23 stores 2000-01-24
        // with 3-1-2. With 150 drawings the last date is 2000-05-29.
        for (int i = 0; ok && i < longHistory; ++i)
            ok = fx.addDrawing(QStringLiteral("L001"), QDate(2000, 1, 1).addDays(i).toString(Qt::ISODate),
                               QStringLiteral("2100"), {i % 10, 1, 2});
        if (!ok)
            return false;
        // The window is made only after the rows are stored, so whatever it reads on opening finds
        // the complete data.
        window = std::make_unique<frmPrint>();
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    void choose(const QString &lottery)
    {
        // An unknown name gives -1 from findText, which clears the selection instead of failing
        // here. Choosing the entry that is already current changes no index and so triggers
        // nothing.
        window->popSelectLottery->setCurrentIndex(window->popSelectLottery->findText(lottery));
    }

    // Prints with the dialogs accepted, `copies` copies, and answers the PDF's text.
    QString print(int copies = 1)
    {
        const QString pdf = QDir(env.root()).filePath(QStringLiteral("history.pdf"));
        // Without this, a click that printed nothing could pass on the PDF of an earlier call.
        QFile::remove(pdf);
        // Both answers must be queued before the click, because the dialogs are asked for while it
        // is being handled. Page setup comes first, then the print dialog.
        prompter->queuePageSetup(true);
        prompter->queuePrintDialog(true, pdf, copies);
        QTest::mouseClick(window->btnPrint, Qt::LeftButton);
        // Kept for pages(), which therefore has a meaning only after print() has run.
        m_pdf = pdf;
        return pdfText(pdf);
    }
    int pages() const { return pdfPageCount(m_pdf); }

private:
    QString m_pdf;
};

// The printed drawing lines: a date form and numbers joined by "-".
QStringList drawingLines(const QString &page)
{
    // At least one "-" between numbers is required at the end of the line, so "Page 2" does not
    // count while "2015-03-04 4-14-22" does. A line that ends in a bare SQL date would count as
    // well.
    static const QRegularExpression numbers(QStringLiteral("\\d+(-\\d+)+\\s*$"));
    QStringList lines;
    for (const QString &line : page.split(u'\n')) {
        // simplified() turns the gap between the date and number columns into one blank, so
        // expected rows do not depend on the spacing.
        if (numbers.match(line).hasMatch())
            lines << line.simplified();
    }
    return lines;
}

} // namespace

// Qt Test runs the slots in the order declared here, and a slot ending in _data supplies the rows
// for the test of the same name.
class TestFrmPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set once before any window exists, since expected texts such as "Mon, Aug 2, 1999" are in
    // American English.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void choosingALottery();
    void printsTheRangeInOrder_data();
    void printsTheRangeInOrder();
    void dateForms_data();
    void dateForms();
    void dateBoxesTakeEveryForm();
    void longHistoryOverSeveralPages();
    void cancelledDialogsPrintNothing();
};

void TestFrmPrint::choosingALottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmPrint *w = f.window.get();
    QCOMPARE(w->windowTitle(), QStringLiteral("Print Lottery Drawing History"));
    QVERIFY(!w->btnPrint->isEnabled());
    QVERIFY(!w->dateStart->isEnabled());
    QCOMPARE(w->dateStart->date(), QDate(2000, 10, 2));
    QCOMPARE(w->popDateFormat->currentText(), QStringLiteral("Abbreviated Date"));
    QCOMPARE(w->labExample->text(), QStringLiteral("Example: Mon, Aug 2, 1999"));
    // Row 3 is the SQL form. The example keeps its day, 2 August 1999, and changes only its form.
    w->popDateFormat->setCurrentIndex(3);
    QCOMPARE(w->labExample->text(), QStringLiteral("Example: 1999-08-02"));
    // Virtual lotteries are offered too.
    QVERIFY(w->popSelectLottery->findText(QStringLiteral("Evening (VL)")) > 0);

    f.choose(QStringLiteral("Joe's Lotto"));
    QVERIFY(w->btnPrint->isEnabled());
    QVERIFY(w->radAscending[1]->isEnabled());
    // Choosing a lottery sets the range to its first and last drawing, here 1 and 8 March.
    QCOMPARE(w->dateStart->date(), QDate(2015, 3, 1));
    QCOMPARE(w->dateEnd->date(), QDate(2015, 3, 8));

    f.choose(QStringLiteral("Empty"));
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("This lottery is empty.")});
    QCOMPARE(f.prompter->beeps(), 1);
    QVERIFY(!w->btnPrint->isEnabled());
    QCOMPARE(w->dateStart->date(), QDate(2015, 3, 1)); // the earlier lottery's dates stay
    // Going back to a lottery with drawings enables the button again, so the next check shows that
    // index 0, the entry without a lottery, disables it by itself.
    f.choose(QStringLiteral("Joe's Lotto"));
    w->popSelectLottery->setCurrentIndex(0);
    QVERIFY(!w->btnPrint->isEnabled());
    QVERIFY(!w->groupOrder->isEnabled());
}

void TestFrmPrint::printsTheRangeInOrder_data()
{
    QTest::addColumn<QString>("lottery");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("ascending, both ends included")
        << QStringLiteral("Joe's Lotto") << false << QDate(2015, 3, 8)
        << QStringList{QStringLiteral("2015-03-01 1-2-3-4-5-6"), QStringLiteral("2015-03-04 4-14-22-35-41-49"),
                       QStringLiteral("2015-03-08 7-8-9-10-11-12")};
    // The end date cuts off 8 March although the order is descending: the range is chosen by date,
    // whichever way it is printed.
    QTest::newRow("descending, to the middle drawing")
        << QStringLiteral("Joe's Lotto") << true << QDate(2015, 3, 4)
        << QStringList{QStringLiteral("2015-03-04 4-14-22-35-41-49"), QStringLiteral("2015-03-01 1-2-3-4-5-6")};
    QTest::newRow("a virtual lottery's day by drawing time")
        << QStringLiteral("Evening (VL)") << false << QDate(2015, 3, 2)
        << QStringList{QStringLiteral("2015-03-02 1-1-1-1-1-1"), QStringLiteral("2015-03-02 9-9-9-9-9-9")};
}

void TestFrmPrint::printsTheRangeInOrder()
{
    QFETCH(QString, lottery);
    QFETCH(bool, descending);
    QFETCH(QDate, end);
    QFETCH(QStringList, lines);
    Fixture f;
    QVERIFY(f.setUp());
    f.choose(lottery);
    f.window->popDateFormat->setCurrentIndex(3);
    // Index 0 is the ascending button and index 1 the descending one.
    f.window->radAscending[descending ? 1 : 0]->setChecked(true);
    // The end date must be set after choose(), which would otherwise overwrite it with the date of
    // the last drawing.
    f.window->dateEnd->setDate(end);
    const QString text = f.print();
    QCOMPARE(f.pages(), 1);
    QVERIFY2(text.trimmed().startsWith(lottery), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Drawing History for ") + lottery));
    QCOMPARE(drawingLines(text), lines);
    // A single page carries neither stamp nor page number.
    QVERIFY(!text.contains(QStringLiteral("Page ")));
    QVERIFY(f.window->isVisible()); // the window stays for another printout
}

void TestFrmPrint::dateForms_data()
{
    // `row` serves both as the index in the date format list and as the DateForm value, so the two
    // must keep the same order.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("date");
    QTest::addColumn<double>("numbersAt");
    const QDate day(2015, 3, 4);
    // The number column moves with the width of the date: 230 for the long form, 175 for the
    // abbreviated one and 100 for the two short ones.
    QTest::newRow("Long Date") << 0 << GlobalModule::LongDate(day) << 230.0;
    QTest::newRow("Short Date") << 1 << GlobalModule::ShortDate(day) << 100.0;
    QTest::newRow("Abbreviated Date") << 2 << GlobalModule::AbbreviatedDate(day) << 175.0;
    QTest::newRow("SQL Date") << 3 << QStringLiteral("2015-03-04") << 100.0;
}

void TestFrmPrint::dateForms()
{
    QFETCH(int, row);
    QFETCH(QString, date);
    QFETCH(double, numbersAt);
    QCOMPARE(HistoryPrintout::NumberColumn(HistoryPrintout::DateForm(row)), numbersAt);
    Fixture f;
    QVERIFY(f.setUp());
    f.choose(QStringLiteral("Joe's Lotto"));
    f.window->popDateFormat->setCurrentIndex(row);
    const QString text = f.print();
    QVERIFY2(drawingLines(text).contains(date.simplified() + QStringLiteral(" 4-14-22-35-41-49")), qPrintable(text));
}

// Pages follow one another without running off the bottom; the pages after the first carry
// the moment of printing and "Page n"; a second copy starts again with its heading and page
// 1; and a history that fills its last page exactly ends there, without a page holding only
// the stamp.
// Every common form of a date typed into the range's boxes is that date; no date is refused.
void TestFrmPrint::dateBoxesTakeEveryForm()
{
    Fixture f;
    QVERIFY(f.setUp());
    f.choose(QStringLiteral("Joe's Lotto"));
    // The faults come back as a list, so one run reports them together instead of stopping at the
    // first.
    const QStringList faults = dateBoxFaults({f.window->dateStart, f.window->dateEnd}, *f.prompter);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestFrmPrint::longHistoryOverSeveralPages()
{
    Fixture f;
    QVERIFY(f.setUp(150));
    f.choose(QStringLiteral("Long"));
    f.window->popDateFormat->setCurrentIndex(3);
    const QString text = f.print(2);
    // A form feed separates the pages in the text. Empty parts are skipped so that one after the
    // last page does not add a page.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    // Four pages in two equal copies mean at least two per copy, so pages 0 and 1 both belong to
    // the first copy when they are added up below.
    QVERIFY(f.pages() >= 4);
    QCOMPARE(f.pages() % 2, 0);
    const int perCopy = f.pages() / 2;
    const QString stamp = GlobalModule::LongDate(kMoment.date()) + QStringLiteral(", ") +
                          GlobalModule::LongTime(kMoment.time());
    int printed = 0;
    for (int p = 0; p < f.pages(); ++p) {
        const QString &page = pages.at(p);
        // Numbering restarts with each copy: with three pages per copy, p = 2 gives 3, p = 3 gives
        // 1 and p = 4 gives 2.
        const int number = p % perCopy + 1;
        QVERIFY2(!drawingLines(page).isEmpty(), qPrintable(QStringLiteral("page %1 has no drawing").arg(p + 1)));
        printed += int(drawingLines(page).size());
        QCOMPARE(page.contains(QStringLiteral("Drawing History for Long")), number == 1);
        QCOMPARE(page.contains(stamp), number > 1);
        QCOMPARE(page.contains(QStringLiteral("Page %1").arg(number)), number > 1);
    }
    // 150 drawings in each of two copies, so none is lost or doubled at a page break.
    QCOMPARE(printed, 300);
    // The page at index perCopy opens the second copy, which must begin again at the oldest
    // drawing.
    QVERIFY(drawingLines(pages.at(perCopy)).first().startsWith(QStringLiteral("2000-01-01")));

    // As many drawings as the first two pages hold: two pages, not a third with the stamp alone.
    const int fit = int(drawingLines(pages.at(0)).size() + drawingLines(pages.at(1)).size());
    Fixture g;
    QVERIFY(g.setUp(fit));
    g.choose(QStringLiteral("Long"));
    g.window->popDateFormat->setCurrentIndex(3);
    g.print();
    QCOMPARE(g.pages(), 2);
}

void TestFrmPrint::cancelledDialogsPrintNothing()
{
    Fixture f;
    QVERIFY(f.setUp());
    f.choose(QStringLiteral("Joe's Lotto"));
    f.prompter->queuePageSetup(false);
    // Clicked directly, because print() would queue accepted dialogs.
    QTest::mouseClick(f.window->btnPrint, Qt::LeftButton);
    // Cancelling page setup must end the printout before the print dialog is asked for.
    QVERIFY(f.prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).isEmpty());
    f.prompter->queuePageSetup(true);
    f.prompter->queuePrintDialog(false);
    QTest::mouseClick(f.window->btnPrint, Qt::LeftButton);
    // The count covers both clicks, so this single request belongs to the second.
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), 1);
    QCOMPARE(f.prompter->messages(), QStringList());
    QVERIFY(f.window->btnPrint->isEnabled());
}

// Widgets need the full QApplication that this macro creates. The moc file is included below it
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFrmPrint)
#include "tst_frmprint.moc"
