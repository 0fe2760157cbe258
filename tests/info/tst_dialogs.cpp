/*
 * Drives the program's input, choice, question and file dialogs as a user would and checks the
 * answers that come back. A modal dialog blocks its caller, so a test first schedules its actions
 * with whenOpen and then makes the call that opens the dialog. The actions run inside the dialog's
 * own event loop, note what they see in local variables and close the dialog; the checks mostly
 * follow once the call has returned. Further tests measure file access, memory, column widths and
 * the behaviour of a question asked by a worker thread.
 */
#include "info/ui/QtPrompter.h"
#include "info/ui/frmInputBox.h"
#include "info/ui/frmSelectDropDown.h"
#include "info/ui/frmSelectLottery.h"
#include "platform/Worker.h"
#include "support/ResidentMemory.h"
#include "support/ScriptedPrompter.h"
#include "support/TestLocale.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/inotify.h>
#include <unistd.h>

// Lets Answer stand in a test data column, which stores its values as QVariant. The macro has to
// be used outside any namespace.
Q_DECLARE_METATYPE(Answer)

namespace {

// Runs `act` on the open dialog once its modal run has begun. A dialog that `act` leaves
// open is closed, so the test never hangs, and `leftOpen` tells the test.
void whenOpen(std::function<void(QDialog &)> act, bool &leftOpen)
{
    leftOpen = false;
    // A zero timer fires when an event loop next runs, which is the one the dialog starts. So
    // whenOpen has to come right before the blocking call. The action is copied because whenOpen
    // has returned by then; leftOpen is a reference and must live until the dialog has closed.
    QTimer::singleShot(0, qApp, [act, &leftOpen] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // No modal dialog at all also counts as a failure, reported through the same flag.
        if (!dialog) {
            leftOpen = true;
            return;
        }
        act(*dialog);
        if (dialog->isVisible()) {
            leftOpen = true;
            // Ends the modal run, so the caller's blocking call returns and the test can report
            // the flag.
            dialog->reject();
        }
    });
}

template <typename T> T *child(QDialog &dialog, const char *name)
{
    // Gives null when the dialog has no child of this type and object name.
    return dialog.findChild<T *>(QLatin1String(name));
}

// The prompts the program asks, each shown through the real prompter and answered as a string
// ("(open)" when the dialog stayed open after the key).
const QStringList promptKinds{QStringLiteral("confirm"),
                              QStringLiteral("confirm destructive"),
                              QStringLiteral("yes or no"),
                              QStringLiteral("yes, no or cancel"),
                              QStringLiteral("save, discard or cancel"),
                              QStringLiteral("ok or cancel"),
                              QStringLiteral("message"),
                              QStringLiteral("text input"),
                              QStringLiteral("choice"),
                              QStringLiteral("lottery choice")};

QString captionOf(const Question &question, Answer answer)
{
    switch (answer) {
    case Answer::Action:
        return question.actionCaption;
    case Answer::Alternate:
        return question.alternateCaption;
    case Answer::Cancel:
        break;
    }
    // An answer of Cancel to a question without a cancel button gets a text of its own, so it
    // cannot pass for a button the user saw.
    return question.cancelCaption.isEmpty() ? QStringLiteral("(no button)") : question.cancelCaption;
}

