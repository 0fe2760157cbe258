/*
 * Drives the wheel import window through its widgets, with a scripted prompter standing in for the
 * file dialogs and message boxes. A test queues the dialog's answer, clicks Select, reads what the
 * window worked out from the file, picks a guarantee and clicks Import. The outcome is then
 * checked in the prompter's messages and the catalogue rows, and in several tests in the user's
 * wheel folder too. The widgets are found by object name, so renaming one in the window breaks
 * these tests. The last test also drives the Verify Wheel command while an import's check is
 * running.
 */
#include "WheelWindowFixture.h"
#include "wheels/ui/VerifyWheelCommand.h"
#include "wheels/ui/frmWheelImporter.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Owns one import window for the length of a test and reaches its widgets by object name. In the
// tests it is declared after the fixture, so it is destroyed first, while the fixture still
// exists.
struct Importer
{
    // A QPointer turns null when the window is deleted elsewhere. The destructor then deletes
    // null, which does nothing, and a test can see from the pointer that the window has gone.
    QPointer<frmWheelImporter> window = new frmWheelImporter;
    ~Importer() { delete window; }

    // findChild returns null for an unknown name or a wrong type. The helpers below use the result
    // unchecked, so a misspelt name crashes the test instead of failing it.
    template <typename T> T *child(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    QString text(const char *name) const { return child<QLabel>(name)->text(); }
    QStringList items(const char *name) const
    {
        QStringList out;
        const auto *box = child<QComboBox>(name);
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // The answer has to be queued before the click, because the click opens the dialog that takes
    // it. The path goes to the fixture's prompter, so no real dialog appears.
    void select(WheelWindowFixture &f, const QString &path) const
    {
        f.prompter->queueFile(path);
        QTest::mouseClick(child<QPushButton>("btnSelect"), Qt::LeftButton);
    }
    // True when both the Import button and the numbers-drawn list are enabled. Its negation
    // therefore shows that at least one of them is disabled, not that both are.
    bool importable() const
    {
        return child<QPushButton>("btnImport")->isEnabled() && child<QComboBox>("popNumbersDrawn")->isEnabled();
    }
};

} // namespace

class TestFrmWheelImporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void importsTheWheelAndCloses();
    void guaranteeChoicesFollowK();
    void invalidFileLeavesNothingToImport_data();
    void invalidFileLeavesNothingToImport();
    void refusesTextThatContradictsTheName_data();
    void refusesTextThatContradictsTheName();
    void refusesAGuaranteeItsTicketsDoNotHold();
    void stopEndsTheCheckAtOnceAndNoSecondStarts();
};

