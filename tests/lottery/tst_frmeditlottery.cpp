#include "core/GlobalModule.h"
#include "core/ui/LotteryPickers.h"
#include "lottery/LotteryDefinition.h"
#include "lottery/ui/maintenance/frmEditLottery.h"
#include "platform/Database.h"
#include "support/FakeMainWindow.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"
#include "support/TempEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

const QString kSuccess = QStringLiteral("Changes successfully made to this lottery.");

// Every column of a LOTTERIES row, by name.
QVariantMap row(Database &db, const QString &table)
{
    QVariantMap values;
    const auto rs = db.SQLSelect(QStringLiteral("select * from LOTTERIES where LOTTERYTABLE = ?"), {table});
    if (rs && !rs->atEnd()) {
        for (int c = 0; c < rs->FieldCount(); ++c)
            values.insert(rs->columns().at(c), rs->rows().first().at(c));
    }
    return values;
}

// The window over four lotteries: "Lotto 49" (L000, 6/49 with a bonus ball from 1 to 26,
// drawn at "930" on Sunday and Saturday), "Two Pools" (L001, type 2), "Odd Lotto" (L002,
// drawn at 1955, with a bonus minimum of 2 and a pool maximum of 120 that no pop-up shows),
// "Member" (L003, a member of the virtual lottery "Evening (VL)", V004), "No Days" (L005,
// no drawing day) and "Odd Type" (L006, a type code no version knows, with bonus pools).
struct Fixture
{
    TempEnvironment env;
    ScopedPrompter prompter;
    FixtureDatabase fx;
    frmEditLottery *window = nullptr;
    QPointer<frmEditLottery> guard;
    FakeMainWindow main;

    ~Fixture() { delete guard.data(); }

    bool setUp()
    {
        FixtureDatabase::Lottery lotto;
        lotto.name = QStringLiteral("Lotto 49");
        lotto.table = QStringLiteral("L000");
        lotto.lotteryType = 1;
        lotto.numbersDrawn = 7;
        lotto.maxBonus1 = 26;
        lotto.minBonus1 = 1;
        lotto.drawingDays = 65;
        lotto.drawTime = QStringLiteral("930");
        FixtureDatabase::Lottery two;
        two.name = QStringLiteral("Two Pools");
        two.table = QStringLiteral("L001");
        two.lotteryType = 2;
        two.numbersDrawn = 7;
        two.minBonus1 = 1;
        two.maxBonus1 = 20;
        two.minBonus2 = 1;
        two.maxBonus2 = 10;
        FixtureDatabase::Lottery odd;
        odd.name = QStringLiteral("Odd Lotto");
        odd.table = QStringLiteral("L002");
        odd.lotteryType = 1;
        odd.maxPool = 120;
        odd.minBonus1 = 2;
        odd.maxBonus1 = 3;
        odd.drawTime = QStringLiteral("1955");
        FixtureDatabase::Lottery member;
        member.name = QStringLiteral("Member");
        member.table = QStringLiteral("L003");
        member.virtualMember = QStringLiteral("V004");
        FixtureDatabase::Lottery virtualLottery;
        virtualLottery.name = QStringLiteral("Evening (VL)");
        virtualLottery.table = QStringLiteral("V004");
        virtualLottery.tableType = QStringLiteral("V");
        FixtureDatabase::Lottery noDays;
        noDays.name = QStringLiteral("No Days");
        noDays.table = QStringLiteral("L005");
        noDays.drawingDays = 0;
        FixtureDatabase::Lottery oddType;
        oddType.name = QStringLiteral("Odd Type");
        oddType.table = QStringLiteral("L006");
        oddType.lotteryType = 99;
        oddType.minBonus1 = 1;
        oddType.maxBonus1 = 50;
        oddType.minBonus2 = 1;
        oddType.maxBonus2 = 60;
        if (!fx.isValid() || !fx.addLottery(lotto) || !fx.addLottery(two) || !fx.addLottery(odd) ||
            !fx.addLottery(member) || !fx.addLottery(virtualLottery) || !fx.addLottery(noDays) ||
            !fx.addLottery(oddType))
            return false;
        if (!fx.db().SQLExecute(QStringLiteral("update LOTTERIES set URL = 'https://lotto.example/49', "
                                               "PARAMETERS = 'p', REJ = 'r'")) ||
            !fx.db().Commit())
            return false;
        MainWindowHooks::registerMain(&main);
        window = new frmEditLottery;
        guard = window;
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

    void load(const QString &name) { window->popSelectLottery->setCurrentText(name); }
    void apply() { QTest::mouseClick(window->btnMakeChanges, Qt::LeftButton); }
    // The user picks `text` in `popup`, as a click in its list does.
    static void pick(QComboBox *popup, const QString &text)
    {
        const int index = popup->findText(text);
        popup->setCurrentIndex(index);
        Q_EMIT popup->activated(index);
    }
    int mask() const
    {
        int m = 0;
        for (int i = 0; i < 7; ++i)
            m |= window->chkDay[i]->isChecked() ? 1 << i : 0;
        return m;
    }
};

} // namespace