QString askKind(const QString &kind)
{
    // Shows one prompt and blocks until it is answered, so the caller must have scheduled the
    // answer with whenOpen before.
    QtPrompter prompter;
    Question question;
    question.message = QStringLiteral("Delete it?");
    if (kind == QLatin1String("confirm") || kind == QLatin1String("confirm destructive")) {
        // The two confirm calls go through the installed prompter and not through the local one.
        // The real prompter is therefore put in for the call, and the previous one is put back
        // afterwards.
        std::unique_ptr<Prompter> previous = Prompt::install(std::make_unique<QtPrompter>());
        const bool yes = kind == QLatin1String("confirm")
                             ? Prompt::confirm(QStringLiteral("Delete"), question.message)
                             : Prompt::confirmDestructive(QStringLiteral("Delete"), question.message);
        Prompt::install(std::move(previous));
        return yes ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    if (kind == QLatin1String("yes or no")) {
        question.actionCaption = QStringLiteral("Yes");
        question.alternateCaption = QStringLiteral("No");
    } else if (kind == QLatin1String("yes, no or cancel")) {
        question.actionCaption = QStringLiteral("Yes");
        question.alternateCaption = QStringLiteral("No");
        question.cancelCaption = QStringLiteral("Cancel");
    } else if (kind == QLatin1String("save, discard or cancel")) {
        question.actionCaption = QStringLiteral("Save");
        question.alternateCaption = QStringLiteral("Discard");
        question.cancelCaption = QStringLiteral("Cancel");
    } else if (kind == QLatin1String("ok or cancel")) {
        // The action caption keeps its preset value, which the Return row expects to read "OK".
        question.cancelCaption = QStringLiteral("Cancel");
    } else if (kind == QLatin1String("message")) {
        prompter.message(question.message);
        return QStringLiteral("closed");
    } else if (kind == QLatin1String("text input")) {
        TextInput input;
        // The preset tells the two endings apart: Return gives back "26", while Escape gives no
        // answer at all.
        input.defaultValue = QStringLiteral("26");
        return prompter.inputText(input).value_or(QStringLiteral("(none)"));
    } else {
        ChoiceInput choice;
        choice.choices = {QStringLiteral("Alpha"), QStringLiteral("Zed")};
        // The placeholder alone turns the plain choice into the lottery chooser; the rest of the
        // request is the same.
        if (kind == QLatin1String("lottery choice"))
            choice.placeholder = QStringLiteral("(Select lottery from this list)");
        const std::optional<int> chosen = prompter.choose(choice);
        // The answer is a position counted from 0 in the choices, without the placeholder.
        return chosen ? choice.choices.value(*chosen) : QStringLiteral("(none)");
    }
    return captionOf(question, prompter.ask(question));
}

// Presses `key` where the keyboard is, as a user would; Qt::Key_unknown closes the window as
// the window manager's close box does.
void press(QDialog &dialog, Qt::Key key)
{
    if (key == Qt::Key_unknown) {
        dialog.close();
        return;
    }
    // Sends the key to the focused widget only when that lies inside the dialog; otherwise, or
    // with no focus at all, the dialog itself gets it.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && dialog.isAncestorOf(focus) ? focus : &dialog, key);
}

// The anonymous memory this process holds now (RssAnon), in KiB.
qint64 anonymousKiB()
{
    // Reads the process's own status from the Linux proc file system. A line such as "RssAnon:
    // 5120 kB" loses its 8-character label and its unit and gives 5120. A missing file or line
    // gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Waits until the file dialog lists `count` entries of `folder`, so that each has its icon and
// type; false when it never does.
bool listsAll(QDialog &dialog, const QString &folder, int count)
{
    const auto *model = dialog.findChild<QFileSystemModel *>();
    // The file system model fills its rows in the background, so the wait keeps the event loop
    // running until enough have arrived, for at most 60 seconds.
    return model && QTest::qWaitFor([&] { return model->rowCount(model->index(folder)) >= count; }, 60000);
}

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inputBox_data();
    void inputBox();
    void selectDropDown_data();
    void selectDropDown();
    void selectLottery();
    void selectLotteryEmpty();
    void prompterMapsAnswers();
    void returnPressesTheDefaultButton_data();
    void returnPressesTheDefaultButton();
    void keysAnswerEveryKindOfPrompt_data();
    void keysAnswerEveryKindOfPrompt();
    void yesAndNoTakeOnePlaceEverywhere();
    void saveGivesTheFiltersExtension();
    void fileDialogsTypeFilesByName_data();
    void fileDialogsTypeFilesByName();
    void openDialogOnManyFilesCostsWhatAPlainOneDoes();
    void aWorkersQuestionNeverHoldsItsWindowsWait();
    void fileListColumnsShowTheirEntriesWhole_data();
    void fileListColumnsShowTheirEntriesWhole();
};

void TestDialogs::inputBox_data()
{
    // An empty "typed" leaves the preset alone, and "ok" chooses between the OK and Cancel
    // buttons. A limit of 0 means no limit, as the rows that type three characters under it show.
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("accepted");

    // clang-format off
    QTest::newRow("OK keeps the preset") << "26" << "######" << 6 << "" << true << "26" << true;
    // Of the seven characters typed, the letter, the dash and the blank are refused one by one,
    // and the digits around them are still taken.
    QTest::newRow("mask takes digits only") << "" << "######" << 6 << "1a2-3 4" << true << "1234" << true;
    QTest::newRow("mask and limit stop at six") << "" << "######" << 6 << "12345678" << true << "123456" << true;
    QTest::newRow("limit without mask") << "" << "" << 3 << "abcdef" << true << "abc" << true;
    QTest::newRow("blanks kept as typed") << "" << "" << 0 << " x " << true << " x " << true;
    QTest::newRow("OK on an empty field") << "" << "" << 0 << "" << true << "" << true;
    // The answer text equals that of OK on an empty field; only the accepted flag tells the two
    // apart.
    QTest::newRow("Cancel drops the typing") << "" << "" << 0 << "abc" << false << "" << false;
    // clang-format on
}

void TestDialogs::inputBox()
{
    QFETCH(QString, preset);
    QFETCH(QString, mask);
    QFETCH(int, limit);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, answer);
    QFETCH(bool, accepted);

    frmInputBox box;
    // The box's public fields are its whole input and must be set before GetInput opens it.
    box.Prompt = QStringLiteral("Please enter the number of discrete suggestions you want to generate.");
    box.DefaultValue = preset;
    box.LimitText = limit;
    box.Mask = mask;
    box.DialogTitle = QStringLiteral("Suggestions to Generate");

    // Values are noted in the action and compared after the dialog has closed, because a failed
    // QCOMPARE inside the lambda would leave only the lambda and not the test.
    QString shownTitle, shownPrompt, shownText;
    bool leftOpen = false;
    whenOpen(
        [&](QDialog &dialog) {
            shownTitle = dialog.windowTitle();
            shownPrompt = child<QLabel>(dialog, "labQuery")->text();
            auto *field = child<QLineEdit>(dialog, "txtResponse");
            shownText = field->text();
            if (!typed.isEmpty()) {
                // Without this the typed characters would join the preset instead of replacing it.
                field->clear();
                // Goes through key events, so the mask and the limit act on each character as they
                // do for a user.
                QTest::keyClicks(field, typed);
            }
            QTest::mouseClick(child<QPushButton>(dialog, ok ? "btnOK" : "btnCancel"), Qt::LeftButton);
        },
        leftOpen);
    const QString result = box.GetInput();

    QVERIFY(!leftOpen);
    QCOMPARE(shownTitle, box.DialogTitle);
    QCOMPARE(shownPrompt, box.Prompt);
    QCOMPARE(shownText, preset);
    QCOMPARE(result, answer);
    QCOMPARE(box.result() == QDialog::Accepted, accepted);
}

