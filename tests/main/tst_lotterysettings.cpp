/*
 * Tests how a lottery's rejected numbers and assertion ranges are cleaned, parsed, edited in their
 * two windows and stored in the REJ and ASSERTCALC columns of LOTTERIES. The data-driven tests
 * call the text helpers directly. The window tests build their own Fixture, open a window through
 * its Edit function, drive the child widgets by object name and then read the column back with
 * SQL. Two lotteries are present so that a save reaching the wrong row shows up. An accepted or
 * cancelled window deletes itself, so those tests wait for a QPointer to become null before they
 * check the database.
 */
#include "main/AssertionRanges.h"
#include "main/Game.h"
#include "main/RejectionList.h"
#include "main/ui/frmSetCalc.h"
#include "main/ui/frmSetRejectors.h"
#include "platform/Database.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"
#include "support/TestLocale.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString kName = QStringLiteral("Joe's Lotto");
const QString kLotId = QStringLiteral("L'001"); // an apostrophe must not reach the SQL text

// "Joe's Lotto" (LOTID L'001) and "Other" (L002) with the given REJ and ASSERTCALC.
struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    Game game;

    // Inserts both lotteries, then sets the columns under test by LOTTERYTABLE. The && chain stops
    // at the first failure, so the commit is reached only when every step worked. An argument left
    // out is an invalid QVariant, for a column that was never set. L002 gets REJ '5' and
    // ASSERTCALC '1' as marks that an update meant for the other lottery must leave alone.
    bool setUp(const QVariant &rej = {}, const QVariant &assertCalc = {})
    {
        FixtureDatabase::Lottery joe;
        joe.name = kName;
        joe.table = QStringLiteral("L001");
        FixtureDatabase::Lottery other;
        other.name = QStringLiteral("Other");
        other.table = QStringLiteral("L002");
        game.GameName = kName;
        return fx.isValid() && fx.addLottery(joe) && fx.addLottery(other) &&
               fx.db().SQLExecute(QStringLiteral("update LOTTERIES set LOTID = ?, REJ = ?, ASSERTCALC = ? "
                                                 "where LOTTERYTABLE = 'L001'"),
                                  {kLotId, rej, assertCalc}) &&
               fx.db().SQLExecute(QStringLiteral("update LOTTERIES set REJ = '5', ASSERTCALC = '1' "
                                                 "where LOTTERYTABLE = 'L002'")) &&
               fx.db().Commit();
    }
    // The column name goes in through arg() because SQL can't bind an identifier, while the table
    // value is bound. A NULL column reads as an empty string, so a failed select or a missing row
    // returns "<no row>" to stay distinct from it.
    QString column(const char *name, const QString &table = QStringLiteral("L001")) const
    {
        const auto rows = fx.db().SQLSelect(
            QStringLiteral("select %1 from LOTTERIES where LOTTERYTABLE = ?").arg(QLatin1String(name)),
            {table});
        return rows && !rows->atEnd() ? rows->IdxField(1).toString() : QStringLiteral("<no row>");
    }
    // From now on every change of LOTTERIES fails.
    bool refuseUpdates() const
    {
        // The trigger is committed at once so that a rollback after a refused update doesn't
        // remove it too. The text given to raise() is what the error test looks for in the message
        // shown to the user.
        return fx.db().SQLExecute(QStringLiteral("create trigger REFUSE before update on LOTTERIES "
                                                 "begin select raise(abort, 'disk is full'); end")) &&
               fx.db().Commit();
    }
};

// Searches the whole widget tree below the window. A missing name ends the test program through
// qFatal, so callers can use the result without a null check.
template <typename T> T *child(QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no child %s", qPrintable(name));
    return found;
}

// Sends a real mouse press and release, so a disabled button would ignore it, as it would for a
// user.
void click(QWidget *window, const char *button)
{
    QTest::mouseClick(child<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
}

} // namespace

class TestLotterySettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all the tests. The expected texts with a decimal point depend on this
    // locale; the test of other number forms sets its own.
    void initTestCase() { useEnglishLocale(); }
    void fixString_data();
    void fixString();
    void rejectionListRoundTrip();
    void rejectionListCancelAndNeverSet();
    void fix_data();
    void fix();
    void parse_data();
    void parse();
    void assertionRangesRoundTrip();
    void assertionBoundsInTheUserForm_data();
    void assertionBoundsInTheUserForm();
    void assertionWindowWithoutLottery();
    void databaseErrorKeepsTheEdits();
};

void TestLotterySettings::fixString_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blank after each comma") << QStringLiteral("3, 14, 27") << QStringLiteral("3,14,27");
    // A blank separates two numbers only where no comma does: "1 2" gains a comma, while "3, 14"
    // in the row above keeps just the one it has.
    QTest::newRow("blank between numbers") << QStringLiteral("1 2") << QStringLiteral("1,2");
    QTest::newRow("blanks and tabs around") << QStringLiteral("  12 \t ,  3  ") << QStringLiteral("12,3");
    // Dropped characters don't separate numbers, so 5 and 7 run together into 57.
    QTest::newRow("signs and letters dropped") << QStringLiteral("-5;x7") << QStringLiteral("57");
    // Leading zeros, repeated numbers and empty entries stay; the cleaning does not normalise the
    // list.
    QTest::newRow("commas and zeros as typed") << QStringLiteral(",07,,7,") << QStringLiteral(",07,,7,");
    // U+0663 is a digit in Unicode's sense, so a test such as QChar::isDigit would wrongly let it
    // through.
    QTest::newRow("other scripts' digits") << QStringLiteral("4\u0663") << QStringLiteral("4");
    QTest::newRow("empty") << QString() << QString();
}

void TestLotterySettings::fixString()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(RejectionList::FixString(typed), stored);
}

void TestLotterySettings::rejectionListRoundTrip()
{
    Fixture f;
    QVERIFY(f.setUp(QStringLiteral("07,9")));
    QPointer<frmSetRejectors> window = frmSetRejectors::Edit(nullptr, f.game);
    QCOMPARE(window->windowTitle(), QStringLiteral("Set Rejectors"));
    QCOMPARE(window->LOTID(), kLotId);
    auto *text = child<QLineEdit>(window, QStringLiteral("txtString"));
    QCOMPARE(text->text(), QStringLiteral("07,9"));

    text->setText(QStringLiteral("1 2, 33"));
    // Showing the open window again keeps what was typed.
    QCOMPARE(frmSetRejectors::Edit(nullptr, f.game), window.data());
    QCOMPARE(text->text(), QStringLiteral("1 2, 33"));

    click(window, "btnAccept");
    // Keeps the event loop running until the window is deleted, since the deletion does not happen
    // within the click itself.
    QTRY_VERIFY(!window);
    QCOMPARE(f.column("REJ"), QStringLiteral("1,2,33"));
    QCOMPARE(f.column("REJ", QStringLiteral("L002")), QStringLiteral("5"));
    QCOMPARE(f.prompter->requests().size(), 0);
}

void TestLotterySettings::rejectionListCancelAndNeverSet()
{
    Fixture f;
    QVERIFY(f.setUp());
    QPointer<frmSetRejectors> window = frmSetRejectors::Edit(nullptr, f.game);
    auto *text = child<QLineEdit>(window, QStringLiteral("txtString"));
    QCOMPARE(text->text(), QString());
    text->setText(QStringLiteral("4"));
    click(window, "btnCancel");
    QTRY_VERIFY(!window);
    // REJ was never set, so an empty text here means that the typed 4 was not written.
    QCOMPARE(f.column("REJ"), QString());

    // The next opening loads afresh.
    window = frmSetRejectors::Edit(nullptr, f.game);
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtString"))->text(), QString());
    window->close();
}

