/*
 * Drives the data source editor window through its named widgets: text is typed or loaded, a kind
 * of search chosen, the text processed, and the output read, saved or copied. A scripted prompter
 * answers the dialogs and records the messages, so a file has to be queued before the button that
 * asks for it is clicked. Processing can go on after the click returns, so the tests wait for
 * isProcessing() to turn false before they read a result, except after the short standard
 * replacement.
 */
#include "core/LongLines.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "transfer/ui/utilities/frmDataSourceEditor.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

class TestDataSourceEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests, which compare English label and message texts.
    void initTestCase() { useEnglishLocale(); }
    void regularExpressionsAndStandardReplace();
    void takesALongLineWhole_data();
    void takesALongLineWhole();
};

// Lazy matching unless "Greedy" is ticked, the first match only without "Replace All
// Matches", "No matches found." with the page left as it was, and the standard mode with
// control-character decoding.
void TestDataSourceEditor::regularExpressionsAndStandardReplace()
{
    // Both helpers are declared before the window and so are destroyed after it.
    TempEnvironment env;
    ScopedPrompter prompter;
    frmDataSourceEditor window;
    window.show();
    auto text = [&](const char *name) { return window.findChild<QPlainTextEdit *>(QLatin1String(name)); };
    auto box = [&](const char *name) { return window.findChild<QCheckBox *>(QLatin1String(name)); };
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("TabPanel1"));
    auto *process = window.findChild<QPushButton *>(QStringLiteral("btnProcess"));
    auto *save = window.findChild<QPushButton *>(QStringLiteral("btnSave"));
    auto *regex = window.findChild<QRadioButton *>(QStringLiteral("radUse0"));
    // A time-out in QTRY_VERIFY returns from this lambda, not from the test function, so the
    // checks after run() are still reached.
    auto run = [&] {
        QTest::mouseClick(process, Qt::LeftButton);
        QTRY_VERIFY(!window.isProcessing());
    };

    // The text tells the modes apart: lazy matching finds all four bracketed numbers, greedy
    // matching one stretch a line, since the dot does not cross the line break.
    text("txtInput")->setPlainText(QStringLiteral("<1>-<2>\n<3>-<4>"));
    QTest::mouseClick(regex, Qt::LeftButton);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("labSearchFor"))->text(), QStringLiteral("RegEx:"));
    QVERIFY(!box("chkEncControl")->isEnabled());
    text("txtRegEx")->setPlainText(QStringLiteral("<.+>"));
    text("txtReplace")->setPlainText(QStringLiteral("#"));
    run();
    QCOMPARE(text("txtOutput")->toPlainText(), QStringLiteral("#-#\n#-#"));
    QCOMPARE(tabs->currentIndex(), 3);

    box("chkGreedy")->setChecked(true);
    run();
    QCOMPARE(text("txtOutput")->toPlainText(), QStringLiteral("#\n#"));

    box("chkGreedy")->setChecked(false);
    box("chkReplaceAllMatches")->setChecked(false);
    run();
    QCOMPARE(text("txtOutput")->toPlainText(), QStringLiteral("#-<2>\n<3>-<4>"));

    // Moved off tab 3, where a successful run leads, so that still being on 2 afterwards shows
    // that the failed search did not switch. No three digits stand together in the text, so the
    // pattern cannot match.
    tabs->setCurrentIndex(2);
    text("txtRegEx")->setPlainText(QStringLiteral("\\d{3}"));
    run();
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("No matches found.")});
    // The result of the run before is cleared and saving turned off, so an old output is not taken
    // for this search's.
    QVERIFY(text("txtOutput")->toPlainText().isEmpty());
    QVERIFY(!save->isEnabled());
    QCOMPARE(tabs->currentIndex(), 2);

    // The group is left open, so the pattern is invalid and has to be reported by a message.
    text("txtRegEx")->setPlainText(QStringLiteral("(unclosed"));
    run();
    QVERIFY(prompter->messages().last().contains(QStringLiteral("0B5")));

    QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("radUse1")), Qt::LeftButton);
    // "Replace All Matches" is still cleared from above, yet the standard search is expected to
    // replace both dashes.
    box("chkEncControl")->setChecked(true);
    text("txtRegEx")->setPlainText(QStringLiteral("-"));
    // Typed as a backslash and a t; the box ticked above makes it a real tab in the output.
    text("txtReplace")->setPlainText(QStringLiteral("\\t"));
    QTest::mouseClick(process, Qt::LeftButton);
    QCOMPARE(text("txtOutput")->toPlainText(), QStringLiteral("<1>\t<2>\n<3>\t<4>"));
    QVERIFY(save->isEnabled());
}

