// The engine's slice-by-slice text work must give what Qt's whole-text functions give,
// whatever falls on the border of two slices, while it charges the run as it goes.
#include "scripting/engine/TextWork.h"

#include <QTest>

using script::kTextSlice;

namespace {

// Appends whole units until the text is long enough, then cuts it to exactly `length`, so the last
// unit may be incomplete. `unit` must not be empty, or the loop would never end.
QString repeated(const QString &unit, qsizetype length)
{
    QString s;
    while (s.size() < length)
        s += unit;
    s.truncate(length);
    return s;
}

// A long text with `piece` put across the border of the first two slices.
QString acrossBorder(const QString &piece)
{
    QString s = repeated(QStringLiteral("abC,déF;"), 3 * kTextSlice);
    // The piece starts half its size before the border and takes the place of as many units as it
    // has, so the length stays three slices. A piece of 6 units has 3 on each side; a single
    // surrogate pair is split between its two halves.
    s.replace(kTextSlice - piece.size() / 2, piece.size(), piece);
    return s;
}

QString deseret(char32_t c)
{
    // A character above U+FFFF takes two UTF-16 units, so the result has size 2.
    return QString::fromUcs4(&c, 1);
}

// Work charged to a run so far, in units of 256 characters.
std::uint64_t charged(const script::Rt &rt)
{
    // The second part is what the countdown has lost since it stood at kPollEvery; `steps` alone
    // would leave that work out.
    return rt.steps + std::uint64_t(script::kPollEvery - rt.countdown);
}

} // namespace

class tst_TextWork : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findingAgreesWithQt_data();
    void findingAgreesWithQt();
    void comparingAndCaseAgreeWithQt_data();
    void comparingAndCaseAgreeWithQt();
};

void tst_TextWork::findingAgreesWithQt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");

    QTest::newRow("short text") << QStringLiteral("One, two, ONE") << QStringLiteral("one")
                                << QStringLiteral("1");
    QTest::newRow("many matches in a long text")
        << repeated(QStringLiteral("abC,déF;"), 3 * kTextSlice) << QStringLiteral(",") << QStringLiteral("; ");
    QTest::newRow("other case across the border")
        << acrossBorder(QStringLiteral("XYZÄÖÜ")) << QStringLiteral("xyzäöü") << QStringLiteral("-");
    // 200 units are twelve and a half repeats of the 16-unit phrase, so 100 of them lie on each
    // side of the border.
    const QString longNeedle = repeated(QStringLiteral("Lotto 6 aus 49, "), 200);
    QTest::newRow("long needle across the border")
        << acrossBorder(longNeedle.toUpper()) << longNeedle << QStringLiteral("x");
    // The needle is 300 times "a" and then "B". Every earlier candidate fails only at its last
    // unit, and the one match starts 300 units before the final "b".
    QTest::newRow("long needle that nearly matches everywhere")
        << repeated(QStringLiteral("a"), 2 * kTextSlice) + QStringLiteral("b")
        << repeated(QStringLiteral("a"), 300) + QStringLiteral("B") << QString();
    QTest::newRow("overlapping candidates") << repeated(QStringLiteral("a"), 2 * kTextSlice + 3)
                                            << QStringLiteral("AAA") << QStringLiteral("b");
    // The two cases share the high surrogate and differ in the low one (D801 DC00 against D801
    // DC28), so case has to be folded for the pair as a whole.
    QTest::newRow("pair characters in the other case")
        << acrossBorder(deseret(0x10400) + deseret(0x10401)) << deseret(0x10428) + deseret(0x10429)
        << QStringLiteral("D");
    QTest::newRow("absent") << repeated(QStringLiteral("abc"), kTextSlice + 5) << QStringLiteral("abd")
                            << QStringLiteral("x");
    // One letter is found in either case and replaced however long the replacement.
    QTest::newRow("one letter in either case")
        << repeated(QStringLiteral("aBcAä"), 2 * kTextSlice + 7) << QStringLiteral("A") << QStringLiteral("xy");
    QTest::newRow("one letter replaced by nothing")
        << repeated(QStringLiteral("bAnana "), 2 * kTextSlice) << QStringLiteral("a") << QString();
    QTest::newRow("one unit replaced by a long text")
        << repeated(QStringLiteral("1-2-"), kTextSlice + 1) << QStringLiteral("-") << repeated(QStringLiteral("<>"), 40);
    // The replacement contains the letter sought, so text already put in must not be searched
    // again.
    QTest::newRow("one letter that another character folds to")
        << acrossBorder(QStringLiteral("KKk")) << QStringLiteral("K") << QStringLiteral("k!");
    // A word in the other case on each border of slices, and a replacement that makes the
    // result longer than the text.
    QTest::newRow("a word on every border")
        << repeated(QStringLiteral("drawing 12-05; DRAWING "), 4 * kTextSlice + 11) << QStringLiteral("Drawing")
        << QStringLiteral("one drawing more");
}

