/*
 * Runs DecodeControlCharacters over a table of typed texts and compares each result with the
 * characters that the backslash sequences stand for.
 */
#include "transfer/utilities/SearchReplace.h"

#include <QTest>

using namespace SearchReplace;

class TestSearchReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesControlCharacters_data();
    void decodesControlCharacters();
};

void TestSearchReplace::decodesControlCharacters_data()
{
    // The literals are escaped for C++ as well: "\\r" is the two typed characters backslash and r,
    // while "\r" is the single CR expected from them.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("CR") << QStringLiteral("\\r") << QStringLiteral("\r");
    QTest::newRow("LF") << QStringLiteral("\\n") << QStringLiteral("\n");
    QTest::newRow("TAB") << QStringLiteral("a\\tb") << QStringLiteral("a\tb");
    QTest::newRow("form feed") << QStringLiteral("\\f") << QString(QChar(12));
    QTest::newRow("bell") << QStringLiteral("\\a") << QString(QChar(7));
    QTest::newRow("backspace") << QStringLiteral("\\b") << QString(QChar(8));
    QTest::newRow("escape") << QStringLiteral("\\e") << QString(QChar(27));
    QTest::newRow("backslash") << QStringLiteral("\\\\") << QStringLiteral("\\");
    // Typed are two backslashes and an n. The pair is taken first and gives one backslash, so the
    // n stays a letter and no LF comes out.
    QTest::newRow("\\n before \\\\") << QStringLiteral("\\\\n") << QStringLiteral("\\\n");
    QTest::newRow("four backslashes") << QStringLiteral("\\\\\\\\") << QStringLiteral("\\\\");
    QTest::newRow("CR LF") << QStringLiteral("\\r\\n") << QStringLiteral("\r\n");
    // An unknown sequence keeps its backslash too, so nothing typed is lost.
    QTest::newRow("other letters stay") << QStringLiteral("\\x\\q") << QStringLiteral("\\x\\q");
}

void TestSearchReplace::decodesControlCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, decoded);
    QCOMPARE(DecodeControlCharacters(typed), decoded);
}

QTEST_GUILESS_MAIN(TestSearchReplace)
#include "tst_searchreplace.moc"