void TestFrmWheelImporter::importsTheWheelAndCloses()
{
    WheelWindowFixture f;
    QVERIFY(f.fx.isValid());
    // A row of the same name from the program is replaced; the others stay.
    QVERIFY(f.addRow(QStringLiteral("3-7-7-2-3.dat"), QStringLiteral("PROG")));
    QVERIFY(f.addRow(QStringLiteral("3-7-8-2-3.dat"), QStringLiteral("PROG")));
    // Seven tickets of three numbers out of 1 to 7, which gives the name 3-7-7 and, with the
    // guarantee chosen below, the ending 2-3.
    const QString source = f.env.makeFile(QStringLiteral("fano.txt"), "1, 2, 3\n1, 4, 5\n1, 6, 7\n2, 4, 6\n"
                                                                       "2, 5, 7\n3, 4, 7\n3, 5, 6\n");
    Importer i;
    i.window->show();
    QVERIFY(!i.importable());
    QCOMPARE(i.text("labStatus"), QStringLiteral("Status: waiting for user to select wheel file..."));
    i.select(f, source);
    QCOMPARE(f.prompter->requestsOf(ScriptedPrompter::Kind::OpenFile).value(0).file.title,
             QStringLiteral("Import Wheel"));
    QCOMPARE(i.text("labStatus"), QStringLiteral("File: 'fano.txt'"));
    QCOMPARE(i.text("labNumberSeparator"), QStringLiteral(", [comma]"));
    QCOMPARE(i.text("labNumbersDrawn"), QStringLiteral("3"));
    QCOMPARE(i.text("labWheelPoolSize"), QStringLiteral("7"));
    QCOMPARE(i.text("labWheelSize"), QStringLiteral("7"));
    QVERIFY(i.importable());
    // A freshly read wheel starts at the smallest guarantee, 2 matches if 2 are drawn.
    QCOMPARE(i.child<QComboBox>("popNumbersDrawn")->currentText(), QStringLiteral("2"));
    QCOMPARE(i.child<QComboBox>("popMatch")->currentText(), QStringLiteral("2"));

    // Changing the numbers drawn moves the match to the same value, here from 2 to 3. The match of
    // 2 must therefore be set after it, or it would be overwritten.
    i.child<QComboBox>("popNumbersDrawn")->setCurrentText(QStringLiteral("3"));
    QCOMPARE(i.child<QComboBox>("popMatch")->currentText(), QStringLiteral("3"));
    i.child<QComboBox>("popMatch")->setCurrentText(QStringLiteral("2"));

    // A cancelled dialog keeps the wheel importable.
    f.prompter->queueFileCancel();
    QTest::mouseClick(i.child<QPushButton>("btnSelect"), Qt::LeftButton);
    QVERIFY(i.importable());
    QTest::mouseClick(i.child<QPushButton>("btnImport"), Qt::LeftButton);
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("Wheel saved as '3-7-7-2-3.dat', and will appear in the Suggestion popup menu "
                                        "as '7 wheeled suggestions (2 numbers match if 3/7 numbers drawn)'.")});
    // The stored file is rewritten with tabs, whatever separator the source used: "1, 2, 3"
    // becomes "1\t2\t3".
    QCOMPARE(WheelWindowFixture::contents(WheelWindowFixture::userWheel(QStringLiteral("3-7-7-2-3.dat"))),
             QByteArray("1\t2\t3\n1\t4\t5\n1\t6\t7\n2\t4\t6\n2\t5\t7\n3\t4\t7\n3\t5\t6\n"));
    // The row of the same name changes its origin from PROG to DOCS and is not added a second
    // time. The row for eight tickets is untouched.
    QCOMPARE(f.rows(), (QStringList{QStringLiteral("3-7-7-2-3.dat|DOCS"), QStringLiteral("3-7-8-2-3.dat|PROG")}));
    // The window may be deleted later, from the event loop, so the test keeps processing events
    // until the pointer is null.
    QTRY_VERIFY(!i.window);
}

void TestFrmWheelImporter::guaranteeChoicesFollowK()
{
    WheelWindowFixture f;
    Importer i;
    i.window->show();
    // With two numbers on a ticket, 2 is the one choice for both lists. The next file, with six on
    // a ticket, must replace these entries and not add to them.
    i.select(f, f.env.makeFile(QStringLiteral("pairs.txt"), "1 2\n3 4\n"));
    QCOMPARE(i.items("popNumbersDrawn"), QStringList{QStringLiteral("2")});
    QCOMPARE(i.items("popMatch"), QStringList{QStringLiteral("2")});
    i.select(f, f.env.makeFile(QStringLiteral("sixes.txt"), "1/2/3/4/5/6\n"));
    QCOMPARE(i.items("popNumbersDrawn"), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                                      QStringLiteral("5"), QStringLiteral("6")}));
    // The match can't exceed the numbers drawn: with 5 chosen from 2 to 6, the match list ends at
    // 5 and 5 is selected.
    i.child<QComboBox>("popNumbersDrawn")->setCurrentText(QStringLiteral("5"));
    QCOMPARE(i.items("popMatch"), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                               QStringLiteral("5")}));
    QCOMPARE(i.child<QComboBox>("popMatch")->currentText(), QStringLiteral("5"));
}

void TestFrmWheelImporter::invalidFileLeavesNothingToImport_data()
{
    QTest::addColumn<QByteArray>("contents");
    // No character here stands between two numbers, so the first line yields no separator.
    QTest::newRow("digits only") << QByteArray("123\n456\n");
    QTest::newRow("empty first line") << QByteArray("\n1,2\n");
}

