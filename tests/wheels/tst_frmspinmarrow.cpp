/*
 * Drives the window that fills a wheel with the user's own numbers, from the choice of a wheel to
 * saving and printing the results. The fixture stores four program wheels; choose() picks a filter
 * and then a wheel, and fill() types the seeds and presses the button. A wheel's tickets name
 * positions in the pool, and a fill replaces each position with the seed typed at that place. The
 * tests follow those tickets into the result list and on to the clipboard, a text file, a PDF or
 * the user's own copy of the wheel, and check that refused input leaves things as they were.
 */
#include "WheelWindowFixture.h"
#include "core/Dates.h"
#include "core/GlobalModule.h"
#include "platform/Clock.h"
#include "platform/Database.h"
#include "support/FindControl.h"
#include "support/PdfText.h"
#include "support/TestLocale.h"
#include "wheels/WheelLibrary.h"
#include "wheels/ui/frmSpinmarrow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QStringList texts(const QListWidget *list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

QStringList items(const QComboBox *box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->itemText(i);
    return rows;
}

// Every triple of 1..10: a full design of 120 tickets.
QByteArray allTriples()
{
    // Each inner loop starts one above the outer number, so a triple comes up once and in rising
    // order, from 1-2-3 to 8-9-10. That gives 10 * 9 * 8 / 6 = 120 lines, the count that the file
    // name 3-10-120-3-3.dat states.
    QByteArray file;
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (int c = b + 1; c <= 10; ++c)
                file += QByteArray::number(a) + '\t' + QByteArray::number(b) + '\t' + QByteArray::number(c) + '\n';
    return file;
}

// Four program wheels: two of six numbers per ticket and two of three, listed out of order.
struct Fixture : WheelWindowFixture
{
    Fixture()
    {
        // The first three numbers of a name are the numbers per ticket, the pool size and the
        // ticket count, and the contents have to agree: 6-8-2-2-2.dat holds two lines of six
        // numbers from 1 to 8. A wheel changed here needs a name to match.
        for (const auto &[name, lines] : std::initializer_list<std::pair<QString, QByteArray>>{
                 {u"6-10-3-3-3.dat"_s, "1\t2\t3\t4\t5\t6\n1\t2\t3\t7\t8\t9\n4\t5\t6\t7\t8\t10\n"},
                 {u"3-4-3-2-2.dat"_s, "1\t2\t3\n1\t2\t4\n1\t3\t4\n"},
                 {u"6-8-2-2-2.dat"_s, "1\t2\t3\t4\t5\t6\n3\t4\t5\t6\t7\t8\n"},
                 {u"3-10-120-3-3.dat"_s, allTriples()}})
            QVERIFY(addWheel(name, lines, GlobalModule::ProgramWheelLocation()));
    }
};

// Chooses the filter row and the wheel by their texts.
void choose(frmSpinmarrow &window, const QString &filter, const QString &wheelName)
{
    // The filter comes first because it fills the wheel pop-up that is searched next.
    auto *limiter = child<QComboBox>(window, u"popWheelLimiter"_s);
    limiter->setCurrentIndex(limiter->findText(filter));
    auto *wheel = child<QComboBox>(window, u"popWheel"_s);
    // An entry begins with a description and ends with the file name in brackets, so only the end
    // is compared. If no entry matches, the selection stays as it was and nothing is reported
    // here.
    for (int i = 0; i < wheel->count(); ++i)
        if (wheel->itemText(i).endsWith(u'[' + wheelName + u']'))
            wheel->setCurrentIndex(i);
}

void fill(frmSpinmarrow &window, const QString &seeds)
{
    // The seeds are typed key by key, as a user would enter them, after the seeds of an earlier
    // fill are cleared; otherwise the new ones would be added to the old.
    auto *box = child<QPlainTextEdit>(window, u"txtAreaSeed"_s);
    box->clear();
    QTest::keyClicks(box, seeds);
    QTest::mouseClick(child<QPushButton>(window, u"btnFill"_s), Qt::LeftButton);
}

} // namespace

