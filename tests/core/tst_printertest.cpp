#include "core/Copyright.h"
#include "core/GlobalModule.h"
#include "core/PrinterTest.h"
#include "support/FixedClock.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <QTest>

using namespace GlobalModule;

class tst_PrinterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsTheTestPage();
    void cancelPrintsNothing();
    void copyrightEndsInTheCurrentYear();
};

void tst_PrinterTest::printsTheTestPage()
{
    ScopedPrompter prompter;
    prompter->queuePrintDialog(true);
    TestPrinter();
    QCOMPARE(Modul.get(), QStringLiteral("253"));
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::PageSetup).size(), 0);
    QVERIFY(prompter->messages().isEmpty());

    const QString pdf = prompter->printedPdf();
    QCOMPARE(pdfPageCount(pdf), 1);
    QStringList lines;
    // The text taken from a PDF may carry blank lines and padding, so both are dropped and just
    // the wording and order of the lines count.
    for (const QString &line : pdfText(pdf).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    lines.removeAll(QStringLiteral("\f"));
    QCOMPARE(lines,
             QStringList({QStringLiteral("This box shows the absolute limits of your printer."),
                          QStringLiteral("If your playslip has marks which are closer to the edge"),
                          QStringLiteral("of the paper than this box, then your printer is not capable"),
                          QStringLiteral("of printing to this playslip.")}));
}

void tst_PrinterTest::cancelPrintsNothing()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("test.pdf"));
    ScopedPrompter prompter;
    // The dialog is refused but still given a path, so the check below can see whether a file was
    // written there.
    prompter->queuePrintDialog(false, pdf);
    TestPrinter();
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), 1);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(prompter->messages().isEmpty());
    QCOMPARE(prompter->beeps(), 0);
}

void tst_PrinterTest::copyrightEndsInTheCurrentYear()
{
    FixedClock clock(QDateTime(QDate(2024, 12, 31), QTime(23, 59)));
    const QString before = CalcCopyright();
    QCOMPARE(Modul.get(), QStringLiteral("1B6"));
    clock.set(QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    const QString after = CalcCopyright();

    QVERIFY(before.contains(QStringLiteral("Tessarine")));
    QVERIFY(before.contains(QStringLiteral("-2024 ")));
    // One minute of clock time passes between the two calls. Putting 2025 for 2024 in the first
    // text must give the second, so nothing but the year may change.
    QCOMPARE(after, QString(before).replace(QStringLiteral("2024"), QStringLiteral("2025")));
}

QTEST_MAIN(tst_PrinterTest)
#include "tst_printertest.moc"
