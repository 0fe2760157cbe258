#include "ProgramWindows.h"
#include "core/ui/Menu.h"
#include "core/ui/QuitRequests.h"
#include "core/ui/WindowRegistry.h"
#include "main/GameLoader.h"
#include "main/ui/frmEditSuggestions.h"
#include "main/ui/frmMain.h"
#include "main/ui/frmSetCalc.h"
#include "main/ui/frmSetRejectors.h"
#include "platform/Database.h"
#include "wheels/WheelLibrary.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

#include <signal.h>
#include <unistd.h>

namespace {

// How the user reaches the end of the program.
enum class Way { FileQuit, CloseOnTheMainWindow, MainWindowsCloseBox };

const QString kWheel = QStringLiteral("3-4-3-2-2.dat");

template <typename T> T *child(const QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

} // namespace

Q_DECLARE_METATYPE(Way)

// The end of the program asks every window that holds work its own closing drops without a
// question, however the end is reached: a Close meant for a tool that closed itself a moment
// before reaches the main window and ends the program. Cancel keeps the program and the work;
// Save keeps the work in its file, and the program ends.
class TestQuitAsks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cancelKeepsTheProgramAndTheWork_data();
    void cancelKeepsTheProgramAndTheWork();
    void everyQuitAsksAboutTypedWork_data();
    void everyQuitAsksAboutTypedWork();
    void typedValuesAreAskedAboutOnTheCloseBox_data();
    void typedValuesAreAskedAboutOnTheCloseBox();
    void saveKeepsTheWorkAndEndsTheProgram(); // last: the program ends

private:
    // The window `name` on screen, holding work that is not saved; its title is what the
    // question about it is titled.
    QWidget *openWithWork(const QString &name);
    static QString workOf(const QWidget *window);
    void quitBy(Way way);

    std::unique_ptr<ProgramWindows> m_world;
    std::unique_ptr<QuitRequests> m_quitRequests; // as the program answers SIGTERM
};

void TestQuitAsks::initTestCase()
{
    m_world = std::make_unique<ProgramWindows>();
    QVERIFY(m_world->setUp());
    const QString path = GlobalModule::WheelFilePath(kWheel, GlobalModule::UserWheelLocation());
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("1\t2\t3\n1\t2\t4\n1\t3\t4\n") > 0);
    file.close();
    QVERIFY(GlobalModule::InsertWheel(m_world->database.db(), kWheel, GlobalModule::UserWheelLocation()));
    QVERIFY(m_world->database.db().Commit());
    m_quitRequests = std::make_unique<QuitRequests>([] { return frmMain::instance()->quit(); });
}

void TestQuitAsks::cleanupTestCase()
{
    m_quitRequests.reset();
    m_world.reset();
}

QWidget *TestQuitAsks::openWithWork(const QString &name)
{
    QWidget *window = WindowRegistry::instance(name);
    if (!window)
        return nullptr;
    window->show();
    if (name == QLatin1String("frmDataSourceEditor")) {
        child<QPlainTextEdit>(window, "txtInput")->setPlainText(QStringLiteral("3-14-15"));
        QTest::mouseClick(child<QRadioButton>(window, "radUse1"), Qt::LeftButton);
        child<QPlainTextEdit>(window, "txtRegEx")->setPlainText(QStringLiteral("-"));
        child<QPlainTextEdit>(window, "txtReplace")->setPlainText(QStringLiteral(","));
        QTest::mouseClick(child<QPushButton>(window, "btnProcess"), Qt::LeftButton);
    } else {
        child<QComboBox>(window, "popWheelLimiter")->setCurrentText(QStringLiteral("(all wheels)"));
        auto *wheels = child<QComboBox>(window, "popWheel");
        wheels->setCurrentIndex(wheels->findData(kWheel));
        QAbstractItemModel *grid = child<QTableView>(window, "listData")->model();
        grid->setData(grid->index(0, 2), QStringLiteral("4"));
    }
    return window;
}

