/*
 * Checks the dialog helpers of GlobalModule without a user: a ScopedPrompter receives the answers
 * in advance and afterwards returns the requests it was given. InputBox and CustomPopUp are tested
 * for how they turn an answer or a Cancel into a return value and for what they pass on to the
 * prompter. GetLotteryTableName also needs lotteries, which come from a FixtureDatabase filled by
 * the test. Answers must be queued before the call, since the call returns with the answer already
 * processed. Several tests also follow Modul, the global code that some of these routines set and
 * others leave alone.
 */
#include "core/Dialogs.h"
#include "core/GlobalModule.h"
#include "support/FixtureDatabase.h"
#include "support/ScriptedPrompter.h"

#include <QTest>

#include <optional>
#include <tuple>

using Kind = ScriptedPrompter::Kind;

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inputBox_data();
    void inputBox();
    void inputBoxAsks();
    void customPopUp_data();
    void customPopUp();
    void lotteryTable_data();
    void lotteryTable();
    void lotteryChooserEmptyMessage_data();
    void lotteryChooserEmptyMessage();
    void lotteryChooserUnknownMode_data();
    void lotteryChooserUnknownMode();
    void lotteryTableWithoutDatabase();
};

void TestDialogs::inputBox_data()
{
    QTest::addColumn<std::optional<QString>>("typed"); // nothing: Cancel
    QTest::addColumn<QString>("answer");

    QTest::newRow("typed text") << std::optional<QString>(QStringLiteral(" 12 ")) << " 12 ";
    // An optional holding an empty text stands for OK, one holding nothing for Cancel. InputBox
    // returns an empty string for both, so its caller cannot tell them apart.
    QTest::newRow("OK on an empty field") << std::optional<QString>(QString()) << "";
    QTest::newRow("Cancel") << std::optional<QString>() << "";
    // A character of code 3 counts as no answer when it is the entire text; after an a it is kept,
    // and both characters come back.
    QTest::newRow("code 3 alone is no answer") << std::optional<QString>(QString(QChar(3))) << "";
    QTest::newRow("code 3 within a text stays")
        << std::optional<QString>(QStringLiteral("a") + QChar(3)) << QString(QStringLiteral("a") + QChar(3));
}

void TestDialogs::inputBox()
{
    QFETCH(std::optional<QString>, typed);
    QFETCH(QString, answer);

    ScopedPrompter prompter;
    if (typed)
        prompter->queueText(*typed);
    else
        prompter->queueTextCancel();
    QCOMPARE(GlobalModule::InputBox(QStringLiteral("Key?"), QString(), 0, QString(), QStringLiteral("Key")),
             answer);
    QCOMPARE(prompter->unanswered(), 0);
}

void TestDialogs::inputBoxAsks()
{
    ScopedPrompter prompter;
    prompter->queueText(QStringLiteral("26"));
    // A code other than 09B, so that the last check proves InputBox set it.
    GlobalModule::Modul = QStringLiteral("1A2");
    GlobalModule::InputBox(
        QStringLiteral("Please enter the number of discrete suggestions you want to generate."),
        QStringLiteral("26"), 6, QStringLiteral("######"), QStringLiteral("Suggestions to Generate"));

    const auto asked = prompter->requestsOf(Kind::InputText);
    QCOMPARE(asked.size(), 1);
    const TextInput &input = asked.first().input;
    // Prompt, default, mask and title are all strings, so swapped arguments would still compile;
    // their distinct values catch that here.
    QCOMPARE(input.prompt,
             QStringLiteral("Please enter the number of discrete suggestions you want to generate."));
    QCOMPARE(input.defaultValue, QStringLiteral("26"));
    QCOMPARE(input.maxLength, 6);
    QCOMPARE(input.mask, QStringLiteral("######"));
    QCOMPARE(input.title, QStringLiteral("Suggestions to Generate"));
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("09B"));
}

void TestDialogs::customPopUp_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<std::optional<int>>("picked"); // position in the list shown; nothing: Cancel
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("result");

    const QStringList delays{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")};
    // Positions count from 0, results from 1: position 1 in 5,10,15 is the 10 and gives 2. That
    // leaves 0 free to mean Cancel.
    QTest::newRow("10 of 5,10,15") << "5,10,15" << std::optional<int>(1) << delays << 2;
    QTest::newRow("Cancel") << "5,10,15" << std::optional<int>() << delays << 0;
    // Splitting at the commas neither drops empty parts nor trims blanks: "a,, b" makes three
    // entries, and position 2 gives 3.
    QTest::newRow("empty entry and blank kept")
        << "a,, b" << std::optional<int>(2)
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral(" b")} << 3;
    QTest::newRow("no comma, one entry")
        << "only" << std::optional<int>(0) << QStringList{QStringLiteral("only")} << 1;
    // Two entries have the positions 0 and 1. Position 2 is past the end and gives 0, as Cancel
    // does, instead of 3.
    QTest::newRow("an answer outside the list")
        << "5,10" << std::optional<int>(2) << QStringList{QStringLiteral("5"), QStringLiteral("10")} << 0;
}