void TestFrmWheelImporter::invalidFileLeavesNothingToImport()
{
    QFETCH(QByteArray, contents);
    WheelWindowFixture f;
    Importer i;
    i.window->show();
    // A good file comes first, so the test shows that a bad one takes away a wheel that could
    // already be imported. Starting with the bad file would prove nothing, as a new window isn't
    // importable either.
    i.select(f, f.env.makeFile(QStringLiteral("good.txt"), "1,2\n"));
    QVERIFY(i.importable());
    i.select(f, f.env.makeFile(QStringLiteral("bad.txt"), contents));
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("This doesn't seem to be a valid wheel file.")});
    QCOMPARE(f.prompter->beeps(), 1);
    QVERIFY(!i.importable());
    // The status stays at the analyzing step, and no file name is shown for a file that was turned
    // down.
    QCOMPARE(i.text("labStatus"), QStringLiteral("Status: analyzing file..."));
}

void TestFrmWheelImporter::refusesTextThatContradictsTheName_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");
    // The line number in the reason counts from 1 and includes the blank line itself.
    QTest::newRow("blank line") << QByteArray("1,2\n\n3,4\n") << QStringLiteral("Line 2 is empty.");
    // The upper limit named is 3, not 4, so the number behind the semicolon doesn't widen the
    // pool.
    QTest::newRow("line with another separator")
        << QByteArray("1,2\n3;4\n") << QStringLiteral("Line 2 holds \"3;4\", which is not a number from 1 to 3.");
    // A single blank is the separator, so "1  2" splits into "1", an empty value and "2". The
    // empty value is the one reported.
    QTest::newRow("two blanks") << QByteArray("1  2\n3  4\n")
                                << QStringLiteral("Line 1 holds \"\", which is not a number from 1 to 4.");
    // The first line sets three numbers to a ticket, and the second brings two.
    QTest::newRow("short line") << QByteArray("1,2,3\n1,2\n")
                                << QStringLiteral("This wheel has at least one line with missing values.");
    // The comma at the end of "1," opens a second value that is empty.
    QTest::newRow("separator at the end") << QByteArray("1,\n2,\n")
                                          << QStringLiteral("Line 1 holds \"\", which is not a number from 1 to 2.");
}

