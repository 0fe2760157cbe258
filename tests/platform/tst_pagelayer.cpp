#include "platform/PageLayer.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>
#include <QTest>

class tst_PageLayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void printsPagesInPoints();
    void cancelPrintsNothing_data();
    void cancelPrintsNothing();
    void copyCountIsAlwaysOne();
    void lineHeightFollowsTheFontSize();
};

void tst_PageLayer::printsPagesInPoints()
{
    ScopedPrompter prompter;
    prompter->queuePageSetup(true);
    prompter->queuePrintDialog(true);
    {
        PageLayer page;
        page.printer().setPageSize(QPageSize(QPageSize::Letter));
        page.printer().setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        QVERIFY(page.begin(PageLayer::PageSetup::Ask));
        // Letter is 8.5 x 11 inches; half an inch of margin on every side.
        QCOMPARE(page.width(), 8.5 * 72 - 72);
        QCOMPARE(page.height(), 11.0 * 72 - 72);
        page.setFont(QStringLiteral("Courier New"), 11);
        page.painter().drawText(QPointF(20, 20), QStringLiteral("First page"));
        QVERIFY(page.newPage());
        page.painter().drawText(QPointF(20, 20), QStringLiteral("Second page"));
        // The painter's transform makes one unit a point whatever the printer's resolution.
        QCOMPARE(page.painter().transform().m11(), page.printer().resolution() / 72.0);
        QVERIFY(page.end());
    }
    QCOMPARE(prompter->requests().size(), 2);
    const QString text = pdfText(prompter->printedPdf());
    QCOMPARE(pdfPageCount(prompter->printedPdf()), 2);
    const QStringList pages = text.split(u'\f');
    QVERIFY2(pages[0].contains(QStringLiteral("First page")), qPrintable(text));
    QVERIFY2(pages[1].contains(QStringLiteral("Second page")), qPrintable(text));
}

void tst_PageLayer::cancelPrintsNothing_data()
{
    QTest::addColumn<bool>("acceptPageSetup");
    QTest::newRow("page setup cancelled") << false;
    QTest::newRow("print dialog cancelled") << true;
}

void tst_PageLayer::cancelPrintsNothing()
{
    QFETCH(bool, acceptPageSetup);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    ScopedPrompter prompter;
    prompter->queuePageSetup(acceptPageSetup);
    prompter->queuePrintDialog(false, pdf);
    {
        PageLayer page;
        QVERIFY(!page.begin(PageLayer::PageSetup::Ask));
        QVERIFY(!page.isActive());
        QVERIFY(!page.newPage());
    }
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(prompter->messages().isEmpty());
    QCOMPARE(prompter->beeps(), 0);
    // After a cancelled page setup the print dialog is not shown at all.
    QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), acceptPageSetup ? 1 : 0);
}

void tst_PageLayer::copyCountIsAlwaysOne()
{
    // The printouts print their copies themselves; a copy count left in the printer (as a
    // print dialog sets it) would multiply them.
    ScopedPrompter prompter;
    prompter->queuePrintDialog(true);
    PageLayer page;
    page.printer().setCopyCount(3);
    QVERIFY(page.begin());
    QCOMPARE(page.printer().copyCount(), 1);
    page.end();
}

void tst_PageLayer::lineHeightFollowsTheFontSize()
{
    ScopedPrompter prompter;
    prompter->queuePrintDialog(true);
    PageLayer page;
    QVERIFY(page.begin());
    page.setFont(QStringLiteral("Courier New"), 10);
    const double ten = page.lineHeight();
    page.setFont(QStringLiteral("Courier New"), 20);
    const double twenty = page.lineHeight();
    page.end();
    // A font's lines lie a little more than its size apart, in points, at any resolution.
    QVERIFY2(ten >= 10 && ten < 15, qPrintable(QString::number(ten)));
    QVERIFY2(qAbs(twenty - 2 * ten) < 1.5, qPrintable(QString::number(twenty)));
}

QTEST_MAIN(tst_PageLayer)
#include "tst_pagelayer.moc"
