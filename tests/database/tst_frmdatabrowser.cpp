/*
 * Checks the browser from two sides: the builder that turns search choices into SQL is called
 * directly, while the window is driven by mouse and keyboard over a small or very large fixture
 * database. Rows are stored before the window opens, since it shows its first records at once.
 * Record position is followed through three views that must agree: the caption, the slider and the
 * fields. Searches end some time after the click or key that started them, so the tests wait for
 * isSearching to turn false before reading results.
 */
#include "core/Features.h"
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "database/BrowserSearch.h"
#include "database/ui/RecordNavigator.h"
#include "database/ui/frmDataBrowser.h"
#include "database/ui/frmSearch.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

// The Database Browser: statements built from the search choices (the term always bound),
// the record caption and sliders, read-only fields, and the Search window shown, hidden and
// searching over a page's table.
class TestDataBrowser : public QObject
{
    Q_OBJECT

private:
    // Stores LOTID values X001, X002 and so on, with names "Lottery 1", "Lottery 2". The ids are
    // padded to three digits and the names are not, so ordering by id and ordering by name give
    // different sequences from the tenth row on.
    static void addLotteries(Database &db, int count)
    {
        for (int i = 1; i <= count; ++i)
            QVERIFY(db.SQLExecute(QStringLiteral("insert into LOTTERIES (LOTID, LOTTERYNAME) values (?, ?)"),
                                  {QStringLiteral("X%1").arg(i, 3, 10, QLatin1Char('0')),
                                   QStringLiteral("Lottery %1").arg(i)}));
        QVERIFY(db.Commit());
    }
    // Inserts the wheels in the order given, which need not be the order shown. Columns not named
    // in the statement are left to their defaults.
    static void addWheels(Database &db, const QStringList &names)
    {
        for (const QString &name : names)
            QVERIFY(db.SQLExecute(QStringLiteral("insert into wheels (wheelname, wheeldesc, numbersdrawn) "
                                                 "values (?, ?, 6)"),
                                  {name, QStringLiteral("about ") + name}));
        QVERIFY(db.Commit());
    }
    // Names W001 up to the count. With the padding, text order is number order up to 999, so
    // record 21 in name order is W021 and a test can tell the position from the name.
    static QStringList manyWheels(int count)
    {
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0'));
        return names;
    }
    // Looks up the page first and the field inside it, both by object name. The names must match
    // exactly, including case (wheel columns are lower case, lottery columns upper), because
    // findChild returns null for an unknown name and the result is used at once.
    static QString text(frmDataBrowser &w, const char *page, const char *column)
    {
        return w.tabMain->findChild<QWidget *>(QLatin1String(page))
            ->findChild<QLineEdit *>(QLatin1String(column))
            ->text();
    }
    // Returns null when the window does not appear, so that the caller's QVERIFY can end the test;
    // QVERIFY itself cannot be used in a function that returns a value.
    static std::unique_ptr<frmDataBrowser> open()
    {
        auto w = std::make_unique<frmDataBrowser>();
        // The unique_ptr owns the window. Were it also to delete itself on closing, the pointer
        // would free it a second time.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get()))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    // Each row gives a filter and a term, then the statement with its placeholder, the value bound
    // to it, and the readable form with the value written in. Table, field and sort stay the same
    // throughout.
    void statements_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("term");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        const QString where = QStringLiteral("SELECT * from LOTDEF where STATE ");
        // The spaces around the term are dropped before the wildcard is added: " ab " becomes
        // "ab%".
        QTest::newRow("begins") << int(BrowserSearch::BeginsWith) << QStringLiteral(" ab ")
                                << where + QStringLiteral("like ? order by LOTID") << QStringLiteral("ab%")
                                << where + QStringLiteral("like 'ab%' order by LOTID");
        // The bound value keeps its single quote as typed; just the readable form doubles it.
        QTest::newRow("quote") << int(BrowserSearch::Contains) << QStringLiteral("O'Brien")
                               << where + QStringLiteral("like ? order by LOTID")
                               << QStringLiteral("%O'Brien%")
                               << where + QStringLiteral("like '%O''Brien%' order by LOTID");
        QTest::newRow("ends") << int(BrowserSearch::EndsWith) << QStringLiteral("z")
                              << where + QStringLiteral("like ? order by LOTID") << QStringLiteral("%z")
                              << where + QStringLiteral("like '%z' order by LOTID");
        // Equality adds no wildcards and uses "=" in place of "like", so the percent sign is an
        // ordinary character to be matched.
        QTest::newRow("equal") << int(BrowserSearch::IsEqualTo) << QStringLiteral("a%")
                               << where + QStringLiteral("= ? order by LOTID") << QStringLiteral("a%")
                               << where + QStringLiteral("= 'a%' order by LOTID");
        QTest::newRow("not equal") << int(BrowserSearch::IsNotEqualTo) << QString()
                                   << where + QStringLiteral("!= ? order by LOTID") << QString()
                                   << where + QStringLiteral("!= '' order by LOTID");
        // The quote and the SQL after it travel as part of the value, and the statement still
        // holds nothing but the placeholder. In the readable form the doubled quote keeps the
        // whole term inside one literal.
        QTest::newRow("injection") << int(BrowserSearch::DoesNotContain) << QStringLiteral("x' or 1=1 --")
                                   << where + QStringLiteral("not like ? order by LOTID")
                                   << QStringLiteral("%x' or 1=1 --%")
                                   << where + QStringLiteral("not like '%x'' or 1=1 --%' order by LOTID");
    }
    void statements()
    {
        QFETCH(int, filter);
        QFETCH(QString, term);
        const auto built = BrowserSearch::BuildSQL({QStringLiteral("LOTDEF"), QStringLiteral("STATE"), filter,
                                                    term, QStringLiteral("LOTID"), false});
        QVERIFY(built);
        QTEST(built->search.sql, "sql");
        // One value for one placeholder, whichever filter is chosen.
        QCOMPARE(built->search.values.size(), 1);
        QTEST(built->search.values.at(0).toString(), "value");
        QTEST(built->shown, "shown");
        // The statement for showing all records drops the condition but keeps the chosen order.
        QCOMPARE(built->all.sql, QStringLiteral("SELECT * from LOTDEF order by LOTID"));
    }

