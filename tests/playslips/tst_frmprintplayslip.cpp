#include "core/Features.h"
#include "core/GlobalModule.h"
#include "platform/Database.h"
#include "playslips/ui/frmPrintPlayslip.h"
#include "support/FindControl.h"
#include "support/FixtureDatabase.h"
#include "support/PdfText.h"
#include "support/QueryRows.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A slip in inches of 2 boards across and 5 down, filled left to right, then down; a 7 by 7
// grid of 1 to 49 from 0.5 in by 1.0 in; board intervals 3.0 and 1.6 in, mark intervals 0.25
// and 0.2 in; square blocks 0.1 in wide; two special marks at the top right.
QByteArray slipDefinition(const QByteArray &unitAndExtras = "A0:1\n")
{
    return "// QUORVANE V8 PLAYSLIP DEFINITION FILE\n// Jack's Lotto\n// 2026-12-01\t10:00\n" + unitAndExtras
        + "A1:7\nA2:9\nA3:2\t// boards across\nA4:5\nA5:0\nA6:3.0\nA7:1.6\nA8:0.5\nA9:1.0\nA10:0\nA11:0\n"
          "A12:0.1\nA13:0.1\nA14:0\nA15:0\nA16:0\nA17:0.25\nA18:0.2\nA19:7\nA20:7\nA21:0\nA22:0\nA23:0\n"
          "A24:1\nA25:1\nA26:0\nA27:0\nA28:3\n"
          "S000:Quick Pick\t6.0\t0.5\t// Special mark 0\nS001:Two Draws\t6.0\t0.3\t// Special mark 1\n";
}

// The pixel, at one per point, of a point `inches` from the paper's corner.
QPoint pagePixel(QPointF inches)
{
    return (inches * 72).toPoint();
}

} // namespace