class TestFrmSpinmarrow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the tests, so the locale is set before any text or long
    // date is compared.
    void initTestCase() { useEnglishLocale(); }
    void choosingAWheel();
    void fillsWithTheSeedsAsTyped();
    void refusesSeedsThatCannotBePlayed_data();
    void refusesSeedsThatCannotBePlayed();
    void savesResultsByTheConflictSetting_data();
    void savesResultsByTheConflictSetting();
    void printsEachCopyFromPageOne();
    void savingAProgramWheelMakesAUserCopy();
};

void TestFrmSpinmarrow::choosingAWheel()
{
    Fixture f;
    frmSpinmarrow window;
    window.show();
    auto *limiter = child<QComboBox>(window, u"popWheelLimiter"_s);
    auto *wheel = child<QComboBox>(window, u"popWheel"_s);
    auto *seeds = child<QPlainTextEdit>(window, u"txtAreaSeed"_s);
    auto *info = child<QLabel>(window, u"labInfo"_s);
    // The size rows come from the stored wheels: two wheels of three numbers and two of six give
    // one row for each size, in rising order.
    QCOMPARE(items(limiter), (QStringList{u"(select wheel filter from this list)"_s, u"(all wheels)"_s,
                                          u"3 size wheels"_s, u"6 size wheels"_s}));
    QVERIFY(!wheel->isEnabled());
    QVERIFY(seeds->isHidden());

    // Row 3 is "6 size wheels", after the prompt, the row for all wheels and the row for size 3.
    limiter->setCurrentIndex(3);
    QVERIFY(wheel->isEnabled());
    // Fewest tickets first.
    QCOMPARE(items(wheel),
             (QStringList{u"(Select Wheel from this List)"_s,
                          u"2 wheeled suggestions (2 numbers match if 2/8 numbers drawn) [6-8-2-2-2.dat]"_s,
                          u"3 wheeled suggestions (3 numbers match if 3/10 numbers drawn) [6-10-3-3-3.dat]"_s}));
    QVERIFY(seeds->isHidden());

    // Entry 2 is 6-10-3-3-3.dat, since entry 0 is the placeholder and the wheel with two tickets
    // sorts before the one with three.
    wheel->setCurrentIndex(2);
    QVERIFY(seeds->isVisible());
    QCOMPARE(child<QLabel>(window, u"labCaption"_s)->text(),
             u"Step 2: Enter 10 Dash-Delimited Seeds for Wheel Pool:"_s);
    QVERIFY(info->isVisible());
    // The label and its tooltip restate the file name: 6-10-3-3-3.dat gives k 6, v 10 and t 3, and
    // the tooltip adds the 3 tickets.
    QCOMPARE(info->text(), u"v=10, k=6, t=3"_s);
    QCOMPARE(info->toolTip(), u"C(10,6,3) = 3"_s);
    auto *base = child<QListWidget>(window, u"listWheelBase"_s);
    QCOMPARE(texts(base), (QStringList{u"1-2-3-4-5-6"_s, u"1-2-3-7-8-9"_s, u"4-5-6-7-8-10"_s}));
    QVERIFY(base->item(0)->flags() & Qt::ItemIsEditable);

    // Going back to the first filter row disables the choice and keeps the rest.
    QTest::keyClicks(seeds, u"1-2"_s);
    limiter->setCurrentIndex(0);
    QVERIFY(!wheel->isEnabled());
    // The wheel pop-up is disabled but keeps its entry, so the seeds typed so far and the loaded
    // tickets are not lost by a visit to the first filter row.
    QCOMPARE(wheel->currentIndex(), 2);
    QVERIFY(seeds->isVisible());
    QCOMPARE(seeds->toPlainText(), u"1-2"_s);
    QCOMPARE(base->count(), 3);

    // Every wheel, and the placeholder hides the seed box again.
    limiter->setCurrentIndex(1);
    // Four wheels and the placeholder. Filling the list anew puts the selection back on the
    // placeholder.
    QCOMPARE(wheel->count(), 5);
    QCOMPARE(wheel->currentIndex(), 0);
    QVERIFY(seeds->isHidden());
    QVERIFY(info->isHidden());
    QCOMPARE(f.prompter->messages(), QStringList());
}