    // Table, field and sort names become part of the statement's text, where nothing can be bound,
    // so the builder accepts a name just when it is in its lists and otherwise returns nothing.
    void namesOutsideTheListsAreRefused()
    {
        using BrowserSearch::BuildSQL;
        // The last member asks for descending order, which is why the accepted wheel statement
        // below ends in DESC while the statements above, built with false, do not.
        const auto choice = [](QString table, QString field, QString sort) {
            return BrowserSearch::Choice{table, field, BrowserSearch::Contains, {}, sort, true};
        };
        // A listed name with more text behind it is not a match: the whole string must equal a
        // listed name.
        QVERIFY(!BuildSQL(choice(u"LOTDEF; drop table LOTDEF"_s, u"STATE"_s, u"LOTID"_s)));
        QVERIFY(!BuildSQL(choice(u"LOTDEF"_s, u"STATE or 1"_s, u"LOTID"_s)));
        QVERIFY(!BuildSQL(choice(u"LOTDEF"_s, u"STATE"_s, u""_s)));
        // NUDGE is searched in but never sorted by.
        QVERIFY(!BuildSQL(choice(u"LOTTERIES"_s, u"NUDGE"_s, u"NUDGE"_s)));
        const auto wheels = BuildSQL(choice(u"WHEELS"_s, u"WHEELDESC"_s, u"WHEELNAME"_s));
        QVERIFY(wheels);
        QCOMPARE(wheels->all.sql, QStringLiteral("SELECT * from WHEELS order by WHEELNAME DESC"));
        // 30 names to search in and 29 to sort by: NUDGE is the one left out.
        QCOMPARE(BrowserSearch::FieldNames(QStringLiteral("LOTTERIES")).size(), 30);
        QCOMPARE(BrowserSearch::SortNames(QStringLiteral("LOTTERIES")).size(), 29);
        QCOMPARE(BrowserSearch::FieldNames(QStringLiteral("LOTDEF")).last(), QStringLiteral("FIELDSIZE"));
    }

