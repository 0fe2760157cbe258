/*
 * Drives the version 6 and version 7 import windows with scripted answers in place of real
 * dialogs, then checks the results text, the messages and the rows in the new database. A test
 * builds a Setup, queues its answers and files on the prompter, opens a window, clicks Select and
 * waits for the run to end. The queueing has to come before the click, because the click is what
 * uses the answers up. Most old databases are built on the spot in a temporary folder, and a
 * builder must be finished before a window gets its path. The lottery count in GlobalModule is
 * shared by the whole process, so Setup clears it and tests that need a filled database set it by
 * hand.
 */
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "database/OldDatabaseImport.h"
#include "database/ui/OldImportWindows.h"
#include "database/ui/frmDelDatabase.h"
#include "platform/Database.h"
#include "platform/Worker.h"
#include "support/FakeMainWindow.h"
#include "support/FixtureDatabase.h"
#include "support/OldVersionDatabase.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

// The version is a column of test data below, and QTest stores and fetches columns by their meta
// type.
Q_DECLARE_METATYPE(OldVersionDatabase::Version)

// The two import windows driven as a user does: the refusal of a database that has lotteries,
// the file dialog, the results as the import goes, Stop and closing during a run.
class TestOldImportWindows : public QObject
{
    Q_OBJECT

private:
    // Members are built in the order they stand here and destroyed in reverse, so the environment
    // and folder exist before the database, and outlast the prompter and main window that come
    // after it.
    struct Setup
    {
        TempEnvironment env;
        QTemporaryDir dir;
        FixtureDatabase fx;
        ScopedPrompter prompter;
        FakeMainWindow main;

        Setup()
        {
            // The count is global and some tests leave it at 1. Without this reset the next test
            // would get the question about a non-empty database, which it has queued no answer
            // for.
            GlobalModule::NumberOfLotteries = 0;
            MainWindowHooks::registerMain(&main);
        }
        // Returns an empty path when the sample cannot be made. The file lies in this Setup's own
        // folder, so it goes away with it.
        QString sample(OldVersionDatabase::Version version) const
        {
            const QString path = dir.filePath(QStringLiteral("old.rsd"));
            return OldVersionDatabase::MakeSample(version, path) ? path : QString();
        }
    };