void TestFrmWheelImporter::refusesTextThatContradictsTheName()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    WheelWindowFixture f;
    Importer i;
    i.window->show();
    i.select(f, f.env.makeFile(QStringLiteral("wheel.txt"), contents));
    // These files pass when they are selected. The refusal comes at Import, which is why the
    // button must be enabled here.
    QVERIFY(i.importable());
    QTest::mouseClick(i.child<QPushButton>("btnImport"), Qt::LeftButton);
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("The wheel was not saved.\n\n") + reason});
    // A refusal leaves no trace: no catalogue row, no file in the user's folder, and the window
    // stays open for another try.
    QCOMPARE(f.rows(), QStringList());
    QVERIFY(QDir(GlobalModule::UserWheelFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(i.window && i.window->isVisible());
}

void TestFrmWheelImporter::refusesAGuaranteeItsTicketsDoNotHold()
{
    WheelWindowFixture f;
    Importer i;
    i.window->show();
    // The Fano plane holds 2 of every 3 drawn, never 3 of a triple off its lines.
    i.select(f,
             f.env.makeFile(QStringLiteral("fano.txt"), "1 2 3\n1 4 5\n1 6 7\n2 4 6\n2 5 7\n3 4 7\n3 5 6\n"));
    i.child<QComboBox>("popNumbersDrawn")->setCurrentText(QStringLiteral("3"));
    QCOMPARE(i.child<QComboBox>("popMatch")->currentText(), QStringLiteral("3"));
    QTest::mouseClick(i.child<QPushButton>("btnImport"), Qt::LeftButton);
    // Draws are tried in ascending order. 1-2-3 is a ticket, and 1-2-4 is the first that is not,
    // since the pair 1-2 lies on 1-2-3 alone.
    QCOMPARE(f.prompter->messages(),
             QStringList{
                 QStringLiteral("The wheel was not saved.\n\nThis wheel does not hold its guarantee.\n\n"
                                "It promises that 3 numbers match when 3 of its numbers are drawn, but no "
                                "ticket holds 3 of the draw 1-2-4.\n\nChoose a guarantee the wheel holds.")});
    QCOMPARE(f.rows(), QStringList());
    QVERIFY(QDir(GlobalModule::UserWheelFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(i.window && i.window->isVisible());

    // The guarantee it holds is stored.
    i.child<QComboBox>("popMatch")->setCurrentText(QStringLiteral("2"));
    // The same window and the same file go through once the match is lowered, so the refusal above
    // left the wheel loaded.
    QTest::mouseClick(i.child<QPushButton>("btnImport"), Qt::LeftButton);
    QCOMPARE(f.rows(), QStringList{QStringLiteral("3-7-7-2-3.dat|DOCS")});
}

namespace {
// Linux lists one folder per thread of the process here. Where the path doesn't exist the count is
// 0, and the comparison of two counts in the test below then holds trivially.
int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}
} // namespace

// A check that would scan hundreds of thousands of tickets for every draw sees Stop at once,
// and while it runs neither Import nor Verify Wheel starts another.
void TestFrmWheelImporter::stopEndsTheCheckAtOnceAndNoSecondStarts()
{
    WheelWindowFixture f;
    VerifyWheelCommand::Register();
    Importer i;
    i.window->show();
    const QString source =
        f.env.makeFile(QStringLiteral("6-22-374613-6-6.dat"), WheelWindowFixture::slowToCheck());
    i.select(f, source);
    QCOMPARE(i.text("labWheelSize"), QLocale().toString(374613));
    i.child<QComboBox>("popNumbersDrawn")->setCurrentText(QStringLiteral("6"));
    QCOMPARE(i.child<QComboBox>("popMatch")->currentText(), QStringLiteral("6"));

    int threadsWhileChecking = 0;
    int threadsAfterSecondTries = 0;
    // Stays at -1 if the callback never runs, which the check for >= 0 further down turns into a
    // failure.
    qint64 secondTriesMs = -1;
    // Has to be set up before the click on Import below, because the box appears during that click
    // and the statements after it already rely on the check being over.
    WheelWindowFixture::StopWhenShown stop([&] {
        threadsWhileChecking = threadCount();
        QElapsedTimer again;
        again.start();
        QTest::mouseClick(i.child<QPushButton>("btnImport"), Qt::LeftButton);
        secondTriesMs = again.elapsed();
        // Verify Wheel asks for a file of its own, so its answer is queued before the command is
        // opened.
        f.prompter->queueFile(source);
        Features::open(QStringLiteral("VerifyWheel"));
        threadsAfterSecondTries = threadCount();
    });
    QTest::mouseClick(i.child<QPushButton>("btnImport"), Qt::LeftButton);
    // The box's Stop waits for the check's end before it comes back; the second tries after
    // it (Verify Wheel reads the whole file) are not the check's time.
    const qint64 stopToEnd = stop.stopTook;
    QVERIFY2(stopToEnd >= 0, "the progress box never showed");
    QVERIFY2(stopToEnd < 1000, qPrintable(QStringLiteral("%1 ms from Stop to the end").arg(stopToEnd)));
    QVERIFY2(secondTriesMs >= 0 && secondTriesMs < 1000, qPrintable(QString::number(secondTriesMs)));
    // A second check running beside the first would raise the count. It may be lower, as threads
    // can end in between.
    QVERIFY(threadsAfterSecondTries <= threadsWhileChecking);
    // Two tries are made but exactly one message appears, so one of them is turned away without a
    // word.
    QCOMPARE(f.prompter->messages(),
             QStringList{QStringLiteral("A wheel's guarantee is being checked already. Wait until that check has "
                                        "ended, or stop it, and try again.")});
    QCOMPARE(f.rows(), QStringList());
    QVERIFY(i.window && i.window->isVisible());
    // Stopping saves nothing and keeps the wheel loaded, so the user can import again.
    QVERIFY(i.importable());
}

QTEST_MAIN(TestFrmWheelImporter)
#include "tst_frmwheelimporter.moc"