QString TestQuitAsks::workOf(const QWidget *window)
{
    if (const auto *output = child<QPlainTextEdit>(window, "txtOutput"))
        return output->toPlainText();
    const QAbstractItemModel *grid = child<QTableView>(window, "listData")->model();
    return grid->index(0, 0).data().toString() + grid->index(0, 1).data().toString() +
           grid->index(0, 2).data().toString();
}

void TestQuitAsks::quitBy(Way way)
{
    frmMain *main = frmMain::instance();
    main->show();
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    switch (way) {
    case Way::FileQuit:
        Menu::instance()->item(QStringLiteral("FileQuit"))->trigger();
        break;
    case Way::CloseOnTheMainWindow:
        QTest::keyClick(main, Qt::Key_W, Qt::ControlModifier);
        break;
    case Way::MainWindowsCloseBox:
        main->close();
        break;
    }
}

void TestQuitAsks::cancelKeepsTheProgramAndTheWork_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("work");
    for (const auto &[way, wayName] : {std::pair(Way::FileQuit, "File > Quit"),
                                       std::pair(Way::CloseOnTheMainWindow, "Ctrl+W on the main window"),
                                       std::pair(Way::MainWindowsCloseBox, "the main window's close box")}) {
        QTest::addRow("%s, Data Source Editor's output", wayName)
            << way << QStringLiteral("frmDataSourceEditor") << QStringLiteral("3,14,15");
        QTest::addRow("%s, Wheel Editor's edit", wayName)
            << way << QStringLiteral("frmWheel") << QStringLiteral("124");
    }
}

void TestQuitAsks::cancelKeepsTheProgramAndTheWork()
{
    QFETCH(Way, way);
    QFETCH(QString, window);
    QFETCH(QString, work);
    ScriptedPrompter &prompter = *m_world->prompter;
    QPointer<QWidget> tool = openWithWork(window);
    QVERIFY(tool);
    QCOMPARE(workOf(tool), work);
    const qsizetype asked = prompter.requestsOf(ScriptedPrompter::Kind::Ask).size();

    prompter.queueAnswer(Answer::Cancel);
    quitBy(way);
    const QList<ScriptedPrompter::Request> questions =
        prompter.requestsOf(ScriptedPrompter::Kind::Ask).mid(asked);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.constFirst().question.title, tool ? tool->windowTitle() : QString());
    QVERIFY(frmMain::instance()->isVisible());
    QVERIFY(tool && tool->isVisible());
    QCOMPARE(workOf(tool), work);

    // The tool's own closing drops the work without a question.
    tool->close();
    QTRY_VERIFY(!tool);
    QCOMPARE(prompter.requestsOf(ScriptedPrompter::Kind::Ask).size(), asked + 1);
}

// A note being typed and a lottery's rename not yet made are asked about by every quit: from
// the window holding them (Ctrl+Q), or from outside the program (SIGTERM). Cancel keeps the
// program and what was typed; the window's own close box then asks as well.
void TestQuitAsks::everyQuitAsksAboutTypedWork_data()
{
    QTest::addColumn<bool>("note"); // else the rename in Edit Lottery Settings
    QTest::addColumn<bool>("sigterm"); // else Ctrl+Q in the window holding the work
    QTest::newRow("note, Ctrl+Q") << true << false;
    QTest::newRow("note, SIGTERM") << true << true;
    QTest::newRow("rename, Ctrl+Q") << false << false;
    QTest::newRow("rename, SIGTERM") << false << true;
}