// A saved web page is often one line of megabytes: it comes in whole, shown cut and read-only,
// and is processed, saved and copied whole, for either kind of search. A file of short lines
// is shown as it is and can be edited.
void TestDataSourceEditor::takesALongLineWhole_data()
{
    QTest::addColumn<bool>("regex");
    QTest::newRow("standard") << false;
    QTest::newRow("regular expression") << true;
}

void TestDataSourceEditor::takesALongLineWhole()
{
    QFETCH(bool, regex);
    TempEnvironment env;
    ScopedPrompter prompter;
    frmDataSourceEditor window;
    window.show();
    auto text = [&](const char *name) { return window.findChild<QPlainTextEdit *>(QLatin1String(name)); };
    auto click = [&](const char *name) {
        QTest::mouseClick(window.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    };

    // The middle line is 14 characters repeated 200,000 times plus its ends, about 2.8 million.
    // The closing newline adds an empty third part, hence the three lines counted below.
    const QByteArray page = "<html>\n<td>" + QByteArray("1,2,3</td><td>").repeated(200000) + "</td>\n";
    prompter->queueFile(env.makeFile(QStringLiteral("page.html"), page));
    click("btnOpen");
    QVERIFY(prompter->messages().isEmpty());
    QVERIFY(text("txtInput")->isReadOnly());
    const QStringList shown = text("txtInput")->toPlainText().split(u'\n');
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(1), LongLines::CutLine(QString::fromLatin1(page.split('\n').at(1))));

    // The standard row clicks nothing and relies on the window opening with that search chosen.
    if (regex)
        QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("radUse0")), Qt::LeftButton);
    text("txtRegEx")->setPlainText(QStringLiteral("</td><td>"));
    text("txtReplace")->setPlainText(QStringLiteral(";"));
    click("btnProcess");
    QTRY_VERIFY(!window.isProcessing());
    QVERIFY(text("txtOutput")->isReadOnly());
    // Worked out from the full page, not from the text shown, which is cut. The copy is needed
    // because replace() changes the array it is called on.
    const QByteArray processed = QByteArray(page).replace("</td><td>", ";");
    const QString saved = env.makeFile(QStringLiteral("out.txt"), "");
    prompter->queueFile(saved);
    click("btnSave");
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Saving puts one more newline after the output; copying, checked next, does not.
    QCOMPARE(file.readAll(), processed + "\n");
    click("btnCopy");
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), processed);

    // Sent back for a further pass, the whole output becomes the input.
    click("btnSend");
    text("txtRegEx")->setPlainText(QStringLiteral(";"));
    text("txtReplace")->setPlainText(QStringLiteral("|"));
    click("btnProcess");
    QTRY_VERIFY(!window.isProcessing());
    click("btnCopy");
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), QByteArray(processed).replace(';', '|'));

    // A short file after the long one shows that read-only follows the text loaded and does not
    // stay on.
    prompter->queueFile(env.makeFile(QStringLiteral("short.txt"), "8/2/1999,1,2,3\n"));
    click("btnOpen");
    QCOMPARE(text("txtInput")->toPlainText(), QStringLiteral("8/2/1999,1,2,3\n"));
    QVERIFY(!text("txtInput")->isReadOnly());
}

QTEST_MAIN(TestDataSourceEditor)
#include "tst_datasourceeditor.moc"