void TestDialogs::selectDropDown_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<int>("pick"); // row to choose before pressing; -1 leaves the first
    QTest::addColumn<bool>("primary");
    // The response counts entries from 1, which leaves 0 free for Cancel and for an empty list.
    QTest::addColumn<int>("response");

    const QStringList delays{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")};
    QTest::newRow("first entry at once") << delays << -1 << true << 1;
    QTest::newRow("third entry") << delays << 2 << true << 3;
    // The blank entry must stay in the list; if it were dropped, choosing row 1 would give "c"
    // instead.
    QTest::newRow("empty entry counts like any other")
        << QStringList{QStringLiteral("a"), QString(), QStringLiteral("c")} << 1 << true << 2;
    QTest::newRow("Cancel whatever is chosen") << delays << 2 << false << 0;
    QTest::newRow("empty list gives 0") << QStringList{} << -1 << true << 0;
}

void TestDialogs::selectDropDown()
{
    QFETCH(QStringList, values);
    QFETCH(int, pick);
    QFETCH(bool, primary);
    QFETCH(int, response);

    frmSelectDropDown popUp;
    popUp.setWindowTitle(QStringLiteral("Select Delay"));
    popUp.Prompt = QStringLiteral("Select Delay (in Seconds)");
    popUp.ButtonCaption = QStringLiteral("Add");
    popUp.Values = values;

    QStringList rows;
    // Neither -1, which means no selection, nor a row number, so an action that never ran cannot
    // pass for an empty list.
    int firstSelected = -2;
    QString caption, buttonText;
    bool leftOpen = false;
    whenOpen(
        [&](QDialog &dialog) {
            auto *list = child<QComboBox>(dialog, "popDropDown");
            for (int i = 0; i < list->count(); ++i)
                rows << list->itemText(i);
            firstSelected = list->currentIndex();
            caption = child<QLabel>(dialog, "labCaption")->text();
            buttonText = child<QPushButton>(dialog, "btnPrimary")->text();
            if (pick >= 0)
                list->setCurrentIndex(pick);
            QTest::mouseClick(child<QPushButton>(dialog, primary ? "btnPrimary" : "btnCancel"),
                              Qt::LeftButton);
        },
        leftOpen);
    const int result = popUp.GetInput();

    QVERIFY(!leftOpen);
    QCOMPARE(rows, values);
    QCOMPARE(firstSelected, values.isEmpty() ? -1 : 0);
    QCOMPARE(caption, popUp.Prompt);
    QCOMPARE(buttonText, QStringLiteral("Add"));
    QCOMPARE(popUp.windowTitle(), QStringLiteral("Select Delay"));
    QCOMPARE(result, response);
}