    void emptyTableAndFirstRecords()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        // Stored as Beta, then Alpha. Seeing Alpha first shows that the page opens in name order
        // and not in order of insertion.
        addWheels(fx.db(), {QStringLiteral("Beta"), QStringLiteral("Alpha")});
        auto w = open();
        QVERIFY(w);
        QCOMPARE(w->tabMain->currentIndex(), 0);
        // An empty table still reads "Record 1", with a total of 0.
        QCOMPARE(w->LDDataControl->caption(), QStringLiteral("Record 1 of 0"));
        QCOMPARE(w->LODataControl->caption(), QStringLiteral("Record 1 of 0"));
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 2"));
        QCOMPARE(text(*w, "WHEELS", "wheelname"), QStringLiteral("Alpha"));
        // The slider's range is the record numbers themselves, from 1 to the count, so its value
        // can be compared with the caption directly.
        QCOMPARE(w->slidWH->minimum(), 1);
        QCOMPARE(w->slidWH->maximum(), 2);
        // Nothing to move to on an empty table: the caption stays.
        QTest::mouseClick(w->LDDataControl->btnNext, Qt::LeftButton);
        QTest::mouseClick(w->LDDataControl->btnLast, Qt::LeftButton);
        QCOMPARE(w->LDDataControl->caption(), QStringLiteral("Record 1 of 0"));
        // Counts the fields built on each page. A column added to or dropped from a page changes
        // these numbers.
        QCOMPARE(
            w->tabMain->findChild<QWidget *>(QStringLiteral("LOTDEF"))->findChildren<QLineEdit *>().size(),
            18);
        QCOMPARE(
            w->tabMain->findChild<QWidget *>(QStringLiteral("LOTTERIES"))->findChildren<QLineEdit *>().size(),
            30);
        QCOMPARE(
            w->tabMain->findChild<QWidget *>(QStringLiteral("WHEELS"))->findChildren<QLineEdit *>().size(),
            7);
    }

    void navigatorButtonsAndTrackClicks()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        addLotteries(fx.db(), 30);
        addWheels(fx.db(), manyWheels(57));
        auto w = open();
        QVERIFY(w);
        // The page has to be the current one, as clicks reach visible widgets. Its index, 2, is
        // also its place among the search and help buttons.
        w->tabMain->setCurrentIndex(2);
        QTest::mouseClick(w->WHDataControl->btnLast, Qt::LeftButton);
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 57 of 57"));
        QCOMPARE(w->slidWH->value(), 57);
        QCOMPARE(text(*w, "WHEELS", "wheelname"), QStringLiteral("W057"));
        // Already on record 57, so Next must do nothing. If it moved or wrapped, the Previous
        // after it would not land on 56.
        QTest::mouseClick(w->WHDataControl->btnNext, Qt::LeftButton); // nowhere to go
        QTest::mouseClick(w->WHDataControl->btnPrevious, Qt::LeftButton);
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 56 of 57"));
        // Also prepares the track click: with the thumb back at the left end, a click near the
        // right edge falls beside it and not on it.
        QTest::mouseClick(w->WHDataControl->btnFirst, Qt::LeftButton);
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 57"));
        QCOMPARE(w->slidWH->value(), 1);

        // A click in the track, right of the thumb: 20 records here, 1 on LOTTERIES.
        const auto clickTrack = [](QSlider *slider) {
            // Eight pixels in from the right edge, at half height: inside the slider, and to the
            // right of a thumb that stands near the start.
            QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 8, slider->height() / 2));
        };
        // From record 1 a step of 20 leads to 21, and the padded name confirms that the fields
        // moved too.
        clickTrack(w->slidWH);
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 21 of 57"));
        QCOMPARE(text(*w, "WHEELS", "wheelname"), QStringLiteral("W021"));
        // Next continues from 21, where the slider left off, so the buttons and the slider work on
        // one shared position.
        QTest::mouseClick(w->WHDataControl->btnNext, Qt::LeftButton);
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 22 of 57"));

        w->tabMain->setCurrentIndex(1);
        clickTrack(w->slidLO);
        QCOMPARE(w->LODataControl->caption(), QStringLiteral("Record 2 of 30"));
        // By name the second record would be "Lottery 10", which sorts directly after "Lottery 1".
        // "Lottery 2" shows that this page is not ordered by name.
        QCOMPARE(text(*w, "LOTTERIES", "LOTTERYNAME"), QStringLiteral("Lottery 2"));
        // Moving on one page leaves the position on another alone.
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 22 of 57"));
    }

    void fieldsAreReadOnly()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        addWheels(fx.db(), {QStringLiteral("Alpha"), QStringLiteral("Beta")});
        auto w = open();
        QVERIFY(w);
        w->tabMain->setCurrentIndex(2);
        auto *name = w->tabMain->findChild<QWidget *>(QStringLiteral("WHEELS"))
                         ->findChild<QLineEdit *>(QStringLiteral("wheelname"));
        for (QLineEdit *field : w->findChildren<QLineEdit *>()) {
            // The Search window's own term box is found by the same lookup and must stay editable,
            // so fields whose parent is that window are passed over.
            if (field->parentWidget() != w->search) {
                QVERIFY2(field->isReadOnly(), qPrintable(field->objectName()));
                // A field painted in the window's colour does not look like one that can be typed
                // into.
                QCOMPARE(field->palette().color(QPalette::Base), field->palette().color(QPalette::Window));
            }
        }
        QTest::keyClicks(name, QStringLiteral("typed"));
        QCOMPARE(name->text(), QStringLiteral("Alpha"));
        // Esc closes the browser, as it closes the other tool windows.
        QTest::keyClick(name, Qt::Key_Escape);
        QVERIFY(!w || !w->isVisible());
        // Reads the table again after closing, so the typed letters are shown to have changed
        // neither the field nor the stored row.
        QCOMPARE(rowsOf(fx.db(), QStringLiteral("select wheelname from wheels order by 1")),
                 QStringList({QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    }

    // Over a long table each key's search runs off the window thread and a newer key ends the
    // one before it: what shows at the end is the last term's result, read a record at a time.
    void searchRunsOffTheWindowThread()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        // One statement makes 200,000 wheels, named from "Wheel 0000000" to "Wheel 0199999". The
        // table is this long so that a search is still running when the key press that started it
        // returns.
        QVERIFY(fx.db().SQLExecute(QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 200000) "
                    "INSERT INTO wheels (wheelname, wheeldesc, numbersdrawn, numbersperwheel, numberoftickets, "
                    "numbersmatch, wheellocation) SELECT printf('Wheel %07d', i), 'a wheel', 6, 10, 5, 3, "
                    "printf('Wheels/w%d.txt', i) FROM n")) &&
                fx.db().Commit());
        auto w = open();
        QVERIFY(w);
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 200000"));
        w->tabMain->setCurrentIndex(2);
        QTest::mouseClick(w->bevSearch[2], Qt::LeftButton);
        frmSearch *s = w->search;
        // Changing a list can start a search of its own. The wait after the three changes lets
        // those finish, so that the check after the typing concerns the typed term.
        s->popField->setCurrentText(QStringLiteral("WHEELNAME"));
        s->popOrder->setCurrentText(QStringLiteral("WHEELNAME"));
        s->popDirection->setCurrentIndex(1);
        // Allows up to a minute in place of the usual five seconds, given the size of the table.
        QTRY_VERIFY_WITH_TIMEOUT(!w->isSearching(), 60000);
        QTest::keyClicks(s->txtSearchTerm, QStringLiteral("Wheel 0199"));
        QVERIFY(w->isSearching()); // the key came back before its search ended
        // Extends the term while a search for "Wheel 0199" may still be going. That term matches
        // 1000 names, from 0199000 to 0199999; with the extra 9 it matches 100, from 0199900 on. A
        // final count of 1000 would mean that the older search had won.
        QTest::keyClick(s->txtSearchTerm, Qt::Key_9);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isSearching(), 60000);
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 100"));
        // Descending order puts the highest match first, and the last record is therefore 0199900.
        QCOMPARE(text(*w, "WHEELS", "wheelname"), QStringLiteral("Wheel 0199999"));
        QTest::mouseClick(w->WHDataControl->btnLast, Qt::LeftButton);
        QCOMPARE(text(*w, "WHEELS", "wheelname"), QStringLiteral("Wheel 0199900"));
    }

    void searchWindowSearchesAPage()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        // 40 numbered names and two that differ in the case of their first letters, 42 in all.
        addWheels(fx.db(), manyWheels(40) +
                               QStringList{QStringLiteral("O'Brien system"), QStringLiteral("o'brien b")});
        auto w = open();
        QVERIFY(w);
        w->tabMain->setCurrentIndex(2);
        // Standing on the last record makes an unwanted search visible, since a search returns the
        // page to record 1.
        QTest::mouseClick(w->WHDataControl->btnLast, Qt::LeftButton);
        QTest::mouseClick(w->bevSearch[2], Qt::LeftButton);
        frmSearch *s = w->search;
        QVERIFY(s->isVisible());
        QVERIFY(w->searchOpen());
        QCOMPARE(w->TABLE, QStringLiteral("WHEELS"));
        QCOMPARE(s->popField->count(), 8);
        QCOMPARE(s->popField->currentText(), QStringLiteral("IFNUMBERSDRAWN"));
        // Filling the lists searches nothing: the page stays where it was.
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 42 of 42"));

        // Capitals reach the lower-case wheel table; a quote is found as typed. Each search
        // runs off the window thread.
        s->popField->setCurrentText(QStringLiteral("WHEELNAME"));
        // No term has been typed, so the search takes in all 42 wheels; the jump to record 1 shows
        // that it ran.
        QTRY_VERIFY(!w->isSearching());
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 42"));
        s->popOrder->setCurrentText(QStringLiteral("WHEELNAME"));
        // Both quoted names are found, since SQLite's LIKE ignores the case of ASCII letters.
        QTest::keyClicks(s->txtSearchTerm, QStringLiteral("O'B"));
        QTRY_VERIFY(!w->isSearching());
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 2"));
        // Sorting does tell case apart: a capital O comes before a small one, so "O'Brien system"
        // is first ascending and "o'brien b" first descending. Ignoring case, "o'brien b" would
        // come first ascending.
        QCOMPARE(text(*w, "WHEELS", "wheelname"), QStringLiteral("O'Brien system"));
        s->popDirection->setCurrentIndex(1);
        QTRY_VERIFY(!w->isSearching());
        QCOMPARE(text(*w, "WHEELS", "wheelname"), QStringLiteral("o'brien b"));
        s->popDirection->setCurrentIndex(0);
        // The button's tip shows the statement with the value written in and its quote doubled. It
        // is read without waiting, so it must follow the choices at once and not the end of the
        // search.
        QCOMPARE(
            s->btnSearch->toolTip(),
            QStringLiteral(
                "Execute SQL: \"SELECT * from WHEELS where WHEELNAME like '%O''B%' order by WHEELNAME\""));
        // The enumerator serves as the list index, so the filter list and the enumeration must
        // stay in the same order.
        s->popFilter->setCurrentIndex(BrowserSearch::IsEqualTo);
        QTRY_VERIFY(!w->isSearching());
        // No wheel is called exactly "O'B", so equality finds nothing where "contains" found two.
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 0"));

        // Shows the whole table without changing the choices: the Search button pressed next
        // applies the same equality again and finds none.
        QTest::mouseClick(s->btnAll, Qt::LeftButton);
        QTRY_VERIFY(!w->isSearching());
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 42"));
        QTest::mouseClick(s->btnSearch, Qt::LeftButton);
        QTRY_VERIFY(!w->isSearching());
        QCOMPARE(w->WHDataControl->caption(), QStringLiteral("Record 1 of 0"));
        // The other page's caption stands apart from this search.
        QCOMPARE(w->LDDataControl->caption(), QStringLiteral("Record 1 of 0"));

        // Any search button hides it; the next shows it for its own page, keeping the term.
        QTest::mouseClick(w->bevSearch[2], Qt::LeftButton);
        QVERIFY(!s->isVisible());
        QVERIFY(!w->searchOpen());
        // Opens the window for the lottery page, whose 29 sort names replace those of the wheels.
        QTest::mouseClick(w->bevSearch[1], Qt::LeftButton);
        QVERIFY(s->isVisible());
        QCOMPARE(w->TABLE, QStringLiteral("LOTTERIES"));
        QCOMPARE(s->popOrder->count(), 29);
        QCOMPARE(s->txtSearchTerm->text(), QStringLiteral("O'B"));
    }

    void searchStateFollowsTheWindow()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        auto w = open();
        QVERIFY(w);
        QTest::mouseClick(w->bevSearch[0], Qt::LeftButton);
        QVERIFY(w->searchOpen());
        // Dismissed by its own close button: the browser knows, and one press shows it again.
        w->search->close();
        QVERIFY(!w->searchOpen());
        QTest::mouseClick(w->bevSearch[0], Qt::LeftButton);
        QVERIFY(w->search->isVisible());
        QVERIFY(w->searchOpen());
        // Closing the browser hides it.
        QPointer<frmSearch> search = w->search;
        w->close();
        QVERIFY(!search || !search->isVisible());
    }

    void oneWindowAndOneHelpPage()
    {
        TempEnvironment env;
        FixtureDatabase fx;
        ScopedPrompter prompter;
        // The page the program ships, in the private application folder.
        const QString page = u"06-Utilities/05-Database Utilities/14-Database Browser.html"_s;
        // The folder has to exist first, as QFile::copy does not create missing folders.
        env.makeFolder(u"App/Help/06-Utilities/05-Database Utilities"_s);
        QVERIFY(QFile::copy(TempEnvironment::shippedFolder() + u"/Help/"_s + page,
                            QDir(env.appFolder()).filePath(u"Help/"_s + page)));
        frmDataBrowser::Register();
        auto *first = qobject_cast<frmDataBrowser *>(WindowRegistry::show(u"frmDataBrowser"_s));
        QVERIFY(first);
        // A second request under the same name returns the window that is already open.
        QCOMPARE(WindowRegistry::show(u"frmDataBrowser"_s), first);
        int helpWindows = 0;
        // Puts a counter in place of the help window, so each press can be counted without opening
        // one.
        Features::registerOpener(u"frmHelp"_s, [&] { ++helpWindows; });
        for (int tab = 0; tab < 3; ++tab) {
            // Cleared on each pass; otherwise the path left by the previous tab would satisfy the
            // check even if this button did nothing.
            GlobalModule::HelpFile.clear();
            first->tabMain->setCurrentIndex(tab);
            QTest::mouseClick(first->bevHelp[tab], Qt::LeftButton);
            QVERIFY(GlobalModule::HelpFile.endsWith(u"Help/"_s + page));
        }
        QVERIFY(prompter->messages().isEmpty()); // the page ships
        QCOMPARE(helpWindows, 3);
        first->close();
    }
};

QTEST_MAIN(TestDataBrowser)
#include "tst_frmdatabrowser.moc"
