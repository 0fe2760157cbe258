/*
 * Drives the random-drawing fill window through its real widgets and checks both what it shows and
 * what it writes. Each test body first builds a temporary environment, a scripted prompter and a
 * fixture database holding at least one lottery, and creates or opens the window after them.
 * Control then follows a user's path: choose a lottery, adjust end date, count or weekdays, click
 * Fill, and in the later tests click Post. Prompts are answered from a queue, so an answer has to
 * be queued before the click that asks for it. The last test comes in through the main window and
 * follows the stored rows into the database.
 */
#include "core/GlobalModule.h"
#include "core/ui/LotteryPickers.h"
#include "core/ui/WindowRegistry.h"
#include "main/ui/ProjectionParametersPage.h"
#include "main/ui/ResultsPage.h"
#include "main/ui/frmMain.h"
#include "platform/Clock.h"
#include "support/FakeMainWindow.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "support/TypedDate.h"
#include "tools/ui/random/RegisterRandomWindows.h"
#include "tools/ui/random/frmFillRandom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// Builds a lottery record for the fixture database. The days argument is a weekday mask with
// Sunday as bit 0, so the default 0x48 sets bit 3 (Wednesday) and bit 6 (Saturday), and 0x7f means
// a drawing every day. The draw time 2000 comes back in the stored rows that the last test reads.
FixtureDatabase::Lottery lotto(const QString &name, const QString &table, int days = 0x48)
{
    FixtureDatabase::Lottery l;
    l.name = name;
    l.table = table;
    l.drawingDays = days; // Wednesday and Saturday
    l.drawTime = QStringLiteral("2000");
    return l;
}

// Packs the seven day boxes into the same bit layout that lotto() takes, so a lottery's days and
// the ticked boxes compare directly: boxes 3 and 6 ticked give 8 + 64 = 0x48.
int mask(const frmFillRandom &w)
{
    int result = 0;
    for (int i = 0; i < 7; ++i)
        result |= w.chkDay[i]->isChecked() ? 1 << i : 0;
    return result;
}

// Selects by visible text, as the row order is not the tests' concern. A name that is not listed
// makes findText return -1, which clears the selection instead of failing here, so the error shows
// up in a later check.
void choose(frmFillRandom &w, const QString &name)
{
    w.popLottery->setCurrentIndex(w.popLottery->findText(name));
}

QStringList comboRows(const QComboBox *box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

} // namespace