void TestDialogs::selectLottery()
{
    ScopedPrompter prompter;
    frmSelectLottery chooser;
    chooser.Prompt = QStringLiteral("Select Lottery:");
    chooser.ButtonCaption = QStringLiteral("Select");
    chooser.Placeholder = QStringLiteral("(Select lottery from this list)");
    chooser.Lotteries = {QStringLiteral("Alpha"), QStringLiteral("Joe's Lotto"), QStringLiteral("Zed")};
    chooser.NullMessage = QStringLiteral("You do not have any lotteries set up.");

    // Each flag starts at the opposite of what is expected, so the checks fail if the action does
    // not run to its end.
    bool enabledAtOpen = true, enabledOnLottery = false, enabledOnPlaceholder = true, openAfterReturn = false;
    QStringList rows;
    bool leftOpen = false;
    whenOpen(
        [&](QDialog &dialog) {
            auto *list = child<QComboBox>(dialog, "popSelectLottery");
            auto *select = child<QPushButton>(dialog, "btnSelect");
            for (int i = 0; i < list->count(); ++i)
                rows << list->itemText(i);
            enabledAtOpen = select->isEnabled();
            // Row 0 is the placeholder, so the lotteries sit one row further down: row 3 is "Zed"
            // and row 2 "Joe's Lotto".
            list->setCurrentIndex(3);
            enabledOnLottery = select->isEnabled();
            list->setCurrentIndex(0);
            enabledOnPlaceholder = select->isEnabled();
            // With the placeholder chosen the Select button is disabled, so Return must leave the
            // dialog open. The second Return, after a lottery is chosen, closes it.
            QTest::keyClick(&dialog, Qt::Key_Return);
            openAfterReturn = dialog.isVisible();
            list->setCurrentIndex(2);
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        leftOpen);
    const int result = chooser.GetInput();

    QVERIFY(!leftOpen);
    QCOMPARE(rows, QStringList{chooser.Placeholder} + chooser.Lotteries);
    QVERIFY(!enabledAtOpen);
    QVERIFY(enabledOnLottery);
    QVERIFY(!enabledOnPlaceholder);
    QVERIFY(openAfterReturn);
    QCOMPARE(result, 2); // "Joe's Lotto", counted from 1 in Lotteries
    // The message about having no lotteries must not appear when there are some.
    QVERIFY(prompter->messages().isEmpty());
}

void TestDialogs::selectLotteryEmpty()
{
    ScopedPrompter prompter;
    frmSelectLottery chooser;
    chooser.ButtonCaption = QStringLiteral("Select");
    chooser.Placeholder = QStringLiteral("(Select lottery from this list)");
    chooser.NullMessage = QStringLiteral("You do not have any lotto-type lotteries set up.");

    int rowsShown = -1;
    bool selectEnabled = true;
    bool leftOpen = false;
    whenOpen(
        [&](QDialog &dialog) {
            auto *list = child<QComboBox>(dialog, "popSelectLottery");
            // A user would first try to open the list; even after that, the message must have been
            // given exactly once. The popup is then hidden, since an open one would take the click
            // meant for Cancel.
            QTest::mouseClick(list, Qt::LeftButton);
            list->hidePopup();
            rowsShown = list->count();
            selectEnabled = child<QPushButton>(dialog, "btnSelect")->isEnabled();
            QTest::mouseClick(child<QPushButton>(dialog, "btnCancel"), Qt::LeftButton);
        },
        leftOpen);
    const int result = chooser.GetInput();

    QVERIFY(!leftOpen);
    QCOMPARE(prompter->messages(), QStringList{chooser.NullMessage});
    // With no lotteries, the placeholder is still the one row shown.
    QCOMPARE(rowsShown, 1);
    QVERIFY(!selectEnabled);
    QCOMPARE(result, 0);
}

// The real prompter's text and choice answers: Cancel is "no answer", OK on an empty field
// is an empty answer, and a choice comes back as its position in the caller's list.
void TestDialogs::prompterMapsAnswers()
{
    QtPrompter prompter;
    bool leftOpen = false;

    TextInput input;
    whenOpen([](QDialog &d) { QTest::mouseClick(child<QPushButton>(d, "btnCancel"), Qt::LeftButton); },
             leftOpen);
    // The optional is empty after Cancel, whereas OK on an empty field below gives an optional
    // that holds an empty text.
    QVERIFY(!prompter.inputText(input).has_value());
    QVERIFY(!leftOpen);
    whenOpen([](QDialog &d) { QTest::mouseClick(child<QPushButton>(d, "btnOK"), Qt::LeftButton); }, leftOpen);
    // The fallback "none" would show up here if OK on an empty field were taken for no answer.
    QCOMPARE(prompter.inputText(input).value_or(QStringLiteral("none")), QString());
    QVERIFY(!leftOpen);

    ChoiceInput choice;
    choice.choices = {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15")};
    whenOpen(
        [](QDialog &d) {
            // Without a placeholder the prompter opens the plain drop-down. Its row 1 comes back
            // as position 1, although the dialog itself counts responses from 1.
            QCOMPARE(d.metaObject()->className(), "frmSelectDropDown");
            child<QComboBox>(d, "popDropDown")->setCurrentIndex(1);
            QTest::mouseClick(child<QPushButton>(d, "btnPrimary"), Qt::LeftButton);
        },
        leftOpen);
    QCOMPARE(prompter.choose(choice).value_or(-1), 1);
    QVERIFY(!leftOpen);

    choice.placeholder = QStringLiteral("(Select lottery from this list)");
    whenOpen(
        [](QDialog &d) {
            // With a placeholder the lottery chooser opens instead. Row 3 is then the third
            // choice, "15", which is position 2 in the caller's list.
            QCOMPARE(d.metaObject()->className(), "frmSelectLottery");
            child<QComboBox>(d, "popSelectLottery")->setCurrentIndex(3);
            QTest::mouseClick(child<QPushButton>(d, "btnSelect"), Qt::LeftButton);
        },
        leftOpen);
    QCOMPARE(prompter.choose(choice).value_or(-1), 2);
    QVERIFY(!leftOpen);
    whenOpen([](QDialog &d) { QTest::mouseClick(child<QPushButton>(d, "btnCancel"), Qt::LeftButton); },
             leftOpen);
    QVERIFY(!prompter.choose(choice).has_value());
    QVERIFY(!leftOpen);
}

void TestDialogs::returnPressesTheDefaultButton_data()
{
    QTest::addColumn<Answer>("defaultAnswer");
    QTest::addColumn<QString>("cancelCaption");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("action") << Answer::Action << QStringLiteral("No") << Answer::Action;
    QTest::newRow("alternate") << Answer::Alternate << QStringLiteral("No") << Answer::Alternate;
    QTest::newRow("cancel") << Answer::Cancel << QStringLiteral("No") << Answer::Cancel;
    // An empty cancel caption means no cancel button, so the wish for it as default cannot be met
    // and Return presses the action.
    QTest::newRow("cancel asked for, none shown: the action") << Answer::Cancel << QString() << Answer::Action;
}

// Return in a question answers with the button the question makes the default.
void TestDialogs::returnPressesTheDefaultButton()
{
    QFETCH(Answer, defaultAnswer);
    QFETCH(QString, cancelCaption);
    QFETCH(Answer, answer);
    QtPrompter prompter;
    Question question;
    question.message = QStringLiteral("Replace everything?");
    question.actionCaption = QStringLiteral("Yes");
    question.alternateCaption = QStringLiteral("Later");
    question.cancelCaption = cancelCaption;
    question.defaultAnswer = defaultAnswer;
    bool leftOpen = false;
    // Sent to the dialog and not to a focused button, so it is the dialog's default button that
    // gets pressed.
    whenOpen([](QDialog &d) { QTest::keyClick(&d, Qt::Key_Return); }, leftOpen);
    QCOMPARE(prompter.ask(question), answer);
    QVERIFY(!leftOpen);
}

void TestDialogs::keysAnswerEveryKindOfPrompt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("answer");

    // Escape and the close box give the answer that changes nothing; Return the default.
    const QStringList unchanged =
        QString::fromLatin1("No|No|No|Cancel|Cancel|Cancel|closed|(none)|(none)|(none)")
            .split(QLatin1Char('|'));
    const QStringList byReturn =
        QString::fromLatin1("No|No|Yes|Yes|Save|OK|closed|26|Alpha|(none)").split(QLatin1Char('|'));
    // Three rows for each kind, so ten kinds give thirty runs. Qt::Key_unknown is the mark that
    // press turns into closing the window.
    for (qsizetype i = 0; i < promptKinds.size(); ++i) {
        const QByteArray kind = promptKinds[i].toUtf8();
        QTest::newRow(kind + ", Escape") << promptKinds[i] << int(Qt::Key_Escape) << unchanged[i];
        QTest::newRow(kind + ", close box") << promptKinds[i] << int(Qt::Key_unknown) << unchanged[i];
        QTest::newRow(kind + ", Return") << promptKinds[i] << int(Qt::Key_Return) << byReturn[i];
    }
}

// The real dialogs of every kind of prompt, answered with the keys and the close box.
void TestDialogs::keysAnswerEveryKindOfPrompt()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(QString, answer);
    bool leftOpen = false;
    whenOpen([key](QDialog &d) { press(d, Qt::Key(key)); }, leftOpen);
    // When the lottery chooser stays open after Return, whenOpen rejects it, and that is why the
    // expected answer of that row is "(none)".
    const QString given = askKind(kind);
    // The lottery chooser's placeholder is no choice: Return leaves it open until one is made.
    QCOMPARE(leftOpen, kind == QLatin1String("lottery choice") && key == Qt::Key_Return);
    QCOMPARE(given, answer);
}