    // Gives back a null pointer when the window does not become visible in time, so callers verify
    // the result before using it. The QPointer also turns null by itself once the window is
    // destroyed, which the closing test relies on; otherwise the caller deletes the window.
    template <typename W> static QPointer<W> open()
    {
        auto *w = new W;
        w->show();
        return QTest::qWaitForWindowExposed(w) ? QPointer<W>(w) : QPointer<W>();
    }
    // Waits up to 20 seconds and returns false if the run has not ended by then. Both conditions
    // must hold: the run is over and the window has disabled Stop again. qWaitFor handles events
    // meanwhile, which the run needs because it reports to this thread and waits for it. True does
    // not prove that anything was imported, so callers check the results too.
    static bool runAndWait(OldImportWindow *w)
    {
        w->btnSelect->click();
        return QTest::qWaitFor([&] { return !w->isRunning() && !w->btnStop->isEnabled(); }, 20000);
    }

private Q_SLOTS:
    void databaseWithLotteriesOffersTheRebuild()
    {
        Setup s;
        // The rebuild window is looked up by name in the registry further down, so it has to be
        // registered before the click.
        frmDelDatabase::Register({});
        // The fixture database itself stays empty; the global count alone is enough to bring up
        // the question.
        GlobalModule::NumberOfLotteries = 1;
        // Action accepts the rebuild that the question offers. Alternate, used in later tests,
        // picks Finish Import instead.
        s.prompter->queueAnswer(Answer::Action);
        QPointer<frmImpV7DB> w = open<frmImpV7DB>();
        QVERIFY(w);
        w->btnSelect->click();
        QCOMPARE(s.prompter->beeps(), 1);
        const auto asked = s.prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().question.title, QStringLiteral("Rebuild Database"));
        QCOMPARE(
            asked.first().question.message,
            QStringLiteral("This function will only work on an empty database (with no lotteries setup).\n\n"
                           "Would you like to launch the Force Database Rebuild function?"));
        // Choosing the rebuild ends the click there: no file dialog follows, and Select stays
        // usable because no import was run.
        QVERIFY(s.prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).isEmpty());
        QWidget *rebuild = WindowRegistry::instance(QStringLiteral("frmDelDatabase"));
        QVERIFY(rebuild && rebuild->isVisible());
        QCOMPARE(s.main.rebuilt, 1);
        QVERIFY(w->btnSelect->isEnabled());
        // The rebuild window is a window of its own that the import window does not take along, so
        // both are deleted here and neither is left for the next test.
        delete rebuild;
        delete w.data();
    }

    void versionSevenThroughTheWindow()
    {
        Setup s;
        const QString path = s.sample(OldVersionDatabase::Version::V7);
        s.prompter->queueFile(path);
        QPointer<frmImpV7DB> w = open<frmImpV7DB>();
        QVERIFY(w);
        // The widest choice, built-in and custom lotteries together with the virtual ones, is
        // preset, so this run takes everything in the sample.
        QVERIFY(w->rad1[2]->isChecked());
        QCOMPARE(w->rad1[2]->text(), QStringLiteral("Built-in and Custom Lotteries"));
        QVERIFY(w->chkVirtual->isChecked());
        QVERIFY(runAndWait(w));
        const auto files = s.prompter->requestsOf(ScriptedPrompter::Kind::OpenFile);
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().file.title, QStringLiteral("Select Quorvane v7 Database"));
        QCOMPARE(files.first().file.prompt, QStringLiteral("Select the v7 database to import"));
        QCOMPARE(files.first().file.suggestedName, QStringLiteral("QV7_DATABASE.rsd"));
        QVERIFY(files.first().file.initialFolder.endsWith(QStringLiteral("Quorvane v7 Files/Database")));
        // In the old file's order (its key's order here, where "L-5" sorts before "L002").
        QStringList lines = w->txtResults->toPlainText().split(u'\n');
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("Bad Table was not imported: \"L-5\" is not a valid")),
                 qPrintable(lines.at(1)));
        // The refusal is checked by its beginning alone, so it is taken out and the remaining
        // lines can be compared exactly. The empty string at the end of the list comes from the
        // newline that closes the text.
        lines.removeAt(1);
        QCOMPARE(lines, (QStringList{QStringLiteral("Fantasy Five successfully imported."),
                                     QStringLiteral("Joe's Lotto successfully imported."),
                                     QStringLiteral("Pick Three successfully imported."),
                                     QStringLiteral("Joe's Virtual successfully imported."), QString(),
                                     QStringLiteral("4 lotteries added."), QString()}));
        // Refused lotteries are gathered into one message after the run, in addition to their
        // lines in the results.
        QCOMPARE(s.prompter->messages().size(), 1);
        QVERIFY(
            s.prompter->messages().first().startsWith(QStringLiteral("1 lottery could not be imported:\n\n"
                                                                     "Bad Table: \"L-5\"")));
        // A window is good for one import, so Select stays disabled after a run, unlike after a
        // cancelled dialog.
        QVERIFY(!w->btnSelect->isEnabled());
        QCOMPARE(s.main.rebuilt, 1);
        QCOMPARE(rowsOf(s.fx.db(), QStringLiteral("select count(*) from LOTTERIES")),
                 QStringList{QStringLiteral("4")});
        delete w.data();
    }

    // The file's virtual lottery V001 is refused: its members, copied before the refusal (L001)
    // or after it (l003, which sorts after V001), come over as lotteries of their own, so that
    // they can join a virtual lottery later, and the results say so.
    void membersOfARefusedVirtualLotteryComeOverOnTheirOwn_data()
    {
        QTest::addColumn<QString>("change"); // made in the old file
        // The end of the refusal line, put after "Virtual One was not imported: " when the test
        // builds the expected text.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a table type none has")
            << QStringLiteral("update LOTTERIES set TABLETYPE = 'X' where LOTTERYTABLE = 'V001'")
            << QStringLiteral("Its TABLETYPE \"X\" is none of the table types D, L and V.");
        QTest::newRow("the table type of another table's letter")
            << QStringLiteral("update LOTTERIES set TABLETYPE = 'L' where LOTTERYTABLE = 'V001'")
            << QStringLiteral("Its TABLETYPE \"L\" is not the type of its drawing table V001, which is \"V\".");
        QTest::newRow("a member of itself")
            << QStringLiteral("update LOTTERIES set VIRTUALMEMBER = 'V001' where LOTTERYTABLE = 'V001'")
            << QStringLiteral(
                   "It is a virtual lottery, yet its VIRTUALMEMBER \"V001\" makes it a member of another.");
        // The change is two statements, which is why it is run as a script. The expected text is
        // the one for V001, so it names V002 as the other lottery.
        QTest::newRow("two virtual lotteries members of each other")
            << QStringLiteral("update LOTTERIES set VIRTUALMEMBER = 'V002' where LOTTERYTABLE = 'V001'; "
                              "update LOTTERIES set VIRTUALMEMBER = 'V001' where LOTTERYTABLE = 'V002'")
            << QStringLiteral(
                   "It is a virtual lottery, yet its VIRTUALMEMBER \"V002\" makes it a member of another.");
        QTest::newRow("no drawing table")
            << QStringLiteral("drop table V001") << QStringLiteral("Its drawing table \"V001\" is missing.");
    }
    void membersOfARefusedVirtualLotteryComeOverOnTheirOwn()
    {
        // Runs once for each row of the _data slot of the same name, each time with a fresh Setup
        // and a new old file.
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        Setup s;
        const QString path = s.dir.filePath(QStringLiteral("old.rsd"));
        {
            // The inner block destroys the builder before the window opens the file.
            OldVersionDatabase old(OldVersionDatabase::Version::V7, path);
            // Names are paired with their tables. The lower-case l in "l003" is deliberate: in
            // byte order "V" (0x56) comes before "l" (0x6C), so Third is reached after V001, while
            // First is reached before it.
            QVERIFY(old.addVirtualGroup(QStringLiteral("V001"),
                                        {{QStringLiteral("First"), QStringLiteral("L001")},
                                         {QStringLiteral("Third"), QStringLiteral("l003")},
                                         {QStringLiteral("Virtual One"), QStringLiteral("V001")},
                                         {QStringLiteral("Virtual Two"), QStringLiteral("V002")}}));
            QVERIFY2(old.db().SQLExecuteScript(change), qPrintable(old.db().ErrorMessage()));
            QVERIFY(old.finish());
        }
        s.prompter->queueFile(path);
        QPointer<frmImpV7DB> w = open<frmImpV7DB>();
        QVERIFY(w);
        QVERIFY(runAndWait(w));
        const QStringList lines = w->txtResults->toPlainText().split(u'\n');
        const QString dropped = QStringLiteral(" came over as a lottery of its own: the virtual lottery V001 it is "
                                               "a member of was not imported.");
        const QString refused = QStringLiteral("Virtual One was not imported: ") + refusal;
        QVERIFY2(lines.contains(refused), qPrintable(lines.join(u'\n')));
        // Each member is told about once, where the import learns it.
        const qsizetype refusedAt = lines.indexOf(refused);
        // First was already copied when V001 was refused, so its note comes directly after the
        // refusal. Third is not reached until later, so its note follows its own success line.
        QCOMPARE(lines.indexOf(QStringLiteral("First") + dropped), refusedAt + 1);
        QCOMPARE(lines.indexOf(QStringLiteral("Third") + dropped),
                 lines.indexOf(QStringLiteral("Third successfully imported.")) + 1);
        // Exactly two notes in all: neither member is reported a second time. The text searched
        // for names V001, so a note about any other virtual lottery would not be counted.
        QCOMPARE(lines.filter(dropped).size(), 2);
        QVERIFY(lines.contains(QStringLiteral("2 lotteries came over without their membership of a virtual "
                                              "lottery that was not imported (listed above).")));
        // quote() shows an empty text as '' and a null as NULL, so this demands an empty
        // VIRTUALMEMBER and not merely a missing one. V002 is left out because the test makes no
        // claim about it.
        QCOMPARE(rowsOf(s.fx.db(), QStringLiteral("select LOTTERYTABLE, quote(VIRTUALMEMBER) from LOTTERIES "
                                                  "where LOTTERYTABLE <> 'V002' order by 1")),
                 (QStringList{QStringLiteral("L001|''"), QStringLiteral("l003|''")}));
        // A refusal in the middle of a run must not leave a transaction open on the new database.
        QVERIFY(!s.fx.db().InTransaction());
        delete w.data();
    }

    // The drawings come over as stored; the results count those with a number outside the
    // lottery's pools or one number twice, for either version.
    void resultsCountDrawingsOutsideThePools_data()
    {
        QTest::addColumn<OldVersionDatabase::Version>("version");
        QTest::newRow("version 6") << OldVersionDatabase::Version::V6;
        QTest::newRow("version 7") << OldVersionDatabase::Version::V7;
    }
    void resultsCountDrawingsOutsideThePools()
    {
        QFETCH(OldVersionDatabase::Version, version);
        Setup s;
        const QString path = s.dir.filePath(QStringLiteral("old.rsd"));
        {
            OldVersionDatabase old(version, path);
            QVERIFY(old.addLottery({QStringLiteral("Lotto"), QStringLiteral("L001")}));
            // The first drawing is in order, the second has 50 outside the pools, and the third
            // has 7 twice. The fourth has both faults: 0 and 60 are outside and 3 is there twice.
            // A drawing counts once per fault however many numbers show it, so drawings two and
            // four make 2 outside, and three and four make 2 with a repeat.
            const QList<QList<int>> drawings{{1, 2, 3, 4, 5, 6}, {50, 2, 3, 4, 5, 6}, {7, 7, 8, 9, 10, 11},
                                             {0, 60, 3, 3, 4, 5}};
            // The dates run from 2014-01-01 to 2014-01-04 in list order, so sorting by DRAWDATE
            // below gives the drawings back in that order.
            for (qsizetype d = 0; d < drawings.size(); ++d)
                QVERIFY(old.addDrawing(QStringLiteral("L001"), QStringLiteral("2014-01-0%1").arg(d + 1),
                                       QStringLiteral("2100"), drawings.at(d)));
            QVERIFY(old.finish());
        }
        s.prompter->queueFile(path);
        // The two branches have different window types, so each is cast to the shared QWidget
        // base. A window that did not open stays null through both casts and is caught by the
        // check below.
        QWidget *w = version == OldVersionDatabase::Version::V6 ? static_cast<QWidget *>(open<frmImpV6DB>())
                                                                 : static_cast<QWidget *>(open<frmImpV7DB>());
        auto *window = static_cast<OldImportWindow *>(w);
        QVERIFY(window);
        QVERIFY(runAndWait(window));
        // Two lines are enough here, the success line and the count that follows it; the totals
        // are left to other tests.
        QCOMPARE(window->txtResults->toPlainText().split(u'\n').mid(0, 2),
                 (QStringList{QStringLiteral("Lotto successfully imported."),
                              QStringLiteral("Lotto: of its drawings, 2 hold numbers outside the pools of this "
                                             "lottery and 2 hold a number twice. They came over as stored.")}));
        // The file's L001 becomes L000 when it comes from version 6, and keeps its name from
        // version 7.
        const QString table = version == OldVersionDatabase::Version::V6 ? QStringLiteral("L000") : QStringLiteral("L001");
        // The first two numbers show that the values were stored unchanged: 50, the repeated 7,
        // and 0 with 60 are all still there.
        QCOMPARE(rowsOf(s.fx.db(), QStringLiteral("select N1, N2 from %1 order by DRAWDATE").arg(table)),
                 (QStringList{QStringLiteral("1|2"), QStringLiteral("50|2"), QStringLiteral("7|7"),
                              QStringLiteral("0|60")}));
        delete w;
    }

    void versionSixBuiltInOnly()
    {
        Setup s;
        s.prompter->queueFile(s.sample(OldVersionDatabase::Version::V6));
        QPointer<frmImpV6DB> w = open<frmImpV6DB>();
        QVERIFY(w);
        // The version 6 window has no box for virtual lotteries, so the pointer is null and must
        // not be used without a check.
        QVERIFY(!w->chkVirtual);
        QCOMPARE(w->rad1[2]->text(), QStringLiteral("All Lotteries"));
        // Narrows the import from the preset "All Lotteries" to the built-in ones, of which the
        // sample yields one.
        w->rad1[0]->click();
        QVERIFY(runAndWait(w));
        QCOMPARE(w->txtResults->toPlainText(),
                 QStringLiteral("Fantasy Five successfully imported.\n\n1 lottery added.\n"));
        // Lotteries left out by the user's choice are not refusals, so no message appears for
        // them.
        QCOMPARE(s.prompter->messages(), QStringList());
        QCOMPARE(rowsOf(s.fx.db(), QStringLiteral("select LOTTERYTABLE, DRAWTIME from LOTTERIES")),
                 QStringList{QStringLiteral("L000|1200")});
        delete w.data();
    }

    void cancelledDialogAndUnreadableFile()
    {
        Setup s;
        s.prompter->queueFileCancel();
        QPointer<frmImpV6DB> w = open<frmImpV6DB>();
        QVERIFY(w);
        // Clicked directly, without runAndWait, because a cancelled dialog starts no run to wait
        // for.
        w->btnSelect->click();
        QVERIFY(w->btnSelect->isEnabled());
        // The count goes up by one for each click on Select, even when the dialog is cancelled,
        // which is why it is 2 after the unreadable file below.
        QCOMPARE(s.main.rebuilt, 1);
        QVERIFY(w->txtResults->toPlainText().isEmpty());
        // A file that is no database still uses up the window's one import, and says why.
        s.prompter->queueFile(s.env.makeFile(QStringLiteral("not.rsd"), QByteArray(2048, 'z')));
        QVERIFY(runAndWait(w));
        QVERIFY(!w->btnSelect->isEnabled());
        QVERIFY(w->txtResults->toPlainText().startsWith(
            QStringLiteral("The file cannot be read as a Quorvane version 6 database.")));
        QCOMPARE(s.main.rebuilt, 2);
        delete w.data();
    }

    // A file that is no database is told as such even where lotteries are set up already and
    // the user chose to finish an import: the lotteries are not what stopped it.
    void unreadableFileBesideLotteriesIsToldAsUnreadable()
    {
        Setup s;
        // A real row this time, so that the test can show at the end that the failed import left
        // it alone.
        QVERIFY(s.fx.addLottery({QStringLiteral("Kept"), QStringLiteral("L001")}));
        GlobalModule::NumberOfLotteries = 1;
        // Finish Import goes on to the file dialog in spite of the lotteries already there, so the
        // bad file is what ends the run.
        s.prompter->queueAnswer(Answer::Alternate);
        s.prompter->queueFile(s.env.makeFile(QStringLiteral("notes.rsd"), QByteArray("plain text, no database")));
        QPointer<frmImpV7DB> w = open<frmImpV7DB>();
        QVERIFY(w);
        QVERIFY(runAndWait(w));
        QVERIFY2(w->txtResults->toPlainText().startsWith(
                     QStringLiteral("The file cannot be read as a Quorvane version 7 database.")),
                 qPrintable(w->txtResults->toPlainText()));
        // The reason stands in the results alone; no message box repeats it.
        QCOMPARE(s.prompter->messages(), QStringList());
        QCOMPARE(rowsOf(s.fx.db(), QStringLiteral("select LOTTERYNAME from LOTTERIES")),
                 QStringList{QStringLiteral("Kept")});
        delete w.data();
    }

    void noLotteriesOfTheChosenKind()
    {
        Setup s;
        const QString path = s.dir.filePath(QStringLiteral("empty.rsd"));
        // Makes a readable version 6 database without a single lottery, as opposed to a file that
        // is no database. The builder is a temporary and is gone at the end of this statement.
        QVERIFY(OldVersionDatabase(OldVersionDatabase::Version::V6, path).finish());
        s.prompter->queueFile(path);
        QPointer<frmImpV6DB> w = open<frmImpV6DB>();
        QVERIFY(w);
        QVERIFY(runAndWait(w));
        QCOMPARE(s.prompter->messages(),
                 QStringList{QStringLiteral("This database does not contain any lotteries.")});
        // The blank line that sets off the totals is written even when no lottery lines come
        // before it, so the text begins with a newline.
        QCOMPARE(w->txtResults->toPlainText(), QStringLiteral("\n0 lotteries added.\n"));
        delete w.data();
    }

    // An import cut short is finished from the window: Finish Import in the question about the
    // non-empty database, the same file, and the results tell what was kept, what came over
    // (under which name) and which drawings were refused.
    void finishAnImportCutShort()
    {
        Setup s;
        const QString path = s.dir.filePath(QStringLiteral("old.rsd"));
        {
            OldVersionDatabase old(OldVersionDatabase::Version::V7, path);
            QVERIFY(old.addLottery({QStringLiteral("Second"), QStringLiteral("L001")}));
            // Six numbers for each of five drawings.
            QVERIFY(old.addDrawings(QStringLiteral("L001"), 6, 5));
            QVERIFY(old.addLottery({QStringLiteral("Century 5/100"), QStringLiteral("L002")}));
            QVERIFY(old.addDrawings(QStringLiteral("L002"), 6, 5));
            // February has no 30th day, so this sixth drawing is refused and L002 ends up with the
            // 5 drawings checked below.
            QVERIFY(old.addDrawing(QStringLiteral("L002"), QStringLiteral("2014-02-30"),
                                   QStringLiteral("2100"), {1, 2, 3, 4, 5, 6}));
            QVERIFY(old.finish());
        }
        StopToken stop;
        OldDatabaseImport::Events events;
        // Asks for the stop as soon as the first lottery has arrived. Run then returns with 1
        // added: Second is in the database and Century 5/100 is not, which is the unfinished state
        // the window has to complete.
        events.imported = [&](const OldDatabaseImport::Arrival &) { stop.requestStop(); };
        QCOMPARE(OldDatabaseImport::Run(s.fx.db(), path, {}, stop, events).added, 1);
        // With the count at 0 the window would take the database for an empty one and not offer
        // Finish Import.
        GlobalModule::NumberOfLotteries = 1;

        s.prompter->queueAnswer(Answer::Alternate);
        s.prompter->queueFile(path);
        QPointer<frmImpV7DB> w = open<frmImpV7DB>();
        QVERIFY(w);
        QVERIFY(runAndWait(w));
        const auto asked = s.prompter->requestsOf(ScriptedPrompter::Kind::Ask);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().question.alternateCaption, QStringLiteral("Finish Import"));
        // A refused drawing is listed before the line of the lottery it belongs to, because that
        // line is written when the lottery is complete. Second is not copied again but gets a line
        // of its own and a total of its own.
        QCOMPARE(w->txtResults->toPlainText().split(u'\n'),
                 (QStringList{
                     QStringLiteral("Second was imported before and is kept as it is."),
                     QStringLiteral("Century 5/100: the drawing of 2014-02-30 was not imported: its date "
                                    "\"2014-02-30\" is not a real day."),
                     QStringLiteral("Century 5/100 successfully imported as Century 5-100 (a lottery name "
                                    "holds only letters A to Z, digits, spaces, dashes, apostrophes and "
                                    "brackets)."),
                     QString(), QStringLiteral("1 lottery added."),
                     QStringLiteral("1 lottery imported before was kept."),
                     QStringLiteral("1 drawing was refused (listed above)."), QString()}));
        QCOMPARE(s.prompter->messages(), QStringList());
        // The name is stored with a dash in place of the slash, and the subquery confirms that the
        // five valid drawings came with it.
        QCOMPARE(
            rowsOf(s.fx.db(), QStringLiteral("select LOTTERYNAME, (select count(*) from L002) from LOTTERIES "
                                             "where LOTTERYTABLE = 'L002'")),
            QStringList{QStringLiteral("Century 5-100|5")});
        delete w.data();

        // A lottery whose drawings are no longer the file's is not one the import brought:
        // nothing is imported, and the message names it.
        QVERIFY(
            s.fx.db().SQLExecute(QStringLiteral("update L001 set N1 = 49 where DRAWDATE = '1990-01-01'")) &&
            s.fx.db().Commit());
        // The first window has used up its import, so the same file is given to a new one. The
        // global count is still 1, so the question is asked again and needs another answer.
        s.prompter->queueAnswer(Answer::Alternate);
        s.prompter->queueFile(path);
        w = open<frmImpV7DB>();
        QVERIFY(w);
        QVERIFY(runAndWait(w));
        // The prompter keeps messages from both windows. The first run gave none, as checked
        // above, so this is the sole entry.
        QCOMPARE(
            s.prompter->messages(),
            QStringList{QStringLiteral(
                "The database holds lotteries that did not come from this file, so nothing was imported. "
                "Only an empty database, or one that an import of this file left unfinished, takes an "
                "import.\n\nThe lottery \"Second\" in the database has the name of a lottery of this file "
                "but not its drawings.")});
        delete w.data();
    }

    // The results give each renamed lottery the reason that applied, list a drawing without a
    // date as a drawing (not as a lottery left out), and the counts agree with the lines.
    void resultsGiveTheReasonThatApplied()
    {
        Setup s;
        const QString path = s.dir.filePath(QStringLiteral("old.rsd"));
        {
            OldVersionDatabase old(OldVersionDatabase::Version::V6, path);
            QVERIFY(old.addLottery({QStringLiteral("Pick 3"), QStringLiteral("L001")}));
            QVERIFY(old.addDrawings(QStringLiteral("L001"), 6, 3));
            // Written by SQL to get a real NULL into the date column, which comes first in the
            // table.
            QVERIFY(old.db().SQLExecute(QStringLiteral("insert into L001 values (NULL, 1, 2, 3, 4, 5, 6)")));
            QVERIFY(old.addDrawing(QStringLiteral("L001"), QStringLiteral("2014-02-30"), QString(),
                                   {1, 2, 3, 4, 5, 6}));
            // Three names for two rules. BIG differs from Big in letter case alone and so becomes
            // "BIG (2)", while Big/Small has a character that is not allowed and becomes
            // "Big-Small".
            QVERIFY(old.addLottery({QStringLiteral("Big"), QStringLiteral("L002")}));
            QVERIFY(old.addLottery({QStringLiteral("BIG"), QStringLiteral("L003")}));
            QVERIFY(old.addLottery({QStringLiteral("Big/Small"), QStringLiteral("L004")}));
            QVERIFY(old.addLottery({QStringLiteral("Half"), QStringLiteral("L005")}));
            // A count that is not whole is not rounded: the lottery is refused entirely, and its
            // line quotes the stored value.
            QVERIFY(old.db().SQLExecute(
                QStringLiteral("update lotteries set numbersdrawn = 6.5 where lotterytable = 'L005'")));
            QVERIFY(old.finish());
        }
        s.prompter->queueFile(path);
        QPointer<frmImpV6DB> w = open<frmImpV6DB>();
        QVERIFY(w);
        QVERIFY(runAndWait(w));
        // The file has five lotteries: four are added and Half is refused. The two refused
        // drawings are counted separately and do not keep Pick 3 from being imported.
        QCOMPARE(
            w->txtResults->toPlainText().split(u'\n'),
            (QStringList{
                QStringLiteral("Pick 3: a drawing without a date was not imported: it has no date."),
                QStringLiteral("Pick 3: the drawing of 2014-02-30 was not imported: its date "
                               "\"2014-02-30\" is not a real day."),
                QStringLiteral("Pick 3 successfully imported."), QStringLiteral("Big successfully imported."),
                QStringLiteral("BIG successfully imported as BIG (2) (a lottery before it has that name, "
                               "letter case aside)."),
                QStringLiteral("Big/Small successfully imported as Big-Small (a lottery name holds only "
                               "letters A to Z, digits, spaces, dashes, apostrophes and brackets)."),
                QStringLiteral("Half was not imported: Its NUMBERSDRAWN is \"6.5\", not a whole number."),
                QString(), QStringLiteral("4 lotteries added."),
                QStringLiteral("2 drawings were refused (listed above)."), QString()}));
        // The message tells of the refused lottery but not of the refused drawings, which appear
        // in the results alone.
        QCOMPARE(s.prompter->messages(),
                 QStringList{QStringLiteral("1 lottery could not be imported:\n\nHalf: Its NUMBERSDRAWN is "
                                            "\"6.5\", not a whole number.")});
        delete w.data();
    }

    // Stop right after the start, and closing during a run: what came over came over whole.
    void stopAndCloseKeepWholeLotteries_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("Stop") << false;
        QTest::newRow("closing the window") << true;
    }
    void stopAndCloseKeepWholeLotteries()
    {
        QFETCH(bool, byClosing);
        Setup s;
        const QString path = s.dir.filePath(QStringLiteral("big.rsd"));
        {
            OldVersionDatabase old(OldVersionDatabase::Version::V7, path);
            // Three lotteries of 3000 drawings each, so that a lottery cut off halfway would show
            // up as a smaller count below.
            for (const char *table : {"L001", "L002", "L003"}) {
                QVERIFY(old.addLottery({QLatin1String(table), QLatin1String(table)}));
                QVERIFY(old.addDrawings(QLatin1String(table), 6, 3000));
            }
            QVERIFY(old.finish());
        }
        s.prompter->queueFile(path);
        QPointer<frmImpV7DB> w = open<frmImpV7DB>();
        QVERIFY(w);
        // Clicked without runAndWait, since the run must still be going when it is interrupted.
        w->btnSelect->click();
        // The run reports each lottery to this thread and waits for it, so it cannot get past
        // the first one before the stop below.
        if (byClosing) {
            // Closing during a run makes the window go away by itself. Waiting for the pointer to
            // turn null ensures that it is gone before the database is examined, and it is also
            // why this branch deletes nothing.
            w->close();
            QTRY_VERIFY(!w);
        } else {
            w->btnStop->click();
            QVERIFY(QTest::qWaitFor([&] { return !w->isRunning() && !w->btnStop->isEnabled(); }, 20000));
            QVERIFY(w->txtResults->toPlainText().contains(QStringLiteral("The import was stopped.")));
            delete w.data();
        }
        const QStringList tables = rowsOf(s.fx.db(), QStringLiteral("select LOTTERYTABLE from LOTTERIES"));
        // The stop may take effect before or after the first lottery is stored, so none or one is
        // right, and a second would mean that the run went on regardless. If one is there, it must
        // have all 3000 drawings.
        QVERIFY(tables.size() <= 1);
        for (const QString &table : tables)
            QCOMPARE(rowsOf(s.fx.db(), QStringLiteral("select count(*) from %1").arg(table)),
                     QStringList{QStringLiteral("3000")});
        // The underscore in the pattern stands for any one character, so this counts tables such
        // as L001 to L003. The number must equal that of the listed lotteries: a drawing table
        // without its row in LOTTERIES would be the remains of a lottery cut off halfway.
        QCOMPARE(
            rowsOf(s.fx.db(), QStringLiteral("select count(*) from sqlite_master where name like 'L00_'")),
            QStringList{QString::number(tables.size())});
        // The main window is told to rebuild after an interrupted run too, whether it was stopped
        // or closed.
        QVERIFY(s.main.rebuilt >= 1);
    }
};

// Supplies main() with an application object and runs the test slots. The class is declared in a
// source file, so the moc output has to be included below it for the slots to be found.
QTEST_MAIN(TestOldImportWindows)
#include "tst_oldimportwindows.moc"