void TestFrmSpinmarrow::fillsWithTheSeedsAsTyped()
{
    Fixture f;
    frmSpinmarrow window;
    window.show();
    choose(window, u"3 size wheels"_s, u"3-4-3-2-2.dat"_s);
    auto *results = child<QListWidget>(window, u"listWheel"_s);
    auto *tabs = child<QTabWidget>(window, u"TabPanel1"_s);

    fill(window, u"1-2-3"_s);
    QCOMPARE(f.prompter->messages(),
             QStringList{u"Please enter 4 dash-delimited seeds in the box. You entered 3."_s});
    QCOMPARE(f.prompter->beeps(), 1);
    QCOMPARE(results->count(), 0);

    // Seeds are carried over as text, so 07 keeps its zero. Ticket 1-2-4 takes the first, second
    // and fourth seed and becomes 07-12-44.
    fill(window, u"07-12-3-44"_s);
    QCOMPARE(texts(results), (QStringList{u"07-12-3"_s, u"07-12-44"_s, u"07-3-44"_s}));
    QCOMPARE(tabs->currentIndex(), 1); // the Wheel page

    // A ticket edited beyond the pool refuses the fill and keeps the earlier results.
    auto *base = child<QListWidget>(window, u"listWheelBase"_s);
    // The pool of this wheel has four numbers, so there is no seed for position 5. The whole fill
    // is refused, not just this ticket.
    base->item(1)->setText(u"1-2-5"_s);
    fill(window, u"21-22-23-24"_s);
    QCOMPARE(f.prompter->messages().last(),
             u"Ticket 2 of this wheel names position 5, but the wheel has only 4 numbers. Correct the ticket on the "
             "Wheel page; nothing was filled."_s);
    QCOMPARE(texts(results), (QStringList{u"07-12-3"_s, u"07-12-44"_s, u"07-3-44"_s}));

    // An edit in the pool reaches the next fill at once.
    base->item(1)->setText(u"4-3-2"_s);
    fill(window, u"21-22-23-24"_s);
    // The order within a ticket is kept, not sorted: 4-3-2 becomes 24-23-22.
    QCOMPARE(texts(results), (QStringList{u"21-22-23"_s, u"24-23-22"_s, u"21-23-24"_s}));

    QTest::mouseClick(child<QPushButton>(window, u"btnCopy"_s), Qt::LeftButton);
    // Each ticket ends in a newline, the last one included.
    QCOMPARE(QApplication::clipboard()->text(), u"21-22-23\n24-23-22\n21-23-24\n"_s);
    QCOMPARE(f.prompter->messages().last(), u"The wheel has been copied to the system clipboard."_s);

    // Choosing the wheel again reloads it from its file and empties the results.
    choose(window, u"(all wheels)"_s, u"3-4-3-2-2.dat"_s);
    // Going through another filter is what makes this a new choice: the list is filled again and
    // falls back to the placeholder, so picking the same wheel counts as a change. The edited
    // ticket 4-3-2 is gone because the edits were never saved.
    QCOMPARE(texts(base), (QStringList{u"1-2-3"_s, u"1-2-4"_s, u"1-3-4"_s}));
    QCOMPARE(results->count(), 0);
}