class TestFrmEditLottery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithNothingLoaded();
    void loadsTheChosenLottery();
    void firstRowDisablesTheEntries();
    void dayBoxesDriveMakeChanges();
    void appliesOnlyWhatTheUserChanged_data();
    void appliesOnlyWhatTheUserChanged();
    void appliesNewSettings();
    void refusals_data();
    void refusals();
    void failedStatementChangesNothing();
    void typedChangesAreAskedAboutOnClose_data();
    void typedChangesAreAskedAboutOnClose();
};

void TestFrmEditLottery::opensWithNothingLoaded()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmEditLottery *w = f.window;
    QCOMPARE(w->windowTitle(), QStringLiteral("Edit Lottery Settings"));
    QCOMPARE(w->size(), QSize(408, 486));
    QCOMPARE(w->popSelectLottery->currentText(), QStringLiteral("(Select lottery from this list)"));
    // The picker offers no virtual lottery.
    QCOMPARE(w->popSelectLottery->findText(QStringLiteral("Evening (VL)")), -1);
    // Nothing to rename or change before a lottery is chosen.
    for (QWidget *off : std::initializer_list<QWidget *>{
             w->btnMakeChanges, w->txtLotteryName, w->labLotteryName, w->chkDay[0], w->btnDaily,
             w->frameSettings, w->labTOD, w->popTimeOfDrawings, w->labURL, w->txtURL, w->popNumPoolMax})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(w->popBon1PoolMin->isHidden());
    QCOMPARE(w->popNumPoolMax->currentText(), QStringLiteral("9"));
    QCOMPARE(w->popBon1PoolMax->count(), 96);
    QCOMPARE(w->popTimeOfDrawings->count(), 96);
    QCOMPARE(w->popTimeOfDrawings->currentText(), QStringLiteral("1800 (6:00 pm)"));
    QCOMPARE(w->popTimeOfDrawings->itemText(1), QStringLiteral("0015 (0:15 am)"));
}

void TestFrmEditLottery::loadsTheChosenLottery()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmEditLottery *w = f.window;

    // A time that is no quarter hour leaves the choice as it was: 1800 at the first load.
    f.load(QStringLiteral("Odd Lotto"));
    QCOMPARE(w->popTimeOfDrawings->currentText(), QStringLiteral("1800 (6:00 pm)"));
    // Bounds no pop-up lists show no row.
    QCOMPARE(w->popNumPoolMax->currentIndex(), -1);
    QCOMPARE(w->popBon1PoolMin->currentIndex(), -1);

    f.load(QStringLiteral("Two Pools"));
    QVERIFY(w->popBon2PoolMax->isVisibleTo(w));
    QCOMPARE(w->popBon2PoolMax->currentText(), QStringLiteral("10"));

    f.load(QStringLiteral("Lotto 49"));
    QCOMPARE(w->txtLotteryName->text(), QStringLiteral("Lotto 49"));
    QCOMPARE(w->labLotteryType->text(), QStringLiteral("Lottery Type: Lotto with 1 bonus ball"));
    QCOMPARE(w->labNumbersDrawn->text(), QStringLiteral("Total Numbers Drawn: 7"));
    QCOMPARE(w->labNumbersPlayed->text(), QStringLiteral("Total Numbers Played: 6"));
    QCOMPARE(w->labDatabaseTable->text(), QStringLiteral("Database Table: L000"));
    QCOMPARE(w->popTimeOfDrawings->currentText(), QStringLiteral("0930 (9:30 am)"));
    QCOMPARE(w->popNumPoolMax->currentIndex(), 47);
    QCOMPARE(w->popNumPoolMax->currentText(), QStringLiteral("49"));
    QCOMPARE(w->popNumPoolMin->currentText(), QStringLiteral("1"));
    QCOMPARE(w->popBon1PoolMax->currentIndex(), 22);
    QCOMPARE(w->popBon1PoolMax->currentText(), QStringLiteral("26"));
    // The type-1 lottery hides the second bonus row again.
    QVERIFY(w->popBon1PoolMax->isVisibleTo(w));
    QVERIFY(!w->popBon2PoolMax->isVisibleTo(w));
    QCOMPARE(f.mask(), 65);
    QCOMPARE(w->txtURL->text(), QStringLiteral("https://lotto.example/49"));
    QVERIFY(w->btnMakeChanges->isEnabled());
    QVERIFY(w->popTimeOfDrawings->isEnabled());
    QVERIFY(w->popNumPoolMax->isEnabled());
}

