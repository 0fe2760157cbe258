/*
 * Clicks the same button twice in the prediction window and checks its counters, its prediction
 * text and its Hide button. The random generator is seeded before the window is built, so that a
 * run can be repeated. Texts are compared exactly, which is why the locale is set before the first
 * test.
 */
#include "core/GlobalModule.h"
#include "info/ui/frmPOC.h"
#include "support/TestLocale.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

class TestFrmPOC : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useEnglishLocale(); }
    void playAndScore();
};

void TestFrmPOC::playAndScore()
{
    GlobalModule::Rand.setSeed(7);
    frmPOC window;
    window.show();
    QCOMPARE(window.findChild<QTabWidget *>(QStringLiteral("tabs"))->tabText(0), QStringLiteral("Introduction"));
    // Looks the label up at each call, so it returns the current text; the name must exist, as
    // findChild gives null otherwise.
    const auto label = [&](const char *name) { return window.findChild<QLabel *>(QLatin1String(name))->text(); };
    auto *button1 = window.findChild<QPushButton *>(QStringLiteral("btnInput0"));
    // Before any guess the percentage is a bare "0"; after one correct guess of one it reads
    // "100.0", with a decimal.
    QCOMPARE(label("labPercentCorrect"), QStringLiteral("0"));

    QTest::mouseClick(button1, Qt::LeftButton);
    QCOMPARE(label("labClickCount"), QStringLiteral("You have clicked the buttons 1 time."));
    QCOMPARE(window.findChild<QPlainTextEdit *>(QStringLiteral("txtPredictions"))->toPlainText(),
             QStringLiteral("\n\nYou clicked Button 1. This program predicts that you will click button 1 next."));
    QCOMPARE(label("labNumberOfEntries"), QStringLiteral("1"));
    QCOMPARE(label("labNumberOfGuesses"), QStringLiteral("1"));
    QCOMPARE(label("labCorrectGuesses"), QStringLiteral("1"));
    QCOMPARE(label("labPercentCorrect"), QStringLiteral("100.0"));

    QTest::mouseClick(button1, Qt::LeftButton);
    QCOMPARE(label("labClickCount"), QStringLiteral("You have clicked the buttons 2 times."));
    // The first click led to a prediction of button 1, and this second click fulfils it, so the
    // score stays full.
    QCOMPARE(label("labPercentCorrect"), QStringLiteral("100.0"));
    QCOMPARE(window.predictor().entries(), 2);

    // Hide puts the prediction side beyond the screen's left edge.
    const int top = window.y();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnHide")), Qt::LeftButton);
    QCOMPARE(window.x(), -220);
    QCOMPARE(window.y(), top);
}

QTEST_MAIN(TestFrmPOC)
#include "tst_frmpoc.moc"
