#include "transfer/utilities/SearchReplace.h"

#include <QTest>

using namespace SearchReplace;

class TestSearchReplace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesControlCharacters_data();
    void decodesControlCharacters();
    void regularExpressions_data();
    void regularExpressions();
    void refusesABadPatternAndStops();
};

void TestSearchReplace::decodesControlCharacters_data()
{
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
    QTest::newRow("\\n before \\\\") << QStringLiteral("\\\\n") << QStringLiteral("\\\n");
    QTest::newRow("four backslashes") << QStringLiteral("\\\\\\\\") << QStringLiteral("\\\\");
    QTest::newRow("CR LF") << QStringLiteral("\\r\\n") << QStringLiteral("\r\n");
    QTest::newRow("other letters stay") << QStringLiteral("\\x\\q") << QStringLiteral("\\x\\q");
}

void TestSearchReplace::decodesControlCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, decoded);
    QCOMPARE(DecodeControlCharacters(typed), decoded);
}

void TestSearchReplace::regularExpressions_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("options"); // letters: G greedy, C case, 1 first only, O one line, B no BOL, E no empty, D dot all
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("matches");
    QTest::newRow("lazy by default") << "aXbYb" << "a.*b" << "Z" << "" << "ZYb" << 1;
    QTest::newRow("greedy") << "aXbYb" << "a.*b" << "Z" << "G" << "Z" << 1;
    QTest::newRow("replace all") << "1-2-3" << "-" << "," << "" << "1,2,3" << 2;
    QTest::newRow("first only") << "1-2\n3-4" << "-" << "," << "1" << "1,2\n3-4" << 1;
    QTest::newRow("groups, both ways") << "08/02/1999" << "(\\d+)/(\\d+)/(\\d{4})" << "$3-\\1-${2}" << "" << "1999-08-02" << 1;
    QTest::newRow("caseless by default") << "Aa" << "a" << "x" << "" << "xx" << 2;
    QTest::newRow("case sensitive") << "Aa" << "a" << "x" << "C" << "Ax" << 1;
    QTest::newRow("every line start") << "x1\nx2" << "^x" << "" << "" << "1\n2" << 2;
    QTest::newRow("one line") << "x1\nx2" << "^x" << "" << "O" << "1\nx2" << 1;
    QTest::newRow("string begin is no line begin") << "ab" << "^a" << "z" << "B" << "" << 0;
    QTest::newRow("dot stops at a line end") << "a\nb" << "a.b" << "-" << "" << "" << 0;
    QTest::newRow("dot matches all") << "a\nb" << "a.b" << "-" << "D" << "-" << 1;
    QTest::newRow("empty matches") << "abc" << "x*" << "-" << "" << "-a-b-c-" << 4;
    QTest::newRow("no empty matches") << "abc" << "x*" << "-" << "E" << "" << 0;
    QTest::newRow("no match") << "1,2,3" << ";" << "," << "" << "" << 0;
    QTest::newRow("whole text replaced by nothing") << "abc" << ".+" << "" << "G" << "" << 1;
    QTest::newRow("CR LF lines") << "a\r\nb\r\n" << "$" << ";" << "" << "a;\r\nb;\r\n;" << 3;
    QTest::newRow("UTF-8") << "café 1" << "é" << "e" << "" << "cafe 1" << 1;
}

void TestSearchReplace::regularExpressions()
{
    QFETCH(QString, target);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, options);
    QFETCH(QString, result);
    QFETCH(int, matches);
    RegexOptions o;
    o.greedy = options.contains(u'G');
    o.caseSensitive = options.contains(u'C');
    o.replaceAllMatches = !options.contains(u'1');
    o.treatTargetAsOneLine = options.contains(u'O');
    o.stringBeginIsLineBegin = !options.contains(u'B');
    o.matchEmpty = !options.contains(u'E');
    o.dotMatchAll = options.contains(u'D');
    const RegexResult r = Replace(target, pattern, replacement, o);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.matches, qint64(matches));
    if (matches > 0)
        QCOMPARE(r.text, result);
}

void TestSearchReplace::refusesABadPatternAndStops()
{
    const RegexResult bad = Replace(QStringLiteral("abc"), QStringLiteral("a(b"), QString(), {});
    QVERIFY(bad.error.contains(QStringLiteral("missing closing parenthesis")));
    int asked = 0;
    const RegexResult stopped = Replace(QStringLiteral("aaaa"), QStringLiteral("a"), QStringLiteral("b"), {},
                                        [&asked] { return ++asked > 2; });
    QVERIFY(stopped.stopped);
    QCOMPARE(stopped.matches, qint64(2));
    QVERIFY(stopped.text.isEmpty());
}

QTEST_GUILESS_MAIN(TestSearchReplace)
#include "tst_searchreplace.moc"