void TestFrmEditLottery::firstRowDisablesTheEntries()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmEditLottery *w = f.window;
    f.load(QStringLiteral("Lotto 49"));
    w->popSelectLottery->setCurrentIndex(0);
    for (QWidget *off : std::initializer_list<QWidget *>{w->btnMakeChanges, w->frameDays, w->frameSettings,
                                                          w->txtLotteryName, w->labLotteryName, w->labTOD,
                                                          w->popTimeOfDrawings, w->labURL, w->txtURL})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    // The rest keeps the last lottery's values.
    QVERIFY(w->popNumPoolMax->isEnabled());
    QVERIFY(w->popBon1PoolMax->isVisibleTo(w));
    QCOMPARE(w->txtLotteryName->text(), QStringLiteral("Lotto 49"));
    QCOMPARE(f.mask(), 65);
}

void TestFrmEditLottery::dayBoxesDriveMakeChanges()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmEditLottery *w = f.window;
    f.load(QStringLiteral("Lotto 49"));
    QTest::mouseClick(w->chkDay[0], Qt::LeftButton);
    QVERIFY(w->btnMakeChanges->isEnabled());
    QTest::mouseClick(w->chkDay[6], Qt::LeftButton);
    QCOMPARE(f.mask(), 0);
    QVERIFY(!w->btnMakeChanges->isEnabled());
    QTest::mouseClick(w->btnDaily, Qt::LeftButton);
    QCOMPARE(f.mask(), 127);
    QVERIFY(w->btnMakeChanges->isEnabled());
    f.apply();
    QCOMPARE(f.prompter->messages(), QStringList{kSuccess});
    QCOMPARE(row(f.fx.db(), QStringLiteral("L000")).value(QStringLiteral("DRAWINGDAYS")).toInt(), 127);
    QCOMPARE(f.main.rebuilt, 1);
    QTRY_VERIFY(f.guard.isNull()); // closed after applying
}

// Changing only the web address writes back every other column as it was, including values
// no pop-up can show: a drawing time that is no quarter hour, bounds outside the lists, and
// the bonus pools of a type that has none, which the pop-ups still show from the lottery
// loaded before. A row of a type no lottery has is refused when loaded: nothing is written,
// least of all the bonus pools of the lottery loaded before.
void TestFrmEditLottery::appliesOnlyWhatTheUserChanged_data()
{
    QTest::addColumn<QStringList>("loads");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("refusal"); // empty: the change is applied
    QTest::newRow("as loaded") << QStringList{QStringLiteral("Lotto 49")} << QStringLiteral("L000")
                               << QString();
    QTest::newRow("time and bounds no pop-up shows")
        << QStringList{QStringLiteral("Odd Lotto")} << QStringLiteral("L002") << QString();
    QTest::newRow("unknown type after two bonus pools")
        << QStringList{QStringLiteral("Two Pools"), QStringLiteral("Odd Type")} << QStringLiteral("L006")
        << QStringLiteral(
               "The lottery \"Odd Type\" cannot be used: its definition is damaged (LOTTERYTYPE is 99, "
               "but a lottery type lies between 0 and 16).");
}

void TestFrmEditLottery::appliesOnlyWhatTheUserChanged()
{
    QFETCH(QStringList, loads);
    QFETCH(QString, table);
    QFETCH(QString, refusal);
    Fixture f;
    QVERIFY(f.setUp());
    QVariantMap expected = row(f.fx.db(), table);
    for (const QString &name : loads)
        f.load(name);
    if (!refusal.isEmpty()) {
        QCOMPARE(f.prompter->messages(), QStringList{refusal});
        QVERIFY(!f.window->btnMakeChanges->isEnabled());
        QCOMPARE(row(f.fx.db(), table), expected);
        return;
    }
    f.window->txtURL->setText(QStringLiteral("https://new.example"));
    f.apply();
    QCOMPARE(f.prompter->messages(), QStringList{kSuccess});
    expected[QStringLiteral("URL")] = QStringLiteral("https://new.example");
    // The time shown is written back in its four digits: "930", as an older database kept
    // 0930, is "0930" again.
    expected[QStringLiteral("DRAWTIME")] =
        LotteryTypes::padTime(expected.value(QStringLiteral("DRAWTIME")).toString());
    const QVariantMap after = row(f.fx.db(), table);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(after.value(it.key()).toString() == it.value().toString(), qPrintable(it.key()));
}