// The count is right, but a seed that is no whole number, or one number twice, would give
// tickets that cannot be played.
void TestFrmSpinmarrow::refusesSeedsThatCannotBePlayed_data()
{
    QTest::addColumn<QString>("wheel");
    QTest::addColumn<QString>("seeds");
    QTest::addColumn<QString>("refusal");
    const QString notANumber = u", is not a whole number from 0 to 999: each seed is one number of the pool, written "
                               "in digits alone (\"8\", not \"+8\" or \"8.0\"). Nothing was filled."_s;
    // Ten seeds for a pool of ten pass the count, and each is a proper number; only the comparison
    // between seeds finds the second 8.
    QTest::newRow("8 twice") << u"6-10-3-3-3.dat"_s << u"3-8-8-17-22-29-34-40-45-48"_s
                             << u"Seeds 2 and 3 are both 8: the seeds of a wheel must all differ, or its tickets hold "
                                "a number twice and its guarantee is lost. Nothing was filled."_s;
    // The sign is refused before any comparison of values, so the message speaks of how seed 2 is
    // written and not of a repeated 8.
    QTest::newRow("a signed repeat") << u"3-4-3-2-2.dat"_s << u"8-+8-3-4"_s << u"Seed 2, \"+8\""_s + notANumber;
    QTest::newRow("a fraction") << u"3-4-3-2-2.dat"_s << u"8-8.0-3-4"_s << u"Seed 2, \"8.0\""_s + notANumber;
    // Split at the dashes, this text gives two empty seeds, then 3 and 4. That makes the four the
    // wheel asks for, so the count does not stop it, and the first empty seed is the one named.
    QTest::newRow("empty seeds") << u"3-4-3-2-2.dat"_s << u"--3-4"_s
                                 << u"Seed 1 is empty: each seed is one number of the pool, written in digits alone "
                                    "(\"8\", not \"+8\" or \"8.0\"). Nothing was filled."_s;
}

void TestFrmSpinmarrow::refusesSeedsThatCannotBePlayed()
{
    QFETCH(QString, wheel);
    QFETCH(QString, seeds);
    QFETCH(QString, refusal);
    Fixture f;
    frmSpinmarrow window;
    window.show();
    // The part of the name before the first dash is the ticket size, so 6-10-3-3-3.dat is looked
    // up under "6 size wheels".
    choose(window, wheel.section(u'-', 0, 0) + u" size wheels"_s, wheel);
    fill(window, seeds);
    QCOMPARE(f.prompter->messages(), QStringList{refusal});
    QCOMPARE(f.prompter->beeps(), 1);
    QCOMPARE(child<QListWidget>(window, u"listWheel"_s)->count(), 0);
    // A fill that succeeds moves to tab 1, so tab 0 shows that the refusal left the user on the
    // page with the seeds.
    QCOMPARE(child<QTabWidget>(window, u"TabPanel1"_s)->currentIndex(), 0);
}

void TestFrmSpinmarrow::savesResultsByTheConflictSetting_data()
{
    QTest::addColumn<QString>("conflict");
    QTest::addColumn<QByteArray>("file");
    // Appending keeps the old line in front of the three tickets; replacing leaves the tickets
    // alone in the file.
    QTest::newRow("append") << u"APPEND"_s << QByteArray("old\n1-2-3\n1-2-4\n1-3-4\n");
    QTest::newRow("replace") << u"OVERWRITE"_s << QByteArray("1-2-3\n1-2-4\n1-3-4\n");
}