void TestDialogs::customPopUp()
{
    QFETCH(QString, values);
    QFETCH(std::optional<int>, picked);
    QFETCH(QStringList, shown);
    QFETCH(int, result);

    ScopedPrompter prompter;
    if (picked)
        prompter->queueChoice(*picked);
    else
        prompter->queueChoiceCancel();
    GlobalModule::Modul = QStringLiteral("1A2");

    QCOMPARE(GlobalModule::CustomPopUp(QStringLiteral("Select Delay"),
                                       QStringLiteral("Select Delay (in Seconds)"), QStringLiteral("OK"),
                                       values),
             result);
    const auto asked = prompter->requestsOf(Kind::Choose);
    QCOMPARE(asked.size(), 1);
    const ChoiceInput &choice = asked.first().choice;
    QCOMPARE(choice.choices, shown);
    QCOMPARE(choice.title, QStringLiteral("Select Delay"));
    QCOMPARE(choice.prompt, QStringLiteral("Select Delay (in Seconds)"));
    QCOMPARE(choice.buttonCaption, QStringLiteral("OK"));
    // CustomPopUp passes no placeholder, whereas the lottery chooser sends one with its list.
    QVERIFY(choice.placeholder.isEmpty());
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("1A2")); // left to the caller
}

void TestDialogs::lotteryTable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<std::optional<int>>("picked");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("table");

    // Alpha comes first although the test adds it after Joe's Lotto: the list is ordered by name,
    // not by insertion.
    const QStringList lotto{QStringLiteral("Alpha"), QStringLiteral("Joe's Lotto")};
    // Position 1 is Joe's Lotto, whose table L002 is returned. An apostrophe would end a
    // single-quoted SQL literal early, so this name also exercises the way from the choice to its
    // table.
    QTest::newRow("table, not name, apostrophe and all") << 1 << std::optional<int>(1) << lotto << "L002";
    QTest::newRow("Cancel") << 1 << std::optional<int>() << lotto << "";
    QTest::newRow("digit games") << 2 << std::optional<int>(0) << QStringList{QStringLiteral("Pick Three")}
                                 << "L003";
    QTest::newRow("virtual lotteries")
        << 4 << std::optional<int>(0) << QStringList{QStringLiteral("Combined")} << "V004";
    const QString combined = QStringLiteral("Combined");
    const QString pick = QStringLiteral("Pick Three");
    QTest::newRow("all but virtual") << 3 << std::optional<int>(1) << QStringList{lotto[0], lotto[1], pick}
                                     << "L002";
    // A mixed list is sorted as one, not kind by kind: the virtual Combined stands between Alpha
    // and Joe's Lotto, which makes position 2 the table L002.
    QTest::newRow("lotto with virtual") << 5 << std::optional<int>(2)
                                        << QStringList{lotto[0], combined, lotto[1]} << "L002";
    // This is not the union of modes 2 and 4. Combined is virtual, but its lotteryType is 0, as
    // for Joe's Lotto, so it is no digit game and stays out.
    QTest::newRow("digit games with virtual") << 6 << std::optional<int>(0) << QStringList{pick} << "L003";
    QTest::newRow("all with virtual") << 7 << std::optional<int>(1)
                                      << QStringList{lotto[0], combined, lotto[1], pick} << "V004";
}

