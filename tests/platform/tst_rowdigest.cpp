/*
 * Takes digests of query results and compares them, the first query on the connection shared by
 * the tests and the second on another connection to the same file. The queries are made of literal
 * values, so the outcome rests on the rows they give and not on stored data. initTestCase() has to
 * connect m_db before the other tests can use it.
 */
#include "platform/Database.h"
#include "platform/RowDigest.h"

#include <QTemporaryDir>
#include <QTest>

// The digest of rows: equal for equal rows on any connection, different whenever a value, its
// storage class, its place among the values or the rows' order or count differ.
class TestRowDigest : public QObject
{
    Q_OBJECT

private:
    // Declared before m_db so that it is destroyed after it: the database goes first, then the
    // folder that holds its file.
    QTemporaryDir m_dir;
    Database m_db;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_db.Connect(m_dir.filePath(QStringLiteral("digest.db")))); }

    void digestsTellRowsApart_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("equal");
        const auto row = [](const char *name, const char *first, const char *second, bool equal) {
            QTest::newRow(name) << QString::fromUtf8(first) << QString::fromUtf8(second) << equal;
        };
        row("the same rows", "values (1, 'a', x'00', null, 2.5)", "values (1, 'a', x'00', null, 2.5)", true);
        row("a whole number and a fraction", "select 1", "select 1.0", false);
        // x'37' is the single byte of the character 7, so just the storage class tells the two
        // apart.
        row("a text and binary of its bytes", "select '7'", "select x'37'", false);
        row("a number and its text", "select 7", "select '7'", false);
        row("NULL and an empty text", "select null", "select ''", false);
        row("an empty text and empty binary", "select ''", "select x''", false);
        // Joined together both rows give abc; the digest has to take in where one value ends and
        // the next begins.
        row("a text split elsewhere", "select 'ab', 'c'", "select 'a', 'bc'", false);
        row("rows in another order", "values (1), (2)", "values (2), (1)", false);
        row("a row more", "values (1)", "values (1), (1)", false);
        row("a value moved to the next row", "values (1, 2), (3, 4)", "select 1, 2, 3, 4", false);
        row("no rows and one", "select 1 where 0", "select 1", false);
        // 999 zero bytes give 1998 hex digits, turned into x, so the texts agree for 1998
        // characters and differ in the last.
        row("long texts that differ in their last byte",
            "select replace(hex(zeroblob(999)), '0', 'x') || 'a'",
            "select replace(hex(zeroblob(999)), '0', 'x') || 'b'", false);
        // The texts are a, a zero byte, then b or c. Reading them as zero-terminated strings would
        // see a in both.
        row("texts that differ after a zero byte", "select cast(x'610062' as text)",
            "select cast(x'610063' as text)", false);
    }
    void digestsTellRowsApart()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, equal);
        const QByteArray a = RowDigest::Of(m_db, first);
        // A failed query gives an empty digest, and two of those would compare equal; the sizes
        // rule that out before the comparison.
        QCOMPARE(a.size(), 16);
        Database other;
        QVERIFY(other.Connect(m_dir.filePath(QStringLiteral("digest.db")), false));
        const QByteArray b = RowDigest::Of(other, second);
        QCOMPARE(b.size(), 16);
        QCOMPARE(a == b, equal);
    }

    // The values are bound; rows that cannot be read give no digest and the reason.
    void valuesAndFailures()
    {
        QCOMPARE(RowDigest::Of(m_db, QStringLiteral("select ?"), {7}),
                 RowDigest::Of(m_db, QStringLiteral("select 7")));
        QVERIFY(RowDigest::Of(m_db, QStringLiteral("select * from NOSUCHTABLE")).isEmpty());
        QVERIFY(m_db.ErrorMessage().contains(QStringLiteral("NOSUCHTABLE")));
        // Only the program's own statements take the digest: no view or trigger calls it.
        QVERIFY(m_db.SQLExecute(QStringLiteral("create view DIGESTS as select qv_rowdigest(1)")));
        // Creating the view succeeds; the call inside it is refused when the view is read.
        QVERIFY(!m_db.SQLSelect(QStringLiteral("select * from DIGESTS")));
        // A transaction may still be open after the refused select; if so it has to roll back
        // cleanly.
        QVERIFY(!m_db.InTransaction() || m_db.Rollback());
    }
};

QTEST_GUILESS_MAIN(TestRowDigest)
#include "tst_rowdigest.moc"
