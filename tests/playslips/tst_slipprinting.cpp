#include "WorkedSlip.h"
#include "core/Settings.h"
#include "playslips/SlipPrinting.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The worked slip with blocks 0.1 in wide, `sets` sets of 1 and 17, and a special mark.
SlipPrintJob workedJob(int sets)
{
    SlipPrintJob job;
    job.slip.grid = workedSlipGrid();
    job.slip.unit = SlipUnit::Inches;
    job.slip.markWidth = 0.1;
    job.slip.markHeight = 0.1;
    job.rules.maxPool = 49;
    for (int i = 1; i <= sets; ++i)
        job.sets << u"1-17"_s;
    job.specialMarks << QPointF(6.0, 0.5);
    return job;
}

// Where a mark of the first board lies on the board of `slot`.
QPointF onBoard(QPointF mark, int slot)
{
    return mark + QPointF(((slot - 1) % 2) * 3.0, ((slot - 1) / 2) * 1.6);
}

} // namespace

class tst_SlipPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 23 sets on slips of 10 boards: 3 pages, the last with 3 boards filled, every page with
    // its special mark after its sets.
    void setsFillPagesWithSpecialMarksOnEach()
    {
        QList<SlipPage> pages;
        QString error;
        QVERIFY2(SlipPrinting::plan(workedJob(23), pages, error), qPrintable(error));
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].size(), 10 * 2 + 1);
        QCOMPARE(pages[1].size(), 10 * 2 + 1);
        QCOMPARE(pages[2].size(), 3 * 2 + 1);
        for (const SlipPage &page : pages)
            QCOMPARE(page.last(), QPointF(6.0, 0.5));
        // Set 12 is on page 2, board 2: number 17 at 4.0 in by 1.4 in.
        QCOMPARE(pages[1][2], QPointF(0.5 + 3.0, 1.0));
        QCOMPARE(pages[1][3], QPointF(4.0, 1.4));
        QCOMPARE(pages[2][5], onBoard({1.0, 1.4}, 3));

        // Without a set, one page carries the special marks.
        QVERIFY(SlipPrinting::plan(workedJob(0), pages, error));
        QCOMPARE(pages, (QList<SlipPage>{{QPointF(6.0, 0.5)}}));
    }

    // One set that cannot be placed stops the whole job before a page exists, and the message
    // names the set and what is wrong with it.
    void refusesTheJobNamingTheSet_data()
    {
        QTest::addColumn<QString>("badSet");
        QTest::addColumn<int>("change"); // 0 none, 1 overrides without the key, 2 bonus without a bonus grid,
                                         // 3 no boards, 4 a grid of 0 columns
        QTest::addColumn<QString>("reason");
        QTest::newRow("number outside the pool") << u"1-50"_s << 0 << u"outside the pool 1 to 49"_s;
        QTest::newRow("number too large to read") << u"1-99999999999"_s << 0 << u"too large"_s;
        QTest::newRow("override missing") << u"1-17"_s << 1 << u"no place for the mark 5-0-17"_s;
        QTest::newRow("bonus without a place") << u"1-17-3"_s << 2 << u"no place for the bonus number 3"_s;
        QTest::newRow("no boards") << u"1-17"_s << 3 << u"no boards"_s;
        QTest::newRow("grid without columns") << u"1-17"_s << 4 << u"0 columns"_s;
    }
    void refusesTheJobNamingTheSet()
    {
        QFETCH(QString, badSet);
        QFETCH(int, change);
        QFETCH(QString, reason);
        SlipPrintJob job = workedJob(14);
        job.sets[4] = badSet;
        if (change == 1) {
            job.rules.useOverrides = true;
            for (int slot = 1; slot <= 10; ++slot) {
                job.rules.overrides.insert(u"%1-0-1"_s.arg(slot), {1, 1});
                if (slot != 5)
                    job.rules.overrides.insert(u"%1-0-17"_s.arg(slot), {2, 2});
            }
        } else if (change == 2) {
            job.rules.game = SlipPrintLayout::Game::Bonus;
            job.slip.grid.firstBonusMarkHor = 0; // the slip has no bonus grid
            job.rules.maxBonus = 10;
            for (QString &set : job.sets)
                set.clear(); // blank boards, until the set that needs a bonus grid
            job.sets[4] = badSet;
        } else if (change == 3) {
            job.slip.grid.boardsDown = 0;
        } else if (change == 4) {
            job.slip.grid.markColumns = 0;
        }
        QList<SlipPage> pages{{QPointF(1, 1)}};
        QString error;
        QVERIFY(!SlipPrinting::plan(job, pages, error));
        QVERIFY(pages.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
        if (change < 3) // a slip-wide fault stops the job at the first set
            QVERIFY2(error.startsWith(u"Set 5 (%1)"_s.arg(badSet)), qPrintable(error));
    }

    // Marks are drawn on the printer's dots with the calibration offsets and the nudge; a
    // printer that stops part-way is reported with how far it got.
    void drawsOnDotsAndReportsAStop()
    {
        Settings settings;
        settings.PUOM = u"inches"_s;
        settings.PrinterXOffset = u"0.5"_s;
        settings.PrinterYOffset = QString();
        const SlipPrintLayout::DotFrame frame = SlipPrinting::frame(settings, {-0.25, 0.25}, 100, 100, -10, -20);
        QCOMPARE(frame.dot(1.0, 1.0), QPoint(115, 105));

        SlipPrintJob job = workedJob(23);
        job.slip.shape = 0; // blocks
        QList<SlipPage> pages;
        QString error;
        QVERIFY(SlipPrinting::plan(job, pages, error));
        QImage image(900, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        int started = 1;
        const bool done = SlipPrinting::draw(painter, job.slip, frame, pages, [&] { return ++started < 3; }, error);
        painter.end();
        QVERIFY(!done);
        QVERIFY2(error.contains(u"page 3 of 3"_s), qPrintable(error));
        // Number 1 of the first board: 0.5 in + 0.5 in offset − 0.25 in nudge, 1.0 in + 0.25 in.
        const QPoint first = frame.dot(0.5, 1.0);
        QCOMPARE(first, QPoint(65, 105));
        QCOMPARE(qGray(image.pixel(first)), 0);
        QCOMPARE(qGray(image.pixel(frame.dot(0.75, 1.0))), 255); // number 2 is not marked
    }
};

QTEST_GUILESS_MAIN(tst_SlipPrinting)
#include "tst_slipprinting.moc"
