/*
 * Plays fixed click sequences into the predictor and checks its pattern, its counts, its next
 * prediction and its score. The random guess is replaced by a counting coin, so a test knows both
 * which way a guess falls and whether one was made at all.
 */
#include "info/ClickPredictor.h"
#include "support/TestLocale.h"

#include <QTest>

namespace {

// A coin that counts its tosses and always shows `side`.
struct CountingCoin
{
    int side = 1;
    int tosses = 0;
    ClickPredictor::Coin coin()
    {
        // The lambda holds a pointer to this coin, so the coin must outlive the game that tosses
        // it; the tests declare it first.
        return [this] {
            ++tosses;
            return side;
        };
    }
};

} // namespace

class TestClickPredictor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    void firstClick_data();
    void firstClick();
    void secondButtonOnly();
    void alternating();
    void percent_data();
    void percent();
};

void TestClickPredictor::firstClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("tosses");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QString>("percent");
    // Button 1 is scored against the unshown opening prediction, and pattern 0 has then been
    // seen followed by button 1; pattern 1 after button 2 is new, so the coin decides.
    QTest::newRow("Button 1") << 0 << 0 << 1 << "100.0";
    QTest::newRow("Button 2") << 1 << 1 << 0 << "0.0";
}

void TestClickPredictor::firstClick()
{
    QFETCH(int, button);
    QFETCH(int, tosses);
    QFETCH(int, correct);
    QFETCH(QString, percent);

    CountingCoin coin;
    ClickPredictor game(coin.coin());
    QVERIFY(game.percentCorrect().isEmpty());
    game.click(button);
    QCOMPARE(game.entries(), 1);
    QCOMPARE(game.guesses(), 1);
    QCOMPARE(game.correctGuesses(), correct);
    // The click is counted under the pattern that stood before it, which is 0 at the start.
    QCOMPARE(game.count(0, button), 1);
    QCOMPARE(game.pattern(), button == 0 ? 0 : 1);
    QCOMPARE(coin.tosses, tosses);
    if (button == 0)
        QCOMPARE(game.prediction(), 0);
    QCOMPARE(game.percentCorrect(), percent);
}

// Patterns 1, 11, 111 and 1111 are new after clicks 1 to 4; from the fifth click on the
// table names button 2.
void TestClickPredictor::secondButtonOnly()
{
    CountingCoin coin;
    coin.side = 0; // every toss guesses wrong
    ClickPredictor game(coin.coin());
    for (int click = 1; click <= 4; ++click) {
        game.click(1);
        QCOMPARE(coin.tosses, click);
    }
    game.click(1);
    QCOMPARE(coin.tosses, 4);
    QCOMPARE(game.pattern(), 1111);
    QCOMPARE(game.count(1111, 1), 1);
    QCOMPARE(game.prediction(), 1);
    // The prediction for this sixth click came from the table, so it is the first correct one: the
    // opening prediction and four tosses all named button 1.
    game.click(1);
    QCOMPARE(game.correctGuesses(), 1);
}

void TestClickPredictor::alternating()
{
    CountingCoin coin;
    ClickPredictor game(coin.coin());
    for (int click = 0; click < 20; ++click) {
        game.click(click % 2);
        // After four clicks the pattern is 0101, and the fifth click records button 1 behind it.
        // The sixth click brings 0101 back, so from there the table knows the answer.
        if (click + 1 >= 6)
            QCOMPARE(game.prediction(), (click + 1) % 2);
    }
    // The last four clicks are 0, 1, 0, 1; read as a number, the leading zero is lost.
    QCOMPARE(game.pattern(), 101);
}

void TestClickPredictor::percent_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("percent");
    QTest::newRow("one of two") << QList<int>{0, 1} << 0 << "50.0";
    QTest::newRow("all three") << QList<int>{0, 0, 0} << 1 << "100.0";
    // The first click is right and the second wrong. The pattern is then new, the coin names
    // button 2, and the third click is right: 2 of 3.
    QTest::newRow("two of three, one missed") << QList<int>{0, 1, 1} << 1 << "66.7";
}

void TestClickPredictor::percent()
{
    QFETCH(QList<int>, clicks);
    QFETCH(int, side);
    QFETCH(QString, percent);
    CountingCoin coin;
    coin.side = side;
    ClickPredictor game(coin.coin());
    for (const int b : std::as_const(clicks))
        game.click(b);
    QCOMPARE(game.percentCorrect(), percent);
}

QTEST_GUILESS_MAIN(TestClickPredictor)
#include "tst_clickpredictor.moc"