void TestDialogs::lotteryTable()
{
    QFETCH(int, mode);
    QFETCH(std::optional<int>, picked);
    QFETCH(QStringList, listed);
    QFETCH(QString, table);

    // Has to outlive the GetLotteryTableName call below, which takes its lotteries from this
    // database.
    FixtureDatabase fixture;
    QVERIFY(fixture.isValid());
    FixtureDatabase::Lottery lottery;
    // The lotteryType values 0 and 1 both count as lotto and 3 as a digit game; the tableType V is
    // what makes Combined virtual.
    for (const auto &[name, tableName, type, tableType] :
         {std::tuple{"Joe's Lotto", "L002", 0, "L"}, std::tuple{"Alpha", "L001", 1, "L"},
          std::tuple{"Pick Three", "L003", 3, "L"}, std::tuple{"Combined", "V004", 0, "V"}}) {
        // One object serves for all four lotteries. The loop sets the same four fields each time,
        // so none of these values carries over from the lottery before.
        lottery.name = QString::fromUtf8(name);
        lottery.table = QString::fromUtf8(tableName);
        lottery.lotteryType = type;
        lottery.tableType = QString::fromUtf8(tableType);
        QVERIFY(fixture.addLottery(lottery));
    }

    ScopedPrompter prompter;
    if (picked)
        prompter->queueChoice(*picked);
    else
        prompter->queueChoiceCancel();

    QCOMPARE(GlobalModule::GetLotteryTableName(mode), table);
    QCOMPARE(GlobalModule::Modul.get(), QStringLiteral("421"));
    const auto asked = prompter->requestsOf(Kind::Choose);
    QCOMPARE(asked.size(), 1);
    const ChoiceInput &choice = asked.first().choice;
    QCOMPARE(choice.choices, listed);
    QCOMPARE(choice.title, QStringLiteral("Select Lottery"));
    QCOMPARE(choice.buttonCaption, QStringLiteral("Select"));
    QCOMPARE(choice.placeholder, QStringLiteral("(Select lottery from this list)"));
    // Neither a choice nor a Cancel brings up a message.
    QVERIFY(prompter->messages().isEmpty());
}

void TestDialogs::lotteryChooserEmptyMessage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("message");

    // Modes 2 and 6 share the pick-type text, in keeping with mode 6 listing digit games alone,
    // while the mixed modes 3, 5 and 7 share the general one.
    const QString none = QStringLiteral("You do not have any lotteries set up.");
    const QString pick = QStringLiteral("You do not have any pick-type lotteries set up.");
    QTest::newRow("1") << 1 << "You do not have any lotto-type lotteries set up.";
    QTest::newRow("2") << 2 << pick;
    QTest::newRow("3") << 3 << none;
    QTest::newRow("4") << 4 << "You do not have any virtual lotteries set up.";
    QTest::newRow("5") << 5 << none;
    QTest::newRow("6") << 6 << pick;
    QTest::newRow("7") << 7 << none;
}

void TestDialogs::lotteryChooserEmptyMessage()
{
    QFETCH(int, mode);
    QFETCH(QString, message);

    FixtureDatabase fixture;
    QVERIFY(fixture.isValid());
    ScopedPrompter prompter;
    // The database is valid but has no lotteries added, and no answer is queued; the result must
    // still be an empty name.
    QCOMPARE(GlobalModule::GetLotteryTableName(mode), QString());
    const auto asked = prompter->requestsOf(Kind::Choose);
    // The prompter is asked once even with nothing to choose from, and the explanation travels
    // inside that request as emptyMessage.
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().choice.choices.isEmpty());
    QCOMPARE(asked.first().choice.emptyMessage, message);
}

// A mode the chooser does not know is refused with a message instead of an empty list.
void TestDialogs::lotteryChooserUnknownMode_data()
{
    QTest::addColumn<int>("mode");
    // 0 and 8 lie just outside the known modes 1 to 7, so a bound that is off by one shows up.
    QTest::newRow("0") << 0;
    QTest::newRow("8") << 8;
    QTest::newRow("negative") << -3;
}

void TestDialogs::lotteryChooserUnknownMode()
{
    QFETCH(int, mode);
    FixtureDatabase fixture;
    // With a valid database in place, the refusal can be put down to the mode.
    QVERIFY(fixture.isValid());
    ScopedPrompter prompter;
    QCOMPARE(GlobalModule::GetLotteryTableName(mode), QString());
    QVERIFY(prompter->requestsOf(Kind::Choose).isEmpty());
    // Exactly one message is expected, with the refused mode filled in, as in "mode -3".
    QCOMPARE(prompter->messages(),
             QStringList{QStringLiteral("The lottery chooser was asked for mode %1, but it knows only the modes 1 "
                                        "to 7.")
                             .arg(mode)});
}

void TestDialogs::lotteryTableWithoutDatabase()
{
    ScopedPrompter prompter;
    // A precondition: the fixtures of the other tests are local to their functions, so none may
    // still be open here.
    QVERIFY(!GlobalModule::db());
    // Mode 3 is a known one, so the empty name comes from the absent database and not from a
    // refused mode.
    QCOMPARE(GlobalModule::GetLotteryTableName(3), QString());
    QVERIFY(prompter->requestsOf(Kind::Choose).isEmpty());
    // The module code in this text, 421, is the one lotteryTable finds in Modul after a normal
    // call.
    QCOMPARE(prompter->messages(),
             QStringList{
                 QStringLiteral("An exception of type '06' in module '421' has been trapped. If this problem "
                                "persists, please contact support@quorvane.invalid with the error code.")});
}

QTEST_GUILESS_MAIN(TestDialogs)
#include "tst_dialogs.moc"