void TestFrmEditLottery::appliesNewSettings()
{
    Fixture f;
    QVERIFY(f.setUp());
    frmEditLottery *w = f.window;
    f.load(QStringLiteral("Odd Lotto"));
    f.window->txtLotteryName->setText(QStringLiteral("  Joe's \"Lotto\"  "));
    Fixture::pick(w->popTimeOfDrawings, QStringLiteral("2345 (11:45 pm)"));
    Fixture::pick(w->popNumPoolMax, QStringLiteral("59"));
    Fixture::pick(w->popBon1PoolMax, QStringLiteral("12"));
    for (int day : {0, 2, 4, 6}) // every day but Monday, Wednesday and Friday off
        QTest::mouseClick(w->chkDay[day], Qt::LeftButton);
    f.apply();
    QCOMPARE(f.prompter->messages(), QStringList{kSuccess});
    const QVariantMap after = row(f.fx.db(), QStringLiteral("L002"));
    QCOMPARE(after.value(QStringLiteral("LOTTERYNAME")).toString(), QStringLiteral("Joe's Lotto"));
    QCOMPARE(after.value(QStringLiteral("DRAWTIME")).toString(), QStringLiteral("2345"));
    QCOMPARE(after.value(QStringLiteral("MAXPOOLNUMBER")).toInt(), 59);
    QCOMPARE(after.value(QStringLiteral("MAXBONUSPOOLNUMBER1")).toInt(), 12);
    QCOMPARE(after.value(QStringLiteral("MINBONUSPOOLNUMBER1")).toInt(), 2); // not shown, not chosen
    QCOMPARE(after.value(QStringLiteral("DRAWINGDAYS")).toInt(), 42);
    QCOMPARE(after.value(QStringLiteral("PARAMETERS")).toString(), QStringLiteral("p"));
}

