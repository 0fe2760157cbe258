/*
 * Checks the running of SQL files at two levels: the line rules of SqlFileReader by themselves,
 * then the whole path through the frmExSQLFile window. The window test is one sequence in which
 * each step builds on the one before: a chosen file fills the review box, Execute runs the
 * reviewed statements into the log, a second run adds to that log, and Save writes it out. Answers
 * to file dialogs are queued in the prompter before the click that asks for them, and table
 * contents are read back through a second connection.
 */
#include "core/GlobalModule.h"
#include "database/SqlFileReader.h"
#include "database/ui/frmExSQLFile.h"
#include "support/FindControl.h"
#include "support/FixtureDatabase.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// The SQL file runner: the line rules of an SQL file, and the window that reviews, runs and
// logs its statements.
class TestFrmExSQLFile : public QObject
{
    Q_OBJECT

private:
    static void click(frmExSQLFile &window, const char *name)
    {
        QTest::mouseClick(child<QPushButton>(window, QString::fromLatin1(name)), Qt::LeftButton);
    }

private Q_SLOTS:
    void lineRules_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("statement"); // "#" for a comment line
        QTest::newRow("comment") << QStringLiteral("// note") << QStringLiteral("#");
        QTest::newRow("indented comment") << QStringLiteral("   // note") << QStringLiteral("#");
        QTest::newRow("note after text kept")
            << QStringLiteral("select 1 // note") << QStringLiteral("select 1 // note");
        QTest::newRow("two semicolons lose one")
            << QStringLiteral("select 1;;") << QStringLiteral("select 1;");
        QTest::newRow("blank before semicolon stays")
            << QStringLiteral("select 1 ;") << QStringLiteral("select 1 ");
        QTest::newRow("empty line") << QString() << QString();
        // An empty statement is not the same result as a comment: here the optional holds a value,
        // and that value is an empty string.
        QTest::newRow("semicolon alone") << QStringLiteral(";") << QString();
        QTest::newRow("comment after semicolon removal") << QStringLiteral("//;") << QStringLiteral("#");
    }
    void lineRules()
    {
        QFETCH(QString, line);
        QFETCH(QString, statement);
        const std::optional<QString> got = SqlFileReader::Statement(line);
        // A comment line gives no value at all, while an empty line gives an empty string. Putting
        // "#" in place of the missing value keeps the two apart within one column of expected
        // text.
        QCOMPARE(got.value_or(QStringLiteral("#")), statement);
    }

    void linesEndAtCrLfOrBoth()
    {
        QBuffer buffer;
        // The data must be set before the buffer is opened, as QBuffer ignores setData() while
        // open. It mixes all three line ends: CR LF after "a;" counts once, or an empty entry
        // would stand between "a" and "b". The comment line is dropped, the empty line stays as an
        // empty entry, and "d" is read although no line end follows it.
        buffer.setData("a;\r\nb\rc\n// x\n\nd");
        buffer.open(QIODevice::ReadOnly);
        QCOMPARE(SqlFileReader::Read(buffer),
                 (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(),
                              QStringLiteral("d")}));
    }

    void reviewRunAndLog()
    {
        // The window is declared last and so destroyed first, while the environment, database and
        // prompter it works with still exist.
        TempEnvironment env;
        FixtureDatabase fx;
        ScopedPrompter prompter;
        frmExSQLFile window;
        window.show();
        QCOMPARE(window.size(), QSize(600, 400));
        QVERIFY(!child<QPushButton>(window, QStringLiteral("btnExecute"))->isEnabled());
        const QString file = env.makeFile(QStringLiteral("run.sql"), "// make a table\n"
                                                                     "create table T1 (a integer);\n"
                                                                     "insert into T1 values (1);;\n"
                                                                     "insert into T1 values (2) // two\n"
                                                                     "insert into nowhere values (3)\n");
        prompter->queueFile(file);
        click(window, "btnSelect");
        auto *review = child<QPlainTextEdit>(window, QStringLiteral("txtReview"));
        QCOMPARE(review->toPlainText(),
                 QStringLiteral("create table T1 (a integer)\ninsert into T1 values (1);\n"
                                "insert into T1 values (2) // two\ninsert into nowhere values (3)\n"));
        QVERIFY(child<QPushButton>(window, QStringLiteral("btnExecute"))->isEnabled());

        click(window, "btnExecute");
        // The end of the run and its closing message are waited for separately, so the test does
        // not depend on which of them comes first.
        QTRY_VERIFY(!window.isRunning());
        QTRY_COMPARE(prompter->messages().size(), 1);
        QCOMPARE(prompter->messages().constLast(),
                 QStringLiteral("SQL execution is complete. Number of SQL lines successfully executed: 2 ; "
                                "number of errors: 2"));
        auto *log = child<QPlainTextEdit>(window, QStringLiteral("txtLog"));
        const QStringList lines = log->toPlainText().split(u'\n');
        // The review text ends with a line break, yet the log has four lines for four statements:
        // the empty piece after the last break is neither run nor logged.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("create table T1 (a integer) : OK"));
        QCOMPARE(lines.at(1), QStringLiteral("insert into T1 values (1); : OK"));
        // The "//" note after the text was kept, so SQLite receives it and rejects the statement.
        // Only the start of the line is compared, which leaves the wording of the error open.
        QVERIFY(lines.at(2).startsWith(QStringLiteral("insert into T1 values (2) // two : ")));
        QCOMPARE(lines.at(3), QStringLiteral("insert into nowhere values (3) : no such table: nowhere"));
        // Each statement that ran is committed by itself.
        Database other;
        // A second connection sees committed rows only. One row with the value 1 shows that the
        // first insert was committed although the two statements after it failed.
        QVERIFY(other.Connect(fx.path()));
        QCOMPARE(rowsOf(other, QStringLiteral("select a from T1")), QStringList{QStringLiteral("1")});

        // With "Log Errors Only" a second run logs its failures alone, below the first run.
        child<QCheckBox>(window, QStringLiteral("chkErrors"))->setChecked(true);
        click(window, "btnExecute");
        QTRY_COMPARE(prompter->messages().size(), 2);
        // T1 exists by now, so the create fails along with the two statements that failed before.
        // The insert of 1 works again because the table has no unique key: one success, three
        // errors.
        QCOMPARE(prompter->messages().constLast(),
                 QStringLiteral("SQL execution is complete. Number of SQL lines successfully executed: 1 ; "
                                "number of errors: 3"));
        const QStringList again = log->toPlainText().split(u'\n');
        // Four lines from the first run and three failures from the second; index 4 is therefore
        // the first line of the second run.
        QCOMPARE(again.size(), 4 + 3);
        QVERIFY(
            again.at(4).startsWith(QStringLiteral("create table T1 (a integer) : table T1 already exists")));

        const QString saved = env.root() + QStringLiteral("/log.txt");
        prompter->queueFile(saved);
        click(window, "btnSave");
        QFile out(saved);
        QVERIFY(out.open(QIODevice::ReadOnly));
        // The log box has no line break at its end, but the saved file closes its last line with
        // one.
        QCOMPARE(QString::fromUtf8(out.readAll()), log->toPlainText() + u'\n');
        QCOMPARE(prompter->messages().constLast(), QStringLiteral("Log saved."));
    }
};

QTEST_MAIN(TestFrmExSQLFile)
#include "tst_frmexsqlfile.moc"