class tst_FrmPrintPlayslip : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempEnvironment> env;
    std::unique_ptr<FixtureDatabase> fixture;

    void queue(const QByteArray &text) const
    {
        env->makeFile(u"Documents/Quorvane v8 Files/Temp Files/printqueue.dat"_s, text);
    }
    void defineUserSlip(const QString &lotId, const QByteArray &text) const
    {
        env->makeFile(u"Documents/Quorvane v8 Files/Playslip Files/"_s + lotId + u".dat"_s, text);
    }
    static std::unique_ptr<frmPrintPlayslip> openLoaded()
    {
        auto w = std::make_unique<frmPrintPlayslip>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        return w;
    }
    static frmPrintPlayslip *shownPrintWindow()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<frmPrintPlayslip *>(top); window && window->isVisible())
                return window;
        }
        return nullptr;
    }
    static QString caption(frmPrintPlayslip &w) { return child<QGroupBox>(w, u"groupGamesToPrint"_s)->title(); }
    static QTreeWidget *sets(frmPrintPlayslip &w) { return child<QTreeWidget>(w, u"listNumbersToPrint"_s); }
    static QPushButton *print(frmPrintPlayslip &w) { return child<QPushButton>(w, u"btnPrint"_s); }
    static QString storedNudge(const QString &lotId)
    {
        const auto rs = GlobalModule::db()->SQLSelect(u"select NUDGE from LOTTERIES where LOTID = ?"_s, {lotId});
        return rs && !rs->atEnd() ? rs->Text(u"NUDGE"_s) : u"(none)"_s;
    }

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        env = std::make_unique<TempEnvironment>();
        env->makeFolder(u"Documents/Quorvane v8 Files/Playslip Files"_s);
        fixture = std::make_unique<FixtureDatabase>();
        FixtureDatabase::Lottery l001(u"Jack's Lotto"_s, u"L001"_s);
        l001.maxPool = 49;
        QVERIFY(fixture->addLottery(l001));
        FixtureDatabase::Lottery l002(u"Pick 3"_s, u"L002"_s);
        l002.lotteryType = 3;
        l002.numbersDrawn = 3;
        l002.minPool = 0;
        l002.maxPool = 9;
        QVERIFY(fixture->addLottery(l002));
        defineUserSlip(u"L001"_s, slipDefinition());
    }
    void cleanup()
    {
        fixture.reset();
        env.reset();
    }

    // 23 queued sets on slips of 10 boards print as 3 pages: every set's marks on its board,
    // the boards after the 23rd blank, the ticked special mark on every page and the unticked
    // one on none.
    void printsTheQueueWhereTheSlipPutsTheMarks()
    {
        QByteArray text = "L001\r\n";
        for (int i = 1; i <= 23; ++i)
            text += (i % 2 ? "01 17\r\n" : "1-17\n");
        queue(text);
        ScopedPrompter prompter;
        auto w = openLoaded();
        QTRY_COMPARE(w->windowTitle(), u"Print Playslip [L001]"_s);
        QCOMPARE(child<QLabel>(*w, u"labLottery"_s)->text(), u"Jack's Lotto"_s);
        QCOMPARE(caption(*w), u"23 Games to Print"_s);
        QCOMPARE(sets(*w)->topLevelItem(0)->text(1), u"01-17"_s);
        auto *specials = child<QTreeWidget>(*w, u"listSpecialMarks"_s);
        QCOMPARE(specials->topLevelItemCount(), 2);
        QCOMPARE(specials->topLevelItem(0)->checkState(0), Qt::Unchecked);
        specials->topLevelItem(0)->setCheckState(0, Qt::Checked);

        const QString pdf = env->root() + u"/slips.pdf"_s;
        prompter->queuePrintDialog(true, pdf);
        QTest::mouseClick(print(*w), Qt::LeftButton);
        QCOMPARE(prompter->messages(), QStringList());
        QCOMPARE(pdfPageCount(pdf), 3);

        for (int page = 1; page <= 3; ++page) {
            const QImage slip = pdfPageImage(pdf, 72, page);
            QVERIFY(!slip.isNull());
            auto marked = [&](QPointF inches) { return qGray(slip.pixel(pagePixel(inches))) < 128; };
            for (int slot = 1; slot <= 10; ++slot) {
                const QPointF board(((slot - 1) % 2) * 3.0, ((slot - 1) / 2) * 1.6);
                const bool filled = (page - 1) * 10 + slot <= 23;
                QCOMPARE(marked(board + QPointF(0.5, 1.0)), filled);  // number 1
                QCOMPARE(marked(board + QPointF(1.0, 1.4)), filled);  // number 17: column 3, row 3
                QVERIFY(!marked(board + QPointF(0.75, 1.0)));         // number 2 is not printed
            }
            QVERIFY(marked({6.0, 0.5}));
            QVERIFY(!marked({6.0, 0.3}));
        }

        // Copies are drawn by the printout itself: two copies are six slips.
        const QString twice = env->root() + u"/twice.pdf"_s;
        prompter->queuePrintDialog(true, twice, 2);
        QTest::mouseClick(print(*w), Qt::LeftButton);
        QCOMPARE(pdfPageCount(twice), 6);
    }

    // Print is offered only while a set is ticked, and the caption counts the ticked sets.
    void printOnlyWhileASetIsTicked()
    {
        queue("L001\n1 2 3\n4 5 6\n7 8 9\n");
        ScopedPrompter prompter;
        auto w = openLoaded();
        QTRY_COMPARE(caption(*w), u"3 Games to Print"_s);
        QVERIFY(print(*w)->isEnabled());
        QTest::mouseClick(child<QPushButton>(*w, u"btnSelectNone"_s), Qt::LeftButton);
        QCOMPARE(caption(*w), u"No Games to Print"_s);
        QVERIFY(!print(*w)->isEnabled());
        sets(*w)->topLevelItem(1)->setCheckState(0, Qt::Checked);
        QCOMPARE(caption(*w), u"1 Game to Print"_s);
        QVERIFY(print(*w)->isEnabled());
        QTest::mouseClick(child<QPushButton>(*w, u"btnSelectAll"_s), Qt::LeftButton);
        QCOMPARE(caption(*w), u"3 Games to Print"_s);

        queue("L001\n");
        QTest::mouseClick(child<QPushButton>(*w, u"btnReload"_s), Qt::LeftButton);
        QCOMPARE(caption(*w), u"No Games to Print"_s);
        QVERIFY(!print(*w)->isEnabled());

        queue("L001\n" + QByteArray("1 2 3\n").repeated(1234));
        QTest::mouseClick(child<QPushButton>(*w, u"btnReload"_s), Qt::LeftButton);
        QCOMPARE(caption(*w), QLocale().toString(1234) + u" Games to Print"_s);
    }

    // A set with a mark that has no place on the slip stops the print before the print dialog,
    // naming the set; so does a kind of lottery that has no slips.
    void refusesASetThatDoesNotBelong_data()
    {
        QTest::addColumn<QByteArray>("queueText");
        QTest::addColumn<QString>("named");
        QTest::newRow("outside the pool") << QByteArray("L001\n1 2 3\n1 50\n") << u"Set 2 (1-50)"_s;
        QTest::newRow("digit game with a two-digit number")
            << QByteArray("L002\n1 2 3\n4 10 6\n") << u"Set 2 (4-10-6)"_s;
        QTest::newRow("digit game with a fourth digit") << QByteArray("L002\n1 2 3\n4 5 6 7\n") << u"Set 2 (4-5-6-7)"_s;
    }
    void refusesASetThatDoesNotBelong()
    {
        QFETCH(QByteArray, queueText);
        QFETCH(QString, named);
        defineUserSlip(u"L002"_s, slipDefinition());
        queue(queueText);
        ScopedPrompter prompter;
        auto w = openLoaded();
        QTRY_VERIFY(print(*w)->isEnabled());
        QTest::mouseClick(print(*w), Qt::LeftButton);
        QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::PrintDialog).size(), 0);
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().startsWith(named), qPrintable(prompter->messages().first()));
        QVERIFY(prompter->messages().first().contains(u"Nothing was printed."_s));
    }

    // A queue that is gone closes the window; a lottery that cannot be found, or whose row holds
    // a type no lottery has, is refused with a message and leaves nothing to print.
    void queueProblems_data()
    {
        QTest::addColumn<QByteArray>("queueText"); // empty: no queue file
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no queue") << QByteArray() << u"There is nothing to print!"_s << true;
        QTest::newRow("lottery deleted") << QByteArray("L404\n1 2 3\n") << u"renamed or deleted"_s << false;
        QTest::newRow("empty LOTID") << QByteArray("\n1 2 3\n") << u"names no lottery"_s << false;
        QTest::newRow("kind of lottery without slips")
            << QByteArray("L003\n1 2 3\n") << u"its definition is damaged (LOTTERYTYPE is 17"_s << false;
    }
    void queueProblems()
    {
        QFETCH(QByteArray, queueText);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        FixtureDatabase::Lottery l003(u"Odd Game"_s, u"L003"_s);
        l003.lotteryType = 17;
        QVERIFY(fixture->addLottery(l003));
        defineUserSlip(l003.table, slipDefinition());
        if (!queueText.isEmpty())
            queue(queueText);
        ScopedPrompter prompter;
        auto w = openLoaded();
        QTRY_COMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(message), qPrintable(prompter->messages().first()));
        QCOMPARE(w->isVisible(), !closes);
        QCOMPARE(sets(*w)->topLevelItemCount(), 0);
        QVERIFY(!print(*w)->isEnabled());
        QCOMPARE(prompter->beeps(), 1);
    }

    // A missing definition offers the setup wizard; a user's definition that cannot be read is
    // reported and the program's own offered instead.
    void definitionProblems()
    {
        int wizards = 0;
        Features::registerOpener(u"frmPlaySlipWizard"_s, [&] { ++wizards; });
        queue("L002\n1 2 3\n");
        {
            ScopedPrompter prompter;
            prompter->queueAnswer(Answer::Action);
            auto w = openLoaded();
            QTRY_VERIFY(!w->isVisible());
            QCOMPARE(prompter->requestsOf(ScriptedPrompter::Kind::Ask).first().question.message,
                     u"No playslip setup file exists for this lottery."_s);
            QCOMPARE(wizards, 1);
        }
        defineUserSlip(u"L002"_s, "garbage\n");
        env->makeFile(u"App/Lottery Playslip Files/L002.dat"_s, slipDefinition());
        {
            ScopedPrompter prompter;
            prompter->queueAnswer(Answer::Action);
            auto w = openLoaded();
            QTRY_COMPARE(w->windowTitle(), u"Print Playslip [L002]"_s);
            const Question asked = prompter->requestsOf(ScriptedPrompter::Kind::Ask).first().question;
            QVERIFY(asked.message.contains(u"cannot be read"_s));
            QVERIFY(asked.explanation.contains(u"came with Quorvane"_s));
            QCOMPARE(caption(*w), u"1 Game to Print"_s);
        }
        QFile::remove(env->appFolder() + u"/Lottery Playslip Files/L002.dat"_s);
        {
            ScopedPrompter prompter;
            auto w = openLoaded(); // "No": no wizard, the window closes
            QTRY_VERIFY(!w->isVisible());
            QVERIFY(prompter->requestsOf(ScriptedPrompter::Kind::Ask).first().question.message.contains(
                u"cannot be read"_s));
            QCOMPARE(wizards, 1);
        }
    }

    // Asking for the window again while it is open brings it to the front and reads the new
    // queue, so the sets of an earlier queue are never printed by mistake.
    void reopeningReadsTheNewQueue()
    {
        frmPrintPlayslip::Register();
        queue("L001\n1 2 3\n");
        ScopedPrompter prompter;
        Features::open(u"frmPrintPlayslip"_s);
        QPointer<frmPrintPlayslip> first = shownPrintWindow();
        QVERIFY(first);
        auto &w = *first;
        QTRY_COMPARE(caption(w), u"1 Game to Print"_s);
        queue("L001\n4 5 6\n7 8 9\n");
        Features::open(u"frmPrintPlayslip"_s);
        QTRY_COMPARE(caption(w), u"2 Games to Print"_s);
        QCOMPARE(shownPrintWindow(), first.data());
        QCOMPARE(sets(w)->topLevelItem(0)->text(1), u"4-5-6"_s);
        w.close();
        QTRY_VERIFY(!first);
    }

    // The nudge fields show and take the user's decimal separator; the stored nudge has a point.
    void nudgeFieldsTakeTheUserForm()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(u"de_DE"_s));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        QVERIFY(GlobalModule::db()->SQLExecute(
            u"update LOTTERIES set NUDGE = '0.5-1-0.25-0' where LOTID = 'L001'"_s));
        queue("L001\n1 2 3\n");
        ScopedPrompter prompter;
        {
            auto w = openLoaded();
            auto *hor = child<QLineEdit>(*w, u"txtNudgeHor"_s);
            QTRY_COMPARE(hor->text(), u"0,500"_s);
            hor->selectAll();
            QTest::keyClicks(hor, u"0,015"_s);
            QCOMPARE(hor->text(), u"0,015"_s);
            w->close();
        }
        QCOMPARE(storedNudge(u"L001"_s), u"0.015-1-0.250-0"_s);

        // Millimetres too, with one zero before the comma as every length has ("0,00 mm").
        defineUserSlip(u"L001"_s, slipDefinition("A0:0\n"));
        QVERIFY(GlobalModule::db()->SQLExecute(
            u"update LOTTERIES set NUDGE = '00.00-0-01.25-1' where LOTID = 'L001'"_s) &&
            GlobalModule::db()->Commit());
        queue("L001\n1 2 3\n");
        {
            auto w = openLoaded();
            QTRY_COMPARE(child<QLabel>(*w, u"labUOM1"_s)->text(), u"mm"_s);
            QCOMPARE(child<QLineEdit>(*w, u"txtNudgeHor"_s)->text(), u"0,00"_s);
            QCOMPARE(child<QLineEdit>(*w, u"txtNudgeVer"_s)->text(), u"1,25"_s);
            w->close();
        }
    }

    // The nudge shows the lottery's stored one in the definition's unit and is stored on close
    // for the lottery whose definition was loaded; a lottery without a definition keeps its own.
    void nudgeIsStoredForTheLoadedLotteryOnly()
    {
        QVERIFY(GlobalModule::db()->SQLExecute(
            u"update LOTTERIES set NUDGE = '0.5-1-0.25-0' where LOTID in ('L001', 'L002')"_s));
        queue("L001\n1 2 3\n");
        ScopedPrompter prompter;
        {
            auto w = openLoaded();
            QTRY_COMPARE(child<QLineEdit>(*w, u"txtNudgeHor"_s)->text(), u"0.500"_s);
            QCOMPARE(child<QComboBox>(*w, u"popHorMove"_s)->currentText(), u"Right"_s);
            QCOMPARE(child<QLineEdit>(*w, u"txtNudgeVer"_s)->text(), u"0.250"_s);
            QCOMPARE(child<QComboBox>(*w, u"popVerMove"_s)->currentText(), u"Up"_s);
            QCOMPARE(child<QLabel>(*w, u"labUOM0"_s)->text(), u"Inches"_s);
            QTest::mouseClick(child<QToolButton>(*w, u"up"_s), Qt::LeftButton); // the horizontal arrows come first
            QCOMPARE(child<QLineEdit>(*w, u"txtNudgeHor"_s)->text(), u"0.501"_s);
            child<QComboBox>(*w, u"popVerMove"_s)->setCurrentIndex(1);
            w->close();
        }
        QCOMPARE(storedNudge(u"L001"_s), u"0.501-1-0.250-1"_s);

        queue("L002\n1 2 3\n"); // no definition: the question is answered "No"
        {
            auto w = openLoaded();
            QTRY_VERIFY(!w->isVisible());
        }
        QCOMPARE(storedNudge(u"L002"_s), u"0.5-1-0.25-0"_s);

        defineUserSlip(u"L001"_s, slipDefinition("A0:0\n")); // millimetres
        queue("L001\n1 2 3\n");
        {
            auto w = openLoaded();
            QTRY_COMPARE(child<QLabel>(*w, u"labUOM1"_s)->text(), u"mm"_s);
            QCOMPARE(child<QLineEdit>(*w, u"txtNudgeHor"_s)->text(), u"0.50"_s);
            w->close(); // nothing changed: nothing written
        }
        QCOMPARE(storedNudge(u"L001"_s), u"0.501-1-0.250-1"_s);
        QCOMPARE(prompter->messages(), QStringList());

        // A lottery deleted while the window is open: the nudge cannot be stored, and says so.
        {
            auto w = openLoaded();
            QTRY_COMPARE(w->windowTitle(), u"Print Playslip [L001]"_s);
            QTest::mouseClick(child<QPushButton>(*w, u"btnZero"_s), Qt::LeftButton);
            QVERIFY(GlobalModule::db()->SQLExecute(u"delete from LOTTERIES where LOTID = 'L001'"_s));
            w->close();
        }
        QCOMPARE(prompter->messages().size(), 1);
        QVERIFY2(prompter->messages().first().contains(u"could not be saved"_s), qPrintable(prompter->messages().first()));
    }
};

QTEST_MAIN(tst_FrmPrintPlayslip)
#include "tst_frmprintplayslip.moc"
