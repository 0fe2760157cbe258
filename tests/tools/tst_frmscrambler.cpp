/*
 * Tests two windows, the number scrambler and the shuffler of typed values, by setting their
 * controls, clicking their buttons and reading the results box, clipboard, saved file or PDF. Each
 * test makes its own window, so no control state passes from one to the next. Where prompts are
 * expected, a ScopedPrompter is made before the window, and file and print answers are queued
 * before the click that uses them.
 */
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "tools/ui/random/frmScrambler.h"
#include "tools/ui/random/frmSeededRandom.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Empty lines are dropped, so a line break at the end does not count as a packet. The shuffler
// test splits its box itself because empty values matter there.
QStringList lines(const QPlainTextEdit *area)
{
    return area->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList comboRows(const QComboBox *box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

} // namespace

class TestFrmScrambler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The layout's lists; a new range rebuilds the subset list; the packet controls follow
    // their box.
    void controls()
    {
        frmScrambler w;
        w.show();
        QCOMPARE(w.popStart->currentText(), QStringLiteral("1"));
        QCOMPARE(w.popEnd->currentText(), QStringLiteral("48"));
        // These 48 rows are there before any range is chosen; the list is rebuilt only when an end
        // changes.
        QCOMPARE(w.popSubset->count(), 48);
        QCOMPARE(w.popSeparator->count(), 16);
        QCOMPARE(w.popSeparator->currentText(), QStringLiteral("- [dash]"));
        QVERIFY(!w.popSubset->isEnabled() && !w.popSeparator->isEnabled() && !w.chkSort->isEnabled());
        w.popEnd->setCurrentIndex(w.popEnd->findText(QStringLiteral("10")));
        // For 1 to 10 the rebuilt list has 8 rows and ends at 8, two below the top of the range,
        // and its last row is the one selected.
        QCOMPARE(comboRows(w.popSubset).constLast(), QStringLiteral("8"));
        QCOMPARE(w.popSubset->count(), 8);
        QCOMPARE(w.popSubset->currentText(), QStringLiteral("8"));
        QTest::mouseClick(w.chkPackets, Qt::LeftButton);
        QVERIFY(w.popSeparator->isEnabled() && w.chkSort->isEnabled() && w.labCBN->isEnabled());
        QTest::mouseClick(w.chkSubset, Qt::LeftButton);
        QVERIFY(w.popSubset->isEnabled());
    }

    // Generate in packets with a separator, copy, clear, and equal ends refused.
    void generateCopyClear()
    {
        ScopedPrompter prompter;
        frmScrambler w;
        w.show();
        // The start stays at 1, so there are 20 numbers to scramble.
        w.popEnd->setCurrentIndex(w.popEnd->findText(QStringLiteral("20")));
        QTest::mouseClick(w.chkPackets, Qt::LeftButton);
        w.popSeparator->setCurrentIndex(1); // [tab]
        w.chkSort->setChecked(true);
        w.chkZeroPad->setChecked(true);
        QTest::mouseClick(w.btnGenerate, Qt::LeftButton);
        const QStringList packets = lines(w.txtResults);
        // Twenty numbers give three packets of 6 and a last one of 2.
        QCOMPARE(packets.size(), 4);
        QCOMPARE(packets.constLast().split(QLatin1Char('\t')).size(), 2);
        for (const QString &packet : packets) {
            const QStringList fields = packet.split(QLatin1Char('\t'));
            QStringList sorted = fields;
            // This sorts as text, which matches the order of the numbers only because they are
            // zero-padded: "02" comes before "10", but "2" would come after it.
            sorted.sort();
            QCOMPARE(fields, sorted);
            QCOMPARE(fields.constFirst().size(), 2);
        }
        QTest::mouseClick(w.btnCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), w.txtResults->toPlainText());
        QTest::mouseClick(w.btnClear, Qt::LeftButton);
        QCOMPARE(w.txtResults->toPlainText(), QString());
        // A marker text shows that a refused Generate leaves the box alone instead of clearing it
        // first.
        w.txtResults->setPlainText(QStringLiteral("kept"));
        // Start and end are now both 20, the case that has to be refused.
        w.popStart->setCurrentIndex(w.popStart->findText(QStringLiteral("20")));
        QTest::mouseClick(w.btnGenerate, Qt::LeftButton);
        QCOMPARE(w.txtResults->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(
            prompter->messages(),
            (QStringList{QStringLiteral("The scrambled numbers have been copied to the system clipboard."),
                         QStringLiteral("The ending number must be different than the starting number.")}));
    }

    // Two copies of a list longer than a page: each copy numbered from page 1.
    void print()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        frmScrambler w;
        w.popStart->setCurrentIndex(0);
        w.popEnd->setCurrentIndex(w.popEnd->findText(QStringLiteral("99")));
        QTest::mouseClick(w.btnGenerate, Qt::LeftButton);
        const QString pdf = QDir(env.root()).filePath(QStringLiteral("scrambled.pdf"));
        prompter->queuePageSetup(true);
        prompter->queuePrintDialog(true, pdf, 2);
        QTest::mouseClick(w.btnPrint, Qt::LeftButton);
        const int pages = pdfPageCount(pdf);
        // Each copy takes at least two pages, and both copies are equally long, so the total is
        // even and at least 4.
        QVERIFY(pages >= 4 && pages % 2 == 0);
        const QString text = pdfText(pdf);
        // Numbering that ran on through the second copy would give "Page 1" once. The search would
        // also find "Page 10", so the count of 2 holds only while a copy stays under ten pages.
        QCOMPARE(text.count(QStringLiteral("Page 1")), 2);
        QCOMPARE(text.count(QStringLiteral("Page 2")), 2);
    }

    // The seeded shuffler: Start follows the length of the input, fewer than two values are
    // refused, the results list every value, and Save replaces the file.
    void seededShuffler()
    {
        TempEnvironment env;
        ScopedPrompter prompter;
        frmSeededRandom w;
        w.show();
        // The box holds the values to shuffle, not a seed of a generator.
        QCOMPARE(w.StaticText1->text(), QStringLiteral("Values to Shuffle:"));
        QVERIFY(w.btnStart->isEnabled());
        QVERIFY(!w.btnSave->isEnabled() && !w.txtResults->isEnabled());
        // Start is enabled while the box is empty, so the click goes through and the check for two
        // values has to answer it.
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QCOMPARE(prompter->messages(),
                 QStringList{QStringLiteral(
                     "Unable to continue: you need at least two values, separated by commas.")});
        // Two characters disable Start, while the four of "a,,b" enable it again.
        QTest::keyClicks(w.txtSeed, QStringLiteral("12"));
        QVERIFY(!w.btnStart->isEnabled());
        // The empty piece between the commas is a value too, so this input holds three: "a", an
        // empty one and "b".
        w.txtSeed->setPlainText(QStringLiteral("a,,b"));
        QVERIFY(w.btnStart->isEnabled());
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        QStringList results = w.txtResults->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(results.size(), 4); // three values and the end after the last
        // The shuffled order is not known in advance, so the lines are sorted before comparing.
        // Empty strings sort first: one is the empty value, the other the piece after the last
        // line break.
        results.sort();
        QCOMPARE(results, (QStringList{QString(), QString(), QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(w.btnSave->isEnabled() && w.labResults->isEnabled());

        const QString path = QDir(env.root()).filePath(QStringLiteral("seeded.txt"));
        prompter->queueFile(path);
        QTest::mouseClick(w.btnSave, Qt::LeftButton);
        // The second save goes to the same path with other values, so anything left of "a,,b" in
        // the file would fail the comparison.
        w.txtSeed->setPlainText(QStringLiteral("x,y"));
        QTest::mouseClick(w.btnStart, Qt::LeftButton);
        prompter->queueFile(path);
        QTest::mouseClick(w.btnSave, Qt::LeftButton);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        // The file holds the text of the box and one more line break. As that text already ends
        // with one, the file ends with two.
        QCOMPARE(QString::fromUtf8(file.readAll()), w.txtResults->toPlainText() + QLatin1Char('\n'));
        const auto saves = prompter->requestsOf(ScriptedPrompter::Kind::SaveFile);
        QCOMPARE(saves.constFirst().file.suggestedName, QStringLiteral("Seeded random results.txt"));
        QCOMPARE(prompter->messages().constLast(), QStringLiteral("Seeded Random results has been saved."));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it.
QTEST_MAIN(TestFrmScrambler)
#include "tst_frmscrambler.moc"
