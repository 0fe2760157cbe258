/*
 * Tests how the clipboard window moves text between its text area and the system clipboard with
 * Paste, Copy and Clear. The clipboard and the settings outlive a single window, so each test
 * first puts known contents on the clipboard, and the paste and copy tests also set HideAlerts
 * before they click. Messages are read from the scripted prompter.
 */
#include "core/GlobalModule.h"
#include "info/ui/frmClipboard.h"
#include "support/ScriptedPrompter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

class TestFrmClipboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paste_data();
    void paste();
    void copy_data();
    void copy();
    void clearAndSize();
};

void TestFrmClipboard::paste_data()
{
    QTest::addColumn<bool>("picture"); // a picture on the clipboard, else text
    QTest::newRow("text replaces the whole area") << false;
    QTest::newRow("a picture: message even with alerts hidden") << true;
}

void TestFrmClipboard::paste()
{
    QFETCH(bool, picture);
    ScopedPrompter prompter;
    // Hidden alerts silence the confirmation after a copy, but the message that there is no text
    // to paste must still appear.
    GlobalModule::settings.HideAlerts = true;
    if (picture) {
        auto *data = new QMimeData;
        data->setImageData(QImage(4, 4, QImage::Format_RGB32));
        // The clipboard takes ownership of the data object, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    } else {
        QGuiApplication::clipboard()->setText(QStringLiteral("5 10 15"));
    }
    frmClipboard window;
    window.show();
    auto *text = window.findChild<QTextEdit *>(QStringLiteral("txtClipboard"));
    text->setPlainText(QStringLiteral("old text"));
    // With everything selected, text inserted at the selection leaves nothing of the old text;
    // with a picture the old text must survive.
    text->selectAll();
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnPaste")), Qt::LeftButton);
    QCOMPARE(text->toPlainText(), picture ? QStringLiteral("old text") : QStringLiteral("5 10 15"));
    QCOMPARE(prompter->messages(),
             picture ? QStringList{QStringLiteral("There is no text clipping in the System Clipboard.")}
                     : QStringList());
}

void TestFrmClipboard::copy_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("hideAlerts");
    QTest::newRow("confirmed") << "1 2 3" << false;
    QTest::newRow("silent with alerts hidden") << "1 2 3" << true;
    QTest::newRow("empty text is copied too") << "" << false;
}

void TestFrmClipboard::copy()
{
    QFETCH(QString, typed);
    QFETCH(bool, hideAlerts);
    ScopedPrompter prompter;
    GlobalModule::settings.HideAlerts = hideAlerts;
    // A marker that Copy must replace. In the row with empty text no key is typed, and the
    // clipboard must still change from "before" to empty.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    frmClipboard window;
    window.show();
    QTest::keyClicks(window.findChild<QTextEdit *>(QStringLiteral("txtClipboard")), typed);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnCopy")), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), typed);
    QCOMPARE(prompter->messages(), hideAlerts ? QStringList()
                                              : QStringList{QStringLiteral(
                                                    "Contents has been copied to the System Clipboard.")});
}

void TestFrmClipboard::clearAndSize()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    frmClipboard window;
    window.show();
    auto *text = window.findChild<QTextEdit *>(QStringLiteral("txtClipboard"));
    text->setPlainText(QStringLiteral("scratch"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnClear")), Qt::LeftButton);
    QVERIFY(text->toPlainText().isEmpty());
    // Clear works on the text area alone and leaves the clipboard as it was.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    QCOMPARE(window.size(), QSize(300, 100));
    // The starting size is also the smallest, so the window can grow but not shrink below it.
    QCOMPARE(window.minimumSize(), QSize(300, 100));
    // Tab moves on to the next control and does not enter a tab character.
    QVERIFY(text->tabChangesFocus());
    // The text area grows with the window.
    const int before = text->width();
    window.resize(500, 200);
    // The layout may follow the resize only when events are processed, hence the wait.
    QTRY_VERIFY(text->width() > before);
}

QTEST_MAIN(TestFrmClipboard)
#include "tst_frmclipboard.moc"