void TestLotterySettings::fix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("canonical");
    QTest::newRow("blanks and zeros") << QStringLiteral(" 012.50 ") << QStringLiteral("12.5");
    QTest::newRow("below one") << QStringLiteral(".5") << QStringLiteral("0.5");
    QTest::newRow("whole") << QStringLiteral("7") << QStringLiteral("7");
    QTest::newRow("negative") << QStringLiteral("-3") << QStringLiteral("-3");
    // Text that is no number becomes "0" and not an empty field, as the next two rows show as
    // well.
    QTest::newRow("lone minus") << QStringLiteral("-") << QStringLiteral("0");
    QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("0");
    QTest::newRow("empty") << QString() << QStringLiteral("0");
    QTest::newRow("exponent") << QStringLiteral("1e3") << QStringLiteral("1000");
}

void TestLotterySettings::fix()
{
    QFETCH(QString, typed);
    QFETCH(QString, canonical);
    QCOMPARE(AssertionRanges::Fix(typed), canonical);
}

void TestLotterySettings::parse_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("firstFrom");
    QTest::addColumn<QString>("lastTo");

    // A stored value has 23 fields: the mask, eleven lower bounds and eleven upper bounds. These
    // 22 zeros follow a mask to complete it.
    const QString zeros22 = QStringLiteral(",0").repeated(22);
    QTest::newRow("empty") << QString() << 0 << QStringLiteral("0") << QStringLiteral("0");
    // One field short, or one too many in the next row, discards the whole value: the mask comes
    // back as 0 although the first field is 3.
    QTest::newRow("22 fields") << QStringLiteral("3") + QStringLiteral(",5").repeated(21) << 0
                               << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("24 fields") << QStringLiteral("3") + QStringLiteral(",5").repeated(23) << 0
                               << QStringLiteral("0") << QStringLiteral("0");
    // 2049 is 2048 + 1, that is bits 11 and 0. Only bits 0 to 10 belong to the eleven rows, so 1
    // remains.
    QTest::newRow("bits above 10 ignored")
        << QStringLiteral("2049") + zeros22 << 1 << QStringLiteral("0") << QStringLiteral("0");
    // The count is 1 + 1 + 20 + 1 = 23 fields. The first lower bound and the last upper bound are
    // checked, so a shift in splitting the two halves would show.
    QTest::newRow("fields through Fix")
        << QStringLiteral("4, 012.50") + QStringLiteral(",x").repeated(20) + QStringLiteral(",.5") << 4
        << QStringLiteral("12.5") << QStringLiteral("0.5");
}

void TestLotterySettings::parse()
{
    QFETCH(QString, stored);
    QFETCH(int, mask);
    QFETCH(QString, firstFrom);
    QFETCH(QString, lastTo);
    const AssertionRanges::Ranges ranges = AssertionRanges::Parse(stored);
    QCOMPARE(ranges.mask, mask);
    QCOMPARE(ranges.from.front(), firstFrom);
    QCOMPARE(ranges.to.back(), lastTo);
}

