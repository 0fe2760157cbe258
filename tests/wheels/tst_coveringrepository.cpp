/*
 * Checks the functions that turn covering-design web pages into wheel data: picking links and a
 * status line out of a table page, finding one design among the links, reading a design page, and
 * turning its marked text into TAB-separated lines. Most tests come as a pair, a _data function
 * that lists rows and a test of the same name that Qt runs once per row. The pages are literals in
 * the rows. The marker texts that ReadDesignPage is expected to write are the ones ImportText is
 * given to read, so both sets of rows must change together.
 */
#include "support/TestLocale.h"
#include "wheels/CoveringRepository.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace CoveringRepository;

class TestCoveringRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The status row with "1,234 wheels found" needs a locale
    // that groups digits with commas.
    void initTestCase() { useEnglishLocale(); }
    void tableLinks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("links");
        // A link is kept from the opening quote of its address up to, but without, its </a>.
        // Address and ticket count thus stay in one string, which FindDesign later takes apart.
        QTest::newRow("two links in page order")
            << "<td><a href=\"t_pages/t3/k5/C_10_5_3.html\">30</a></td><td><a href=\"t_pages/t2/k3/C_7_3_2.html\">7</a>"
            << QStringList{u"\"t_pages/t3/k5/C_10_5_3.html\">30"_s, u"\"t_pages/t2/k3/C_7_3_2.html\">7"_s};
        QTest::newRow("capitals") << "<A HREF=\"t_pages/x.html\">5</A>" << QStringList{u"\"t_pages/x.html\">5"_s};
        // Three links fail for three different reasons: the quotes around the address, an
        // attribute before href, and an address outside t_pages.
        QTest::newRow("single quotes, another attribute, another folder")
            << "<a href='t_pages/a.html'>1</a><a class=x href=\"t_pages/b.html\">2</a><a href=\"cover.html\">3</a>"
            << QStringList{};
        QTest::newRow("a link without </a> ends the list")
            << "<a href=\"t_pages/a.html\">1</a><a href=\"t_pages/b.html\">2<a href=\"t_pages/c.html\">3"
            << QStringList{u"\"t_pages/a.html\">1"_s};
        QTest::newRow("no links") << "<html><body>Nothing here</body></html>" << QStringList{};
    }

    void tableLinks()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, links);
        QCOMPARE(TableLinks(page), links);
    }

    void tableStatus_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("status");
        // The count is grouped by the locale, and the update text runs up to the next tag. The
        // page's own full stop stays and another is added, hence the two at the end.
        QTest::newRow("with the update time, in the page's own case")
            << 1234 << "<p>Last Updated at Mon May 6 2024.</p>"
            << "1,234 wheels found, Last Updated at Mon May 6 2024..";
        QTest::newRow("without it") << 12 << "<p>table</p>" << "12 wheels found.";
        // Without a following tag the update text runs to the end of the page. The row also pins
        // the singular "wheel" for 1.
        QTest::newRow("no tag after it") << 1 << "last updated at noon" << "1 wheel found, last updated at noon.";
        QTest::newRow("none") << 0 << "<p>table</p>" << "0 wheels found.";
    }

    void tableStatus()
    {
        QFETCH(int, count);
        QFETCH(QString, page);
        QFETCH(QString, status);
        QCOMPARE(TableStatus(count, page), status);
    }

    void findDesign()
    {
        const QStringList links = TableLinks(QStringLiteral(
            "<a href=\"t_pages/t3/k5/C_17_5_3.html\">68</a> <a href=\"t_pages/t3/k5/C_7_5_3.html\">12 (new)</a>"
            "<a href=\"t_pages/t3/k5/C_7_5_3.html\">99</a> <a href=\"t_pages/t3/k6/C_9_6_3.html\">see below</a>"));
        // The numbers come in the order of the file name, so 7, 5, 3 looks for C_7_5_3. The link
        // text "12 (new)" must give 12: the number is read from its start.
        const auto design = FindDesign(links, 7, 5, 3);
        QVERIFY(design);
        QCOMPARE(design->wheelUrl, QStringLiteral("t_pages/t3/k5/C_7_5_3.html")); // not C_17_5_3, first wins
        QCOMPARE(design->b, 12);
        const auto seventeen = FindDesign(links, 17, 5, 3);
        QVERIFY(seventeen);
        QCOMPARE(seventeen->b, 68);
        QCOMPARE(FindDesign(links, 9, 6, 3)->b, 0); // no number: no ticket count
        QVERIFY(!FindDesign(links, 8, 5, 3));
        QVERIFY(!FindDesign({QStringLiteral("\"t_pages/C_8_5_3\">3")}, 8, 5, 3)); // no page address
    }

    void calculateURL()
    {
        // The numbers come in path order here, 3, 5, 10 for t3/k5/C_10_5_3, the reverse of
        // FindDesign. All are integers, so a mix-up would still compile.
        QCOMPARE(CalculateURL(QStringLiteral("http://host"), 3, 5, 10),
                 QStringLiteral("http://host/cover/t_pages/t3/k5/C_10_5_3.html"));
    }

    void stripHTML_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("tags go, entities and line ends stay") << "<b>a&amp;b</b>\n<i>c</i>" << "a&amp;b\nc";
        // No > follows, so just the < itself goes and the blanks on both sides of it remain.
        QTest::newRow("unmatched < goes alone") << "1 < 2 and 3" << "1  2 and 3";
        QTest::newRow("> without < stays") << "a > b <x>c" << "a > b c";
        QTest::newRow("unmatched < after a tag") << "<p>x<y" << "xy";
    }

    void stripHTML()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QCOMPARE(StripHTML(html), text);
    }

    void designPage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QString>("text");
        // The opening pre tag with its width becomes the start marker and </pre> the end marker.
        // Other tags vanish and the text comes out in capitals.
        QTest::newRow("marked design")
            << "<html><title>C(5,3,2)</title><pre width=80>1 2 3\n1 4 5\n</pre><p>Notes</p></html>" << true
            << "C(5,3,2)=== WHEEL START ===1 2 3\n1 4 5\n=== WHEEL END ===NOTES";
        QTest::newRow("no pre") << "<html>Not Found</html>" << false << "NOT FOUND";
        QTest::newRow("end marker only") << "<pre>1 2</pre>" << false << "1 2=== WHEEL END ===";
        // The result shows that markers go in before tags are stripped. The stray < then pairs
        // with the > after 1, since the pre tag's own > is already gone, and everything between
        // them is lost, start marker and 1 included.
        QTest::newRow("stray < takes the start marker")
            << "a < b <pre width=80>1 > 2</pre>" << false << "A  2=== WHEEL END ===";
    }

    void designPage()
    {
        QFETCH(QString, page);
        QFETCH(bool, marked);
        QFETCH(QString, text);
        const DesignText shown = ReadDesignPage(page);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.marked, marked);
    }

    void importText_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("file");
        // Two blanks make one TAB and a left-over single blank makes another, so the three blanks
        // between 4 and 5 give two TABs. Blanks at the line edges give none.
        QTest::newRow("blanks to TABs, blank lines and edges go")
            << "TITLE=== WHEEL START ===\n  1  2  3\r\n\r\n 1 4   5 \n\n=== WHEEL END ===NOTES"
            << "1\t2\t3\n1\t4\t\t5\n";
        // The markers are found in small letters too.
        QTest::newRow("four blanks become two TABs") << "=== wheel start ===1    2=== wheel end ===" << "1\t\t2\n";
        QTest::newRow("single blanks") << "=== WHEEL START ===1 2\n3 4=== WHEEL END ===" << "1\t2\n3\t4\n";
    }

    void importText()
    {
        QFETCH(QString, shown);
        QFETCH(QString, file);
        QCOMPARE(ImportText(shown), std::optional<QString>(file));
    }

    void importTextNeedsBothMarkers()
    {
        QVERIFY(!ImportText(QStringLiteral("1 2 3")));
        QVERIFY(!ImportText(QStringLiteral("=== WHEEL START ===1 2 3")));
        QVERIFY(!ImportText(QStringLiteral("1 2 3=== WHEEL END ===")));
        // Both markers are present but in the wrong order, so finding each of them is not enough.
        QVERIFY(!ImportText(QStringLiteral("=== WHEEL END ===1 2 3=== WHEEL START ===")));
    }

    void namesOfADesign()
    {
        // The name is built as k-v-b-t-m. The third argument, 3, fills both of the last two
        // places.
        QCOMPARE(LJ2QVFilename(10, 5, 3, 30), QStringLiteral("5-10-30-3-3.dat"));
        QCOMPARE(LJ2QVDesc(10, 5, 3, 30), QStringLiteral("30 wheeled suggestions (3 numbers match if 3/10 numbers drawn)"));
        QCOMPARE(LJ2QVDesc(6, 6, 6, 1), QStringLiteral("1 wheeled suggestion (6 numbers match if 6/6 numbers drawn)"));
        // 1234 has no comma in the name or the description, although TableStatus shows the same
        // number as 1,234.
        QCOMPARE(LJ2QVFilename(49, 6, 3, 1234), QStringLiteral("6-49-1234-3-3.dat"));
        QCOMPARE(LJ2QVDesc(49, 6, 3, 1234),
                 QStringLiteral("1234 wheeled suggestions (3 numbers match if 3/49 numbers drawn)"));
    }
};

QTEST_GUILESS_MAIN(TestCoveringRepository)
#include "tst_coveringrepository.moc"
