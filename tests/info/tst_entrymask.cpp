/*
 * Checks that an entry mask becomes a regular expression that accepts text while it is still being
 * typed, so an unfinished entry passes but a wrong or surplus character does not. Qt Test calls
 * the test function once per data row.
 */
#include "info/EntryMask.h"

#include <QTest>

class TestEntryMask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedSoFar_data();
    void typedSoFar();
};

void TestEntryMask::typedSoFar_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowed");

    // clang-format off
    QTest::newRow("digits: a whole number") << "######" << "123456" << true;
    QTest::newRow("digits: part of one") << "######" << "12" << true;
    QTest::newRow("digits: nothing yet") << "######" << "" << true;
    QTest::newRow("digits: a letter") << "######" << "12a" << false;
    QTest::newRow("digits: a sign") << "######" << "-12" << false;
    QTest::newRow("digits: one too many") << "###" << "1234" << false;
    QTest::newRow("literal must be typed") << "(###)" << "(12" << true;
    QTest::newRow("literal skipped") << "(###)" << "12" << false;
    QTest::newRow("escaped mask character") << "\\##" << "#5" << true;
    QTest::newRow("escaped character is not a digit") << "\\##" << "15" << false;
    QTest::newRow("letter then digit") << "?#" << "x1" << true;
    QTest::newRow("digit where a letter goes") << "?#" << "11" << false;
    QTest::newRow("any character") << "&C" << "!/" << true;
    // clang-format on
}

void TestEntryMask::typedSoFar()
{
    QFETCH(QString, mask);
    QFETCH(QString, text);
    QFETCH(bool, allowed);
    const QRegularExpression pattern = EntryMask::pattern(mask);
    // An invalid expression never matches, so without this the rows expecting false would pass for
    // the wrong reason.
    QVERIFY(pattern.isValid());
    // match() searches anywhere in the text, so the expression has to anchor itself; otherwise
    // "12a" would pass on its "12".
    QCOMPARE(pattern.match(text).hasMatch(), allowed);
}

QTEST_GUILESS_MAIN(TestEntryMask)
#include "tst_entrymask.moc"