void TestLotterySettings::assertionRangesRoundTrip()
{
    Fixture f;
    // Were this value accepted, the mask 1 would tick the first box and the bounds would read 9,
    // which the loop below rules out.
    QVERIFY(f.setUp({}, QStringLiteral("1") + QStringLiteral(",9").repeated(23))); // 24 fields: defaults
    QPointer<frmSetCalc> window = frmSetCalc::Edit(nullptr, f.game);
    QCOMPARE(window->LOTID(), kLotId);
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("labLotteryName"))->text(), kName);
    QVERIFY(child<QPushButton>(window, QStringLiteral("btnSave"))->isEnabled());
    for (int i = 0; i < frmSetCalc::Rows; ++i) {
        QVERIFY(!child<QCheckBox>(window, QStringLiteral("chkVal%1").arg(i))->isChecked());
        QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtTo%1").arg(i))->text(), QStringLiteral("0"));
    }

    // "Arithmetic Mean" 10 to 30 and "Range" 5 to 40; the Range fields take four digits only.
    child<QCheckBox>(window, QStringLiteral("chkVal0"))->setChecked(true);
    child<QLineEdit>(window, QStringLiteral("txtFrom0"))->setText(QStringLiteral("10"));
    child<QLineEdit>(window, QStringLiteral("txtTo0"))->setText(QStringLiteral("30"));
    child<QCheckBox>(window, QStringLiteral("chkVal5"))->setChecked(true);
    auto *rangeFrom = child<QLineEdit>(window, QStringLiteral("txtFrom5"));
    // The field already holds "0", and typed keys would be added to that text.
    rangeFrom->clear();
    QTest::keyClicks(rangeFrom, QStringLiteral("5x"));
    auto *rangeTo = child<QLineEdit>(window, QStringLiteral("txtTo5"));
    rangeTo->clear();
    // Typed key by key because the input limit acts on typing: the fifth digit is refused, which
    // leaves 4012.
    QTest::keyClicks(rangeTo, QStringLiteral("40123"));
    QCOMPARE(rangeFrom->text(), QStringLiteral("5"));
    QCOMPARE(rangeTo->text(), QStringLiteral("4012"));
    rangeTo->setText(QStringLiteral("40"));

    click(window, "btnSave");
    QTRY_VERIFY(!window);
    // Ticked rows 0 and 5 give the mask 1 + 32 = 33. Counting fields from 0, row i has its lower
    // bound in field 1 + i and its upper bound in field 12 + i, so 5 is in field 6, 30 in field 12
    // and 40 in field 17.
    QCOMPARE(f.column("ASSERTCALC"), QStringLiteral("33,10,0,0,0,0,5,0,0,0,0,0,30,0,0,0,0,40,0,0,0,0,0"));
    QCOMPARE(f.column("ASSERTCALC", QStringLiteral("L002")), QStringLiteral("1"));

    // Read back into a fresh window.
    window = frmSetCalc::Edit(nullptr, f.game);
    QVERIFY(child<QCheckBox>(window, QStringLiteral("chkVal5"))->isChecked());
    QVERIFY(!child<QCheckBox>(window, QStringLiteral("chkVal6"))->isChecked());
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtTo0"))->text(), QStringLiteral("30"));
    click(window, "btnCancel");
    QTRY_VERIFY(!window);
    QCOMPARE(f.prompter->requests().size(), 0);
}

void TestLotterySettings::assertionBoundsInTheUserForm_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("German") << QStringLiteral("de_DE") << QStringLiteral("2,5") << QStringLiteral("12,75");
    QTest::newRow("French") << QStringLiteral("fr_FR") << QStringLiteral("2,5") << QStringLiteral("12,75");
    // Arabic-Indic digits around U+066B, the Arabic decimal separator: 2.5 is typed and 12.75
    // shown.
    QTest::newRow("Arabic") << QStringLiteral("ar_EG") << QStringLiteral("\u0662\u066B\u0665")
                            << QStringLiteral("\u0661\u0662\u066B\u0667\u0665");
    QTest::newRow("English") << QStringLiteral("en_US") << QStringLiteral("2.5") << QStringLiteral("12.75");
}