void TestFrmEditLottery::refusals_data()
{
    QTest::addColumn<QString>("lottery");
    QTest::addColumn<std::function<void(frmEditLottery *)>>("edit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("beeps");
    const auto rename = [](const QString &name) {
        return std::function<void(frmEditLottery *)>([name](frmEditLottery *w) { w->txtLotteryName->setText(name); });
    };
    QTest::newRow("member of a virtual lottery")
        << QStringLiteral("Member") << rename(QStringLiteral("Renamed"))
        << QStringLiteral("You cannot edit 'Member', because it is a member of the virtual lottery 'Evening (VL)'.\n\n"
                          "If you want to edit this lottery, then you must delete the virtual lottery 'Evening (VL)' "
                          "first, using the Delete Virtual Lottery function.")
        << 1;
    QTest::newRow("empty name") << QStringLiteral("Lotto 49") << rename(QStringLiteral(" \"\" "))
                                << QStringLiteral("Please enter a name for this lottery.") << 1;
    QTest::newRow("another lottery's name in other letter case")
        << QStringLiteral("Lotto 49") << rename(QStringLiteral("two POOLS"))
        << QStringLiteral("\"two POOLS\" already exists. Please choose another name.") << 0;
    QTest::newRow("invalid character")
        << QStringLiteral("Lotto 49") << rename(QStringLiteral("Lotto 49!"))
        << QStringLiteral("Unable to rename your lottery: the lottery name you entered is invalid.\n\n"
                          "Please ensure the lottery name consists only of letters, numbers, spaces and dashes.")
        << 0;
    // Loaded without drawing days, "Make Changes" is enabled all the same.
    QTest::newRow("no drawing day") << QStringLiteral("No Days")
                                    << std::function<void(frmEditLottery *)>([](frmEditLottery *) {})
                                    << QStringLiteral("You haven't selected any drawing days for this lottery.") << 1;
    QTest::newRow("pool smaller than the numbers drawn")
        << QStringLiteral("Lotto 49") << std::function<void(frmEditLottery *)>([](frmEditLottery *w) {
               Fixture::pick(w->popNumPoolMax, QStringLiteral("5"));
           })
        << QStringLiteral("The number pool from 1 to 5 holds fewer numbers than the 6 this lottery draws from it. "
                          "Please choose a larger pool.")
        << 1;
}

void TestFrmEditLottery::refusals()
{
    QFETCH(QString, lottery);
    QFETCH(std::function<void(frmEditLottery *)>, edit);
    QFETCH(QString, message);
    QFETCH(int, beeps);
    Fixture f;
    QVERIFY(f.setUp());
    const QVariantMap before = row(f.fx.db(), QStringLiteral("L000"));
    const QVariantMap memberBefore = row(f.fx.db(), QStringLiteral("L003"));
    f.load(lottery);
    edit(f.window);
    f.apply();
    QCOMPARE(f.prompter->messages(), QStringList{message});
    QCOMPARE(f.prompter->beeps(), beeps);
    QCOMPARE(row(f.fx.db(), QStringLiteral("L000")), before);
    QCOMPARE(row(f.fx.db(), QStringLiteral("L003")), memberBefore);
    QVERIFY(f.window->isVisible()); // stays open for a correction
    QVERIFY(f.window->btnMakeChanges->isEnabled());
    QCOMPARE(f.main.rebuilt, 0);
}

// A name changed only in its own letter case is no clash; a statement the database refuses
// shows its message, no success, and leaves the row as it was.
void TestFrmEditLottery::failedStatementChangesNothing()
{
    Fixture f;
    QVERIFY(f.setUp());
    const QVariantMap before = row(f.fx.db(), QStringLiteral("L000"));
    QVERIFY(f.fx.db().SQLExecute(QStringLiteral("create trigger stop before update on LOTTERIES "
                                                 "begin select raise(abort, 'the row is locked'); end")));
    QVERIFY(f.fx.db().Commit());
    f.load(QStringLiteral("Lotto 49"));
    f.window->txtLotteryName->setText(QStringLiteral("LOTTO 49"));
    f.apply();
    QCOMPARE(f.prompter->messages(), QStringList{QStringLiteral("the row is locked")});
    QCOMPARE(row(f.fx.db(), QStringLiteral("L000")), before);
    QVERIFY(!f.fx.db().InTransaction());
    QCOMPARE(f.main.rebuilt, 1);
}

// A rename typed but not made is asked about when the window closes by its close box (or
// File > Close, or the end of the program): Cancel keeps the window and the rename, Discard
// closes it with nothing changed, Save makes the change first and closes only once it is
// made. The window's own Cancel, and Escape, drop it without a question.
void TestFrmEditLottery::typedChangesAreAskedAboutOnClose_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how"); // "close box", "Cancel" or "Escape"
    QTest::addColumn<int>("answer");  // to the question, when one is asked
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("name"); // the lottery's name afterwards
    const QString renamed = QStringLiteral("Lotto Renamed"), kept = QStringLiteral("Lotto 49");
    QTest::newRow("close box, Cancel") << renamed << "close box" << int(Answer::Cancel) << false << kept;
    QTest::newRow("close box, Discard") << renamed << "close box" << int(Answer::Alternate) << true << kept;
    QTest::newRow("close box, Save") << renamed << "close box" << int(Answer::Action) << true << renamed;
    QTest::newRow("close box, Save refused") << QString() << "close box" << int(Answer::Action) << false << kept;
    QTest::newRow("Cancel button") << renamed << "Cancel" << -1 << true << kept;
    QTest::newRow("Escape") << renamed << "Escape" << -1 << true << kept;
    QTest::newRow("nothing typed") << kept << "close box" << -1 << true << kept;
}

void TestFrmEditLottery::typedChangesAreAskedAboutOnClose()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, name);
    Fixture f;
    QVERIFY(f.setUp());
    f.load(QStringLiteral("Lotto 49"));
    f.window->txtLotteryName->setText(typed);
    if (answer >= 0)
        f.prompter->queueAnswer(Answer(answer));
    if (how == QLatin1String("close box"))
        f.window->close();
    else if (how == QLatin1String("Cancel"))
        QTest::mouseClick(f.window->btnCancel, Qt::LeftButton);
    else
        QTest::keyClick(f.window->txtLotteryName, Qt::Key_Escape);
    const auto asked = f.prompter->requestsOf(ScriptedPrompter::Kind::Ask);
    QCOMPARE(asked.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0) {
        QCOMPARE(asked.first().question.title, QStringLiteral("Edit Lottery Settings"));
        QCOMPARE(asked.first().question.message,
                 QStringLiteral("The changes to the settings of \"Lotto 49\" have not been made."));
    }
    if (closes)
        QTRY_VERIFY(f.guard.isNull());
    else
        QVERIFY(f.window->isVisible() && f.window->txtLotteryName->text() == typed);
    QCOMPARE(row(f.fx.db(), QStringLiteral("L000")).value(QStringLiteral("LOTTERYNAME")).toString(), name);
}

QTEST_MAIN(TestFrmEditLottery)
#include "tst_frmeditlottery.moc"
