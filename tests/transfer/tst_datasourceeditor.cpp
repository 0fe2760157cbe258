#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"
#include "transfer/ui/utilities/frmDataSourceEditor.h"

#include <QCheckBox>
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
    void initTestCase() { useEnglishLocale(); }
    void regularExpressionsAndStandardReplace();
    void refusesALineTooLongToShow();
};

// Lazy matching unless "Greedy" is ticked, the first match only without "Replace All
// Matches", "No matches found." with the page left as it was, and the standard mode with
// control-character decoding.
void TestDataSourceEditor::regularExpressionsAndStandardReplace()
{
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
    auto run = [&] {
        QTest::mouseClick(process, Qt::LeftButton);
        QTRY_VERIFY(!window.isProcessing());
    };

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

    tabs->setCurrentIndex(2);
    text("txtRegEx")->setPlainText(QStringLiteral("\\d{3}"));
    run();
    QCOMPARE(prompter->messages(), QStringList{QStringLiteral("No matches found.")});
    QVERIFY(text("txtOutput")->toPlainText().isEmpty());
    QVERIFY(!save->isEnabled());
    QCOMPARE(tabs->currentIndex(), 2);

    text("txtRegEx")->setPlainText(QStringLiteral("(unclosed"));
    run();
    QVERIFY(prompter->messages().last().contains(QStringLiteral("0B5")));

    QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("radUse1")), Qt::LeftButton);
    box("chkEncControl")->setChecked(true);
    text("txtRegEx")->setPlainText(QStringLiteral("-"));
    text("txtReplace")->setPlainText(QStringLiteral("\\t"));
    QTest::mouseClick(process, Qt::LeftButton);
    QCOMPARE(text("txtOutput")->toPlainText(), QStringLiteral("<1>\t<2>\n<3>\t<4>"));
    QVERIFY(save->isEnabled());
}

// The input is edited and saved, so a file with a line of a megabyte is refused by its line
// number rather than laid out (a minute of a frozen window) or shown cut (and saved so).
void TestDataSourceEditor::refusesALineTooLongToShow()
{
    TempEnvironment env;
    ScopedPrompter prompter;
    frmDataSourceEditor window;
    window.show();
    auto *input = window.findChild<QPlainTextEdit *>(QStringLiteral("txtInput"));
    prompter->queueFile(env.makeFile(QStringLiteral("short.txt"), "8/2/1999,1,2,3\n"));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnOpen")), Qt::LeftButton);
    QCOMPARE(input->toPlainText(), QStringLiteral("8/2/1999,1,2,3\n"));

    prompter->queueFile(env.makeFile(QStringLiteral("long.txt"), "a\nb\n" + QByteArray(1024 * 1024, '1')));
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnOpen")), Qt::LeftButton);
    QCOMPARE(prompter->messages(),
             QStringList{QStringLiteral("Line 3 is longer than 10,000 characters, too long to show.")});
    QCOMPARE(input->toPlainText(), QStringLiteral("8/2/1999,1,2,3\n"));
}

QTEST_MAIN(TestDataSourceEditor)
#include "tst_datasourceeditor.moc"
