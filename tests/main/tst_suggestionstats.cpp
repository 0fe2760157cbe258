/*
 * Checks the statistics window for a suggestion list: its text, its two step buttons and the
 * list's current row have to move together. Each test builds a Results list, opens the window
 * through ShowFor on that list's view, and reads it through Window, which finds the widgets by
 * object name. Clicks go in at the buttons and the result is read back from the view. Expected
 * text comes from SuggestionStatsText, with one literal figure as an independent check.
 */
#include "core/GlobalModule.h"
#include "main/NumberSetStatistics.h"
#include "main/ui/frmSuggestionStats.h"
#include "support/TestLocale.h"

#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QTextEdit>
#include <QTest>

namespace {

Game lotto()
{
    Game game;
    game.GameNumbersDrawn = 6;
    game.GameNumbersPlayed = 6;
    return game;
}

// The results list as the main window has it: a one-column view over its rows.
struct Results
{
    QStringListModel model;
    QListView view;

    explicit Results(const QStringList &rows) : model(rows) { view.setModel(&model); }
    void select(int row) { view.setCurrentIndex(model.index(row, 0)); }
    // Gives -1 when the view has no current row, as after a model reset.
    int current() const { return view.currentIndex().row(); }
};

struct Window
{
    QPointer<frmSuggestionStats> window;
    QTextEdit *text = nullptr;
    QPushButton *prev = nullptr;
    QPushButton *next = nullptr;

    explicit Window(frmSuggestionStats *w) : window(w)
    {
        text = w->findChild<QTextEdit *>(QStringLiteral("txtStats"));
        prev = w->findChild<QPushButton *>(QStringLiteral("btnPrev"));
        next = w->findChild<QPushButton *>(QStringLiteral("btnNext"));
    }
    // A failed QVERIFY leaves the test early, so closing belongs here; a window left open could be
    // handed to the next ShowFor. The QPointer is null if the window is already gone.
    ~Window()
    {
        if (window)
            window->close();
    }
    bool shows(const QString &suggestion) const
    {
        return text->toPlainText() == NumberSetStatistics::SuggestionStatsText(lotto(), suggestion);
    }
};

const QStringList rows{QStringLiteral("01-02-03-04-05-06"), QStringLiteral("05-12-23-31-38-44"),
                       QStringLiteral("10-20-30-40-45-49")};

} // namespace

class TestSuggestionStats : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    void init() { GlobalModule::settings.Precision = QStringLiteral("#.0##"); }

    void stepsThroughTheList()
    {
        Results results(rows);
        results.select(0);
        Window w(frmSuggestionStats::ShowFor(lotto(), rows.at(0), &results.view));
        QCOMPARE(w.window->windowTitle(), QStringLiteral("Suggestion Statistics"));
        QVERIFY(w.shows(rows.at(0)));
        // The sixth root of 1*2*3*4*5*6 = 720 is 2.9938, shown with the three decimals that init
        // allows.
        QVERIFY(w.text->toPlainText().contains(QStringLiteral("Geometric Mean: 2.994")));
        QVERIFY(!w.prev->isEnabled());
        QVERIFY(w.next->isEnabled());

        QTest::mouseClick(w.next, Qt::LeftButton);
        QCOMPARE(results.current(), 1);
        QVERIFY(w.shows(rows.at(1)));
        QVERIFY(w.prev->isEnabled() && w.next->isEnabled());
        QTest::mouseClick(w.next, Qt::LeftButton);
        QCOMPARE(results.current(), 2);
        QVERIFY(w.shows(rows.at(2)));
        QVERIFY(w.prev->isEnabled() && !w.next->isEnabled());

        // Showing it again brings it forward, unchanged.
        QCOMPARE(frmSuggestionStats::ShowFor(lotto(), rows.at(0), &results.view), w.window.data());
        // The call passed the first suggestion, yet the third is still shown: the argument did not
        // touch the open window.
        QVERIFY(w.shows(rows.at(2)));

        QTest::mouseClick(w.prev, Qt::LeftButton);
        QTest::mouseClick(w.prev, Qt::LeftButton);
        QCOMPARE(results.current(), 0);
        QVERIFY(w.shows(rows.at(0)));
        QVERIFY(!w.prev->isEnabled() && w.next->isEnabled());
    }

    // A new run or a returned edit replaces the list under the open window: it never reads
    // a row that is gone.
    void followsAListThatChanged()
    {
        Results results(rows);
        results.select(2);
        Window w(frmSuggestionStats::ShowFor(lotto(), rows.at(2), &results.view));
        QVERIFY(w.prev->isEnabled() && !w.next->isEnabled());

        const QStringList shorter{QStringLiteral("02-04-06-08-10-12"), QStringLiteral("07-08-09-10-11-12")};
        // The reset clears the view's current index, so the step below cannot start from it. From
        // the third row, one step back gives row 1, the last of the two new rows.
        results.model.setStringList(shorter);
        QVERIFY(w.shows(rows.at(2))); // what it showed stays until a step
        QVERIFY(w.prev->isEnabled() && !w.next->isEnabled());
        QTest::mouseClick(w.prev, Qt::LeftButton);
        QCOMPARE(results.current(), 1);
        QVERIFY(w.shows(shorter.at(1)));

        results.model.setStringList({});
        // No click came before this, so the buttons have to react to the model's reset itself.
        QVERIFY(!w.prev->isEnabled() && !w.next->isEnabled());
    }

    void noRowChosen()
    {
        Results results({});
        Window w(frmSuggestionStats::ShowFor(lotto(), QString(), &results.view));
        QCOMPARE(w.text->toPlainText(), QString());
        QVERIFY(!w.prev->isEnabled() && !w.next->isEnabled());
    }
};

QTEST_MAIN(TestSuggestionStats)
#include "tst_suggestionstats.moc"