class TestFrmFillRandom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. The language has to be fixed first because
    // the tests compare whole English messages, and the last test looks the window up in the
    // registry by its name.
    void initTestCase()
    {
        useEnglishLocale();
        RegisterRandomWindows();
    }

    // A lottery's choice sets its drawing days, the end date before its oldest drawing, and the
    // main window's count first; Fill lists the rows; a fill without a weekday is refused.
    void choiceAndFill()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lotto(QStringLiteral("Wed Sat"), QStringLiteral("L001"))));
        QVERIFY(db.addDrawing(QStringLiteral("L001"), QStringLiteral("2010-01-06"), QStringLiteral("2000"),
                              {1, 2, 3, 4, 5, 6}));
        frmFillRandom w;
        w.show();
        // Until a lottery is chosen there is nothing to fill or post, and the end date shows a
        // fixed starting value.
        QVERIFY(!w.btnFill->isEnabled() && !w.btnPost->isEnabled() && !w.datEnd->isEnabled());
        QCOMPARE(w.datEnd->date(), QDate(1999, 8, 2));
        // Set before the lottery is chosen, because the choice is expected to put this count at
        // the head of the list and select it.
        w.setProperty("DwgsReqd", 250);
        choose(w, QStringLiteral("Wed Sat"));
        QVERIFY(w.btnFill->isEnabled());
        QCOMPARE(mask(w), 0x48);
        // The stored drawing of 2010-01-06 is a Wednesday, so the nearest earlier drawing day is
        // Saturday 2010-01-02. Ending there keeps the invented rows from overlapping the real
        // history.
        QCOMPARE(w.datEnd->date(), QDate(2010, 1, 2));
        QCOMPARE(comboRows(w.comNumberOfDrawings).mid(0, 3),
                 (QStringList{QStringLiteral("250"), QStringLiteral("100"), QStringLiteral("200")}));
        QCOMPARE(w.comNumberOfDrawings->currentText(), QStringLiteral("250"));

        w.comNumberOfDrawings->setEditText(QStringLiteral("3"));
        QTest::mouseClick(w.btnFill, Qt::LeftButton);
        // Empty parts are skipped so that a trailing line break does not count as a row.
        const QStringList rows = w.txtNumbers->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), 3);
        // Rows run from oldest to newest and end on the end date. Three drawings back from
        // Saturday 2010-01-02 on Wednesdays and Saturdays are 2009-12-26, 2009-12-30 and
        // 2010-01-02.
        QVERIFY(rows.at(0).startsWith(QStringLiteral("2009-12-26\t")));
        QVERIFY(rows.at(2).startsWith(QStringLiteral("2010-01-02\t")));
        QCOMPARE(w.labCount->text(), QStringLiteral("3 entries generated."));
        QVERIFY(w.btnPost->isEnabled());

        for (QCheckBox *box : w.chkDay)
            box->setChecked(false);
        QTest::mouseClick(w.btnFill, Qt::LeftButton);
        QCOMPARE(prompter->messages(), QStringList{QStringLiteral("Please tick at least one drawing day.")});
        // The refused fill also empties the list of the earlier one, so rows that no longer match
        // the ticked days cannot linger.
        QCOMPARE(w.txtNumbers->toPlainText(), QString());
        QTest::mouseClick(w.btnCheckAll, Qt::LeftButton);
        QCOMPARE(mask(w), 0x7f);

        // The placeholder disables the choice and keeps the list and Post.
        QTest::mouseClick(w.btnFill, Qt::LeftButton);
        w.popLottery->setCurrentIndex(0);
        QVERIFY(!w.btnFill->isEnabled());
        QVERIFY(w.btnPost->isEnabled());
        QCOMPARE(w.results().rows.size(), 3);
    }

    // The end date fits its box, shown and while a long form of it is typed.
    // The count typed into Number of Drawings is the count filled, also one that begins a row
    // of the list (10 of 100), whichever key ends the typing; the list keeps its rows.
    void typedCountIsFilled_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("10 and Tab") << QStringLiteral("10") << int(Qt::Key_Tab);
        QTest::newRow("2 and Return") << QStringLiteral("2") << int(Qt::Key_Return);
        QTest::newRow("100 and Tab") << QStringLiteral("100") << int(Qt::Key_Tab);
    }
    // The typed counts are picked to collide with list rows: an editable combo box completes
    // inline, so 10 could turn into 100 and 2 into 200 when typing ends. Return is tried as well
    // because an editable combo box by default adds the entered text as a new row.
    void typedCountIsFilled()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lotto(QStringLiteral("Wed Sat"), QStringLiteral("L001"))));
        frmFillRandom w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        choose(w, QStringLiteral("Wed Sat"));
        const QStringList rows = comboRows(w.comNumberOfDrawings);
        QLineEdit *edit = w.comNumberOfDrawings->lineEdit();
        edit->setFocus();
        // With the old text selected, the typed digits replace it instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key(key));
        QCOMPARE(w.comNumberOfDrawings->currentText(), typed);
        QCOMPARE(comboRows(w.comNumberOfDrawings), rows);
        QTest::mouseClick(w.btnFill, Qt::LeftButton);
        QCOMPARE(w.labCount->text(), typed + QStringLiteral(" entries generated."));
    }

    void endDateFitsItsBox_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("typed");
        QTest::newRow("month first") << 1 << QStringLiteral("12/31/2026");
        QTest::newRow("year first") << 3 << QStringLiteral("2026-12-31");
        QTest::newRow("month named") << 3 << QStringLiteral("28 September 2026");
    }
    void endDateFitsItsBox()
    {
        QFETCH(int, format);
        QFETCH(QString, typed);
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lotto(QStringLiteral("Wed Sat"), QStringLiteral("L001"))));
        // The format is set before the window is constructed, so the date box is built with it
        // already in force.
        GlobalModule::settings.DateControlFormat = format;
        frmFillRandom w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        choose(w, QStringLiteral("Wed Sat"));
        QLineEdit *text = w.datEnd->findChild<QLineEdit *>();
        // Measures the text in the edit's own font and demands more than 4 pixels to spare inside
        // the contents rectangle, so text that only just fits still fails.
        const auto fits = [text] {
            return text->fontMetrics().horizontalAdvance(text->text()) < text->contentsRect().width() - 4;
        };
        QVERIFY2(fits(), qPrintable(text->text()));
        w.datEnd->setFocus();
        QTest::keyClicks(w.datEnd, typed);
        // Confirms that the typed form is still in the box unchanged; otherwise the width check
        // below would measure some other, perhaps shorter, text.
        QCOMPARE(text->text(), typed);
        QVERIFY2(fits(), qPrintable(QString::number(text->width())));
    }

    // Every common form of a date typed into the end date is that date; no date is refused.
    void endDateTakesEveryForm()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lotto(QStringLiteral("Wed Sat"), QStringLiteral("L001"))));
        frmFillRandom w;
        w.show();
        choose(w, QStringLiteral("Wed Sat"));
        const QStringList faults = dateBoxFaults({w.datEnd}, *prompter);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Post asks first; No stores nothing. A date already stored refuses the whole list, names
    // the date, and the window stays open with its list.
    void postRefusals()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lotto(QStringLiteral("Wed Sat"), QStringLiteral("L001"))));
        // Stored at 2100 while the lottery draws at 2000, so the refusal has to come from the date
        // alone and not from an equal date and time.
        QVERIFY(db.addDrawing(QStringLiteral("L001"), QStringLiteral("2010-01-02"), QStringLiteral("2100"),
                              {1, 2, 3, 4, 5, 6}));
        // QPointer turns null if the window is destroyed, which lets the check after the refusal
        // tell a window that stayed open from one that is gone.
        QPointer<frmFillRandom> w = new frmFillRandom;
        w->show();
        choose(*w, QStringLiteral("Wed Sat"));
        typeDate(w->datEnd, QDate(2010, 1, 6));
        // Four drawings ending on 2010-01-06 are 2009-12-26, 2009-12-30, 2010-01-02 and
        // 2010-01-06, so the third row hits the stored date while the others are free.
        w->comNumberOfDrawings->setEditText(QStringLiteral("4"));
        QTest::mouseClick(w->btnFill, Qt::LeftButton);

        prompter->queueAnswer(Answer::Action); // No
        QTest::mouseClick(w->btnPost, Qt::LeftButton);
        const auto asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.constFirst().question.title, QStringLiteral("Post to Database"));
        QCOMPARE(asked.constFirst().question.message, QStringLiteral("Post this data into the database?"));
        QCOMPARE(asked.constFirst().question.icon, PromptIcon::Stop); // invented drawings go into the history
        prompter->queueAnswer(Answer::Alternate); // Yes
        QTest::mouseClick(w->btnPost, Qt::LeftButton);
        // One message in total shows that answering No ended quietly and that the refusal was
        // reported once.
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY(prompter->messages().constFirst().contains(
            QStringLiteral("2010-01-02: a drawing of this date is already stored")));
        // The stored drawing is still the table's sole row, so none of the three free dates was
        // written before the clash was found.
        QCOMPARE(rowsOf(db.db(), QStringLiteral("select DRAWDATE, DRAWTIME from L001")),
                 QStringList{QStringLiteral("2010-01-02|2100")});
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->results().rows.size(), 4);
        delete w;
    }

    // The main window's Start with an empty history opens the padder asking for the drawings
    // the run needs. The list filled for that lottery goes to it, though the main window has
    // chosen another meanwhile; then the main window lists afresh and the padder closes.
    void startOpensThePadderAndPostGoesToTheFilledLottery()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        FixtureDatabase db;
        QVERIFY(db.addLottery(lotto(QStringLiteral("Empty"), QStringLiteral("L001"), 0x7f)));
        QVERIFY(db.addLottery(lotto(QStringLiteral("Other"), QStringLiteral("L002"), 0x7f)));
        GlobalModule::settings.IUUpdating = 10;
        // Pins the current date, since with no history the end date falls back to today and the
        // dates checked below depend on it.
        Clock::setTestTime(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));

        frmMain *main = frmMain::instance();
        main->PopulatePopUp();
        main->selectLottery(main->popSelectLottery->findText(QStringLiteral("Empty")));
        main->parametersPage->sliderDepth->setValue(0);
        main->resultsPage->btnStart->click();
        QCOMPARE(prompter->beeps(), 1);
        QVERIFY(prompter->messages().constFirst().startsWith(QStringLiteral("You need at least ")));
        auto *padder =
            qobject_cast<frmFillRandom *>(WindowRegistry::instance(QStringLiteral("frmFillRandom")));
        QVERIFY(padder && padder->isVisible());
        // Read from the window instead of being written in as a number; the message, the
        // preselected count, the filled rows and the stored rows are all compared with this one
        // value.
        const int required = padder->dwgsReqd();
        QVERIFY(required > 0);
        QVERIFY(prompter->messages().constFirst().contains(QString::number(required)));

        choose(*padder, QStringLiteral("Empty"));
        QCOMPARE(padder->comNumberOfDrawings->currentText(), QString::number(required));
        QCOMPARE(padder->datEnd->date(), QDate(2026, 12, 17));
        QTest::mouseClick(padder->btnFill, Qt::LeftButton);
        QCOMPARE(padder->results().rows.size(), required);

        main->selectLottery(main->popSelectLottery->findText(QStringLiteral("Other")));
        // The padder's own choice is moved as well, so the post has to rely on the lottery
        // remembered from the fill and not on either window's current selection.
        choose(*padder, QStringLiteral("Other"));
        QPointer<frmFillRandom> watched = padder;
        prompter->queueAnswer(Answer::Alternate); // Yes
        // A stand-in main window takes the rebuild the post asks for.
        FakeMainWindow standIn;
        MainWindowHooks::registerMain(&standIn);
        QTest::mouseClick(padder->btnPost, Qt::LeftButton);
        MainWindowHooks::registerMain(main);
        Clock::setTestTime({});
        QCOMPARE(prompter->messages().constLast(), QStringLiteral("Operation was successful."));
        // With a drawing every day the rows cover consecutive dates, so the first lies required -
        // 1 days before the last: 100 rows ending on 2026-12-17 would start on 2026-09-09.
        QCOMPARE(
            rowsOf(db.db(),
                   QStringLiteral("select count(*), min(DRAWDATE), max(DRAWDATE), min(DRAWTIME) from L001")),
            QStringList{QStringLiteral("%1|%2|2026-12-17|2000")
                            .arg(required)
                            .arg(QDate(2026, 12, 17).addDays(1 - required).toString(Qt::ISODate))});
        QCOMPARE(rowsOf(db.db(), QStringLiteral("select count(*) from L002")),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(standIn.rebuilt, 1);
        // The check is retried while events are processed, because the window may be destroyed
        // only after the click has returned. From the post onwards the raw padder pointer must not
        // be used.
        QTRY_VERIFY(!watched);
    }
};

// Supplies a main function with the application object that widgets need. The moc include after it
// is required because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestFrmFillRandom)
#include "tst_frmfillrandom.moc"
