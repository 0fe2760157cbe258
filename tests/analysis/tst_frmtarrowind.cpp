/*
 * Exercises the interval analysis window from the choice of a lottery to the files it writes. The
 * drawings come from simple remainder formulas, one drawing a day, so expected counts and
 * projected dates follow by arithmetic. The tests cover the text analysis of one number, the full
 * report and the ranked predictor, each run by a click and read back from widgets, clipboard, text
 * files or workbooks. Status lines are observed through paint events, since they change while a
 * click is still being handled. The window is created after the database and prompter it works
 * with and destroyed before them.
 */
#include "analysis/ui/AnalysisList.h"
#include "analysis/ui/frmTarrowind.h"
#include "core/GlobalModule.h"
#include "core/LotteryListNotice.h"
#include "core/ui/LotteryPickers.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/WrittenWorkbook.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <memory>

namespace {

// The texts a label shows as it is painted, each change once; an empty label is not counted.
struct PaintedTexts : QObject
{
    // In the order painted. A text that is set and replaced before the label is repainted never
    // gets in here, which is how the tests notice a step the user would not see.
    QStringList texts;
    // Sees the label's events before the label does. The cast is unchecked, so this filter may be
    // installed on a QLabel and on nothing else. Repaints of an unchanged text are dropped by
    // comparing with the last entry.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QString text = static_cast<QLabel *>(watched)->text();
        if (event->type() == QEvent::Paint && !text.isEmpty() && (texts.isEmpty() || texts.last() != text))
            texts << text;
        // False passes the event on, so the label still paints itself.
        return false;
    }
};

} // namespace

// The Tarrowind window driven as a user would: choose a lottery, analyse one number, build the
// full report and the predictor, sort, save, copy and export them.
class tst_frmTarrowind : public QObject
{
    Q_OBJECT

private:
    // Same order as they are built in init(); destruction in reverse takes the window away first.
    std::unique_ptr<TempEnvironment> m_env;
    std::unique_ptr<FixtureDatabase> m_fx;
    std::unique_ptr<ScopedPrompter> m_prompter;
    std::unique_ptr<frmTarrowind> m_window;

