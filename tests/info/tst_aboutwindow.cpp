/*
 * Opens the About window and checks the texts it shows, then closes it by button, Return and
 * Escape. The first test replaces the prompter and the clock before it builds the window, so that
 * the year is known and an unexpected message is noticed.
 */
#include "core/ui/WindowRegistry.h"
#include "info/ui/frmAbout.h"
#include "support/FixedClock.h"
#include "support/ScriptedPrompter.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

class TestAboutWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsProductVersionCopyrightAndCredits()
    {
        ScopedPrompter prompter;
        // The clock must be in place before the window is built, since the texts are read straight
        // after construction.
        FixedClock clock(QDateTime(QDate(2031, 1, 1), QTime(0, 0, 5)));
        frmAbout window;
        auto text = [&](const char *name) { return window.findChild<QLabel *>(QLatin1String(name))->text(); };
        QCOMPARE(window.windowTitle(), QStringLiteral("About Quorvane"));
        QCOMPARE(text("labTitle"), QStringLiteral("Quorvane"));
        QCOMPARE(text("labProgramVersion"), QStringLiteral("Program version: 8.6.1"));
        // The span ends in the year of the opening, even on New Year's Day.
        QVERIFY2(text("labCopyright").contains(QStringLiteral("-2031")), qPrintable(text("labCopyright")));
        QVERIFY(text("labReserved").contains(QStringLiteral("trademark")));
        const QString credits = window.findChild<QTextEdit *>(QStringLiteral("TextArea1"))->toPlainText();
        QVERIFY(credits.contains(QStringLiteral("all the users who suggested improvements")));
        QVERIFY(window.findChild<QTextEdit *>(QStringLiteral("TextArea1"))->isReadOnly());
        QVERIFY(prompter->messages().isEmpty());
    }

    void okReturnAndEscapeClose_data()
    {
        QTest::addColumn<int>("key");
        // 0 is no key here: it stands for a mouse click on the button.
        QTest::newRow("OK") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void okReturnAndEscapeClose()
    {
        QFETCH(int, key);
        // The window deletes itself once closed, and the QPointer then turns null. So the wait
        // below accepts a window that is gone or hidden, and the final delete does nothing on
        // null.
        QPointer<frmAbout> window = new frmAbout;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (key == 0)
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        else
            QTest::keyClick(window, Qt::Key(key));
        QTRY_VERIFY(!window || !window->isVisible());
        delete window;
    }
};

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