void TestFrmSpinmarrow::savesResultsByTheConflictSetting()
{
    QFETCH(QString, conflict);
    QFETCH(QByteArray, file);
    Fixture f;
    GlobalModule::settings.Conflict = conflict;
    GlobalModule::settings.DefaultFileLoc = u"documents"_s;
    frmSpinmarrow window;
    window.show();
    choose(window, u"3 size wheels"_s, u"3-4-3-2-2.dat"_s);
    fill(window, u"1-2-3-4"_s);
    // The file has to exist with some content beforehand, or the two settings would give the same
    // result.
    const QString path = f.env.makeFile(u"results.txt"_s, "old\n");
    // The answer is queued before the click because the save dialog is asked for, and answered,
    // while the click is being handled.
    f.prompter->queueFile(path);
    QTest::mouseClick(child<QPushButton>(window, u"btnSave"_s), Qt::LeftButton);
    QCOMPARE(WheelWindowFixture::contents(path), file);
    QCOMPARE(f.prompter->messages().last(), u"Suggestions saved."_s);
    const auto request = f.prompter->requestsOf(ScriptedPrompter::Kind::SaveFile).last().file;
    QCOMPARE(request.title, u"Save Wheel Results"_s);
    // The name is the wheel's description with the slash of "2/4" turned into a space, since a
    // slash would separate folders in a path. What follows in the last parentheses is not pinned,
    // so only the two ends are compared.
    QVERIFY(request.suggestedName.startsWith(
        u"3 wheeled suggestions (2 numbers match if 2 4 numbers drawn) [3-4-3-2-2.dat] ("_s));
    QVERIFY(request.suggestedName.endsWith(u").txt"_s));
    QVERIFY(request.initialFolder.endsWith(u"/Wheels"_s));

    // A cancelled dialog must not touch the file, so its contents are compared with the result of
    // the first save.
    f.prompter->queueFileCancel();
    QTest::mouseClick(child<QPushButton>(window, u"btnSave"_s), Qt::LeftButton);
    QCOMPARE(f.prompter->messages().last(), u"Save suggestions cancelled."_s);
    QCOMPARE(WheelWindowFixture::contents(path), file);
}

void TestFrmSpinmarrow::printsEachCopyFromPageOne()
{
    Fixture f;
    const QDateTime moment(QDate(2024, 5, 1), QTime(13, 42));
    // The footer prints the date and time, so the clock is held at a known moment until the PDF
    // has been made.
    Clock::setTestTime(moment);
    frmSpinmarrow window;
    window.show();
    choose(window, u"3 size wheels"_s, u"3-10-120-3-3.dat"_s);
    // Seeds of two digits make each row eight characters long. As the rows all differ, none can be
    // found inside another, which the counting at the end depends on.
    fill(window, u"11-12-13-14-15-16-17-18-19-20"_s);
    const QStringList rows = texts(child<QListWidget>(window, u"listWheel"_s));
    QCOMPARE(rows.size(), 120);
    f.prompter->queuePageSetup(true);
    f.prompter->queuePrintDialog(true, {}, 2);
    QTest::mouseClick(child<QPushButton>(window, u"btnPrint"_s), Qt::LeftButton);
    Clock::setTestTime({});

    const QString text = pdfText(f.prompter->printedPdf());
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    // Two copies of the same job need an even number of pages, and at least two pages each, or the
    // loop over the later pages would check nothing.
    QVERIFY2(pages.size() >= 4 && pages.size() % 2 == 0, qPrintable(text.left(200)));
    const int perCopy = int(pages.size()) / 2;
    const QString footer =
        GlobalModule::LongDate(moment.date()) + u", "_s + GlobalModule::LongTime(moment.time());
    const QString wheel = child<QComboBox>(window, u"popWheel"_s)->currentText();
    QVERIFY(wheel.endsWith(u"[3-10-120-3-3.dat]"_s));
    for (int copy = 0; copy < 2; ++copy) {
        // Copies follow one another as whole sets: with three pages per copy, for instance, the
        // second copy would start at index 3.
        const QString first = pages.at(copy * perCopy);
        QVERIFY(first.trimmed().startsWith(u"Wheeled results:\n"_s + wheel));
        // The first page of a copy has the heading and no page number; the later pages have the
        // number and no heading.
        QVERIFY(!first.contains(u"Page "_s));
        for (int p = 1; p < perCopy; ++p) {
            const QString later = pages.at(copy * perCopy + p);
            QVERIFY(!later.contains(u"Wheeled results:"_s));
            // The number counts within the copy. With three pages per copy, the page at index 4
            // would be "Page 2" again, not "Page 5".
            QVERIFY(later.contains(u"Page %1"_s.arg(p + 1)));
            QVERIFY(later.contains(footer));
        }
    }
    // Once per copy: a row lost at a page break, or printed on both sides of one, would change the
    // count.
    for (const QString &row : rows)
        QCOMPARE(int(text.count(row)), 2);

    // No results: the heading page alone.
    choose(window, u"3 size wheels"_s, u"3-4-3-2-2.dat"_s);
    // The dialog answers were queued for one job each, so the second print needs its own. Choosing
    // the other wheel has emptied the result list, and the text compared below is the heading with
    // nothing after it.
    f.prompter->queuePageSetup(true);
    f.prompter->queuePrintDialog(true, {}, 1);
    QTest::mouseClick(child<QPushButton>(window, u"btnPrint"_s), Qt::LeftButton);
    QCOMPARE(pdfPageCount(f.prompter->printedPdf()), 1);
    QCOMPARE(pdfText(f.prompter->printedPdf()).trimmed(),
             u"Wheeled results:\n"_s + child<QComboBox>(window, u"popWheel"_s)->currentText());
}