void TestQuitAsks::everyQuitAsksAboutTypedWork()
{
    QFETCH(bool, note);
    QFETCH(bool, sigterm);
    ScriptedPrompter &prompter = *m_world->prompter;
    frmMain *main = frmMain::instance();
    main->show();
    main->showLottery(QStringLiteral("Lotto 6/49"));
    QCOMPARE(child<QComboBox>(main, "popSelectLottery")->currentText(), QStringLiteral("Lotto 6/49"));
    QPointer<QWidget> holder = main;
    QLineEdit *rename = nullptr;
    auto *notes = child<QPlainTextEdit>(main, "txtNotes");
    if (note) {
        notes->clear();
        notes->document()->setModified(false);
        QTest::keyClicks(notes, QStringLiteral("kept"));
    } else {
        holder = WindowRegistry::instance(QStringLiteral("frmEditLottery"));
        QVERIFY(holder);
        holder->show();
        child<QComboBox>(holder, "popSelectLottery")->setCurrentText(QStringLiteral("Lotto 6/49"));
        rename = child<QLineEdit>(holder, "txtLotteryName");
        rename->setText(QStringLiteral("Lotto Renamed"));
    }
    QVERIFY(QTest::qWaitForWindowExposed(holder));
    // The user is in the window typed in (a window that asked before may be in front).
    holder->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(holder));
    const qsizetype asked = prompter.requestsOf(ScriptedPrompter::Kind::Ask).size();
    prompter.queueAnswer(Answer::Cancel);
    if (sigterm)
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    else
        QTest::keyClick(note ? static_cast<QWidget *>(notes) : rename, Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(prompter.requestsOf(ScriptedPrompter::Kind::Ask).size(), asked + 1);
    const Question question = prompter.requestsOf(ScriptedPrompter::Kind::Ask).last().question;
    QCOMPARE(question.title, note ? QStringLiteral("Notes") : QStringLiteral("Edit Lottery Settings"));
    QVERIFY2(question.message.contains(QLatin1String("Lotto 6/49")), qPrintable(question.message));
    QVERIFY(main->isVisible());
    QVERIFY(holder && holder->isVisible());
    if (note) {
        QCOMPARE(notes->toPlainText(), QStringLiteral("kept"));
        notes->clear();
        notes->document()->setModified(false);
        return;
    }
    QCOMPARE(rename->text(), QStringLiteral("Lotto Renamed"));
    // Its close box asks too; Discard lets the rename go, and the lottery keeps its name.
    prompter.queueAnswer(Answer::Alternate);
    holder->close();
    QTRY_VERIFY(!holder);
    QCOMPARE(prompter.requestsOf(ScriptedPrompter::Kind::Ask).size(), asked + 2);
    const auto named = m_world->database.db().SQLSelect(
        QStringLiteral("select LOTTERYNAME from LOTTERIES where LOTTERYTABLE = 'L649'"));
    QVERIFY(named && !named->atEnd());
    QCOMPARE(named->IdxField(1).toString(), QStringLiteral("Lotto 6/49"));
}

// Every window whose values wait for its apply button asks before its close box drops them:
// Cancel keeps the window and what was typed, Discard closes it.
void TestQuitAsks::typedValuesAreAskedAboutOnTheCloseBox_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::newRow("Preferences") << QStringLiteral("frmPreferences") << QStringLiteral("Preferences");
    // A folder chosen with Select is a value not yet applied, as a typed one is.
    QTest::newRow("Preferences, a folder chosen") << QStringLiteral("frmPreferences folder")
                                                  << QStringLiteral("Preferences");
    QTest::newRow("Calibrate Printer") << QStringLiteral("frmCalibrate") << QStringLiteral("Calibrate Printer");
    QTest::newRow("Set Rejectors") << QStringLiteral("frmSetRejectors") << QStringLiteral("Set Rejectors");
    QTest::newRow("Set Assertive Calculations")
        << QStringLiteral("frmSetCalc") << QStringLiteral("Set Assertive Calculations");
    QTest::newRow("Edit Suggestions") << QStringLiteral("frmEditSuggestions") << QStringLiteral("Edit Suggestions");
}