// "Yes" and "No" carry their own roles wherever the question puts them, so every question
// shows them in the same order.
void TestDialogs::yesAndNoTakeOnePlaceEverywhere()
{
    QList<QStringList> orders;
    for (const QString &kind : {QStringLiteral("confirm"), QStringLiteral("confirm destructive"),
                                QStringLiteral("yes or no"), QStringLiteral("yes, no or cancel")}) {
        QStringList shown;
        bool leftOpen = false;
        whenOpen(
            [&shown](QDialog &d) {
                // The four kinds asked here are message boxes, which the cast relies on.
                auto &box = static_cast<QMessageBox &>(d);
                QList<QAbstractButton *> buttons = box.buttons();
                // Sorted by their place on the screen, since the order in which the box lists its
                // buttons need not be the order it shows them in.
                std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) {
                    return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
                });
                for (QAbstractButton *button : buttons) {
                    const QMessageBox::ButtonRole role = box.buttonRole(button);
                    if (button->text() == QLatin1String("Yes"))
                        QCOMPARE(role, QMessageBox::YesRole);
                    if (button->text() == QLatin1String("No"))
                        QCOMPARE(role, QMessageBox::NoRole);
                    // Cancel appears in one of the four questions only, so it would make the
                    // orders differ for no reason.
                    if (button->text() != QLatin1String("Cancel"))
                        shown << button->text();
                }
                // A failed role check above leaves the lambda before this key. The box then stays
                // open until whenOpen closes it, and leftOpen reports that to the test.
                press(d, Qt::Key_Escape);
            },
            leftOpen);
        askKind(kind);
        QVERIFY(!leftOpen);
        orders << shown;
    }
    // Orders are compared with each other and not with a fixed text, since the platform's style
    // decides which button stands first.
    for (const QStringList &order : orders)
        QCOMPARE(order, orders.constFirst());
}