void TestFrmSpinmarrow::savingAProgramWheelMakesAUserCopy()
{
    Fixture f;
    GlobalModule::settings.HideAlerts = false;
    const QString program = GlobalModule::WHEELS_GetPath(u"3-4-3-2-2.dat"_s);
    // Read before anything is saved, to compare with the program's file afterwards.
    const QByteArray original = WheelWindowFixture::contents(program);
    frmSpinmarrow window;
    window.show();
    choose(window, u"3 size wheels"_s, u"3-4-3-2-2.dat"_s);
    auto *base = child<QListWidget>(window, u"listWheelBase"_s);
    auto *save = child<QPushButton>(window, u"btnSaveWheel"_s);

    // Tickets that contradict the name are refused: nothing is stored.
    base->item(2)->setText(u"1-3"_s);
    // The wheel promises three numbers per ticket, and "1-3" has two. The check comes before
    // storing, so there is no user file and the database still names the program's copy.
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(f.prompter->messages().last() != u"Wheel saved."_s);
    QVERIFY(!QFile::exists(GlobalModule::UserWheelPath(u"3-4-3-2-2.dat"_s)));
    QCOMPARE(GlobalModule::WHEELS_GetLocation(f.db(), u"3-4-3-2-2.dat"_s), u"PROG"_s);

    // The tickets 1-2-3, 1-2-4 and 2-3-4 still contain all six pairs of the numbers 1 to 4, so the
    // edited wheel keeps the guarantee and the ticket count in its name.
    base->item(2)->setText(u"2-3-4"_s);
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(f.prompter->messages().last(), u"Wheel saved."_s);
    // The user's copy takes over in the window and in the database, where the wheel's location
    // changes from PROG to DOCS, while the program's file stays byte for byte the same.
    QCOMPARE(window.wheellocation, u"DOCS"_s);
    QCOMPARE(WheelWindowFixture::contents(GlobalModule::UserWheelPath(u"3-4-3-2-2.dat"_s)), QByteArray("1\t2\t3\n1\t2\t4\n2\t3\t4\n"));
    QCOMPARE(WheelWindowFixture::contents(program), original);
    QCOMPARE(GlobalModule::WHEELS_GetLocation(f.db(), u"3-4-3-2-2.dat"_s), u"DOCS"_s);

    // The next choice of the wheel reads the user's copy.
    choose(window, u"(all wheels)"_s, u"3-4-3-2-2.dat"_s);
    // The new filter forces the wheel to be read again, so these rows come from the saved file and
    // not from the edits still in the list.
    QCOMPARE(texts(base), (QStringList{u"1-2-3"_s, u"1-2-4"_s, u"2-3-4"_s}));
}

QTEST_MAIN(TestFrmSpinmarrow)
#include "tst_frmspinmarrow.moc"