void tst_TextWork::findingAgreesWithQt()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, with);
    script::Rt rt;

    QString expected = text;
    expected.replace(find, with, Qt::CaseInsensitive);
    QCOMPARE(script::replaceAllText(rt, text, find, with), expected);
    // Checked before the searches below add their own charges to the same `rt`. The division
    // rounds down, so the 13 units of the short text demand nothing.
    QVERIFY(charged(rt) >= std::uint64_t(text.size() / 256)); // the pass was paid for

    script::TextMatches matches(rt, text, find);
    qsizetype count = 0;
    while (matches.next() >= 0)
        ++count;
    // With empty parts kept, n matches cut a text into n + 1 parts: "One, two, ONE" gives "", ",
    // two, " and "", so 2 matches.
    QCOMPARE(count, text.split(find, Qt::KeepEmptyParts, Qt::CaseInsensitive).size() - 1); // no overlaps

    for (const qsizetype from : {qsizetype(0), qsizetype(1), kTextSlice - 3, text.size() - 1, text.size()})
        QCOMPARE(script::findText(rt, text, find, std::max<qsizetype>(from, 0)),
                 text.indexOf(find, std::max<qsizetype>(from, 0), Qt::CaseInsensitive));
}

void tst_TextWork::comparingAndCaseAgreeWithQt_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");

    const QString longText = repeated(QStringLiteral("abC,déF;"), 3 * kTextSlice);
    QTest::newRow("same text") << longText << longText;
    QTest::newRow("other case only") << longText << longText.toUpper();
    // The lengths and the first two slices are equal; the only difference is the second unit of
    // the third slice.
    QTest::newRow("differ past the first slice")
        << longText << QString(longText).replace(2 * kTextSlice + 1, 1, QStringLiteral("a"));
    QTest::newRow("one starts the other") << longText << longText.left(kTextSlice + 1);
    // toUpper() turns the second pair into the first, so only the letters around it differ in
    // case.
    QTest::newRow("pair characters across the border")
        << acrossBorder(deseret(0x10400)) << acrossBorder(deseret(0x10428)).toUpper();
    QTest::newRow("pair against a plain character")
        << acrossBorder(deseret(0x10400)) << acrossBorder(QStringLiteral("zz"));
    QTest::newRow("short texts") << QStringLiteral("Straße") << QStringLiteral("STRASSE");
}

void tst_TextWork::comparingAndCaseAgreeWithQt()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    script::Rt rt;
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    // Only the sign of a comparison has a meaning, so results such as -7 and -1 must count as the
    // same.
    QCOMPARE(sign(script::compareTexts(rt, a, b)), sign(QString::compare(a, b, Qt::CaseInsensitive)));
    QCOMPARE(sign(script::compareTexts(rt, b, a)), sign(QString::compare(b, a, Qt::CaseInsensitive)));
    // "ß" becomes "SS" in upper case, so "Straße" grows from 6 units to 7.
    QCOMPARE(script::upperText(rt, a), a.toUpper());
    QCOMPARE(script::lowerText(rt, b), b.toLower());
    QCOMPARE(script::joinTexts(rt, a, b), a + b);
}

QTEST_GUILESS_MAIN(tst_TextWork)
#include "tst_textwork.moc"