// A name typed without an extension gets the one the save dialog's filter names.
void TestDialogs::saveGivesTheFiltersExtension()
{
    QTemporaryDir folder;
    QtPrompter prompter;
    FileRequest request;
    request.title = QStringLiteral("Save Suggestions");
    request.initialFolder = folder.path();
    request.filters = {QStringLiteral("Suggestions (*.txt)")};
    QStringList shownFilters;
    bool leftOpen = false;
    whenOpen(
        [&shownFilters](QDialog &d) {
            // The cast and the child named fileNameEdit hold for Qt's own file dialog; a native
            // dialog of the desktop would have no such child.
            shownFilters = static_cast<QFileDialog &>(d).nameFilters();
            auto *name = child<QLineEdit>(d, "fileNameEdit");
            name->setText(QStringLiteral("picks"));
            QTest::keyClick(name, Qt::Key_Return);
        },
        leftOpen);
    const std::optional<QString> chosen = prompter.saveFile(request);
    QVERIFY(!leftOpen);
    QCOMPARE(shownFilters, request.filters);
    // Only "picks" was typed: the folder comes from the request and ".txt" from its filter.
    QCOMPARE(chosen.value_or(QString()), folder.filePath(QStringLiteral("picks.txt")));
}

void TestDialogs::fileDialogsTypeFilesByName_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("open") << QStringLiteral("open");
    QTest::newRow("save") << QStringLiteral("save");
    QTest::newRow("folder") << QStringLiteral("folder");
}

// Every file dialog tells a file's type from its name alone and never opens the file, so that a
// file whose read blocks cannot freeze it: the file here has no extension and starts as a PNG
// picture does, and the folder it lies in is typed into the dialog's name as a user would.
void TestDialogs::fileDialogsTypeFilesByName()
{
    QFETCH(QString, kind);
    // The dialog opens in an empty folder and is then led to the second one, so the watch on that
    // folder sees what happens as the dialog gets there.
    QTemporaryDir start;
    QTemporaryDir typed;
    const QString path = typed.filePath(QStringLiteral("drawings"));
    {
        // The inner block closes the file before the watch begins; otherwise the test's own
        // opening of it would be recorded as the dialog's.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length is given because the data contains zero bytes, at which a plain C string
        // would end.
        QVERIFY(file.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)) == 16);
    }
    // Non-blocking, so that reading the events later stops when none are left instead of waiting
    // for more.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    // The failed checks below return early, and the guard closes the descriptor on those ways out
    // too.
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(typed.path()).constData(), IN_OPEN | IN_ACCESS) >=
            0);

    QString told;
    QString listed;
    bool pictured = false;
    bool leftOpen = false;
    whenOpen(
        [&](QDialog &d) {
            auto &dialog = static_cast<QFileDialog &>(d);
            // The trailing slash makes the text a folder, so the dialog goes on to the names
            // inside it.
            QTest::keyClicks(child<QLineEdit>(d, "fileNameEdit"), typed.path() + QLatin1Char('/'));
            const QFileInfo info(path);
            // Asks the dialog's own icon provider, the object that would have to look into the
            // file if names were not enough.
            told = dialog.iconProvider()->type(info);
            pictured = !dialog.iconProvider()->icon(info).isNull();
            // The list learns of the file on the window thread when it is asked for it by name.
            if (const auto *model = dialog.findChild<QFileSystemModel *>())
                listed = model->type(model->index(path));
            dialog.reject();
        },
        leftOpen);
    QtPrompter prompter;
    FileRequest request;
    request.initialFolder = start.path();
    if (kind == QLatin1String("open"))
        prompter.openFile(request);
    else if (kind == QLatin1String("save"))
        prompter.saveFile(request);
    else
        prompter.chooseFolder(request);
    QVERIFY(!leftOpen);

    // The general type given to a name that says nothing. A look at the contents would have found
    // a picture, so this text shows that only the name was used.
    const QString byName =
        QMimeDatabase().mimeTypeForName(QStringLiteral("application/octet-stream")).comment();
    QCOMPARE(told, byName);
    QVERIFY(pictured);
    if (kind != QLatin1String("folder")) // a folder dialog lists no files
        QCOMPARE(listed, byName);
    QStringList opened;
    // The buffer is read as inotify_event records, so it needs their alignment.
    alignas(inotify_event) char events[4096];
    // Reads until nothing is queued. Each record is a header followed by a name of len bytes, so
    // with a 16-byte header and a name padded to 16 bytes, the next record starts 32 bytes on.
    for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;)
        for (ssize_t at = 0; at < got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            // Events of the watched folder itself carry no name. Listing the folder is allowed;
            // only the file's name counts below.
            if (event->len > 0)
                opened << QString::fromLocal8Bit(event->name);
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    QVERIFY2(!opened.contains(QStringLiteral("drawings")), qPrintable(opened.join(u' ')));
}

