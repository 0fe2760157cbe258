/*
 * Works the tip window through its buttons and keys and checks what it shows against
 * Tips::TipList() and what it stores in two settings. TipNumber is the zero-based position of the
 * next tip and moves on as soon as a tip is shown: after tip 6 it reads 6, the position of tip 7.
 * ShowTips follows the check box only when the window is left through its button. A test sets
 * these after building its Fixture and before opening the window, which reads them then.
 */
#include "core/GlobalModule.h"
#include "core/ui/WindowRegistry.h"
#include "info/Tips.h"
#include "info/ui/frmTip.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    // Becomes null when the window deletes itself, so the destructor never deletes it twice, and
    // the tests can wait for it to go.
    QPointer<frmTip> window;

    ~Fixture() { delete window; }
    // Overwrites the pointer without deleting the old window, so an earlier one must be gone
    // before this is called again.
    frmTip *open()
    {
        window = new frmTip;
        window->show();
        return window;
    }
    QString tip() const { return window->findChild<QTextEdit *>(QStringLiteral("txtTip"))->toPlainText(); }
    void next() const { QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnNextTip")), Qt::LeftButton); }
    QCheckBox *show() const { return window->findChild<QCheckBox *>(QStringLiteral("chkShow")); }
};

// Tips are counted from 1 here, the list from 0.
QString tipText(int number)
{
    return Tips::TipList().at(number - 1);
}

} // namespace

class TestTipWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fortyTwoTips()
    {
        QCOMPARE(Tips::TipList().size(), 42);
        QVERIFY(tipText(1).contains(QStringLiteral("'Help > Quick Tutorial'")));
        QVERIFY(tipText(42).startsWith(QStringLiteral("Vistrel, Tarrowind, Omenwick")));
    }

    // The stored position decides the first tip; one out of range starts at tip 1 and is
    // put right.
    void openingShowsTheStoredTip_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("after");
        QTest::newRow("first") << 0 << 1 << 1;
        // Position 41 holds tip 42, the last, so the next position goes back to 0. A stored 42 is
        // already out of range and is treated as 0, which leaves 1 afterwards.
        QTest::newRow("last wraps") << 41 << 42 << 0;
        QTest::newRow("one past the last") << 42 << 1 << 1;
        QTest::newRow("negative") << -3 << 1 << 1;
    }
    void openingShowsTheStoredTip()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        QFETCH(int, after);
        Fixture f;
        GlobalModule::settings.TipNumber = stored;
        f.open();
        QCOMPARE(f.tip(), tipText(shown));
        QCOMPARE(GlobalModule::settings.TipNumber, after);
        // A position out of range is corrected without telling the user.
        QVERIFY(f.prompter->messages().isEmpty());
    }

    void nextWrapsFromTheLastTipToTheFirst()
    {
        Fixture f;
        GlobalModule::settings.TipNumber = 41;
        f.open();
        QCOMPARE(f.tip(), tipText(42));
        f.next();
        QCOMPARE(f.tip(), tipText(1));
        QCOMPARE(GlobalModule::settings.TipNumber, 1);
        // A full round comes back to the same tip.
        for (int i = 0; i < 42; ++i)
            f.next();
        QCOMPARE(f.tip(), tipText(1));
        QCOMPARE(GlobalModule::settings.TipNumber, 1);
    }

    void closeStoresShowTipsTheCloseBoxDoesNot()
    {
        Fixture f;
        GlobalModule::settings.ShowTips = true;
        f.open();
        QVERIFY(f.show()->isChecked());
        f.show()->setChecked(false);
        f.window->close();
        // The deletion may wait for the event loop, which this macro keeps running until the
        // pointer is null.
        QTRY_VERIFY(!f.window);
        QVERIFY(GlobalModule::settings.ShowTips);

        f.open();
        f.show()->setChecked(false);
        QTest::mouseClick(f.window->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        QTRY_VERIFY(!f.window);
        QVERIFY(!GlobalModule::settings.ShowTips);

        // Return presses "Close".
        f.open();
        // ShowTips is false from the step before, so finding it true below proves that Return
        // stored the box.
        f.show()->setChecked(true);
        QTest::keyClick(f.window, Qt::Key_Return);
        QTRY_VERIFY(!f.window);
        QVERIFY(GlobalModule::settings.ShowTips);

        // Escape closes as the close box does: the box's change is not stored.
        f.open();
        f.show()->setChecked(false);
        QTest::keyClick(f.window, Qt::Key_Escape);
        QTRY_VERIFY(!f.window);
        QVERIFY(GlobalModule::settings.ShowTips);
    }

    void askingAgainWhileOpenShowsNoOtherTip()
    {
        Fixture f;
        // Makes the name known to the registry, so it has to come before the first show() by name.
        frmTip::Register();
        GlobalModule::settings.TipNumber = 5;
        f.window = qobject_cast<frmTip *>(WindowRegistry::show(QStringLiteral("frmTip")));
        QVERIFY(f.window);
        QCOMPARE(f.tip(), tipText(6));
        // The second request returns the window already open. It uses up no tip: the text stays at
        // tip 6 and the position at 6.
        QCOMPARE(WindowRegistry::show(QStringLiteral("frmTip")), f.window.data());
        QCOMPARE(f.tip(), tipText(6));
        QCOMPARE(GlobalModule::settings.TipNumber, 6);
    }
};

QTEST_MAIN(TestTipWindow)
#include "tst_tipwindow.moc"