void TestLotterySettings::assertionBoundsInTheUserForm()
{
    QFETCH(QString, language);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // Must be in force before the window opens, because the stored bounds are turned into the
    // user's form when the fields are filled.
    const ScopedLocale scoped{QLocale(language)};
    Fixture f;
    QVERIFY(f.setUp({}, QStringLiteral("1,12.75") + QStringLiteral(",0").repeated(21)));
    QPointer<frmSetCalc> window = frmSetCalc::Edit(nullptr, f.game);
    // The stored bound is shown as the user writes numbers, and a typed one is stored with a
    // point: a decimal comma is neither a field separator nor the end of the number.
    QCOMPARE(child<QLineEdit>(window, QStringLiteral("txtFrom0"))->text(), shown);
    child<QLineEdit>(window, QStringLiteral("txtFrom1"))->setText(typed);
    click(window, "btnSave");
    QTRY_VERIFY(!window);
    // The mask stays 1 because row 1 was never ticked, yet its bound 2.5 is stored. The untouched
    // 12.75 also survives being shown with another separator and read back.
    QCOMPARE(f.column("ASSERTCALC"), QStringLiteral("1,12.75,2.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"));
}

void TestLotterySettings::assertionWindowWithoutLottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    Game none;
    none.GameName = QStringLiteral("(Select lottery from this list)");
    QPointer<frmSetCalc> window = frmSetCalc::Edit(nullptr, none);
    // Makes the edited state differ from the defaults, so there is something to save. With no
    // matching lottery, the window still closes without a message and both rows stay as they were.
    child<QCheckBox>(window, QStringLiteral("chkVal1"))->setChecked(true);
    click(window, "btnSave");
    QTRY_VERIFY(!window);
    QCOMPARE(f.column("ASSERTCALC"), QString());
    QCOMPARE(f.column("ASSERTCALC", QStringLiteral("L002")), QStringLiteral("1"));
    QCOMPARE(f.prompter->requests().size(), 0);
}

// A change the database refuses is reported, and the window stays open with what the user
// typed, so that it can be accepted again once the cause is gone.
void TestLotterySettings::databaseErrorKeepsTheEdits()
{
    Fixture f;
    QVERIFY(f.setUp(QStringLiteral("9")));
    QPointer<frmSetRejectors> rejectors = frmSetRejectors::Edit(nullptr, f.game);
    QPointer<frmSetCalc> ranges = frmSetCalc::Edit(nullptr, f.game);
    child<QLineEdit>(rejectors, QStringLiteral("txtString"))->setText(QStringLiteral("1 2"));
    child<QLineEdit>(ranges, QStringLiteral("txtFrom3"))->setText(QStringLiteral("12"));
    QVERIFY(f.refuseUpdates());

    click(rejectors, "btnAccept");
    click(ranges, "btnSave");
    // Carries out any deletion the clicks may have scheduled. Without this, a window about to
    // vanish would still pass the visibility checks below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(rejectors && rejectors->isVisible());
    QVERIFY(ranges && ranges->isVisible());
    QCOMPARE(child<QLineEdit>(rejectors, QStringLiteral("txtString"))->text(), QStringLiteral("1 2"));
    QCOMPARE(child<QLineEdit>(ranges, QStringLiteral("txtFrom3"))->text(), QStringLiteral("12"));
    QCOMPARE(f.prompter->messages().size(), 2);
    QVERIFY(f.prompter->messages().constFirst().contains(QStringLiteral("disk is full")));
    QCOMPARE(f.column("REJ"), QStringLiteral("9"));
    QCOMPARE(f.column("ASSERTCALC"), QString());
    // A refused save must not leave its transaction open, or later work on this connection would
    // become part of it.
    QVERIFY(!f.fx.db().InTransaction());

    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("drop trigger REFUSE")) && f.fx.db().Commit());
    // The same two windows are used again with nothing retyped, which proves that the kept edits
    // can still be saved.
    click(rejectors, "btnAccept");
    click(ranges, "btnSave");
    QTRY_VERIFY(!rejectors && !ranges);
    QCOMPARE(f.column("REJ"), QStringLiteral("1,2"));
    // Field 4 is the lower bound of row 3, and the leading 0 is the mask with no row ticked.
    QVERIFY(f.column("ASSERTCALC").startsWith(QStringLiteral("0,0,0,0,12,")));
}

// Supplies a main() with a QApplication, which the widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestLotterySettings)
#include "tst_lotterysettings.moc"