// The program's Open dialog on a folder of 10,000 files costs about what a plain file dialog
// costs (measured first, on the same folder), while it is open and after it closed: an icon
// made anew for every file once took some 700 MB more.
void TestDialogs::openDialogOnManyFilesCostsWhatAPlainOneDoes()
{
    constexpr int files = 10000;
    QTemporaryDir folder;
    for (int i = 0; i < files; ++i)
        QVERIFY(QFile(folder.filePath(QStringLiteral("drawings %1.txt").arg(i))).open(QIODevice::WriteOnly));
    FileRequest request;
    request.initialFolder = folder.path();
    request.filters = {QStringLiteral("Text Files (*.txt)")};

    // The plain dialog goes first, so whatever the first file dialog leaves behind in the process
    // is already part of ownStart and is not charged to the program's dialog.
    const qint64 plainStart = anonymousKiB();
    qint64 plainOpen = 0;
    {
        // The inner block destroys the plain dialog before the second starting figure is taken.
        QFileDialog plain(nullptr, QString(), folder.path());
        plain.setNameFilters(request.filters);
        plain.show();
        QVERIFY(listsAll(plain, folder.path(), files));
        plainOpen = anonymousKiB();
    }
    const qint64 ownStart = anonymousKiB();
    qint64 ownOpen = 0;
    bool listed = false;
    bool leftOpen = false;
    whenOpen(
        [&](QDialog &d) {
            // Both dialogs are measured at the same point, once all the files are listed.
            listed = listsAll(d, folder.path(), files);
            ownOpen = anonymousKiB();
            d.reject();
        },
        leftOpen);
    // Blocks until the action rejects the dialog, so the figure taken next is the one after
    // closing.
    QtPrompter().openFile(request);
    QVERIFY(listed && !leftOpen);
    const qint64 ownAfter = anonymousKiB();

    const qint64 ownGrowth = ownOpen - ownStart;
    const qint64 plainGrowth = plainOpen - plainStart;
    const QString figures = QStringLiteral("own dialog +%1 KiB open, +%2 KiB after; plain dialog +%3 KiB open")
                                .arg(ownGrowth)
                                .arg(ownAfter - ownStart)
                                .arg(plainGrowth);
    // Printed on success too, so a slow rise towards the limit can be seen in the log.
    qInfo("%s", qPrintable(figures));
    constexpr qint64 margin = 50 * 1024 + ResidentMemory::sanitizerSlackKiB;
    // Growth can come out negative when memory is handed back in between, and max keeps that from
    // shrinking the allowance. The margin is 51,200 KiB plus the sanitizer slack, so a plain
    // growth of 30,000 KiB allows 81,200 KiB plus that slack.
    QVERIFY2(ownGrowth <= std::max<qint64>(plainGrowth, 0) + margin, qPrintable(figures));
    // Once the dialog has closed, only the margin is allowed: the growth of an open dialog is no
    // excuse for memory that stays.
    QVERIFY2(ownAfter - ownStart <= margin, qPrintable(figures));
}