    ScriptedPrompter &prompter() { return **m_prompter; }
    frmTarrowind &w() { return *m_window; }
    // An unknown name gives index -1 and leaves the picker without a selection.
    void choose(const QString &name)
    {
        w().popSelectLottery->setCurrentIndex(w().popSelectLottery->findText(name));
    }
    // A file that cannot be opened yields a word no report contains, so the comparison fails and
    // shows why, where an empty text could be mistaken for an empty file.
    QString read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("unreadable");
    }
    // Reads one column from top to bottom as currently sorted.
    static QStringList column(const AnalysisList &list, int c)
    {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r)
            out << list.cell(r, c);
        return out;
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Runs before each test. If a QVERIFY fails here, Qt Test skips the test function itself.
    void init()
    {
        m_env = std::make_unique<TempEnvironment>();
        m_fx = std::make_unique<FixtureDatabase>();
        FixtureDatabase::Lottery six;
        // The apostrophe is deliberate test data: it has to come through unchanged in suggested
        // file names, saved texts and the sheet name.
        six.name = QStringLiteral("Joe's Six");
        six.table = QStringLiteral("L001");
        six.lotteryType = 1;
        six.numbersDrawn = 4; // three main numbers and a bonus ball
        six.maxPool = 12;
        six.minBonus1 = 1;
        six.maxBonus1 = 5;
        QVERIFY(m_fx->addLottery(six));
        // 10 drawings a day apart: 1 in every other drawing, 2 in every third, 12 never.
        for (int d = 0; d < 10; ++d) {
            // The three main numbers come from separate groups (1 or 3, 2 or 4, 5 to 10), so no
            // drawing repeats one. Day 0 gives 1,2,5 with bonus 1; day 4 gives 1,4,9 with bonus 5.
            // Over ten days 1 comes 5 times, 4 comes 6 times, 9 and 10 once, and each bonus ball
            // twice. fullReportProjectsFromTheAverageGap() repeats the formulas for the main
            // numbers and must change with them.
            const QList<int> numbers{d % 2 == 0 ? 1 : 3, d % 3 == 0 ? 2 : 4, 5 + d % 6, 1 + d % 5};
            QVERIFY(m_fx->addDrawing(six.table, QDate(2016, 1, 1).addDays(d).toString(Qt::ISODate),
                                     QStringLiteral("2100"), numbers));
        }
        FixtureDatabase::Lottery pick;
        pick.name = QStringLiteral("Pick Three");
        pick.table = QStringLiteral("L002");
        pick.lotteryType = 3;
        pick.numbersDrawn = 3;
        pick.minPool = 0;
        pick.maxPool = 9;
        QVERIFY(m_fx->addLottery(pick));
        QVERIFY(
            m_fx->addDrawing(pick.table, QStringLiteral("2016-01-01"), QStringLiteral("2100"), {1, 2, 3}));
        // Has the pools of the first lottery but a table with no drawings, for the case of nothing
        // to analyze.
        FixtureDatabase::Lottery empty = six;
        empty.name = QStringLiteral("Empty");
        empty.table = QStringLiteral("L003");
        QVERIFY(m_fx->addLottery(empty));

        m_prompter = std::make_unique<ScopedPrompter>();
        m_window = std::make_unique<frmTarrowind>();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Takes the fixture down in the reverse of init(), so the window never outlives its database
    // or prompter.
    void cleanup()
    {
        m_window.reset();
        m_prompter.reset();
        m_fx.reset();
        m_env.reset();
    }

    void choosingALotteryOffersItsNumbers()
    {
        QCOMPARE(w().windowTitle(), QStringLiteral("Tarrowind\u2122"));
        QVERIFY(!w().btnAnalyze->isEnabled());
        choose(QStringLiteral("Joe's Six"));
        // The 12 main numbers come first and the 5 bonus numbers after them, so index 12 is the
        // first bonus number.
        QCOMPARE(w().popNumberToAnalyze->count(), 12 + 5);
        QCOMPARE(w().popNumberToAnalyze->itemText(12), QStringLiteral("Bonus number: 1"));
        QCOMPARE(w().popAnalyze->count(), 2);
        // A ball position means something for digit games alone, where each digit has its own
        // column; here the box stays closed.
        QVERIFY(!w().popNumberPos->isEnabled());
        QVERIFY(w().btnAnalyze->isEnabled() && w().btnGenerate->isEnabled());

        choose(QStringLiteral("Pick Three"));
        // The pool of a digit game starts at 0, and so does the list of numbers.
        QCOMPARE(w().popNumberToAnalyze->itemText(0), QStringLiteral("0"));
        QCOMPARE(w().popNumberPos->count(), 3);
        QVERIFY(w().popNumberPos->isEnabled());
        QCOMPARE(w().popAnalyze->itemText(2), QStringLiteral("Ball position #: 3"));

        // Index 0 is the placeholder. Going back to it must close the buttons and boxes that the
        // lottery opened.
        w().popSelectLottery->setCurrentIndex(0);
        QVERIFY(!w().btnAnalyze->isEnabled() && !w().btnAnalyzeGaussian->isEnabled());
        QVERIFY(!w().popNumberToAnalyze->isEnabled() && !w().popNumberPos->isEnabled());
        QCOMPARE(w().popNumberPos->count(), 3); // kept as it was
        QCOMPARE(prompter().requests().size(), 0);
    }

    // The chosen lottery deleted while the window is open: the picker falls back to its
    // placeholder, and nothing of the lottery can be chosen or run.
    void aDeletedLotteryLeavesNothingToChoose()
    {
        choose(QStringLiteral("Joe's Six"));
        QVERIFY(w().popNumberToAnalyze->isEnabled());
        // The chain stops at the first step that fails. Both the entry in the list and the
        // drawings table go, and the commit comes before the notice, so the window reads the
        // finished change.
        QVERIFY(m_fx->db().SQLExecute(QStringLiteral("delete from LOTTERIES where LOTTERYTABLE = 'L001'")) &&
                m_fx->db().SQLExecute(QStringLiteral("drop table L001")) && m_fx->db().Commit());
        LotteryListNotice::send();
        QCOMPARE(w().popSelectLottery->currentIndex(), 0);
        QVERIFY(!w().popNumberToAnalyzeCap->isEnabled() && !w().popNumberToAnalyze->isEnabled());
        QVERIFY(!w().btnAnalyze->isEnabled() && !w().btnGenerate->isEnabled() &&
                !w().btnAnalyzeGaussian->isEnabled());
        QCOMPARE(prompter().requests().size(), 0);
    }

    void singleNumberAnalysisSavedTwiceAndCopied()
    {
        choose(QStringLiteral("Joe's Six"));
        w().popNumberToAnalyze->setCurrentIndex(0); // 1
        w().chkVerbose->setChecked(true);
        // Handled synchronously: the analysis text is complete when this returns.
        QTest::mouseClick(w().btnAnalyze, Qt::LeftButton);
        const QString text = w().txtAnalysis->toPlainText();
        // The verbose text quotes the drawing as "1-2-5"; its bonus ball, a 1 as well, is not part
        // of it.
        QVERIFY(text.startsWith(QStringLiteral("\"1\" found in drawing #1 on 2016-01-01 (\"1-2-5\") \n")));
        // Drawings 1, 3, 5, 7 and 9. The bonus ball is also 1 on the sixth day, when no main
        // number is, so counting it here would give 6.
        QVERIFY(text.contains(QStringLiteral("Number of Incidences: 5\n")));
        QVERIFY(text.endsWith(QStringLiteral("Not enough incidences to analyze.")));
        QVERIFY(w().btnSave->isEnabled() && w().btnCopy->isEnabled());

        // With this setting the second save to the same path adds to the file.
        GlobalModule::settings.Conflict = QStringLiteral("APPEND");
        const QString path = m_env->root() + QStringLiteral("/analysis.txt");
        prompter().queueFile(path);
        prompter().queueFile(path);
        QTest::mouseClick(w().btnSave, Qt::LeftButton);
        QTest::mouseClick(w().btnSave, Qt::LeftButton);
        const auto saves = prompter().requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(saves.size(), 2);
        QCOMPARE(saves.at(0).file.suggestedName, QStringLiteral("Joe's Six Tarrowind.txt"));
        // One saved analysis: the lottery, the number, a line holding a single space, the text as
        // shown and a closing newline. Because both saves are identical, the appended file is
        // exactly this twice.
        const QString once = QStringLiteral("Joe's Six\nNumber to analyze: 1\n \n") + text + u'\n';
        QCOMPARE(read(path), once + once);
        QCOMPARE(prompter().messages(), QStringList(2, QStringLiteral("Analysis saved.")));

        QTest::mouseClick(w().btnCopy, Qt::LeftButton);
        // The clipboard gets the bare text, without the heading lines that go into the file.
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QCOMPARE(prompter().messages().constLast(),
                 QStringLiteral("The analysis have been copied to the system clipboard."));

        // A bonus number is looked for in the bonus column only.
        w().popNumberToAnalyze->setCurrentIndex(
            w().popNumberToAnalyze->findText(QStringLiteral("Bonus number: 1")));
        w().chkVerbose->setChecked(false);
        QTest::mouseClick(w().btnAnalyze, Qt::LeftButton);
        // Bonus 1 falls on days 0 and 5 of the fixture, hence 2; the main column would have given
        // 5.
        QVERIFY(w().txtAnalysis->toPlainText().contains(QStringLiteral("Number of Incidences: 2\n")));
    }

    // While the report is made its status line shows each step as it is painted: each ball
    // position of a digit game, each number of the others; it is empty again at the end.
    void generateShowsEachStep_data()
    {
        // The expected texts are listed in the order of the run: main numbers 1 to 12, then bonus
        // numbers 1 to 5. Numbers that were never drawn have a step too.
        QTest::addColumn<QString>("lottery");
        QTest::addColumn<QStringList>("steps");
        QStringList numbers;
        for (int n = 1; n <= 12; ++n)
            numbers << QStringLiteral("Analyzing Number %1...").arg(n);
        for (int n = 1; n <= 5; ++n)
            numbers << QStringLiteral("Analyzing Bonus Number %1...").arg(n);
        QTest::newRow("lotto with a bonus ball") << QStringLiteral("Joe's Six") << numbers;
        QTest::newRow("digit game") << QStringLiteral("Pick Three")
                                    << QStringList{QStringLiteral("Analyzing ball #1"),
                                                   QStringLiteral("Analyzing ball #2"),
                                                   QStringLiteral("Analyzing ball #3")};
    }
    void generateShowsEachStep()
    {
        QFETCH(QString, lottery);
        QFETCH(QStringList, steps);
        choose(lottery);
        // The status label sits on this page. A hidden label gets no paint events, so without the
        // page in front nothing would be recorded.
        w().TabPanel1->setCurrentIndex(1);
        PaintedTexts painted;
        // Installed just before the click, so the record holds this run and nothing painted
        // earlier.
        w().labStatus->installEventFilter(&painted);
        QTest::mouseClick(w().btnGenerate, Qt::LeftButton);
        QCOMPARE(painted.texts, steps);
        // The cleared line leaves no entry in the record, because the filter skips empty texts, so
        // it is checked on its own.
        QCOMPARE(w().labStatus->text(), QString());
    }

    void fullReportSortedSavedAndExported()
    {
        choose(QStringLiteral("Joe's Six"));
        QTest::mouseClick(w().btnGenerate, Qt::LeftButton);
        AnalysisList &list = *w().listReport;
        QCOMPARE(list.rowCount(), 12 + 5);
        QCOMPARE(list.cell(0, 0), QStringLiteral("Number"));
        // Column 2 holds the incidences; row 0 is main number 1, drawn 5 times.
        QCOMPARE(list.cell(0, 2), QStringLiteral("5"));
        QCOMPARE(list.cell(11, 2), QStringLiteral("0")); // 12, never drawn
        QCOMPARE(list.cell(11, 3), QString());
        // The bonus numbers follow the 12 main ones, so their first row is 12.
        QCOMPARE(list.cell(12, 0), QStringLiteral("Bonus number"));
        QVERIFY(w().btnSaveReport->isEnabled() && w().btnExportReport->isEnabled());

        // Numbers sort by value.
        list.sortBy(2, Qt::DescendingOrder);
        QCOMPARE(list.cell(0, 1), QStringLiteral("4")); // 6 incidences
        QCOMPARE(list.cell(0, 2), QStringLiteral("6"));
        // Main and bonus numbers are sorted together by value, which puts the two 1s side by side,
        // then the two 2s.
        list.sortBy(1, Qt::AscendingOrder);
        const QStringList numbers = column(list, 1);
        QCOMPARE(numbers.mid(0, 4), (QStringList{QStringLiteral("1"), QStringLiteral("1"),
                                                 QStringLiteral("2"), QStringLiteral("2")}));

        const QString text = m_env->root() + QStringLiteral("/report.txt");
        QFile old(text);
        // Gives the file some content beforehand, so that replacing it can be told from adding to
        // it.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old content\n") > 0);
        old.close();
        GlobalModule::settings.Conflict = QStringLiteral("APPEND"); // the report replaces all the same
        prompter().queueFile(text);
        QTest::mouseClick(w().btnSaveReport, Qt::LeftButton);
        const QStringList lines = read(text).split(QLatin1Char('\n'));
        QCOMPARE(lines.at(0), QStringLiteral("Type\tNumber\tIncidences\tLast Incident\tInterval Average\tStd "
                                             "Deviation\t68% Chance\t95% Chance\t99.7% Chance"));
        // A heading line, 17 rows, and the empty piece that the split leaves after the last
        // newline. Any old content would raise the count and push the heading off the first line.
        QCOMPARE(lines.size(), 1 + 17 + 1);
        QCOMPARE(lines.at(1).split(QLatin1Char('\t')).at(1), QStringLiteral("1"));
        QCOMPARE(prompter().messages().constLast(), QStringLiteral("Report has been successfully saved."));

        GlobalModule::settings.ExcelCol = 4;
        const QString xls = m_env->root() + QStringLiteral("/report.xls");
        prompter().queueFile(xls);
        QTest::mouseClick(w().btnExportReport, Qt::LeftButton);
        QCOMPARE(prompter().requestsOf(ScriptedPrompter::Kind::SaveFile).constLast().file.suggestedName,
                 QStringLiteral("Joe's Six Tarrowind report.xls"));
        QCOMPARE(prompter().messages().constLast(), QStringLiteral("Report has been successfully exported."));
        QString error;
        const WrittenWorkbook book = readWorkbookFile(xls, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(book.sheetName(), QStringLiteral("Joe's Six"));
        QCOMPARE(book.rows().size(), 1 + 17);
        QCOMPARE(book.widths(), QStringList(9, QStringLiteral("75")));
        // Cells read back as text and type: S for a string, N for a number. Counts and averages
        // must be stored as numbers, while dates are stored as strings.
        QCOMPARE(book.cells(0).at(0), QStringLiteral("Type:S"));
        const QStringList first = book.cells(1);
        // The main number 1, with 5 incidences, has to stand before the bonus number 1, which has
        // 2: the export follows the order of the sorted list.
        QCOMPARE(first.mid(0, 3),
                 (QStringList{QStringLiteral("Number:S"), QStringLiteral("1:N"), QStringLiteral("5:N")}));
        // 1 was last drawn on day 8, counted from 2016-01-01 as day 0. Its drawings 1, 3, 5, 7 and
        // 9 lie two apart, which gives the average of 2 checked next.
        QCOMPARE(first.at(3), QStringLiteral("2016-01-09:S"));
        QCOMPARE(first.at(4), QStringLiteral("2:N"));
        QVERIFY(first.at(6).endsWith(QStringLiteral(":S")));
        // The heading row has no shading; of the rows below it the first is shaded and the second
        // is not.
        QCOMPARE(book.shading(0), QStringList(9, QStringLiteral("-")));
        QVERIFY(book.shading(1).at(0) != QStringLiteral("-"));
        QCOMPARE(book.shading(2).at(0), QStringLiteral("-"));
    }

    // Each main number's "Chance" dates in the full report, held against a projection worked
    // out here from the fixture's drawings: the last incidence plus the average interval plus
    // one, two and three population deviations of the intervals, one drawing a day.
    void fullReportProjectsFromTheAverageGap()
    {
        choose(QStringLiteral("Joe's Six"));
        QTest::mouseClick(w().btnGenerate, Qt::LeftButton);
        const AnalysisList &list = *w().listReport;
        for (int number = 1; number <= 12; ++number) {
            // Drawing numbers counted from 1, so day 0 is drawing 1.
            QVector<int> incidences;
            for (int d = 0; d < 10; ++d) {
                // Same formulas as in init(), without the bonus ball, which must not count towards
                // a main number.
                const QList<int> main{d % 2 == 0 ? 1 : 3, d % 3 == 0 ? 2 : 4, 5 + d % 6};
                if (main.contains(number))
                    incidences << d + 1;
            }
            const int row = number - 1;
            QCOMPARE(list.cell(row, 1), QString::number(number));
            // One incidence has no interval and so no projection. This is the case for 9 and 10,
            // drawn once, and for 11 and 12, never drawn; their date cell must be empty.
            if (incidences.size() < 2) {
                QCOMPARE(list.cell(row, 6), QString());
                continue;
            }
            // The average of the gaps, summed as fractions. For 4, drawn in 2, 3, 5, 6, 8 and 9,
            // the gaps are 1, 2, 1, 2, 1 and the mean is 7 / 5 = 1.4.
            double mean = 0;
            for (int i = 1; i < incidences.size(); ++i)
                mean += double(incidences.at(i) - incidences.at(i - 1)) / double(incidences.size() - 1);
            double squares = 0;
            for (int i = 1; i < incidences.size(); ++i)
                squares += std::pow(incidences.at(i) - incidences.at(i - 1) - mean, 2);
            // Divides by the number of gaps and not by one less. For 4 the squares add up to 1.2,
            // and the root of 1.2 / 5 is about 0.49.
            const double deviation = std::sqrt(squares / double(incidences.size() - 1));
            for (int k = 1; k <= 3; ++k) {
                // Rounded to a whole drawing. For 4 this gives 9 + 1.4 + 0.49 = 10.89, so drawing
                // 11; two deviations give 11.38, again 11; three give 11.87, so 12.
                const qint64 drawing = std::llround(incidences.constLast() + mean + k * deviation);
                QVERIFY(drawing > incidences.constLast());
                // Columns 6, 7 and 8 hold the dates for one, two and three deviations. Drawing 1
                // is 2016-01-01, hence the - 1: drawing 11 falls on 2016-01-11.
                QCOMPARE(list.cell(row, 5 + k),
                         QDate(2016, 1, 1).addDays(drawing - 1).toString(Qt::ISODate));
            }
        }
    }

    // While the predictor works its status line shows each number as it is painted, the main
    // numbers' and the bonus numbers' in their own words; a ball position shows none. The
    // line ends with what the ranks mean.
    void predictorShowsEachNumber_data()
    {
        QTest::addColumn<QString>("lottery");
        // The index to choose in popAnalyze. For the lotto 0 is the main numbers and 1 the bonus
        // numbers; for the digit game each index is a ball position.
        QTest::addColumn<int>("pass");
        QTest::addColumn<QStringList>("steps");
        QStringList numbers;
        for (int n = 1; n <= 12; ++n)
            numbers << QStringLiteral("Analyzing number %1").arg(n);
        QStringList bonus;
        for (int n = 1; n <= 5; ++n)
            bonus << QStringLiteral("Analyzing bonus number %1").arg(n);
        QTest::newRow("main numbers") << QStringLiteral("Joe's Six") << 0 << numbers;
        QTest::newRow("bonus numbers") << QStringLiteral("Joe's Six") << 1 << bonus;
        QTest::newRow("ball position") << QStringLiteral("Pick Three") << 1 << QStringList();
    }
    void predictorShowsEachNumber()
    {
        QFETCH(QString, lottery);
        QFETCH(int, pass);
        QFETCH(QStringList, steps);
        choose(lottery);
        w().TabPanel1->setCurrentIndex(2);
        w().popAnalyze->setCurrentIndex(pass);
        // Lets the change of page and choice be painted before the filter goes in, so that no text
        // from before the run is recorded.
        QCoreApplication::processEvents();
        PaintedTexts painted;
        w().labPredictorStatus->installEventFilter(&painted);
        QTest::mouseClick(w().btnAnalyzeGaussian, Qt::LeftButton);
        // An exact comparison: the closing sentence about the ranks must not have been painted
        // before the click returns, or it would stand as an extra entry.
        QCOMPARE(painted.texts, steps);
        if (!steps.isEmpty())
            QCOMPARE(w().labPredictorStatus->text(),
                     QStringLiteral("Higher ranked numbers are more likely to be drawn"));
    }

    void predictorOrderedSavedAndExported()
    {
        choose(QStringLiteral("Joe's Six"));
        w().popSigma->setCurrentIndex(1);
        QTest::mouseClick(w().btnAnalyzeGaussian, Qt::LeftButton);
        AnalysisList &list = *w().listPredictor;
        QCOMPARE(list.rowCount(), 12);
        // Column 0 is the rank, column 1 the number and column 2 the projected date.
        QCOMPARE(list.cell(0, 0), QStringLiteral("1"));
        // 12 was never drawn: it never ranks first, it comes last.
        QCOMPARE(list.cell(11, 1), QStringLiteral("12"));
        QCOMPARE(list.cell(11, 2), QString());
        // Dates must not decrease down the ranks. The loop ends at the first row without a date,
        // since numbers that cannot be projected come after the dated ones. Comparing as text
        // gives date order because the year is written first.
        for (int r = 1; r < 12 && !list.cell(r, 2).isEmpty(); ++r)
            QVERIFY(list.cell(r - 1, 2) <= list.cell(r, 2));
        QCOMPARE(w().labPredictorStatus->text(),
                 QStringLiteral("Higher ranked numbers are more likely to be drawn"));
        list.sortBy(0, Qt::DescendingOrder);
        QCOMPARE(list.cell(0, 0), QStringLiteral("12")); // ranks sort by value: 12 before 9

        const QString xls = m_env->root() + QStringLiteral("/predictor.xls");
        prompter().queueFile(xls);
        QTest::mouseClick(w().btnExportPredictor, Qt::LeftButton);
        QString error;
        const WrittenWorkbook book = readWorkbookFile(xls, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(book.widths(), QStringList(3, QStringLiteral("100")));
        // The sheet keeps the order on screen, so the last rank comes first. The rank is stored as
        // a string and the number as a number; both happen to be 12.
        QCOMPARE(book.cells(1).mid(0, 2), (QStringList{QStringLiteral("12:S"), QStringLiteral("12:N")}));

        w().popAnalyze->setCurrentIndex(1); // bonus numbers
        // A new run puts the rows back in rank order, although the list was last sorted downwards;
        // the saved file below starts with rank 1.
        QTest::mouseClick(w().btnAnalyzeGaussian, Qt::LeftButton);
        QCOMPARE(list.rowCount(), 5);
        const QString text = m_env->root() + QStringLiteral("/predictor.txt");
        prompter().queueFile(text);
        QTest::mouseClick(w().btnSavePredictor, Qt::LeftButton);
        QCOMPARE(prompter().requestsOf(ScriptedPrompter::Kind::SaveFile).constLast().file.suggestedName,
                 QStringLiteral("Joe's Six Tarrowind report (Gaussian Predictor).txt"));
        QVERIFY(read(text).startsWith(QStringLiteral("Rank\tNumber\tBy Date\n1\t")));
        // The heading and five rows, each ended by a newline, with no blank line after them.
        QCOMPARE(read(text).count(QLatin1Char('\n')), 1 + 5);
    }

    void aLotteryWithoutDrawingsGivesAnEmptyReport()
    {
        choose(QStringLiteral("Empty"));
        QTest::mouseClick(w().btnGenerate, Qt::LeftButton);
        QCOMPARE(w().listReport->rowCount(), 0);
        QTest::mouseClick(w().btnAnalyzeGaussian, Qt::LeftButton);
        QCOMPARE(w().listPredictor->rowCount(), 0);
        // One message from each of the two buttons, naming the lottery. The second click must
        // speak up as well and not rely on the first.
        QCOMPARE(
            prompter().messages(),
            QStringList(2, QStringLiteral(
                               "The lottery \"Empty\" has no drawings yet: there is nothing to analyze.")));
        // Saving stays possible although the report has no rows.
        QVERIFY(w().btnSaveReport->isEnabled());
    }

    void aDrawingTableThatCannotBeReadIsToldOnce()
    {
        // The lottery keeps its entry in the list and loses just its table, so it can still be
        // chosen and the failure comes when its drawings are read.
        QVERIFY(m_fx->db().SQLExecute(QStringLiteral("drop table L001")) && m_fx->db().Commit());
        choose(QStringLiteral("Joe's Six"));
        QTest::mouseClick(w().btnGenerate, Qt::LeftButton);
        // The report covers 17 numbers, yet the failed read must be told once, not once for each
        // number. The message names the table that could not be read.
        QCOMPARE(prompter().messages().size(), 1);
        QVERIFY(prompter().messages().at(0).contains(QStringLiteral("L001")));
        QCOMPARE(w().listReport->rowCount(), 0);
    }
};

// Supplies main() and runs the private slots, calling each test that has a _data function once per
// row; the .moc include serves the class defined above.
QTEST_MAIN(tst_frmTarrowind)
#include "tst_frmtarrowind.moc"