void TestQuitAsks::typedValuesAreAskedAboutOnTheCloseBox()
{
    QFETCH(QString, window);
    QFETCH(QString, title);
    ScriptedPrompter &prompter = *m_world->prompter;
    const std::optional<Game> game = GameLoader::LoadGame(m_world->database.db(), QStringLiteral("Lotto 6/49"));
    QVERIFY(game);
    QWidget *main = frmMain::instance();
    QPointer<QWidget> shown;
    if (window == QLatin1String("frmSetRejectors")) {
        shown = frmSetRejectors::Edit(main, *game);
        child<QLineEdit>(shown, "txtString")->setText(QStringLiteral("4, 8"));
    } else if (window == QLatin1String("frmSetCalc")) {
        shown = frmSetCalc::Edit(main, *game);
        child<QLineEdit>(shown, "txtFrom0")->setText(QStringLiteral("12"));
    } else if (window == QLatin1String("frmEditSuggestions")) {
        shown = frmEditSuggestions::Open(main, *game, {QStringLiteral("01-02-03-04-05-06")});
        QAbstractItemModel *grid = child<QTableView>(shown, "listSuggestions")->model();
        QVERIFY(grid->setData(grid->index(0, 0), QStringLiteral("07")));
    } else if (window == QLatin1String("frmPreferences folder")) {
        shown = WindowRegistry::instance(QStringLiteral("frmPreferences"));
        QVERIFY(shown);
        shown->show();
        prompter.queueFile(m_world->env.documents());
        QTest::mouseClick(child<QPushButton>(shown, "btnSelect"), Qt::LeftButton);
    } else {
        shown = WindowRegistry::instance(window);
        QVERIFY(shown);
        shown->show();
        auto *popup = child<QComboBox>(shown, window == QLatin1String("frmPreferences") ? "popConflict" : "popUOM");
        QVERIFY(popup);
        popup->setCurrentIndex(popup->currentIndex() == 0 ? 1 : 0);
    }
    QVERIFY(shown);
    const qsizetype asked = prompter.requestsOf(ScriptedPrompter::Kind::Ask).size();
    prompter.queueAnswer(Answer::Cancel);
    QVERIFY(!shown->close());
    QCOMPARE(prompter.requestsOf(ScriptedPrompter::Kind::Ask).size(), asked + 1);
    QCOMPARE(prompter.requestsOf(ScriptedPrompter::Kind::Ask).last().question.title, title);
    QVERIFY(shown->isVisible());
    prompter.queueAnswer(Answer::Alternate);
    QVERIFY(shown->close());
    QTRY_VERIFY(!shown);
}

void TestQuitAsks::saveKeepsTheWorkAndEndsTheProgram()
{
    ScriptedPrompter &prompter = *m_world->prompter;
    QPointer<QWidget> editor = openWithWork(QStringLiteral("frmDataSourceEditor"));
    QPointer<QWidget> wheel = openWithWork(QStringLiteral("frmWheel"));
    QVERIFY(editor && wheel);
    const QString output = m_world->env.documents() + QStringLiteral("/output.txt");
    const qsizetype asked = prompter.requestsOf(ScriptedPrompter::Kind::Ask).size();
    // Save for both, in whichever order they are asked: only the editor asks for a file.
    prompter.queueAnswer(Answer::Action);
    prompter.queueAnswer(Answer::Action);
    prompter.queueFile(output);
    quitBy(Way::CloseOnTheMainWindow);
    QCOMPARE(prompter.requestsOf(ScriptedPrompter::Kind::Ask).size(), asked + 2);
    QVERIFY(!frmMain::instance()->isVisible());
    QTRY_VERIFY(!editor && !wheel);
    const auto contents = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    QCOMPARE(contents(output), QByteArray("3,14,15\n"));
    QCOMPARE(contents(GlobalModule::WheelFilePath(kWheel, GlobalModule::UserWheelLocation())).left(6),
             QByteArray("1\t2\t4\n"));
}

QTEST_MAIN(TestQuitAsks)
#include "tst_quitasks.moc"