// A job asks its question on the window thread. The window answers it when it is free; a
// window that stops the job and waits for it (a window closing mid-run) is not held by the
// question: the job goes on with the answer that changes nothing, and ends.
void TestDialogs::aWorkersQuestionNeverHoldsItsWindowsWait()
{
    std::unique_ptr<Prompter> previous = Prompt::install(std::make_unique<QtPrompter>());
    // The previous prompter comes back on every way out, including a failed check further down.
    const auto restore = qScopeGuard([&] { Prompt::install(std::move(previous)); });
    Question question;
    question.message = QStringLiteral("Go on?");
    question.actionCaption = QStringLiteral("Yes");
    question.cancelCaption = QStringLiteral("Cancel");

    // Free: the box shows, and the job gets the answer given.
    std::atomic<int> answer{-1};
    QTimer yes; // fires inside the box's own modal run
    yes.setInterval(10);
    // The first ticks may come before the box is open; they find no message box, and the timer
    // tries again 10 ms later.
    connect(&yes, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QLatin1String("Yes"))
                    button->click();
    });
    yes.start();
    Worker asking([&](StopToken &) { answer = int(Prompt::ask(question)); });
    asking.start();
    // QTRY_VERIFY keeps the window thread's event loop running, and the box needs that loop to
    // open and be answered.
    QTRY_VERIFY(asking.isDone());
    // Stopped so that it cannot click "Yes" in the second half, where the expected answer is
    // Cancel.
    yes.stop();
    QCOMPARE(answer.load(), int(Answer::Action));

    // Waiting: the question is dropped once the stop is asked. Should the wait hold, the
    // watchdog ends the test rather than let it hang.
    std::atomic<bool> reached{false};
    answer = -1;
    Worker stopped([&](StopToken &) {
        reached = true;
        answer = int(Prompt::ask(question));
    });
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // Waiting with the condition means that neither a stray wake-up nor a notification sent
        // before the wait began can mislead the watchdog: it goes by done.
        if (!ended.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
            std::fputs("FAIL: the window thread waits for a job that waits for it\n", stderr);
            // Leaves the process at once, without destructors, because the window thread it would
            // have to wait for is the one that is stuck.
            std::_Exit(EXIT_FAILURE);
        }
    });
    stopped.start();
    // Sleeps without handling events. An event loop here would let the window thread take up the
    // question, and the case under test would not arise.
    while (!reached)
        QThread::msleep(5);
    QThread::msleep(50); // the job stands in its question, which the window has not taken up
    // The stop has to be asked for before the wait: it is what makes the job drop its question,
    // and this thread answers nothing while it waits.
    stopped.requestStop();
    stopped.wait();
    {
        std::lock_guard lock(mutex);
        // Set under the same mutex the watchdog checks it with, so the change cannot slip in
        // between its check and its wait.
        done = true;
    }
    ended.notify_all();
    // A std::thread that is destroyed without having been joined ends the program.
    watchdog.join();
    QCOMPARE(answer.load(), int(Answer::Cancel));
    // The dropped question must not leave a box behind either.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDialogs::fileListColumnsShowTheirEntriesWhole_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("C") << QLocale::c(); // "28 Dec 2026 03:59:31", "Plain text document"
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
}

// The file dialog's Size, Type and Date Modified columns show their headers and entries whole,
// in the user's language.
void TestDialogs::fileListColumnsShowTheirEntriesWhole()
{
    QFETCH(QLocale, locale);
    // Set before the dialog exists, so that its headers and entries are made in this language from
    // the start.
    const ScopedLocale scoped(locale);
    QTemporaryDir folder;
    // The dialog's own remembered column widths, of a user's earlier session, start empty.
    QTemporaryDir settings;
    // Done for both formats, so it does not matter which one the platform uses. The redirection is
    // process-wide and lasts beyond this test.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settings.path());
    {
        // The size gives the Size column a figure of several digits to show, and the folder made
        // next is the second entry that listsAll waits for.
        QFile file(folder.filePath(QStringLiteral("drawings.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(QByteArray(1234567, 'x')) == 1234567);
    }
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Older drawings")));
    FileRequest request;
    request.initialFolder = folder.path();
    QStringList cut;
    bool leftOpen = false;
    whenOpen(
        [&](QDialog &d) {
            // A failed check here leaves only the lambda. The dialog is then still open, so
            // leftOpen makes the test itself fail.
            QVERIFY(listsAll(d, folder.path(), 2));
            auto *list = d.findChild<QTreeView *>(QStringLiteral("treeView"));
            QVERIFY(list);
            // The entries are told by the list's own delegate once they are laid out.
            QTest::qWait(200);
            const QHeaderView *header = list->header();
            // Starts at 1, since column 0 holds the names, whose width is not checked here.
            for (int column = 1; column < header->count(); ++column) {
                // A column needs the wider of its header and its widest entry. The cast is needed
                // because QTreeView makes sizeHintForColumn protected, while its base class has it
                // public.
                const int wanted = std::max(header->sectionSizeHint(column), static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(column));
                // Collects every column that is too narrow instead of stopping at the first, in
                // the form "Size: 80 of 95" for a width of 80 where 95 is wanted.
                if (header->sectionSize(column) < wanted)
                    cut << QStringLiteral("%1: %2 of %3")
                               .arg(list->model()->headerData(column, Qt::Horizontal).toString())
                               .arg(header->sectionSize(column))
                               .arg(wanted);
            }
            d.reject();
        },
        leftOpen);
    QtPrompter().openFile(request);
    QVERIFY(!leftOpen);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// Runs the tests under a full QApplication, which the widgets need.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
